// Replaces the page class that the page factory constructs for one
// configuration type (for hosts and tests that bring a page of their own).
// The factory then runs the type's style, checks and dialog configuration
// steps on that page, but no setter of the type's own page class.
#pragma once

#include "KapSettingGlobal.h"

#include <functional>

class QWidget;
class QIKapBaseConfigWidget;

using KapPageMaker = std::function<QIKapBaseConfigWidget*(QWidget* parent)>;

// An empty maker restores the type's own page class.
KAPSETTING_EXPORT void SetKapPageMaker(int type, KapPageMaker maker);
