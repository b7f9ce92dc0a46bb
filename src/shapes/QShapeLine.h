// An open polyline drawn point by point: rule lines and calibration lines.
#pragma once

#include "QIShapeBase.h"

class QShapeLine : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeLine();
    ~QShapeLine() override;

    // By the line type: a horizontal line keeps the first point's y, a
    // vertical one its x.
    void AddPoint(int x, int y) override;
    void SetPoint(int nIndex, int x, int y) override;
    void MovePoint(int nIndex, int dx, int dy) override;

    void SetMaxPointNum(int n);
    int GetMaxPointNum() const { return m_nMaxPointNum; }
    void SetMinPointNum(int n);
    int GetMinPointNum() const { return m_nMinPointNum; }
    // 0 free, 1 horizontal, 2 vertical.
    void SetLineType(int n);
    int GetLineType() const { return m_nLineType; }
    // Loads stored geometry; no check, the state is not changed.
    void SetPoints(const QList<QPoint>& lst);

protected:
    int MaxPoints() const override { return m_nMaxPointNum; }
    int MinPoints() const override { return m_nMinPointNum; }
    void Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
               int pointMark, const QRect& rect) override;

private:
    int m_nMaxPointNum;
    int m_nMinPointNum;
    int m_nLineType;
};
