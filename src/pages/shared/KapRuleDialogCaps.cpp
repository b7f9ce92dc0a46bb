#include "KapRuleDialogCaps.h"

#include "QKapPageServices.h"
#include "QRuleConfigDialog.h"

void KapRuleDialogCaps::HandOver(QRuleConfigDialog* dialog, const tagVideoAnalyseCaps& caps,
                                 const BasicEventHandlerCapsRecord& eventCaps, const IntelliCapsRecord& linkage,
                                 tagTourSplitCaps* split, tagSceneCaps* scene)
{
    if (!dialog)
        return;
    dialog->SetTimeSectionNum(caps.timeSectionNum);
    *split = TourSplitCaps(&linkage);
    dialog->SetLinkCaps(reinterpret_cast<const int*>(&eventCaps), split);
    if (scene)
        dialog->SetAnalyseCaps(scene);
}
