// The capability load of a traffic page, in its four steps: the analytics
// capabilities ("devVideoAnalyse.getCaps"), the event handler words
// ("capsManager.get&EventManagerEventHandler"), the split (tour) capabilities
// when the words offer tours, and the "Traffic" scene among the analytics
// capabilities; and the tour split record the rule dialog takes. The load
// runs on the pool thread and touches records only.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"

#include <functional>

class DeviceSdkAdapter;

namespace KapTrafficCaps {

struct Records {
    tagVideoAnalyseCaps* analyse = nullptr;
    BasicEventHandlerCapsRecord* handlers = nullptr;
    IntelliCapsRecord* linkage = nullptr;
};

// Each step is reported first (the base page's step, progress 0 to 3). The
// handler words: a failed read fails, no answer gives the default words (only
// the time schedule). Returns the "Traffic" scene's entry, or null when a
// step failed or the device has no such scene.
tagSceneCaps* Read(DeviceSdkAdapter& device, long login, int channel, const Records& records, int wait,
                   const std::function<void(int step, int progress)>& report);
// The rule dialog's tour split record (at most its capacity of codes).
tagTourSplitCaps SplitCapsOf(const IntelliCapsRecord& linkage);

}  // namespace KapTrafficCaps
