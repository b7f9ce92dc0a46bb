// One analysis channel as a channel list holds it: the file list links it to
// a media file, the real-time list to a remote device.
#pragma once

#include "ChannelRecords.h"
#include "MediaFileRecord.h"

struct tagChannelSourceInfo {
    int nChannel = 0;                              // analysis channel, from 0
    VideoAnalyseSourceRecord stuSource{};          // as read, then as edited
    const MediaFileRecord* pMediaFile = nullptr;   // file list: the assigned file, or null
    RemoteDeviceRecord* pRemoteDevice = nullptr;   // real-time list: the bound device, or null
    bool bRead = false;                            // the device answered the read
    bool bSourceChanged = false;                   // the user bound or released this channel's source
};
