#include "QKapTrafficEventConfigWidget.h"

#include "KapRecordText.h"
#include "KapMessage.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapTrafficChecks.h"
#include "KapTrafficRules.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QLaneParamConfigWidget.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

namespace {
constexpr int kCapsWait = 1000;
constexpr int kReadWait = 3000;
constexpr int kWriteWait = 7000;
constexpr int kTestWait = 2000;
constexpr int kMaxLanes = 8;
constexpr int kMaxReferShapes = 3;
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
    // Rules with a mirror of the detect region follow it when it is drawn or goes.
    connect(&m_regions, &KapRegionTree::ParentShapeChanged, this, &QKapTrafficEventConfigWidget::SetRuleMirrors);
    m_regions.SetKeepsSelection(true);
    m_calib.SetTexts({tr("Calibration Region"), tr("Width"), tr("Length"), tr("Please complete calibration drawing!"),
                      tr("Please draw calibration region!"), tr("Please save calibration first!")});
    m_calib.Tester().SetTexts({tr("Test Calibrate Failed!"), tr("Test Calibrate Failed! Please modify region!")});
    m_calib.Tester().SetWait(kTestWait);
    m_calib.Tester().SetEndpoint([this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    m_refer.SetTexts({tr("Refer Size%1"), tr("Please complete reference size drawing!"),
                      tr("Please draw 2~3 reference size shape!")});
    m_refer.SetLimits(2, kMaxReferShapes);
    m_times.SetTexts({tr("ByColor"), tr("ByBrightness"), tr("Start time and end time can't be same!"),
                      tr("Bright and dim time can't intersect!")});
    connect(&m_rules, &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    m_lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                      tr("Please add lane line!")});
    m_lanes.SetLimits(kMaxLanes, 8);
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &KapTrafficRules::IsKnownType;
    catalogue.hasCustomFilter = [](int) { return true; };   // every traffic rule offers the choice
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
    // Only a save that reached the device makes the calibration testable.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 4, kReadWait).Save(StepGlobal, 0, kWriteWait)
                      .AfterSave([this] { m_calib.SetModified(false); }));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get())
                      .Load(StepModule, 5, kReadWait).Save(StepModule, 1, kWriteWait));
    DeclareConfig(m_ruleRecord.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 6, kReadWait).Save(StepRule, 2, kWriteWait));
    DeclareConfig(KapPageConfig::Of("TrafficFlowStat", m_pFlow.get())
                      .Load(StepFlow, 7, kReadWait).Save(StepFlow, 3, kWriteWait)
                      .AfterRead([this] { BuildFlowRuleList(); }));
    m_globalFields.Bind("m_cmbSubType", m_pGlobal->subType, KAP_RULE_NAME_LEN, KapFieldBinder::ComboKey);
    QKapTrafficEventConfigWidget::InitData();
}

QKapTrafficEventConfigWidget::~QKapTrafficEventConfigWidget()
{
    CancelLoad();
    if (CheckUI())
        ClearConfigUI();
    m_rules.SetWidgets({});
    m_lateTabs.SetTabs(nullptr);   // the tabs held back go while their views' shapes are here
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
        && m_videoWidget_Lane && m_tblLaneLineWidget && m_videoWidget_Detect && m_regions.IsValid()
        && m_videoWidget_Calib && m_ckPlayPauseCalib && m_calib.IsValid()
        && m_videoWidget_ReferSize && m_ckPlayPauseReferSize && m_refer.IsValid() && m_stackedRuleWidget && m_ruleInfoPage
        && m_videoWidget_Rule && m_rules.IsValid() && m_times.IsValid() && m_labSwitchMode && m_cmbSwitchMode
        && m_globalFields.IsValid();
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
    m_calib.SetModified(false);
}

bool QKapTrafficEventConfigWidget::LoadUI(const QString& stylePath)
{
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        m_rules.SetWidgets({});
        m_lateTabs.SetTabs(nullptr);   // the tabs held back go with the form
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
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_videoWidget_ReferSize, "m_videoWidget_ReferSize");
    find(m_ckPlayPauseReferSize, "m_ckPlayPauseReferSize");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_labSwitchMode, "m_labSwitchMode");
    find(m_cmbSwitchMode, "m_cmbSwitchMode");
    // The lanes, the calibration area, the reference sizes, the day/night
    // times, the region tree and the rule table find their own widgets.
    m_lanes.SetForm(m_pUiWidget, &m_opLane, parentWidget());
    m_regions.SetForm(m_pUiWidget, &m_opDetect, parentWidget());
    m_rules.SetForm(m_pUiWidget, &m_opRule, parentWidget());
    m_calib.SetForm(m_pUiWidget, parentWidget());
    m_refer.SetForm(m_pUiWidget, parentWidget());
    m_times.SetForm(m_pUiWidget);
    m_globalFields.SetForm(m_pUiWidget);
    if (!m_pUiWidget)
        return false;
    PlaceForm(this, m_pUiWidget);
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    // Found and connected above with the form, the other tabs join it when
    // first chosen.
    m_lateTabs.SetTabs(m_tabMainWidget);
    for (int i = m_tabMainWidget->count() - 1; i >= 0; --i)
        m_lateTabs.Defer(m_tabMainWidget->widget(i));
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
    for (QTableWidget* table : {m_tblLaneLineWidget, m_rules.Table()}) {
        table->setColumnCount(1);
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    for (QComboBox* combo : {m_cmbChls, m_cmbSubType, m_cmbSwitchMode})
        combo->setView(new QListView(combo));
    m_times.Fill();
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
    StartChannelVideo(0, m_nChannel, true);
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
    RedrawBackground(tr("ReDraw Background Success!"), tr("ReDraw BackGroud Failed!"), parentWidget());
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapTrafficEventConfigWidget::LoadDeviceCapability()
{
    // The scene is fixed: its capabilities are chosen before the configurations are read.
    m_pScene = LoadFixedSceneCaps(m_pCaps.get(), &m_eventCaps, &m_linkage, "Traffic", kCapsWait);
    return m_pScene != nullptr;
}

void QKapTrafficEventConfigWidget::BuildFlowRuleList()
{
    m_flow.Read(*m_pFlow);
}

void QKapTrafficEventConfigWidget::FreeRuleBuffer()
{
    m_ruleRecord.Clear();
}

// --- after the load (GUI thread) ---------------------------------------------------------

void QKapTrafficEventConfigWidget::SetPageReady(bool ready)
{
    m_bPageReady = ready;
    m_lanes.SetReady(ready);
    m_regions.SetReady(ready);
    m_rules.SetReady(ready);
}

void QKapTrafficEventConfigWidget::ShowCapability()
{
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps, m_pScene);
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
    m_globalFields.Show();
    m_lanes.Show(g);
    m_calib.Show(g);
    m_times.Show(g);
    // Regions and reference sizes of module 0.
    if (m_pModule->moduleNum >= 1) {
        const tagModuleInfo& module = m_pModule->modules[0];
        m_regions.Show(module);
        m_refer.Show(module);
    }
    // Rules, then the flow rules.
    m_rules.ShowLoadedRules(m_ruleRecord.View(), m_flow.RulesToShow(m_pScene));
    m_flow.KeepUnshown(m_rules);
    SetRuleMirrors(m_regions.ParentShape());
    SetPageReady(true);
    // The current rule is shown once the table takes row changes again.
    if (m_rules.RowCount() > 0)
        m_rules.CurrentCellChanged(m_rules.Table()->currentRow(), -1);
}

void QKapTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    m_rules.ClearRules();
    m_lanes.Clear();
    m_regions.Clear();
    m_refer.Clear();
    m_calib.Clear();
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

// --- calibration -------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::on_m_btnSaveCalib_clicked()
{
    if (!CheckLanes() || !CheckCalibration())
        return;
    PackGlobal();
    int error = 0;
    if (m_device.SetDevConfig(long(m_lLoginHandle), "VideoAnalyseGlobal", m_nChannel, m_pGlobal.get(),
                              int(sizeof(AnalyseGlobalRecord)), &error, kWriteWait) >= 1) {
        m_calib.SetModified(false);
        ShowMessageBox(KapMessageInformation, tr("Save Calibration Success!"), parentWidget());
    } else {
        Warn(tr("Save Calibration Failed!"));
    }
}

void QKapTrafficEventConfigWidget::SetRuleMirrors(QIShapeBase* detect)
{
    for (KapRuleItem* item : m_rules.Items())
        KapTrafficRules::SetMirrorTarget(item, detect);
}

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
    return m_calib.Check(silent);
}

bool QKapTrafficEventConfigWidget::CheckReferSize()
{
    return m_refer.Check();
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
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_rules.Items(), [this](int number) { return m_lanes.LaneByNumber(number); },
        {tr("%1 need a lane which has a yellow line!"), tr("%1 lane number is not exist!"),
         tr("%1 exist the same lane number!"), tr("%1 need to draw a lane at least!")});
    return refusal.isEmpty() || Warn(refusal);
}

bool QKapTrafficEventConfigWidget::CheckDayNight()
{
    return m_times.Check(parentWidget());
}

bool QKapTrafficEventConfigWidget::CheckShapesInDetect()
{
    const KapRuleItem* outside = KapTrafficChecks::RuleOutsideDetect(m_rules.Items(), m_videoWidget_Rule,
                                                                     m_videoWidget_Detect, m_regions.ParentShape());
    return !outside || Warn(tr("%1 has shape over detect shape").arg(outside->Name()));
}

// --- pack and save ---------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::PackGlobal()
{
    AnalyseGlobalRecord& g = *m_pGlobal;
    KapRecordText::copyText(QStringLiteral("Traffic"), g.sceneName, KAP_RULE_NAME_LEN);
    m_globalFields.Pack();
    m_lanes.Pack(&g);
    m_calib.Pack(&g);
    m_times.Pack(&g);
}

void QKapTrafficEventConfigWidget::PackConfig()
{
    PackGlobal();
    if (m_pModule->moduleNum < 1)
        m_pModule->moduleNum = 1;
    tagModuleInfo& module = m_pModule->modules[0];
    m_regions.Pack(&module);
    m_refer.Pack(&module);
    m_rules.PackRules(&m_ruleRecord);
    m_flow.Pack(m_rules, m_pFlow.get());
}
