/*
 * Asks the device for one capability set after another and fills the caller's records, so that a
 * later step can build on what an earlier one stored there. The scene entry handed back points
 * into the analytics record, which must therefore outlive its use. The split codes are copied out
 * of the linkage record afterwards, without asking the device again.
 */
#include "KapTrafficCaps.h"

#include "DeviceSdkAdapter.h"
#include "KapRuleNames.h"
#include "QIKapBaseConfigWidget.h"

#include <algorithm>

namespace KapTrafficCaps {

tagSceneCaps* Read(DeviceSdkAdapter& device, long login, int channel, const Records& r, int wait,
                   const std::function<void(int step, int progress)>& report)
{
    int error = 0;
    report(QIKapBaseConfigWidget::StepAnalyseCaps, 0);
    if (device.GetDevCaps(login, "devVideoAnalyse.getCaps", channel, r.analyse, int(sizeof(tagVideoAnalyseCaps)),
                          &error, wait) < 1)
        return nullptr;

    report(QIKapBaseConfigWidget::StepAlarmCaps, 1);
    const int words = device.GetDevCaps(login, "capsManager.get&EventManagerEventHandler", channel, r.handlers,
                                        int(sizeof(BasicEventHandlerCapsRecord)), &error, wait);
    if (words < 0)
        return nullptr;
    if (words == 0) {
        *r.handlers = BasicEventHandlerCapsRecord{};
        r.handlers->timeSection = 1;
    }

    report(QIKapBaseConfigWidget::StepSplitCaps, 2);
    *r.linkage = IntelliCapsRecord{};
    // The linkage record was emptied just before, so a device without tours leaves it empty and
    // the load goes on without asking.
    if (r.handlers->tour != 0 && !device.QueryIntelliCaps(login, channel, r.linkage, wait))
        return nullptr;

    // The scene is fixed: its capabilities are chosen before the configurations are read.
    report(QIKapBaseConfigWidget::StepSceneCaps, 3);
    const int scenes = std::clamp(int(r.analyse->sceneCapsNum), 0, KAP_MAX_ANALYSE_SCENES);
    for (int i = 0; i < scenes; ++i)
        if (KeyOf(r.analyse->sceneCaps[size_t(i)].sceneName) == "Traffic")
            return &r.analyse->sceneCaps[size_t(i)];
    return nullptr;
}

tagTourSplitCaps SplitCapsOf(const IntelliCapsRecord& linkage)
{
    tagTourSplitCaps split{};
    // Limits the count to the room in codes before copying; a negative count becomes 0 and copies
    // nothing.
    split.count = std::clamp(int(linkage.countA), 0, KAP_MAX_TOUR_SPLITS);
    std::copy_n(linkage.valuesA, split.count, split.codes);
    return split;
}

}  // namespace KapTrafficCaps
