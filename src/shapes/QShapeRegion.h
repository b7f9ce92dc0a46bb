// A closed polygon drawn vertex by vertex: it never crosses itself, stays
// inside its parent and limit rectangle, keeps its relation to its siblings
// and contains its children.
#pragma once

#include "QIShapeBase.h"

class QShapeRegion : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeRegion();
    ~QShapeRegion() override;

    QList<QPoint> GetPoints() const override;
    void ClearPoints() override;
    void DrawWith(long long hDC, QShapePainter* pPainter, QString* pName, QColor* pColor,
                  int* pLineStyle, int* pPointMark, QRect* pRect) override;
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

    void SetMaxPointNum(int n);
    int GetMaxPointNum() const { return m_nMaxPointNum; }
    void SetMinPointNum(int n);
    int GetMinPointNum() const { return m_nMinPointNum; }
    // Takes a closed outline (first point repeated last); others are ignored.
    void SetPoints(const QList<QPoint>& lst);
    bool IsLastEdgeCrossing() const;
    bool IsSelfCrossing() const;

private:
    // The outline, arrow, marks and name with the given painter and values.
    void DrawOutline(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
                     int pointMark, const QRect& rect);

    QList<QPoint> m_lstPoints;
    int m_nMaxPointNum;
    int m_nMinPointNum;
    QList<QPoint> m_lstDrawPoints;
};
