// Mouse input sent straight to a widget, as a user's hand gives it: presses,
// moves and releases at widget points, clicks, two-click rectangles and drags;
// and a view point in the device's 0..8191 space, rounded as the views do.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace ViewMouse {

inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Click(QWidget* view, const QPoint& at)
{
    SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A rectangle drawn with two clicks, the mouse moved between them.
inline void DrawRect(QWidget* view, const QPoint& a, const QPoint& b)
{
    Click(view, a);
    SendMouse(view, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    Click(view, b);
}

// Press with pressButton at from, move with moveButtons held to from + offset,
// release pressButton there.
inline void Drag(QWidget* widget, const QPoint& from, const QPoint& offset, Qt::MouseButton pressButton,
                 Qt::MouseButtons moveButtons)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, pressButton, pressButton);
    SendMouse(widget, QEvent::MouseMove, from + offset, Qt::NoButton, moveButtons);
    SendMouse(widget, QEvent::MouseButtonRelease, from + offset, pressButton, Qt::NoButton);
}

// A view pixel in device space (0..8191).
inline QPoint Device(const QWidget* view, const QPoint& p)
{
    const int w = view->width();
    const int h = view->height();
    return QPoint(int((qint64(p.x()) * 8191 + w / 2) / w), int((qint64(p.y()) * 8191 + h / 2) / h));
}

}  // namespace ViewMouse
