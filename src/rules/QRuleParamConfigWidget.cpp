#include "QRuleParamConfigWidget.h"

#include "KapMessage.h"
#include "QKapPageServices.h"

#include "ui_QRuleParamConfigWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QListWidgetItem>
#include <QSlider>
#include <QSpinBox>

#include <cstring>
#include <limits>

namespace {

// Keys the lists know; an action or detect type's code is its index here.
const char* const kObjectKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Unknown"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Human"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Vehicle"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Fire"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Smoke"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Plate"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HumanFace"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Animal"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "TrafficLight"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "PastePaper"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HumanHead"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Entity"),
};
const char* const kActionKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Appear"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Disappear"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Inside"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Cross"),
};
const char* const kSpeedTypeKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "FastMove"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbruptSpeedup"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbruptSlowdown"),
};
const char* const kAbnormalTypeKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Loss"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Cover"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Frozen"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Light"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Dark"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "SceneChange"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Striation"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Noise"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Unbalance"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Blur"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Contrast"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Motion"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Filckering"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Color"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "UnFocus"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "OverExposure"),
};
const char* const kFaceKeys[] = {
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "Normal"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideEye"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideNose"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "HideMouth"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AdjacentFace"),
    QT_TRANSLATE_NOOP("QRuleParamConfigWidget", "AbnormalFace"),
};

template <std::size_t N>
QStringList KeyList(const char* const (&keys)[N])
{
    QStringList lst;
    for (const char* p : keys)
        lst.append(QString::fromLatin1(p));
    return lst;
}

// A name field of a record as text (at most KAP_RULE_NAME_LEN bytes read).
QString NameText(const char* pName)
{
    return QString::fromUtf8(pName, static_cast<qsizetype>(strnlen(pName, KAP_RULE_NAME_LEN)));
}

// Stores text as UTF-8 in a name field: at most 127 bytes, cut at a character
// boundary, zero-filled.
void StoreName(const QString& strText, char* pName)
{
    const QByteArray bytes = strText.toUtf8();
    qsizetype n = bytes.size();
    if (n > KAP_RULE_NAME_LEN - 1) {
        n = KAP_RULE_NAME_LEN - 1;
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memset(pName, 0, KAP_RULE_NAME_LEN);
    std::memcpy(pName, bytes.constData(), static_cast<size_t>(n));
}

int Bounded(int nCount, int nCapacity)
{
    return qBound(0, nCount, nCapacity);
}

QListWidgetItem* NewCheckItem(const QString& strText, const QVariant& data)
{
    auto* pItem = new QListWidgetItem(strText);
    pItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    pItem->setCheckState(Qt::Unchecked);
    pItem->setData(Qt::UserRole, data);
    return pItem;
}

void AddComboItems(QComboBox* pCombo, const QList<QPair<QString, int>>& lstItems)
{
    pCombo->clear();
    for (const auto& item : lstItems)
        pCombo->addItem(item.first, item.second);
}

// Fills a list with one item per capability name, in the capability's order;
// the data is the key. A key the module does not know gets an empty text.
void FillNameList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity,
                  const QStringList& lstKeys, bool bUnknownFirst)
{
    pList->clear();
    for (int i = 0; i < Bounded(nCount, nCapacity); ++i) {
        const QString strKey = NameText(names[i]);
        const int nKey = lstKeys.indexOf(strKey);
        const QString strText =
            nKey >= 0 ? QRuleParamConfigWidget::tr(lstKeys.at(nKey).toLatin1().constData()) : QString();
        QListWidgetItem* pItem = NewCheckItem(strText, strKey);
        if (bUnknownFirst && strKey == QLatin1String("Unknown"))
            pList->insertItem(0, pItem);
        else
            pList->addItem(pItem);
    }
}

// Fills a list with one item per capability name; the data is the key's code
// (its index in lstKeys).
void FillCodeList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity,
                  const QStringList& lstKeys)
{
    pList->clear();
    for (int i = 0; i < Bounded(nCount, nCapacity); ++i) {
        const int nCode = lstKeys.indexOf(NameText(names[i]));
        // A name the module does not know has no code: it never stands for
        // another code when the rule is loaded or written back.
        if (nCode >= 0)
            pList->addItem(NewCheckItem(QRuleParamConfigWidget::tr(lstKeys.at(nCode).toLatin1().constData()),
                                        nCode));
        else
            pList->addItem(NewCheckItem(QString(), QVariant()));
    }
}

// Checks the items whose key is one of the record's names, unchecks the
// others (with no names the list stays as filled), and returns the record's
// names that no item stands for.
QStringList LoadNames(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN], int nCount, int nCapacity)
{
    QStringList lstUnknown;
    const int n = Bounded(nCount, nCapacity);
    if (n == 0)
        return lstUnknown;
    QStringList lstNames;
    for (int i = 0; i < n; ++i)
        lstNames.append(NameText(names[i]));
    QStringList lstMatched;
    for (int i = 0; i < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QString strKey = pItem->data(Qt::UserRole).toString();
        const bool bChecked = lstNames.contains(strKey);
        pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        if (bChecked)
            lstMatched.append(strKey);
    }
    // Names the capability list does not offer go back to the device unchanged.
    for (const QString& strName : std::as_const(lstNames))
        if (!lstMatched.contains(strName))
            lstUnknown.append(strName);
    return lstUnknown;
}

// Checks the items whose code the record holds (low byte compared) and
// returns the record's codes that no item stands for.
template <class T>
QList<int> LoadCodes(QListWidget* pList, const T* pCodes, int nCount, int nCapacity)
{
    QList<int> lstUnknown;
    const int n = Bounded(nCount, nCapacity);
    if (n == 0)
        return lstUnknown;
    QList<int> lstCodes;
    for (int i = 0; i < n; ++i)
        lstCodes.append(static_cast<int>(pCodes[i]) & 0xFF);
    QList<int> lstMatched;
    for (int i = 0; i < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QVariant data = pItem->data(Qt::UserRole);
        const bool bChecked = data.isValid() && lstCodes.contains(data.toInt());
        pItem->setCheckState(bChecked ? Qt::Checked : Qt::Unchecked);
        if (bChecked)
            lstMatched.append(data.toInt());
    }
    // Codes the module has no item for go back to the device unchanged.
    for (int i = 0; i < n; ++i)
        if (!lstMatched.contains(lstCodes.at(i)))
            lstUnknown.append(static_cast<int>(pCodes[i]));
    return lstUnknown;
}

// Clears the name array over its capacity and stores the checked keys in
// list order, then the loaded names no item stands for; the count takes the
// number stored.
void SaveNames(QListWidget* pList, char (*names)[KAP_RULE_NAME_LEN], int32_t& nCount, int nCapacity,
               const QStringList& lstUnknown)
{
    std::memset(names, 0, static_cast<size_t>(nCapacity) * KAP_RULE_NAME_LEN);
    int n = 0;
    for (int i = 0; i < pList->count() && n < nCapacity; ++i) {
        QListWidgetItem* pItem = pList->item(i);
        if (pItem->checkState() == Qt::Checked)
            StoreName(pItem->data(Qt::UserRole).toString(), names[n++]);
    }
    for (int i = 0; i < lstUnknown.size() && n < nCapacity; ++i)
        StoreName(lstUnknown.at(i), names[n++]);
    nCount = n;
}

// Clears the code array and stores the checked items' codes in list order,
// then the loaded codes no item stands for, at most nCapacity in all.
template <class T, std::size_t N>
void SaveCodes(QListWidget* pList, T (&codes)[N], int32_t& nCount, int nCapacity, const QList<int>& lstUnknown)
{
    std::memset(codes, 0, sizeof(codes));
    nCapacity = qBound(0, nCapacity, int(N));
    int n = 0;
    for (int i = 0; i < pList->count() && n < nCapacity; ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QVariant data = pItem->data(Qt::UserRole);
        if (pItem->checkState() == Qt::Checked && data.isValid())
            codes[n++] = static_cast<T>(data.toInt());
    }
    for (int i = 0; i < lstUnknown.size() && n < nCapacity; ++i)
        codes[n++] = static_cast<T>(lstUnknown.at(i));
    nCount = n;
}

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

// --- the rule record's values --------------------------------------------

enum Field {
    // lists
    FieldObjects, FieldActions, FieldSpeedTypes, FieldAbnormalTypes, FieldFaces, FieldTriggerModes,
    // one value each
    FieldAlarmPosition, FieldDirection, FieldDetectMode, FieldBedSide, FieldMinTargets, FieldMaxTargets,
    FieldDecibel, FieldMinDuration, FieldMinDurationMs, FieldReportInterval, FieldSensitivity, FieldLane,
    FieldSpeedLowerLimit, FieldSpeedUpperLimit, FieldJamLineMargin, FieldDelayTime, FieldParkingAllowedTime,
};

int Saturated(qint64 n)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), n, qint64(std::numeric_limits<int>::max())));
}

// A value field as its control shows it: lanes 1-based, the audio duration in
// seconds (the record holds milliseconds; the quotient truncates).
int ReadValue(const tagRuleRecord& r, Field field)
{
    switch (field) {
    case FieldAlarmPosition: return r.triggerPositions[0];
    case FieldDirection: return r.direction;
    case FieldDetectMode: return r.detectMode;
    case FieldBedSide: return r.bedSide;
    case FieldMinTargets: return r.minTargets;
    case FieldMaxTargets: return r.maxTargets;
    case FieldDecibel: return r.decibel;
    case FieldMinDuration: return r.minDuration;
    case FieldMinDurationMs: return r.minDurationMs / 1000;
    case FieldReportInterval: return r.reportInterval;
    case FieldSensitivity: return r.sensitivity;
    case FieldLane: return Saturated(qint64(r.lane) + 1);
    case FieldSpeedLowerLimit: return r.speedLowerLimit;
    case FieldSpeedUpperLimit: return r.speedUpperLimit;
    case FieldJamLineMargin: return r.jamLineMargin;
    case FieldDelayTime: return r.delayTime;
    case FieldParkingAllowedTime: return r.parkingAllowedTime;
    default: return 0;
    }
}

// Stores a control's value; the alarm position also sets its count to 1.
void WriteValue(tagRuleRecord& r, Field field, int n)
{
    switch (field) {
    case FieldAlarmPosition:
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
    case FieldMinDurationMs: r.minDurationMs = Saturated(qint64(n) * 1000); break;
    case FieldReportInterval: r.reportInterval = n; break;
    case FieldSensitivity: r.sensitivity = n; break;
    case FieldLane: r.lane = Saturated(qint64(n) - 1); break;
    case FieldSpeedLowerLimit: r.speedLowerLimit = n; break;
    case FieldSpeedUpperLimit: r.speedUpperLimit = n; break;
    case FieldJamLineMargin: r.jamLineMargin = static_cast<uint8_t>(n & 0xFF); break;
    case FieldDelayTime: r.delayTime = n; break;
    case FieldParkingAllowedTime: r.parkingAllowedTime = n; break;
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

QList<RuleRows> MakeRuleTable()
{
    using namespace KapRuleType;
    // Shared rows.
    const RuleRow objects{RowObjectType, FieldObjects, IfMany};
    const RuleRow alarmPosition{RowAlarmPosition, FieldAlarmPosition, ByFlag};
    const RuleRow sensitivity{RowSensitivity, FieldSensitivity, Shown};
    const RuleRow lane{RowLaneNum, FieldLane, Shown};
    auto minDuration = [](int a, int b, Show show = Shown) {
        return RuleRow{RowMinDuration, FieldMinDuration, show, a, b};
    };
    auto reportInterval = [](int a, int b, Show show = Shown) {
        return RuleRow{RowReportInterval, FieldReportInterval, show, a, b};
    };
    const RuleRow trafficMinDuration{RowTrafficMinDuration, FieldMinDuration, Shown, 2, 180};
    const RuleRow regionDirection{RowRegionDirection, FieldDirection, Shown};
    const RuleRow hiddenRegionDirection{RowRegionDirection, FieldDirection, Hidden};
    const RuleRow actions{RowAction, FieldActions, IfMany};
    const RuleRow targets[2] = {{RowMinTarget, FieldMinTargets, Shown}, {RowMaxTarget, FieldMaxTargets, Shown}};
    const RuleRow hiddenTargets[2] = {{RowMinTarget, FieldMinTargets, Hidden},
                                      {RowMaxTarget, FieldMaxTargets, Hidden}};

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
    static const QList<RuleRows> table = MakeRuleTable();
    return table;
}

// The rows of a rule type on a configuration type; null for a rule type the
// editor has no rows for.
const RuleRows* FindRuleRows(qulonglong nRuleType, int nConfigType, bool bAtmScene)
{
    for (const RuleRows& rows : RuleTable()) {
        if (nRuleType > qulonglong(std::numeric_limits<int>::max()) || !rows.lstCodes.contains(int(nRuleType)))
            continue;
        if (!rows.lstConfigTypes.isEmpty() && !rows.lstConfigTypes.contains(nConfigType))
            continue;
        if (rows.bAtmScene && !bAtmScene)
            continue;
        return &rows;
    }
    return nullptr;
}

}  // namespace

QRuleParamConfigWidget::QRuleParamConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RuleParamForm>())
{
    // setupUi also connects the on_<object>_<signal> slots by name.
    m_ui->setupUi(this);

    for (const RowForm& form : kRowForms) {
        QList<QWidget*> lstWidgets;
        for (const char* pName : form.widgets)
            if (pName)
                lstWidgets.append(findChild<QWidget*>(QLatin1String(pName)));
        m_lstRowWidgets.append(lstWidgets);
    }
    m_lstRowShown = QList<bool>(RowCount, false);
    for (int nRow = 0; nRow < RowCount; ++nRow)
        if (kRowForms[nRow].nMin != 0 || kRowForms[nRow].nMax != 0)
            SetRange(nRow, kRowForms[nRow].nMin, kRowForms[nRow].nMax);

    AddComboItems(m_ui->m_cmbTriggerPos, {{tr("Center"), 0}, {tr("LeftCenter"), 1}, {tr("TopCenter"), 2},
                                         {tr("RightCenter"), 3}, {tr("BottomCenter"), 4}});
    AddComboItems(m_ui->m_cmbLineDirection, {{tr("A->B"), 0}, {tr("A<-B"), 1}, {tr("A<-->B"), 2}});
    AddComboItems(m_ui->m_cmbRegionDirection, {{tr("Enter"), 0}, {tr("Leave"), 1}, {tr("Both"), 2}});
    AddComboItems(m_ui->m_cmbDetectMode, {{tr("By Video"), 1}, {tr("By Audio"), 2}, {tr("By Both"), 3}});
    AddComboItems(m_ui->m_cmbBedSide, {{tr("Left Bed"), 1}, {tr("Right Bed"), 2}});

    m_ui->m_listTriggerModeWidget->clear();
    m_ui->m_listTriggerModeWidget->addItem(NewCheckItem(tr("No Person"), 1));
    m_ui->m_listTriggerModeWidget->addItem(NewCheckItem(tr("Leave Position"), 2));
    m_ui->m_listTriggerModeWidget->addItem(NewCheckItem(tr("Static"), 3));

    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (m_ui->m_stackedRuleParamWidget->layout())
        m_ui->m_stackedRuleParamWidget->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QRuleParamConfigWidget::~QRuleParamConfigWidget() = default;

void QRuleParamConfigWidget::SetKapConfigType(int nType)
{
    m_nKapConfigType = nType;
}

void QRuleParamConfigWidget::SetAnalyseCaps(void* pCaps)
{
    m_pSceneCaps = static_cast<tagSceneCaps*>(pCaps);
}

void QRuleParamConfigWidget::SetRuleParamInfo(int nCapsIndex, qulonglong nRuleType, qint64 ruleRecord)
{
    m_nCapsRuleIndex = nCapsIndex;
    m_nRuleType = nRuleType;
    m_pRuleRecord = ruleRecord;
}

bool QRuleParamConfigWidget::HasRuleParam() const
{
    return m_bHasParam;
}

QWidget* QRuleParamConfigWidget::RowControl(int nRow) const
{
    return m_lstRowWidgets.at(nRow).value(1);
}

void QRuleParamConfigWidget::ShowRow(int nRow, bool bShow)
{
    m_lstRowShown[nRow] = bShow;
    for (QWidget* p : m_lstRowWidgets.at(nRow))
        if (p)
            p->setVisible(bShow);
}

bool QRuleParamConfigWidget::IsRowShown(int nRow) const
{
    return m_lstRowShown.at(nRow);
}

void QRuleParamConfigWidget::HideAllRows()
{
    for (int nRow = 0; nRow < RowCount; ++nRow)
        ShowRow(nRow, false);
}

// Sets the range of a row's control, and the unit label to the translated
// unit followed by the range.
void QRuleParamConfigWidget::SetRange(int nRow, int nMin, int nMax)
{
    QWidget* pControl = RowControl(nRow);
    if (auto* pSpin = qobject_cast<QSpinBox*>(pControl))
        pSpin->setRange(nMin, nMax);
    else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pControl))
        pSlider->setRange(nMin, nMax);
    const char* pUnit = kRowForms[nRow].unit;
    auto* pLabel = qobject_cast<QLabel*>(m_lstRowWidgets.at(nRow).value(2));
    if (pUnit && pLabel)
        pLabel->setText(tr(pUnit) + QStringLiteral("(%1-%2)").arg(nMin).arg(nMax));
}

const tagRuleCaps* QRuleParamConfigWidget::CurrentCaps() const
{
    if (!m_pSceneCaps || m_nCapsRuleIndex < 0 || m_nCapsRuleIndex >= KAP_MAX_RULE_CAPS)
        return nullptr;
    return &m_pSceneCaps->ruleCaps[m_nCapsRuleIndex];
}

tagRuleRecord* QRuleParamConfigWidget::RuleRecord() const
{
    return reinterpret_cast<tagRuleRecord*>(static_cast<quintptr>(m_pRuleRecord));
}

bool QRuleParamConfigWidget::IsAtmScene() const
{
    return m_pSceneCaps && NameText(m_pSceneCaps->sceneName) == QLatin1String("ATM");
}

void QRuleParamConfigWidget::FillList(int nRow, int nField, const tagRuleCaps& caps)
{
    auto* pList = qobject_cast<QListWidget*>(RowControl(nRow));
    if (!pList)
        return;
    switch (nField) {
    case FieldObjects:
        FillNameList(pList, caps.objectTypes, caps.objectTypeNum, KAP_MAX_OBJECT_TYPES, KeyList(kObjectKeys),
                     true);
        break;
    case FieldFaces:
        FillNameList(pList, caps.faceTypes, caps.faceTypeNum, KAP_MAX_FACE_TYPES, KeyList(kFaceKeys), false);
        break;
    case FieldActions:
        FillCodeList(pList, caps.actions, caps.actionNum, KAP_MAX_CAPS_NAMES, KeyList(kActionKeys));
        break;
    case FieldSpeedTypes:
        FillCodeList(pList, caps.detectTypes, caps.detectTypeNum, KAP_MAX_CAPS_NAMES, KeyList(kSpeedTypeKeys));
        break;
    case FieldAbnormalTypes:
        FillCodeList(pList, caps.detectTypes, caps.detectTypeNum, KAP_MAX_CAPS_NAMES,
                     KeyList(kAbnormalTypeKeys));
        break;
    default:   // the trigger modes are fixed
        break;
    }
}

void QRuleParamConfigWidget::InitRuleParamUI()
{
    m_bHasParam = true;
    HideAllRows();
    const tagRuleCaps* pCaps = CurrentCaps();
    if (!pCaps)
        return;
    // Uses the capability's own type code; a type without rows keeps the page.
    const RuleRows* pRows = FindRuleRows(qulonglong(qlonglong(pCaps->ruleType)), m_nKapConfigType, IsAtmScene());
    if (!pRows)
        return;

    m_ui->m_stackedRuleParamWidget->setCurrentIndex(pRows->nPage);
    bool bAnyShown = false;
    for (const RuleRow& r : pRows->lstRows) {
        FillList(r.row, r.field, *pCaps);
        if (r.nMin != 0 || r.nMax != 0)
            SetRange(r.row, r.nMin, r.nMax);
        bool bShow = false;
        switch (r.show) {
        case Shown: bShow = true; break;
        case Hidden: bShow = false; break;
        case IfMany: {
            auto* pList = qobject_cast<QListWidget*>(RowControl(r.row));
            bShow = pList && pList->count() > 1;
            break;
        }
        case ByFlag: bShow = pCaps->supportTriggerPosition != 0; break;
        }
        ShowRow(r.row, bShow);
        bAnyShown = bAnyShown || bShow;
    }
    m_bHasParam = bAnyShown;
}

void QRuleParamConfigWidget::LoadRow(int nRow, int nField, const tagRuleRecord& p)
{
    QWidget* pControl = RowControl(nRow);
    if (auto* pList = qobject_cast<QListWidget*>(pControl)) {
        switch (nField) {
        case FieldObjects:
            m_mapUnknownNames[nField] = LoadNames(pList, p.objectTypes, p.objectTypeNum, KAP_MAX_OBJECT_TYPES);
            break;
        case FieldFaces:
            m_mapUnknownNames[nField] = LoadNames(pList, p.faceTypes, p.faceTypeNum, KAP_MAX_FACE_TYPES);
            break;
        case FieldActions:
            m_mapUnknownCodes[nField] = LoadCodes(pList, p.actions, p.actionNum, KAP_MAX_RULE_ACTIONS);
            break;
        case FieldSpeedTypes:
            m_mapUnknownCodes[nField] =
                LoadCodes(pList, p.detectTypes, p.detectTypeNum, KAP_MAX_SPEED_DETECT_TYPES);
            break;
        case FieldAbnormalTypes:
            m_mapUnknownCodes[nField] = LoadCodes(pList, p.detectTypes, p.detectTypeNum, KAP_MAX_DETECT_TYPES);
            break;
        case FieldTriggerModes:
            m_mapUnknownCodes[nField] =
                LoadCodes(pList, p.triggerModes, p.triggerModeNum, KAP_MAX_TRIGGER_MODES);
            break;
        default:
            break;
        }
        return;
    }
    // Spin boxes and the slider clamp the value to their range; a combo box
    // with no item for the value shows none.
    const int nValue = ReadValue(p, Field(nField));
    if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
        SetComboCurrentData(pCombo, nValue);
    else if (auto* pSpin = qobject_cast<QSpinBox*>(pControl))
        pSpin->setValue(nValue);
    else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pControl))
        pSlider->setValue(nValue);
}

void QRuleParamConfigWidget::LoadRuleParam()
{
    tagRuleRecord* p = RuleRecord();
    if (m_nRuleType > 302 || !p)
        return;
    m_mapUnknownCodes.clear();
    m_mapUnknownNames.clear();
    const RuleRows* pRows = FindRuleRows(m_nRuleType, m_nKapConfigType, IsAtmScene());
    if (!pRows)
        return;
    for (const RuleRow& r : pRows->lstRows)
        LoadRow(r.row, r.field, *p);
}

bool QRuleParamConfigWidget::CheckRuleParam()
{
    // Only what the user can see and change can refuse the rule.
    if (m_nRuleType == KapRuleType::CrossRegionDetection && IsRowShown(RowMinTarget) && IsRowShown(RowMaxTarget)
        && m_ui->m_spMinTarget->value() > m_ui->m_spMaxTarget->value()) {
        ShowMessageBox(KapMessageWarning, tr("Max target count must more than min target count!"), nullptr);
        return false;
    }
    return true;
}

void QRuleParamConfigWidget::SaveRow(int nRow, int nField, tagRuleRecord& p)
{
    QWidget* pControl = RowControl(nRow);
    if (auto* pList = qobject_cast<QListWidget*>(pControl)) {
        const QList<int> lstUnknown = m_mapUnknownCodes.value(nField);
        switch (nField) {
        case FieldObjects:
            SaveNames(pList, p.objectTypes, p.objectTypeNum, KAP_MAX_OBJECT_TYPES, m_mapUnknownNames.value(nField));
            break;
        case FieldFaces:
            SaveNames(pList, p.faceTypes, p.faceTypeNum, KAP_MAX_FACE_TYPES, m_mapUnknownNames.value(nField));
            break;
        case FieldActions:
            SaveCodes(pList, p.actions, p.actionNum, KAP_MAX_RULE_ACTIONS, lstUnknown);
            break;
        case FieldSpeedTypes:
            SaveCodes(pList, p.detectTypes, p.detectTypeNum, KAP_MAX_SPEED_DETECT_TYPES, lstUnknown);
            break;
        case FieldAbnormalTypes:
            SaveCodes(pList, p.detectTypes, p.detectTypeNum, KAP_MAX_DETECT_TYPES, lstUnknown);
            break;
        case FieldTriggerModes:
            SaveCodes(pList, p.triggerModes, p.triggerModeNum, KAP_MAX_TRIGGER_MODES, lstUnknown);
            break;
        default:
            break;
        }
        return;
    }
    if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
        // A combo box that shows no item (the device's value has none) keeps
        // the device's value.
        if (pCombo->currentIndex() >= 0) {
            int nCode = 0;
            GetComboCurrentData(pCombo, &nCode);
            WriteValue(p, Field(nField), nCode);
        } else if (nField == FieldAlarmPosition) {
            p.triggerPositionNum = 1;
        }
    } else if (auto* pSpin = qobject_cast<QSpinBox*>(pControl)) {
        WriteValue(p, Field(nField), pSpin->value());
    } else if (auto* pSlider = qobject_cast<QAbstractSlider*>(pControl)) {
        WriteValue(p, Field(nField), pSlider->value());
    }
}

void QRuleParamConfigWidget::SaveRuleParam()
{
    tagRuleRecord* p = RuleRecord();
    if (m_nRuleType > 302 || !p)
        return;
    const RuleRows* pRows = FindRuleRows(m_nRuleType, m_nKapConfigType, IsAtmScene());
    if (!pRows)
        return;
    // Every row of the rule type is written, shown or not: hidden values go
    // back clamped to their control's range.
    for (const RuleRow& r : pRows->lstRows)
        SaveRow(r.row, r.field, *p);

    switch (m_nRuleType) {
    case KapRuleType::CrossLineDetection:
    case KapRuleType::CrossFenceDetection:
        emit RuleParamChanged(m_nRuleType, QStringLiteral("nDirection"), p->direction);
        break;
    case KapRuleType::CrossRegionDetection:
        emit RuleParamChanged(m_nRuleType, QString(), 0);
        break;
    case KapRuleType::FightDetection:
        emit RuleParamChanged(m_nRuleType, QStringLiteral("emDetectMode"), p->detectMode);
        break;
    case KapRuleType::TrafficUturn:
        emit RuleParamChanged(m_nRuleType, QStringLiteral("nLane"), p->lane);
        break;
    default:
        break;
    }
}

void QRuleParamConfigWidget::KeepOneChecked(QListWidget* pList, QListWidgetItem* pItem)
{
    if (!pItem || pItem->checkState() == Qt::Checked)
        return;
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->checkState() == Qt::Checked)
            return;
    pItem->setCheckState(Qt::Checked);
}

void QRuleParamConfigWidget::on_m_listObjectTypeWidget_itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    QListWidget* pList = m_ui->m_listObjectTypeWidget;
    if (item->checkState() != Qt::Checked) {
        KeepOneChecked(pList, item);
        return;
    }
    const QString strUnknown = QStringLiteral("Unknown");
    if (item->data(Qt::UserRole).toString() == strUnknown) {
        // "Unknown" stands alone.
        for (int i = 0; i < pList->count(); ++i)
            if (pList->item(i) != item)
                pList->item(i)->setCheckState(Qt::Unchecked);
    } else if (pList->count() > 0 && pList->item(0)->data(Qt::UserRole).toString() == strUnknown) {
        pList->item(0)->setCheckState(Qt::Unchecked);
    }
}

void QRuleParamConfigWidget::on_m_listActionWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listActionWidget, item);
}

void QRuleParamConfigWidget::on_m_listDetectTypeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listDetectTypeWidget, item);
}

void QRuleParamConfigWidget::on_m_listFaceTypeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listFaceTypeWidget, item);
}

void QRuleParamConfigWidget::on_m_listTriggerModeWidget_itemClicked(QListWidgetItem* item)
{
    KeepOneChecked(m_ui->m_listTriggerModeWidget, item);
}
