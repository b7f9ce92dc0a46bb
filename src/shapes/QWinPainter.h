// QIPainter over the QPainter that the video player opens on a composed frame.
// The device context is that QPainter's address carried in a 64-bit integer.
// It is valid only during the drawing pass it was handed to: SetPen outside a
// pass never touches it, the pen is selected at the next drawing operation.
#pragma once

#include "QIPainter.h"

#include <QFont>
#include <QPen>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <cstdint>

class QPainter;

class QWinPainter : public QIPainter
{
public:
    QWinPainter();
    ~QWinPainter() override;

    void SetDC(long long hDC) override;
    void SetPen(int nWidth, QColor clr, int nStyle) override;
    void DrawRect(int x1, int y1, int x2, int y2) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawPoint(int x, int y, int nSize, int nType) override;
    void DrawText(QString str, int x, int y) override;
    QSize GetTextSize(QString str) override;

    // The pen the next drawing uses (for checks of style and colour).
    QPen CurrentPen() const { return m_hPen; }
    QPainter* CurrentDC() const { return m_hDC; }

    // Texts laid out once and kept per thread, at most this many.
    static constexpr int kTextCacheCapacity = 4096;
    // The calling thread's cache: texts held, and texts laid out so far.
    static int CachedTextCount();
    static uint64_t TextLayoutCount();

    struct TextLayout {
        QFont font;
        QStaticText layout;
        QSize size;
        uint64_t used = 0;   // cache clock at the last use
    };

private:
    const TextLayout& LayoutOf(const QString& str);

    // Applies the pen to the device context when SetPen changed it since.
    bool BeginDraw();

    QPainter* m_hDC;     // device context handed in by SetDC
    QPen m_hPen;         // pen of the last SetPen
    QColor m_clrText;    // text colour: the colour of the last SetPen
    int m_nPenStyle;     // Qt pen style of the last SetPen
    bool m_bPenDirty;    // the pen still has to be selected into m_hDC
    // The text looked up last (a label is measured, then drawn).
    TextLayout m_lastText;
    QString m_strLastText;
    const void* m_pLastCache = nullptr;   // the thread's cache it came from
};
