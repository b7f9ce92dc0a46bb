// "VideoAnalyseGlobal": the analysis scene of a channel and its scene-wide
// values. The calibration areas join this record with the page that edits them.
#pragma once

#include "RuleRecords.h"

#include <cstdint>

struct AnalyseGlobalRecord {
    char sceneName[KAP_RULE_NAME_LEN];  // scene key, as in the scene capabilities
    int32_t jitter;                     // 0..100
    int32_t dejitter;                   // 0 or 1
};
