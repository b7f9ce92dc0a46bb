// The rule catalogue of the master-slave tracking page: the eleven general
// analytics types the master camera analyses (cross line, cross region, left,
// wander, preservation, move, video abnormality, retrograde, taken away,
// parking, cross fence), with the general catalogue's defaults, shapes and
// packing; the video abnormality rule has no shape in any scene, and one of
// it at most.
#pragma once

#include "KapRuleTable.h"

namespace KapMasterSlaveRules {

bool IsKnownType(int ruleType);
// The catalogue for a rule table; the shape limits come from the records
// at the time a rule is made or packed.
KapRuleTable::Catalogue Catalogue(const tagVideoAnalyseCaps* caps, const tagSceneCaps* scene);

}  // namespace KapMasterSlaveRules
