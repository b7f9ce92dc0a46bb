// A cross of two bars through one centre for a range of width-to-height
// ratios: the vertical bar gives the smallest ratio, the horizontal bar the
// largest. Drawn as a rectangle that turns into the cross at 45 by 45
// pixels; afterwards the bars are lengthened, thickened or moved by their
// ends, sides and corners.
#pragma once

#include "QShapeRectangular.h"

class QShapeRatio : public QShapeRectangular
{
    Q_OBJECT

public:
    QShapeRatio();
    ~QShapeRatio() override;

    void SetBarRects(int vx1, int vy1, int vx2, int vy2, int hx1, int hy1, int hx2, int hy2);
    void SetBarCenterRects(int cx, int cy, int vw, int vh, int hw, int hh);
    QShapeRectangular* GetVerBar() { return &m_shapeVerBar; }
    QShapeRectangular* GetHorBar() { return &m_shapeHorBar; }

public slots:
    void verChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect);
    void horChildMouseLeftDrag(const QPoint& curPoint, const QPoint& dragDirect);

protected:
    // Drawing ends only once the cross has replaced the rectangle; there is
    // no limit-rectangle test while drawing.
    bool IsValid(eCheck c) override;
    void PointFixed(const QPoint&) override {}
    void FollowMouse(const QPoint& pt) override;

private:
    // A drag step on bar (vertical when bVertical) reported by the bar.
    void BarDrag(bool bVertical, const QPoint& ptLast, const QPoint& ptOffset);

    QShapeRectangular m_shapeVerBar;
    QShapeRectangular m_shapeHorBar;
};
