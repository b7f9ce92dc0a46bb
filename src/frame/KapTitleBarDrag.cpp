#include "KapTitleBarDrag.h"

#include <QMouseEvent>
#include <QWidget>

bool KapTitleBarDrag::Press(QMouseEvent* event, const QRect& titleBar)
{
    if (event->button() != Qt::LeftButton || !titleBar.contains(event->position().toPoint()))
        return false;
    m_bDragging = true;
    m_ptLastGlobal = event->globalPosition().toPoint();
    event->accept();
    return true;
}

bool KapTitleBarDrag::Move(QWidget* window, QMouseEvent* event)
{
    if (!m_bDragging || event->buttons() != Qt::LeftButton)
        return false;
    const QPoint global = event->globalPosition().toPoint();
    window->move(window->pos() + (global - m_ptLastGlobal));
    m_ptLastGlobal = global;
    event->accept();
    return true;
}

void KapTitleBarDrag::Release(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
}
