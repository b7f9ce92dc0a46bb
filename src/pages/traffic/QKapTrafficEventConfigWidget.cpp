#include "QKapTrafficEventConfigWidget.h"

#include "CodecJson.h"
#include "KapMessage.h"
#include "KapTrafficRules.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QLaneParamConfigWidget.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeImitater.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPolygonF>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kCapsWait = 1000;
constexpr int kReadWait = 3000;
constexpr int kWriteWait = 7000;
constexpr int kTestWait = 2000;
constexpr int kMaxRuleEntries = 256;
constexpr int kMaxLanes = 8;
constexpr int kMaxReferShapes = 3;

QByteArray KeyOf(const char* text)
{
    return QByteArray(text, int(qstrnlen(text, KAP_RULE_NAME_LEN)));
}

// The combo's item data, or keep when it shows no item (the record's value
// had none).
void ReadCombo(QComboBox* combo, int32_t* value)
{
    if (combo->currentIndex() >= 0)
        *value = combo->currentData().toInt();
}
}  // namespace

QKapTrafficEventConfigWidget::QKapTrafficEventConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
    , m_pModule(new AnalyseModuleRecord)
    , m_pFlow(new TrafficFlowStatRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_pTestStaff = new QShapeLine;
    m_pTestStaff->SetMaxPointNum(2);
    m_pTestStaff->SetVisible(false);
    connect(&m_opLane, &QShapeOperator::CurShapeChanged, this, &QKapTrafficEventConfigWidget::CurLaneLineShapeChanged);
    connect(&m_opDetect, &QShapeOperator::CurShapeChanged, this, &QKapTrafficEventConfigWidget::CurDetectShapeChanged);
    connect(&m_opCalib, &QShapeOperator::CurShapeChanged, this, &QKapTrafficEventConfigWidget::CurCalibShapeChanged);
    connect(m_pTestStaff, &QIShapeBase::DrawStateChanged, this,
            &QKapTrafficEventConfigWidget::TestStaffDrawStateChanged);
    connect(&m_rules, &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    m_lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                      tr("Please add lane line!")});
    m_lanes.SetLimits(kMaxLanes, 8);
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &KapTrafficRules::IsKnownType;
    catalogue.isSingleRuleType = [](int) { return false; };
    catalogue.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        KapTrafficRules::SetNewRuleValues(type, body, caps, &m_splitCaps);
    };
    catalogue.createShapes = [this](QDrawWidget* view, int type, const tagRuleRecord& body) {
        return KapTrafficRules::CreateShapes(view, type, body, m_pCaps->maxRegionPoints, m_regions.ParentShape());
    };
    catalogue.packShapes = &KapTrafficRules::PackShapes;
    catalogue.packedElsewhere = &KapTrafficRules::IsFlowType;
    catalogue.currentShape = 1;
    catalogue.listsUnknownTypes = true;
    catalogue.addsSelectedType = true;
    catalogue.directionMarks = false;
    m_rules.SetCatalogue(catalogue);
    m_rules.SetTextContext("QKapTrafficEventConfigWidget");
    QKapTrafficEventConfigWidget::InitData();
}

QKapTrafficEventConfigWidget::~QKapTrafficEventConfigWidget()
{
    CancelLoad();
    if (CheckUI())
        ClearConfigUI();
    m_rules.SetWidgets({});
    // The editor deletes a shape it removes.
    if (!m_opCalib.RemoveShape(m_pTestStaff))
        delete m_pTestStaff;
    FreeRuleBuffer();
}

void QKapTrafficEventConfigWidget::SetConfigDialog(QConfigDialog* dialog)
{
    m_pConfigDialog = dialog;
    m_lanes.SetConfigDialog(dialog);
}

void QKapTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_rules.SetRuleDialog(dialog);
}

bool QKapTrafficEventConfigWidget::Warn(const QString& text)
{
    ShowMessageBox(KapMessageWarning, text, parentWidget());
    return false;
}

bool QKapTrafficEventConfigWidget::CheckUI()
{
    return m_pUiWidget && m_labChlList && m_cmbChls && m_btnBack && m_labSubType && m_cmbSubType && m_tabMainWidget
        && m_videoWidget_Lane && m_tblLaneLineWidget && m_videoWidget_Detect && m_trDetectRegion
        && m_videoWidget_Calib && m_ckPlayPauseCalib && m_dspVerRealLength && m_dspHorRealLength
        && m_videoWidget_ReferSize && m_ckPlayPauseReferSize && m_stackedRuleWidget && m_ruleInfoPage
        && m_videoWidget_Rule && m_tblRulesWidget && m_edtRuleName && m_cmbRuleType && m_widObjFilterBG
        && m_rdGlobalObjFilter && m_rdCustomObjFilter && m_customObjFilterPage && m_widCustomObjFilterConfig
        && m_widCustomObjFilterConfig->IsValid() && m_cmbDayStartHour && m_cmbDayStartMinute && m_cmbDayEndHour
        && m_cmbDayEndMinute && m_cmbNightStartHour && m_cmbNightStartMinute && m_cmbNightEndHour
        && m_cmbNightEndMinute && m_labSwitchMode && m_cmbSwitchMode;
}

void QKapTrafficEventConfigWidget::InitData()
{
    m_dlgLoadProgress.setRange(0, 8);
    m_dlgSaveProgress.setRange(0, 3);
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_linkage = IntelliCapsRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pModule = AnalyseModuleRecord{};
    *m_pFlow = TrafficFlowStatRecord{};
    m_bCalibModified = false;
}

bool QKapTrafficEventConfigWidget::LoadUI(const QString& stylePath)
{
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        m_rules.SetWidgets({});
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapTrafficEventConfigWidget.ui"), this);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_labSubType, "m_labSubType");
    find(m_cmbSubType, "m_cmbSubType");
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Lane, "m_videoWidget_Lane");
    find(m_tblLaneLineWidget, "m_tblLaneLineWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_trDetectRegion, "m_trDetectRegion");
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_dspVerRealLength, "m_dspVerRealLength");
    find(m_dspHorRealLength, "m_dspHorRealLength");
    find(m_videoWidget_ReferSize, "m_videoWidget_ReferSize");
    find(m_ckPlayPauseReferSize, "m_ckPlayPauseReferSize");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_tblRulesWidget, "m_tblRulesWidget");
    find(m_edtRuleName, "m_edtRuleName");
    find(m_cmbRuleType, "m_cmbRuleType");
    find(m_widObjFilterBG, "m_widObjFilterBG");
    find(m_rdGlobalObjFilter, "m_rdGlobalObjFilter");
    find(m_rdCustomObjFilter, "m_rdCustomObjFilter");
    find(m_customObjFilterPage, "m_customObjFilterPage");
    find(m_widCustomObjFilterConfig, "m_widCustomObjFilterConfig");
    find(m_cmbDayStartHour, "m_cmbDayStartHour");
    find(m_cmbDayStartMinute, "m_cmbDayStartMinute");
    find(m_cmbDayEndHour, "m_cmbDayEndHour");
    find(m_cmbDayEndMinute, "m_cmbDayEndMinute");
    find(m_cmbNightStartHour, "m_cmbNightStartHour");
    find(m_cmbNightStartMinute, "m_cmbNightStartMinute");
    find(m_cmbNightEndHour, "m_cmbNightEndHour");
    find(m_cmbNightEndMinute, "m_cmbNightEndMinute");
    find(m_labSwitchMode, "m_labSwitchMode");
    find(m_cmbSwitchMode, "m_cmbSwitchMode");
    if (!m_pUiWidget)
        return false;
    PlaceForm(this, m_pUiWidget);
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapTrafficEventConfigWidget::InitUI()
{
    InitVideo();
    m_videoWidget_Lane->SetShapeOperator(&m_opLane);
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_videoWidget_Calib->SetShapeOperator(&m_opCalib);
    m_videoWidget_ReferSize->SetShapeOperator(&m_opRefer);
    m_videoWidget_Rule->SetShapeOperator(&m_opRule);
    for (QTableWidget* table : {m_tblLaneLineWidget, m_tblRulesWidget}) {
        table->setColumnCount(1);
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    for (QDoubleSpinBox* box : {m_dspVerRealLength, m_dspHorRealLength}) {
        box->setDecimals(2);
        box->setRange(0.06, 100.0);
    }
    m_edtRuleName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption), m_edtRuleName));
    m_edtRuleName->setMaxLength(21);
    for (QComboBox* combo : {m_cmbChls, m_cmbSubType, m_cmbRuleType, m_cmbSwitchMode})
        combo->setView(new QListView(combo));
    FillTimeCombos();
    m_widCustomObjFilterConfig->SetRuleDetail(true);
    connect(m_widCustomObjFilterConfig, &QObjectFilterWidget::BackControlClicked, this,
            [this](bool custom) { m_rules.CustomFilterBack(custom); });

    m_lanes.SetWidgets(m_tblLaneLineWidget, m_videoWidget_Lane, &m_opLane, parentWidget());
    m_regions.SetWidgets(m_trDetectRegion, m_videoWidget_Detect, &m_opDetect, parentWidget());
    KapRuleTable::Widgets w;
    w.table = m_tblRulesWidget;
    w.nameEdit = m_edtRuleName;
    w.typeCombo = m_cmbRuleType;
    w.view = m_videoWidget_Rule;
    w.shapes = &m_opRule;
    w.stack = m_stackedRuleWidget;
    w.filterChoice = m_widObjFilterBG;
    w.globalFilter = m_rdGlobalObjFilter;
    w.customFilter = m_rdCustomObjFilter;
    w.filterEditor = m_widCustomObjFilterConfig;
    w.messageParent = parentWidget();
    m_rules.SetWidgets(w);
}

void QKapTrafficEventConfigWidget::FillTimeCombos()
{
    m_cmbSwitchMode->clear();
    m_cmbSwitchMode->addItem(tr("ByColor"), int(KapSwitchByColor));
    m_cmbSwitchMode->addItem(tr("ByBrightness"), int(KapSwitchByBrightness));
    for (QComboBox* combo : {m_cmbDayStartHour, m_cmbDayEndHour, m_cmbNightStartHour, m_cmbNightEndHour}) {
        combo->clear();
        for (int h = 0; h < 24; ++h)
            combo->addItem(QString::number(h), h);
        combo->setView(new QListView(combo));
    }
    for (QComboBox* combo : {m_cmbDayStartMinute, m_cmbDayEndMinute, m_cmbNightStartMinute, m_cmbNightEndMinute}) {
        combo->clear();
        for (int m = 0; m < 60; ++m)
            combo->addItem(QString::number(m), m);
        combo->setView(new QListView(combo));
    }
}

void QKapTrafficEventConfigWidget::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    // In tab order: lanes, detect, calibration, reference size, rules.
    video->AddVideoWindow(m_videoWidget_Lane, &m_opLane, nullptr);
    video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
    video->AddVideoWindow(m_videoWidget_Calib, &m_opCalib, m_ckPlayPauseCalib);
    video->AddVideoWindow(m_videoWidget_ReferSize, &m_opRefer, m_ckPlayPauseReferSize);
    video->AddVideoWindow(m_videoWidget_Rule, &m_opRule, nullptr);
    m_ckPlayPauseCalib->setProperty("PlayPause", 1);
    m_ckPlayPauseReferSize->setProperty("PlayPause", 1);
    ConnectVideoSignals();
}

void QKapTrafficEventConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    m_lstVideo.first()->StartRealPlay(m_lLoginHandle, m_nChannel, 0, true);
    m_lstVideo.first()->ShowOnlyWindow(m_videoWidget_Lane);
    on_m_tabMainWidget_currentChanged(m_tabMainWidget->currentIndex());
}

void QKapTrafficEventConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bPageReady || m_lstVideo.isEmpty() || !CheckUI())
        return;
    QWidget* page = m_tabMainWidget->widget(index);
    if (!page)
        return;
    for (QDrawWidget* view : {m_videoWidget_Lane, m_videoWidget_Detect, m_videoWidget_Calib, m_videoWidget_ReferSize,
                              m_videoWidget_Rule})
        if (page->isAncestorOf(view)) {
            m_lstVideo.first()->ShowOnlyWindow(view);
            return;
        }
}

void QKapTrafficEventConfigWidget::on_m_btnRedrawBG_clicked()
{
    if (m_device.SetModuleState(long(m_lLoginHandle), m_nChannel, 1, -1, kCapsWait))
        ShowMessageBox(KapMessageInformation, tr("ReDraw Background Success!"), parentWidget());
    else
        Warn(tr("ReDraw BackGroud Failed!"));
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapTrafficEventConfigWidget::LoadDeviceCapability()
{
    const long login = long(m_lLoginHandle);
    int error = 0;
    SetCurrentInfoState(StepAnalyseCaps, true, 0);
    m_pScene = nullptr;
    if (m_device.GetDevCaps(login, "devVideoAnalyse.getCaps", m_nChannel, m_pCaps.get(),
                            int(sizeof(tagVideoAnalyseCaps)), &error, kCapsWait) < 1)
        return false;

    SetCurrentInfoState(StepAlarmCaps, true, 1);
    const int caps = m_device.GetDevCaps(login, "capsManager.get&EventManagerEventHandler", m_nChannel, &m_eventCaps,
                                         int(sizeof(m_eventCaps)), &error, kCapsWait);
    if (caps < 0)
        return false;
    if (caps == 0) {
        m_eventCaps = BasicEventHandlerCapsRecord{};
        m_eventCaps.timeSection = 1;
    }

    SetCurrentInfoState(StepSplitCaps, true, 2);
    m_linkage = IntelliCapsRecord{};
    if (m_eventCaps.tour != 0 && !m_device.QueryIntelliCaps(login, m_nChannel, &m_linkage, kCapsWait))
        return false;

    // The scene is fixed: its capabilities are chosen before the configurations are read.
    SetCurrentInfoState(StepSceneCaps, true, 3);
    const int count = std::clamp(int(m_pCaps->sceneCapsNum), 0, KAP_MAX_ANALYSE_SCENES);
    for (int i = 0; i < count; ++i)
        if (KeyOf(m_pCaps->sceneCaps[i].sceneName) == "Traffic") {
            m_pScene = &m_pCaps->sceneCaps[i];
            return true;
        }
    return false;
}

bool QKapTrafficEventConfigWidget::LoadDeviceConfig()
{
    const long login = long(m_lLoginHandle);
    int error = 0;
    SetCurrentInfoState(StepGlobal, true, 4);
    *m_pGlobal = AnalyseGlobalRecord{};
    if (m_device.GetDevConfig(login, "VideoAnalyseGlobal", m_nChannel, m_pGlobal.get(),
                              int(sizeof(AnalyseGlobalRecord)), &error, kReadWait) < 1)
        return false;

    SetCurrentInfoState(StepModule, true, 5);
    *m_pModule = AnalyseModuleRecord{};
    if (m_device.GetDevConfig(login, "VideoAnalyseModule", m_nChannel, m_pModule.get(),
                              int(sizeof(AnalyseModuleRecord)), &error, kReadWait) < 1)
        return false;

    // The rule buffer holds as many rules as the device says a channel can have.
    SetCurrentInfoState(StepRule, true, 6);
    FreeRuleBuffer();
    const int capacity = std::clamp(int(m_pCaps->maxRules), 1, kMaxRuleEntries);
    m_ruleRecord.bufferSize = capacity * KAP_RULE_ENTRY_SIZE;
    m_ruleRecord.ruleBuffer = new char[size_t(m_ruleRecord.bufferSize)];
    if (m_device.GetDevConfig(login, "VideoAnalyseRule", m_nChannel, &m_ruleRecord, int(sizeof(AnalyseRuleRecord)),
                              &error, kReadWait) < 1)
        return false;

    SetCurrentInfoState(StepFlow, true, 7);
    *m_pFlow = TrafficFlowStatRecord{};
    if (m_device.GetDevConfig(login, "TrafficFlowStat", m_nChannel, m_pFlow.get(), int(sizeof(TrafficFlowStatRecord)),
                              &error, kReadWait) < 1)
        return false;
    BuildFlowRuleList();
    return true;
}

void QKapTrafficEventConfigWidget::BuildFlowRuleList()
{
    m_flowRules.clear();
    const int count = std::clamp(int(m_pFlow->entryNum), 0, KAP_MAX_FLOW_LANES);
    for (int lane = 0; lane < count; ++lane) {
        const tagTrafficFlowEntry& e = m_pFlow->entries[lane];
        if (!e.present)
            continue;
        auto body = std::make_unique<tagRuleRecord>();
        std::memset(body.get(), 0, sizeof(tagRuleRecord));
        std::memcpy(body->ruleName, e.name, KAP_RULE_NAME_LEN);
        body->ruleEnable = e.enable;
        body->lane = lane;
        body->reportInterval = e.period;
        std::memcpy(body->timeSections, e.timeSections, sizeof(body->timeSections));
        body->eventHandler = e.eventHandler;
        m_flowRules.push_back(std::move(body));
    }
}

void QKapTrafficEventConfigWidget::FreeRuleBuffer()
{
    delete[] m_ruleRecord.ruleBuffer;
    m_ruleRecord = AnalyseRuleRecord{};
}

// --- after the load (GUI thread) ---------------------------------------------------------

void QKapTrafficEventConfigWidget::SetPageReady(bool ready)
{
    m_bPageReady = ready;
    m_lanes.SetReady(ready);
    m_rules.SetReady(ready);
}

void QKapTrafficEventConfigWidget::ShowCapability()
{
    if (m_pRuleDialog) {
        m_pRuleDialog->SetTimeSectionNum(m_pCaps->timeSectionNum);
        m_splitCaps = tagTourSplitCaps{};
        m_splitCaps.count = std::clamp(int(m_linkage.countA), 0, KAP_MAX_TOUR_SPLITS);
        std::memcpy(m_splitCaps.codes, m_linkage.valuesA, sizeof(int32_t) * size_t(m_splitCaps.count));
        m_pRuleDialog->SetLinkCaps(reinterpret_cast<const int*>(&m_eventCaps), &m_splitCaps);
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
    }
    if (m_pConfigDialog)
        if (auto* editor = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetConfigWidget(1))) {
            editor->SetLaneCaps(m_pCaps.get(), m_pScene);
            editor->UpdateLaneWidgets();
        }
    RefreshPage();
}

void QKapTrafficEventConfigWidget::RefreshPage()
{
    if (!CheckUI() || !m_pScene)
        return;
    m_cmbSubType->clear();
    const int subtypes = std::clamp(int(m_pScene->subTypeNum), 0, KAP_MAX_SCENE_SUBTYPES);
    for (int i = 0; i < subtypes; ++i) {
        const QByteArray key = KeyOf(m_pScene->subTypes[i]);
        m_cmbSubType->addItem(TrafficSceneTypeText(key.constData()), QString::fromUtf8(key));
    }
    m_regions.SetLimits(m_pCaps->maxExcludeRegions, m_pCaps->maxRegionPoints);
    m_rules.SetCaps(m_pCaps.get(), m_pScene, &m_splitCaps);
    m_rules.Refresh();
    const bool junctionOnly = subtypes == 1 && KeyOf(m_pScene->subTypes[0]) == "Junction";
    for (QWidget* widget : {static_cast<QWidget*>(m_labSubType), static_cast<QWidget*>(m_cmbSubType),
                            static_cast<QWidget*>(m_labSwitchMode), static_cast<QWidget*>(m_cmbSwitchMode)})
        widget->setVisible(!junctionOnly);
}

void QKapTrafficEventConfigWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    const AnalyseGlobalRecord& g = *m_pGlobal;
    m_cmbSubType->setCurrentIndex(m_cmbSubType->findData(QString::fromUtf8(KeyOf(g.subType))));
    m_lanes.Show(g);
    // Calibration: the first area and its real lengths.
    if (g.calibrateAreaNum > 0) {
        const tagCalibrateArea& area = g.calibrateAreas[0];
        MakeCalibArea(area.region, std::clamp(int(area.regionPointNum), 0, KAP_MAX_SHAPE_POINTS));
        double horizontal = 1.0, vertical = 1.0;
        bool foundHorizontal = false, foundVertical = false;
        for (int i = 0; i < std::clamp(int(area.staffNum), 0, KAP_MAX_CALIBRATE_STAFFS); ++i) {
            if (area.staffs[i].kind == KapStaffHorizontal && !foundHorizontal) {
                horizontal = area.staffs[i].length;
                foundHorizontal = true;
            } else if (area.staffs[i].kind == KapStaffVertical && !foundVertical) {
                vertical = area.staffs[i].length;
                foundVertical = true;
            }
        }
        m_dspHorRealLength->setValue(horizontal);
        m_dspVerRealLength->setValue(vertical);
        m_opCalib.SetCurShape(m_pCalibArea);
        m_bCalibShown = true;
    } else {
        m_dspHorRealLength->setValue(1.0);
        m_dspVerRealLength->setValue(1.0);
    }
    m_dShownVer = m_dspVerRealLength->value();
    m_dShownHor = m_dspHorRealLength->value();
    m_bCalibModified = false;
    // Day/night switch.
    SetComboCurrentData(m_cmbSwitchMode, g.switchMode);
    SetComboCurrentData(m_cmbDayStartHour, g.dayStart.hour);
    SetComboCurrentData(m_cmbDayStartMinute, g.dayStart.minute);
    SetComboCurrentData(m_cmbDayEndHour, g.dayEnd.hour);
    SetComboCurrentData(m_cmbDayEndMinute, g.dayEnd.minute);
    SetComboCurrentData(m_cmbNightStartHour, g.nightStart.hour);
    SetComboCurrentData(m_cmbNightStartMinute, g.nightStart.minute);
    SetComboCurrentData(m_cmbNightEndHour, g.nightEnd.hour);
    SetComboCurrentData(m_cmbNightEndMinute, g.nightEnd.minute);
    // Regions and reference sizes of module 0.
    if (m_pModule->moduleNum >= 1) {
        const tagModuleInfo& module = m_pModule->modules[0];
        m_regions.Show(module);
        m_trDetectRegion->expandAll();
        ShowReferSizes(module);
    }
    // Rules, then the flow rules.
    QList<QPair<int, const tagRuleRecord*>> flow;
    for (const auto& body : m_flowRules)
        flow.append({281, body.get()});
    m_rules.ShowLoadedRules(m_ruleRecord, flow);
    UpdateRuleMirrors(true);
    SetPageReady(true);
    // The current rule is shown once the table takes row changes again.
    if (m_rules.RowCount() > 0)
        m_rules.CurrentCellChanged(m_tblRulesWidget->currentRow(), -1);
}

void QKapTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    m_rules.ClearRules();
    m_lanes.Clear();
    m_regions.Clear();
    ClearReferSizes();
    ClearCalibration();
    SetPageReady(true);
}

void QKapTrafficEventConfigWidget::ResetView()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetPageReady(true);
}

// --- lanes ---------------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::on_m_btnAddLaneLine_clicked() { m_lanes.AddLane(); }
void QKapTrafficEventConfigWidget::on_m_btnRedrawLaneLine_clicked() { m_lanes.RedrawCurrent(); }
void QKapTrafficEventConfigWidget::on_m_btnDeleteLaneLine_clicked() { m_lanes.DeleteCurrent(); }
void QKapTrafficEventConfigWidget::on_m_btnLaneConfig_clicked() { m_lanes.ConfigCurrent(); }

void QKapTrafficEventConfigWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current,
                                                                            QTableWidgetItem* previous)
{
    m_lanes.CurrentItemChanged(current, previous);
}

void QKapTrafficEventConfigWidget::on_m_tblLaneLineWidget_itemSelectionChanged()
{
    m_lanes.ItemSelectionChanged();
}

void QKapTrafficEventConfigWidget::CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    m_lanes.CurrentShapeChanged(current);
}

// --- calibration -------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::MakeCalibArea(const tagDevicePoint* points, int count)
{
    QShapeRegion* area = CreateRegionShape(m_videoWidget_Calib, points, count);
    area->SetSourcePoints(points, count);
    area->SetMinPointNum(4);
    area->SetMaxPointNum(4);
    area->SetName(tr("Calibration Region"));
    area->SetDirection(0, 0, QStringList{tr("Width"), tr("Length")});
    connect(area, &QIShapeBase::DrawStateChanged, this, &QKapTrafficEventConfigWidget::CalibShapeDrawStateChanged);
    m_opCalib.AddShape(area);
    m_pCalibArea = area;
}

void QKapTrafficEventConfigWidget::ClearCalibration()
{
    m_opCalib.ClearShapes();
    m_bCalibShown = false;
    m_pTestStaff->SetVisible(false);
    delete m_pCalibArea;
    m_pCalibArea = nullptr;
}

void QKapTrafficEventConfigWidget::on_m_btnAddCalib_clicked()
{
    if (m_opCalib.IsCurShapeDrawing() || m_pCalibArea)
        return;
    MakeCalibArea(nullptr, 0);
    m_opCalib.StartDrawShape(m_pCalibArea);
}

void QKapTrafficEventConfigWidget::on_m_btnRedrawCalib_clicked()
{
    if (m_pCalibArea && m_opCalib.GetCurShape() == m_pCalibArea)
        m_opCalib.StartDrawShape(m_pCalibArea);
}

void QKapTrafficEventConfigWidget::on_m_btnDeleteCalib_clicked()
{
    if (!m_pCalibArea || m_opCalib.GetCurShape() != m_pCalibArea)
        return;
    m_opCalib.RemoveShape(m_pCalibArea);   // deletes it
    m_pCalibArea = nullptr;
    m_bCalibModified = true;
}

void QKapTrafficEventConfigWidget::CalibShapeDrawStateChanged(eDrawState state, eDrawState)
{
    if (state == eDrawWaiting || state == eDrawDrawing || state == eDrawDragging)
        m_bCalibModified = true;
}

void QKapTrafficEventConfigWidget::CurCalibShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    if (current && current == m_pCalibArea)
        m_pTestStaff->SetVisible(false);
}

void QKapTrafficEventConfigWidget::on_m_btnTestCalib_clicked()
{
    if (m_opCalib.IsCurShapeDrawing() || !CheckCalibration())
        return;
    if (m_bCalibModified) {
        Warn(tr("Please save calibration first!"));
        return;
    }
    m_pTestStaff->SetName(QString());
    m_pTestStaff->ClearPoints();
    m_pTestStaff->SetVisible(true);
    if (!m_opCalib.ContainsShape(m_pTestStaff))
        m_opCalib.AddShape(m_pTestStaff);
    m_opCalib.StartDrawShape(m_pTestStaff);
}

bool QKapTrafficEventConfigWidget::TestCalibration(QPoint start, QPoint end, double* length)
{
    CalibrateTestInput in{sizeof(CalibrateTestInput), int16_t(start.x()), int16_t(start.y()), int16_t(end.x()),
                          int16_t(end.y()), 0};
    CalibrateTestOutput out{sizeof(CalibrateTestOutput), 0, 0.0};
    if (!m_device.CallDevMethod(long(m_lLoginHandle), m_nChannel, "devVideoAnalyse.testCalibrateWithScreenPoints", &in,
                                &out, kTestWait))
        return false;
    *length = out.length;
    return true;
}

void QKapTrafficEventConfigWidget::TestStaffDrawStateChanged(eDrawState state, eDrawState previous)
{
    if (!QIShapeBase::DrawingEnded(state, previous) || m_pTestStaff->GetPoints().size() < 2)
        return;
    tagDevicePoint points[2] = {};
    int n = 0;
    ReadShapePoints(m_videoWidget_Calib, m_pTestStaff, points, &n, 2);
    double length = 0.0;
    if (!TestCalibration(QPoint(points[0].x, points[0].y), QPoint(points[1].x, points[1].y), &length)) {
        Warn(tr("Test Calibrate Failed!"));
        return;
    }
    m_pTestStaff->SetName(QStringLiteral("%1").arg(length));
    if (length == 0.0)
        Warn(tr("Test Calibrate Failed! Please modify region!"));
}

void QKapTrafficEventConfigWidget::on_m_btnSaveCalib_clicked()
{
    if (!CheckLanes() || !CheckCalibration())
        return;
    PackGlobal();
    int error = 0;
    if (m_device.SetDevConfig(long(m_lLoginHandle), "VideoAnalyseGlobal", m_nChannel, m_pGlobal.get(),
                              int(sizeof(AnalyseGlobalRecord)), &error, kWriteWait) >= 1) {
        m_bCalibModified = false;
        ShowMessageBox(KapMessageInformation, tr("Save Calibration Success!"), parentWidget());
    } else {
        Warn(tr("Save Calibration Failed!"));
    }
}

// --- detect region, exclude regions, reference size ----------------------------------------

void QKapTrafficEventConfigWidget::on_m_btnAddDetect_clicked()
{
    m_regions.AddParent();
    UpdateRuleMirrors(true);
}

void QKapTrafficEventConfigWidget::on_m_btnAddExclude_clicked() { m_regions.AddChild(); }

void QKapTrafficEventConfigWidget::on_m_btnRedrawDetect_clicked() { m_regions.RedrawCurrent(); }

void QKapTrafficEventConfigWidget::on_m_btnDeleteDetect_clicked()
{
    UpdateRuleMirrors(false);
    m_regions.DeleteCurrent();
    UpdateRuleMirrors(true);
}

void QKapTrafficEventConfigWidget::on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    if (m_bPageReady)
        m_regions.CurrentItemChanged(current);
}

void QKapTrafficEventConfigWidget::on_m_trDetectRegion_itemSelectionChanged()
{
    // An item stays selected, as in the lane table.
    if (m_bPageReady && m_trDetectRegion->selectedItems().isEmpty() && m_trDetectRegion->currentItem())
        m_trDetectRegion->currentItem()->setSelected(true);
}

void QKapTrafficEventConfigWidget::CurDetectShapeChanged(QIShapeBase* current, QIShapeBase*)
{
    m_regions.CurrentShapeChanged(current);
}

void QKapTrafficEventConfigWidget::UpdateRuleMirrors(bool attach)
{
    QIShapeBase* detect = attach ? m_regions.ParentShape() : nullptr;
    for (KapRuleItem* item : m_rules.Items())
        KapTrafficRules::SetMirrorTarget(item, detect);
}

QShapeRectangular* QKapTrafficEventConfigWidget::MakeReferShape(const tagDevicePoint* center, const tagFilterSize* size)
{
    QShapeRectangular* shape = center && size ? CreateCenterRectShape(m_videoWidget_ReferSize, center, size)
                                              : new QShapeRectangular;
    shape->SetName(tr("Refer Size%1").arg(m_lstRefer.size() + 1));
    if (!m_lstRefer.isEmpty()) {
        // Later rectangles keep the first one's aspect ratio.
        QShapeRectangular* first = m_lstRefer.first();
        const int w = std::max(first->GetWidth(), 1), h = std::max(first->GetHeight(), 1);
        if (m_lstRefer.size() == 1)
            first->SetRatio(w, h);
        shape->SetRatio(w, h);
    }
    m_lstRefer << shape;
    m_opRefer.AddShape(shape);
    return shape;
}

void QKapTrafficEventConfigWidget::ShowReferSizes(const tagModuleInfo& module)
{
    const int count = std::clamp(int(module.sizeCalibrateNum), 0, kMaxReferShapes);
    for (int i = 0; i < count; ++i) {
        const tagCalibrateBox& box = module.sizeCalibrates[i];
        const tagFilterSize size{box.scale * module.maxSize.width, box.scale * module.maxSize.height};
        MakeReferShape(&box.center, &size);
    }
    m_shownRefer.clear();
    for (QShapeRectangular* shape : std::as_const(m_lstRefer))
        m_shownRefer << QPolygon(shape->GetRectPoints().toVector()).boundingRect();
    if (module.sizeCalibrateNum > kMaxReferShapes)
        m_shownRefer << QRect();   // more than the page shows: never "unchanged"
}

void QKapTrafficEventConfigWidget::PackReferSizes(tagModuleInfo* module) const
{
    // Rectangles the user left as they came keep the device's own values.
    bool unchanged = m_lstRefer.size() == m_shownRefer.size();
    for (int i = 0; unchanged && i < m_lstRefer.size(); ++i)
        unchanged = QPolygon(m_lstRefer[i]->GetRectPoints().toVector()).boundingRect() == m_shownRefer[i];
    if (unchanged)
        return;
    module->measureModeValid = 1;
    module->measureMode = 2;
    module->filterTypeValid = 1;
    module->filterType = 0;
    module->sizeFilterValid = 1;
    module->bySize = 1;
    module->minSizeValid = 1;
    module->maxSizeValid = 1;
    module->minSize = tagFilterSize{0.0f, 0.0f};
    module->maxSize = tagFilterSize{0.0f, 0.0f};
    std::memset(module->sizeCalibrates, 0, sizeof(module->sizeCalibrates));
    module->sizeCalibrateNum = 0;
    float firstWidth = 0.0f;
    for (int i = 0; i < m_lstRefer.size() && i < kMaxReferShapes; ++i) {
        tagDevicePoint center{};
        tagFilterSize size{};
        ReadRectShape(m_videoWidget_ReferSize, m_lstRefer[i], &center, &size);
        if (i == 0) {
            firstWidth = size.width;
            module->minSize = size;
            module->maxSize = size;
        }
        module->sizeCalibrates[i].center = center;
        module->sizeCalibrates[i].scale = i == 0 || firstWidth <= 0.0f ? 1.0f : size.width / firstWidth;
        module->sizeCalibrateNum = i + 1;
    }
}

void QKapTrafficEventConfigWidget::ClearReferSizes()
{
    m_opRefer.ClearShapes();
    qDeleteAll(m_lstRefer);
    m_lstRefer.clear();
}

void QKapTrafficEventConfigWidget::on_m_btnAddReferSize_clicked()
{
    if (m_opRefer.IsCurShapeDrawing() || m_lstRefer.size() >= kMaxReferShapes)
        return;
    QShapeRectangular* shape = MakeReferShape(nullptr, nullptr);
    m_opRefer.StartDrawShape(shape);
}

void QKapTrafficEventConfigWidget::on_m_btnRedrawReferSize_clicked()
{
    if (m_opRefer.GetCurShape())
        m_opRefer.StartDrawShape(m_opRefer.GetCurShape());
}

void QKapTrafficEventConfigWidget::on_m_btnClearReferSize_clicked()
{
    ClearReferSizes();
}

// --- rules ------------------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::on_m_btnAddRule_clicked()
{
    m_rules.AddRule();
    UpdateRuleMirrors(true);
}

void QKapTrafficEventConfigWidget::on_btnDelRuleItem_clicked(int row) { m_rules.DeleteRule(row); }
void QKapTrafficEventConfigWidget::on_m_btnRuleConfig_clicked() { m_rules.ConfigRule(); }
void QKapTrafficEventConfigWidget::on_m_btnReDrawRule_clicked() { m_rules.RedrawRule(); }
void QKapTrafficEventConfigWidget::on_m_btnClearRule_clicked() { m_rules.ClearRule(); }

void QKapTrafficEventConfigWidget::on_m_tblRulesWidget_currentCellChanged(int row, int, int previousRow, int)
{
    m_rules.CurrentCellChanged(row, previousRow);
}

void QKapTrafficEventConfigWidget::on_m_tblRulesWidget_itemSelectionChanged() { m_rules.ItemSelectionChanged(); }

void QKapTrafficEventConfigWidget::on_m_cmbRuleType_currentIndexChanged(int index)
{
    m_rules.RuleTypeChanged(index);
    UpdateRuleMirrors(true);
}

void QKapTrafficEventConfigWidget::on_m_edtRuleName_textEdited(const QString& text) { m_rules.RuleNameEdited(text); }
void QKapTrafficEventConfigWidget::on_m_rdGlobalObjFilter_clicked() { m_rules.GlobalFilterClicked(); }
void QKapTrafficEventConfigWidget::on_m_rdCustomObjFilter_clicked() { m_rules.CustomFilterClicked(); }

// --- checks ----------------------------------------------------------------------------------

bool QKapTrafficEventConfigWidget::CheckConfig()
{
    return CheckLanes() && CheckDetectRegion() && CheckCalibration() && CheckReferSize() && CheckRuleNames()
        && CheckRuleLanes() && CheckDayNight() && CheckShapesInDetect();
}

bool QKapTrafficEventConfigWidget::CheckLanes(bool silent)
{
    return m_lanes.Check(silent);
}

bool QKapTrafficEventConfigWidget::CheckDetectRegion()
{
    if (!m_regions.Check())
        return false;
    if (!m_regions.ParentShape())
        return Warn(tr("Please draw detect region!"));
    return true;
}

bool QKapTrafficEventConfigWidget::CheckCalibration(bool silent)
{
    QString refusal;
    if (m_opCalib.IsCurShapeDrawing() || (m_pCalibArea && m_pCalibArea->IsDrawing()))
        refusal = tr("Please complete calibration drawing!");
    else if (!m_pCalibArea)
        refusal = tr("Please draw calibration region!");
    if (refusal.isEmpty())
        return true;
    if (!silent)
        Warn(refusal);
    return false;
}

bool QKapTrafficEventConfigWidget::CheckReferSize()
{
    if (m_opRefer.IsCurShapeDrawing() || m_opRefer.HasDrawingShape())
        return Warn(tr("Please complete reference size drawing!"));
    if (m_lstRefer.size() < 2)
        return Warn(tr("Please draw 2~3 reference size shape!"));
    return true;
}

bool QKapTrafficEventConfigWidget::CheckRuleNames()
{
    if (m_opRule.IsCurShapeDrawing() || m_opRule.HasDrawingShape())
        return Warn(tr("Please complete rule drawing!"));
    const QList<KapRuleItem*> items = m_rules.Items();
    for (int i = 0; i < items.size(); ++i) {
        const QString name = items[i]->Name();
        if (name.isEmpty())
            return Warn(tr("Rule name can't be empty!"));
        for (int j = i + 1; j < items.size(); ++j)
            if (items[j]->Name() == name)
                return Warn(tr("Rule name can't repeat!"));
    }
    return true;
}

bool QKapTrafficEventConfigWidget::CheckRuleLanes()
{
    const QList<KapRuleItem*> items = m_rules.Items();
    QList<int> types;
    for (KapRuleItem* item : items)
        if (item->subType == 0 && KapTrafficRules::IsLaneType(item->ruleType) && !types.contains(item->ruleType))
            types << item->ruleType;
    for (int type : std::as_const(types)) {
        QList<int> used;
        for (KapRuleItem* item : items) {
            if (item->ruleType != type || item->subType != 0)
                continue;
            const int lane = item->body->lane;
            const tagLaneParam* param = lane >= 0 ? m_lanes.LaneByNumber(lane) : nullptr;
            if (type == 267 && param && param->nLeftLineType != KapLaneLineYellow
                && param->nRightLineType != KapLaneLineYellow)
                return Warn(tr("%1 need a lane which has a yellow line!").arg(item->Name()));
            if (lane >= 0 && !param)
                return Warn(tr("%1 lane number is not exist!").arg(item->Name()));
            if (lane >= 0 && used.contains(lane))
                return Warn(tr("%1 exist the same lane number!").arg(RuleTypeText(type)));
            if (lane < 0)
                return Warn(tr("%1 need to draw a lane at least!").arg(RuleTypeText(type)));
            used << lane;
        }
    }
    return true;
}

bool QKapTrafficEventConfigWidget::CheckDayNight()
{
    auto minutes = [](QComboBox* hour, QComboBox* minute) {
        return hour->currentData().toInt() * 60 + minute->currentData().toInt();
    };
    const int d1 = minutes(m_cmbDayStartHour, m_cmbDayStartMinute);
    const int d2 = minutes(m_cmbDayEndHour, m_cmbDayEndMinute);
    const int n1 = minutes(m_cmbNightStartHour, m_cmbNightStartMinute);
    const int n2 = minutes(m_cmbNightEndHour, m_cmbNightEndMinute);
    if (d1 == d2 || n1 == n2)
        return Warn(tr("Start time and end time can't be same!"));
    bool apart = false;
    if (d1 < d2 && n1 < n2)
        apart = d2 <= n1 || n2 <= d1;
    else if (d1 > d2 && n1 < n2)
        apart = d2 <= n1 && n2 <= d1;
    else if (d1 < d2 && n1 > n2)
        apart = n2 <= d1 && d2 <= n1;
    if (!apart)
        return Warn(tr("Bright and dim time can't intersect!"));
    return true;
}

bool QKapTrafficEventConfigWidget::IsShapeInsideDetect(QDrawWidget* view, QIShapeBase* shape) const
{
    QIShapeBase* detect = m_regions.ParentShape();
    if (!detect)
        return false;
    // Compared in record coordinates: the two shapes live on different views.
    tagDevicePoint points[KAP_MAX_SHAPE_POINTS] = {};
    int n = 0;
    if (!detect->GetSourcePoints(points, &n, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(m_videoWidget_Detect, detect, points, &n, KAP_MAX_SHAPE_POINTS);
    QPolygonF outline;
    for (int i = 0; i < n; ++i)
        outline << QPointF(points[i].x, points[i].y);
    tagDevicePoint own[KAP_MAX_SHAPE_POINTS] = {};
    int m = 0;
    if (shape && !shape->GetSourcePoints(own, &m, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(view, shape, own, &m, KAP_MAX_SHAPE_POINTS);
    auto onEdge = [&outline](const QPointF& p) {
        for (int i = 0; i < outline.size(); ++i) {
            const QPointF a = outline[i], b = outline[(i + 1) % outline.size()];
            const QPointF ab = b - a;
            const double len2 = QPointF::dotProduct(ab, ab);
            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
            const QPointF d = a + t * ab - p;
            if (std::hypot(d.x(), d.y()) <= 1.0)
                return true;
        }
        return false;
    };
    for (int i = 0; i < m; ++i) {
        const QPointF p(own[i].x, own[i].y);
        if (!outline.containsPoint(p, Qt::OddEvenFill) && !onEdge(p))
            return false;
    }
    return true;
}

bool QKapTrafficEventConfigWidget::CheckShapesInDetect()
{
    QIShapeBase* detect = m_regions.ParentShape();
    for (KapRuleItem* item : m_rules.Items()) {
        for (QIShapeBase* shape : std::as_const(item->shapes)) {
            // The mirror of the detect region is the region itself.
            if (auto* mirror = qobject_cast<QShapeImitater*>(shape)) {
                if (mirror->GetTarget() == detect && detect)
                    continue;
                return Warn(tr("%1 has shape over detect shape").arg(item->Name()));
            }
            if (!IsShapeInsideDetect(m_videoWidget_Rule, shape))
                return Warn(tr("%1 has shape over detect shape").arg(item->Name()));
        }
    }
    return true;
}

// --- pack and save ---------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::PackGlobal()
{
    AnalyseGlobalRecord& g = *m_pGlobal;
    CodecJson::copyText(QStringLiteral("Traffic"), g.sceneName, KAP_RULE_NAME_LEN);
    if (m_cmbSubType->currentIndex() >= 0)
        CodecJson::copyText(m_cmbSubType->currentData().toString(), g.subType, KAP_RULE_NAME_LEN);
    m_lanes.Pack(&g);
    // Calibration: one area with its two real lengths; areas past the first are kept.
    if (!m_pCalibArea) {
        std::memset(&g.calibrateAreas[0], 0, sizeof(tagCalibrateArea));
        if (g.calibrateAreaNum <= 1)
            g.calibrateAreaNum = 0;
    } else {
        tagCalibrateArea& area = g.calibrateAreas[0];
        const bool loaded = g.calibrateAreaNum > 0;
        tagCalibrateArea before = area;
        tagCalibrateArea fresh{};
        if (!m_pCalibArea->GetSourcePoints(fresh.region, &fresh.regionPointNum, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(m_videoWidget_Calib, m_pCalibArea, fresh.region, &fresh.regionPointNum,
                             KAP_MAX_SHAPE_POINTS);
        fresh.staffNum = 2;
        fresh.staffs[0].kind = KapStaffVertical;
        fresh.staffs[0].length = float(m_dspVerRealLength->value());
        fresh.staffs[1].kind = KapStaffHorizontal;
        fresh.staffs[1].length = float(m_dspHorRealLength->value());
        fresh.valid = 1;
        // An area the user left as it came keeps every byte the device sent.
        const bool same = loaded && m_bCalibShown && before.regionPointNum == fresh.regionPointNum
            && std::memcmp(before.region, fresh.region, sizeof(tagDevicePoint) * size_t(fresh.regionPointNum)) == 0
            && m_dspVerRealLength->value() == m_dShownVer && m_dspHorRealLength->value() == m_dShownHor;
        if (!same)
            area = fresh;
        g.calibrateAreaNum = std::max<int32_t>(g.calibrateAreaNum, 1);
    }
    ReadCombo(m_cmbSwitchMode, &g.switchMode);
    ReadCombo(m_cmbDayStartHour, &g.dayStart.hour);
    ReadCombo(m_cmbDayStartMinute, &g.dayStart.minute);
    ReadCombo(m_cmbDayEndHour, &g.dayEnd.hour);
    ReadCombo(m_cmbDayEndMinute, &g.dayEnd.minute);
    ReadCombo(m_cmbNightStartHour, &g.nightStart.hour);
    ReadCombo(m_cmbNightStartMinute, &g.nightStart.minute);
    ReadCombo(m_cmbNightEndHour, &g.nightEnd.hour);
    ReadCombo(m_cmbNightEndMinute, &g.nightEnd.minute);
    g.dayStart.second = g.dayEnd.second = g.nightStart.second = g.nightEnd.second = 0;
}

void QKapTrafficEventConfigWidget::PackFlowRules()
{
    *m_pFlow = TrafficFlowStatRecord{};
    for (int row = 0; row < m_rules.RowCount(); ++row) {
        KapRuleItem* item = m_rules.ItemAt(row);
        if (!item || !KapTrafficRules::IsFlowType(item->ruleType))
            continue;
        item->body->ruleEnable = m_rules.IsRowEnabled(row) ? 1 : 0;
        const tagRuleRecord& b = *item->body;
        if (b.lane < 0 || b.lane >= KAP_MAX_FLOW_LANES)
            continue;
        tagTrafficFlowEntry& e = m_pFlow->entries[b.lane];
        std::memcpy(e.name, b.ruleName, KAP_RULE_NAME_LEN);
        e.present = 1;
        e.enable = b.ruleEnable;
        e.period = b.reportInterval;
        std::memcpy(e.timeSections, b.timeSections, sizeof(e.timeSections));
        e.eventHandler = b.eventHandler;
        m_pFlow->entryNum = std::max<int32_t>(m_pFlow->entryNum, b.lane + 1);
    }
}

void QKapTrafficEventConfigWidget::PackConfig()
{
    PackGlobal();
    if (m_pModule->moduleNum < 1)
        m_pModule->moduleNum = 1;
    tagModuleInfo& module = m_pModule->modules[0];
    m_regions.Pack(&module);
    PackReferSizes(&module);
    m_rules.PackRules(&m_ruleRecord);
    PackFlowRules();
}

bool QKapTrafficEventConfigWidget::SaveConfig()
{
    const QList<ConfigWrite> writes{
        RecordWrite("VideoAnalyseGlobal", StepGlobal, 0, m_pGlobal.get(), int(sizeof(AnalyseGlobalRecord)), kWriteWait),
        RecordWrite("VideoAnalyseModule", StepModule, 1, m_pModule.get(), int(sizeof(AnalyseModuleRecord)), kWriteWait),
        RecordWrite("VideoAnalyseRule", StepRule, 2, &m_ruleRecord, int(sizeof(AnalyseRuleRecord)), kWriteWait),
        RecordWrite("TrafficFlowStat", StepFlow, 3, m_pFlow.get(), int(sizeof(TrafficFlowStatRecord)), kWriteWait),
    };
    if (!WriteConfigs(writes, kWriteWait))
        return false;
    // Only a save that reached the device makes the calibration testable.
    m_bCalibModified = false;
    return true;
}
