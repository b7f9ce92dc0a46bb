/*
 * Tests integer points, segments and polylines for contact and containment, and derives one
 * perpendicular vector in floating point. The crossing tests rest on the sign of Cross64, whose
 * products are formed in 64 bits: SegmentIntersect combines four such signs, and
 * IsPolylineIntersect applies it to pairs of segments, handing single points to PointOnSegmentOf.
 * The functions share no state, so they can be called in any order.
 */
#include "ShapeGeometry.h"

#include <cmath>

namespace {

int Sign(long long v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

long long Cross64(const QPoint& o, const QPoint& a, const QPoint& p)
{
    return static_cast<long long>(p.y() - o.y()) * (a.x() - o.x())
         - static_cast<long long>(a.y() - o.y()) * (p.x() - o.x());
}

// Whether p lies on one of the segments of line. Only the segment itself
// counts: the infinite line through it would make a dot meet every edge
// whose extension passes through it.
bool PointOnSegmentOf(const QPoint& p, const QList<QPoint>& line)
{
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QPoint& a = line[i];
        const QPoint& b = line[i + 1];
        // The bounds are inclusive, so a point on either end vertex counts; a zero-length segment
        // matches just its own point.
        if (Cross64(a, b, p) == 0 && p.x() >= qMin(a.x(), b.x()) && p.x() <= qMax(a.x(), b.x())
            && p.y() >= qMin(a.y(), b.y()) && p.y() <= qMax(a.y(), b.y()))
            return true;
    }
    return false;
}

}  // namespace

bool IsPointInRect(const QPoint& p, const QRect& r)
{
    return r.left() <= p.x() && p.x() <= r.right() && r.top() <= p.y() && p.y() <= r.bottom();
}

int CrossProduct(const QPoint& o, const QPoint& a, const QPoint& p)
{
    return static_cast<int>(Cross64(o, a, p));
}

QPoint GetVerticalVector(const QPoint& p1, const QPoint& p2)
{
    const double dx = p2.x() - p1.x();
    const double dy = p2.y() - p1.y();
    const double len = std::sqrt(dx * dx + dy * dy);
    // dx and dy hold whole numbers, so the length is exactly 0 only when both are 0, and the
    // division below never meets a zero.
    if (len == 0.0)
        return QPoint(0, 0);   // no direction: nothing to be perpendicular to
    // From (0, 0) to (1, 1) each component is 14.14 before truncation, giving (-14, 14).
    return QPoint(static_cast<int>(-dy / len * 20), static_cast<int>(dx / len * 20));
}

int SegmentIntersect(const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2)
{
    const int s1 = Sign(Cross64(b1, b2, a1));
    const int s2 = Sign(Cross64(b1, b2, a2));
    const int s3 = Sign(Cross64(a1, a2, b1));
    const int s4 = Sign(Cross64(a1, a2, b2));
    // The ends of each segment must lie on opposite sides of the other's line. A zero sign makes
    // its product 0, so edges that share just a vertex do not cross, which QShapeRegion needs when
    // it compares neighbouring edges.
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return 1;
    if (s1 == 0 && s2 == 0) {
        const int lo = qMin(b1.x(), b2.x());
        const int hi = qMax(b1.x(), b2.x());
        // With b from x 0 to 10 on one line, a from 5 to 20 gives 2, while a from 10 to 20 merely
        // continues b and gives 0.
        if ((a1.x() > lo && a1.x() < hi) || (a2.x() > lo && a2.x() < hi))
            return 2;
    }
    return 0;
}

bool IsPolylineIntersect(const QList<QPoint>& a, const QList<QPoint>& b)
{
    if (a.size() == 1 && b.size() >= 2)
        return PointOnSegmentOf(a.first(), b);
    if (b.size() == 1 && a.size() >= 2)
        return PointOnSegmentOf(b.first(), a);
    if (a.size() == 1 && b.size() == 1)
        return a.first() == b.first();
    if (a.size() < 2)
        return false;
    for (int i = 0; i + 1 < a.size(); ++i) {
        for (int j = 0; j + 1 < b.size(); ++j) {
            if (SegmentIntersect(a[i], a[i + 1], b[j], b[j + 1]) != 0)
                return true;
        }
    }
    return false;
}

bool IsPointInPolygon(const QPoint& p, const QList<QPoint>& poly)
{
    if (poly.isEmpty())
        return false;
    if (poly.size() < 3 && poly.first() != poly.last())
        return false;
    int winding = 0;
    for (int i = 0; i + 1 < poly.size(); ++i) {
        const QPoint& a = poly[i];
        const QPoint& b = poly[i + 1];
        // The range includes the lower end and leaves out the upper, so a vertex shared by two
        // rising edges counts once and horizontal edges are skipped.
        if (a.y() <= p.y() && p.y() < b.y()) {
            const long long c = static_cast<long long>(b.x() - a.x()) * (p.y() - a.y())
                              - static_cast<long long>(b.y() - a.y()) * (p.x() - a.x());
            if (c == 0)
                return false;
            if (c > 0)
                ++winding;
        } else if (b.y() <= p.y() && p.y() < a.y()) {
            const long long c = static_cast<long long>(b.x() - a.x()) * (p.y() - a.y())
                              - static_cast<long long>(b.y() - a.y()) * (p.x() - a.x());
            if (c == 0)
                return false;
            if (c < 0)
                --winding;
        }
    }
    return winding != 0;
}
