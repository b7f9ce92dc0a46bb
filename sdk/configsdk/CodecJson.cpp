#include "CodecJson.h"

#include <QByteArray>
#include <QString>

void CodecJson::copyText(const QString& text, char* field, std::size_t capacity)
{
    if (capacity == 0)
        return;
    const QByteArray bytes = text.toUtf8();
    std::size_t n = static_cast<std::size_t>(bytes.size());
    if (n > capacity - 1) {
        n = capacity - 1;
        // Step back over continuation bytes so that the cut falls before the
        // lead byte of a character, never inside it.
        while (n > 0 && (static_cast<unsigned char>(bytes[static_cast<qsizetype>(n)]) & 0xC0) == 0x80)
            --n;
    }
    std::memset(field, 0, capacity);
    std::memcpy(field, bytes.constData(), n);
}

QString CodecJson::fieldText(const char* field, std::size_t capacity)
{
    std::size_t n = 0;
    while (n < capacity && field[n] != '\0')
        ++n;
    return QString::fromUtf8(field, static_cast<qsizetype>(n));
}
