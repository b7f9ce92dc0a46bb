// Export macro of the device-config library.
#pragma once

#include <QtGlobal>

#if defined(KAPDEVICECONFIG_BUILD)
#  define KAPDEVICECONFIG_EXPORT Q_DECL_EXPORT
#else
#  define KAPDEVICECONFIG_EXPORT Q_DECL_IMPORT
#endif
