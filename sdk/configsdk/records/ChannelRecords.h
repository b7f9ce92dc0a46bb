// Records of the channel analysis configuration: where an analysis channel
// takes its video from ("VideoAnalyseSource") and the remote devices the
// analytics device can pull video from ("RemoteDevice").
#pragma once

#include "BoundedList.h"

#include <cstdint>

// Video inputs a remote device record holds at most (a platform device
// carries one: the stream address of the bound camera).
constexpr int KAP_REMOTE_VIDEO_INPUTS = 4;
// Remote devices of one "RemoteDevice" configuration at most.
constexpr int KAP_REMOTE_DEVICES = 256;

// One video input of a remote device.
struct VideoInputRecord {
    int32_t enable;           // a platform device's first input is enabled
    char name[64];            // device name
    char deviceId[128];       // device identifier
    char mainStreamUrl[260];  // address of the main stream
    char extraStreamUrl[260]; // address of the extra stream
};

// One remote device: an entry of the "RemoteDevice" configuration, as the
// remote device editor and the real-time channel list read and write it.
struct RemoteDeviceRecord {
    uint32_t recordSize;      // 1000 for a device the editor created
    int32_t enable;           // 1 once the device was accepted in the editor; 0: set aside
    char name[64];            // device identifier (first field)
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
    int32_t videoInputNum;    // video inputs the device returned, 0..KAP_REMOTE_VIDEO_INPUTS
    VideoInputRecord videoInputs[KAP_REMOTE_VIDEO_INPUTS];
};

// "VideoAnalyseSource", one per analysis channel.
struct VideoAnalyseSourceRecord {
    bool enable;              // analysis of the channel switched on
    int32_t remoteChannel;    // channel on the remote device, from 0
    int32_t streamType;       // 1 main stream, 2 extra stream 1, 3 extra stream 2
    char remoteDevice[128];   // name of the remote device ("RemoteDevice" displayName)
    int32_t deviceDetails;    // 1: device holds the details of a platform channel
    RemoteDeviceRecord device;  // device details of a platform channel
    int32_t sourceType;       // 1: a recorded file on the device
    char filePath[260];       // path of the source file on the device (UTF-8)
    int32_t fileType;         // 2: kind-1 media file; anything else: kind 2
};

// "RemoteDevice" (channel -1): the device's remote devices, in its order.
struct RemoteDeviceListRecord {
    int32_t deviceNum;
    KapBoundedList<RemoteDeviceRecord, KAP_REMOTE_DEVICES> devices;
};
