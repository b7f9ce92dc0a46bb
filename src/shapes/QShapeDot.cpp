/*
 * Keeps one point in the inherited list, paints it as a symbol with a vertex mark over it, and
 * lets a drag move it whole.
 */
#include "QShapeDot.h"

QShapeDot::QShapeDot() : m_nDotSize(3), m_nDotType(3)
{
    m_bStickyDragBlock = true;
}

QShapeDot::~QShapeDot() = default;

// pts must hold a point, since constFirst reads it unchecked.
void QShapeDot::Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
                      int pointMark, const QRect& rect)
{
    const QPoint& p = pts.constFirst();
    painter.DrawPoint(p.x(), p.y(), m_nDotSize, m_nDotType);
    painter.DrawPoint(p.x(), p.y(), 3, pointMark);
    painter.DrawTextAt(name, p.x(), p.y(), rect, 0);
}

// Only the dot itself can be grabbed, and it always moves whole.
void QShapeDot::DragElement(const QPoint&, const QPoint& ptOffset)
{
    if (m_nCurPoint == 0)
        MoveWhole(ptOffset.x(), ptOffset.y());
}

void QShapeDot::SetDotStyle(int nSize, int nType)
{
    EditGuard guard(this);
    m_nDotSize = nSize;
    m_nDotType = nType;
}

// Replacing the list, not appending, keeps it at one point.
void QShapeDot::SetDot(int x, int y)
{
    EditGuard guard(this);
    m_lstPoints = {QPoint(x, y)};
}
