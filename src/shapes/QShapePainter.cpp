/*
 * Builds the marks of the rule shapes from the lines, points and texts of one owned painter, which
 * SetDC points at the drawing target. The polyline and region methods choose segments and a
 * direction type; DrawDirection turns that type into arrow heads, a cross line with labels, or
 * text, by way of DrawArrow and DrawTextAt. Apart from the painter the class keeps no state:
 * points, types and bounds come with each call. A segment without length or a direction type
 * outside 1 to 10 draws nothing.
 */
#include "QShapePainter.h"

#include "QWinPainter.h"
#include "ShapeGeometry.h"

#include <QtMath>
#include <cmath>

namespace {

// Built once on first use and returned by reference, so labels drawn in every pass need no new
// string.
const QString& LabelA()
{
    static const QString s = QStringLiteral("A");
    return s;
}

const QString& LabelB()
{
    static const QString s = QStringLiteral("B");
    return s;
}

}  // namespace

// The painter is owned. Copying is deleted in the class, so two objects never delete the same
// painter.
QShapePainter::QShapePainter() : m_pPainter(new QWinPainter) {}

QShapePainter::~QShapePainter()
{
    delete m_pPainter;
}

void QShapePainter::SetDC(long long hDC)
{
    m_pPainter->SetDC(hDC);
}

void QShapePainter::SetPen(int nWidth, QColor clr, int nStyle)
{
    m_pPainter->SetPen(nWidth, clr, nStyle);
}

void QShapePainter::DrawPoint(int x, int y, int nSize, int nType)
{
    m_pPainter->DrawPoint(x, y, nSize, nType);
}

void QShapePainter::DrawLineEx(int x1, int y1, int x2, int y2, int nSize, int nType)
{
    // The line goes first so that the end marks are drawn over it; DrawRectEx keeps the same
    // order.
    m_pPainter->DrawLine(x1, y1, x2, y2);
    m_pPainter->DrawPoint(x1, y1, nSize, nType);
    m_pPainter->DrawPoint(x2, y2, nSize, nType);
}

void QShapePainter::DrawRectEx(int x1, int y1, int x2, int y2, int nSize, int nType)
{
    m_pPainter->DrawRect(x1, y1, x2, y2);
    m_pPainter->DrawPoint(x1, y1, nSize, nType);
    m_pPainter->DrawPoint(x2, y1, nSize, nType);
    m_pPainter->DrawPoint(x2, y2, nSize, nType);
    m_pPainter->DrawPoint(x1, y2, nSize, nType);
}

// Turns the reversed direction by plus and minus nAngle and scales it to nLength. With vDir (10,
// 0), 90 degrees and length 6 the wings are (0, -6) and (0, 6), a bar across the line instead of a
// pointed head.
void QShapePainter::DrawArrow(QPoint ptTip, QPoint vDir, int nAngle, int nLength)
{
    const int ux = -vDir.x();
    const int uy = -vDir.y();
    // Widened before multiplying, since the squares of long directions can exceed an int.
    const long long len2 = static_cast<long long>(ux) * ux + static_cast<long long>(uy) * uy;
    if (len2 == 0)
        return;   // no direction: there is no head to draw
    const double a = nAngle * M_PI / 180.0;
    const double k = nLength / std::sqrt(static_cast<double>(len2));
    const double c = std::cos(a);
    const double s = std::sin(a);
    const int w1x = static_cast<int>(k * (ux * c - uy * s));
    const int w1y = static_cast<int>(k * (uy * c + ux * s));
    const int w2x = static_cast<int>(k * (ux * c + uy * s));
    const int w2y = static_cast<int>(k * (uy * c - ux * s));
    m_pPainter->DrawLine(ptTip.x(), ptTip.y(), ptTip.x() + w1x, ptTip.y() + w1y);
    m_pPainter->DrawLine(ptTip.x(), ptTip.y(), ptTip.x() + w2x, ptTip.y() + w2y);
}

void QShapePainter::DrawTextAt(const QString& str, int x, int y, const QRect& rcBound, int nMode)
{
    if (str.isEmpty())
        return;
    const QSize size = m_pPainter->GetTextSize(str);
    int tx = 0;
    int ty = 0;
    if (nMode == 0) {
        tx = x;
        ty = y;
        const int w = rcBound.right() - rcBound.left() + 1;
        const int h = rcBound.bottom() - rcBound.top() + 1;
        // In an area 100 wide, a text 30 wide at x = 80 would reach 110, so it starts at 50 and
        // ends at x instead. A text at least as wide as the area stays where it is, as moving it
        // could not make it fit.
        if (w > size.width() && x + size.width() > w)
            tx = x - size.width();
        if (h > size.height() && y + size.height() > h)
            ty = y - size.height();
    } else if (nMode == 1) {
        tx = rcBound.left() + (rcBound.right() - rcBound.left() - size.width() + 1) / 2;
        ty = rcBound.top() + (rcBound.bottom() - rcBound.top() - size.height() + 1) / 2;
    }
    m_pPainter->DrawText(str, tx, ty);
}

void QShapePainter::DrawDirection(QPoint p1, QPoint p2, int nType, bool bLabel,
                                  const QRect& rcBound, const QString& strText)
{
    if (nType <= 0 || nType > 10)
        return;
    if (p1 == p2)
        return;   // a segment without length has no direction to mark
    const QPoint mid(qRound((p1.x() + p2.x()) / 2.0), qRound((p1.y() + p2.y()) / 2.0));
    const QPoint v = GetVerticalVector(p1, p2);
    // Types 1 to 3 put a pointed head at p1, p2 or both, facing outwards; 7 to 9 do the same with
    // the 90 degree bar.
    switch (nType) {
    case 1:
        DrawArrow(p1, p1 - p2, 30, 10);
        break;
    case 2:
        DrawArrow(p2, p2 - p1, 30, 10);
        break;
    case 3:
        DrawArrow(p1, p1 - p2, 30, 10);
        DrawArrow(p2, p2 - p1, 30, 10);
        break;
    case 4:
    case 5:
    case 6: {
        // The cross line runs from a (label A) to b (label B): type 4 points from A to B, type 5
        // from B to A, type 6 both ways. DrawRegionDirection relies on this meaning.
        const QPoint b = mid + v;
        const QPoint a = mid - v;
        m_pPainter->DrawLine(b.x(), b.y(), a.x(), a.y());
        if (nType != 5)
            DrawArrow(b, v, 30, 10);
        if (nType != 4)
            DrawArrow(a, -v, 30, 10);
        if (bLabel) {
            DrawTextAt(LabelA(), a.x(), a.y(), rcBound, 0);
            DrawTextAt(LabelB(), b.x(), b.y(), rcBound, 0);
        }
        break;
    }
    case 7:
        DrawArrow(p1, p1 - p2, 90, 6);
        break;
    case 8:
        DrawArrow(p2, p2 - p1, 90, 6);
        break;
    case 9:
        DrawArrow(p1, p1 - p2, 90, 6);
        DrawArrow(p2, p2 - p1, 90, 6);
        break;
    case 10:
        DrawTextAt(strText, mid.x(), mid.y(), rcBound, 0);
        break;
    default:
        break;
    }
}

// Marks the start of each segment only. On a closed outline the last point repeats the first, so
// every corner still gets one mark.
void QShapePainter::DrawPolyline(const QList<QPoint>& pts, int nSize, int nType)
{
    for (int i = 0; i + 1 < pts.size(); ++i) {
        m_pPainter->DrawLine(pts[i].x(), pts[i].y(), pts[i + 1].x(), pts[i + 1].y());
        m_pPainter->DrawPoint(pts[i].x(), pts[i].y(), nSize, nType);
    }
}

// For open lines: adds the mark of the last point, which also makes a single point visible.
void QShapePainter::DrawPolylineEx(const QList<QPoint>& pts, int nSize, int nType)
{
    DrawPolyline(pts, nSize, nType);
    if (!pts.isEmpty())
        m_pPainter->DrawPoint(pts.last().x(), pts.last().y(), nSize, nType);
}

void QShapePainter::DrawRegionDirection(const QList<QPoint>& pts, int nMode, bool bLabel,
                                        const QRect& rcBound)
{
    if (pts.size() < 3 || pts.first() != pts.last())
        return;
    const QPoint p0 = pts[0];
    const QPoint p1 = pts[1];
    const QPoint mid(qRound((p0.x() + p1.x()) / 2.0), qRound((p0.y() + p1.y()) / 2.0));
    const QPoint v = GetVerticalVector(p0, p1);
    // Probes halfway along v to learn on which side of the first edge the region lies, because
    // that depends on the order in which the points were placed.
    const QPoint t = mid + QPoint(v.x() / 2, v.y() / 2);
    const bool inside = IsPointInPolygon(t, pts);
    int type = 0;
    switch (nMode) {
    // With b inside the region, type 4 points inwards and type 5 outwards; with b outside they
    // swap. Mode 1 is therefore always inwards and mode 2 outwards.
    case 1: type = inside ? 4 : 5; break;
    case 2: type = inside ? 5 : 4; break;
    case 3: type = 6; break;
    default: return;
    }
    DrawDirection(p0, p1, type, bLabel, rcBound, QString());
}

void QShapePainter::DrawSegmentDirections(const QList<QPoint>& pts, int nType, int nSegment,
                                          bool bLabel, const QRect& rcBound,
                                          const QStringList& lstText)
{
    if (pts.size() < 2 || nType <= 0 || nType > 10)
        return;
    // nSegment 0 takes all segments, 1 the first, 2 the last. Five points give segments 0 to 3.
    int first = 0;
    int last = pts.size() - 2;
    if (nSegment == 1)
        last = 0;
    else if (nSegment == 2)
        first = last;
    else if (nSegment != 0)
        return;
    // Texts go by segment index, even when only the last segment is drawn. A missing text becomes
    // this empty one, which DrawTextAt skips.
    static const QString empty;
    for (int i = first; i <= last; ++i)
        DrawDirection(pts[i], pts[i + 1], nType, bLabel, rcBound,
                      i < lstText.size() ? lstText[i] : empty);
}
