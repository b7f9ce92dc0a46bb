#include "QShapeRegion.h"

#include "ShapeGeometry.h"

QShapeRegion::QShapeRegion() : m_nMaxPointNum(10), m_nMinPointNum(3) {}

QShapeRegion::~QShapeRegion()
{
    ReleaseImitaters();
}

QList<QPoint> QShapeRegion::GetPoints() const
{
    EditGuard guard(this);
    return m_lstPoints;
}

void QShapeRegion::ClearPoints()
{
    {
        EditGuard guard(this);
        m_lstPoints.clear();
        m_nCurPoint = 0;
        ClearChildrenPoints();
    }
    SetDrawState(eDrawWaiting);
}

void QShapeRegion::DrawOutline(QShapePainter& painter, const QList<QPoint>& pts,
                               const QString& name, int pointMark, const QRect& rect)
{
    painter.DrawPolyline(pts, 3, pointMark);
    painter.DrawRegionDirection(pts, m_nRegionDirection, false, rect);
    painter.DrawSegmentDirections(pts, m_nDirection, m_nDirectionSegment, true, rect,
                                  m_lstSegmentText);
    painter.DrawTextAt(name, pts.first().x(), pts.first().y(), rect, 0);
}

void QShapeRegion::DrawWith(long long hDC, QShapePainter* pPainter, QString* pName,
                            QColor* pColor, int*, int* pPointMark, QRect* pRect)
{
    if (!pPainter)
        return;
    EditGuard guard(this);
    pPainter->SetPen(2, pColor ? *pColor : m_clrLine, 1);
    pPainter->SetDC(hDC);
    if (m_lstPoints.isEmpty())
        return;
    DrawOutline(*pPainter, m_lstPoints, pName ? *pName : m_strName,
                pPointMark ? *pPointMark : m_nPointMark, pRect ? *pRect : m_rcLimit);
}

void QShapeRegion::Draw(long long hDC)
{
    EditGuard guard(this);
    if (!m_bVisible)
        return;
    m_lstDrawPoints = m_lstPoints;
    NotifyIfNoPoint(m_lstDrawPoints);
    if (m_bDrawSelf) {
        m_painter.SetDC(hDC);
        if (!m_lstDrawPoints.isEmpty())
            DrawOutline(m_painter, m_lstDrawPoints, m_strName, m_nPointMark, m_rcLimit);
    }
    DrawChildren(hDC);
}

void QShapeRegion::AddPoint(int x, int y)
{
    EditGuard guard(this);
    m_lstPoints.append(QPoint(x, y));
}

void QShapeRegion::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (nIndex >= 0 && nIndex < m_lstPoints.size())
        m_lstPoints[nIndex] = QPoint(x, y);
}

void QShapeRegion::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (nIndex >= 0 && nIndex < m_lstPoints.size())
        m_lstPoints[nIndex] += QPoint(dx, dy);
}

void QShapeRegion::MoveShape(int dx, int dy)
{
    EditGuard guard(this);
    for (QPoint& p : m_lstPoints)
        p += QPoint(dx, dy);
}

void QShapeRegion::SetMaxPointNum(int n)
{
    EditGuard guard(this);
    m_nMaxPointNum = qMax(n, 3);
}

void QShapeRegion::SetMinPointNum(int n)
{
    EditGuard guard(this);
    m_nMinPointNum = qMax(n, 3);
}

void QShapeRegion::SetPoints(const QList<QPoint>& lst)
{
    EditGuard guard(this);
    if (!lst.isEmpty() && lst.first() == lst.last())
        m_lstPoints = lst;
}

bool QShapeRegion::IsLastEdgeCrossing() const
{
    EditGuard guard(this);
    const int n = m_lstPoints.size();
    if (n < 3)
        return false;
    const QPoint& a = m_lstPoints[n - 2];
    const QPoint& b = m_lstPoints[n - 1];
    for (int i = 0; i + 1 <= n - 2; ++i) {
        if (SegmentIntersect(a, b, m_lstPoints[i], m_lstPoints[i + 1]) != 0)
            return true;
    }
    return false;
}

bool QShapeRegion::IsSelfCrossing() const
{
    EditGuard guard(this);
    const int n = m_lstPoints.size();
    if (n < 3)
        return false;
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j + 1 < n; ++j) {
            if (SegmentIntersect(m_lstPoints[i], m_lstPoints[i + 1], m_lstPoints[j],
                                 m_lstPoints[j + 1]) != 0)
                return true;
        }
    }
    return false;
}

void QShapeRegion::OnLButtonDown(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawWaiting)
        return;
    AddPoint(pt.x(), pt.y());
    if (!IsInsideParent() || !IsInLimitRect() || !CheckSiblingRelation()) {
        m_lstPoints.clear();
        return;
    }
    SetDrawState(eDrawDrawing);
    m_nCurPoint = 0;
}

void QShapeRegion::OnLButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDragging) {
        SetDrawState(eDrawSelected);
        return;
    }
    if (m_eDrawState != eDrawDrawing)
        return;
    if (!IsInsideParent() || IsLastEdgeCrossing() || !IsInLimitRect() || !CheckSiblingRelation())
        return;
    if (m_nCurPoint >= m_nMaxPointNum - 1) {
        m_lstPoints.append(m_lstPoints.first());
        if (IsInsideParent() && !IsLastEdgeCrossing() && IsInLimitRect() && CheckSiblingRelation())
            SetDrawState(eDrawFinished);
        else
            m_lstPoints.removeLast();
        return;
    }
    AddPoint(pt.x(), pt.y());
    m_nCurPoint += 1;
}

void QShapeRegion::OnRButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing || m_nCurPoint < m_nMinPointNum)
        return;
    if (m_nCurPoint >= m_lstPoints.size())
        return;
    m_lstPoints[m_nCurPoint] = m_lstPoints.first();
    if (IsInsideParent() && !IsLastEdgeCrossing() && IsInLimitRect() && CheckSiblingRelation())
        SetDrawState(eDrawFinished);
    else
        m_lstPoints[m_nCurPoint] = pt;
}

void QShapeRegion::OnMouseMove(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDrawing)
        SetPoint(m_nCurPoint, pt.x(), pt.y());
}

void QShapeRegion::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawSelected)
        SetDrawState(eDrawDragging);
    if (m_eDrawState != eDrawDragging)
        return;
    if (m_bDragBlocked) {
        int index = 0;
        if (HitTest(ptLast, &index) != this || index != m_nCurPoint)
            return;
    }
    const int dx = ptOffset.x();
    const int dy = ptOffset.y();
    if (m_nCurPoint == -1) {
        if (!m_bMovable) {
            m_bDragBlocked = false;
            return;
        }
        MoveShape(dx, dy);
        if (IsInsideParent() && IsInLimitRect() && CheckSiblingRelation()) {
            for (QIShapeBase* child : m_lstChildren)
                child->MoveShape(dx, dy);
            m_bDragBlocked = false;
        } else {
            MoveShape(-dx, -dy);
            m_bDragBlocked = true;
        }
        return;
    }
    if (!m_bPointMovable) {
        m_bDragBlocked = false;
        return;
    }
    // The first vertex is repeated as the last point: they move together.
    const bool first = m_nCurPoint == 0 && m_lstPoints.size() > 1;
    const int last = m_lstPoints.size() - 1;
    MovePoint(m_nCurPoint, dx, dy);
    if (first)
        MovePoint(last, dx, dy);
    if (IsInsideParent() && !IsSelfCrossing() && IsInLimitRect() && IsChildrenInside()
        && CheckSiblingRelation()) {
        m_bDragBlocked = false;
    } else {
        MovePoint(m_nCurPoint, -dx, -dy);
        if (first)
            MovePoint(last, -dx, -dy);
        m_bDragBlocked = true;
    }
}
