// The seven drawing operations the rule shapes are drawn with.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class QIPainter
{
public:
    virtual ~QIPainter() = default;

    // hDC: the device context of the drawing pass (a QPainter* in 64 bits).
    virtual void SetDC(long long hDC) = 0;
    // nStyle: 1 solid, 2 dashed, 3 dotted, anything else solid.
    virtual void SetPen(int nWidth, QColor clr, int nStyle) = 0;
    virtual void DrawRect(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // nType 1: square of half side nSize; 3: cross of arm nSize; others nothing.
    virtual void DrawPoint(int x, int y, int nSize, int nType) = 0;
    // (x, y) is the top left of the text box.
    virtual void DrawText(QString str, int x, int y) = 0;
    virtual QSize GetTextSize(QString str) = 0;
};
