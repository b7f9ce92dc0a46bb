// A pair of nested rectangles around one centre: the outer rectangle and an
// inner one kept inside it, for the largest and smallest object size. The
// inner rectangle follows the outer one while it is drawn (at a margin, or in
// fixed fractions in the ratio mode) and can be resized by itself afterwards.
#pragma once

#include "QShapeRectangular.h"

class QShapeDRectangular : public QShapeRectangular
{
    Q_OBJECT

public:
    QShapeDRectangular();
    ~QShapeDRectangular() override;

    bool ApplyRatio(int x1, int y1, int x2, int y2, int nIndex) override;
    // 0 free (the inner rectangle can be edited), 1 ratio (it cannot).
    void SetDrawMode(int nMode) override;

    void SetDoubleRect(int x1, int y1, int x2, int y2, int ix1, int iy1, int ix2, int iy2);
    void SetDoubleCenterRect(int cx, int cy, int w, int h, int iw, int ih);
    QShapeRectangular* GetInnerRect() { return &m_shapeInner; }
    using QShapeRectangular::SetRatio;
    void SetRatio(int nWidth, int nHeight, double dScaleX, double dScaleY);
    void GetInnerScale(double* pScaleX, double* pScaleY) const;

protected:
    // Drawing ends only while the inner rectangle exists; a corner drag
    // keeps both rectangles over 5 pixels.
    bool IsValid(eCheck c) override;
    // The inner rectangle is built at the next mouse movement, not at a fix.
    void PointFixed(const QPoint&) override {}
    void FollowMouse(const QPoint& pt) override;
    void DragElement(const QPoint& ptLast, const QPoint& ptOffset) override;
    void MoveCorner(int k, int dx, int dy) override;
    QList<QList<QPoint>> SaveCorners() const override;
    void RestoreCorners(const QList<QList<QPoint>>& saved) override;
    bool BlocksRefusedRatioStep() const override { return true; }

private:
    // Sets the inner corners 0 and 2, adding them when there are none.
    void SetInnerCorners(const QPoint& a, const QPoint& b);

    QShapeRectangular m_shapeInner;
    int m_nMarginX;
    int m_nMarginY;
    int m_nOuterRatioWidth;
    int m_nOuterRatioHeight;
    double m_dInnerScaleX;
    double m_dInnerScaleY;
    double m_dOuterRatio;
};
