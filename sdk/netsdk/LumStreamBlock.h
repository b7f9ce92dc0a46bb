// Stream block format shared by the emulated device's streams and the player
// stand-in: a small fixed header followed by the picture payload.
#pragma once

#include <cstdint>

enum LumBlockFormat : uint32_t {
    LUM_BLOCK_JPEG = 1,    // payload is a JPEG file
    LUM_BLOCK_RGB32 = 2,   // payload is width*height 0xffRRGGBB pixels, rows top to bottom
};

struct LumBlockHeader {
    uint32_t magic;        // LUM_BLOCK_MAGIC
    uint32_t headerSize;   // sizeof(LumBlockHeader)
    uint32_t format;       // LumBlockFormat
    uint32_t width;
    uint32_t height;
    uint32_t payloadSize;  // bytes after the header
    uint64_t frameNumber;
    uint64_t timestampUs;  // steady clock of the producer, microseconds
};

constexpr uint32_t LUM_BLOCK_MAGIC = 0x464D554C;  // "LUMF"
static_assert(sizeof(LumBlockHeader) == 40, "stream block header layout");
