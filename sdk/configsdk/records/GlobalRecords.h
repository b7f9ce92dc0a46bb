// "VideoAnalyseGlobal": the scene of a channel and its scene-wide settings:
// jitter options and the calibration areas with their staffs.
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

struct AnalyseGlobalRecord {
    char sceneName[KAP_RULE_NAME_LEN];      // scene type key: "Normal", "Indoor", "ATM" ...
    uint8_t supportJitter;                  // copied from the scene capabilities when packed
    uint8_t supportDejitter;
    int32_t jitter;                         // 0..100
    int32_t dejitter;                       // nonzero: de-jitter on
    int32_t calibrateAreaNum;
    tagCalibrateArea calibrateAreas[KAP_MAX_CALIBRATE_AREAS];
    int32_t faceSceneValueA;                // face detection scene: 1 (the device's meaning)
    int32_t faceSceneValueB;                // face detection scene: 2 (the device's meaning)
};
