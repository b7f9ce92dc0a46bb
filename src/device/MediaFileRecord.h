// One media file found on the device by a media file query (29024 bytes, the
// size field first; the layout is the network SDK's file record).
#pragma once

#include <cstddef>
#include <cstdint>

struct MediaFileTime {
    int32_t year, month, day, hour, minute, second;   // device local time
};
static_assert(sizeof(MediaFileTime) == 24, "MediaFileTime layout");

struct MediaFileRecord {
    uint32_t size;            // 29024, set before the fetch
    int32_t channel;          // channel that recorded the file, 0-based
    int32_t fileKind;         // kind of media file (the device's code)
    uint32_t fileSizeKB;      // file size in KiB
    MediaFileTime start;      // start of the recording
    MediaFileTime end;        // end of the recording
    int32_t reserved0;
    char path[260];           // full path on the device, zero-terminated
    char reserved[28696];
};
static_assert(offsetof(MediaFileRecord, start) == 16, "MediaFileRecord layout");
static_assert(offsetof(MediaFileRecord, end) == 40, "MediaFileRecord layout");
static_assert(offsetof(MediaFileRecord, path) == 68, "MediaFileRecord layout");
static_assert(sizeof(MediaFileRecord) == 29024, "MediaFileRecord layout");
