// The module's only door to the device SDKs: capabilities, configuration
// records, device methods, file queries, PTZ and the video platform.
//
// Record reads and writes return 1 (done), 0 (no answer or refused) or -1
// (the text failed to parse, or the record failed to pack). The adapter shows
// no message and keeps no state between calls but the last answer text and the
// platform handle. Every call blocks for up to its waitTime.
#pragma once

#include "DeviceSdkRecords.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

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
    bool ParseConfigText(const char* name, const QString& text, void* record, int recordSize);
    QString LastResponseText() const;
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

    // --- PTZ and video platform ---------------------------------------------------
    // (declared below by the PTZ/platform part)

private:
    int m_hPlatform;             // platform SDK handle, 0 = none
    QString m_strLastResponse;   // last answer of GetDevCaps / GetDevConfig
};
