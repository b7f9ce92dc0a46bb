// What an analytics page hands the shared rule dialog once its capabilities
// are read: the schedule's section count, the event handler capabilities
// (their ten words, widened) with the tour split modes of the linkage record,
// and the scene's rule capabilities where the page has its scene then.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"

class QRuleConfigDialog;

class KapRuleDialogCaps
{
public:
    // Nothing without a dialog. split is the page's own (the dialog keeps
    // it): it takes the linkage's split modes first. scene null: the scene's
    // capabilities are handed later (or by a sub-page).
    static void HandOver(QRuleConfigDialog* dialog, const tagVideoAnalyseCaps& caps,
                         const BasicEventHandlerCapsRecord& eventCaps, const IntelliCapsRecord& linkage,
                         tagTourSplitCaps* split, tagSceneCaps* scene = nullptr);
};
