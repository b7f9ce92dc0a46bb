// Export macro of the settings module: classes marked KAPSETTING_EXPORT are
// the module's interface to its host.
#pragma once

#include <QtGlobal>

#if defined(KAPSETTING_BUILD)
#  define KAPSETTING_EXPORT Q_DECL_EXPORT
#else
#  define KAPSETTING_EXPORT Q_DECL_IMPORT
#endif
