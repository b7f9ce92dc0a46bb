// "VideoAnalyseGlobal": the channel-wide analytics settings (scene type,
// jitter, calibration areas and staffs, camera geometry, the lanes of a road
// scene, the plate hints, and the subtype and day/night switch times of a
// road scene).
#pragma once

#include "RuleRecords.h"

#include <cstdint>

constexpr int KAP_MAX_GLOBAL_LANES = 8;      // lanes the pages edit
constexpr int KAP_MAX_LANES = 16;            // lane entries a record holds
constexpr int KAP_MAX_LANE_DIRECTIONS = 16;  // directions of one lane (the pages edit 8)
constexpr int KAP_LANE_UPGOING_LEN = 16;     // bytes of a lane's up-going name
constexpr int KAP_LANE_DOWNGOING_LEN = 20;   // bytes of a lane's down-going name
constexpr int KAP_MAX_PLATE_HINTS = 8;       // plate hint texts
constexpr int KAP_PLATE_HINT_LEN = 32;       // bytes of one plate hint text
constexpr int KAP_MAX_CALIBRATE_AREAS = 16;  // calibration areas of a scene
constexpr int KAP_MAX_CALIBRATE_STAFFS = 20; // staffs of one area

// Kinds of a calibration staff.
enum : int32_t {
    KapStaffHorizontal = 1,
    KapStaffVertical = 2,
};

// One lane of a road scene: its number, its left and right border lines with
// their types (1 white solid, 2 white dotted, 3 yellow), the pre-line (the
// line a vehicle crosses before it reaches the recognition area), the allowed
// directions and the drive direction with its names.
struct tagGlobalLaneInfo {
    int32_t number;                            // 0-based
    int32_t leftLineNum;
    tagDevicePoint leftLine[KAP_MAX_SHAPE_POINTS];
    int32_t rightLineNum;
    tagDevicePoint rightLine[KAP_MAX_SHAPE_POINTS];
    uint8_t preLineValid;                      // non-zero: preLine is in use
    int32_t preLineNum;
    tagDevicePoint preLine[KAP_MAX_SHAPE_POINTS];
    int32_t leftLineType;
    int32_t rightLineType;
    int32_t directionNum;
    char directions[KAP_MAX_LANE_DIRECTIONS][KAP_RULE_NAME_LEN];  // "Straight", "TurnLeft" ...
    int32_t driveDirection;                    // 0 approach, 1 leave
    char upGoing[KAP_LANE_UPGOING_LEN];
    char downGoing[KAP_LANE_DOWNGOING_LEN];
};

// A staff of known real length drawn in a calibration area.
struct tagCalibrateStaff {
    tagDevicePoint start;
    tagDevicePoint end;
    float length;                              // metres
    int32_t kind;                              // KapStaffHorizontal or KapStaffVertical
};

struct tagCalibrateArea {
    int32_t regionPointNum;
    tagDevicePoint region[KAP_MAX_SHAPE_POINTS];
    int32_t staffNum;
    tagCalibrateStaff staffs[KAP_MAX_CALIBRATE_STAFFS];
    int32_t valid;                             // 1 in every area the pages write
};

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

constexpr int KAP_MAX_OTHER_SCENES = 32;     // further scenes of a multi-scene dome
constexpr int KAP_MAX_SCENE_CALIBRATE_AREAS = 1;   // calibration areas of a further scene

// A further scene of a multi-scene dome (scene 1 is the record's head): its
// scene key, plate hints and lanes; on a speed dome with traffic scenes also
// its calibration area and day/night times (as the head's).
struct tagGlobalSceneInfo {
    char sceneName[KAP_RULE_NAME_LEN];
    int32_t plateHintNum;
    char plateHints[KAP_MAX_PLATE_HINTS][KAP_PLATE_HINT_LEN];
    int32_t laneNum;
    tagGlobalLaneInfo lanes[KAP_MAX_GLOBAL_LANES];
    int32_t calibrateAreaNum;
    tagCalibrateArea calibrateAreas[KAP_MAX_SCENE_CALIBRATE_AREAS];
    tagClockTime dayStart;
    tagClockTime dayEnd;
    tagClockTime nightStart;
    tagClockTime nightEnd;
};

// The record owns its lanes and calibration areas (sized to what the device
// sent): reset it by assignment (`*record = AnalyseGlobalRecord{}`), never
// with memset.
struct AnalyseGlobalRecord {
    char sceneName[KAP_RULE_NAME_LEN] = {};    // scene key, as in the scene capabilities
    uint8_t supportJitter = 0;                 // copied from the scene capabilities when packed
    uint8_t supportDejitter = 0;
    int32_t jitter = 0;                        // 0..100
    int32_t dejitter = 0;                      // 0 or 1
    double cameraHeight = 0;                   // metres
    int32_t nearDistance = 0;                  // hundredths of a metre
    int32_t farDistance = 0;                   // hundredths of a metre
    int32_t laneNum = 0;                       // valid entries of lanes
    KapBoundedList<tagGlobalLaneInfo, KAP_MAX_LANES> lanes;
    int32_t plateHintNum = 0;                  // valid entries of plateHints
    char plateHints[KAP_MAX_PLATE_HINTS][KAP_PLATE_HINT_LEN] = {};   // UTF-8, first one in use
    int32_t calibrateAreaNum = 0;
    KapBoundedList<tagCalibrateArea, KAP_MAX_CALIBRATE_AREAS> calibrateAreas;
    // Road scenes.
    char subType[KAP_RULE_NAME_LEN] = {};      // "Gate", "Junction" ...
    int32_t switchMode = 0;                    // KapSwitchByColor or KapSwitchByBrightness
    tagClockTime dayStart = {};
    tagClockTime dayEnd = {};
    tagClockTime nightStart = {};
    tagClockTime nightEnd = {};
    int32_t faceSceneValueA = 0;            // face detection scene: 1 (the device's meaning)
    int32_t faceSceneValueB = 0;            // face detection scene: 2 (the device's meaning)
    // Multi-scene domes: scenes 2, 3, ... in the order of "IntelliTrackScene".
    int32_t otherSceneNum = 0;
    KapBoundedList<tagGlobalSceneInfo, KAP_MAX_OTHER_SCENES> otherScenes;
    double cameraAngle = 0;                 // people counter: the camera's angle value, degrees
};
