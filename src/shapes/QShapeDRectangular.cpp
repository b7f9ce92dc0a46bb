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
    m_shapeInner.SetNotifyNoPoint(false);
    AddChild(&m_shapeInner);
}

QShapeDRectangular::~QShapeDRectangular()
{
    // The inner rectangle is a member: take it out of the child list first.
    m_lstChildren.removeAll(&m_shapeInner);
}

void QShapeDRectangular::ClearPoints()
{
    {
        EditGuard guard(this);
        m_lstRectPoints.clear();
        m_nCurPoint = 0;
        ClearChildrenPoints();
        m_shapeInner.SetDrawState(eDrawNone);
    }
    SetDrawState(eDrawWaiting);
}

bool QShapeDRectangular::IsInsideParentRect()
{
    return !m_pParent || GetShapeRelation(m_pParent, this) == 2;
}

void QShapeDRectangular::SetInnerCorners(const QPoint& a, const QPoint& b)
{
    if (m_shapeInner.GetPointCount() >= 2) {
        m_shapeInner.SetPoint(0, a.x(), a.y());
        m_shapeInner.SetPoint(2, b.x(), b.y());
    } else {
        m_shapeInner.SetRectPoints(a.x(), a.y(), b.x(), b.y());
    }
}

void QShapeDRectangular::OnMouseMove(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing)
        return;
    if (m_nDrawMode == 0) {
        SetPoint(m_nCurPoint, pt.x(), pt.y());
        if (m_lstRectPoints.size() < 2)
            return;
        if (GetWidth() >= 2 * m_nMarginX + 5 && GetHeight() >= 2 * m_nMarginY + 5) {
            const QPoint d = GetDiagonal();
            const int sx = d.x() > 0 ? 1 : -1;
            const int sy = d.y() > 0 ? 1 : -1;
            const QPoint p0 = m_lstRectPoints[0];
            const QPoint p1 = m_lstRectPoints[1];
            SetInnerCorners(QPoint(p0.x() + m_nMarginX * sx, p0.y() + m_nMarginY * sy),
                            QPoint(p1.x() - m_nMarginX * sx, p1.y() - m_nMarginY * sy));
        } else {
            m_shapeInner.ClearPoints();
            m_shapeInner.SetDrawState(eDrawNone);
        }
    } else if (m_nDrawMode == 1) {
        if (m_lstRectPoints.size() >= 2)
            ApplyRatio(m_lstRectPoints[0].x(), m_lstRectPoints[0].y(), pt.x(), pt.y(), 2);
    }
}

void QShapeDRectangular::OnLButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDragging) {
        SetDrawState(eDrawSelected);
        return;
    }
    if (m_eDrawState != eDrawDrawing)
        return;
    if (!IsInsideParentRect())
        return;
    if (m_lstRectPoints.size() >= 2 && m_shapeInner.GetPointCount() < 2)
        return;   // no inner rectangle yet
    if (!IsInLimitRect())
        return;
    if (m_nCurPoint >= 2) {
        SetDrawState(eDrawFinished);
        return;
    }
    AddPoint(pt.x(), pt.y());
    m_nCurPoint = 2;
}

void QShapeDRectangular::OnRButtonUp(const QPoint&)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing)
        return;
    if (!IsInsideParentRect())
        return;
    if (m_lstRectPoints.size() >= 2 && m_shapeInner.GetPointCount() < 2)
        return;
    if (!IsInLimitRect())
        return;
    if (m_nCurPoint == 2)
        SetDrawState(eDrawFinished);
}

bool QShapeDRectangular::ApplyRatio(int x1, int y1, int x2, int y2, int nIndex)
{
    EditGuard guard(this);
    if (m_nOuterRatioWidth == 0 || m_nOuterRatioHeight == 0)
        return false;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (std::abs(dy) <= 8 || std::abs(dx) <= 8)
        return false;
    double k = std::fabs(m_dOuterRatio);
    if ((dx < 0) != (dy < 0))
        k = -k;
    const double yLine = y1 + (x2 - x1) * k;
    if (y2 >= yLine)
        y2 = static_cast<int>(yLine);
    else
        x2 = static_cast<int>(x1 + (y2 - y1) / k);
    const QPoint c((x1 + x2) / 2, (y1 + y2) / 2);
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

void QShapeDRectangular::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawSelected)
        SetDrawState(eDrawDragging);
    if (m_eDrawState != eDrawDragging)
        return;
    const int k = m_nCurPoint;
    if (m_bDragBlocked) {
        int index = 0;
        if (HitTest(ptLast, &index) != this || index != k)
            return;
        m_bDragBlocked = false;
    }
    const int dx = ptOffset.x();
    const int dy = ptOffset.y();
    if (k >= -4 && k <= -1) {
        if (!m_bMovable)
            return;
        MoveShape(dx, dy);
        if (IsInsideParentRect() && IsInLimitRect()) {
            for (QIShapeBase* child : m_lstChildren)
                child->MoveShape(dx, dy);
        } else {
            MoveShape(-dx, -dy);
            m_bDragBlocked = true;
        }
        return;
    }
    if (k < 0 || k > 3)
        return;
    auto valid = [this] {
        return IsInsideParentRect() && GetWidth() > 5 && GetHeight() > 5
            && m_shapeInner.GetWidth() > 5 && m_shapeInner.GetHeight() > 5 && IsInLimitRect();
    };
    const int o = (k + 2) % 4;
    if (m_nResizeMode == 1) {
        MovePoint(k, dx, dy);
        MovePoint(o, -dx, -dy);
        m_shapeInner.MovePoint(k, dx, dy);
        m_shapeInner.MovePoint(o, -dx, -dy);
        if (!valid()) {
            m_shapeInner.MovePoint(o, dx, dy);
            m_shapeInner.MovePoint(k, -dx, -dy);
            MovePoint(o, dx, dy);
            MovePoint(k, -dx, -dy);
            m_bDragBlocked = true;
        }
    } else if (m_nResizeMode == 0 && m_nDrawMode == 0) {
        MovePoint(k, dx, dy);
        m_shapeInner.MovePoint(k, dx, dy);
        if (!valid()) {
            m_shapeInner.MovePoint(k, -dx, -dy);
            MovePoint(k, -dx, -dy);
            m_bDragBlocked = true;
        }
    } else if (m_nResizeMode == 0 && m_nDrawMode == 1) {
        const QPoint c = GetCorner(k);
        const QPoint i0 = m_shapeInner.GetCorner(0);
        const QPoint i2 = m_shapeInner.GetCorner(2);
        const QList<QPoint> outline = GetPoints();
        if (outline.size() < 4)
            return;
        const QPoint q = outline[o];
        ApplyRatio(q.x(), q.y(), ptLast.x() + dx, ptLast.y() + dy, k);
        if (!valid()) {
            SetPoint(k, c.x(), c.y());
            m_shapeInner.SetPoint(0, i0.x(), i0.y());
            m_shapeInner.SetPoint(2, i2.x(), i2.y());
            m_bDragBlocked = true;
        }
    }
}

bool QShapeDRectangular::DeleteChild(QIShapeBase* pChild)
{
    EditGuard guard(this);
    if (!pChild || !m_lstChildren.contains(pChild))
        return false;
    m_lstChildren.removeOne(pChild);
    pChild->ClearChildren();
    if (pChild != &m_shapeInner)
        delete pChild;
    return true;
}

void QShapeDRectangular::ClearChildren()
{
    EditGuard guard(this);
    for (QIShapeBase* child : m_lstChildren)
        child->ClearChildren();
    const QList<QIShapeBase*> children = m_lstChildren;
    for (QIShapeBase* child : children) {
        if (child != &m_shapeInner) {
            m_lstChildren.removeAll(child);
            delete child;
        }
    }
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
    m_dOuterRatio = nWidth != 0 ? static_cast<double>(nHeight) / nWidth : 0.0;
}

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
