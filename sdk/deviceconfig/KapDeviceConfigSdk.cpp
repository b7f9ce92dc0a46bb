/*
 * Serves the device-config pages with two blocking operations on a login: reading the device's
 * basics and storing its analyse mode. Each value travels as text, fetched or sent by the network
 * SDK and converted by the codec. The parts of a read fail independently, so the caller gets
 * whatever did arrive. No state is kept between calls.
 */
#include "KapDeviceConfigSdk.h"

#include "zqconfigsdk.h"
#include "zqnetsdk.h"

#include <cstring>
#include <memory>

namespace KapDeviceConfigSdk {

namespace {

constexpr int kCapsBufferSize = 32768;
constexpr int kConfigBufferSize = 524288;
const char kAnalyseMode[] = "intelli.getCaps.AnalyseMode";

// Asks for a text (a capability or a configuration) and parses it into an
// integer record; true when both worked.
bool ReadInt(bool caps, long long login, const char* name, int channel, int* value)
{
    const int size = caps ? kCapsBufferSize : kConfigBufferSize;
    std::unique_ptr<char[]> buffer(new char[size]());
    int error = 0;
    const bool answered = caps
        ? ZQNet_QueryCaps(login, name, channel, buffer.get(), size, &error, kCapsWaitMs)
        : ZQNet_GetConfig(login, name, channel, buffer.get(), size, &error, kCapsWaitMs);
    if (!answered)
        return false;
    // The parser reads up to a zero byte, so the text is terminated even when the answer filled
    // the whole buffer.
    buffer[size - 1] = '\0';
    // Parsing goes into a local because a failed parse may leave its record partly written; *value
    // changes only on success.
    int record = 0;
    int reserved = 0;
    if (!ZQConfig_Parse(name, buffer.get(), &record, int(sizeof record), &reserved))
        return false;
    *value = record;
    return true;
}

}  // namespace

DeviceInfo ReadDeviceInfo(long long login)
{
    DeviceInfo info;
    // State kind 15: serial text in bytes 0..47, channel count in byte 48,
    // device type text from byte 49.
    char state[1004];
    std::memset(state, 0, sizeof state);
    int returned = 0;
    if (ZQNet_QueryDevState(login, 15, state, int(sizeof state), &returned, kStateWaitMs)) {
        state[sizeof state - 1] = '\0';
        // Ends the serial before the count byte at 48, which would otherwise be read as text when
        // all 48 bytes are used.
        state[47] = '\0';
        info.stateRead = true;
        info.serial = QString::fromUtf8(state);
        info.deviceType = QString::fromUtf8(state + 49);
        // The cast keeps large counts positive: byte 0xC8 becomes 200, not -56.
        info.deviceChannels = static_cast<unsigned char>(state[48]);
    }
    int channels = 0;
    // The second name is asked only when the first fails; if both fail the count stays 0 and the
    // flag false.
    info.analyseChannelsRead =
        ReadInt(true, login, "devVideoAnalyse.factory.getCollect", 0, &channels)
        || ReadInt(true, login, "intelli.getVideoAnalyseDeviceChannels", 0, &channels);
    info.analyseChannels = channels;
    int mode = 0;
    info.analyseModeRead = ReadInt(false, login, kAnalyseMode, -1, &mode);
    info.analyseMode = mode;
    return info;
}

bool WriteAnalyseMode(long long login, int mode)
{
    std::unique_ptr<char[]> text(new char[kConfigBufferSize]());
    if (!ZQConfig_Pack(kAnalyseMode, &mode, int(sizeof mode), text.get(), kConfigBufferSize))
        return false;
    int error = 0;
    int restart = 0;
    return ZQNet_SetConfig(login, kAnalyseMode, -1, text.get(), kConfigBufferSize, &error,
                           &restart, kSaveWaitMs);
}

}  // namespace KapDeviceConfigSdk
