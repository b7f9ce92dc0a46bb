// An open polyline drawn point by point: rule lines and calibration lines.
#pragma once

#include "QIShapeBase.h"

class QShapeLine : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeLine();
    ~QShapeLine() override;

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

    void SetMaxPointNum(int n);
    int GetMaxPointNum() const { return m_nMaxPointNum; }
    void SetMinPointNum(int n);
    int GetMinPointNum() const { return m_nMinPointNum; }
    // 0 free, 1 horizontal, 2 vertical.
    void SetLineType(int n);
    int GetLineType() const { return m_nLineType; }
    // Loads stored geometry; no check, the state is not changed.
    void SetPoints(const QList<QPoint>& lst);

private:
    QList<QPoint> m_lstPoints;
    int m_nMaxPointNum;
    int m_nMinPointNum;
    int m_nLineType;
    QList<QPoint> m_lstDrawPoints;
};
