#include "zqconfigsdk.h"
#include "ConfigCodecRegistry.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstring>

namespace {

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
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(text, qstrlen(text)), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return false;
    QJsonValue root;
    if (doc.isObject()) {
        const QJsonObject object = doc.object();
        // Device replies may wrap the record as {"params": {...}, "id": n}.
        const QJsonValue params = object.value(QLatin1String("params"));
        root = params.isObject() ? params : QJsonValue(object);
    } else {
        root = doc.array();
    }
    return entry->parse(root, record);
}

bool ZQConfig_Pack(const char* name, const void* record, int recordSize, char* text, int bufferSize)
{
    if (!record || !text || bufferSize <= 0)
        return false;
    text[0] = '\0';
    const ConfigCodecEntry* entry = entryFor(name, recordSize);
    if (!entry)
        return false;

    const QJsonValue value = entry->pack(record);
    QJsonDocument doc;
    if (value.isObject())
        doc = QJsonDocument(value.toObject());
    else if (value.isArray())
        doc = QJsonDocument(value.toArray());
    else
        return false;
    const QByteArray bytes = doc.toJson(QJsonDocument::Compact);
    if (bytes.size() >= bufferSize)   // the terminator needs a byte too
        return false;
    std::memcpy(text, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    text[bytes.size()] = '\0';
    return true;
}
