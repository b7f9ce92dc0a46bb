// Records of the channel analysis configuration: where an analysis channel
// takes its video from ("VideoAnalyseSource") and a remote device the
// analytics device can pull video from.
#pragma once

#include <cstdint>

// "VideoAnalyseSource", one per analysis channel.
struct VideoAnalyseSourceRecord {
    bool enable;              // analysis of the channel switched on
    int32_t sourceType;       // 1: a recorded file on the device
    char filePath[260];       // path of the source file on the device (UTF-8)
    int32_t fileType;         // 2: kind-1 media file; anything else: kind 2
};

// One remote device: an entry of the "RemoteDevice" configuration, as the
// remote device editor reads and writes it.
struct RemoteDeviceRecord {
    uint32_t recordSize;      // 1000 for a device the editor created
    int32_t enable;           // 1 once the device was accepted in the editor
    char name[64];            // device name (first field)
    char ip[32];              // IPv4 address, dotted
    int32_t port;             // device port
    char protocol[32];        // protocol code: "Zenqo3", "ONVIF", "General", "GB2818"
    char userName[64];
    char password[64];        // needed by the analytics device to log in to the source
    char deviceClass[16];     // class code: "IPC", "NVS", "SD", "DVR", "HDVR", "NVR", "SVR"
    char displayName[128];    // device name as shown and compared
    char address[128];        // installation address
    int32_t definition;       // 0 standard, 1 high
    int32_t channelCount;     // number of video channels, 1..255
    char vendor[260];         // vendor code: "Zenqo", "HIKVISION", "UniView", "VIMC"
    int32_t gb28181;          // 1 when the protocol code is "GB2818"
    int32_t localPort;        // local port of the GB28181 link
    char deviceNumber[32];    // GB28181 device number (digits)
};
