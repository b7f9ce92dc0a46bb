/*
 * Adds to the base shape a polyline whose line type restricts where points may go; AddPoint,
 * SetPoint and MovePoint apply the same rule, while SetPoints loads points as given.
 */
#include "QShapeLine.h"

QShapeLine::QShapeLine() : m_nMaxPointNum(10), m_nMinPointNum(2), m_nLineType(0) {}

QShapeLine::~QShapeLine() = default;

// pts must not be empty, as the name is placed at its first point.
void QShapeLine::Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
                       int pointMark, const QRect& rect)
{
    painter.DrawPolylineEx(pts, 3, pointMark);
    painter.DrawSegmentDirections(pts, m_nDirection, m_nDirectionSegment, true, rect,
                                  m_lstSegmentText);
    painter.DrawTextAt(name, pts.first().x(), pts.first().y(), rect, 0);
}

void QShapeLine::AddPoint(int x, int y)
{
    EditGuard guard(this);
    switch (m_nLineType) {
    case 0:
        m_lstPoints.append(QPoint(x, y));
        break;
    case 1:
        // The first point fixes the shared y: after (10,50), adding (80,63) stores (80,50).
        m_lstPoints.append(m_lstPoints.isEmpty() ? QPoint(x, y) : QPoint(x, m_lstPoints.first().y()));
        break;
    case 2:
        m_lstPoints.append(m_lstPoints.isEmpty() ? QPoint(x, y) : QPoint(m_lstPoints.first().x(), y));
        break;
    default:
        break;
    }
}

void QShapeLine::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (nIndex < 0 || nIndex >= m_lstPoints.size())
        return;
    QPoint& p = m_lstPoints[nIndex];
    switch (m_nLineType) {
    case 0: p = QPoint(x, y); break;
    // Even the first point changes only its x, so the line stays level.
    case 1: p.setX(x); break;
    case 2: p.setY(y); break;
    default: break;
    }
}

void QShapeLine::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (nIndex < 0 || nIndex >= m_lstPoints.size())
        return;
    QPoint& p = m_lstPoints[nIndex];
    switch (m_nLineType) {
    case 0: p += QPoint(dx, dy); break;
    case 1: p.rx() += dx; break;
    case 2: p.ry() += dy; break;
    default: break;
    }
}

// Two is the least number that makes a line; smaller values are raised to it.
void QShapeLine::SetMaxPointNum(int n)
{
    EditGuard guard(this);
    m_nMaxPointNum = qMax(n, 2);
}

void QShapeLine::SetMinPointNum(int n)
{
    EditGuard guard(this);
    m_nMinPointNum = qMax(n, 2);
}

// Points already present are not realigned; the type acts on later edits.
void QShapeLine::SetLineType(int n)
{
    EditGuard guard(this);
    m_nLineType = n;
}

void QShapeLine::SetPoints(const QList<QPoint>& lst)
{
    EditGuard guard(this);
    m_lstPoints = lst;
}
