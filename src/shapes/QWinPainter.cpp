#include "QWinPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>

namespace {

// Laid-out texts (labels, names, prompts), so that a drawing pass per frame
// neither measures nor lays out the same text again. Font engines belong to
// the thread that made them, so each thread keeps its own cache; it goes
// with the thread, before the thread's fonts do.
struct TextLayout {
    QFont font;
    QStaticText layout;
    QSize size;
};

const TextLayout& LayoutOf(const QString& str, const QFont& font)
{
    thread_local QHash<QString, TextLayout> cache;
    auto it = cache.find(str);
    if (it != cache.end() && it->font == font)
        return *it;
    if (cache.size() >= 256)
        cache.clear();   // texts that keep changing: start again
    TextLayout entry;
    const QFontMetrics fm(font);
    entry.font = font;
    entry.size = QSize(str.isEmpty() ? 0 : fm.horizontalAdvance(str), fm.height());
    entry.layout = QStaticText(str);
    entry.layout.setTextFormat(Qt::PlainText);
    entry.layout.prepare(QTransform(), font);
    return *cache.insert(str, entry);
}

}  // namespace

QWinPainter::QWinPainter()
    : m_hDC(nullptr),
      m_hPen(Qt::NoPen),
      m_clrText(0, 0, 0),
      m_nPenStyle(Qt::SolidLine),
      m_bPenDirty(true)
{
}

bool QWinPainter::BeginDraw()
{
    if (!m_hDC)
        return false;
    if (m_bPenDirty) {
        m_hDC->setPen(m_hPen);
        m_bPenDirty = false;
    }
    return true;
}

QWinPainter::~QWinPainter() = default;

void QWinPainter::SetDC(long long hDC)
{
    m_hDC = reinterpret_cast<QPainter*>(static_cast<qintptr>(hDC));
    if (m_hDC) {
        // Lines are drawn as a device context draws them: aliased, unfilled.
        m_hDC->setRenderHint(QPainter::Antialiasing, false);
        m_hDC->setBrush(Qt::NoBrush);
        m_hDC->setPen(m_hPen);
    }
    m_bPenDirty = false;
}

void QWinPainter::SetPen(int nWidth, QColor clr, int nStyle)
{
    switch (nStyle) {
    case 2: m_nPenStyle = Qt::DashLine; break;
    case 3: m_nPenStyle = Qt::DotLine; break;
    default: m_nPenStyle = Qt::SolidLine; break;
    }
    const QColor opaque(clr.red(), clr.green(), clr.blue());   // alpha is ignored
    // Square ends: at the widths the shapes use they look as round ends do,
    // and they keep lines on the rasteriser's fast path (no curves to
    // flatten) in a pass that runs once per frame.
    m_hPen = QPen(opaque, nWidth, static_cast<Qt::PenStyle>(m_nPenStyle), Qt::SquareCap,
                  Qt::MiterJoin);
    m_clrText = opaque;
    m_bPenDirty = true;
}

void QWinPainter::DrawRect(int x1, int y1, int x2, int y2)
{
    if (!BeginDraw())
        return;
    const QPoint outline[5] = {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2),
                               QPoint(x1, y1)};
    m_hDC->drawPolyline(outline, 5);
}

void QWinPainter::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!BeginDraw())
        return;
    m_hDC->drawLine(x1, y1, x2, y2);
}

void QWinPainter::DrawPoint(int x, int y, int nSize, int nType)
{
    if (nType == 1) {
        DrawRect(x - nSize, y - nSize, x + nSize, y + nSize);
    } else if (nType == 3) {
        DrawLine(x - nSize, y, x + nSize, y);
        DrawLine(x, y - nSize, x, y + nSize);
    }
}

void QWinPainter::DrawText(QString str, int x, int y)
{
    if (str.isEmpty() || !BeginDraw())
        return;
    const TextLayout& e = LayoutOf(str, m_hDC->font());
    // The text box's top left is at (x, y), as a device context anchors it.
    // The text colour is the pen's colour (both come from SetPen), so the
    // pen selected for the lines draws the text as well.
    m_hDC->drawStaticText(x, y, e.layout);
}

QSize QWinPainter::GetTextSize(QString str)
{
    return LayoutOf(str, m_hDC ? m_hDC->font() : QFont()).size;
}
