// The rows of the rule parameter editor: the form's rows (their widgets and
// fixed ranges), the rule record's values they edit, and the table of which
// rows each rule type shows on each configuration type.
#pragma once

#include "RuleRecords.h"

#include <QList>
#include <QtGlobal>

namespace KapRuleParamRows {

// --- the form's rows ---------------------------------------------------------

enum Row {
    RowObjectType, RowAction, RowDetectType, RowFaceType, RowTriggerMode,
    RowAlarmPosition, RowLineDirection, RowRegionDirection, RowDetectMode, RowBedSide,
    RowMinTarget, RowMaxTarget, RowDecibel, RowMinDuration, RowReportInterval, RowSensitivity,
    RowLaneNum, RowSpeedLowerLimit, RowSpeedUpperLimit, RowJamLineMargin, RowDelayTime,
    RowTrafficReportInterval, RowParkingAllowedTime, RowTrafficMinDuration,
    RowCount
};

// One row of the form: its widgets, shown and hidden together (the control
// second), and the range the constructor gives the control. A row whose
// range is set per rule type has none here (0 to 0). The unit label reads
// the translated unit followed by the range; without a unit it keeps the
// form's text.
struct RowForm {
    const char* widgets[4];
    int nMin;
    int nMax;
    const char* unit;
};

extern const RowForm kRowForms[RowCount];

// --- the rule record's values --------------------------------------------

enum Field {
    // lists
    FieldObjects, FieldActions, FieldSpeedTypes, FieldAbnormalTypes, FieldFaces, FieldTriggerModes,
    // one value each
    FieldAlarmPosition, FieldDirection, FieldDetectMode, FieldBedSide, FieldMinTargets, FieldMaxTargets,
    FieldDecibel, FieldMinDuration, FieldMinDurationMs, FieldReportInterval, FieldSensitivity, FieldLane,
    FieldSpeedLowerLimit, FieldSpeedUpperLimit, FieldJamLineMargin, FieldDelayTime, FieldParkingAllowedTime,
};

// A value field as its control shows it: lanes 1-based, the audio duration in
// seconds (the record holds milliseconds; the quotient truncates).
int ReadValue(const tagRuleRecord& r, Field field);
// Stores a control's value; the alarm position also sets its count to 1.
void WriteValue(tagRuleRecord& r, Field field, int n);

// A list field of the record (r const or not): names(array, count, capacity)
// for a list of names, codes(array, count, capacity) for a list of codes;
// neither for a value field.
template <class Record, class NameList, class CodeList>
void VisitListField(Record& r, Field field, NameList&& names, CodeList&& codes)
{
    switch (field) {
    case FieldObjects: names(r.objectTypes, r.objectTypeNum, KAP_MAX_OBJECT_TYPES); break;
    case FieldFaces: names(r.faceTypes, r.faceTypeNum, KAP_MAX_FACE_TYPES); break;
    case FieldActions: codes(r.actions, r.actionNum, KAP_MAX_RULE_ACTIONS); break;
    case FieldSpeedTypes: codes(r.detectTypes, r.detectTypeNum, KAP_MAX_SPEED_DETECT_TYPES); break;
    case FieldAbnormalTypes: codes(r.detectTypes, r.detectTypeNum, KAP_MAX_DETECT_TYPES); break;
    case FieldTriggerModes: codes(r.triggerModes, r.triggerModeNum, KAP_MAX_TRIGGER_MODES); break;
    default: break;
    }
}

// --- the rows of each rule type ------------------------------------------

// When a row shows: always, never (the value is still loaded and written
// back), when its list holds more than one item, or when the capability
// offers an alarm position.
enum Show { Shown, Hidden, IfMany, ByFlag };

// One row of a rule type: the record field the row edits, when it shows and,
// for a duration row, its range (0 to 0: the row keeps its fixed range).
struct RuleRow {
    Row row;
    Field field;
    Show show;
    int nMin = 0;
    int nMax = 0;
};

// The rows of some rule types on some configuration types. The first entry
// that matches the rule type, the configuration type (none listed: any) and,
// where asked, an "ATM" scene, holds. Every row listed is filled from the
// capability (lists), loaded from the record and written back to it, whether
// it shows or not. The editor has parameters when a row shows.
struct RuleRows {
    QList<int> lstCodes;
    QList<int> lstConfigTypes;
    bool bAtmScene;
    int nPage;
    QList<RuleRow> lstRows;
};

// The rows of a rule type on a configuration type; null for a rule type the
// editor has no rows for.
const RuleRows* FindRuleRows(qulonglong nRuleType, int nConfigType, bool bAtmScene);

}  // namespace KapRuleParamRows
