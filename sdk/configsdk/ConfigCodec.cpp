/*
 * Turns a named configuration record into JSON text and back through raw pointers and sizes. Both
 * directions look the name up in the registry, require the caller's record size to equal the
 * registered one, and then give the entry's own function a Reader or Writer to work with. A plain
 * false stands for every failure, from an unknown name to a buffer that is too small.
 */
#include "zqconfigsdk.h"
#include "CodecJson.h"
#include "ConfigCodecRegistry.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstring>

namespace {

// The sign test comes before the cast, since a negative int would turn into a huge size_t.
const ConfigCodecEntry* entryFor(const char* name, int recordSize)
{
    const ConfigCodecEntry* entry = ConfigCodecRegistry::find(name);
    if (!entry || recordSize < 0 || static_cast<std::size_t>(recordSize) != entry->recordSize)
        return nullptr;
    return entry;
}

}  // namespace

bool ZQConfig_Parse(const char* name, const char* text, void* record, int recordSize, int* reserved)
{
    if (reserved)
        *reserved = 0;
    if (!text || !record)
        return false;
    const ConfigCodecEntry* entry = entryFor(name, recordSize);
    if (!entry)
        return false;

    QJsonParseError error{};
    // Read in place: the text is not copied first.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(text, qsizetype(std::strlen(text))),
                                                      &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    // Device replies may wrap the record as {"params": {...}, "id": n}.
    const QJsonValue params = root.value(QLatin1String("params"));
    // A params that is missing or not an object, such as 5, leaves the root itself as the record.
    CodecJson::Reader in(params.isObject() ? params.toObject() : root);
    return entry->parse(in, record) && in.ok();
}

bool ZQConfig_Pack(const char* name, const void* record, int recordSize, char* text, int bufferSize)
{
    if (!record || !text || bufferSize <= 0)
        return false;
    text[0] = '\0';
    const ConfigCodecEntry* entry = entryFor(name, recordSize);
    if (!entry)
        return false;

    CodecJson::Writer out;
    if (!entry->pack(out, record) || !out.ok())
        return false;
    const QByteArray bytes = QJsonDocument(out.object()).toJson(QJsonDocument::Compact);
    // With 20 bytes of JSON, a bufferSize of 20 fails and 21 succeeds.
    if (bytes.size() >= bufferSize)   // the terminator needs a byte too
        return false;
    std::memcpy(text, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    text[bytes.size()] = '\0';
    return true;
}
