// "IntelliTrackScene": the category of an intelli-track traffic camera, kept
// as its scene mode name: "SingleScene" (a fixed camera with one scene) or
// "MultiScene" (a speed dome with several preset scenes).
#pragma once

#include <cstdint>

constexpr int KAP_SCENE_MODE_LEN = 128;   // bytes of the scene mode name

struct IntelliTrackSceneRecord {
    char sceneMode[KAP_SCENE_MODE_LEN] = {};   // "SingleScene", "MultiScene" (any other: single scene)
};
