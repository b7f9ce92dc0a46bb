// "devVideoAnalyse.getCaps": the device's analytics capabilities of a channel,
// with the capabilities of every analysis scene it supports.
#pragma once

#include "RuleRecords.h"

#include <cstdint>

constexpr int KAP_MAX_ANALYSE_SCENES = 8;   // scenes of one channel

// The record owns its scenes (sized to what the device sent): make it with
// new or make_unique, reset it by assignment (`*caps = tagVideoAnalyseCaps{}`),
// never with memset.
struct tagVideoAnalyseCaps {
    int32_t maxRules = 0;                              // maximum number of rules of a channel
    int32_t maxRegionPoints = 0;                       // maximum points of a detect or exclude region
    int32_t maxExcludeRegions = 0;                     // exclude regions of a detect region
    int32_t maxLinePoints = 0;                         // points of a rule line
    int32_t timeSectionNum = 0;                        // time sections of a day a schedule may use
    int32_t complexFilter = 0;                         // nonzero: object filters have area and ratio parts
    int32_t sceneCapsNum = 0;                          // valid entries of sceneCaps
    KapBoundedList<tagSceneCaps, KAP_MAX_ANALYSE_SCENES> sceneCaps;
};
