// PTZ control through the net SDK or, in platform mode, the platform SDK;
// platform instance, login, device groups and channels.
#include "DeviceSdkAdapter.h"
#include "RealPlayPlatformMode.h"

#include "ZQNetRecords.h"
#include "kwsdk.h"
#include "zqnetsdk.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

int g_bPlatformPtz = 0;

namespace {

constexpr int kPlatformWait = 10000;
constexpr int kGroupLoadWait = 20000;

// Copies at most capacity - 1 bytes of text and always terminates the field.
void copyField(char* field, size_t capacity, const char* text)
{
    std::memset(field, 0, capacity);
    if (text)
        std::memcpy(field, text, strnlen(text, capacity - 1));
}

// A count from the platform can be allocated when, read as the signed 32-bit
// number the records carry, it is not negative and its array stays within the
// 32-bit byte size of the record interface. Anything else is refused before
// any allocation: a bad count (0xFFFFFFFF) would otherwise abort the process.
bool countFits(long long count, size_t entrySize)
{
    return count >= 0 && count <= (long long)(INT_MAX / entrySize);
}

template <typename Entry>
bool allocateEntries(uint32_t count, Entry*& entries)
{
    entries = nullptr;
    if (count == 0)
        return true;
    entries = new (std::nothrow) Entry[count]();
    return entries != nullptr;
}

const char* cameraText(long long camera)
{
    return reinterpret_cast<const char*>(static_cast<intptr_t>(camera));
}

}  // namespace

bool DeviceSdkAdapter::PtzControl(long long login, long long channel, int command, int vSpeed,
                                  int hSpeed, bool stop)
{
    if (!g_bPlatformPtz)
        return NetPtzControl(login, int(channel), command, vSpeed, hSpeed, stop);

    const int speed = std::max<unsigned char>(static_cast<unsigned char>(vSpeed & 0xff),
                                              static_cast<unsigned char>(hSpeed & 0xff));
    int direction = 0;
    switch (command) {
    case ZQNET_PTZ_UP: direction = 1; break;
    case ZQNET_PTZ_DOWN: direction = 2; break;
    case ZQNET_PTZ_LEFT: direction = 3; break;
    case ZQNET_PTZ_RIGHT: direction = 4; break;
    case ZQNET_PTZ_LEFT_UP: direction = 5; break;
    case ZQNET_PTZ_RIGHT_UP: direction = 7; break;
    case ZQNET_PTZ_LEFT_DOWN: direction = 6; break;
    case ZQNET_PTZ_RIGHT_DOWN: direction = 8; break;
    case ZQNET_PTZ_ZOOM_IN:
        return PlatformPtzCameraOperation(login, cameraText(channel), 0, speed, stop);
    case ZQNET_PTZ_ZOOM_OUT:
        return PlatformPtzCameraOperation(login, cameraText(channel), 3, speed, stop);
    default:
        return false;   // no platform counterpart
    }
    return PlatformPtzDirection(login, cameraText(channel), direction, speed, stop);
}

bool DeviceSdkAdapter::NetPtzControl(long long login, int channel, int command, int vSpeed,
                                     int hSpeed, bool stop)
{
    // The speed of a pure move always travels in parameter 2.
    const bool vertical = command == ZQNET_PTZ_UP || command == ZQNET_PTZ_DOWN;
    const int param1 = vertical ? hSpeed : vSpeed;
    const int param2 = vertical ? vSpeed : hSpeed;
    return ZQNet_PtzControl(login, channel, command, param1, param2, 0, stop, nullptr);
}

bool DeviceSdkAdapter::PtzSetPreset(long long login, int channel, int preset)
{
    return ZQNet_PtzControl(login, channel, ZQNET_PTZ_PRESET_SET, 0, preset, 0, false, nullptr);
}

bool DeviceSdkAdapter::PtzGotoPreset(long long login, int channel, int preset)
{
    return ZQNet_PtzControl(login, channel, ZQNET_PTZ_PRESET_GOTO, 0, preset, 0, false, nullptr);
}

bool DeviceSdkAdapter::PtzRemovePreset(long long login, int channel, int preset)
{
    return ZQNet_PtzControl(login, channel, ZQNET_PTZ_PRESET_REMOVE, 0, preset, 0, false,
                            nullptr);
}

bool DeviceSdkAdapter::PtzSetPresetEx(long long login, long long channel, int preset,
                                      const char* name)
{
    if (g_bPlatformPtz)
        return PlatformPtzSetPreset(login, cameraText(channel), preset & 0xff, name);
    return PtzSetPreset(login, int(channel), preset);
}

bool DeviceSdkAdapter::PtzGotoPresetEx(long long login, long long channel, int preset)
{
    if (g_bPlatformPtz)
        return PlatformPtzGotoPreset(login, cameraText(channel), preset & 0xff);
    return PtzGotoPreset(login, int(channel), preset);
}

bool DeviceSdkAdapter::PtzRemovePresetEx(long long login, long long channel, int preset)
{
    if (g_bPlatformPtz)
        return PlatformPtzRemovePreset(login, cameraText(channel), preset & 0xff);
    return PtzRemovePreset(login, int(channel), preset);
}

bool DeviceSdkAdapter::PtzFastGoto(long long login, int channel, int x, int y, int zoom)
{
    return ZQNet_PtzControlEx(login, channel, ZQNET_PTZ_FAST_GOTO, 2 * x - 8192, 2 * y - 8192,
                              zoom, false);
}

bool DeviceSdkAdapter::PtzFastGotoEx(long long login, long long channel, int x, int y, int zoom)
{
    if (g_bPlatformPtz)
        return PlatformPtzSit(login, cameraText(channel), x, y, zoom);
    return PtzFastGoto(login, int(channel), x, y, zoom);
}

bool DeviceSdkAdapter::PtzExactGoto(long long login, int channel, int pan, int tilt, int zoom)
{
    return ZQNet_PtzControlEx(login, channel, ZQNET_PTZ_EXACT_GOTO, pan, tilt, zoom, false);
}

bool DeviceSdkAdapter::PtzMoveAbsolutely(long long login, int channel, int value1, int value2,
                                         int value3)
{
    ZQNetPtzAbsoluteMove move;
    std::memset(&move, 0, sizeof move);
    move.pan = value1;
    move.tilt = value2;
    move.zoom = value3;
    move.panSpeed = move.tiltSpeed = move.zoomSpeed = 1.0f;
    return ZQNet_PtzControl(login, channel, ZQNET_PTZ_MOVE_ABSOLUTE, 0, 0, 0, false, &move);
}

namespace {
bool presetRequest(long long login, int channel, int operation, int preset, int waitTime)
{
    ZQNetPresetValue value;
    std::memset(&value, 0, sizeof value);
    value.size = sizeof value;
    value.preset = preset;
    ZQNetPresetRequest request;
    std::memset(&request, 0, sizeof request);
    request.size = sizeof request;
    request.channel = channel;
    request.operation = operation;
    request.value = &value;
    request.valueSize = sizeof value;
    request.waitTime = waitTime;
    ZQNetPresetResponse response;
    std::memset(&response, 0, sizeof response);
    response.size = sizeof response;
    return ZQNet_PresetRequest(login, &request, &response);
}
}  // namespace

bool DeviceSdkAdapter::PtzOperateSetPreset(long long login, int channel, int preset, int waitTime)
{
    return presetRequest(login, channel, ZQNET_PRESET_SET, preset, waitTime);
}

bool DeviceSdkAdapter::PtzOperateGotoPreset(long long login, int channel, int preset, int waitTime)
{
    return presetRequest(login, channel, ZQNET_PRESET_GOTO, preset, waitTime);
}

// --- platform PTZ -----------------------------------------------------------------

bool DeviceSdkAdapter::PlatformPtzDirection(long long platform, const char* camera, int direction,
                                            int speed, bool stop)
{
    KWPtzDirectionInfo info;
    std::memset(&info, 0, sizeof info);
    copyField(info.szCameraCode, sizeof info.szCameraCode, camera);
    info.nDirection = direction;
    info.nSpeed = speed;
    info.bStop = stop ? 1 : 0;
    return KWSDK_PtzDirection(platform, &info, kPlatformWait) == 0;
}

bool DeviceSdkAdapter::PlatformPtzCameraOperation(long long platform, const char* camera,
                                                  int operation, int speed, bool stop)
{
    KWPtzCameraOperationInfo info;
    std::memset(&info, 0, sizeof info);
    copyField(info.szCameraCode, sizeof info.szCameraCode, camera);
    info.nOperation = operation;
    info.nSpeed = speed;
    info.bStop = stop ? 1 : 0;
    return KWSDK_PtzCameraOperation(platform, &info, kPlatformWait) == 0;
}

namespace {
bool prePoint(long long platform, const char* camera, int operation, int preset, const char* name)
{
    KWPtzPrePointInfo info;
    std::memset(&info, 0, sizeof info);
    copyField(info.szCameraCode, sizeof info.szCameraCode, camera);
    info.nOperation = operation;
    info.nPresetNumber = preset;
    copyField(info.szPresetName, sizeof info.szPresetName, name);
    return KWSDK_PtzPrePointOperation(platform, &info, kPlatformWait) == 0;
}
}  // namespace

bool DeviceSdkAdapter::PlatformPtzSetPreset(long long platform, const char* camera, int preset,
                                            const char* name)
{
    return prePoint(platform, camera, 2, preset, name);
}

bool DeviceSdkAdapter::PlatformPtzGotoPreset(long long platform, const char* camera, int preset)
{
    return prePoint(platform, camera, 1, preset, nullptr);
}

bool DeviceSdkAdapter::PlatformPtzRemovePreset(long long platform, const char* camera, int preset)
{
    return prePoint(platform, camera, 3, preset, nullptr);
}

bool DeviceSdkAdapter::PlatformPtzSit(long long platform, const char* camera, int x, int y,
                                      int zoom)
{
    KWPtzSitInfo info;
    std::memset(&info, 0, sizeof info);
    copyField(info.szCameraCode, sizeof info.szCameraCode, camera);
    info.nX = x;
    info.nY = y;
    info.nZoom = zoom;
    return KWSDK_PtzSit(platform, &info, kPlatformWait) == 0;
}

// --- platform instance and directory ------------------------------------------------

int DeviceSdkAdapter::PlatformCreate(int type)
{
    if (m_hPlatform != 0)
        return 0;
    KWHandle handle = 0;
    const int result = KWSDK_Create(type, &handle);
    if (result == 0)
        m_hPlatform = static_cast<decltype(m_hPlatform)>(handle);
    return result;
}

int DeviceSdkAdapter::PlatformDestroy()
{
    if (m_hPlatform == 0)
        return 0;
    const int result = KWSDK_Destroy(m_hPlatform);
    if (result == 0)
        m_hPlatform = 0;
    return result;
}

int DeviceSdkAdapter::PlatformLogin(const tagLoginInfo& info)
{
    return KWSDK_Login(m_hPlatform, &info, kPlatformWait);
}

int DeviceSdkAdapter::PlatformLogout()
{
    return KWSDK_Logout(m_hPlatform, kPlatformWait);
}

int DeviceSdkAdapter::PlatformLoadAllDeviceGroups(long long platform, int waitTime)
{
    return KWSDK_LoadDGroupInfo(KWHandle(platform), waitTime);
}

int DeviceSdkAdapter::PlatformLoadDeviceGroups(const char* groupCode, GroupInfo& info)
{
    KWLoadGroupRequest load;
    std::memset(&load, 0, sizeof load);
    copyField(load.szGroupCode, sizeof load.szGroupCode, groupCode);
    load.nLevel = -1;
    int reserved = 0;
    int result = KWSDK_LoadDGroupInfoLayered(m_hPlatform, &load, &reserved, kGroupLoadWait);
    if (result != 0)
        return result;

    KWGroupCountRequest count;
    std::memset(&count, 0, sizeof count);
    copyField(count.szGroupCode, sizeof count.szGroupCode, groupCode);
    result = KWSDK_GetDGroupCount(m_hPlatform, &count);
    if (result != 0)
        return result;

    std::memset(&info, 0, sizeof info);
    copyField(info.szGroupCode, sizeof info.szGroupCode, groupCode);
    if (!countFits(int32_t(count.nGroupCount), sizeof(KWGroupEntry))
        || !countFits(int32_t(count.nDeviceCount), sizeof(KWDeviceEntry)))
        return KWSDK_ERROR_BAD_ARGUMENT;
    info.nGroupCount = count.nGroupCount;
    info.nDeviceCount = count.nDeviceCount;
    if (!allocateEntries(info.nGroupCount, info.pGroups)
        || !allocateEntries(info.nDeviceCount, info.pDevices)) {
        ReleaseGroupInfo(info);
        return KWSDK_ERROR_BAD_ARGUMENT;
    }
    result = KWSDK_GetDGroupInfo(m_hPlatform, &info);
    if (result != 0)
        ReleaseGroupInfo(info);
    return result;
}

int DeviceSdkAdapter::PlatformGetChannelInfo(const char* deviceCode, int channelCount,
                                             ChannelInfoRequest& request)
{
    std::memset(&request, 0, sizeof request);
    copyField(request.szDeviceCode, sizeof request.szDeviceCode, deviceCode);
    // The count comes from the platform's device entry.
    if (!countFits(channelCount, sizeof(KWChannelEntry)))
        return KWSDK_ERROR_BAD_ARGUMENT;
    request.nChannelCount = uint32_t(channelCount);
    if (!allocateEntries(request.nChannelCount, request.pChannels))
        return KWSDK_ERROR_BAD_ARGUMENT;
    const int result = KWSDK_GetChannelInfo(m_hPlatform, &request);
    if (result != 0)
        ReleaseChannelInfo(request);
    return result;
}

void DeviceSdkAdapter::ReleaseGroupInfo(GroupInfo& info)
{
    delete[] info.pGroups;
    delete[] info.pDevices;
    info.pGroups = nullptr;
    info.pDevices = nullptr;
}

void DeviceSdkAdapter::ReleaseChannelInfo(ChannelInfoRequest& request)
{
    delete[] request.pChannels;
    request.pChannels = nullptr;
}
