// Fills the UI loader's table with the widget classes of every area, once.
// The exported widgets call it when they are constructed; a host or test that
// builds pages or editors on their own calls it before loading their forms.
#pragma once

#include "KapSettingGlobal.h"

KAPSETTING_EXPORT void RegisterKapModuleWidgets();
