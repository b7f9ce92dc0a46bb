/*
 * Converts between QString text and zero-terminated UTF-8 bytes, handling lone surrogates by hand.
 * copyText encodes one character at a time with utf8Size and putUtf8, so it can stop before one
 * that no longer fits. fieldText hands the stretches between surrogate forms to Qt's decoder and
 * rebuilds each lone surrogate itself.
 */
#include "KapRecordText.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <cstring>

namespace {

// Whether the three bytes at p are the UTF-8 form of a surrogate code unit.
bool isSurrogateForm(const unsigned char* p, const unsigned char* end)
{
    // A lone U+D83D is stored as ED A0 BD; ED with a second byte below A0 starts an ordinary
    // character and is left to the decoder.
    return end - p >= 3 && p[0] == 0xED && p[1] >= 0xA0 && p[1] <= 0xBF && (p[2] & 0xC0) == 0x80;
}

// Bytes of one UTF-8 character of c (a lone surrogate as a character of its own).
std::size_t utf8Size(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

void putUtf8(char32_t c, std::size_t size, unsigned char* out)
{
    if (size == 1) {
        out[0] = static_cast<unsigned char>(c);
        return;
    }
    // Fills from the last byte back, six bits at a time: U+20AC gives AC, 82, then E2.
    for (std::size_t i = size - 1; i > 0; --i, c >>= 6)
        out[i] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    static const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out[0] = static_cast<unsigned char>(lead[size] | c);
}

}  // namespace

void KapRecordText::copyText(const QString& text, char* field, std::size_t capacity)
{
    if (capacity == 0)
        return;
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype length = text.size();
    std::size_t n = 0;
    for (qsizetype i = 0; i < length; ++i) {
        char32_t c = s[i];
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < length && QChar::isLowSurrogate(s[i + 1]);
        if (pair)
            c = QChar::surrogateToUcs4(char16_t(c), s[i + 1]);
        // A character goes whole or not at all, so the cut falls on a boundary.
        const std::size_t size = utf8Size(c);
        // One byte stays reserved for the terminator: with capacity 4, two 2-byte characters would
        // need 4 > 3 bytes, so only the first goes in. Stopping, not skipping, keeps the field a
        // prefix of the text.
        if (n + size > capacity - 1)
            break;
        putUtf8(c, size, reinterpret_cast<unsigned char*>(field + n));
        n += size;
        i += pair ? 1 : 0;
    }
    std::memset(field + n, 0, capacity - n);
}

QString KapRecordText::fieldText(const char* field, std::size_t capacity)
{
    const void* stop = std::memchr(field, 0, capacity);
    const std::size_t length = stop ? std::size_t(static_cast<const char*>(stop) - field) : capacity;
    // Stateless, so that a sequence cut off at the end of one run is not carried over into the
    // next.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const auto* p = reinterpret_cast<const unsigned char*>(field);
    const auto* const end = p + length;
    QString out;
    const unsigned char* run = p;
    while (p < end) {
        if (!isSurrogateForm(p, end)) {
            ++p;
            continue;
        }
        out += utf8.decode(QByteArrayView(run, p - run));
        out += QChar(char16_t(0xD000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
        p += 3;
        run = p;
    }
    out += utf8.decode(QByteArrayView(run, end - run));
    return out;
}
