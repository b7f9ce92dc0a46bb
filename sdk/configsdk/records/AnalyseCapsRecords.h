// "devVideoAnalyse.getCaps": the device's analytics capabilities of a channel,
// with the capabilities of every analysis scene it supports.
#pragma once

#include "RuleRecords.h"

#include <cstdint>

constexpr int KAP_MAX_ANALYSE_SCENES = 8;   // scenes of one channel

struct tagVideoAnalyseCaps {
    int32_t maxRules;                                  // maximum number of rules of a channel
    int32_t maxRegionPoints;                           // maximum points of a detect or exclude region
    int32_t maxExcludeRegions;                         // exclude regions of a detect region
    int32_t maxLinePoints;                             // points of a rule line
    int32_t timeSectionNum;                            // schedule sections per day the device offers
    int32_t complexFilter;                             // nonzero: object filters have area and ratio parts
    int32_t sceneCapsNum;                              // valid entries of sceneCaps
    tagSceneCaps sceneCaps[KAP_MAX_ANALYSE_SCENES];
};
