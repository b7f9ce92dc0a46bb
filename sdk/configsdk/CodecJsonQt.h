// Qt JSON values in and out of the codec's field helpers, for the record
// functions that hand a record's JSON form to callers as a QJsonObject
// (tools and tests; the codec itself reads and writes text directly).
#pragma once

#include "CodecJson.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace CodecJson {

// The object that write(Writer&) writes; an empty object when it fails.
template <class F>
QJsonObject toQJsonObject(F&& write)
{
    WriteBuffer buffer;
    Writer out(buffer);
    write(out);
    out.finish();
    if (!out.ok())
        return QJsonObject();
    return QJsonDocument::fromJson(QByteArray::fromRawData(buffer.text.data(), qsizetype(buffer.text.size())))
        .object();
}

// Runs read(Reader&) on json: an object, or null/undefined read as an empty
// object; false for any other value or when the read fails.
template <class F>
bool fromQJsonValue(const QJsonValue& json, F&& read)
{
    QByteArray text("{}");
    if (json.isObject())
        text = QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    else if (!json.isUndefined() && !json.isNull())
        return false;
    Document doc;
    if (!doc.parse(text.constData(), std::size_t(text.size())))
        return false;
    Reader in(doc, 0);
    read(in);
    return in.ok();
}

}  // namespace CodecJson
