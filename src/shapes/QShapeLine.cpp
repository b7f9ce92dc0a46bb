#include "QShapeLine.h"

QShapeLine::QShapeLine() : m_nMaxPointNum(10), m_nMinPointNum(2), m_nLineType(0) {}

QShapeLine::~QShapeLine() = default;

QList<QPoint> QShapeLine::GetPoints() const
{
    EditGuard guard(this);
    return m_lstPoints;
}

void QShapeLine::ClearPoints()
{
    {
        EditGuard guard(this);
        m_lstPoints.clear();
        m_nCurPoint = 0;
        ClearChildrenPoints();
    }
    SetDrawState(eDrawWaiting);
}

void QShapeLine::Draw(long long hDC)
{
    EditGuard guard(this);
    if (!m_bVisible)
        return;
    m_lstDrawPoints = m_lstPoints;
    NotifyIfNoPoint(m_lstDrawPoints);
    if (m_bDrawSelf) {
        m_painter.SetDC(hDC);
        if (!m_lstDrawPoints.isEmpty()) {
            m_painter.DrawPolylineEx(m_lstDrawPoints, 3, m_nPointMark);
            m_painter.DrawSegmentDirections(m_lstDrawPoints, m_nDirection, m_nDirectionSegment,
                                            true, m_rcLimit, m_lstSegmentText);
            const QPoint& first = m_lstDrawPoints.constFirst();
            m_painter.DrawTextAt(m_strName, first.x(), first.y(), m_rcLimit, 0);
        }
    }
    DrawChildren(hDC);
}

void QShapeLine::AddPoint(int x, int y)
{
    EditGuard guard(this);
    switch (m_nLineType) {
    case 0:
        m_lstPoints.append(QPoint(x, y));
        break;
    case 1:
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

void QShapeLine::MoveShape(int dx, int dy)
{
    EditGuard guard(this);
    for (QPoint& p : m_lstPoints)
        p += QPoint(dx, dy);
}

void QShapeLine::OnLButtonDown(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawWaiting)
        return;
    AddPoint(pt.x(), pt.y());
    if (!IsInsideParent()) {
        m_lstPoints.clear();
        return;
    }
    SetDrawState(eDrawDrawing);
    m_nCurPoint = 0;
}

void QShapeLine::OnLButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDragging) {
        SetDrawState(eDrawSelected);
        return;
    }
    if (m_eDrawState != eDrawDrawing)
        return;
    if (!IsInsideParent())
        return;
    if (m_nCurPoint >= m_nMaxPointNum - 1) {
        SetDrawState(eDrawFinished);
        return;
    }
    AddPoint(pt.x(), pt.y());
    m_nCurPoint += 1;
}

void QShapeLine::OnRButtonUp(const QPoint&)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing || m_nCurPoint < m_nMinPointNum)
        return;
    if (!m_lstPoints.isEmpty())
        m_lstPoints.removeLast();
    m_nCurPoint -= 1;
    SetDrawState(eDrawFinished);
}

void QShapeLine::OnMouseMove(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDrawing)
        SetPoint(m_nCurPoint, pt.x(), pt.y());
}

void QShapeLine::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    DragStep(ptLast, ptOffset);
}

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
