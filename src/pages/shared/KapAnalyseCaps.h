// The capabilities a road page reads before its configurations, in their
// order (analytics, alarm handlers, the tour splits, the scene entry), and
// what the rule dialog is given of them. The traffic pages share it.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"

#include <functional>

class DeviceSdkAdapter;
class QRuleConfigDialog;

namespace KapAnalyseCaps {

// The page's capability records.
struct Records {
    tagVideoAnalyseCaps* caps = nullptr;
    BasicEventHandlerCapsRecord* eventCaps = nullptr;
    IntelliCapsRecord* linkage = nullptr;
};

// Pool thread, records only: the four capability steps, each reported as
// (step, progress) before it runs; the scene entry with the key, or null
// when a read fails or the device has no such scene.
tagSceneCaps* Load(DeviceSdkAdapter& device, long login, int channel, const Records& records, const char* sceneKey,
                   int wait, const std::function<void(int step, int progress)>& report);

// The rule dialog's time sections, linkage and scene; fills splitCaps from the linkage record.
void GiveRuleDialog(QRuleConfigDialog* dialog, const Records& records, tagTourSplitCaps* splitCaps,
                    tagSceneCaps* scene);

}  // namespace KapAnalyseCaps
