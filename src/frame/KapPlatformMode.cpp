#include "KapPlatformMode.h"

// The device adapter defines the flag once its PTZ part is built; until then
// the module holds it.
#if !defined(KAP_HAVE_PLATFORM_PTZ_FLAG)
int g_bPlatformPtz = 0;
#endif
