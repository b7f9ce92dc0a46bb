// One media file found on the device (29024 bytes, size field first).
#pragma once

#include <cstdint>

struct MediaFileRecord {
    uint32_t size;            // 29024
    char payload[29020];      // fields laid out by the file query part
};
static_assert(sizeof(MediaFileRecord) == 29024, "MediaFileRecord layout");
