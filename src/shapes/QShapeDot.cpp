#include "QShapeDot.h"

QShapeDot::QShapeDot() : m_nDotSize(3), m_nDotType(3) {}

QShapeDot::~QShapeDot() = default;

QList<QPoint> QShapeDot::GetPoints() const
{
    EditGuard guard(this);
    return m_lstPoints;
}

void QShapeDot::ClearPoints()
{
    {
        EditGuard guard(this);
        m_lstPoints.clear();
        m_nCurPoint = 0;
        ClearChildrenPoints();
    }
    SetDrawState(eDrawWaiting);
}

void QShapeDot::Draw(long long hDC)
{
    EditGuard guard(this);
    if (!m_bVisible)
        return;
    m_lstDrawPoints = m_lstPoints;
    NotifyIfNoPoint(m_lstDrawPoints);
    if (m_bDrawSelf) {
        m_painter.SetDC(hDC);
        if (!m_lstDrawPoints.isEmpty()) {
            const QPoint& p = m_lstDrawPoints.constFirst();
            m_painter.DrawPoint(p.x(), p.y(), m_nDotSize, m_nDotType);
            m_painter.DrawPoint(p.x(), p.y(), 3, m_nPointMark);
            m_painter.DrawTextAt(m_strName, p.x(), p.y(), m_rcLimit, 0);
        }
    }
    DrawChildren(hDC);
}

void QShapeDot::AddPoint(int x, int y)
{
    EditGuard guard(this);
    m_lstPoints.append(QPoint(x, y));
}

void QShapeDot::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (nIndex == 0 && !m_lstPoints.isEmpty())
        m_lstPoints[0] = QPoint(x, y);
}

void QShapeDot::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (nIndex == 0 && !m_lstPoints.isEmpty())
        m_lstPoints[0] += QPoint(dx, dy);
}

void QShapeDot::MoveShape(int dx, int dy)
{
    EditGuard guard(this);
    for (QPoint& p : m_lstPoints)
        p += QPoint(dx, dy);
}

void QShapeDot::OnLButtonDown(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawWaiting)
        return;
    AddPoint(pt.x(), pt.y());
    if (m_pParent && GetShapeRelation(m_pParent, this) != 2) {
        m_lstPoints.clear();
        return;
    }
    SetDrawState(eDrawFinished);
    m_nCurPoint = 0;
}

// A release ends a drag, as for every other shape; without it a dragged dot
// would stay "being drawn" for good.
void QShapeDot::OnLButtonUp(const QPoint&)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDragging)
        SetDrawState(eDrawSelected);
}

void QShapeDot::OnRButtonUp(const QPoint&) {}

void QShapeDot::OnMouseMove(const QPoint&) {}

void QShapeDot::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawSelected)
        SetDrawState(eDrawDragging);
    if (m_eDrawState != eDrawDragging || m_nCurPoint != 0)
        return;
    if (m_bDragBlocked) {
        int index = 0;
        if (HitTest(ptLast, &index) != this || index != m_nCurPoint)
            return;
    }
    if (!m_bMovable) {
        m_bDragBlocked = false;
        return;
    }
    MoveShape(ptOffset.x(), ptOffset.y());
    if (IsPlacementValid()) {
        for (QIShapeBase* child : m_lstChildren)
            child->MoveShape(ptOffset.x(), ptOffset.y());
    } else {
        MoveShape(-ptOffset.x(), -ptOffset.y());
        m_bDragBlocked = true;
    }
}

void QShapeDot::SetDotStyle(int nSize, int nType)
{
    EditGuard guard(this);
    m_nDotSize = nSize;
    m_nDotType = nType;
}

void QShapeDot::SetDot(int x, int y)
{
    EditGuard guard(this);
    m_lstPoints = {QPoint(x, y)};
}
