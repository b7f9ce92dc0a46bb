// Test controls of the emulated device behind the network SDK stand-in:
// profile and state directories, fault plan, call log, time scale, direct
// access to a logged-in device's state and stream control.
//
// The module never includes this header; tests, the demo host and the
// benchmarks do. Every function is safe to call from any thread.
#pragma once

#include "zqnetsdk.h"

#include <string>
#include <thread>
#include <vector>

// Roles of the SDK functions, as the fault plan and the call log name them.
enum class ZQEmuFunction : int {
    Any = 0,
    Login, Logout,
    QueryCaps, GetConfig, SetConfig,
    QueryIntelliCaps, AnalyseMethod, TrackerMethod, ControlDevice, QueryDevState,
    FindFileStart, FindFileCount, FindFileFetch, FindFileClose, QueryFileList,
    PtzControl, PtzControlEx, PresetRequest,
    RealPlayStart, SetRealDataCallback, RealPlayStop,
};
ZQNETSDK_API const char* ZQEmu_FunctionName(ZQEmuFunction function);

// --- directories ----------------------------------------------------------------
// Profiles: the directory set here; else env KAP_DEVICES_DIR; else the source
// tree's devices/ folder. An empty path restores the default.
ZQNETSDK_API void ZQEmu_SetDevicesDir(const std::string& path);
ZQNETSDK_API std::string ZQEmu_DevicesDir();
// State: with a directory set, accepted configuration writes are stored there
// (one folder per profile) and read back by a device created at a later login.
// An empty path switches persistence off. Devices take the directory in force
// when they are created (at the first login to them).
ZQNETSDK_API void ZQEmu_SetStateDir(const std::string& path);
ZQNETSDK_API std::string ZQEmu_StateDir();

// --- fault plan -------------------------------------------------------------------
enum class ZQEmuFaultKind : int {
    NoAnswer,        // waits the caller's waitTime (scaled), fails with ZQNET_ERROR_TIMEOUT
    Refuse,          // fails with ZQNET_ERROR_REFUSED
    MalformedText,   // text answers: answered with a text that is not JSON; others fail BAD_TEXT
    OversizedText,   // text answers: a text longer than the caller's buffer, so the call
                     // fails with ZQNET_ERROR_BUFFER_TOO_SMALL; others fail likewise
    Delay,           // waits value ms (scaled), then the call goes on normally; a delay
                     // above the caller's waitTime fails as a time-out after waitTime
    ErrorCode,       // fails with the error code in value
    StorageFailure,  // the device's storage fails mid-write (SetConfig): ZQNET_ERROR_STORAGE
    InnerZero,       // text answers: the text, a zero byte, then the text again (a reader that
                     // stops at the first zero byte sees a whole text); others fail BAD_TEXT
};

constexpr int ZQEMU_ALWAYS = -1;

struct ZQEmuFault {
    ZQEmuFunction function = ZQEmuFunction::Any;
    std::string name;        // configuration, capability or method name; empty = any
    ZQEmuFaultKind kind = ZQEmuFaultKind::Refuse;
    int value = 0;           // Delay: milliseconds; ErrorCode: the code
    int times = 1;           // how many matching calls it hits; ZQEMU_ALWAYS = every one
    long long login = 0;     // 0 = any login
};

// Faults are matched in the order added; the first match applies and is used up.
ZQNETSDK_API void ZQEmu_AddFault(const ZQEmuFault& fault);
ZQNETSDK_API void ZQEmu_ClearFaults();
ZQNETSDK_API int ZQEmu_PendingFaults();   // faults not used up yet

// --- call log -------------------------------------------------------------------------
struct ZQEmuCall {
    ZQEmuFunction function = ZQEmuFunction::Any;
    long long login = 0;     // login handle (find / real-play functions: their own handle)
    int channel = -1;
    std::string name;        // configuration, capability, method or profile name
    int command = 0;         // PTZ / control command, state or find type
    int param[3] = {0, 0, 0};
    bool stop = false;
    int waitTime = 0;
    std::thread::id thread;
    bool result = false;
    int error = ZQNET_NOERROR;
    std::vector<unsigned char> input;   // copy of the input record (methods, control, PTZ records)
};

ZQNETSDK_API std::vector<ZQEmuCall> ZQEmu_CallLog();
ZQNETSDK_API void ZQEmu_ClearCallLog();

// --- time scale ---------------------------------------------------------------------------
// Every wait of the device (delays, unanswered calls) lasts its time times the
// scale: 0.01 makes a 7000 ms wait last 70 ms. Default 1.
ZQNETSDK_API void ZQEmu_SetTimeScale(double scale);
ZQNETSDK_API double ZQEmu_TimeScale();

// --- direct access to a logged-in device --------------------------------------------------
enum class ZQEmuText : int { Config, Caps };

// Compact text of the value the device serves for (name, channel).
ZQNETSDK_API bool ZQEmu_GetText(long long login, ZQEmuText kind, const std::string& name,
                                int channel, std::string* text);
// Stores a JSON text in memory (not in the state directory); false when the
// text is not JSON. Adds the name when the device did not know it.
ZQNETSDK_API bool ZQEmu_SetText(long long login, ZQEmuText kind, const std::string& name,
                                int channel, const std::string& text);

struct ZQEmuPtzPosition {
    int pan = 0;     // PTZ units, see ZQNetPtzAbsoluteMove
    int tilt = 0;
    int zoom = 1;
    bool moving = false;
};
ZQNETSDK_API bool ZQEmu_GetPtzPosition(long long login, int channel, ZQEmuPtzPosition* position);
ZQNETSDK_API bool ZQEmu_SetPtzPosition(long long login, int channel, const ZQEmuPtzPosition& position);
ZQNETSDK_API bool ZQEmu_GetPreset(long long login, int channel, int preset, ZQEmuPtzPosition* position);

struct ZQEmuMediaFile {
    std::string path;        // device path, backslash separated
    int channel = 0;
    int kind = 2;
    unsigned sizeKB = 0;
};
ZQNETSDK_API bool ZQEmu_AddMediaFile(long long login, const ZQEmuMediaFile& file);
ZQNETSDK_API bool ZQEmu_AddAudioFile(long long login, const std::string& path);
ZQNETSDK_API bool ZQEmu_ClearFiles(long long login);

// Stalls the channel's streams (no blocks while the plays stay open) or resumes them.
ZQNETSDK_API bool ZQEmu_StallStream(long long login, int channel, bool stalled);

// Open logins and running streams of the whole process (for leak checks).
ZQNETSDK_API int ZQEmu_OpenLogins();
ZQNETSDK_API int ZQEmu_RunningStreams();
