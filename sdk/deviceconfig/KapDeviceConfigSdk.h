// The device calls of the device-config pages, made straight on the network
// SDK (zqnetsdk) and the configuration codec (zqconfigsdk). Reentrant: the
// load runs them on a pool thread.
#pragma once

#include <QString>

namespace KapDeviceConfigSdk {

// What a page shows of its device; each part says whether it was read.
struct DeviceInfo {
    bool stateRead = false;
    QString serial;
    QString deviceType;
    int deviceChannels = 0;
    bool analyseChannelsRead = false;
    int analyseChannels = 0;
    bool analyseModeRead = false;
    int analyseMode = 0;

    bool complete() const { return stateRead && analyseChannelsRead && analyseModeRead; }
};

// Waits of the load, in milliseconds (each call).
constexpr int kStateWaitMs = 1000;
constexpr int kCapsWaitMs = 1000;
constexpr int kSaveWaitMs = 3000;

// Reads the device state (kind 15), the analysable channel count and the
// analyse mode. Touches no widget.
DeviceInfo ReadDeviceInfo(long long login);

// Writes the analyse mode; true when the device accepted it.
bool WriteAnalyseMode(long long login, int mode);

}  // namespace KapDeviceConfigSdk
