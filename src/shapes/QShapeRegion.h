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

    void DrawWith(long long hDC, QShapePainter* pPainter, QString* pName, QColor* pColor,
                  int* pLineStyle, int* pPointMark, QRect* pRect) override;

    void SetMaxPointNum(int n);
    int GetMaxPointNum() const { return m_nMaxPointNum; }
    void SetMinPointNum(int n);
    int GetMinPointNum() const { return m_nMinPointNum; }
    // Takes a closed outline (first point repeated last); others are ignored.
    void SetPoints(const QList<QPoint>& lst);
    bool IsLastEdgeCrossing() const;
    bool IsSelfCrossing() const;

protected:
    bool IsValid(eCheck c) override;
    int MaxPoints() const override { return m_nMaxPointNum; }
    int MinPoints() const override { return m_nMinPointNum; }
    eEnding Ending() const override { return eEndCloseOnFirst; }
    void MoveVertex(int i, int dx, int dy) override;
    // The outline, arrow, marks and name.
    void Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
               int pointMark, const QRect& rect) override;

private:
    int m_nMaxPointNum;
    int m_nMinPointNum;
};
