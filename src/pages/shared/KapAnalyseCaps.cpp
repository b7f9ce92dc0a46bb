/*
 * Reads a channel's capability records step by step and hands them to the rule dialog. Load gives
 * up at the first failed read, so later records may be unfilled when it returns null. The scene
 * entry it returns points into the analytics record, which must therefore outlive the entry's use
 * in GiveRuleDialog.
 */
#include "KapAnalyseCaps.h"

#include "DeviceSdkAdapter.h"
#include "KapRuleNames.h"
#include "QIKapBaseConfigWidget.h"
#include "QRuleConfigDialog.h"

#include <algorithm>
#include <cstring>

namespace KapAnalyseCaps {

tagSceneCaps* Load(DeviceSdkAdapter& device, long login, int channel, const Records& r, const char* sceneKey,
                   int wait, const std::function<void(int, int)>& report)
{
    int error = 0;
    report(QIKapBaseConfigWidget::StepAnalyseCaps, 0);
    if (device.GetDevCaps(login, "devVideoAnalyse.getCaps", channel, r.caps, int(sizeof(tagVideoAnalyseCaps)),
                          &error, wait) < 1)
        return nullptr;

    report(QIKapBaseConfigWidget::StepAlarmCaps, 1);
    const int handlers = device.GetDevCaps(login, "capsManager.get&EventManagerEventHandler", channel, r.eventCaps,
                                           int(sizeof(BasicEventHandlerCapsRecord)), &error, wait);
    if (handlers < 0)
        return nullptr;
    if (handlers == 0) {
        // No such capability: the schedule alone.
        *r.eventCaps = BasicEventHandlerCapsRecord{};
        r.eventCaps->timeSection = 1;
    }

    report(QIKapBaseConfigWidget::StepSplitCaps, 2);
    *r.linkage = IntelliCapsRecord{};
    // The linkage is asked for only when the handlers report a tour. Otherwise the record stays
    // zeroed, and GiveRuleDialog makes an empty split list of it.
    if (r.eventCaps->tour != 0 && !device.QueryIntelliCaps(login, channel, r.linkage, wait))
        return nullptr;

    report(QIKapBaseConfigWidget::StepSceneCaps, 3);
    // The count comes from the device, so it is bounded to the array: -1 gives no pass at all.
    const int count = std::clamp(int(r.caps->sceneCapsNum), 0, KAP_MAX_ANALYSE_SCENES);
    for (int i = 0; i < count; ++i)
        if (KeyOf(r.caps->sceneCaps[i].sceneName) == sceneKey)
            return &r.caps->sceneCaps[i];
    return nullptr;
}

void GiveRuleDialog(QRuleConfigDialog* dialog, const Records& r, tagTourSplitCaps* splitCaps, tagSceneCaps* scene)
{
    *splitCaps = tagTourSplitCaps{};
    // Bounds the copy below, and happens before the dialog test so that splitCaps is filled
    // without a dialog too.
    splitCaps->count = std::clamp(int(r.linkage->countA), 0, KAP_MAX_TOUR_SPLITS);
    std::memcpy(splitCaps->codes, r.linkage->valuesA, sizeof(int32_t) * size_t(splitCaps->count));
    if (!dialog)
        return;
    dialog->SetTimeSectionNum(r.caps->timeSectionNum);
    dialog->SetLinkCaps(reinterpret_cast<const int*>(r.eventCaps), splitCaps);
    dialog->SetAnalyseCaps(scene);
}

}  // namespace KapAnalyseCaps
