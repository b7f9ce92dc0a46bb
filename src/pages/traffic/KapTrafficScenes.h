// What the traffic pages over a dome's scenes share: the scene modes of the
// "IntelliTrackScene" record (its sceneMode: one scene watched, or several
// scenes on PTZ presets), and the longer wait with which they write their
// rule buffer (the rules of every scene at once).
#pragma once

namespace KapTrafficScenes {
inline constexpr char kSingleScene[] = "SingleScene";
inline constexpr char kMultiScene[] = "MultiScene";
inline constexpr int kRuleWriteWait = 10000;   // milliseconds
}  // namespace KapTrafficScenes
