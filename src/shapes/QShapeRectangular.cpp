/*
 * Stores an axis-parallel rectangle as two opposite corners and derives the other two whenever
 * they are needed. The corners are never sorted: p0 may lie right of or below p1, and the order
 * records the drawing direction. Corners are numbered 0 to 3 around the outline and edges -1 to
 * -4; HitSelf produces these numbers, and DragElement turns them into a move of the whole or a
 * resize by DragCorner. Setters store what they get, while IsValid judges the result of a drag
 * step afterwards.
 */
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
    m_bStickyDragBlock = true;
}

QShapeRectangular::~QShapeRectangular() = default;

QList<QPoint> QShapeRectangular::GetPoints() const
{
    EditGuard guard(this);
    if (m_lstPoints.size() < 2)
        return m_lstPoints;
    const QPoint p0 = m_lstPoints[0];
    const QPoint p1 = m_lstPoints[1];
    // Corner 0 is repeated at the end so that segment i always runs from point i to i + 1, the
    // closing edge included.
    return {p0, QPoint(p1.x(), p0.y()), p1, QPoint(p0.x(), p1.y()), p0};
}

void QShapeRectangular::Paint(QShapePainter& painter, const QList<QPoint>& pts,
                              const QString& name, int pointMark, const QRect& rect)
{
    if (pts.size() < 2)
        return;
    // These are the two stored corners, not the outline of GetPoints, whose second point shares
    // its y with the first and would give a flat rectangle.
    const QPoint p0 = pts.at(0);
    const QPoint p1 = pts.at(1);
    painter.DrawRectEx(p0.x(), p0.y(), p1.x(), p1.y(), 3, pointMark);
    painter.DrawTextAt(name, p0.x(), p0.y(), rect, 0);
}

void QShapeRectangular::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (m_lstPoints.size() >= 2) {
        QPoint& p0 = m_lstPoints[0];
        QPoint& p1 = m_lstPoints[1];
        // Corners 1 and 3 are not stored, so each writes one coordinate of p0 and one of p1:
        // setting corner 1 to (120, 5) makes p1.x 120 and p0.y 5. Both neighbouring corners
        // follow, and the shape stays a rectangle.
        switch (nIndex) {
        case 0: p0.setX(x); p0.setY(y); break;
        case 1: p1.setX(x); p0.setY(y); break;
        case 2: p1.setX(x); p1.setY(y); break;
        case 3: p0.setX(x); p1.setY(y); break;
        default: break;
        }
    } else if (m_lstPoints.size() == 1 && nIndex == 0) {
        m_lstPoints[0] = QPoint(x, y);
    }
}

void QShapeRectangular::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (m_lstPoints.size() >= 2) {
        QPoint& p0 = m_lstPoints[0];
        QPoint& p1 = m_lstPoints[1];
        switch (nIndex) {
        case 0: p0.rx() += dx; p0.ry() += dy; break;
        case 1: p1.rx() += dx; p0.ry() += dy; break;
        case 2: p1.rx() += dx; p1.ry() += dy; break;
        case 3: p0.rx() += dx; p1.ry() += dy; break;
        default: break;
        }
    } else if (m_lstPoints.size() == 1 && nIndex == 0) {
        m_lstPoints[0] += QPoint(dx, dy);
    }
}

bool QShapeRectangular::IsValid(eCheck c)
{
    switch (c) {
    case eCheckFix:
    case eCheckFinish: return IsInsideParent() && IsInLimitRect();
    case eCheckReshape:
        // Only a reshape has a smallest size: both sides must be at least 6, so that a drag cannot
        // collapse the rectangle.
        return IsInsideParent() && GetWidth() > 5 && GetHeight() > 5 && IsInLimitRect();
    default: return QIShapeBase::IsValid(c);
    }
}

void QShapeRectangular::FollowMouse(const QPoint& pt)
{
    if (m_nDrawMode == 0) {
        // In free drawing the corner goes straight to the mouse; with a ratio, p0 stays as anchor
        // and corner 2 is placed on the ratio line.
        SetPoint(m_nCurPoint, pt.x(), pt.y());
    } else if (m_nDrawMode == 1) {
        if (m_lstPoints.size() >= 2)
            ApplyRatio(m_lstPoints[0].x(), m_lstPoints[0].y(), pt.x(), pt.y(), 2);
    }
}

// The element grabbed depends on the edge mode: in mode 1 an edge moves by
// itself (only across) and a corner moves the whole rectangle.
void QShapeRectangular::DragElement(const QPoint& ptLast, const QPoint& ptOffset)
{
    int dx = ptOffset.x();
    int dy = ptOffset.y();
    int k = 0;
    QPoint b = ptLast;
    if (m_nEdgeMode == 0) {
        k = m_nCurPoint;
    } else if (m_nEdgeMode == 1) {
        // Swaps the roles of corners and edges: edge -2 becomes 1 and is resized below, while
        // corner 1 becomes -2 and moves the whole.
        k = -1 - m_nCurPoint;
        if (k >= 0 && k <= 3) {
            // The mouse may be anywhere along the edge, so the ratio step starts from the corner
            // that stands for it.
            b = GetCorner(k);
            // Edges 0 and 2 are horizontal and move only in y, edges 1 and 3 only in x. Corner k
            // then changes nothing but the coordinate of its edge.
            if (k == 0 || k == 2)
                dx = 0;
            else
                dy = 0;
        }
    }
    if (k >= -4 && k <= -1) {
        MoveWhole(dx, dy);
        return;
    }
    if (!m_bPointMovable) {
        m_bDragBlocked = false;
        return;
    }
    if (k >= 0 && k <= 3)
        DragCorner(k, dx, dy, b);
}

void QShapeRectangular::DragCorner(int k, int dx, int dy, const QPoint& b)
{
    auto valid = [this] { return IsValid(eCheckReshape); };
    // The opposite corner: 0 and 2, 1 and 3.
    const int o = (k + 2) % 4;
    // Resizing about the centre ignores the draw mode. A step of 5 changes the width by 10.
    if (m_nResizeMode == 1) {
        // About the centre: the opposite corner moves the other way.
        TryStep([&](int s) { MoveCorner(k, s * dx, s * dy); MoveCorner(o, -s * dx, -s * dy); }, valid);
    } else if (m_nResizeMode == 0 && m_nDrawMode == 0) {
        TryStep([&](int s) { MoveCorner(k, s * dx, s * dy); }, valid);
    } else if (m_nResizeMode == 0 && m_nDrawMode == 1) {
        // The ratio step rounds, so the reverse offset would not lead back exactly; the old
        // corners are kept for a refusal.
        const QList<QList<QPoint>> saved = SaveCorners();
        const QList<QPoint> outline = GetPoints();
        if (outline.size() < 4)
            return;
        // The opposite corner is the fixed anchor from which the ratio is measured.
        const QPoint q = outline[o];
        ApplyRatio(q.x(), q.y(), b.x() + dx, b.y() + dy, k);
        if (!valid()) {
            RestoreCorners(saved);
            if (BlocksRefusedRatioStep())
                m_bDragBlocked = true;
        }
    }
}

bool QShapeRectangular::HitSelf(const QPoint& pt, int* pIndex)
{
    const QRect window = HitWindow(pt);
    const QList<QPoint> square = HitSquare(pt);
    const QList<QPoint> o = GetPoints();
    // Corners are tested before edges, as a point near a corner also touches its edges. The
    // repeated fifth point equals corner 0, which is found first, so index 4 is never reported.
    for (int i = 0; i < o.size(); ++i) {
        if (IsPointInRect(o[i], window)) {
            if (pIndex)
                *pIndex = i;
            return true;
        }
    }
    for (int i = 0; i + 1 < o.size(); ++i) {
        if (IsPolylineIntersect(square, {o[i], o[i + 1]})) {
            // Starting at -1 keeps edge 0 apart from corner 0. The interior alone is no hit.
            if (pIndex)
                *pIndex = -1 - i;
            return true;
        }
    }
    return false;
}

QPoint QShapeRectangular::SnapToRatio(int x1, int y1, int x2, int y2, double dRatio)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    double k = std::fabs(dRatio);
    // In pixels y grows downwards; a diagonal whose x and y differ in sign needs a falling slope.
    if ((dx < 0) != (dy < 0))
        k = -k;
    const double yLine = y1 + (x2 - x1) * k;
    // From (0, 0) with ratio 0.5, a mouse at (100, 80) lies below the line and gives (100, 50);
    // one at (100, 30) lies above it and gives (60, 30).
    if (y2 >= yLine)
        y2 = static_cast<int>(yLine);
    else
        x2 = static_cast<int>(x1 + (y2 - y1) / k);
    return QPoint(x2, y2);
}

bool QShapeRectangular::ApplyRatio(int x1, int y1, int x2, int y2, int nIndex)
{
    EditGuard guard(this);
    // Also keeps the slope from being 0, by which SnapToRatio would divide.
    if (m_nRatioWidth == 0 || m_nRatioHeight == 0)
        return false;
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 || dy == 0)
        return false;
    const QPoint p = SnapToRatio(x1, y1, x2, y2, m_dRatio);
    x2 = p.x();
    y2 = p.y();
    // Truncation can flatten a tiny rectangle: with ratio 0.5, (0, 0) to (1, 5) snaps to (1, 0).
    // Nothing is placed then.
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
    // Height per width, so 16 by 9 gives 0.5625. Corners already stored are not adjusted; the
    // ratio acts from the next ApplyRatio on.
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
    m_lstPoints = {QPoint(x1, y1), QPoint(x2, y2)};
}

void QShapeRectangular::SetCenterRect(int cx, int cy, int w, int h)
{
    // Halves are truncated: width 45 about 100 runs from 78 to 122 and measures 44. A negative
    // size puts p0 right of or below p1, which the bars of a cross use to keep their corner
    // numbers.
    SetRectPoints(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
}

QList<QPoint> QShapeRectangular::GetRectPoints() const
{
    EditGuard guard(this);
    return m_lstPoints;
}

int QShapeRectangular::GetPointCount() const
{
    EditGuard guard(this);
    return m_lstPoints.size();
}

int QShapeRectangular::GetWidth() const
{
    EditGuard guard(this);
    if (m_lstPoints.size() < 2)
        return 0;
    // The distance between the corners, regardless of their order: x from 10 to 110 is 100, not
    // 101 pixels.
    return std::abs(m_lstPoints[0].x() - m_lstPoints[1].x());
}

int QShapeRectangular::GetHeight() const
{
    EditGuard guard(this);
    if (m_lstPoints.size() < 2)
        return 0;
    return std::abs(m_lstPoints[0].y() - m_lstPoints[1].y());
}

// A missing corner or an unknown index gives (0, 0), which looks just like a real corner there;
// check GetPointCount where that matters.
QPoint QShapeRectangular::GetCorner(int nIndex) const
{
    EditGuard guard(this);
    if (m_lstPoints.size() == 1)
        return nIndex == 0 ? m_lstPoints[0] : QPoint(0, 0);
    if (m_lstPoints.size() < 2)
        return QPoint(0, 0);
    const QPoint p0 = m_lstPoints[0];
    const QPoint p1 = m_lstPoints[1];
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
    if (m_lstPoints.isEmpty())
        return QPoint(0, 0);
    if (m_lstPoints.size() == 1)
        return m_lstPoints[0];
    // Takes the smaller coordinates because p0 need not be the top left corner.
    return QPoint(qMin(m_lstPoints[0].x(), m_lstPoints[1].x()),
                  qMin(m_lstPoints[0].y(), m_lstPoints[1].y()));
}

QPoint QShapeRectangular::GetCenter() const
{
    EditGuard guard(this);
    if (m_lstPoints.isEmpty())
        return QPoint(0, 0);
    if (m_lstPoints.size() == 1)
        return m_lstPoints[0];
    return QPoint((m_lstPoints[0].x() + m_lstPoints[1].x()) / 2,
                  (m_lstPoints[0].y() + m_lstPoints[1].y()) / 2);
}

QPoint QShapeRectangular::GetDiagonal() const
{
    EditGuard guard(this);
    if (m_lstPoints.size() < 2)
        return QPoint(0, 0);
    // Signed, unlike GetWidth and GetHeight: drawn from (110, 70) to (10, 10) it is (-100, -60).
    return m_lstPoints[1] - m_lstPoints[0];
}
