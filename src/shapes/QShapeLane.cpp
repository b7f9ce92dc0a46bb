/*
 * Builds a lane from two point lists that share one combined index: the first line's points, then
 * the second's. FixPoint and EndByRightButton move m_nCurLine from 0 to 1 when drawing passes to
 * the second line, whose first fixed point decides the sides. IsValid then uses CheckLineSides to
 * hold later points to these sides. SetLaneLines loads both lines with their sides given. Draw and
 * DrawWith both end in DrawLane, which picks what to show by m_nCurLine.
 */
#include "QShapeLane.h"

#include "ShapeGeometry.h"

#include <algorithm>

QShapeLane::QShapeLane()
    : m_nFirstLineSide(0),
      m_nSecondLineSide(0),
      m_nMaxLinePoints(2),
      m_nMinLinePoints(2),
      m_nCurLine(0)
{
}

QShapeLane::~QShapeLane()
{
    // An imitater may be drawing this lane through DrawWith. Releasing it here, not in the base
    // destructor, happens while both lines still exist.
    ReleaseImitaters();
}

// The second line is walked backwards so that the outline runs round the lane: A B and C D give A
// B D C A. Without a first line the result is empty, even when the second has points.
QList<QPoint> QShapeLane::GetPoints() const
{
    EditGuard guard(this);
    if (m_lstFirstLine.isEmpty())
        return QList<QPoint>();
    QList<QPoint> outline = m_lstFirstLine;
    for (int i = m_lstSecondLine.size() - 1; i >= 0; --i)
        outline.append(m_lstSecondLine[i]);
    outline.append(m_lstFirstLine.first());
    return outline;
}

void QShapeLane::ClearOwnPoints()
{
    m_lstFirstLine.clear();
    m_lstSecondLine.clear();
    m_nFirstLineSide = 0;
    m_nSecondLineSide = 0;
    m_nCurLine = 0;
}

void QShapeLane::DrawLane(QShapePainter& painter, long long hDC, const QList<QPoint>& first,
                          const QList<QPoint>& second, const QColor& color, const QString& name,
                          int pointMark, const QRect& rect)
{
    painter.SetPen(2, color, 1);   // a lane is always drawn solid
    painter.SetDC(hDC);
    if (m_nCurLine == 0) {
        painter.DrawPolylineEx(first, 3, pointMark);
        painter.DrawSegmentDirections(first, 2, 2, false, QRect(), {});
        return;
    }
    if (m_nCurLine != 1)
        return;
    const QList<QPoint>* lines[2] = {&first, &second};
    const int sides[2] = {m_nFirstLineSide, m_nSecondLineSide};
    for (int i = 0; i < 2; ++i) {
        const QList<QPoint>& line = *lines[i];
        if (line.isEmpty())
            continue;
        painter.DrawPolylineEx(line, 3, pointMark);
        painter.DrawSegmentDirections(line, 2, 2, false, QRect(), {});
        painter.DrawTextAt(GetLineSideName(sides[i]), line.first().x(), line.first().y(), rect, 0);
    }
    if (first.isEmpty() || second.isEmpty())
        return;
    painter.SetPen(1, color, 3);
    painter.SetDC(hDC);
    painter.DrawLineEx(first.first().x(), first.first().y(), second.first().x(),
                       second.first().y(), 3, 0);
    painter.DrawLineEx(first.last().x(), first.last().y(), second.last().x(), second.last().y(),
                       3, 0);
    if (first.size() >= 2 && second.size() >= 2 && m_eDrawState != eDrawWaiting
        && m_eDrawState != eDrawDrawing) {
        auto mid = [](const QPoint& p, const QPoint& q) {
            return QPoint(qRound((p.x() + q.x()) / 2.0), qRound((p.y() + q.y()) / 2.0));
        };
        // The lines (0,0)-(0,100) and (40,0)-(40,100) have the midpoints (0,50) and (40,50), so c
        // is (20,50). The box runs from (10,40) to (29,59), 20 pixels each way because QRect
        // includes both corners.
        const QPoint c = mid(mid(first[0], first[1]), mid(second[0], second[1]));
        painter.DrawTextAt(name, 0, 0, QRect(QPoint(c.x() - 10, c.y() - 10),
                                             QPoint(c.x() + 9, c.y() + 9)), 1);
    }
}

void QShapeLane::DrawWith(long long hDC, QShapePainter* pPainter, QString* pName, QColor* pColor,
                          int*, int* pPointMark, QRect* pRect)
{
    if (!pPainter)
        return;
    EditGuard guard(this);
    DrawLane(*pPainter, hDC, m_lstFirstLine, m_lstSecondLine, pColor ? *pColor : m_clrLine,
             pName ? *pName : m_strName, pPointMark ? *pPointMark : m_nPointMark,
             pRect ? *pRect : m_rcLimit);
}

void QShapeLane::Draw(long long hDC)
{
    EditGuard guard(this);
    if (!m_bVisible)
        return;
    // The copies are taken before the signal, so a listener that changes the points at once does
    // not alter the points this pass draws.
    m_lstDrawFirstLine = m_lstFirstLine;
    m_lstDrawSecondLine = m_lstSecondLine;
    if (m_bNotifyNoPoint && m_lstDrawFirstLine.isEmpty())
        emit HaveNoPointShape(this);
    if (m_bDrawSelf)
        DrawLane(m_painter, hDC, m_lstDrawFirstLine, m_lstDrawSecondLine, m_clrLine, m_strName,
                 m_nPointMark, m_rcLimit);
    DrawChildren(hDC);
}

void QShapeLane::AddPoint(int x, int y)
{
    EditGuard guard(this);
    if (m_nCurLine == 0)
        m_lstFirstLine.append(QPoint(x, y));
    else if (m_nCurLine == 1)
        m_lstSecondLine.append(QPoint(x, y));
}

// Null when out of range. With two points in the first line, index 3 is the second point of the
// second line. The pointer lasts only until either list changes.
QPoint* QShapeLane::PointAt(int nIndex)
{
    const int nFirst = m_lstFirstLine.size();
    if (nIndex < 0 || nIndex >= nFirst + m_lstSecondLine.size())
        return nullptr;
    return nIndex < nFirst ? &m_lstFirstLine[nIndex] : &m_lstSecondLine[nIndex - nFirst];
}

void QShapeLane::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (QPoint* p = PointAt(nIndex))
        *p = QPoint(x, y);
}

void QShapeLane::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (QPoint* p = PointAt(nIndex))
        *p += QPoint(dx, dy);
}

void QShapeLane::MoveShape(int dx, int dy)
{
    EditGuard guard(this);
    for (QPoint& p : m_lstFirstLine)
        p += QPoint(dx, dy);
    for (QPoint& p : m_lstSecondLine)
        p += QPoint(dx, dy);
}

bool QShapeLane::IsValid(eCheck c)
{
    switch (c) {
    case eCheckFix: return IsInsideParent() && !IsOutlineSelfCrossing() && CheckLineSides();
    case eCheckReshape: return IsInsideParent() && CheckLineSides() && IsInLimitRect();
    default: return QIShapeBase::IsValid(c);
    }
}

void QShapeLane::FixPoint(const QPoint& pt)
{
    const int nFirst = m_lstFirstLine.size();
    if (m_nCurLine == 1 && m_nCurPoint == nFirst) {
        // The first point of the second line decides the sides.
        if (nFirst < 2)
            return;
        const int s = CrossProduct(m_lstFirstLine[0], m_lstFirstLine[1], pt);
        // A point on the line through the first segment shows no side, so it is not fixed and no
        // further point is added.
        if (s == 0)
            return;
        m_nFirstLineSide = s < 0 ? 2 : 1;
        m_nSecondLineSide = s < 0 ? 1 : 2;
    }
    // m_nCurPoint is the combined index of the point being placed. With two points per line,
    // fixing index 1 switches to the second line, 2 decides the sides and 3 (2 + 2 - 1) finishes;
    // otherwise the added point is the next one to place.
    if (m_nCurLine == 0 && m_nCurPoint == m_nMaxLinePoints - 1)
        m_nCurLine = 1;
    if (m_nCurLine == 1 && m_nCurPoint == nFirst + m_nMaxLinePoints - 1) {
        SetDrawState(eDrawFinished);
        return;
    }
    AddPoint(pt.x(), pt.y());
    m_nCurPoint += 1;
}

void QShapeLane::EndByRightButton(const QPoint&)
{
    if (m_nCurLine == 0) {
        // The point still being placed is moved over to begin the second line. Its combined index
        // stays right: with points 0 and 1 fixed and 2 pending, 2 becomes the first index of the
        // second line, where FixPoint decides the sides.
        if (m_nCurPoint >= m_nMinLinePoints && m_nCurPoint < m_lstFirstLine.size()) {
            m_lstSecondLine.append(m_lstFirstLine.takeAt(m_nCurPoint));
            m_nCurLine = 1;
        }
        return;
    }
    m_nCurLine = 1;
    // The pending point was never fixed, so it is dropped and the line ends at the last fixed one.
    if (m_nCurPoint >= m_nMinLinePoints + m_lstFirstLine.size() && !m_lstSecondLine.isEmpty()) {
        m_lstSecondLine.removeLast();
        m_nCurPoint -= 1;
        SetDrawState(eDrawFinished);
    }
}

// Only the two lines can be grabbed, not the end lines nor the inside.
bool QShapeLane::HitSelf(const QPoint& pt, int* pIndex)
{
    EditGuard guard(this);
    const QRect window = HitWindow(pt);
    const QList<QPoint>* lines[2] = {&m_lstFirstLine, &m_lstSecondLine};
    for (int l = 0, offset = 0; l < 2; offset += lines[l]->size(), ++l) {
        // Points of both lines are tried before the segments, so a press near a vertex gives its
        // index, not -1.
        for (int i = 0; i < lines[l]->size(); ++i) {
            if (IsPointInRect(lines[l]->at(i), window)) {
                if (pIndex)
                    *pIndex = offset + i;
                return true;
            }
        }
    }
    const QList<QPoint> square = HitSquare(pt);
    if (!IsPolylineIntersect(square, m_lstFirstLine) && !IsPolylineIntersect(square, m_lstSecondLine))
        return false;
    if (pIndex)
        *pIndex = -1;
    return true;
}

// Loads the lines without checking the sides. Setting m_nCurLine to 1 makes DrawLane show both.
void QShapeLane::SetLaneLines(const QList<QPoint>& left, const QList<QPoint>& right)
{
    EditGuard guard(this);
    m_lstFirstLine = left;
    m_nFirstLineSide = 1;
    m_lstSecondLine = right;
    m_nSecondLineSide = 2;
    m_nCurLine = 1;
}

QList<QPoint> QShapeLane::GetLeftLine() const
{
    EditGuard guard(this);
    if (m_nFirstLineSide == 1)
        return m_lstFirstLine;
    if (m_nSecondLineSide == 1)
        return m_lstSecondLine;
    return QList<QPoint>();
}

QList<QPoint> QShapeLane::GetRightLine() const
{
    EditGuard guard(this);
    if (m_nFirstLineSide == 2)
        return m_lstFirstLine;
    if (m_nSecondLineSide == 2)
        return m_lstSecondLine;
    return QList<QPoint>();
}

void QShapeLane::SetMaxLinePoints(int n)
{
    EditGuard guard(this);
    m_nMaxLinePoints = qMax(n, 2);
}

QString QShapeLane::GetLineSideName(int nSide) const
{
    switch (nSide) {
    case 1: return tr("Left");
    case 2: return tr("Right");
    default: return QString();
    }
}

bool QShapeLane::IsOutlineSelfCrossing() const
{
    const QList<QPoint> p = GetPoints();
    const int n = p.size();
    if (n < 4)
        return false;
    for (int i = 0; i < n - 2; ++i) {
        for (int j = i + 1; j < n - 1; ++j) {
            // Neighbouring segments share an endpoint and are compared too, so this relies on
            // SegmentIntersect giving 0 for a mere touch there.
            if (SegmentIntersect(p[i], p[i + 1], p[j], p[j + 1]) != 0)
                return true;
        }
    }
    return false;
}

// Only the first segment of each line serves as reference, and points of the other line must lie
// strictly on their side of it. Sides 1 and 2 need positive products for the second line and
// negative ones for the first; zero fails.
bool QShapeLane::CheckLineSides() const
{
    EditGuard guard(this);
    const int s1 = m_nFirstLineSide;
    const int s2 = m_nSecondLineSide;
    if (s1 == 0 || s2 == 0)
        return true;
    int secondSign = 0;   // required sign of the second line's points against the first
    if (s1 == 1 && s2 == 2)
        secondSign = 1;
    else if (s1 == 2 && s2 == 1)
        secondSign = -1;
    else
        return false;
    const QList<QPoint>& first = m_lstFirstLine;
    const QList<QPoint>& second = m_lstSecondLine;
    if (first.size() >= 2 && !second.isEmpty()) {
        for (const QPoint& q : second) {
            const int c = CrossProduct(first[0], first[1], q);
            if (secondSign > 0 ? c <= 0 : c >= 0)
                return false;
        }
    }
    if (second.size() >= 2 && !first.isEmpty()) {
        for (const QPoint& p : first) {
            const int c = CrossProduct(second[0], second[1], p);
            if (secondSign > 0 ? c >= 0 : c <= 0)
                return false;
        }
    }
    return true;
}
