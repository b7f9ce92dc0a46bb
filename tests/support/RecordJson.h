// The device's record texts read as JSON objects and written back in the
// compact form the device stores.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace RecordJson {

// The object a record text holds (empty when the text is not one).
inline QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// The compact text of an object, as a record text.
inline QString Text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace RecordJson
