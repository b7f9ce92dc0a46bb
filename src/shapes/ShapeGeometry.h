// Geometry on integer points shared by the shapes, the shape editor and the
// painter: containment, sides, crossings and the perpendicular of a segment.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// r.left() <= p.x <= r.right() and r.top() <= p.y <= r.bottom().
bool IsPointInRect(const QPoint& p, const QRect& r);

// (p.y - o.y)(a.x - o.x) - (a.y - o.y)(p.x - o.x): the side of p against o->a.
int CrossProduct(const QPoint& o, const QPoint& a, const QPoint& p);

// A vector of length 20 perpendicular to p1->p2, in the (-dy, dx) direction,
// each component truncated toward zero. (0, 0) when p1 equals p2.
QPoint GetVerticalVector(const QPoint& p1, const QPoint& p2);

// 1: the segments cross strictly; 2: a1a2 lies on the line b1b2 and the x of
// a1 or a2 lies strictly inside the x range of b1b2; 0 otherwise.
int SegmentIntersect(const QPoint& a1, const QPoint& a2, const QPoint& b1, const QPoint& b2);

// Whether two polylines meet: a segment of each crossing (SegmentIntersect
// not 0); a single point against a polyline: the point lies on one of its
// segments; two single points: equal.
bool IsPolylineIntersect(const QList<QPoint>& a, const QList<QPoint>& b);

// Winding-number test over the consecutive pairs of poly (no closing edge is
// added); a point on a non-horizontal edge counts as outside.
bool IsPointInPolygon(const QPoint& p, const QList<QPoint>& poly);
