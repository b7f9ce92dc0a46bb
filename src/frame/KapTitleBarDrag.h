// Dragging a frameless window by its title bar: the window's mouse handlers
// forward their events here. Only a press of the left button inside the title
// bar starts a drag, and only moves with the left button alone held move it.
#pragma once

#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

class KapTitleBarDrag
{
public:
    // titleBar: the title bar's rectangle in the window's coordinates.
    // True (event accepted) when the press started a drag.
    bool Press(QMouseEvent* event, const QRect& titleBar);
    // True (event accepted) when the move moved window.
    bool Move(QWidget* window, QMouseEvent* event);
    void Release(QMouseEvent* event);

private:
    bool m_bDragging = false;
    QPoint m_ptLastGlobal;
};
