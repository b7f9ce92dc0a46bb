#include "LumPresenter.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

LumPresenter::LumPresenter(QWidget* window)
    : QObject(window), m_window(window), m_size(std::make_shared<LumWindowSize>())
{
    setObjectName(QStringLiteral("lumPlayerPresenter"));
    m_size->set(window->size());
    window->installEventFilter(this);
}

void LumPresenter::show(const QImage& picture, uint64_t frameNumber)
{
    m_picture = picture;
    m_frameNumber = frameNumber;
    m_attached = true;
    m_window->update();
}

bool LumPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Resize) {
        m_size->set(m_window->size());
        return false;
    }
    if (event->type() == QEvent::Paint && m_attached) {
        // The video replaces the window's own painting while it is attached.
        QPainter painter(m_window);
        if (m_picture.isNull()) {
            painter.fillRect(m_window->rect(), Qt::black);
        } else {
            painter.drawImage(m_window->rect(), m_picture);
            painter.end();
            notifyPainted(m_window, m_frameNumber);
        }
        return true;
    }
    return false;
}
