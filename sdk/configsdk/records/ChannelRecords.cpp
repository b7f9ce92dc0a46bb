// Codecs of the channel analysis records (texts in docs/device-texts.md).
#include "ChannelRecords.h"
#include "CodecJson.h"

#include <QJsonArray>
#include <cstring>

namespace {

template <class Io, class R>
void codeVideoAnalyseSource(Io& io, R& r)
{
    io.flag("enable", r.enable);
    io.integer("sourceType", r.sourceType);
    io.text("filePath", r.filePath);
    io.integer("fileType", r.fileType);
}

template <class Io, class R>
void codeRemoteDevice(Io& io, R& r)
{
    io.integer("recordSize", r.recordSize);
    io.integer("enable", r.enable);
    io.text("name", r.name);
    io.text("ip", r.ip);
    io.integer("port", r.port);
    io.text("protocol", r.protocol);
    io.text("userName", r.userName);
    io.text("password", r.password);
    io.text("deviceClass", r.deviceClass);
    io.text("displayName", r.displayName);
    io.text("address", r.address);
    io.integer("definition", r.definition);
    io.integer("channelCount", r.channelCount);
    io.text("vendor", r.vendor);
    io.integer("gb28181", r.gb28181);
    io.integer("localPort", r.localPort);
    io.text("deviceNumber", r.deviceNumber);
}

bool parseRemoteDevices(const QJsonValue& json, void* record)
{
    auto& out = *static_cast<RemoteDeviceListRecord*>(record);
    CodecJson::Reader in(json);
    if (!in.ok())
        return false;
    const QJsonValue list = in.value("devices");
    if (list.isUndefined()) {
        out.devices.clear();
        return true;
    }
    if (!list.isArray() || list.toArray().size() > RemoteDeviceListRecord::kMaxRemoteDevices)
        return false;
    const QJsonArray items = list.toArray();
    std::vector<RemoteDeviceRecord> devices(static_cast<std::size_t>(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        std::memset(static_cast<void*>(&devices[std::size_t(i)]), 0, sizeof(RemoteDeviceRecord));
        CodecJson::Reader item(items.at(i));
        if (item.ok())
            codeRemoteDevice(item, devices[std::size_t(i)]);
        if (!item.ok())
            return false;
    }
    out.devices = std::move(devices);
    return true;
}

QJsonValue packRemoteDevices(const void* record)
{
    const auto& in = *static_cast<const RemoteDeviceListRecord*>(record);
    if (in.devices.size() > std::size_t(RemoteDeviceListRecord::kMaxRemoteDevices))
        return QJsonValue(QJsonValue::Undefined);
    QJsonArray items;
    for (const RemoteDeviceRecord& device : in.devices) {
        CodecJson::Writer item;
        codeRemoteDevice(item, device);
        if (!item.ok())
            return QJsonValue(QJsonValue::Undefined);
        items.append(item.result());
    }
    QJsonObject object;
    if (!items.isEmpty())
        object.insert(QStringLiteral("devices"), items);
    return object;
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("VideoAnalyseSource", VideoAnalyseSourceRecord, codeVideoAnalyseSource);
KAP_REGISTER_CONFIG_CODEC("RemoteDevice", RemoteDeviceListRecord, parseRemoteDevices, packRemoteDevices);
