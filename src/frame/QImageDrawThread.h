// Test-pattern source: draws an animated red sine wave (and the shapes of a
// shape editor, when set) into a copy of an image every 20 ms and hands each
// frame out by a signal. Stopped by an interruption request and a wait.
#pragma once

#include <QImage>
#include <QThread>

#include <mutex>

class QPainter;
class QShapeOperator;

class QImageDrawThread : public QThread
{
    Q_OBJECT

public:
    explicit QImageDrawThread(QObject* pParent = nullptr);
    ~QImageDrawThread() override;

    void SetImage(QImage image);
    void SetShapeOperator(QShapeOperator* p);
    void Stop();

    static void DrawSineWave(int nPhase, QPainter* pPainter);

signals:
    void DrawImage(QImage image);

protected:
    void run() override;

private:
    std::mutex m_mutex;   // m_image and m_pShapeOperator against the thread
    QImage m_image;
    QShapeOperator* m_pShapeOperator = nullptr;
};
