/*
 * Keeps an outer rectangle and two bars in step so that together they form a cross. While drawing,
 * FollowMouse shows either the plain rectangle or the bars, depending on its size. Afterwards the
 * bars report their drags to BarDrag, which changes the bar and, for a change of length, the outer
 * rectangle too. The outer rectangle always takes its width from the horizontal bar and its height
 * from the vertical one, so code that sets one must set the other.
 */
#include "QShapeRatio.h"

QShapeRatio::QShapeRatio()
{
    SetDrawSelf(false);
    SetSelectable(false);
    // The bars only report a drag; whether and how anything moves is decided in BarDrag with the
    // settings of the cross.
    for (QShapeRectangular* bar : {&m_shapeVerBar, &m_shapeHorBar}) {
        bar->SetResizeMode(1);
        bar->SetEdgeMode(1);
        bar->SetMovable(false);
        bar->SetPointMovable(false);
        bar->SetNotifyNoPoint(false);
        bar->SetNotifyDrag(true);
    }
    connect(&m_shapeVerBar, &QIShapeBase::MouseDragShape, this,
            &QShapeRatio::verChildMouseLeftDrag);
    connect(&m_shapeHorBar, &QIShapeBase::MouseDragShape, this,
            &QShapeRatio::horChildMouseLeftDrag);
    AddPart(&m_shapeVerBar);
    AddPart(&m_shapeHorBar);
}

// Members are destroyed before the base class part, which would otherwise still list bars that are
// gone.
QShapeRatio::~QShapeRatio()
{
    // The bars are members: take them out of the child list before they go.
    m_lstChildren.removeAll(&m_shapeVerBar);
    m_lstChildren.removeAll(&m_shapeHorBar);
}

void QShapeRatio::FollowMouse(const QPoint& pt)
{
    SetPoint(m_nCurPoint, pt.x(), pt.y());
    if (m_lstPoints.size() < 2)
        return;
    // At 45 pixels a bar 20 thick is already more than 10 below the length of the other, the
    // margin BarDrag demands later.
    if (GetWidth() >= 45 && GetHeight() >= 45) {
        SetDrawSelf(false);
        const QPoint p0 = m_lstPoints[0];
        const QPoint p1 = m_lstPoints[1];
        const QPoint c((p0.x() + p1.x()) / 2, (p0.y() + p1.y()) / 2);
        const QPoint d = p1 - p0;
        // Corners (10, 10) and (110, 70) give a vertical bar (50, 10)-(70, 70) and a horizontal
        // one (10, 30)-(110, 50). The sign of the 20 follows the drawing direction, so corner and
        // side numbers mean the same in the bars and the outer rectangle.
        m_shapeVerBar.SetCenterRect(c.x(), c.y(), d.x() >= 0 ? 20 : -20, d.y());
        m_shapeHorBar.SetCenterRect(c.x(), c.y(), d.x(), d.y() >= 0 ? 20 : -20);
    } else {
        SetDrawSelf(true);
        for (QShapeRectangular* bar : {&m_shapeVerBar, &m_shapeHorBar}) {
            bar->ClearPoints();
            bar->SetDrawState(eDrawNone);
        }
    }
}

bool QShapeRatio::IsValid(eCheck c)
{
    switch (c) {
    case eCheckFix:
    case eCheckFinish:
        // A vertical bar without two corners means the rectangle is still below 45 pixels; with
        // both outer corners stored, that refuses the end of drawing.
        return IsInsideParent() && !(m_lstPoints.size() >= 2 && m_shapeVerBar.GetPointCount() < 2);
    default: return QShapeRectangular::IsValid(c);
    }
}

void QShapeRatio::SetBarRects(int vx1, int vy1, int vx2, int vy2, int hx1, int hy1, int hx2,
                              int hy2)
{
    // One guard spans all three changes, so the drawing pass cannot see bars that do not match the
    // outer rectangle.
    EditGuard guard(this);
    m_shapeVerBar.SetRectPoints(vx1, vy1, vx2, vy2);
    m_shapeHorBar.SetRectPoints(hx1, hy1, hx2, hy2);
    SetRectPoints(hx1, vy1, hx2, vy2);
}

void QShapeRatio::SetBarCenterRects(int cx, int cy, int vw, int vh, int hw, int hh)
{
    EditGuard guard(this);
    m_shapeVerBar.SetCenterRect(cx, cy, vw, vh);
    m_shapeHorBar.SetCenterRect(cx, cy, hw, hh);
    SetCenterRect(cx, cy, hw, vh);
}

void QShapeRatio::verChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect)
{
    BarDrag(true, curPoint, dragDirect);
}

void QShapeRatio::horChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect)
{
    BarDrag(false, curPoint, dragDirect);
}

void QShapeRatio::BarDrag(bool bVertical, const QPoint& ptLast, const QPoint& ptOffset)
{
    EditGuard guard(this);
    QShapeRectangular& bar = bVertical ? m_shapeVerBar : m_shapeHorBar;
    QShapeRectangular& other = bVertical ? m_shapeHorBar : m_shapeVerBar;
    // The bar reports no drags while the step runs; Restore switches this back on at every return
    // below.
    bar.SetNotifyDrag(false);
    struct Restore {
        QShapeRectangular& b;
        ~Restore() { b.SetNotifyDrag(true); }
    } restore{bar};

    if (bar.GetDrawState() == eDrawSelected)
        bar.SetDrawState(eDrawDragging);
    if (bar.GetDrawState() != eDrawDragging)
        return;
    const int i = bar.GetCurPointIndex();
    // A blocked drag goes on only when the mouse is over the same corner or side of the bar again.
    if (m_bDragBlocked) {
        int index = 0;
        if (bar.HitTest(ptLast, &index) != &bar || index != i)
            return;
    }
    const int dx = ptOffset.x();
    const int dy = ptOffset.y();
    if (i >= 0 && i <= 3) {
        MoveWhole(dx, dy);   // a corner of a bar moves the whole cross
        return;
    }
    if (i < -4)
        return;
    if (!m_bPointMovable) {
        m_bDragBlocked = false;
        return;
    }
    // The ends of a bar change its length (and the cross's), its long sides
    // its thickness; both symmetrically about the centre.
    const int e = -1 - i;
    // The opposite side. Corner e moved along one axis shifts just side e: corner 2 with only dy
    // changes the bottom coordinate of p1.
    const int o = (e + 2) % 4;
    if (bVertical ? (e == 0 || e == 2) : (e == 1 || e == 3)) {
        const int mx = bVertical ? 0 : dx;
        const int my = bVertical ? dy : 0;
        TryStep(
            [&](int s) {
                // Both rectangles take the same step, or the cross would lose its outline. Pulling
                // an end by 5 lengthens it by 10.
                for (QShapeRectangular* r : {static_cast<QShapeRectangular*>(this), &bar}) {
                    r->MovePoint(e, s * mx, s * my);
                    r->MovePoint(o, -s * mx, -s * my);
                }
            },
            [&] {
                const bool longer = bVertical ? GetHeight() > other.GetHeight() + 10
                                              : GetWidth() > other.GetWidth() + 10;
                return IsInsideParent() && longer && IsInLimitRect();
            });
        return;
    }
    // A long side: thickness across the bar.
    const int tx = bVertical ? dx : 0;
    const int ty = bVertical ? 0 : dy;
    TryStep(
        [&](int s) {
            bar.MovePoint(e, s * tx, s * ty);
            bar.MovePoint(o, -s * tx, -s * ty);
        },
        [&] {
            // Thickness stays above 10 and more than 10 below the other bar's length, so the bar
            // cannot outgrow the cross and the parent needs no test.
            return bVertical ? bar.GetWidth() > 10 && bar.GetWidth() < other.GetWidth() - 10
                                   && IsInLimitRect()
                             : bar.GetHeight() < other.GetHeight() - 10 && bar.GetHeight() > 10
                                   && IsInLimitRect();
        });
}
