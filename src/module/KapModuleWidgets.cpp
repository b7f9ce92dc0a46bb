#include "KapModuleWidgets.h"

#include "ChannelWidgets.h"
#include "FrameWidgets.h"
#include "GeneralPageWidgets.h"
#include "MasterSlavePageWidgets.h"
#include "RuleWidgets.h"
#include "TrafficPageWidgets.h"

#include <mutex>

void RegisterKapModuleWidgets()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterFrameWidgets();
        RegisterRuleWidgets();
        RegisterGeneralPageWidgets();
        RegisterTrafficPageWidgets();
        RegisterMasterSlavePageWidgets();
        RegisterChannelWidgets();
    });
}
