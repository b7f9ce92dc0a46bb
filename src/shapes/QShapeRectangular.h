// Axis-parallel rectangle stored as two opposite corners; drawn freely or with
// a fixed aspect ratio, resized by corners or edges, or moved as a whole.
#pragma once

#include "QIShapeBase.h"

class QShapeRectangular : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeRectangular();
    ~QShapeRectangular() override;

    // The closed outline (corners 0, 1, 2, 3, 0) with two corners stored,
    // otherwise the stored corners.
    QList<QPoint> GetPoints() const override;
    void ClearPoints() override;
    void Draw(long long hDC) override;
    void AddPoint(int x, int y) override;
    void SetPoint(int nIndex, int x, int y) override;
    void MovePoint(int nIndex, int dx, int dy) override;
    void MoveShape(int dx, int dy) override;
    void OnLButtonDown(const QPoint& pt) override;
    void OnLButtonUp(const QPoint& pt) override;
    void OnRButtonUp(const QPoint& pt) override;
    void OnMouseMove(const QPoint& pt) override;
    void OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset) override;
    // Corner index 0..3, or edge -1..-4 (-1 - i for the segment from corner i).
    QIShapeBase* HitTest(const QPoint& pt, int* pIndex) override;

    // Places corner nIndex so that the rectangle from (x1, y1) towards
    // (x2, y2) keeps the aspect ratio; false when nothing could be placed.
    virtual bool ApplyRatio(int x1, int y1, int x2, int y2, int nIndex);
    // 0 free, 1 keep the aspect ratio.
    virtual void SetDrawMode(int nMode);

    void SetRatio(int nWidth, int nHeight);
    void SetResizeMode(int nMode);
    void SetEdgeMode(int nMode);
    int GetDrawMode() const { return m_nDrawMode; }
    int GetResizeMode() const { return m_nResizeMode; }
    int GetEdgeMode() const { return m_nEdgeMode; }
    void SetRectPoints(int x1, int y1, int x2, int y2);
    void SetCenterRect(int cx, int cy, int w, int h);
    QList<QPoint> GetRectPoints() const;
    int GetPointCount() const;
    int GetWidth() const;
    int GetHeight() const;
    QPoint GetCorner(int nIndex) const;
    QPoint GetTopLeft() const;
    QPoint GetCenter() const;
    QPoint GetDiagonal() const;

protected:
    QList<QPoint> m_lstRectPoints;
    int m_nResizeMode;
    int m_nEdgeMode;
    int m_nDrawMode;
    QList<QPoint> m_lstDrawPoints;
    int m_nRatioWidth;
    int m_nRatioHeight;
    double m_dRatio;
};
