/*
 * Converts text between Qt's UTF-16 strings and the fixed-size char fields of records. copyText
 * encodes by hand, because a lone surrogate must come out as three bytes; decode recognises those
 * bytes and restores the same code unit, so the two must change together. fieldText and fieldValue
 * take a shortcut for pure ASCII and leave other bytes to decode.
 */
#include "CodecJson.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace {

// An empty range counts as ASCII, so empty fields never reach decode.
bool isAscii(const char* bytes, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

// Whether the three bytes at p are the UTF-8 form of a surrogate code unit.
bool isSurrogateForm(const unsigned char* p, const unsigned char* end)
{
    // After 0xED, a second byte of 0x80 to 0x9F belongs to an ordinary character, so only 0xA0 to
    // 0xBF marks a surrogate.
    return end - p >= 3 && p[0] == 0xED && p[1] >= 0xA0 && p[1] <= 0xBF && (p[2] & 0xC0) == 0x80;
}

// UTF-8 bytes as Qt reads them (ill-formed bytes become U+FFFD), but a
// leading U+FEFF is kept and a surrogate's three-byte form gives that code unit.
QString decode(const char* bytes, std::size_t length)
{
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = p + length;
    QString out;
    out.reserve(qsizetype(length));
    // Start of the bytes not yet decoded; they go to Qt in one piece when a surrogate form or the
    // end is reached.
    const unsigned char* run = p;
    while (p < end) {
        if (!isSurrogateForm(p, end)) {
            ++p;
            continue;
        }
        out += utf8.decode(QByteArrayView(run, p - run));
        // ED A0 80 gives 0xD000 | 0x20 << 6 | 0, which is 0xD800.
        out += QChar(char16_t(0xD000 | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
        p += 3;
        run = p;
    }
    out += utf8.decode(QByteArrayView(run, end - run));
    return out;
}

}  // namespace

void CodecJson::copyText(const QString& text, char* field, std::size_t capacity)
{
    // Without this, capacity - 1 would wrap round to a huge room.
    if (capacity == 0)
        return;
    const std::size_t room = capacity - 1;
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype length = text.size();
    std::size_t n = 0;
    for (qsizetype i = 0; i < length; ++i) {
        char32_t c = s[i];
        int units = 1;
        // Only a complete pair is joined; a lone half keeps its own value and falls into the
        // three-byte case below.
        if (QChar::isHighSurrogate(c) && i + 1 < length && QChar::isLowSurrogate(s[i + 1])) {
            c = QChar::surrogateToUcs4(char16_t(c), s[i + 1]);
            units = 2;
        }
        // A character goes whole or not at all, so the cut falls on a boundary.
        const std::size_t size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // With capacity 4, "ab€" stops at n = 2, since 2 + 3 exceeds the room of 3. Stopping here
        // also keeps a shorter later character from slipping in after the gap.
        if (n + size > room)
            break;
        auto* out = reinterpret_cast<unsigned char*>(field + n);
        if (size == 1) {
            out[0] = static_cast<unsigned char>(c);
        } else if (size == 2) {
            out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
            out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (size == 3) {
            out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
            out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
            out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        n += size;
        // Steps over the low half of a joined pair.
        i += units - 1;
    }
    // n is at most capacity - 1, so at least one zero ends the text.
    std::memset(field + n, 0, capacity - n);
}

QString CodecJson::fieldText(const char* field, std::size_t capacity)
{
    const void* end = std::memchr(field, 0, capacity);
    // A field with no zero byte is read to its full capacity.
    const std::size_t n = end ? std::size_t(static_cast<const char*>(end) - field) : capacity;
    if (isAscii(field, n))
        return QString::fromLatin1(field, qsizetype(n));
    return decode(field, n);
}

QJsonValue CodecJson::fieldValue(const char* field, std::size_t length)
{
    if (isAscii(field, length))
        return QJsonValue(QLatin1String(field, qsizetype(length)));
    return QJsonValue(decode(field, length));
}
