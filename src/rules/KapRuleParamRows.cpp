/*
 * Describes the rule parameter editor as data and converts single values between a rule record and
 * its controls. FindRuleRows picks the entry for a rule type, configuration type and scene; each
 * row in it pairs a form row, described in kRowForms, with a record field that ReadValue and
 * WriteValue handle. List fields go through VisitListField instead. The rule table is built on
 * first use and does not change afterwards, and the order of its entries decides which one
 * applies.
 */
#include "KapRuleParamRows.h"

#include <QCoreApplication>

#include <limits>

namespace KapRuleParamRows {

// Entries stand in the order of enum Row, so kRowForms[RowDecibel] is the thirteenth, with the
// range 1 to 150. An entry left out in the middle would still compile and shift the later rows
// onto wrong widgets. Unused widget slots are null, so a loop over the four names has to skip
// them.
const RowForm kRowForms[RowCount] = {
    {{"m_labObjectType", "m_listObjectTypeWidget"}, 0, 0, nullptr},
    {{"m_labActionList", "m_listActionWidget"}, 0, 0, nullptr},
    {{"m_labDetectType", "m_listDetectTypeWidget"}, 0, 0, nullptr},
    {{"m_labFaceType", "m_listFaceTypeWidget"}, 0, 0, nullptr},
    {{"m_labTriggerMode", "m_listTriggerModeWidget"}, 0, 0, nullptr},
    {{"m_labTriggerPos", "m_cmbTriggerPos"}, 0, 0, nullptr},
    {{"m_labLineDirection", "m_cmbLineDirection"}, 0, 0, nullptr},
    {{"m_labRegionDirection", "m_cmbRegionDirection"}, 0, 0, nullptr},
    {{"m_labDetectMode", "m_cmbDetectMode"}, 0, 0, nullptr},
    {{"m_labBedSide", "m_cmbBedSide"}, 0, 0, nullptr},
    {{"m_labMinTarget", "m_spMinTarget"}, 0, 10, nullptr},
    {{"m_labMaxTarget", "m_spMaxTarget"}, 0, 10, nullptr},
    {{"m_labDecibel", "m_spDecibel", "m_labDB"}, 1, 150, QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "db")},
    {{"m_labMinDuration", "m_spMinDuration", "m_labMDSecond"}, 0, 0,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Second")},
    {{"m_labReportInterval", "m_spReportInterval", "m_labRISecond"}, 0, 0,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Second")},
    {{"m_labSensitivity", "m_hsdSensitivity", "m_labSLow", "m_labSHight"}, 1, 10, nullptr},
    {{"m_labLaneNum", "m_spLaneNum"}, 1, 8, nullptr},
    {{"m_labSpeedLowerLimit", "m_spSpeedLowerLimit", "m_labSLLUnit"}, 30, 120,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "km/h")},
    {{"m_labSpeedUpperLimit", "m_spSpeedUpperLimit", "m_labSULUnit"}, 60, 180,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "km/h")},
    {{"m_labJamLineMargin", "m_spJamLineMargin", "m_labJLMUnit"}, 1, 100, nullptr},
    {{"m_labDelayTime", "m_spDelayTime", "m_labDTSecond"}, 2, 180,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Second")},
    {{"m_labTrafficReportInterval", "m_spTrafficReportInterval", "m_labTRISecond"}, 1, 20,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Second")},
    {{"m_labParkingAllowedTime", "m_spParkingAllowedTime", "m_labPATSecond"}, 6, 1800,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Second")},
    {{"m_labTrafficMinDuration", "m_spTrafficMinDuration", "m_labTMDSecond"}, 0, 0,
     QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Second")},
};

namespace {

// Clamps a result computed in 64 bits to the int range, so that the unit conversions below stop at
// the limit instead of overflowing.
int Saturated(qint64 n)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), n, qint64(std::numeric_limits<int>::max())));
}

}  // namespace

// A list field falls to the default and reads as 0, which is not a value of the record.
int ReadValue(const tagRuleRecord& r, Field field)
{
    switch (field) {
    // Only the first position is shown; the record's count is not looked at.
    case FieldAlarmPosition: return r.triggerPositions[0];
    case FieldDirection: return r.direction;
    case FieldDetectMode: return r.detectMode;
    case FieldBedSide: return r.bedSide;
    case FieldMinTargets: return r.minTargets;
    case FieldMaxTargets: return r.maxTargets;
    case FieldDecibel: return r.decibel;
    case FieldMinDuration: return r.minDuration;
    // Whole seconds only: 2500 ms reads as 2, and writing 2 stores 2000.
    case FieldMinDurationMs: return r.minDurationMs / 1000;
    case FieldReportInterval: return r.reportInterval;
    case FieldSensitivity: return r.sensitivity;
    // Lane 0 in the record shows as 1, the lowest value of the lane row. The sum is made in 64
    // bits, so 2147483647 stays at that value instead of wrapping to a negative one.
    case FieldLane: return Saturated(qint64(r.lane) + 1);
    case FieldSpeedLowerLimit: return r.speedLowerLimit;
    case FieldSpeedUpperLimit: return r.speedUpperLimit;
    case FieldJamLineMargin: return r.jamLineMargin;
    case FieldDelayTime: return r.delayTime;
    case FieldParkingAllowedTime: return r.parkingAllowedTime;
    default: return 0;
    }
}

// The inverse of ReadValue for the value fields. The number is not checked against the row's
// range, so the control has to keep it there.
void WriteValue(tagRuleRecord& r, Field field, int n)
{
    switch (field) {
    case FieldAlarmPosition:
        // The count is set along with the value, so a record that had no position now has one.
        // Positions after the first stay in the array but are no longer counted.
        r.triggerPositionNum = 1;
        r.triggerPositions[0] = static_cast<uint8_t>(n);
        break;
    case FieldDirection: r.direction = n; break;
    case FieldDetectMode: r.detectMode = n; break;
    case FieldBedSide: r.bedSide = n; break;
    case FieldMinTargets: r.minTargets = n; break;
    case FieldMaxTargets: r.maxTargets = n; break;
    case FieldDecibel: r.decibel = n; break;
    case FieldMinDuration: r.minDuration = n; break;
    // Multiplied in 64 bits: 3000000 seconds would be 3000000000 ms, more than an int holds, and
    // is stored as 2147483647.
    case FieldMinDurationMs: r.minDurationMs = Saturated(qint64(n) * 1000); break;
    case FieldReportInterval: r.reportInterval = n; break;
    case FieldSensitivity: r.sensitivity = n; break;
    case FieldLane: r.lane = Saturated(qint64(n) - 1); break;
    case FieldSpeedLowerLimit: r.speedLowerLimit = n; break;
    case FieldSpeedUpperLimit: r.speedUpperLimit = n; break;
    // Only the low byte is kept, which is enough for the row's range of 1 to 100.
    case FieldJamLineMargin: r.jamLineMargin = static_cast<uint8_t>(n & 0xFF); break;
    case FieldDelayTime: r.delayTime = n; break;
    case FieldParkingAllowedTime: r.parkingAllowedTime = n; break;
    // List fields are ignored here and leave the record as it was.
    default: break;
    }
}

namespace {

// In each entry the rule types come first, then the configuration types, the scene condition, the
// page and the rows. The first match wins, so an entry narrowed by configuration type or scene
// must stand before the general entry of the same rule type; placed after it, it would never be
// reached.
QList<RuleRows> MakeRuleTable()
{
    using namespace KapRuleType;
    // Shared rows.
    const RuleRow objects{RowObjectType, FieldObjects, IfMany};
    const RuleRow alarmPosition{RowAlarmPosition, FieldAlarmPosition, ByFlag};
    // With no range given, the limits stay 0 to 0 and the control keeps its range from kRowForms,
    // here 1 to 10.
    const RuleRow sensitivity{RowSensitivity, FieldSensitivity, Shown};
    const RuleRow lane{RowLaneNum, FieldLane, Shown};
    // Duration limits differ by rule type, so these helpers take them as arguments: minDuration(6,
    // 1800) is a shown row from 6 to 1800 seconds.
    auto minDuration = [](int a, int b, Show show = Shown) {
        return RuleRow{RowMinDuration, FieldMinDuration, show, a, b};
    };
    auto reportInterval = [](int a, int b, Show show = Shown) {
        return RuleRow{RowReportInterval, FieldReportInterval, show, a, b};
    };
    // This row has its own widgets but edits the same record field as minDuration. An entry should
    // list only one of the two, since otherwise both controls would write to the one value.
    const RuleRow trafficMinDuration{RowTrafficMinDuration, FieldMinDuration, Shown, 2, 180};
    const RuleRow regionDirection{RowRegionDirection, FieldDirection, Shown};
    // Hiding a row differs from leaving it out: a row not listed has no part in filling, loading
    // or writing back.
    const RuleRow hiddenRegionDirection{RowRegionDirection, FieldDirection, Hidden};
    const RuleRow actions{RowAction, FieldActions, IfMany};
    // Both bounds use the fixed range 0 to 10 of their form rows; nothing in the table ties the
    // minimum to the maximum.
    const RuleRow targets[2] = {{RowMinTarget, FieldMinTargets, Shown}, {RowMaxTarget, FieldMaxTargets, Shown}};
    const RuleRow hiddenTargets[2] = {{RowMinTarget, FieldMinTargets, Hidden},
                                      {RowMaxTarget, FieldMaxTargets, Hidden}};

    // For CrossRegionDetection on configuration type 1, an ATM scene takes the entry without
    // direction and target rows on show. Any other scene fails that entry, also passes over those
    // for 10, 14 and 15, and ends at the general one, which shows them. An entry with an empty row
    // list, as for HeatMap, is still a match: the rule type is known but has nothing to edit.
    return {
        {{CrossLineDetection, CrossFenceDetection}, {}, false, 0,
         {objects, alarmPosition, {RowLineDirection, FieldDirection, Shown}}},
        {{CrossRegionDetection}, {1}, true, 0,
         {objects, actions, hiddenRegionDirection, hiddenTargets[0], hiddenTargets[1], minDuration(1, 600),
          reportInterval(1, 1800)}},
        {{CrossRegionDetection}, {10, 14}, false, 0,
         {{RowObjectType, FieldObjects, Hidden}, {RowAction, FieldActions, Hidden}, hiddenRegionDirection,
          hiddenTargets[0], hiddenTargets[1], minDuration(1, 600, Hidden), reportInterval(1, 1800, Hidden)}},
        {{CrossRegionDetection}, {15}, false, 0,
         {objects, {RowAction, FieldActions, Hidden}, regionDirection, hiddenTargets[0], hiddenTargets[1],
          minDuration(1, 600, Hidden), reportInterval(1, 1800, Hidden)}},
        {{CrossRegionDetection}, {}, false, 0,
         {objects, actions, regionDirection, targets[0], targets[1], minDuration(1, 600),
          reportInterval(1, 1800)}},
        {{PasteDetection}, {}, false, 0, {objects, minDuration(1, 1800)}},
        {{LeftDetection, TakenAwayDetection}, {}, false, 0, {objects, alarmPosition, minDuration(6, 1800)}},
        {{WanderDetection}, {}, false, 0,
         {objects, alarmPosition, minDuration(1, 600), reportInterval(1, 1800)}},
        {{Preservation}, {}, false, 0, {objects, minDuration(6, 1800)}},
        {{MoveDetection}, {}, false, 0,
         {objects, {RowDetectType, FieldSpeedTypes, IfMany}, alarmPosition, minDuration(1, 60), sensitivity}},
        {{RioterDetection}, {}, false, 0, {objects, minDuration(5, 600), sensitivity, reportInterval(0, 600)}},
        {{FireDetection, SmokeDetection}, {}, false, 0, {objects, minDuration(1, 60), sensitivity}},
        {{FightDetection}, {}, false, 0, {{RowDetectMode, FieldDetectMode, Shown}, sensitivity}},
        {{VideoAbnormalDetection}, {15}, false, 0,
         {objects, {RowDetectType, FieldAbnormalTypes, IfMany}, minDuration(1, 65535, Hidden),
          {RowSensitivity, FieldSensitivity, Hidden}}},
        {{VideoAbnormalDetection}, {}, false, 0,
         {objects, {RowDetectType, FieldAbnormalTypes, IfMany}, minDuration(1, 65535, Hidden), sensitivity}},
        {{TrafficUturn, TrafficCrossLane, TrafficYellowPlateInLane, TrafficFlowState, TrafficVehicleInRoute},
         {}, false, 1, {lane}},
        {{FaceDetection}, {15}, false, 0,
         {objects, {RowFaceType, FieldFaces, IfMany}, minDuration(1, 600, Hidden)}},
        {{FaceDetection}, {}, false, 0, {objects, {RowFaceType, FieldFaces, IfMany}, minDuration(1, 600)}},
        {{TrafficJam}, {}, false, 1,
         {lane, {RowJamLineMargin, FieldJamLineMargin, Shown}, {RowDelayTime, FieldDelayTime, Shown},
          {RowTrafficReportInterval, FieldReportInterval, Shown}}},
        {{TrafficRetrograde}, {11}, false, 1, {lane}},
        {{TrafficRetrograde}, {}, false, 1, {lane, trafficMinDuration}},
        {{TrafficOverSpeed}, {}, false, 1,
         {lane, {RowSpeedUpperLimit, FieldSpeedUpperLimit, Shown}, trafficMinDuration}},
        {{TrafficUnderSpeed}, {}, false, 1,
         {lane, {RowSpeedLowerLimit, FieldSpeedLowerLimit, Shown}, trafficMinDuration}},
        {{TrafficParking}, {11}, false, 1,
         {{RowDelayTime, FieldDelayTime, Shown}, {RowParkingAllowedTime, FieldParkingAllowedTime, Shown}}},
        {{TrafficParking}, {}, false, 1,
         {{RowDelayTime, FieldDelayTime, Hidden}, {RowParkingAllowedTime, FieldParkingAllowedTime, Shown}}},
        {{TrafficOverYellowLine}, {11}, false, 1, {}},
        {{TrafficOverYellowLine}, {}, false, 1, {lane}},
        {{RetrogradeDetection}, {}, false, 0, {objects, alarmPosition, sensitivity}},
        // On the master-slave traffic page the allowed time is the rule's minimum duration.
        {{ParkingDetection}, {12}, false, 1, {{RowParkingAllowedTime, FieldMinDuration, Shown}}},
        {{ParkingDetection}, {}, false, 0, {objects, alarmPosition, minDuration(6, 180)}},
        {{PrisonerRiseDetection}, {}, false, 0, {{RowBedSide, FieldBedSide, Shown}}},
        {{AudioAbnormalDetection}, {}, false, 0,
         {{RowDecibel, FieldDecibel, Shown}, {RowMinDuration, FieldMinDurationMs, Shown, 0, 30}}},
        {{ClimbDetection, HeatMap}, {}, false, 0, {}},
        {{LeaveDetection}, {}, false, 0,
         {{RowTriggerMode, FieldTriggerModes, Shown}, minDuration(1, 3600), reportInterval(1, 3600)}},
        {{TrafficPedestrain}, {}, false, 1, {}},
        {{TrafficThrow}, {}, false, 1, {trafficMinDuration}},
    };
}

const QList<RuleRows>& RuleTable()
{
    // A local static is built once, on the first call, even with several threads. Being const, it
    // keeps its elements in place, so pointers to them stay valid while the program runs.
    static const QList<RuleRows> table = MakeRuleTable();
    return table;
}

}  // namespace

// Checks run from rule type to configuration type to scene, and a failed check moves on to the
// next entry.
const RuleRows* FindRuleRows(qulonglong nRuleType, int nConfigType, bool bAtmScene)
{
    for (const RuleRows& rows : RuleTable()) {
        // The size test must come before the cast: 4294967297 cut down to an int would become 1
        // and could match an unrelated rule type.
        if (nRuleType > qulonglong(std::numeric_limits<int>::max()) || !rows.lstCodes.contains(int(nRuleType)))
            continue;
        if (!rows.lstConfigTypes.isEmpty() && !rows.lstConfigTypes.contains(nConfigType))
            continue;
        // The condition works one way only: an ATM scene can still match entries that do not ask
        // for it, as CrossRegionDetection on type 15 does.
        if (rows.bAtmScene && !bAtmScene)
            continue;
        // The entry belongs to the static table, so the caller must not delete it.
        return &rows;
    }
    // Callers have to test for null before using the rows; it means no entry fits, unlike an entry
    // whose row list is empty.
    return nullptr;
}

}  // namespace KapRuleParamRows
