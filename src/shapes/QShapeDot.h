// A single point with a cross or square symbol.
#pragma once

#include "QIShapeBase.h"

class QShapeDot : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeDot();
    ~QShapeDot() override;

    // nType: 3 cross, 1 square, others invisible.
    void SetDotStyle(int nSize, int nType);
    void SetDot(int x, int y);

protected:
    // Placed by one press; dragged as a whole by the dot itself.
    int MaxPoints() const override { return 1; }
    void DragElement(const QPoint& ptLast, const QPoint& ptOffset) override;
    void Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
               int pointMark, const QRect& rect) override;

private:
    int m_nDotSize;
    int m_nDotType;
};
