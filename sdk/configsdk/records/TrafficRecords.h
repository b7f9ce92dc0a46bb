// "TrafficFlowStat": the traffic flow statistics of a channel, one entry per
// lane number (entry i holds the flow rule of lane i).
#pragma once

#include "AlarmRecords.h"
#include "RuleRecords.h"
#include "TimeRecords.h"

#include <cstdint>

constexpr int KAP_MAX_FLOW_LANES = 16;   // entries of the flow record (one per lane number)
constexpr int KAP_MAX_FLOW_SCENE_ENTRIES = 32;   // entries of a speed dome's scenes

struct tagTrafficFlowEntry {
    char name[KAP_RULE_NAME_LEN];          // name of the flow rule
    uint8_t present;                       // 1: the lane has a flow rule
    uint8_t enable;
    int32_t period;                        // statistics period, seconds
    tagTimeSection timeSections[KAP_SCHEDULE_SECTIONS];   // day-major (7 x 10)
    tagAlarmMessageInfo eventHandler;
    // Entries of a speed dome's scenes: the scene (PTZ preset) and the lane number in it.
    int32_t sceneId;
    int32_t lane;
};

// The record owns its entries (sized to what the device sent): reset it by
// assignment (`*record = TrafficFlowStatRecord{}`), never with memset.
struct TrafficFlowStatRecord {
    int32_t entryNum = 0;                  // highest lane number with a rule + 1
    KapBoundedList<tagTrafficFlowEntry, KAP_MAX_FLOW_LANES> entries;
    // A speed dome with several scenes: the flow rules of every scene, each entry naming its scene and lane.
    int32_t sceneEntryNum = 0;
    KapBoundedList<tagTrafficFlowEntry, KAP_MAX_FLOW_SCENE_ENTRIES> sceneEntries;
};
