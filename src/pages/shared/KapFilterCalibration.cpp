/*
 * Stops a page from filtering by actual size before it has a calibration area, at the first
 * offending filter. Check looks at the global filter, then at the rules in table order.
 */
#include "KapFilterCalibration.h"

#include "KapMessage.h"
#include "KapRuleTable.h"

#include <QCoreApplication>

namespace KapFilterCalibration {

bool NeedsCalibration(const tagObjectFilterInfo& f)
{
    // Mode 1 alone is not enough: with bySize, byArea and byRatio all off, the filter passes.
    return f.measureMode == 1 && (f.bySize || f.byArea || f.byRatio);
}

bool Check(KapRuleTable& rules, const tagObjectFilterInfo& global, bool hasCalibration, const char* context,
           QWidget* messageParent)
{
    if (hasCalibration)
        return true;
    if (NeedsCalibration(global)) {
        ShowMessageBox(KapMessageWarning,
                       QCoreApplication::translate(
                           context, "The object filter adopts the actual size. Please set calibration area first!"),
                       messageParent);
        return false;
    }
    // Must come before the loop, which reads the rule bodies: values still in a shown editor would
    // otherwise be judged by their old state.
    rules.StoreCustomFilterIfShown();
    for (KapRuleItem* item : rules.Items()) {
        if (item->body->customFilterEnable && NeedsCalibration(item->body->customFilter)) {
            ShowMessageBox(KapMessageWarning,
                           QCoreApplication::translate(
                               context,
                               "%1 customized object filter adopts the actual size. Please set calibration area first!")
                               .arg(item->Name()),
                           messageParent);
            return false;
        }
    }
    return true;
}

}  // namespace KapFilterCalibration
