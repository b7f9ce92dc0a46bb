// The traffic rule types: which codes exist, the values a new rule of each
// gets, the shapes a region rule draws (a mirror of the page's detect region
// and its own region) and how they go back into the body. The traffic pages
// share this one catalogue and state their differences.
#pragma once

#include "KapGeneralRules.h"

class QDrawWidget;
class QIShapeBase;

namespace KapTrafficRules {

bool IsKnownType(int ruleType);
// Types that watch a region of their own (they draw two shapes).
bool IsRegionType(int ruleType);
// Types that refer to a lane by its number (the body's lane field).
bool IsLaneType(int ruleType);
// Flow rules: kept in "TrafficFlowStat", one per lane, not in "VideoAnalyseRule".
bool IsFlowType(int ruleType);

// Defaults of a new rule of the type (the body is zeroed first; the name is
// left empty): parameters, object and detect types taken from the capability
// entry, schedule of the whole day, alarm handling.
void SetNewRuleValues(int ruleType, tagRuleRecord* pBody, const tagRuleCaps* pCaps,
                      const tagTourSplitCaps* pSplitCaps);

// Shapes of a region rule on the view, in this order: "Max Detect Region", a
// mirror of pDetect (may be null), and "Detect Region" from the body's region
// points with at most maxRegionPoints points. Other types have none.
QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int ruleType, const tagRuleRecord& body,
                                 int maxRegionPoints, QIShapeBase* pDetect);
// Points the mirror of a region rule at pDetect (null: nothing).
void SetMirrorTarget(KapRuleItem* pItem, QIShapeBase* pDetect);
// The rule's own region back into its body.
void PackShapes(QDrawWidget* pView, KapRuleItem* pItem);

}  // namespace KapTrafficRules
