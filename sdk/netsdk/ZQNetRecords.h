// Records that the network SDK reads or fills, with their byte layouts.
//
// Every record begins with a 32-bit size field that the caller sets to the
// record's own size; the SDK refuses a record whose size field is wrong
// (ZQNET_ERROR_BAD_ARGUMENT). Records that carry an address use the natural
// 64-bit layout: the address sits on an 8-byte boundary and the size field
// holds sizeof of the record as declared here.
#pragma once

#include <cstddef>
#include <cstdint>

// --- intelligent capability record (ZQNet_QueryIntelliCaps) -------------------
struct ZQNetIntelliCaps {
    uint32_t size;          // 1828
    int32_t countA;
    int32_t valuesA[64];
    int32_t b1, b2, b3;
    uint32_t b4;
    int32_t countC;
    int32_t valuesC[64];
    int32_t valuesD[256];
    int32_t countD;         // follows its array
    int32_t countE;
    int32_t valuesE[64];
};
static_assert(sizeof(ZQNetIntelliCaps) == 1828, "ZQNetIntelliCaps layout");
static_assert(offsetof(ZQNetIntelliCaps, b1) == 264, "ZQNetIntelliCaps layout");
static_assert(offsetof(ZQNetIntelliCaps, countC) == 280, "ZQNetIntelliCaps layout");
static_assert(offsetof(ZQNetIntelliCaps, valuesD) == 540, "ZQNetIntelliCaps layout");
static_assert(offsetof(ZQNetIntelliCaps, countD) == 1564, "ZQNetIntelliCaps layout");
static_assert(offsetof(ZQNetIntelliCaps, valuesE) == 1572, "ZQNetIntelliCaps layout");

// --- method records ----------------------------------------------------------------
// Argument-less methods take this 4-byte record as input and output.
struct ZQNetEmptyRecord {
    uint32_t size;          // 4
};

// "devVideoAnalyse.setModuleState" input.
struct ZQNetModuleStateInput {
    uint32_t size;          // 12
    int32_t value1;
    int32_t value2;
};
static_assert(sizeof(ZQNetModuleStateInput) == 12, "ZQNetModuleStateInput layout");

// "devVideoAnalyse.testCalibrateWithScreenPoints" input: a staff's two end
// points in the 8192-based picture space and its kind (0 horizontal, 1 vertical).
struct ZQNetCalibrateTestInput {
    uint32_t size;          // 16
    int16_t x1, y1, x2, y2;
    int32_t kind;
};
static_assert(sizeof(ZQNetCalibrateTestInput) == 16, "ZQNetCalibrateTestInput layout");

// ... output: the real length of the staff in metres.
struct ZQNetCalibrateTestOutput {
    uint32_t size;          // 16
    int32_t reserved;
    double length;
};
static_assert(sizeof(ZQNetCalibrateTestOutput) == 16, "ZQNetCalibrateTestOutput layout");

struct ZQNetTrackerPointPair {
    uint32_t size;          // 12
    int16_t firstX, firstY, secondX, secondY;
};
static_assert(sizeof(ZQNetTrackerPointPair) == 12, "ZQNetTrackerPointPair layout");

// "masterSlaveTracker.addCalibratePoint" input and output.
struct ZQNetAddPointInput {
    uint32_t size;          // 20
    uint32_t flag;          // 0 or 1
    ZQNetTrackerPointPair points;
};
static_assert(sizeof(ZQNetAddPointInput) == 20, "ZQNetAddPointInput layout");

struct ZQNetPointOutput {
    uint32_t size;          // 8
    int16_t x, y;
};
static_assert(sizeof(ZQNetPointOutput) == 8, "ZQNetPointOutput layout");

// "masterSlaveTracker.removeCalibratePoint" / "selectPointTrack" input.
using ZQNetPointInput = ZQNetPointOutput;

// "masterSlaveTracker.getCalibratePoints" output.
struct ZQNetCalibPoints {
    uint32_t size;          // 3080
    int32_t count;
    ZQNetTrackerPointPair points[256];
};
static_assert(sizeof(ZQNetCalibPoints) == 3080, "ZQNetCalibPoints layout");

// --- device control ------------------------------------------------------------------
constexpr int ZQNET_CTRL_RESTORE_DEFAULT = 110;   // parameter: ZQNetRestoreParam

struct ZQNetRestoreParam {
    int32_t mask;           // 4096: analytics configuration
    int32_t reserved;       // 0
};

// --- device state (ZQNet_QueryDevState) ------------------------------------------------
constexpr int ZQNET_DEVSTATE_INFO = 15;   // ZQNetDevStateInfo, 1004 bytes
constexpr int ZQNET_DEVSTATE_PTZ = 54;    // ZQNetPtzState, 1028 bytes

struct ZQNetDevStateInfo {
    char serial[48];        // serial number, zero-terminated
    uint8_t channels;       // number of video channels
    char deviceType[64];    // device type text, offset 49
    uint8_t analyseChannels;
    char reserved[890];
};
static_assert(offsetof(ZQNetDevStateInfo, deviceType) == 49, "ZQNetDevStateInfo layout");
static_assert(sizeof(ZQNetDevStateInfo) == 1004, "ZQNetDevStateInfo layout");

// Word 0 selects the channel (an out-of-range value selects channel 0 and is
// replaced by 0); words 1 to 3 receive pan, tilt and zoom in PTZ units.
struct ZQNetPtzState {
    int32_t channel;
    int32_t pan, tilt, zoom;
    char reserved[1012];
};
static_assert(sizeof(ZQNetPtzState) == 1028, "ZQNetPtzState layout");

// --- file find (ZQNet_FindFileStart type 4) --------------------------------------------
constexpr int ZQNET_FIND_MEDIA_FILES = 4;

struct ZQNetMediaQuery {
    uint32_t size;          // 6080
    uint32_t reserved0;
    const char* filter;     // path filter text: files whose path contains it; null or empty = all
    int32_t fileKind;       // kind of media file; 0 = any
    char reserved[6060];
};
static_assert(offsetof(ZQNetMediaQuery, filter) == 8, "ZQNetMediaQuery layout");
static_assert(offsetof(ZQNetMediaQuery, fileKind) == 16, "ZQNetMediaQuery layout");
static_assert(sizeof(ZQNetMediaQuery) == 6080, "ZQNetMediaQuery layout");

struct ZQNetFileTime {
    int32_t year, month, day, hour, minute, second;
};

struct ZQNetMediaFile {
    uint32_t size;          // 29024, set by the caller in every entry
    int32_t channel;
    int32_t fileKind;
    uint32_t fileSizeKB;
    ZQNetFileTime start;    // offset 16
    ZQNetFileTime end;      // offset 40
    int32_t reserved0;
    char path[260];         // offset 68, local 8-bit, zero-terminated
    char reserved[28696];
};
static_assert(offsetof(ZQNetMediaFile, path) == 68, "ZQNetMediaFile layout");
static_assert(sizeof(ZQNetMediaFile) == 29024, "ZQNetMediaFile layout");

// --- file list query (ZQNet_QueryFileList) ------------------------------------------------
constexpr int ZQNET_FILELIST_AUDIO = 1;

struct ZQNetFileListInput {
    uint32_t size;          // 16
    int32_t channel;        // 0
    int32_t first;          // index of the first entry wanted
    int32_t kind;           // ZQNET_FILELIST_AUDIO
};
static_assert(sizeof(ZQNetFileListInput) == 16, "ZQNetFileListInput layout");

struct ZQNetAudioFile {
    uint32_t size;          // 392, set by the caller in every entry
    int32_t index;
    char path[384];         // offset 8, local 8-bit, zero-terminated
};
static_assert(offsetof(ZQNetAudioFile, path) == 8, "ZQNetAudioFile layout");
static_assert(sizeof(ZQNetAudioFile) == 392, "ZQNetAudioFile layout");

struct ZQNetFileListOutput {
    uint32_t size;          // 24
    uint32_t reserved0;
    ZQNetAudioFile* files;  // caller's array
    int32_t capacity;       // entries in the array
    int32_t returned;       // filled by the SDK
};
static_assert(offsetof(ZQNetFileListOutput, files) == 8, "ZQNetFileListOutput layout");
static_assert(sizeof(ZQNetFileListOutput) == 24, "ZQNetFileListOutput layout");

// --- PTZ ------------------------------------------------------------------------------
enum ZQNetPtzCommand : int {
    ZQNET_PTZ_UP = 0,
    ZQNET_PTZ_DOWN = 1,
    ZQNET_PTZ_LEFT = 2,
    ZQNET_PTZ_RIGHT = 3,
    ZQNET_PTZ_ZOOM_IN = 4,
    ZQNET_PTZ_ZOOM_OUT = 5,
    ZQNET_PTZ_PRESET_GOTO = 10,     // param2: preset number
    ZQNET_PTZ_PRESET_SET = 11,
    ZQNET_PTZ_PRESET_REMOVE = 12,
    ZQNET_PTZ_LEFT_UP = 32,
    ZQNET_PTZ_RIGHT_UP = 33,
    ZQNET_PTZ_LEFT_DOWN = 34,
    ZQNET_PTZ_RIGHT_DOWN = 35,
    ZQNET_PTZ_FAST_GOTO = 51,       // extended: x, y in -8192..8192 from the picture centre, zoom
    ZQNET_PTZ_EXACT_GOTO = 67,      // extended: pan, tilt, zoom
    ZQNET_PTZ_MOVE_ABSOLUTE = 69,   // extra record ZQNetPtzAbsoluteMove
};

// PTZ units: pan 0..3599 (tenths of a degree), tilt 0..900 (tenths of a degree
// below the horizon), zoom 1..128 (zoom step; 1 = widest).
struct ZQNetPtzAbsoluteMove {
    int32_t pan, tilt, zoom;
    char reserved0[32];
    float panSpeed, tiltSpeed, zoomSpeed;   // offsets 44, 48, 52
    char reserved1[96];
};
static_assert(offsetof(ZQNetPtzAbsoluteMove, panSpeed) == 44, "ZQNetPtzAbsoluteMove layout");
static_assert(sizeof(ZQNetPtzAbsoluteMove) == 152, "ZQNetPtzAbsoluteMove layout");

struct ZQNetPresetValue {
    uint32_t size;          // 8
    int32_t preset;
};

enum ZQNetPresetOperation : int { ZQNET_PRESET_SET = 0, ZQNET_PRESET_GOTO = 1 };

struct ZQNetPresetRequest {
    uint32_t size;          // 32
    int32_t channel;
    int32_t operation;      // ZQNetPresetOperation
    uint32_t reserved0;
    ZQNetPresetValue* value;
    uint32_t valueSize;     // 8
    int32_t waitTime;
};
static_assert(offsetof(ZQNetPresetRequest, value) == 16, "ZQNetPresetRequest layout");
static_assert(sizeof(ZQNetPresetRequest) == 32, "ZQNetPresetRequest layout");

struct ZQNetPresetResponse {
    uint32_t size;          // 4
};
