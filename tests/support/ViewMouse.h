// Mouse input sent straight to a widget, as a user's hand gives it: presses,
// moves and releases at widget points, clicks, two-click rectangles and drags;
// and a view point in the device's 0..8191 space, rounded as the views do.
// The QTest steps below (ClickAt .. DrawPoints) draw shapes click by click,
// the mouse moved onto each point first as a hand moves it.
#pragma once

#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QTest>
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

// The point at a fraction of a rectangle (a view's drawing area).
inline QPoint At(const QRect& r, double fx, double fy)
{
    return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
}

// A press and release of the button at the point, through QTest.
inline void ClickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(view, button, Qt::NoModifier, pt);
    QTest::mouseRelease(view, button, Qt::NoModifier, pt);
}

// The mouse moved onto the point (from one pixel off), then a click of the button there.
inline void PlaceAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseMove(view, pt + QPoint(1, 1));
    QTest::mouseMove(view, pt);
    ClickAt(view, pt, button);
}

// A click on the first point, then each other point placed in turn (lines, lanes).
inline void ClickThrough(QWidget* view, const QList<QPoint>& pts)
{
    ClickAt(view, pts.first());
    for (int i = 1; i < pts.size(); ++i)
        PlaceAt(view, pts[i]);
}

// A lane of two vertical lines from x and x + 50, two clicks each, down the picture.
inline void DrawLane(QWidget* view, int x)
{
    ClickThrough(view, {QPoint(x, 40), QPoint(x, 200), QPoint(x + 50, 40), QPoint(x + 50, 200)});
}

// A lane in the rectangle: its left line at fraction left, its right line at right.
inline void DrawLane(QWidget* view, const QRect& r, double left, double right)
{
    ClickThrough(view, {At(r, left, 0.1), At(r, left, 0.9), At(r, right, 0.1), At(r, right, 0.9)});
}

// A polygon: its first point clicked, the mouse moved off it, each other
// point placed, and a right click on the last closes it.
inline void DrawRegion(QWidget* view, const QList<QPoint>& pts)
{
    ClickAt(view, pts.first());
    QTest::mouseMove(view, pts.first() + QPoint(3, 3));
    for (int i = 1; i < pts.size(); ++i)
        PlaceAt(view, pts[i]);
    ClickAt(view, pts.last(), Qt::RightButton);
}

// Left clicks at each point (the mouse moved there first), then a right
// click on the last to end when finish.
inline void DrawPoints(QWidget* view, const QList<QPoint>& points, bool finish = true)
{
    for (const QPoint& pt : points) {
        QTest::mouseMove(view, pt);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pt);
    }
    if (finish)
        QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, points.last());
}

}  // namespace ViewMouse
