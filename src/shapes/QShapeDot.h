// A single point with a cross or square symbol.
#pragma once

#include "QIShapeBase.h"

class QShapeDot : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeDot();
    ~QShapeDot() override;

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

    // nType: 3 cross, 1 square, others invisible.
    void SetDotStyle(int nSize, int nType);
    void SetDot(int x, int y);

private:
    QList<QPoint> m_lstPoints;
    int m_nDotSize;
    int m_nDotType;
    QList<QPoint> m_lstDrawPoints;
};
