// The check that an object filter in actual size has a scene calibration:
// the page's global filter and each rule's own filter. A filter in actual
// size that filters by size, area or ratio needs at least one calibration
// area; the first that lacks one is named in a warning.
#pragma once

#include "RuleRecords.h"

class KapRuleTable;
class QWidget;

namespace KapFilterCalibration {

// The filter measures in actual size and filters by something.
bool NeedsCalibration(const tagObjectFilterInfo& filter);
// hasCalibration: the page has at least one calibration area. The rules'
// own filters are taken from the table (the custom filter editor's first,
// when shown). Texts in the translation context of the page's class.
bool Check(KapRuleTable& rules, const tagObjectFilterInfo& global, bool hasCalibration, const char* context,
           QWidget* messageParent);

}  // namespace KapFilterCalibration
