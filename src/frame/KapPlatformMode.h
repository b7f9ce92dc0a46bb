// The module-wide platform PTZ flag (nonzero: the adapter's PTZ operations go
// through the platform SDK), written by the exported widget's SetWebDeviceInfo.
#pragma once

#if __has_include("RealPlayPlatformMode.h")
#include "RealPlayPlatformMode.h"
#else
extern int g_bPlatformPtz;
#endif
