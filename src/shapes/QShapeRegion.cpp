#include "QShapeRegion.h"

#include "ShapeGeometry.h"

QShapeRegion::QShapeRegion() : m_nMaxPointNum(10), m_nMinPointNum(3) {}

QShapeRegion::~QShapeRegion()
{
    ReleaseImitaters();
}

void QShapeRegion::Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
                         int pointMark, const QRect& rect)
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
    Paint(*pPainter, m_lstPoints, pName ? *pName : m_strName,
          pPointMark ? *pPointMark : m_nPointMark, pRect ? *pRect : m_rcLimit);
}

// Every placement keeps the region inside its parent and the limit rectangle
// and its relation to the siblings; a fixed edge may not cross an earlier one,
// a moved vertex may not make any two edges cross nor leave a child outside.
bool QShapeRegion::IsValid(eCheck c)
{
    if (c == eCheckFinish)
        return true;   // the outline closed by the right button is checked as a fix
    if (!IsInsideParent() || !IsInLimitRect() || !CheckSiblingRelation())
        return false;
    switch (c) {
    case eCheckFix: return !IsLastEdgeCrossing();
    case eCheckReshape: return !IsSelfCrossing() && IsChildrenInside();
    default: return true;
    }
}

// The first vertex is repeated as the last point: they move together.
void QShapeRegion::MoveVertex(int i, int dx, int dy)
{
    MovePoint(i, dx, dy);
    if (i == 0 && m_lstPoints.size() > 1)
        MovePoint(m_lstPoints.size() - 1, dx, dy);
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
