#include "QRuleParamConfigWidget.h"

#include "KapMessage.h"
#include "QKapPageServices.h"

#include "ui_QRuleParamConfigWidget.h"

#include <QLayout>
#include <QListWidget>
#include <QListWidgetItem>

#include <cstring>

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

}  // namespace

QRuleParamConfigWidget::QRuleParamConfigWidget(QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::RuleParamForm>())
{
    // setupUi also connects the on_<object>_<signal> slots by name.
    m_ui->setupUi(this);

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

    m_ui->m_hsdSensitivity->setRange(1, 10);
    m_ui->m_spMinTarget->setRange(0, 10);
    m_ui->m_spMaxTarget->setRange(0, 10);
    m_ui->m_spDecibel->setRange(1, 150);
    m_ui->m_labDB->setText(tr("db") + QStringLiteral("(1-150)"));
    m_ui->m_spLaneNum->setRange(1, 8);
    m_ui->m_spSpeedLowerLimit->setRange(30, 120);
    m_ui->m_labSLLUnit->setText(tr("km/h") + QStringLiteral("(30-120)"));
    m_ui->m_spSpeedUpperLimit->setRange(60, 180);
    m_ui->m_labSULUnit->setText(tr("km/h") + QStringLiteral("(60-180)"));
    m_ui->m_spJamLineMargin->setRange(1, 100);
    m_ui->m_spDelayTime->setRange(2, 180);
    m_ui->m_labDTSecond->setText(tr("Second") + QStringLiteral("(2-180)"));
    m_ui->m_spTrafficReportInterval->setRange(1, 20);
    m_ui->m_labTRISecond->setText(tr("Second") + QStringLiteral("(1-20)"));
    m_ui->m_spParkingAllowedTime->setRange(6, 1800);
    m_ui->m_labPATSecond->setText(tr("Second") + QStringLiteral("(6-1800)"));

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

QList<QWidget*> QRuleParamConfigWidget::RowWidgets(Row row) const
{
    const Ui::RuleParamForm& u = *m_ui;
    switch (row) {
    case RowObjectType: return {u.m_labObjectType, u.m_listObjectTypeWidget};
    case RowAction: return {u.m_labActionList, u.m_listActionWidget};
    case RowDetectType: return {u.m_labDetectType, u.m_listDetectTypeWidget};
    case RowFaceType: return {u.m_labFaceType, u.m_listFaceTypeWidget};
    case RowTriggerMode: return {u.m_labTriggerMode, u.m_listTriggerModeWidget};
    case RowAlarmPosition: return {u.m_labTriggerPos, u.m_cmbTriggerPos};
    case RowLineDirection: return {u.m_labLineDirection, u.m_cmbLineDirection};
    case RowRegionDirection: return {u.m_labRegionDirection, u.m_cmbRegionDirection};
    case RowDetectMode: return {u.m_labDetectMode, u.m_cmbDetectMode};
    case RowBedSide: return {u.m_labBedSide, u.m_cmbBedSide};
    case RowMinTarget: return {u.m_labMinTarget, u.m_spMinTarget};
    case RowMaxTarget: return {u.m_labMaxTarget, u.m_spMaxTarget};
    case RowDecibel: return {u.m_labDecibel, u.m_spDecibel, u.m_labDB};
    case RowMinDuration: return {u.m_labMinDuration, u.m_spMinDuration, u.m_labMDSecond};
    case RowReportInterval: return {u.m_labReportInterval, u.m_spReportInterval, u.m_labRISecond};
    case RowSensitivity: return {u.m_labSensitivity, u.m_labSLow, u.m_hsdSensitivity, u.m_labSHight};
    case RowLaneNum: return {u.m_labLaneNum, u.m_spLaneNum};
    case RowSpeedLowerLimit: return {u.m_labSpeedLowerLimit, u.m_spSpeedLowerLimit, u.m_labSLLUnit};
    case RowSpeedUpperLimit: return {u.m_labSpeedUpperLimit, u.m_spSpeedUpperLimit, u.m_labSULUnit};
    case RowJamLineMargin: return {u.m_labJamLineMargin, u.m_spJamLineMargin, u.m_labJLMUnit};
    case RowDelayTime: return {u.m_labDelayTime, u.m_spDelayTime, u.m_labDTSecond};
    case RowTrafficReportInterval:
        return {u.m_labTrafficReportInterval, u.m_spTrafficReportInterval, u.m_labTRISecond};
    case RowParkingAllowedTime:
        return {u.m_labParkingAllowedTime, u.m_spParkingAllowedTime, u.m_labPATSecond};
    case RowTrafficMinDuration:
        return {u.m_labTrafficMinDuration, u.m_spTrafficMinDuration, u.m_labTMDSecond};
    case RowCount: break;
    }
    return {};
}

void QRuleParamConfigWidget::ShowRow(Row row, bool bShow)
{
    m_bRowShown[row] = bShow;
    const QList<QWidget*> lstWidgets = RowWidgets(row);
    for (QWidget* p : lstWidgets)
        p->setVisible(bShow);
}

bool QRuleParamConfigWidget::IsRowShown(Row row) const
{
    return m_bRowShown[row];
}

void QRuleParamConfigWidget::HideAllRows()
{
    for (int i = 0; i < RowCount; ++i)
        ShowRow(static_cast<Row>(i), false);
}

void QRuleParamConfigWidget::ShowListIfMany(Row row, QListWidget* pList)
{
    if (pList->count() > 1)
        ShowRow(row);
}

void QRuleParamConfigWidget::SetDurationRange(QSpinBox* pSpin, QLabel* pUnit, int nMin, int nMax)
{
    pSpin->setRange(nMin, nMax);
    pUnit->setText(tr("Second") + QStringLiteral("(%1-%2)").arg(nMin).arg(nMax));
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

void QRuleParamConfigWidget::FillNameList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN],
                                          int nCount, int nCapacity, const QStringList& lstKeys,
                                          bool bUnknownFirst)
{
    pList->clear();
    for (int i = 0; i < Bounded(nCount, nCapacity); ++i) {
        const QString strKey = NameText(names[i]);
        const int nKey = lstKeys.indexOf(strKey);
        const QString strText = nKey >= 0 ? tr(lstKeys.at(nKey).toLatin1().constData()) : QString();
        QListWidgetItem* pItem = NewCheckItem(strText, strKey);
        if (bUnknownFirst && strKey == QLatin1String("Unknown"))
            pList->insertItem(0, pItem);
        else
            pList->addItem(pItem);
    }
}

void QRuleParamConfigWidget::FillCodeList(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN],
                                          int nCount, int nCapacity, const QStringList& lstKeys)
{
    pList->clear();
    for (int i = 0; i < Bounded(nCount, nCapacity); ++i) {
        const int nCode = lstKeys.indexOf(NameText(names[i]));
        // A name the module does not know has no code: it never stands for
        // another code when the rule is loaded or written back.
        if (nCode >= 0)
            pList->addItem(NewCheckItem(tr(lstKeys.at(nCode).toLatin1().constData()), nCode));
        else
            pList->addItem(NewCheckItem(QString(), QVariant()));
    }
}

void QRuleParamConfigWidget::InitRuleParamUI()
{
    m_bHasParam = true;
    HideAllRows();
    const tagRuleCaps* pCaps = CurrentCaps();
    if (!pCaps)
        return;

    const Ui::RuleParamForm& u = *m_ui;
    const QStringList lstObjects = KeyList(kObjectKeys);
    auto fillObjects = [&] {
        FillNameList(u.m_listObjectTypeWidget, pCaps->objectTypes, pCaps->objectTypeNum,
                     KAP_MAX_OBJECT_TYPES, lstObjects, true);
    };
    auto alarmPositionByFlag = [&] { ShowRow(RowAlarmPosition, pCaps->supportTriggerPosition != 0); };
    auto objectsIfMany = [&] { ShowListIfMany(RowObjectType, u.m_listObjectTypeWidget); };
    auto page = [&](int n) { u.m_stackedRuleParamWidget->setCurrentIndex(n); };
    auto minDuration = [&](int a, int b) { SetDurationRange(u.m_spMinDuration, u.m_labMDSecond, a, b); };
    auto reportInterval = [&](int a, int b) { SetDurationRange(u.m_spReportInterval, u.m_labRISecond, a, b); };
    auto trafficMinDuration = [&](int a, int b) {
        SetDurationRange(u.m_spTrafficMinDuration, u.m_labTMDSecond, a, b);
    };
    // For the smart IPC page: the editor has parameters only when a list row shows.
    auto listRowsOnly = [&](Row second, QListWidget* pSecond) {
        m_bHasParam = false;
        if (u.m_listObjectTypeWidget->count() > 1) {
            ShowRow(RowObjectType);
            m_bHasParam = true;
        }
        if (pSecond->count() > 1) {
            ShowRow(second);
            m_bHasParam = true;
        }
    };

    switch (pCaps->ruleType) {
    case 2:     // CrossLineDetection
    case 287:   // CrossFenceDetection
        page(0);
        fillObjects();
        alarmPositionByFlag();
        objectsIfMany();
        ShowRow(RowLineDirection);
        break;
    case 3: {   // CrossRegionDetection
        page(0);
        fillObjects();
        FillCodeList(u.m_listActionWidget, pCaps->actions, pCaps->actionNum, KAP_MAX_CAPS_NAMES,
                     KeyList(kActionKeys));
        minDuration(1, 600);
        reportInterval(1, 1800);
        const bool bAtm = NameText(m_pSceneCaps->sceneName) == QLatin1String("ATM");
        if (m_nKapConfigType == 1 && bAtm) {
            objectsIfMany();
            ShowListIfMany(RowAction, u.m_listActionWidget);
            ShowRow(RowMinDuration);
            ShowRow(RowReportInterval);
        } else if (m_nKapConfigType == 10 || m_nKapConfigType == 14) {
            m_bHasParam = false;
        } else if (m_nKapConfigType == 15) {
            objectsIfMany();
            ShowRow(RowRegionDirection);
        } else {
            objectsIfMany();
            ShowListIfMany(RowAction, u.m_listActionWidget);
            ShowRow(RowRegionDirection);
            ShowRow(RowMinTarget);
            ShowRow(RowMaxTarget);
            ShowRow(RowMinDuration);
            ShowRow(RowReportInterval);
        }
        break;
    }
    case 4:     // PasteDetection
        page(0);
        fillObjects();
        objectsIfMany();
        ShowRow(RowMinDuration);
        minDuration(1, 1800);
        break;
    case 5:     // LeftDetection
    case 277:   // TakenAwayDetection
        page(0);
        fillObjects();
        alarmPositionByFlag();
        objectsIfMany();
        ShowRow(RowMinDuration);
        minDuration(6, 1800);
        break;
    case 7:     // WanderDetection
        page(0);
        fillObjects();
        alarmPositionByFlag();
        objectsIfMany();
        ShowRow(RowMinDuration);
        ShowRow(RowReportInterval);
        minDuration(1, 600);
        reportInterval(1, 1800);
        break;
    case 8:     // Preservation
        page(0);
        fillObjects();
        objectsIfMany();
        ShowRow(RowMinDuration);
        minDuration(6, 1800);
        break;
    case 9:     // MoveDetection
        page(0);
        fillObjects();
        FillCodeList(u.m_listDetectTypeWidget, pCaps->detectTypes, pCaps->detectTypeNum,
                     KAP_MAX_CAPS_NAMES, KeyList(kSpeedTypeKeys));
        alarmPositionByFlag();
        objectsIfMany();
        ShowListIfMany(RowDetectType, u.m_listDetectTypeWidget);
        ShowRow(RowMinDuration);
        ShowRow(RowSensitivity);
        minDuration(1, 60);
        break;
    case 11:    // RioterDetection
        page(0);
        fillObjects();
        objectsIfMany();
        ShowRow(RowMinDuration);
        ShowRow(RowSensitivity);
        ShowRow(RowReportInterval);
        minDuration(5, 600);
        reportInterval(0, 600);
        break;
    case 12:    // FireDetection
    case 13:    // SmokeDetection
        page(0);
        fillObjects();
        objectsIfMany();
        ShowRow(RowMinDuration);
        ShowRow(RowSensitivity);
        minDuration(1, 60);
        break;
    case 14:    // FightDetection
        page(0);
        ShowRow(RowDetectMode);
        ShowRow(RowSensitivity);
        break;
    case 19:    // VideoAbnormalDetection
        page(0);
        fillObjects();
        FillCodeList(u.m_listDetectTypeWidget, pCaps->detectTypes, pCaps->detectTypeNum,
                     KAP_MAX_CAPS_NAMES, KeyList(kAbnormalTypeKeys));
        minDuration(1, 65535);
        if (m_nKapConfigType == 15) {
            listRowsOnly(RowDetectType, u.m_listDetectTypeWidget);
        } else {
            objectsIfMany();
            ShowListIfMany(RowDetectType, u.m_listDetectTypeWidget);
            ShowRow(RowSensitivity);
        }
        break;
    case 23:    // TrafficUturn
    case 266:   // TrafficCrossLane
    case 270:   // TrafficYellowPlateInLane
    case 281:   // TrafficFlowState
    case 283:   // TrafficVehicleInRoute
        page(1);
        ShowRow(RowLaneNum);
        break;
    case 26:    // FaceDetection
        page(0);
        fillObjects();
        FillNameList(u.m_listFaceTypeWidget, pCaps->faceTypes, pCaps->faceTypeNum, KAP_MAX_FACE_TYPES,
                     KeyList(kFaceKeys), false);
        minDuration(1, 600);
        if (m_nKapConfigType == 15) {
            listRowsOnly(RowFaceType, u.m_listFaceTypeWidget);
        } else {
            objectsIfMany();
            ShowListIfMany(RowFaceType, u.m_listFaceTypeWidget);
            ShowRow(RowMinDuration);
        }
        break;
    case 27:    // TrafficJam
        page(1);
        ShowRow(RowLaneNum);
        ShowRow(RowJamLineMargin);
        ShowRow(RowDelayTime);
        ShowRow(RowTrafficReportInterval);
        break;
    case 258:   // TrafficRetrograde
        page(1);
        ShowRow(RowLaneNum);
        if (m_nKapConfigType != 11) {
            ShowRow(RowTrafficMinDuration);
            trafficMinDuration(2, 180);
        }
        break;
    case 262:   // TrafficOverSpeed
        page(1);
        ShowRow(RowLaneNum);
        ShowRow(RowSpeedUpperLimit);
        ShowRow(RowTrafficMinDuration);
        trafficMinDuration(2, 180);
        break;
    case 263:   // TrafficUnderSpeed
        page(1);
        ShowRow(RowLaneNum);
        ShowRow(RowSpeedLowerLimit);
        ShowRow(RowTrafficMinDuration);
        trafficMinDuration(2, 180);
        break;
    case 264:   // TrafficParking
        page(1);
        if (m_nKapConfigType == 11)
            ShowRow(RowDelayTime);
        ShowRow(RowParkingAllowedTime);
        break;
    case 267:   // TrafficOverYellowLine
        page(1);
        if (m_nKapConfigType == 11)
            m_bHasParam = false;
        else
            ShowRow(RowLaneNum);
        break;
    case 275:   // RetrogradeDetection
        page(0);
        fillObjects();
        alarmPositionByFlag();
        objectsIfMany();
        ShowRow(RowSensitivity);
        break;
    case 278:   // ParkingDetection
        if (m_nKapConfigType == 12) {
            page(1);
            ShowRow(RowParkingAllowedTime);
        } else {
            page(0);
            fillObjects();
            alarmPositionByFlag();
            objectsIfMany();
            ShowRow(RowMinDuration);
            minDuration(6, 180);
        }
        break;
    case 286:   // PrisonerRiseDetection
        page(0);
        ShowRow(RowBedSide);
        break;
    case 294:   // AudioAbnormalDetection
        page(0);
        ShowRow(RowDecibel);
        ShowRow(RowMinDuration);
        minDuration(0, 30);
        break;
    case 296:   // ClimbDetection
    case 351:   // HeatMap
        page(0);
        m_bHasParam = false;
        break;
    case 297:   // LeaveDetection
        page(0);
        ShowRow(RowTriggerMode);
        ShowRow(RowMinDuration);
        ShowRow(RowReportInterval);
        minDuration(1, 3600);
        reportInterval(1, 3600);
        break;
    case 301:   // TrafficPedestrain
        page(1);
        m_bHasParam = false;
        break;
    case 302:   // TrafficThrow
        page(1);
        ShowRow(RowTrafficMinDuration);
        trafficMinDuration(2, 180);
        break;
    default:
        break;
    }
}

void QRuleParamConfigWidget::LoadNames(QListWidget* pList, const char (*names)[KAP_RULE_NAME_LEN],
                                       int nCount, int nCapacity)
{
    const int n = Bounded(nCount, nCapacity);
    if (n == 0)
        return;
    QStringList lstNames;
    for (int i = 0; i < n; ++i)
        lstNames.append(NameText(names[i]));
    for (int i = 0; i < pList->count(); ++i) {
        QListWidgetItem* pItem = pList->item(i);
        pItem->setCheckState(lstNames.contains(pItem->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                      : Qt::Unchecked);
    }
}

template <class T>
void QRuleParamConfigWidget::LoadCodes(QListWidget* pList, const T* pCodes, int nCount, int nCapacity,
                                       QList<int>& lstUnknown)
{
    lstUnknown.clear();
    const int n = Bounded(nCount, nCapacity);
    if (n == 0)
        return;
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
}

void QRuleParamConfigWidget::SaveNames(QListWidget* pList, char (*names)[KAP_RULE_NAME_LEN], int32_t& nCount,
                                       int nCapacity)
{
    std::memset(names, 0, static_cast<size_t>(nCapacity) * KAP_RULE_NAME_LEN);
    int n = 0;
    for (int i = 0; i < pList->count() && n < nCapacity; ++i) {
        QListWidgetItem* pItem = pList->item(i);
        if (pItem->checkState() == Qt::Checked)
            StoreName(pItem->data(Qt::UserRole).toString(), names[n++]);
    }
    nCount = n;
}

template <class T>
void QRuleParamConfigWidget::SaveCodes(QListWidget* pList, T* pCodes, int32_t& nCount, int nCapacity,
                                       int nArraySize, const QList<int>& lstUnknown)
{
    std::memset(pCodes, 0, sizeof(T) * static_cast<size_t>(nArraySize));
    int n = 0;
    for (int i = 0; i < pList->count() && n < nCapacity; ++i) {
        QListWidgetItem* pItem = pList->item(i);
        const QVariant data = pItem->data(Qt::UserRole);
        if (pItem->checkState() == Qt::Checked && data.isValid())
            pCodes[n++] = static_cast<T>(data.toInt());
    }
    for (int i = 0; i < lstUnknown.size() && n < nCapacity; ++i)
        pCodes[n++] = static_cast<T>(lstUnknown.at(i));
    nCount = n;
}

void QRuleParamConfigWidget::LoadRuleParam()
{
    tagRuleRecord* p = RuleRecord();
    if (m_nRuleType > 302 || !p)
        return;
    const Ui::RuleParamForm& u = *m_ui;
    m_unknownCodes = UnknownCodes();
    auto objects = [&] {
        LoadNames(u.m_listObjectTypeWidget, p->objectTypes, p->objectTypeNum, KAP_MAX_OBJECT_TYPES);
    };
    auto alarmPosition = [&] { SetComboCurrentData(u.m_cmbTriggerPos, p->triggerPositions[0]); };
    auto lane = [&] { u.m_spLaneNum->setValue(p->lane + 1); };
    const int nCfg = m_nKapConfigType;

    switch (m_nRuleType) {
    case 2:
    case 287:
        objects();
        alarmPosition();
        SetComboCurrentData(u.m_cmbLineDirection, p->direction);
        break;
    case 3:
        objects();
        LoadCodes(u.m_listActionWidget, p->actions, p->actionNum, KAP_MAX_RULE_ACTIONS,
                  m_unknownCodes.lstActions);
        SetComboCurrentData(u.m_cmbRegionDirection, p->direction);
        u.m_spMinTarget->setValue(p->minTargets);
        u.m_spMaxTarget->setValue(p->maxTargets);
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_spReportInterval->setValue(p->reportInterval);
        break;
    case 4:
    case 8:
        objects();
        u.m_spMinDuration->setValue(p->minDuration);
        break;
    case 5:
    case 277:
        objects();
        alarmPosition();
        u.m_spMinDuration->setValue(p->minDuration);
        break;
    case 7:
        objects();
        alarmPosition();
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_spReportInterval->setValue(p->reportInterval);
        break;
    case 9:
        objects();
        LoadCodes(u.m_listDetectTypeWidget, p->detectTypes, p->detectTypeNum, KAP_MAX_SPEED_DETECT_TYPES,
                  m_unknownCodes.lstDetectTypes);
        alarmPosition();
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_hsdSensitivity->setValue(p->sensitivity);
        break;
    case 11:
        objects();
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_hsdSensitivity->setValue(p->sensitivity);
        u.m_spReportInterval->setValue(p->reportInterval);
        break;
    case 12:
    case 13:
        objects();
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_hsdSensitivity->setValue(p->sensitivity);
        break;
    case 14:
        SetComboCurrentData(u.m_cmbDetectMode, p->detectMode);
        u.m_hsdSensitivity->setValue(p->sensitivity);
        break;
    case 19:
        objects();
        LoadCodes(u.m_listDetectTypeWidget, p->detectTypes, p->detectTypeNum, KAP_MAX_DETECT_TYPES,
                  m_unknownCodes.lstDetectTypes);
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_hsdSensitivity->setValue(p->sensitivity);
        break;
    case 23:
    case 266:
    case 270:
    case 281:
    case 283:
        lane();
        break;
    case 26:
        objects();
        LoadNames(u.m_listFaceTypeWidget, p->faceTypes, p->faceTypeNum, KAP_MAX_FACE_TYPES);
        u.m_spMinDuration->setValue(p->minDuration);
        break;
    case 27:
        lane();
        u.m_spJamLineMargin->setValue(p->jamLineMargin);
        u.m_spDelayTime->setValue(p->delayTime);
        u.m_spTrafficReportInterval->setValue(p->reportInterval);
        break;
    case 258:
        lane();
        if (nCfg != 11)
            u.m_spTrafficMinDuration->setValue(p->minDuration);
        break;
    case 262:
        lane();
        u.m_spSpeedUpperLimit->setValue(p->speedUpperLimit);
        u.m_spTrafficMinDuration->setValue(p->minDuration);
        break;
    case 263:
        lane();
        u.m_spSpeedLowerLimit->setValue(p->speedLowerLimit);
        u.m_spTrafficMinDuration->setValue(p->minDuration);
        break;
    case 264:
        u.m_spDelayTime->setValue(p->delayTime);
        u.m_spParkingAllowedTime->setValue(p->parkingAllowedTime);
        break;
    case 267:
        if (nCfg != 11)
            lane();
        break;
    case 275:
        objects();
        alarmPosition();
        u.m_hsdSensitivity->setValue(p->sensitivity);
        break;
    case 278:
        if (nCfg == 12) {
            u.m_spParkingAllowedTime->setValue(p->minDuration);
        } else {
            objects();
            alarmPosition();
            u.m_spMinDuration->setValue(p->minDuration);
        }
        break;
    case 286:
        SetComboCurrentData(u.m_cmbBedSide, p->bedSide);
        break;
    case 294:
        u.m_spDecibel->setValue(p->decibel);
        u.m_spMinDuration->setValue(p->minDurationMs / 1000);
        break;
    case 297:
        LoadCodes(u.m_listTriggerModeWidget, p->triggerModes, p->triggerModeNum, KAP_MAX_TRIGGER_MODES,
                  m_unknownCodes.lstTriggerModes);
        u.m_spMinDuration->setValue(p->minDuration);
        u.m_spReportInterval->setValue(p->reportInterval);
        break;
    case 302:
        u.m_spTrafficMinDuration->setValue(p->minDuration);
        break;
    default:
        break;
    }
}

bool QRuleParamConfigWidget::CheckRuleParam()
{
    // Only what the user can see and change can refuse the rule.
    if (m_nRuleType == 3 && IsRowShown(RowMinTarget) && IsRowShown(RowMaxTarget)
        && m_ui->m_spMinTarget->value() > m_ui->m_spMaxTarget->value()) {
        ShowMessageBox(KapMessageWarning, tr("Max target count must more than min target count!"), nullptr);
        return false;
    }
    return true;
}

void QRuleParamConfigWidget::SaveTriggerPosition(tagRuleRecord* pRule)
{
    if (!IsRowShown(RowAlarmPosition))
        return;
    int nCode = 0;
    GetComboCurrentData(m_ui->m_cmbTriggerPos, &nCode);
    pRule->triggerPositionNum = 1;
    pRule->triggerPositions[0] = static_cast<uint8_t>(nCode);
}

void QRuleParamConfigWidget::SaveRuleParam()
{
    tagRuleRecord* p = RuleRecord();
    if (m_nRuleType > 302 || !p)
        return;
    const Ui::RuleParamForm& u = *m_ui;
    const int nCfg = m_nKapConfigType;
    // Each field is written only while its row is shown; a hidden field keeps
    // the value the device sent.
    auto spin = [&](Row row, QSpinBox* pSpin, int32_t& field) {
        if (IsRowShown(row))
            field = pSpin->value();
    };
    auto combo = [&](Row row, QComboBox* pCombo, int32_t& field) {
        if (!IsRowShown(row))
            return;
        int n = 0;
        GetComboCurrentData(pCombo, &n);
        field = n;
    };
    auto objects = [&] {
        if (IsRowShown(RowObjectType))
            SaveNames(u.m_listObjectTypeWidget, p->objectTypes, p->objectTypeNum, KAP_MAX_OBJECT_TYPES);
    };
    auto sensitivity = [&](bool bByte) {
        if (IsRowShown(RowSensitivity))
            p->sensitivity = bByte ? (u.m_hsdSensitivity->value() & 0xFF) : u.m_hsdSensitivity->value();
    };
    auto lane = [&] {
        if (IsRowShown(RowLaneNum))
            p->lane = u.m_spLaneNum->value() - 1;
    };

    switch (m_nRuleType) {
    case 2:
    case 287:
        objects();
        SaveTriggerPosition(p);
        combo(RowLineDirection, u.m_cmbLineDirection, p->direction);
        emit RuleParamChanged(m_nRuleType, QStringLiteral("nDirection"), p->direction);
        break;
    case 3:
        objects();
        if (IsRowShown(RowAction))
            SaveCodes(u.m_listActionWidget, p->actions, p->actionNum, KAP_MAX_RULE_ACTIONS,
                      KAP_MAX_RULE_ACTIONS, m_unknownCodes.lstActions);
        combo(RowRegionDirection, u.m_cmbRegionDirection, p->direction);
        spin(RowMinTarget, u.m_spMinTarget, p->minTargets);
        spin(RowMaxTarget, u.m_spMaxTarget, p->maxTargets);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        spin(RowReportInterval, u.m_spReportInterval, p->reportInterval);
        emit RuleParamChanged(m_nRuleType, QString(), 0);
        break;
    case 4:
    case 8:
        objects();
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        break;
    case 5:
    case 277:
        objects();
        SaveTriggerPosition(p);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        break;
    case 7:
        objects();
        SaveTriggerPosition(p);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        spin(RowReportInterval, u.m_spReportInterval, p->reportInterval);
        break;
    case 9:
        objects();
        if (IsRowShown(RowDetectType))
            SaveCodes(u.m_listDetectTypeWidget, p->detectTypes, p->detectTypeNum, KAP_MAX_SPEED_DETECT_TYPES,
                      KAP_MAX_DETECT_TYPES, m_unknownCodes.lstDetectTypes);
        SaveTriggerPosition(p);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        sensitivity(true);
        break;
    case 11:
        objects();
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        sensitivity(true);
        spin(RowReportInterval, u.m_spReportInterval, p->reportInterval);
        break;
    case 12:
    case 13:
        objects();
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        sensitivity(false);
        break;
    case 14:
        combo(RowDetectMode, u.m_cmbDetectMode, p->detectMode);
        sensitivity(false);
        emit RuleParamChanged(m_nRuleType, QStringLiteral("emDetectMode"), p->detectMode);
        break;
    case 19:
        objects();
        if (IsRowShown(RowDetectType))
            SaveCodes(u.m_listDetectTypeWidget, p->detectTypes, p->detectTypeNum, KAP_MAX_DETECT_TYPES,
                      KAP_MAX_DETECT_TYPES, m_unknownCodes.lstDetectTypes);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        sensitivity(true);
        break;
    case 23:
        lane();
        emit RuleParamChanged(m_nRuleType, QStringLiteral("nLane"), p->lane);
        break;
    case 266:
    case 270:
    case 281:
    case 283:
        lane();
        break;
    case 26:
        objects();
        if (IsRowShown(RowFaceType))
            SaveNames(u.m_listFaceTypeWidget, p->faceTypes, p->faceTypeNum, KAP_MAX_FACE_TYPES);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        break;
    case 27:
        lane();
        if (IsRowShown(RowJamLineMargin))
            p->jamLineMargin = static_cast<uint8_t>(u.m_spJamLineMargin->value() & 0xFF);
        spin(RowDelayTime, u.m_spDelayTime, p->delayTime);
        spin(RowTrafficReportInterval, u.m_spTrafficReportInterval, p->reportInterval);
        break;
    case 258:
        lane();
        if (nCfg != 11)
            spin(RowTrafficMinDuration, u.m_spTrafficMinDuration, p->minDuration);
        break;
    case 262:
        lane();
        spin(RowSpeedUpperLimit, u.m_spSpeedUpperLimit, p->speedUpperLimit);
        spin(RowTrafficMinDuration, u.m_spTrafficMinDuration, p->minDuration);
        break;
    case 263:
        lane();
        spin(RowSpeedLowerLimit, u.m_spSpeedLowerLimit, p->speedLowerLimit);
        spin(RowTrafficMinDuration, u.m_spTrafficMinDuration, p->minDuration);
        break;
    case 264:
        spin(RowDelayTime, u.m_spDelayTime, p->delayTime);
        spin(RowParkingAllowedTime, u.m_spParkingAllowedTime, p->parkingAllowedTime);
        break;
    case 267:
        if (nCfg != 11)
            lane();
        break;
    case 275:
        objects();
        SaveTriggerPosition(p);
        sensitivity(true);
        break;
    case 278:
        if (nCfg == 12) {
            spin(RowParkingAllowedTime, u.m_spParkingAllowedTime, p->minDuration);
        } else {
            objects();
            SaveTriggerPosition(p);
            spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        }
        break;
    case 286:
        combo(RowBedSide, u.m_cmbBedSide, p->bedSide);
        break;
    case 294:
        spin(RowDecibel, u.m_spDecibel, p->decibel);
        if (IsRowShown(RowMinDuration))
            p->minDurationMs = u.m_spMinDuration->value() * 1000;
        break;
    case 297:
        if (IsRowShown(RowTriggerMode))
            SaveCodes(u.m_listTriggerModeWidget, p->triggerModes, p->triggerModeNum, KAP_MAX_TRIGGER_MODES,
                      KAP_MAX_TRIGGER_MODES, m_unknownCodes.lstTriggerModes);
        spin(RowMinDuration, u.m_spMinDuration, p->minDuration);
        spin(RowReportInterval, u.m_spReportInterval, p->reportInterval);
        break;
    case 302:
        spin(RowTrafficMinDuration, u.m_spTrafficMinDuration, p->minDuration);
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
