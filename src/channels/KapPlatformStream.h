// The remote device record and stream address under which an analytics
// device fetches a camera of the video platform.
#pragma once

#include "ChannelRecords.h"

#include <QString>

#include <cstddef>

struct KWDeviceEntry;

namespace KapPlatformStream {

// "rtsp://<server>:9090/kws/monitor/param?cameraid=<code>&substream=<type>&trackID=701",
// every '$' of the camera code written as "%24"; empty for a null code or a
// stream type outside 1 to 3.
QString BuildPlatformRtspUrl(const QString& server, const char* cameraCode, int streamType);
// Rewrites the substream value of an address for a new stream type (whatever
// followed it is dropped); false, the text unchanged, for a type outside 1 to
// 3 or a text without "substream=".
bool ReplaceSubstream(char* buffer, std::size_t capacity, int streamType);
// The vendor name of a platform vendor code: 0 empty, 1 "Zenqo", 2
// "HIKVISION"; any other code leaves the field as it is.
void VendorName(int code, char* field, std::size_t capacity);
// The remote device record of a platform device (all zero for none): enabled,
// with one enabled video input.
RemoteDeviceRecord BuildPlatformDevice(const KWDeviceEntry* entry);
// The video input of a bound platform camera: the device's identity and the
// address in the main stream field for stream type 1, else the extra one.
VideoInputRecord BuildPlatformVideoInput(const RemoteDeviceRecord& device, const QString& url, int streamType);

}  // namespace KapPlatformStream
