#include "zqnetsdk.h"
