// Module-wide platform mode flag: nonzero routes the adapter's mode-dependent
// PTZ operations through the platform SDK. Written on the GUI thread by the
// exported widget's SetWebDeviceInfo; read by DeviceSdkAdapter on each call.
#pragma once

extern int g_bPlatformPtz;
