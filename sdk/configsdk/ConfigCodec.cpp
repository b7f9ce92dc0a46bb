#include "zqconfigsdk.h"
#include "ConfigCodecRegistry.h"
