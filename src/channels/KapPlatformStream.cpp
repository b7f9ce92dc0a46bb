#include "KapPlatformStream.h"

#include "KapRecordText.h"
#include "kwsdk.h"

#include <cstring>

namespace KapPlatformStream {

namespace {
const char kRtspFormat[] = "rtsp://%1:%2/kws/monitor/param?cameraid=%3&substream=%4&trackID=701";
const char kRtspPort[] = "9090";
const char kSubstream[] = "substream=";

bool validStream(int streamType)
{
    return streamType >= 1 && streamType <= 3;
}

template <std::size_t N>
void copyField(char (&field)[N], const char* text, std::size_t capacity)
{
    KapRecordText::copyText(KapRecordText::fieldText(text, capacity), field, N);
}
}  // namespace

QString BuildPlatformRtspUrl(const QString& server, const char* cameraCode, int streamType)
{
    if (!cameraCode || !validStream(streamType))
        return QString();
    QString camera = QString::fromUtf8(cameraCode);
    camera.replace(QLatin1Char('$'), QLatin1String("%24"));
    return QString::fromLatin1(kRtspFormat).arg(server, QLatin1String(kRtspPort), camera).arg(streamType);
}

bool ReplaceSubstream(char* buffer, std::size_t capacity, int streamType)
{
    if (!buffer || capacity == 0 || !validStream(streamType))
        return false;
    QString text = KapRecordText::fieldText(buffer, capacity);
    const int at = text.indexOf(QLatin1String(kSubstream));
    if (at < 0)
        return false;
    text = text.left(at + int(std::strlen(kSubstream))) + QString::number(streamType) + QLatin1String("&trackID=701");
    KapRecordText::copyText(text, buffer, capacity);
    return true;
}

void VendorName(int code, char* field, std::size_t capacity)
{
    switch (code) {
    case 0: KapRecordText::copyText(QString(), field, capacity); break;
    case 1: KapRecordText::copyText(QStringLiteral("Zenqo"), field, capacity); break;
    case 2: KapRecordText::copyText(QStringLiteral("HIKVISION"), field, capacity); break;
    default: break;
    }
}

RemoteDeviceRecord BuildPlatformDevice(const KWDeviceEntry* entry)
{
    RemoteDeviceRecord device{};
    if (!entry)
        return device;
    device.recordSize = 1000;
    device.enable = 1;
    copyField(device.name, entry->szDeviceCode, sizeof entry->szDeviceCode);
    copyField(device.ip, entry->szIp, sizeof entry->szIp);
    copyField(device.displayName, entry->szDeviceName, sizeof entry->szDeviceName);
    device.port = entry->nPort;
    device.channelCount = entry->nChannelCount;
    copyField(device.userName, entry->szUser, sizeof entry->szUser);
    // The analytics device logs in to the platform device with it: the
    // remote device record is the one place that carries it.
    copyField(device.password, entry->szPassword, sizeof entry->szPassword);
    VendorName(entry->nVendor, device.vendor, sizeof device.vendor);
    device.videoInputNum = 1;
    device.videoInputs[0].enable = 1;
    return device;
}

VideoInputRecord BuildPlatformVideoInput(const RemoteDeviceRecord& device, const QString& url, int streamType)
{
    VideoInputRecord input{};
    input.enable = device.enable;
    copyField(input.name, device.displayName, sizeof device.displayName);
    copyField(input.deviceId, device.name, sizeof device.name);
    if (streamType == 1)
        KapRecordText::copyText(url, input.mainStreamUrl, sizeof input.mainStreamUrl);
    else
        KapRecordText::copyText(url, input.extraStreamUrl, sizeof input.extraStreamUrl);
    return input;
}

}  // namespace KapPlatformStream
