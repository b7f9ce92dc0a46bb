// The rule types of an intelli-track parking dome: U-turn (23), retrograde
// (258), parking (264) and over-yellow-line (267), each rule belonging to one
// scene (its body's scene id). Shapes, bodies and defaults are the
// multi-scene catalogue's for these types; what differs is the set of types
// and the lane rules.
#pragma once

#include "KapRuleTable.h"

#include <functional>

namespace KapParkingRules {

bool IsKnownType(int ruleType);
// Types that refer to the lanes of their scene (23, 258 by number; 267 needs one).
bool IsLaneType(int ruleType);
// Types whose body names one lane by its number.
bool HasLaneNumber(int ruleType);

// The rule table's catalogue: new rules and packed rules carry the scene id
// given by shownScene(); regions take at most maxRegionPoints() points.
KapRuleTable::Catalogue MakeCatalogue(std::function<int()> shownScene, std::function<int()> maxRegionPoints,
                                      const tagTourSplitCaps* const* splitCaps);

// After the lane of this row was deleted: rules on later lanes follow their
// lane's new number, rules on the deleted lane point at no lane (-1).
void FollowRemovedLane(const QList<KapRuleItem*>& rules, int removedRow);

}  // namespace KapParkingRules
