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
// U-turn: a lane follower (tied by the page), then "PreLine", "MiddleLine",
// "ConfirmLine" (2 points each); 258, 264, 267: "Detect Region"; the other
// lane types draw nothing.
QList<QIShapeBase*> CreateShapes(QDrawWidget* pView, int ruleType, const tagRuleRecord& body, int maxRegionPoints);
void PackShapes(QDrawWidget* pView, KapRuleItem* pItem);
// The shape made current when the rule is shown (a U-turn's first line, past its follower).
int CurrentShape(int ruleType);
// A U-turn rule's follower shows pLane (null: nothing); other rules are left alone.
void SetLaneTarget(KapRuleItem* pItem, QIShapeBase* pLane);

}  // namespace KapMultiSceneRules
