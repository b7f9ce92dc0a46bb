// Records of a traffic camera's scenes: the category with, on a speed dome
// that watches several scenes (one per PTZ preset), its scenes and tour
// ("IntelliTrackScene"), and the plate region with the PTZ calibration of
// each scene ("VideoAnalyseCalibrate").
#pragma once

#include "BoundedList.h"
#include "RuleRecords.h"

#include <cstdint>

constexpr int KAP_MAX_TRACK_SCENES = 10;       // scenes (presets) of one dome
constexpr int KAP_MAX_TOUR_POSITIONS = 10;     // positions of the tour
constexpr int KAP_TRACK_SCENE_NAME_LEN = 64;   // bytes of a scene name
constexpr int KAP_MAX_PLATE_CALIBRATES = 32;   // calibration entries a record holds
constexpr int KAP_SCENE_MODE_LEN = 128;        // bytes of the scene mode name

// One scene: its id (the PTZ preset number, 1..10) and its name.
struct tagTrackScene {
    int32_t sceneId;
    char name[KAP_TRACK_SCENE_NAME_LEN];
};

// One tour position: the scene shown and how long the dome stays there.
struct tagTourPosition {
    int32_t sceneId;
    int32_t time;                               // the page's 1..1440
};

// "IntelliTrackScene": the camera's category, and the scenes in table order
// and the tour of a multi-scene dome.
struct IntelliTrackSceneRecord {
    int32_t enable = 0;                         // intelligent tracking on (intelli-track dome page)
    char sceneMode[KAP_SCENE_MODE_LEN] = {};   // "SingleScene", "MultiScene" (any other: single scene)
    int32_t chosenSceneId = 0;                  // the scene watched alone ("SingleScene"; 0: none)
    int32_t tourNum = 0;
    tagTourPosition tours[KAP_MAX_TOUR_POSITIONS] = {};
    int32_t sceneNum = 0;
    tagTrackScene scenes[KAP_MAX_TRACK_SCENES] = {};
};

// The plate region of one scene and the dome's PTZ position that reads it.
struct tagPlateCalibrate {
    int32_t sceneIndex;                         // row of the scene in the table, from 0
    int32_t sceneId;
    int32_t valid;                              // written 1
    int32_t regionFlag;                         // written 1
    int32_t regionPointNum;
    tagDevicePoint region[KAP_MAX_SHAPE_POINTS];
    int32_t ptz[3];                             // the device's position values, kept as given
};

// "VideoAnalyseCalibrate": one entry per scene. The record owns its entries
// (sized to what the device sent): reset it by assignment, never memset.
struct CalibrateRecord {
    int32_t entryNum = 0;
    KapBoundedList<tagPlateCalibrate, KAP_MAX_PLATE_CALIBRATES> entries;
};
