#include "QWinPainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <vector>

namespace {

// Laid-out texts (labels, names, prompts), so that a drawing pass per frame
// neither measures nor lays out the same text again. Font engines belong to
// the thread that made them, so each thread keeps its own cache; it goes
// with the thread, before the thread's fonts do.
//
// The cache holds every text a pass uses, up to a bound: each entry carries
// the stamp of its last use, and when the cache is full the older half goes,
// so a pass that draws the same labels again finds them all, and texts that
// keep changing cost one sweep per half of the bound (constant per text).
struct TextCache {
    QHash<QString, QWinPainter::TextLayout> entries;
    uint64_t clock = 0;      // counts lookups; an entry's `used` is its last
    uint64_t layouts = 0;    // texts laid out so far

    const QWinPainter::TextLayout& lookUp(const QString& str, const QFont& font)
    {
        ++clock;
        auto it = entries.find(str);
        if (it != entries.end() && it->font == font) {
            it->used = clock;
            return *it;
        }
        if (it == entries.end() && entries.size() >= QWinPainter::kTextCacheCapacity)
            dropOlderHalf();
        QWinPainter::TextLayout entry;
        const QFontMetrics fm(font);
        entry.font = font;
        entry.size = QSize(str.isEmpty() ? 0 : fm.horizontalAdvance(str), fm.height());
        entry.layout = QStaticText(str);
        entry.layout.setTextFormat(Qt::PlainText);
        entry.layout.prepare(QTransform(), font);
        entry.used = clock;
        ++layouts;
        return *entries.insert(str, entry);
    }

    void dropOlderHalf()
    {
        std::vector<uint64_t> stamps;
        stamps.reserve(size_t(entries.size()));
        for (const auto& entry : std::as_const(entries))
            stamps.push_back(entry.used);
        auto middle = stamps.begin() + long(stamps.size() / 2);
        std::nth_element(stamps.begin(), middle, stamps.end());
        const uint64_t keepFrom = *middle;
        entries.removeIf([keepFrom](const auto& entry) { return entry.value().used < keepFrom; });
    }
};

TextCache& Cache()
{
    thread_local TextCache cache;
    return cache;
}

}  // namespace

int QWinPainter::CachedTextCount()
{
    return int(Cache().entries.size());
}

uint64_t QWinPainter::TextLayoutCount()
{
    return Cache().layouts;
}

const QWinPainter::TextLayout& QWinPainter::LayoutOf(const QString& str)
{
    // A label is measured and then drawn: the second call takes the entry
    // the first one found instead of looking it up again.
    // (Only on the thread whose cache it came from: layouts hold that
    // thread's font engines.)
    const QFont font = m_hDC ? m_hDC->font() : QFont();
    TextCache& cache = Cache();
    if (m_pLastCache == &cache && m_lastText.font == font && m_strLastText == str)
        return m_lastText;
    m_lastText = cache.lookUp(str, font);
    m_strLastText = str;
    m_pLastCache = &cache;
    return m_lastText;
}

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
    const TextLayout& e = LayoutOf(str);
    // The text box's top left is at (x, y), as a device context anchors it.
    // The text colour is the pen's colour (both come from SetPen), so the
    // pen selected for the lines draws the text as well.
    m_hDC->drawStaticText(x, y, e.layout);
}

QSize QWinPainter::GetTextSize(QString str)
{
    return LayoutOf(str).size;
}
