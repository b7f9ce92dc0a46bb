// One traffic lane: two short polylines drawn one after the other in the same
// direction. When the second line is started the lane decides which is the
// left and which the right line, looking along the drawing direction.
#pragma once

#include "QIShapeBase.h"

class QShapeLane : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeLane();
    ~QShapeLane() override;

    // The first line, the second line reversed, and the first point again.
    QList<QPoint> GetPoints() const override;
    void DrawWith(long long hDC, QShapePainter* pPainter, QString* pName, QColor* pColor,
                  int* pLineStyle, int* pPointMark, QRect* pRect) override;
    void Draw(long long hDC) override;
    void AddPoint(int x, int y) override;
    // Indexes run over the first line, then the second.
    void SetPoint(int nIndex, int x, int y) override;
    void MovePoint(int nIndex, int dx, int dy) override;
    void MoveShape(int dx, int dy) override;

    void SetLaneLines(const QList<QPoint>& left, const QList<QPoint>& right);
    QList<QPoint> GetLeftLine() const;
    QList<QPoint> GetRightLine() const;
    void SetMaxLinePoints(int n);
    // 1 "Left", 2 "Right", anything else empty.
    QString GetLineSideName(int nSide) const;
    bool IsOutlineSelfCrossing() const;
    bool CheckLineSides() const;
    int GetFirstLineSide() const { return m_nFirstLineSide; }
    int GetSecondLineSide() const { return m_nSecondLineSide; }
    int GetCurLine() const { return m_nCurLine; }

protected:
    // A release is refused while the lane would leave its parent, cross its
    // own outline or put a line on the wrong side; a moved point must keep
    // the sides and stay inside.
    bool IsValid(eCheck c) override;
    int MaxPoints() const override { return 2 * m_nMaxLinePoints; }
    void ClearOwnPoints() override;
    // Fixes a point: the first point of the second line decides the sides,
    // the last point of a line ends it.
    void FixPoint(const QPoint& pt) override;
    // A point of the first line, then of the second (combined index), or
    // a line (-1).
    bool HitSelf(const QPoint& pt, int* pIndex) override;
    // Ends a line before its maximum.
    void EndByRightButton(const QPoint& pt) override;

private:
    QPoint* PointAt(int nIndex);
    void DrawLane(QShapePainter& painter, long long hDC, const QList<QPoint>& first,
                  const QList<QPoint>& second, const QColor& color, const QString& name,
                  int pointMark, const QRect& rect);

    QList<QPoint> m_lstFirstLine;
    QList<QPoint> m_lstSecondLine;
    int m_nFirstLineSide;
    int m_nSecondLineSide;
    int m_nMaxLinePoints;
    int m_nMinLinePoints;
    QList<QPoint> m_lstDrawFirstLine;
    QList<QPoint> m_lstDrawSecondLine;
    int m_nCurLine;
};
