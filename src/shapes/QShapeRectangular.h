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
    // Corner index 0..3 of the table p0, (p1.x, p0.y), p1, (p0.x, p1.y).
    void SetPoint(int nIndex, int x, int y) override;
    void MovePoint(int nIndex, int dx, int dy) override;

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
    // Drawn with two clicks: the first fixes p0, the second (left or right)
    // fixes p1 (corner 2), which follows the mouse in between.
    bool IsValid(eCheck c) override;
    int MaxPoints() const override { return 2; }
    eEnding Ending() const override { return eEndKeepFollower; }
    int NextPointIndex() const override { return 2; }
    void PointFixed(const QPoint& pt) override { FollowMouse(pt); }
    void FollowMouse(const QPoint& pt) override;
    void DragElement(const QPoint& ptLast, const QPoint& ptOffset) override;
    void Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
               int pointMark, const QRect& rect) override;
    // Corner index 0..3, or edge -1..-4 (-1 - i for the segment from corner i).
    bool HitSelf(const QPoint& pt, int* pIndex) override;
    // The corner (x2, y2) moved onto the line of slope |dRatio| through
    // (x1, y1) (sign of the mouse's diagonal), truncated toward zero.
    static QPoint SnapToRatio(int x1, int y1, int x2, int y2, double dRatio);
    // Resizes by corner k (dragged from b) in the resize and draw modes.
    void DragCorner(int k, int dx, int dy, const QPoint& b);
    // Moves corner k of everything a corner drag resizes (an inner
    // rectangle follows its outer one).
    virtual void MoveCorner(int k, int dx, int dy) { MovePoint(k, dx, dy); }
    // What a refused ratio step restores, and whether it blocks the drag.
    virtual QList<QList<QPoint>> SaveCorners() const { return {m_lstPoints}; }
    virtual void RestoreCorners(const QList<QList<QPoint>>& saved) { m_lstPoints = saved.value(0); }
    virtual bool BlocksRefusedRatioStep() const { return false; }

    // m_lstPoints holds the stored corners: none, p0, or p0 and p1.
    int m_nResizeMode;
    int m_nEdgeMode;
    int m_nDrawMode;
    int m_nRatioWidth;
    int m_nRatioHeight;
    double m_dRatio;
};
