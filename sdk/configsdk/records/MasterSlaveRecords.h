// Records of master-slave tracking: the tracker capabilities of a master
// channel ("capsManager.get&MasterSlaveTracker") and its tracking
// configuration ("MasterSlaveTrackerGlobal").
#pragma once

#include "BoundedList.h"

#include <cstdint>

constexpr int KAP_TRACKER_TEXT_LEN = 64;       // bytes of a camera, scene or dome type text
constexpr int KAP_MAX_TRACKER_TYPES = 64;      // camera or dome entries of one record
constexpr int KAP_TRACKER_MODES = 6;           // tracking modes 0..5

// A camera type with one of its scene types ("Usual Lens" ...).
struct tagTrackerCameraType {
    char cameraType[KAP_TRACKER_TEXT_LEN];
    char sceneType[KAP_TRACKER_TEXT_LEN];
};

// A dome type with a value text of the device.
struct tagTrackerDomeType {
    char domeType[KAP_TRACKER_TEXT_LEN];
    char value[KAP_TRACKER_TEXT_LEN];
};

// "capsManager.get&MasterSlaveTracker": which tracking modes the device
// supports, and the camera and dome types it knows (one entry per pair).
// Both records own their type entries (sized to what the device sent): reset
// them by assignment (`record = Record{}`), never with memset.
struct MasterSlaveTrackerCapsRecord {
    uint8_t supportModes[KAP_TRACKER_MODES] = {};            // 1: tracking mode i is supported
    int32_t cameraTypeNum = 0;
    KapBoundedList<tagTrackerCameraType, KAP_MAX_TRACKER_TYPES> cameraTypes;
    int32_t domeTypeNum = 0;
    KapBoundedList<tagTrackerDomeType, KAP_MAX_TRACKER_TYPES> domeTypes;
};

// "MasterSlaveTrackerGlobal": tracking options of a master-slave pair, kept
// on the master channel.
struct MasterSlaveTrackerGlobalRecord {
    float pollTrackTime = 0;        // seconds
    float selectPointTrackTime = 0; // seconds
    int32_t zoomType = 0;           // 0 StationaryExpectMulti, 1 KAPAdaptive, 2 ExpectMultiAdaptive
    int32_t trackMode = 0;          // 0 alarm, 2 auto object, 4 mix, 5 slave self tracking
    int32_t trackZoomLevel = 0;     // -5..5
    int32_t cameraTypeNum = 0;
    KapBoundedList<tagTrackerCameraType, KAP_MAX_TRACKER_TYPES> cameraTypes;
    int32_t domeTypeNum = 0;
    KapBoundedList<tagTrackerDomeType, KAP_MAX_TRACKER_TYPES> domeTypes;
};
