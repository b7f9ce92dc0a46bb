// Codecs of the channel analysis records (texts in docs/device-texts.md).
#include "ChannelRecords.h"
#include "CodecJson.h"

namespace {

template <class Io, class R>
void codeVideoInput(Io& io, R& r)
{
    io.flag("enable", r.enable);
    io.text("name", r.name);
    io.text("deviceId", r.deviceId);
    io.text("mainStreamUrl", r.mainStreamUrl);
    io.text("extraStreamUrl", r.extraStreamUrl);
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
    io.list("videoInputs", r.videoInputs, r.videoInputNum, KAP_CODEC_FN(codeVideoInput));
}

template <class Io, class R>
void codeVideoAnalyseSource(Io& io, R& r)
{
    io.flag("enable", r.enable);
    io.integer("remoteChannel", r.remoteChannel);
    io.integer("streamType", r.streamType);
    io.text("remoteDevice", r.remoteDevice);
    io.integer("deviceDetails", r.deviceDetails);
    io.record("device", r.device, KAP_CODEC_FN(codeRemoteDevice));
    io.integer("sourceType", r.sourceType);
    io.text("filePath", r.filePath);
    io.integer("fileType", r.fileType);
}

// A device may list more remote devices than the record holds: the first
// KAP_REMOTE_DEVICES are read, as a device fills the caller's array.
void codeRemoteDeviceList(CodecJson::Reader& io, RemoteDeviceListRecord& r)
{
    QJsonObject object = io.object();
    const QJsonValue devices = object.value(QLatin1String("devices"));
    if (devices.isArray() && devices.toArray().size() > KAP_REMOTE_DEVICES) {
        QJsonArray first = devices.toArray();
        while (first.size() > KAP_REMOTE_DEVICES)
            first.removeLast();
        object.insert(QLatin1String("devices"), first);
    }
    CodecJson::Reader in(object);
    in.list("devices", r.devices, r.deviceNum, KAP_CODEC_FN(codeRemoteDevice));
    if (!in.ok())
        io.fail();
}

void codeRemoteDeviceList(CodecJson::Writer& io, const RemoteDeviceListRecord& r)
{
    io.list("devices", r.devices, r.deviceNum, KAP_CODEC_FN(codeRemoteDevice));
}

}  // namespace

KAP_REGISTER_RECORD_CODEC("VideoAnalyseSource", VideoAnalyseSourceRecord, codeVideoAnalyseSource);
KAP_REGISTER_RECORD_CODEC("RemoteDevice", RemoteDeviceListRecord, codeRemoteDeviceList);
