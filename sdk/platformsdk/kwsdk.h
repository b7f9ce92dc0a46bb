// Video platform SDK stand-in: the public interface.
//
// Every function returns 0 on success and a nonzero error code otherwise.
// Handles are 64-bit. Records are plain structs passed by address; texts are
// 8-bit (names UTF-8) and zero-terminated within their fields.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(KWSDK_BUILD)
#  define KWSDK_API __attribute__((visibility("default")))
#else
#  define KWSDK_API
#endif

using KWHandle = long long;

enum KWError : int {
    KWSDK_OK = 0,
    KWSDK_ERROR_INVALID_HANDLE = 1,   // no such SDK instance
    KWSDK_ERROR_NOT_LOGGED_IN = 2,    // the call needs a platform login
    KWSDK_ERROR_PASSWORD = 3,         // wrong user name or password
    KWSDK_ERROR_NO_PLATFORM = 4,      // the server address names no platform profile
    KWSDK_ERROR_NOT_FOUND = 5,        // unknown group, device or camera code
    KWSDK_ERROR_BAD_ARGUMENT = 6,     // null record or out-of-range value
    KWSDK_ERROR_NOT_LOADED = 7,       // the group was not loaded with KWSDK_LoadDGroupInfoLayered
};

// Platform login record (188 bytes). server: a platform profile name under the
// devices directory (for example "platform") or the path of a profile file.
struct tagLoginInfo {
    char szServer[64];
    int32_t nPort;
    char szUser[56];
    char szPassword[56];
    char reserved[8];
};
static_assert(sizeof(tagLoginInfo) == 188, "platform login record");

// --- PTZ records ---------------------------------------------------------------
struct KWPtzDirectionInfo {        // direction codes 1..8
    char szCameraCode[64];
    int32_t nDirection;
    int32_t nSpeed;
    uint8_t bStop;
};
struct KWPtzCameraOperationInfo {  // operation codes: 0 zoom in, 3 zoom out
    char szCameraCode[64];
    int32_t nOperation;
    int32_t nSpeed;
    uint8_t bStop;
};
struct KWPtzPrePointInfo {         // operation 1 go to, 2 set, 3 remove
    char szCameraCode[64];
    int32_t nOperation;
    int32_t nPresetNumber;
    char szPresetName[32];
};
struct KWPtzSitInfo {              // x, y in 0..8192 across the picture
    char szCameraCode[64];
    int32_t nX;
    int32_t nY;
    int32_t nZoom;
};

// --- device groups and channels --------------------------------------------
struct KWLoadGroupRequest {        // 132 bytes
    char szGroupCode[128];
    int32_t nLevel;                // -1: the whole subtree
};
static_assert(sizeof(KWLoadGroupRequest) == 132, "layered load request");

struct KWGroupCountRequest {       // 136 bytes; counts filled by the SDK
    char szGroupCode[128];
    uint32_t nGroupCount;          // sub-groups (first array)
    uint32_t nDeviceCount;         // devices (second array)
};
static_assert(sizeof(KWGroupCountRequest) == 136, "group count request");

// Sub-group entry of GroupInfo's first array.
struct KWGroupEntry {              // 384 bytes
    char szGroupCode[128];
    char szGroupName[128];         // UTF-8
    char reserved[128];
};
static_assert(sizeof(KWGroupEntry) == 384, "group entry");

// Device entry of GroupInfo's second array.
struct KWDeviceEntry {             // 512 bytes
    char szDeviceCode[64];
    char szDeviceName[256];        // UTF-8
    char szUser[64];
    char szPassword[64];
    char szIp[48];
    int32_t nPort;
    int32_t nVendor;               // 0 none, 1 Zenqo, 2 HIKVISION
    int32_t reserved;
    int32_t nChannelCount;
};
static_assert(sizeof(KWDeviceEntry) == 512, "device entry");
static_assert(offsetof(KWDeviceEntry, szIp) == 448 && offsetof(KWDeviceEntry, nPort) == 496 &&
              offsetof(KWDeviceEntry, nVendor) == 500 && offsetof(KWDeviceEntry, nChannelCount) == 508,
              "device entry offsets");

struct KWChannelEntry {            // 320 bytes
    char szCameraCode[64];
    char szChannelName[256];       // UTF-8
};
static_assert(sizeof(KWChannelEntry) == 320, "channel entry");

// Group answer: the caller allocates both arrays with the counts of
// KWSDK_GetDGroupCount (null for a count of 0); the SDK fills at most that many.
struct GroupInfo {
    char szGroupCode[128];
    uint32_t nGroupCount;
    KWGroupEntry* pGroups;
    uint32_t nDeviceCount;
    KWDeviceEntry* pDevices;
};

// Channel answer: the caller allocates nChannelCount entries.
struct ChannelInfoRequest {
    char szDeviceCode[64];
    uint32_t nChannelCount;
    KWChannelEntry* pChannels;
};

extern "C++" {

// --- instance and session ------------------------------------------------------
KWSDK_API int KWSDK_Create(int type, KWHandle* handle);
KWSDK_API int KWSDK_Destroy(KWHandle handle);
KWSDK_API int KWSDK_Login(KWHandle handle, const tagLoginInfo* info, int waitTime);
KWSDK_API int KWSDK_Logout(KWHandle handle, int waitTime);

// --- directory -------------------------------------------------------------------
KWSDK_API int KWSDK_LoadDGroupInfo(KWHandle handle, int waitTime);   // loads every group
KWSDK_API int KWSDK_LoadDGroupInfoLayered(KWHandle handle, const KWLoadGroupRequest* request,
                                          int* reserved, int waitTime);
KWSDK_API int KWSDK_GetDGroupCount(KWHandle handle, KWGroupCountRequest* request);
KWSDK_API int KWSDK_GetDGroupInfo(KWHandle handle, GroupInfo* info);
KWSDK_API int KWSDK_GetChannelInfo(KWHandle handle, ChannelInfoRequest* request);

// --- PTZ -------------------------------------------------------------------------
KWSDK_API int KWSDK_PtzDirection(KWHandle handle, const KWPtzDirectionInfo* info, int waitTime);
KWSDK_API int KWSDK_PtzCameraOperation(KWHandle handle, const KWPtzCameraOperationInfo* info,
                                       int waitTime);
KWSDK_API int KWSDK_PtzPrePointOperation(KWHandle handle, const KWPtzPrePointInfo* info,
                                         int waitTime);
KWSDK_API int KWSDK_PtzSit(KWHandle handle, const KWPtzSitInfo* info, int waitTime);

}  // extern "C++"
