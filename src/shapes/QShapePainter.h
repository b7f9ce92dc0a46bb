// Composite marks of the rule shapes built from the seven drawing operations:
// lines and rectangles with corner marks, arrow heads, direction marks with
// "A"/"B" labels, polylines, the arrow across a region's first edge, and text
// kept inside the drawing area.
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QIPainter;

class QShapePainter
{
public:
    QShapePainter();
    ~QShapePainter();
    QShapePainter(const QShapePainter&) = delete;
    QShapePainter& operator=(const QShapePainter&) = delete;

    void SetDC(long long hDC);
    void SetPen(int nWidth, QColor clr, int nStyle);
    void DrawPoint(int x, int y, int nSize, int nType);
    void DrawLineEx(int x1, int y1, int x2, int y2, int nSize, int nType);
    void DrawRectEx(int x1, int y1, int x2, int y2, int nSize, int nType);
    // Two wings from ptTip pointing back along -vDir, nAngle degrees off it.
    void DrawArrow(QPoint ptTip, QPoint vDir, int nAngle, int nLength);
    // nMode 0: at (x, y), moved left/up when it would run past rcBound's
    // width/height; 1: centred in rcBound; other modes at (0, 0).
    void DrawTextAt(const QString& str, int x, int y, const QRect& rcBound, int nMode);
    void DrawDirection(QPoint p1, QPoint p2, int nType, bool bLabel, const QRect& rcBound,
                       const QString& strText);
    void DrawPolyline(const QList<QPoint>& pts, int nSize, int nType);
    void DrawPolylineEx(const QList<QPoint>& pts, int nSize, int nType);
    void DrawRegionDirection(const QList<QPoint>& pts, int nMode, bool bLabel,
                             const QRect& rcBound);
    void DrawSegmentDirections(const QList<QPoint>& pts, int nType, int nSegment, bool bLabel,
                               const QRect& rcBound, const QStringList& lstText);

    QIPainter* Painter() const { return m_pPainter; }

private:
    QIPainter* m_pPainter;
};
