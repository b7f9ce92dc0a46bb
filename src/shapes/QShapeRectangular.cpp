#include "QShapeRectangular.h"

#include "ShapeGeometry.h"

#include <cmath>
#include <cstdlib>

QShapeRectangular::QShapeRectangular()
    : m_nResizeMode(0),
      m_nEdgeMode(0),
      m_nDrawMode(0),
      m_nRatioWidth(0),
      m_nRatioHeight(0),
      m_dRatio(0.0)
{
}

QShapeRectangular::~QShapeRectangular() = default;

QList<QPoint> QShapeRectangular::GetPoints() const
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() < 2)
        return m_lstRectPoints;
    const QPoint p0 = m_lstRectPoints[0];
    const QPoint p1 = m_lstRectPoints[1];
    return {p0, QPoint(p1.x(), p0.y()), p1, QPoint(p0.x(), p1.y()), p0};
}

void QShapeRectangular::ClearPoints()
{
    {
        EditGuard guard(this);
        m_lstRectPoints.clear();
        m_nCurPoint = 0;
        ClearChildrenPoints();
    }
    SetDrawState(eDrawWaiting);
}

void QShapeRectangular::Draw(long long hDC)
{
    EditGuard guard(this);
    if (!m_bVisible)
        return;
    m_lstDrawPoints = m_lstRectPoints;
    NotifyIfNoPoint(m_lstDrawPoints);
    if (m_bDrawSelf) {
        m_painter.SetDC(hDC);
        if (m_lstDrawPoints.size() >= 2) {
            const QPoint p0 = m_lstDrawPoints.at(0);
            const QPoint p1 = m_lstDrawPoints.at(1);
            m_painter.DrawRectEx(p0.x(), p0.y(), p1.x(), p1.y(), 3, m_nPointMark);
            m_painter.DrawTextAt(m_strName, p0.x(), p0.y(), m_rcLimit, 0);
        }
    }
    DrawChildren(hDC);
}

void QShapeRectangular::AddPoint(int x, int y)
{
    EditGuard guard(this);
    m_lstRectPoints.append(QPoint(x, y));
}

void QShapeRectangular::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() >= 2) {
        QPoint& p0 = m_lstRectPoints[0];
        QPoint& p1 = m_lstRectPoints[1];
        switch (nIndex) {
        case 0: p0.setX(x); p0.setY(y); break;
        case 1: p1.setX(x); p0.setY(y); break;
        case 2: p1.setX(x); p1.setY(y); break;
        case 3: p0.setX(x); p1.setY(y); break;
        default: break;
        }
    } else if (m_lstRectPoints.size() == 1 && nIndex == 0) {
        m_lstRectPoints[0] = QPoint(x, y);
    }
}

void QShapeRectangular::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() >= 2) {
        QPoint& p0 = m_lstRectPoints[0];
        QPoint& p1 = m_lstRectPoints[1];
        switch (nIndex) {
        case 0: p0.rx() += dx; p0.ry() += dy; break;
        case 1: p1.rx() += dx; p0.ry() += dy; break;
        case 2: p1.rx() += dx; p1.ry() += dy; break;
        case 3: p0.rx() += dx; p1.ry() += dy; break;
        default: break;
        }
    } else if (m_lstRectPoints.size() == 1 && nIndex == 0) {
        m_lstRectPoints[0] += QPoint(dx, dy);
    }
}

void QShapeRectangular::MoveShape(int dx, int dy)
{
    EditGuard guard(this);
    for (QPoint& p : m_lstRectPoints)
        p += QPoint(dx, dy);
}

void QShapeRectangular::OnLButtonDown(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawWaiting)
        return;
    AddPoint(pt.x(), pt.y());
    if (!IsInsideParent()) {
        m_lstRectPoints.clear();
        return;
    }
    SetDrawState(eDrawDrawing);
    m_nCurPoint = 0;
}

void QShapeRectangular::OnLButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDragging) {
        SetDrawState(eDrawSelected);
        return;
    }
    if (m_eDrawState != eDrawDrawing)
        return;
    if (!IsInsideParent() || !IsInLimitRect())
        return;
    if (m_nCurPoint >= 2) {
        SetDrawState(eDrawFinished);
        return;
    }
    AddPoint(pt.x(), pt.y());
    m_nCurPoint = 2;
    OnMouseMove(pt);
}

void QShapeRectangular::OnRButtonUp(const QPoint&)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing)
        return;
    if (!IsInsideParent())
        return;
    if (IsInLimitRect() && m_nCurPoint == 2)
        SetDrawState(eDrawFinished);
}

void QShapeRectangular::OnMouseMove(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing)
        return;
    if (m_nDrawMode == 0) {
        SetPoint(m_nCurPoint, pt.x(), pt.y());
    } else if (m_nDrawMode == 1) {
        if (m_lstRectPoints.size() >= 2)
            ApplyRatio(m_lstRectPoints[0].x(), m_lstRectPoints[0].y(), pt.x(), pt.y(), 2);
    }
}

void QShapeRectangular::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    if (m_bNotifyDrag)
        emit MouseDragShape(ptLast, ptOffset);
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
    int dx = ptOffset.x();
    int dy = ptOffset.y();
    int k = 0;
    QPoint b = ptLast;
    if (m_nEdgeMode == 0) {
        k = m_nCurPoint;
    } else if (m_nEdgeMode == 1) {
        k = -1 - m_nCurPoint;
        if (k >= 0 && k <= 3) {
            b = GetCorner(k);
            if (k == 0 || k == 2)
                dx = 0;
            else
                dy = 0;
        }
    }
    if (k >= -4 && k <= -1) {
        if (!m_bMovable) {
            m_bDragBlocked = false;
            return;
        }
        MoveShape(dx, dy);
        if (IsInsideParent() && IsInLimitRect()) {
            for (QIShapeBase* child : m_lstChildren)
                child->MoveShape(dx, dy);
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
    if (k < 0 || k > 3)
        return;
    auto valid = [this] {
        return IsInsideParent() && GetWidth() > 5 && GetHeight() > 5 && IsInLimitRect();
    };
    if (m_nResizeMode == 1) {
        const int o = (k + 2) % 4;
        MovePoint(k, dx, dy);
        MovePoint(o, -dx, -dy);
        if (!valid()) {
            MovePoint(o, dx, dy);
            MovePoint(k, -dx, -dy);
            m_bDragBlocked = true;
        }
    } else if (m_nResizeMode == 0 && m_nDrawMode == 0) {
        MovePoint(k, dx, dy);
        if (!valid()) {
            MovePoint(k, -dx, -dy);
            m_bDragBlocked = true;
        }
    } else if (m_nResizeMode == 0 && m_nDrawMode == 1) {
        const QPoint c = GetCorner(k);
        const QList<QPoint> outline = GetPoints();
        if (outline.size() < 4)
            return;
        const QPoint q = outline[(k + 2) % 4];
        ApplyRatio(q.x(), q.y(), b.x() + dx, b.y() + dy, k);
        if (!valid())
            SetPoint(k, c.x(), c.y());
    }
}

QIShapeBase* QShapeRectangular::HitTest(const QPoint& pt, int* pIndex)
{
    if (!m_bVisible)
        return nullptr;
    if (pIndex)
        *pIndex = 0;
    if (m_bDrawSelf) {
        const QRect window(QPoint(pt.x() - 6, pt.y() - 6), QPoint(pt.x() + 5, pt.y() + 5));
        const QList<QPoint> square = {QPoint(pt.x() - 6, pt.y() - 6), QPoint(pt.x() + 6, pt.y() - 6),
                                      QPoint(pt.x() + 6, pt.y() + 6), QPoint(pt.x() - 6, pt.y() + 6),
                                      QPoint(pt.x() - 6, pt.y() - 6)};
        const QList<QPoint> o = GetPoints();
        for (int i = 0; i < o.size(); ++i) {
            if (IsPointInRect(o[i], window)) {
                if (pIndex)
                    *pIndex = i;
                return this;
            }
        }
        for (int i = 0; i + 1 < o.size(); ++i) {
            if (IsPolylineIntersect(square, {o[i], o[i + 1]})) {
                if (pIndex)
                    *pIndex = -1 - i;
                return this;
            }
        }
    }
    // Not hit itself (or a pure container): its children may be.
    for (QIShapeBase* child : m_lstChildren) {
        if (QIShapeBase* hit = child->HitTest(pt, pIndex))
            return hit;
    }
    return nullptr;
}

bool QShapeRectangular::ApplyRatio(int x1, int y1, int x2, int y2, int nIndex)
{
    EditGuard guard(this);
    if (m_nRatioWidth == 0 || m_nRatioHeight == 0)
        return false;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 || dy == 0)
        return false;
    double k = std::fabs(m_dRatio);
    if ((dx < 0) != (dy < 0))
        k = -k;
    const double yLine = y1 + (x2 - x1) * k;
    if (y2 >= yLine)
        y2 = static_cast<int>(yLine);
    else
        x2 = static_cast<int>(x1 + (y2 - y1) / k);
    if (x2 == x1 || y2 == y1)
        return false;
    SetPoint(nIndex, x2, y2);
    return true;
}

void QShapeRectangular::SetDrawMode(int nMode)
{
    EditGuard guard(this);
    m_nDrawMode = nMode;
}

void QShapeRectangular::SetRatio(int nWidth, int nHeight)
{
    EditGuard guard(this);
    m_nRatioHeight = nHeight;
    m_nRatioWidth = nWidth;
    m_dRatio = nWidth != 0 ? static_cast<double>(nHeight) / nWidth : 0.0;
}

void QShapeRectangular::SetResizeMode(int nMode)
{
    EditGuard guard(this);
    m_nResizeMode = nMode;
}

void QShapeRectangular::SetEdgeMode(int nMode)
{
    EditGuard guard(this);
    m_nEdgeMode = nMode;
}

void QShapeRectangular::SetRectPoints(int x1, int y1, int x2, int y2)
{
    EditGuard guard(this);
    m_lstRectPoints = {QPoint(x1, y1), QPoint(x2, y2)};
}

void QShapeRectangular::SetCenterRect(int cx, int cy, int w, int h)
{
    SetRectPoints(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

QList<QPoint> QShapeRectangular::GetRectPoints() const
{
    EditGuard guard(this);
    return m_lstRectPoints;
}

int QShapeRectangular::GetPointCount() const
{
    EditGuard guard(this);
    return m_lstRectPoints.size();
}

int QShapeRectangular::GetWidth() const
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() < 2)
        return 0;
    return std::abs(m_lstRectPoints[0].x() - m_lstRectPoints[1].x());
}

int QShapeRectangular::GetHeight() const
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() < 2)
        return 0;
    return std::abs(m_lstRectPoints[0].y() - m_lstRectPoints[1].y());
}

QPoint QShapeRectangular::GetCorner(int nIndex) const
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() == 1)
        return nIndex == 0 ? m_lstRectPoints[0] : QPoint(0, 0);
    if (m_lstRectPoints.size() < 2)
        return QPoint(0, 0);
    const QPoint p0 = m_lstRectPoints[0];
    const QPoint p1 = m_lstRectPoints[1];
    switch (nIndex) {
    case 0: return p0;
    case 1: return QPoint(p1.x(), p0.y());
    case 2: return p1;
    case 3: return QPoint(p0.x(), p1.y());
    default: return QPoint(0, 0);
    }
}

QPoint QShapeRectangular::GetTopLeft() const
{
    EditGuard guard(this);
    if (m_lstRectPoints.isEmpty())
        return QPoint(0, 0);
    if (m_lstRectPoints.size() == 1)
        return m_lstRectPoints[0];
    return QPoint(qMin(m_lstRectPoints[0].x(), m_lstRectPoints[1].x()),
                  qMin(m_lstRectPoints[0].y(), m_lstRectPoints[1].y()));
}

QPoint QShapeRectangular::GetCenter() const
{
    EditGuard guard(this);
    if (m_lstRectPoints.isEmpty())
        return QPoint(0, 0);
    if (m_lstRectPoints.size() == 1)
        return m_lstRectPoints[0];
    return QPoint((m_lstRectPoints[0].x() + m_lstRectPoints[1].x()) / 2,
                  (m_lstRectPoints[0].y() + m_lstRectPoints[1].y()) / 2);
}

QPoint QShapeRectangular::GetDiagonal() const
{
    EditGuard guard(this);
    if (m_lstRectPoints.size() < 2)
        return QPoint(0, 0);
    return m_lstRectPoints[1] - m_lstRectPoints[0];
}
