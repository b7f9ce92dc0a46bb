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

    void ClearPoints() override;
    void OnLButtonUp(const QPoint& pt) override;
    void OnRButtonUp(const QPoint& pt) override;
    void OnMouseMove(const QPoint& pt) override;
    void OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset) override;
    // The inner rectangle is never deleted: it is part of the shape.
    bool DeleteChild(QIShapeBase* pChild) override;
    void ClearChildren() override;
    bool ApplyRatio(int x1, int y1, int x2, int y2, int nIndex) override;
    // 0 free (the inner rectangle can be edited), 1 ratio (it cannot).
    void SetDrawMode(int nMode) override;

    void SetDoubleRect(int x1, int y1, int x2, int y2, int ix1, int iy1, int ix2, int iy2);
    void SetDoubleCenterRect(int cx, int cy, int w, int h, int iw, int ih);
    QShapeRectangular* GetInnerRect() { return &m_shapeInner; }
    using QShapeRectangular::SetRatio;
    void SetRatio(int nWidth, int nHeight, double dScaleX, double dScaleY);
    void GetInnerScale(double* pScaleX, double* pScaleY) const;

private:
    bool IsInsideParentRect();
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
