// Test controls of the emulated video platform: the PTZ log and handle base.
#pragma once

#include "kwsdk.h"

#include <string>
#include <vector>

struct KWPtzLogEntry {
    std::string function;      // "PtzDirection", "PtzCameraOperation", "PtzPrePointOperation", "PtzSit"
    KWHandle handle = 0;
    std::string cameraCode;
    int code = 0;              // direction, camera operation or preset operation
    int speed = 0;
    bool stop = false;
    int preset = 0;
    std::string presetName;
    int x = 0, y = 0, zoom = 0;
    int waitTime = 0;
    int result = 0;
};

KWSDK_API std::vector<KWPtzLogEntry> KWSDK_Test_PtzLog();
KWSDK_API void KWSDK_Test_ClearPtzLog();
// Handles handed out by KWSDK_Create from now on start at base (tests use a
// value above 32 bits to catch truncation).
KWSDK_API void KWSDK_Test_SetHandleBase(KWHandle base);
// Calls of a function (by its name without the KWSDK_ prefix) fail with error
// until cleared; an empty name clears every planned failure.
KWSDK_API void KWSDK_Test_FailFunction(const std::string& function, int error);
KWSDK_API int KWSDK_Test_InstanceCount();
// While forced, KWSDK_GetDGroupCount answers these counts for every group, as
// a faulty platform might (0xFFFFFFFF and the like).
KWSDK_API void KWSDK_Test_ForceGroupCounts(bool force, uint32_t groups, uint32_t devices);
