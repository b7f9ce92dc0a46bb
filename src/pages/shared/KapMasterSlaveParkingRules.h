// The rule types of a master-slave road camera's parking widget: retrograde
// (258), parking (264) and over-yellow-line (267) with a detect region (the
// multi-scene catalogue's shapes and defaults for these types), and parking
// detection (278) with a parking region and an own object filter. A new rule
// takes the first object type of its capability entry. Retrograde and
// over-yellow-line rules refer to the lanes by their row.
#pragma once

#include "KapGeneralRules.h"

class QDrawWidget;
class QIShapeBase;

namespace KapMasterSlaveParkingRules {

bool IsKnownType(int ruleType);
// Types checked against the lanes (258 by its lane number, 267 needs a lane).
bool IsLaneType(int ruleType);
// Types whose body holds the rule's own object filter.
bool HasCustomFilter(int ruleType);
// Defaults of a new rule (the body is zeroed first, the name left empty): the
// first object type of the capability entry, the whole-day schedule, alarm
// handling, and per type lane 0 (258), 30 s delay and 60 s allowed parking
// (264), 10 s allowed parking (278).
void SetNewRuleValues(int ruleType, tagRuleRecord* pBody, const tagRuleCaps* pCaps,
                      const tagTourSplitCaps* pSplitCaps);
// The rule's one region: "Detect Region" with at most maxRegionPoints points,
// or for 278 "Parking Region" with the region shape's own limit.
QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int ruleType, const tagRuleRecord& body, int maxRegionPoints);
void PackShapes(QDrawWidget* pView, KapRuleItem* pItem);

}  // namespace KapMasterSlaveParkingRules
