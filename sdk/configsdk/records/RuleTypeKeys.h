// Rule type codes of the analytics rules and their keys, the one table of the
// module: the device texts name a rule's type by its key, the pages show the
// key (translated) as the type's name, and the rule editors branch on the
// codes by name.
#pragma once

#include <cstdint>
#include <cstring>

// One entry per rule type: X(code, key). The keys are the devices' own,
// spelling included.
#define KAP_RULE_TYPES(X)               \
    X(2, CrossLineDetection)            \
    X(3, CrossRegionDetection)          \
    X(4, PasteDetection)                \
    X(5, LeftDetection)                 \
    X(6, StayDetection)                 \
    X(7, WanderDetection)               \
    X(8, Preservation)                  \
    X(9, MoveDetection)                 \
    X(10, TailDetection)                \
    X(11, RioterDetection)              \
    X(12, FireDetection)                \
    X(13, SmokeDetection)               \
    X(14, FightDetection)               \
    X(15, FlowStat)                     \
    X(16, NumberStat)                   \
    X(17, CameraCoverdDetection)        \
    X(18, CameraMovedDetection)         \
    X(19, VideoAbnormalDetection)       \
    X(20, VideoBadDetection)            \
    X(23, TrafficUturn)                 \
    X(26, FaceDetection)                \
    X(27, TrafficJam)                   \
    X(258, TrafficRetrograde)           \
    X(262, TrafficOverSpeed)            \
    X(263, TrafficUnderSpeed)           \
    X(264, TrafficParking)              \
    X(266, TrafficCrossLane)            \
    X(267, TrafficOverYellowLine)       \
    X(270, TrafficYellowPlateInLane)    \
    X(274, RunDetection)                \
    X(275, RetrogradeDetection)         \
    X(277, TakenAwayDetection)          \
    X(278, ParkingDetection)            \
    X(279, FaceRecognition)             \
    X(281, TrafficFlowState)            \
    X(283, TrafficVehicleInRoute)       \
    X(286, PrisonerRiseDetection)       \
    X(287, CrossFenceDetection)         \
    X(289, DensityDetection)            \
    X(291, QueueDetection)              \
    X(294, AudioAbnormalDetection)      \
    X(296, ClimbDetection)              \
    X(297, LeaveDetection)              \
    X(301, TrafficPedestrain)           \
    X(302, TrafficThrow)                \
    X(351, HeatMap)

// The codes by key: KapRuleType::CrossLineDetection is 2.
namespace KapRuleType {
enum : int32_t {
#define KAP_RULE_TYPE_CODE(code, key) key = code,
    KAP_RULE_TYPES(KAP_RULE_TYPE_CODE)
#undef KAP_RULE_TYPE_CODE
};
}  // namespace KapRuleType

struct tagRuleTypeKey {
    int32_t code;
    const char* key;
};

inline constexpr tagRuleTypeKey kKapRuleTypeKeys[] = {
#define KAP_RULE_TYPE_KEY(code, key) {code, #key},
    KAP_RULE_TYPES(KAP_RULE_TYPE_KEY)
#undef KAP_RULE_TYPE_KEY
};

// Key of a rule type code; null for a code without one.
inline const char* RuleTypeKey(long long code)
{
    for (const tagRuleTypeKey& k : kKapRuleTypeKeys)
        if (k.code == code)
            return k.key;
    return nullptr;
}

// Code of a rule type key (exact, case-sensitive); false for an unknown key.
inline bool RuleTypeCode(const char* key, int32_t& code)
{
    if (!key)
        return false;
    for (const tagRuleTypeKey& k : kKapRuleTypeKeys)
        if (std::strcmp(k.key, key) == 0) {
            code = k.code;
            return true;
        }
    return false;
}
