// The module's only door to the device SDKs: capabilities, configuration
// records, device methods, file queries, PTZ and the video platform.
//
// Record reads and writes return 1 (done), 0 (no answer or refused) or -1
// (the text failed to parse, or the record failed to pack). The adapter shows
// no message and keeps no state between calls but the last answer text, the
// baseline of each configuration (for a page's all-or-nothing save) and the
// platform handle. Every call blocks for up to its waitTime.
#pragma once

#include "DeviceSdkRecords.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <mutex>

class DeviceSdkAdapter
{
public:
    DeviceSdkAdapter();
    ~DeviceSdkAdapter();

    // --- capabilities and configuration ------------------------------------
    int GetDevCaps(long login, const char* name, int channel, void* record, int recordSize,
                   int* errorCode, int waitTime);
    int GetAnalyseChannels(long login, void* record, int recordSize, int* errorCode, int waitTime);
    bool QueryIntelliCaps(long login, int channel, IntelliCapsRecord* record, int waitTime);
    static QString IntelliCapsToString(const IntelliCapsRecord& record);
    int GetDevConfig(long login, const char* name, int channel, void* record, int recordSize,
                     int* errorCode, int waitTime);
    int SetDevConfig(long login, const char* name, int channel, void* record, int recordSize,
                     int* errorCode, int waitTime);
    // Writes a configuration text as it stands (a page's rollback of a failed save).
    int SetDevConfigText(long login, const char* name, int channel, const QString& text, int waitTime);
    bool ParseConfigText(const char* name, const QString& text, void* record, int recordSize);
    QString LastResponseText() const;
    // The baseline of (login, name, channel): the text the device holds as far
    // as the module saw it, that is the text of the last successful
    // GetDevConfig, SetDevConfig or SetDevConfigText of it through any adapter
    // (a page's sub-editors have adapters of their own). Null when none ran.
    // The baselines live while an adapter does; the last one gone drops them.
    QString BaselineText(long login, const char* name, int channel) const;
    // The network SDK's error code of its last failed call on this thread.
    int LastError() const;
    bool QueryDevState(long login, int type, char* buffer, int length, int waitTime);

    // --- device methods ------------------------------------------------------
    bool CallDevMethod(long login, int channel, const char* method, void* input, void* output,
                       int waitTime);
    bool ResetInternalOptions(long login, int channel, int waitTime);
    bool SetModuleState(long login, int channel, int value1, int value2, int waitTime);
    bool RestoreDefaultConfig(long login, int waitTime);
    bool GetCalibratePoints(long login, int channel, CalibPointsRecord* record, int waitTime);
    bool AddCalibratePoint(long login, int channel, const QPoint& first, QPoint& second, bool flag,
                           int waitTime);
    bool RemoveCalibratePoint(long login, int channel, const QPoint& point, int waitTime);
    bool Calibrate(long login, int channel, int waitTime);
    bool SelectPointTrack(long login, int channel, const QPoint& point, int waitTime);
    bool MarkSceneMaxZoom(long login, int channel, int waitTime);

    // --- files ------------------------------------------------------------------
    bool QueryMediaFiles(long login, const char* filter, int filterValue,
                         QList<MediaFileRecord>& files, int waitTime);
    bool QueryAudioFiles(long login, QStringList& files, int waitTime);

    // --- PTZ and video platform ---
    // Handles are 64-bit. The mode-dependent operations (PtzControl and the
    // ones ending in Ex) read g_bPlatformPtz (RealPlayPlatformMode.h) on every
    // call: 0 - first argument the net SDK login, second the channel number;
    // 1 - first argument the platform handle, second the address of the camera
    // code text (const char*, 8-bit). All return true on the SDK's success.
    bool PtzControl(long long login, long long channel, int command, int vSpeed, int hSpeed,
                    bool stop);
    bool NetPtzControl(long long login, int channel, int command, int vSpeed, int hSpeed,
                       bool stop);
    bool PtzSetPreset(long long login, int channel, int preset);
    bool PtzGotoPreset(long long login, int channel, int preset);
    bool PtzRemovePreset(long long login, int channel, int preset);
    bool PtzSetPresetEx(long long login, long long channel, int preset, const char* name);
    bool PtzGotoPresetEx(long long login, long long channel, int preset);
    bool PtzRemovePresetEx(long long login, long long channel, int preset);
    // Click-to-position, x and y in 0..8192 across the picture.
    bool PtzFastGoto(long long login, int channel, int x, int y, int zoom);
    bool PtzFastGotoEx(long long login, long long channel, int x, int y, int zoom);
    bool PtzLocate(long long login, long long channel, int x, int y, int zoom)
    {
        return PtzFastGotoEx(login, channel, x, y, zoom);
    }
    bool PtzExactGoto(long long login, int channel, int pan, int tilt, int zoom);
    bool PtzMoveAbsolutely(long long login, int channel, int value1, int value2, int value3);
    bool PtzOperateSetPreset(long long login, int channel, int preset, int waitTime);
    bool PtzOperateGotoPreset(long long login, int channel, int preset, int waitTime);
    bool PlatformPtzDirection(long long platform, const char* camera, int direction, int speed,
                              bool stop);
    bool PlatformPtzCameraOperation(long long platform, const char* camera, int operation,
                                    int speed, bool stop);
    bool PlatformPtzSetPreset(long long platform, const char* camera, int preset,
                              const char* name);
    bool PlatformPtzGotoPreset(long long platform, const char* camera, int preset);
    bool PlatformPtzRemovePreset(long long platform, const char* camera, int preset);
    bool PlatformPtzSit(long long platform, const char* camera, int x, int y, int zoom);

    // Platform instance and directory (records of kwsdk.h; 0 = success).
    int PlatformCreate(int type);
    int PlatformDestroy();
    int PlatformLogin(const struct tagLoginInfo& info);
    int PlatformLogout();
    long long PlatformHandle() const { return m_hPlatform; }
    // On success the caller owns the arrays; ReleaseGroupInfo and
    // ReleaseChannelInfo free them and null the addresses.
    int PlatformLoadDeviceGroups(const char* groupCode, struct GroupInfo& info);
    // Every device group of the platform of that handle (the host's), loaded
    // for later queries: the SDK's result (0 = success).
    int PlatformLoadAllDeviceGroups(long long platform, int waitTime);
    int PlatformGetChannelInfo(const char* deviceCode, int channelCount,
                               struct ChannelInfoRequest& request);
    static void ReleaseGroupInfo(struct GroupInfo& info);
    static void ReleaseChannelInfo(struct ChannelInfoRequest& request);

private:
    long long m_hPlatform;       // platform SDK handle (64-bit), 0 = none
    QString m_strLastResponse;   // last answer of GetDevCaps / GetDevConfig
};
