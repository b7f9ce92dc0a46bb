/*
 * Keeps two nested rectangles as one shape: the outer is the base rectangle, the inner a member
 * registered as a child part. While drawing, the inner one is derived from the outer, by fixed
 * margins in mode 0 or by ApplyRatio otherwise. Later drags move the pair or shift the same corner
 * of both. Setters that touch both hold the edit lock throughout, so a drawing pass never meets a
 * new outer with an old inner.
 */
#include "QShapeDRectangular.h"

#include <cmath>
#include <cstdlib>

QShapeDRectangular::QShapeDRectangular()
    : m_nMarginX(10),
      m_nMarginY(10),
      m_nOuterRatioWidth(0),
      m_nOuterRatioHeight(0),
      m_dInnerScaleX(0.0),
      m_dInnerScaleY(0.0),
      m_dOuterRatio(0.0)
{
    m_shapeInner.SetResizeMode(1);
    m_shapeInner.SetMovable(false);
    // FollowMouse empties the inner rectangle whenever the outer is too small, which must not be
    // announced as a shape without points.
    m_shapeInner.SetNotifyNoPoint(false);
    AddPart(&m_shapeInner);
}

// Members die before the base destructor runs, which would otherwise find a dangling pointer in
// the list.
QShapeDRectangular::~QShapeDRectangular()
{
    // The inner rectangle is a member: take it out of the child list first.
    m_lstChildren.removeAll(&m_shapeInner);
}

// Corners are numbered 0 to 3 here, so 2 lies opposite 0. With no points yet, the rectangle is
// created instead.
void QShapeDRectangular::SetInnerCorners(const QPoint& a, const QPoint& b)
{
    if (m_shapeInner.GetPointCount() >= 2) {
        m_shapeInner.SetPoint(0, a.x(), a.y());
        m_shapeInner.SetPoint(2, b.x(), b.y());
    } else {
        m_shapeInner.SetRectPoints(a.x(), a.y(), b.x(), b.y());
    }
}

void QShapeDRectangular::FollowMouse(const QPoint& pt)
{
    if (m_nDrawMode == 0) {
        SetPoint(m_nCurPoint, pt.x(), pt.y());
        if (m_lstPoints.size() < 2)
            return;
        // With margins of 10 the outer needs 25 each way, which leaves room for an inner part. The
        // signs point from the first corner to the second, so the inset goes inward for any
        // drawing direction: (0,0)-(100,60) gives (10,10)-(90,50), and the reverse drawing gives
        // (90,50)-(10,10).
        if (GetWidth() >= 2 * m_nMarginX + 5 && GetHeight() >= 2 * m_nMarginY + 5) {
            const QPoint d = GetDiagonal();
            const int sx = d.x() > 0 ? 1 : -1;
            const int sy = d.y() > 0 ? 1 : -1;
            const QPoint p0 = m_lstPoints[0];
            const QPoint p1 = m_lstPoints[1];
            SetInnerCorners(QPoint(p0.x() + m_nMarginX * sx, p0.y() + m_nMarginY * sy),
                            QPoint(p1.x() - m_nMarginX * sx, p1.y() - m_nMarginY * sy));
        } else {
            // Without inner points IsValid refuses the release, so a pair this small cannot be
            // fixed. The state is set after ClearPoints, which leaves a shape waiting to be drawn.
            m_shapeInner.ClearPoints();
            m_shapeInner.SetDrawState(eDrawNone);
        }
    } else {
        QShapeRectangular::FollowMouse(pt);   // the ratio mode: ApplyRatio places both
    }
}

bool QShapeDRectangular::IsValid(eCheck c)
{
    switch (c) {
    case eCheckFix:
    case eCheckFinish:
        return IsInsideParent() && !(m_lstPoints.size() >= 2 && m_shapeInner.GetPointCount() < 2)
            && IsInLimitRect();
    case eCheckReshape:
        return QShapeRectangular::IsValid(c) && m_shapeInner.GetWidth() > 5
            && m_shapeInner.GetHeight() > 5;
    default: return QShapeRectangular::IsValid(c);
    }
}

// Returns false before anything is written, so a refused step leaves both rectangles as they were.
// Only corner nIndex is set; (x1, y1) is the fixed opposite corner.
bool QShapeDRectangular::ApplyRatio(int x1, int y1, int x2, int y2, int nIndex)
{
    EditGuard guard(this);
    if (m_nOuterRatioWidth == 0 || m_nOuterRatioHeight == 0)
        return false;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (std::abs(dy) <= 8 || std::abs(dx) <= 8)
        return false;
    const QPoint p = SnapToRatio(x1, y1, x2, y2, m_dOuterRatio);
    x2 = p.x();
    y2 = p.y();
    const QPoint c((x1 + x2) / 2, (y1 + y2) / 2);
    // Half the inner size, signed like the drag so that inner and outer corners keep matching. For
    // a snapped outer (0,0)-(100,50) and scales of 0.5 the centre is (50,25), hx is 25 and hy 12,
    // giving (25,13)-(75,37).
    const int hx = static_cast<int>((x2 - x1) * m_dInnerScaleX * 0.5);
    const int hy = static_cast<int>((y2 - y1) * m_dInnerScaleY * 0.5);
    if (std::abs(hx) <= 3)
        return false;
    if (std::abs(hy) <= 3 && m_shapeInner.GetPointCount() >= 2)
        return false;
    SetPoint(nIndex, x2, y2);
    SetInnerCorners(QPoint(c.x() - hx, c.y() - hy), QPoint(c.x() + hx, c.y() + hy));
    return true;
}

void QShapeDRectangular::SetDrawMode(int nMode)
{
    EditGuard guard(this);
    m_nDrawMode = nMode;
    if (nMode == 0)
        m_shapeInner.SetSelectable(true);
    else if (nMode == 1)
        m_shapeInner.SetSelectable(false);
}

// The whole pair moves by an outer edge, a corner resizes both; the edge
// mode and the point permission are not used.
void QShapeDRectangular::DragElement(const QPoint& ptLast, const QPoint& ptOffset)
{
    // Cleared by hand because a valid step need not clear it (see m_bStickyDragBlock).
    m_bDragBlocked = false;
    const int k = m_nCurPoint;
    if (k >= -4 && k <= -1) {
        if (m_bMovable)
            MoveWhole(ptOffset.x(), ptOffset.y());
    } else if (k >= 0 && k <= 3) {
        DragCorner(k, ptOffset.x(), ptOffset.y(), ptLast);
    }
}

// Both corners get the same offset, so the gap between them at this corner stays constant.
void QShapeDRectangular::MoveCorner(int k, int dx, int dy)
{
    MovePoint(k, dx, dy);
    m_shapeInner.MovePoint(k, dx, dy);
}

QList<QList<QPoint>> QShapeDRectangular::SaveCorners() const
{
    return {m_lstPoints, m_shapeInner.GetRectPoints()};
}

// Expects the order of SaveCorners: outer, then inner. An inner list without exactly two points
// leaves the inner rectangle unchanged.
void QShapeDRectangular::RestoreCorners(const QList<QList<QPoint>>& saved)
{
    m_lstPoints = saved.value(0);
    const QList<QPoint> inner = saved.value(1);
    if (inner.size() == 2)
        m_shapeInner.SetRectPoints(inner[0].x(), inner[0].y(), inner[1].x(), inner[1].y());
}

void QShapeDRectangular::SetDoubleRect(int x1, int y1, int x2, int y2, int ix1, int iy1, int ix2,
                                       int iy2)
{
    EditGuard guard(this);
    SetRectPoints(x1, y1, x2, y2);
    m_shapeInner.SetRectPoints(ix1, iy1, ix2, iy2);
}

void QShapeDRectangular::SetDoubleCenterRect(int cx, int cy, int w, int h, int iw, int ih)
{
    EditGuard guard(this);
    SetCenterRect(cx, cy, w, h);
    m_shapeInner.SetCenterRect(cx, cy, iw, ih);
}

void QShapeDRectangular::SetRatio(int nWidth, int nHeight, double dScaleX, double dScaleY)
{
    EditGuard guard(this);
    QShapeRectangular::SetRatio(nWidth, nHeight);
    m_dInnerScaleX = dScaleX;
    m_nOuterRatioHeight = nHeight;
    m_nOuterRatioWidth = nWidth;
    m_dInnerScaleY = dScaleY;
    // Height over width: 1920 by 1080 gives 0.5625. A zero width is stored as 0, and ApplyRatio
    // then refuses to work.
    m_dOuterRatio = nWidth != 0 ? static_cast<double>(nHeight) / nWidth : 0.0;
}

// Leaves the outputs untouched when the outer rectangle has no width or height, so callers should
// initialise them. An outer of 200 by 100 with an inner of 100 by 50 gives 0.5 for both.
void QShapeDRectangular::GetInnerScale(double* pScaleX, double* pScaleY) const
{
    const QPoint o = GetDiagonal();
    const QPoint i = m_shapeInner.GetDiagonal();
    if (o.x() == 0 || o.y() == 0)
        return;
    if (pScaleX)
        *pScaleX = static_cast<double>(i.x()) / o.x();
    if (pScaleY)
        *pScaleY = static_cast<double>(i.y()) / o.y();
}
