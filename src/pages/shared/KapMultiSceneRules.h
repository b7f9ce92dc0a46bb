// The rule types of a multi-scene road dome: seven traffic types (subtype 0),
// each rule belonging to one scene (its body's scene id). Names and body
// fields are those of the traffic catalogue; what differs is the set of
// types, the shapes and the defaults.
#pragma once

#include "KapGeneralRules.h"

class QDrawWidget;
class QIShapeBase;

namespace KapMultiSceneRules {

bool IsKnownType(int ruleType);
// Types that refer to a lane of their scene by its number.
bool IsLaneType(int ruleType);
// Defaults of a new rule (the body is zeroed first, the name left empty).
void SetNewRuleValues(int ruleType, tagRuleRecord* pBody, const tagTourSplitCaps* pSplitCaps);
// U-turn: "PreLine", "MiddleLine", "ConfirmLine" (2 points each); 258, 264,
// 267: "Detect Region"; the lane types draw nothing.
QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int ruleType, const tagRuleRecord& body, int maxRegionPoints);
void PackShapes(QDrawWidget* pView, KapRuleItem* pItem);

}  // namespace KapMultiSceneRules
