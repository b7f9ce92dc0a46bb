// Network SDK stand-in: the public C++ interface by role.
//
// One function per role of the device's network SDK. Argument orders, buffer
// sizes and result meanings are those of the SDK's call contracts: functions
// returning bool report success (the "nonzero" result of the contract).
// Handles are 64-bit and never reused while valid. Every function is safe to
// call from any thread; bad input (unknown names, wrong channels, null or short
// buffers) gives the failure result, never a crash.
#pragma once

#include <cstdint>

#if defined(ZQNETSDK_BUILD)
#  define ZQNETSDK_API __attribute__((visibility("default")))
#else
#  define ZQNETSDK_API
#endif

using ZQHandle = long long;

// Error codes left by the calls (ZQNet_GetLastError, errorCode outputs).
enum ZQNetError : int {
    ZQNET_NOERROR = 0,
    ZQNET_ERROR_INVALID_HANDLE = 1,    // login, find or real-play handle unknown
    ZQNET_ERROR_PASSWORD = 2,          // wrong user name or password
    ZQNET_ERROR_NO_DEVICE = 3,         // address names no device profile
    ZQNET_ERROR_TIMEOUT = 4,           // the device did not answer within the wait
    ZQNET_ERROR_REFUSED = 5,           // the device refused the request
    ZQNET_ERROR_UNSUPPORTED = 6,       // unknown name, method or command
    ZQNET_ERROR_BAD_CHANNEL = 7,       // channel out of range
    ZQNET_ERROR_BAD_ARGUMENT = 8,      // null or short buffer, bad record size
    ZQNET_ERROR_BUFFER_TOO_SMALL = 9,  // the answer does not fit the caller's buffer
    ZQNET_ERROR_BAD_TEXT = 10,         // a configuration text the device cannot read
    ZQNET_ERROR_STORAGE = 11,          // the device could not store the configuration
};

// Real-data callback: one call per stream block, on the stream's own thread.
// dataType is ZQNET_REALDATA_BLOCK: the buffer holds one block of LumStreamBlock.h.
constexpr unsigned long ZQNET_REALDATA_BLOCK = 1;
using ZQRealDataCallback = void (*)(long long realHandle, unsigned long dataType,
                                    unsigned char* buffer, unsigned long size, long long user);

extern "C++" {

// --- session -------------------------------------------------------------
// address: a profile name under the devices directory (for example "general")
// or the path of a profile file. Returns a positive login handle, 0 on failure
// (error holds the reason).
ZQNETSDK_API ZQHandle ZQNet_Login(const char* address, int port, const char* user,
                                  const char* password, int* error);
ZQNETSDK_API bool ZQNet_Logout(ZQHandle login);
ZQNETSDK_API int ZQNet_GetLastError();   // error code of the calling thread's last call

// --- capabilities and configuration (texts) -----------------------------
ZQNETSDK_API bool ZQNet_QueryCaps(ZQHandle login, const char* name, int channel, char* buffer,
                                  int bufferSize, int* errorCode, int waitTime);
ZQNETSDK_API bool ZQNet_GetConfig(ZQHandle login, const char* name, int channel, char* buffer,
                                  int bufferSize, int* errorCode, int waitTime);
ZQNETSDK_API bool ZQNet_SetConfig(ZQHandle login, const char* name, int channel, const char* text,
                                  int bufferSize, int* errorCode, int* restart, int waitTime);

// --- records and methods --------------------------------------------------
// record: the 1828-byte intelligent-capability record (size field set by the caller).
ZQNETSDK_API bool ZQNet_QueryIntelliCaps(ZQHandle login, int channel, void* record, int waitTime);
// Input and output records begin with their own 32-bit size.
ZQNETSDK_API bool ZQNet_CallAnalyseMethod(ZQHandle login, int channel, const char* method,
                                          void* input, void* output, int waitTime);
ZQNETSDK_API bool ZQNet_CallTrackerMethod(ZQHandle login, int channel, const char* method,
                                          void* input, void* output, int waitTime);
ZQNETSDK_API bool ZQNet_ControlDevice(ZQHandle login, int command, void* param, int waitTime);
ZQNETSDK_API bool ZQNet_QueryDevState(ZQHandle login, int type, char* buffer, int length,
                                      int* returnedLength, int waitTime);

// --- files ------------------------------------------------------------------
ZQNETSDK_API ZQHandle ZQNet_FindFileStart(ZQHandle login, int findType, void* query,
                                          void* reserved, int waitTime);
ZQNETSDK_API bool ZQNet_FindFileCount(ZQHandle find, int* count, void* reserved, int waitTime);
ZQNETSDK_API int ZQNet_FindFileFetch(ZQHandle find, int wanted, void* records, int arraySize,
                                     void* reserved, int waitTime);
ZQNETSDK_API bool ZQNet_FindFileClose(ZQHandle find);
ZQNETSDK_API bool ZQNet_QueryFileList(ZQHandle login, void* input, void* output, int waitTime);

// --- PTZ ----------------------------------------------------------------------
ZQNETSDK_API bool ZQNet_PtzControl(ZQHandle login, int channel, int command, int param1,
                                   int param2, int param3, bool stop, void* extra);
ZQNETSDK_API bool ZQNet_PtzControlEx(ZQHandle login, int channel, int command, int param1,
                                     int param2, int param3, bool stop);
ZQNETSDK_API bool ZQNet_PresetRequest(ZQHandle login, void* request, void* response);

// --- live video ----------------------------------------------------------------
// window is unused by the stand-in (pass 0); type 0 is the main stream.
ZQNETSDK_API ZQHandle ZQNet_RealPlayStart(ZQHandle login, int channel, long long window, int type);
ZQNETSDK_API bool ZQNet_SetRealDataCallback(ZQHandle realHandle, ZQRealDataCallback callback,
                                            long long user);
// Joins the stream thread; never call it from inside the callback.
ZQNETSDK_API bool ZQNet_RealPlayStop(ZQHandle realHandle);

}  // extern "C++"
