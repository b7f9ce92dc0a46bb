/*
 * Runs a paint loop on its own thread. Setters called from other threads and the loop meet at one
 * mutex, which guards the image and the shape operator. Each pass paints on a private copy, then
 * emits it once the lock is released.
 */
#include "QImageDrawThread.h"

#include "QShapeOperator.h"

#include <QPainter>

#include <cmath>

QImageDrawThread::QImageDrawThread(QObject* pParent) : QThread(pParent) {}

QImageDrawThread::~QImageDrawThread()
{
    // Qt does not allow a QThread to be destroyed while it runs.
    Stop();
}

void QImageDrawThread::SetImage(QImage image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_image = image;
}

void QImageDrawThread::SetShapeOperator(QShapeOperator* p)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pShapeOperator = p;
}

void QImageDrawThread::Stop()
{
    if (!isRunning())
        return;
    requestInterruption();
    wait();
}

void QImageDrawThread::DrawSineWave(int nPhase, QPainter* pPainter)
{
    const double pi = 3.14159265358979323846;
    const int offset = int(nPhase * pi / 180.0);
    // y stays between 50 and 150, and one wave spans 60 pixels, as x * pi / 30 reaches 2 * pi at x
    // = 60.
    auto y = [offset, pi](int x) { return int(100.0 - std::sin(x * pi / 30.0 + offset) * 50.0); };
    for (int x = 0; x < 300; ++x)
        pPainter->drawLine(x, y(x), x + 1, y(x + 1));
}

void QImageDrawThread::run()
{
    int phase = 0;
    while (!isInterruptionRequested()) {
        QImage frame;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            frame = m_image.copy();
            if (!frame.isNull()) {
                QPainter painter(&frame);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(QColor(255, 0, 0, 255));
                DrawSineWave(-phase, &painter);
                // The shape editor draws through the painter as its device context.
                if (m_pShapeOperator)
                    m_pShapeOperator->Draw(static_cast<long long>(reinterpret_cast<intptr_t>(&painter)));
            }
        }
        // Emitted outside the lock, so a directly connected slot may call SetImage without
        // deadlock. Without an image the frame is null.
        emit DrawImage(frame);
        phase = phase >= 360 ? 0 : phase + 10;
        msleep(20);
    }
}
