// "VideoAnalyseGlobal": the scene of a channel and its scene-wide settings:
// jitter options, the calibration areas with their staffs, and for road
// scenes the subtype, the lanes and the day/night switch times.
#pragma once

#include "RuleRecords.h"

#include <cstdint>

constexpr int KAP_MAX_CALIBRATE_AREAS = 16;   // calibration areas of a scene
constexpr int KAP_MAX_CALIBRATE_STAFFS = 20;  // staffs of one area

// Kinds of a calibration staff.
enum : int32_t {
    KapStaffHorizontal = 1,
    KapStaffVertical = 2,
};

// A staff of known real length drawn in a calibration area.
struct tagCalibrateStaff {
    tagDevicePoint start;
    tagDevicePoint end;
    float length;           // metres
    int32_t kind;           // KapStaffHorizontal or KapStaffVertical
};

struct tagCalibrateArea {
    int32_t regionPointNum;
    tagDevicePoint region[KAP_MAX_SHAPE_POINTS];
    int32_t staffNum;
    tagCalibrateStaff staffs[KAP_MAX_CALIBRATE_STAFFS];
    int32_t valid;          // 1 in every area the pages write
};

constexpr int KAP_MAX_LANES = 16;             // lanes a record holds (the pages edit 8)
constexpr int KAP_MAX_LANE_DIRECTIONS = 16;   // directions of one lane (the pages edit 8)
constexpr int KAP_LANE_UPGOING_LEN = 16;      // bytes of a lane's up-going name
constexpr int KAP_LANE_DOWNGOING_LEN = 20;    // bytes of a lane's down-going name

// Day/night switch modes.
enum : int32_t {
    KapSwitchByColor = 1,
    KapSwitchByBrightness = 2,
};

struct tagClockTime {
    int32_t hour;
    int32_t minute;
    int32_t second;
};

// One road lane: its two boundary lines, their types (1 white solid, 2 white
// dotted, 3 yellow), the allowed directions and the drive direction.
struct tagLaneInfo {
    int32_t number;                                           // 0-based
    int32_t leftLinePointNum;
    tagDevicePoint leftLine[KAP_MAX_SHAPE_POINTS];
    int32_t rightLinePointNum;
    tagDevicePoint rightLine[KAP_MAX_SHAPE_POINTS];
    int32_t leftLineType;
    int32_t rightLineType;
    int32_t directionNum;
    char directions[KAP_MAX_LANE_DIRECTIONS][KAP_RULE_NAME_LEN];  // "Straight", "TurnLeft" ...
    int32_t driveDirection;                                   // 0 approach, 1 leave
    char upGoing[KAP_LANE_UPGOING_LEN];
    char downGoing[KAP_LANE_DOWNGOING_LEN];
};

struct AnalyseGlobalRecord {
    char sceneName[KAP_RULE_NAME_LEN];      // scene type key: "Normal", "Indoor", "ATM" ...
    uint8_t supportJitter;                  // copied from the scene capabilities when packed
    uint8_t supportDejitter;
    int32_t jitter;                         // 0..100
    int32_t dejitter;                       // nonzero: de-jitter on
    int32_t calibrateAreaNum;
    tagCalibrateArea calibrateAreas[KAP_MAX_CALIBRATE_AREAS];
    // Road scenes.
    char subType[KAP_RULE_NAME_LEN];        // "Gate", "Junction" ...
    int32_t laneNum;
    tagLaneInfo lanes[KAP_MAX_LANES];
    int32_t switchMode;                     // KapSwitchByColor or KapSwitchByBrightness
    tagClockTime dayStart;
    tagClockTime dayEnd;
    tagClockTime nightStart;
    tagClockTime nightEnd;
};
