// Records of the analytics rules: device points, the object size filter, the
// scene and rule capabilities, one rule's parameters and the analysis modules.
#pragma once

#include "AlarmRecords.h"
#include "BoundedList.h"
#include "RuleTypeKeys.h"
#include "TimeRecords.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>

// Capacities of the rule records.
constexpr int KAP_RULE_NAME_LEN = 128;        // bytes of a name or key text
constexpr int KAP_MAX_OBJECT_TYPES = 16;      // object type names of a rule
constexpr int KAP_MAX_CAPS_NAMES = 16;        // action / detect type names of a rule capability
constexpr int KAP_MAX_FACE_TYPES = 8;         // face type names
constexpr int KAP_MAX_RULE_CAPS = 128;        // rule capability entries of a scene
constexpr int KAP_MAX_RULE_ACTIONS = 4;       // action codes stored in a rule
constexpr int KAP_MAX_DETECT_TYPES = 8;       // detect type codes stored in a rule
constexpr int KAP_MAX_SPEED_DETECT_TYPES = 4; // of which a move detection rule stores at most 4
constexpr int KAP_MAX_TRIGGER_POSITIONS = 8;  // alarm (trigger) positions of a rule
constexpr int KAP_MAX_TRIGGER_MODES = 64;     // trigger modes of a leave detection rule
constexpr int KAP_MAX_CALIBRATE_BOXES = 10;   // calibration boxes of one object filter part
constexpr int KAP_MAX_ANALYSE_MODULES = 32;   // modules of "VideoAnalyseModule"
constexpr int KAP_DEVICE_COORD_MAX = 8191;    // device coordinates run 0..8191 on each axis
constexpr int KAP_MAX_SHAPE_POINTS = 20;      // points of a region or line of a rule or module
constexpr int KAP_MAX_EXCLUDE_REGIONS = 10;   // exclude regions of a module
constexpr int KAP_MAX_SCENE_SUBTYPES = 8;     // subtypes of a scene ("Gate", "Junction" ...)
constexpr int KAP_MAX_ATM_REGIONS = 10;       // ATM regions (screen, keyboard, card) of a module

// A point in the device's coordinate space (0..8191 on each axis). Point
// lists are arrays of these with a separate count.
struct tagDevicePoint {
    int32_t x;
    int32_t y;
};

// A single dot in device space, stored as two 16-bit values.
struct tagShortDevicePoint {
    int16_t x;
    int16_t y;
};

// Width and height of a filter rectangle in device space (or metres in the
// metric measure mode).
struct tagFilterSize {
    float width;
    float height;
};

// One calibration box of a filter part: a rectangle of the part's proportions
// centred at center, scale = its outer width / the reference box's outer width.
struct tagCalibrateBox {
    tagDevicePoint center;
    float scale;
};

// Object size filter: size, area and ratio parts, each switched on by its
// by-flag. The *Valid flags are 1 in every filter the editor writes.
struct tagObjectFilterInfo {
    int32_t sizeBoxNum;                                 // 0..10
    tagCalibrateBox sizeBoxes[KAP_MAX_CALIBRATE_BOXES];
    uint8_t measureModeValid;
    uint8_t measureMode;                                // 0 pixel, 1 metric, 2 calibrated pixel
    uint8_t filterTypeValid;
    uint8_t filterType;                                 // 0 by length, 1 by area, 2 by width and height
    uint8_t minSizeValid;
    uint8_t maxSizeValid;
    tagFilterSize minSize;                              // inner rectangle of the reference size box
    tagFilterSize maxSize;                              // outer rectangle of the reference size box
    uint8_t areaValid;                                  // area part
    uint8_t minAreaValid;
    uint8_t maxAreaValid;
    uint8_t minAreaSizeValid;
    uint8_t maxAreaSizeValid;
    uint8_t byArea;                                     // area part on
    float minArea;
    float maxArea;
    tagFilterSize minAreaSize;
    tagFilterSize maxAreaSize;
    uint8_t ratioValid;                                 // ratio part
    uint8_t minRatioValid;
    uint8_t maxRatioValid;
    uint8_t minRatioSizeValid;
    uint8_t maxRatioSizeValid;
    uint8_t byRatio;                                    // ratio part on
    double minRatio;                                    // width / height
    double maxRatio;
    tagFilterSize minRatioSize;                         // the ratio shape's vertical bar
    tagFilterSize maxRatioSize;                         // the ratio shape's horizontal bar
    int32_t areaBoxNum;                                 // 0..10
    tagCalibrateBox areaBoxes[KAP_MAX_CALIBRATE_BOXES];
    int32_t ratioBoxNum;                                // 0 or 1
    tagCalibrateBox ratioBoxes[KAP_MAX_CALIBRATE_BOXES];
    uint8_t sizeValid;                                  // size part
    uint8_t bySize;                                     // size part on
    // The frame the sizes are measured in (a smart camera rule's size filter).
    int32_t frameValid;                                 // non-zero: the frame below holds
    int32_t frameWidth;
    int32_t frameHeight;
};

// One rule type a scene supports, with the names its parameters may take.
struct tagRuleCaps {
    int32_t ruleType;                                           // rule type code
    int32_t objectTypeNum;
    char objectTypes[KAP_MAX_OBJECT_TYPES][KAP_RULE_NAME_LEN];  // "Human", "Vehicle" ...
    int32_t actionNum;
    char actions[KAP_MAX_CAPS_NAMES][KAP_RULE_NAME_LEN];        // "Appear" ...
    int32_t detectTypeNum;
    char detectTypes[KAP_MAX_CAPS_NAMES][KAP_RULE_NAME_LEN];    // "FastMove" ... or "Loss" ...
    int32_t faceTypeNum;
    char faceTypes[KAP_MAX_FACE_TYPES][KAP_RULE_NAME_LEN];      // "Normal" ...
    int32_t supportTriggerPosition;                             // non-zero: alarm position offered
};

// Capabilities of one analysis scene (read-only for the editors). It owns
// its rule capabilities: reset it by assignment, not memset.
struct tagSceneCaps {
    char sceneName[KAP_RULE_NAME_LEN];                  // "Normal", "ATM", "Traffic" ...
    int32_t ruleCapsNum;                                // valid entries of ruleCaps
    KapBoundedList<tagRuleCaps, KAP_MAX_RULE_CAPS> ruleCaps;   // as many as the device sent
    uint8_t supportPixelMode;                           // object filters may measure in pixels
    uint8_t supportMetricMode;                          // ... in metres
    uint8_t supportCalibratedPixelMode;                 // ... in calibrated pixels
    char trafficSceneType[KAP_RULE_NAME_LEN];           // "Junction" ...
    int32_t laneDetailMode;                             // 1 (with "Junction"): lanes carry line types and directions
    int32_t maxCalibrateAreas;                          // calibration areas of the scene; < 1: no calibration
    uint8_t supportJitter;                              // the scene's jitter value may be set
    uint8_t supportDejitter;                            // ... its de-jitter switch
    uint8_t supportAntiDisturbance;                     // modules offer anti-disturbance
    uint8_t supportDetectBalance;                       // modules offer the detect balance choice
    int32_t subTypeNum;                                 // road scenes: the subtypes offered
    char subTypes[KAP_MAX_SCENE_SUBTYPES][KAP_RULE_NAME_LEN];
};

// Parameters of one rule. One field per meaning, shared by the rule types
// that have it; which types use which field is listed in docs/records.md.
struct tagRuleRecord {
    char ruleName[KAP_RULE_NAME_LEN];
    uint8_t ruleEnable;
    int32_t sensitivity;                                        // 1..10
    uint8_t jamLineMargin;                                      // traffic jam proportion, percent
    int32_t objectTypeNum;
    char objectTypes[KAP_MAX_OBJECT_TYPES][KAP_RULE_NAME_LEN];
    int32_t actionNum;
    uint8_t actions[KAP_MAX_RULE_ACTIONS];                      // 0 Appear, 1 Disappear, 2 Inside, 3 Cross
    int32_t detectTypeNum;
    uint8_t detectTypes[KAP_MAX_DETECT_TYPES];                  // speed or abnormal type codes
    int32_t faceTypeNum;
    char faceTypes[KAP_MAX_FACE_TYPES][KAP_RULE_NAME_LEN];
    int32_t triggerPositionNum;
    uint8_t triggerPositions[KAP_MAX_TRIGGER_POSITIONS];        // 0 Center .. 4 BottomCenter
    int32_t triggerModeNum;
    int32_t triggerModes[KAP_MAX_TRIGGER_MODES];                // 1 no person, 2 leave position, 3 static
    int32_t direction;                                          // line: 0 A->B, 1 A<-B, 2 both; region: 0 enter, 1 leave, 2 both
    int32_t detectMode;                                         // 1 video, 2 audio, 3 both
    int32_t bedSide;                                            // 1 left, 2 right
    int32_t minTargets;
    int32_t maxTargets;
    int32_t decibel;
    int32_t minDuration;                                        // seconds
    int32_t minDurationMs;                                      // milliseconds (audio abnormal detection)
    int32_t reportInterval;                                     // seconds
    int32_t lane;                                               // 0-based lane number
    int32_t speedLowerLimit;                                    // km/h
    int32_t speedUpperLimit;                                    // km/h
    int32_t delayTime;                                          // seconds
    int32_t parkingAllowedTime;                                 // seconds
    tagTimeSection timeSections[KAP_SCHEDULE_SECTIONS];         // week schedule, day-major (7 x 10)
    tagAlarmMessageInfo eventHandler;                           // alarm handling
    // Shapes of the rule, by role (docs/records.md lists which type uses which).
    int32_t regionPointNum;                                     // watched region (bed region: 4 points)
    tagDevicePoint regionPoints[KAP_MAX_SHAPE_POINTS];
    int32_t linePointNum;                                       // watched line (up-stairs line, climb line)
    tagDevicePoint linePoints[KAP_MAX_SHAPE_POINTS];
    int32_t secondLinePointNum;                                 // down-stairs line, alarm line
    tagDevicePoint secondLinePoints[KAP_MAX_SHAPE_POINTS];
    int32_t directionPointNum;                                  // direction line, sleep direction (2 points)
    tagDevicePoint directionPoints[2];
    int32_t minRegionPointNum;                                  // minimum rioter rectangle: top-left, bottom-right
    tagDevicePoint minRegionPoints[2];
    uint8_t customFilterEnable;                                 // the rule's own object filter replaces the scene's
    tagObjectFilterInfo customFilter;
    int32_t faceDetectValue;                                    // face detection rules: the device's value, 60 when new
    int32_t audioValueMs;                                       // audio abnormal detection: the device's millisecond value beside the minimum duration, 1000 when new; not shown
    // Rules of a multi-scene page: the scene (PTZ preset) the rule belongs to.
    int32_t sceneId;
    // U-turn rules: the confirm line (the pre-line is line, the middle line secondLine) and the turn type text.
    int32_t thirdLinePointNum;
    tagDevicePoint thirdLinePoints[KAP_MAX_SHAPE_POINTS];
    char turnType[KAP_RULE_NAME_LEN];                           // "U-Turn"
    int32_t similarity;                                         // face recognition: percent 50..100, 80 when new (byte-wide on the device)
    int32_t faceRecognitionValueA;                              // face recognition: the device's value, 5 when new
    int32_t faceRecognitionValueB;                              // face recognition: the device's value, 1 when new
    int32_t maxCandidates;                                      // face recognition: candidates reported, 1..3, 3 when new
    int32_t regionKind;                                         // number statistics: 0 counter region, 1 with move direction (1 when new)
    int32_t recordInterval;                                     // number statistics: record interval 1..10, 5 when new
};

// One exclude region of a module.
struct tagExcludeRegion {
    int32_t pointNum;
    tagDevicePoint points[KAP_MAX_SHAPE_POINTS];
};

// Kinds of an ATM region.
enum : int32_t {
    KapAtmKeyboard = 1,
    KapAtmCard = 2,
    KapAtmScreen = 3,
};

// One region of an ATM scene's module: the machine's screen, keyboard or card slot.
struct tagAtmRegion {
    int32_t pointNum;
    tagDevicePoint points[KAP_MAX_SHAPE_POINTS];
    int32_t enable;         // 1 in a used entry; read back only when above 0
    int32_t kind;           // KapAtmKeyboard, KapAtmCard or KapAtmScreen
};

// One object filter of a module's list: the object type it filters and its filter.
struct tagModuleObjectFilter {
    char objectType[KAP_RULE_NAME_LEN];                 // "HumanHead" ...
    tagObjectFilterInfo filter;
};

constexpr int KAP_MAX_MODULE_FILTERS = 16;    // object filters of a module's list

// One analysis module of a channel: object filter, options and regions.
struct tagModuleInfo {
    uint8_t measureModeValid;
    uint8_t measureMode;
    uint8_t filterTypeValid;
    uint8_t filterType;
    uint8_t sizeFilterValid;
    uint8_t bySize;
    uint8_t minSizeValid;
    uint8_t maxSizeValid;
    tagFilterSize minSize;
    tagFilterSize maxSize;
    int32_t sizeCalibrateNum;
    tagCalibrateBox sizeCalibrates[KAP_MAX_CALIBRATE_BOXES];
    uint8_t ratioFilterValid;
    uint8_t minRatioValid;
    uint8_t maxRatioValid;
    uint8_t minAreaSizeValid;
    uint8_t maxAreaSizeValid;
    uint8_t byRatio;
    double minRatio;
    double maxRatio;
    tagFilterSize minAreaSize;
    tagFilterSize maxAreaSize;
    uint8_t areaFilterValid;
    uint8_t minAreaValid;
    uint8_t maxAreaValid;
    uint8_t minRatioSizeValid;
    uint8_t maxRatioSizeValid;
    uint8_t byArea;
    float minArea;
    float maxArea;
    tagFilterSize minRatioSize;
    tagFilterSize maxRatioSize;
    int32_t areaCalibrateNum;
    tagCalibrateBox areaCalibrates[KAP_MAX_CALIBRATE_BOXES];
    int32_t ratioCalibrateNum;
    tagCalibrateBox ratioCalibrates[KAP_MAX_CALIBRATE_BOXES];
    // Module options and regions.
    char objectType[KAP_RULE_NAME_LEN];                 // object type the module analyses
    uint8_t antiDisturbance;
    uint8_t detectBalanceValid;                         // the detect balance below is set
    int32_t detectBalance;                              // 0 split the difference (even), 1 less misinformation, 2 less misses
    int32_t sensitivity;                                // 1..10
    int32_t detectRegionPointNum;                       // the one detect region
    tagDevicePoint detectRegion[KAP_MAX_SHAPE_POINTS];
    int32_t excludeRegionNum;                           // exclude regions inside it
    tagExcludeRegion excludeRegions[KAP_MAX_EXCLUDE_REGIONS];
    int32_t analyseModeValid;                           // non-zero: analyseMode is set
    int32_t analyseMode;                                // plate reading: 0 car head, 1 car tail
    int32_t atmRegionNum;                               // ATM scene: regions of the machine
    tagAtmRegion atmRegions[KAP_MAX_ATM_REGIONS];
    uint8_t contourAssistedTrack;                       // face detection scene: contour assisted tracking
    uint8_t detectAccuracyValid;                        // face detection pages: the accuracy below is set
    int32_t detectAccuracy;                             // face detection pages: 1..10
    int32_t objectFilterNum;                            // people counter: object filters per type
    tagModuleObjectFilter objectFilters[KAP_MAX_MODULE_FILTERS];
    int32_t sceneId;                                    // speed dome: the scene (PTZ preset) of the module
};

// "VideoAnalyseModule": the analysis modules of a channel. The record owns
// its modules (sized to what the device sent): reset it by assignment
// (`*record = AnalyseModuleRecord{}`), never with memset.
struct AnalyseModuleRecord {
    int32_t moduleNum = 0;
    KapBoundedList<tagModuleInfo, KAP_MAX_ANALYSE_MODULES> modules;
};

// Head of one rule in the rule buffer of "VideoAnalyseRule"; the rule's
// tagRuleRecord follows it directly, and entries follow one another.
struct tagRuleEntryHeader {
    int32_t ruleType;       // rule type code
    int32_t ruleSize;       // bytes of the body that follows: sizeof(tagRuleRecord)
};

// "VideoAnalyseRule": the rules of a channel in a buffer owned by the caller.
// Parse fills the buffer (failing when the rules do not fit bufferSize) and
// sets ruleNum; pack reads ruleNum entries from it.
struct AnalyseRuleRecord {
    int32_t ruleNum;
    char* ruleBuffer;
    int32_t bufferSize;     // bytes of ruleBuffer
};

// Bytes one rule takes in the rule buffer.
constexpr int KAP_RULE_ENTRY_SIZE = int(sizeof(tagRuleEntryHeader) + sizeof(tagRuleRecord));

// A point for the codec's field helpers ("x", "y"), for records that hold point lists.
void CodeDevicePoint(CodecJson::Reader& io, tagDevicePoint& point);
void CodeDevicePoint(CodecJson::Writer& io, const tagDevicePoint& point);
// A scene's capabilities for the codec's field helpers (the analytics capability record's scenes).
void CodeSceneCaps(CodecJson::Reader& io, tagSceneCaps& caps);
void CodeSceneCaps(CodecJson::Writer& io, const tagSceneCaps& caps);

// JSON objects of the object filter and of a scene's capabilities (the codec's
// tests read them). The readers write every field they describe and fail for
// a wrong type or range; the writers leave out zero fields and give an empty
// object for a record they cannot write.
QJsonObject ObjectFilterToJson(const tagObjectFilterInfo& filter);
bool ObjectFilterFromJson(const QJsonValue& json, tagObjectFilterInfo& filter);
QJsonObject SceneCapsToJson(const tagSceneCaps& caps);
bool SceneCapsFromJson(const QJsonValue& json, tagSceneCaps& caps);
