#include "QIPCTrafficEventWidget.h"

#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleNames.h"
#include "KapTrafficChecks.h"
#include "KapTrafficRules.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {
constexpr int kStateWait = 1000;
constexpr int kCalibTestWait = 2000;
constexpr int kLaneLimit = 8;
constexpr int kReferLimit = 3;
constexpr int kDirectionNameLength = 16;
constexpr int kMinuteStep = 30;

// Rule types this sub-page creates: the traffic catalogue without the fire,
// smoke and video-abnormality types.
bool IsCreatedHere(int ruleType)
{
    return KapTrafficRules::IsKnownType(ruleType) && ruleType != 12 && ruleType != 13 && ruleType != 19;
}

// Rules whose lane is checked; the cross-lane and yellow-line rules are not.
bool IsLaneChecked(int ruleType)
{
    return ruleType == 27 || ruleType == 258 || ruleType == 262 || ruleType == 263 || ruleType == 281;
}
}  // namespace

QIPCTrafficEventWidget::QIPCTrafficEventWidget(QWidget* parent) : QWidget(parent)
{
    // Rules with a mirror of the detect region follow it when it is drawn or goes.
    connect(&m_regions, &KapRegionTree::ParentShapeChanged, this, &QIPCTrafficEventWidget::SetRuleMirrors);
    connect(&m_lanes, &KapLaneTable::CurrentLaneChanged, this, &QIPCTrafficEventWidget::ShowLane);
    m_lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                      tr("Please add lane line!")});
    m_lanes.SetLimits(kLaneLimit, KAP_MAX_LANE_DIRECTIONS);
    m_lanes.SetRowNumbering(true);
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});
    m_calib.SetTexts({tr("Calibration Region"), tr("Width"), tr("Length"), tr("Please complete calibration drawing!"),
                      tr("Please draw calibration region!"), tr("Please save calibration first!")});
    m_calib.Tester().SetTexts({tr("Test Calibrate Failed!"), tr("Test Calibrate Failed! Please modify region!")});
    m_calib.Tester().SetWait(kCalibTestWait);
    m_calib.Tester().SetEndpoint([this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    m_refer.SetTexts({tr("Refer Size%1"), tr("Please complete reference size drawing!"),
                      tr("Please draw 2~3 reference size shape!")});
    m_refer.SetLimits(2, kReferLimit);
    m_times.SetTexts({QString(), QString(), tr("Start time and end time can't be same!"),
                      tr("Bright and dim time can't intersect!")});
    connect(&m_rules, &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    SetUpRuleTable();
}

QIPCTrafficEventWidget::~QIPCTrafficEventWidget()
{
    if (IsValid())
        ClearContent();
    m_rules.SetWidgets({});
}

void QIPCTrafficEventWidget::SetUpRuleTable()
{
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &IsCreatedHere;
    catalogue.hasCustomFilter = [](int) { return true; };
    catalogue.isSingleRuleType = [](int) { return false; };
    catalogue.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        KapTrafficRules::SetNewRuleValues(type, body, caps, m_pSplitCaps);
    };
    catalogue.createShapes = [this](QDrawWidget* view, int type, const tagRuleRecord& body) {
        const int points = m_pCaps ? int(m_pCaps->maxRegionPoints) : KAP_MAX_SHAPE_POINTS;
        return KapTrafficRules::CreateShapes(view, type, body, points, m_regions.ParentShape());
    };
    catalogue.packShapes = &KapTrafficRules::PackShapes;
    catalogue.packedElsewhere = &KapTrafficRules::IsFlowType;
    catalogue.currentShape = 1;
    catalogue.listsUnknownTypes = true;
    catalogue.addsSelectedType = true;
    catalogue.directionMarks = false;
    catalogue.reportsKeptTypes = true;
    m_rules.SetCatalogue(catalogue);
    m_rules.SetTextContext("QIPCTrafficEventWidget");
}

// --- form ---------------------------------------------------------------------------------

void QIPCTrafficEventWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    if (m_pForm) {
        if (IsValid())
            ClearContent();
        m_rules.SetWidgets({});
        delete m_pForm;
        m_pForm = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pForm = loader.LoadUi(QStringLiteral("QIPCTrafficEventWidget.ui"), this);
    if (m_pForm)
        PlaceForm(this, m_pForm);
    FindWidgets();
    if (!IsValid())
        return;
    SetUpWidgets();
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    QMetaObject::connectSlotsByName(this);
}

void QIPCTrafficEventWidget::FindWidgets()
{
    const auto find = FormChildFinder(m_pForm);
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Lane, "m_videoWidget_Lane");
    find(m_tblLaneLineWidget, "m_tblLaneLineWidget");
    find(m_cmbDriveDirection, "m_cmbDriveDirection");
    find(m_edtUpGoing, "m_edtUpGoing");
    find(m_edtDownGoing, "m_edtDownGoing");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_trDetectRegion, "m_trDetectRegion");
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_videoWidget_ReferSize, "m_videoWidget_ReferSize");
    find(m_ckPlayPauseReferSize, "m_ckPlayPauseReferSize");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    // The lanes, the region tree, the rule table, the calibration area, the
    // reference sizes and the times find their own widgets.
    m_lanes.SetForm(m_pForm, &m_opLane, MessageParent());
    m_regions.SetForm(m_pForm, &m_opDetect, MessageParent());
    m_rules.SetForm(m_pForm, &m_opRule, MessageParent());
    m_calib.SetForm(m_pForm, MessageParent());
    m_refer.SetForm(m_pForm, MessageParent());
    m_times.SetForm(m_pForm);
}

bool QIPCTrafficEventWidget::IsValid() const
{
    return m_pForm && m_tabMainWidget && m_videoWidget_Lane && m_tblLaneLineWidget && m_cmbDriveDirection
        && m_edtUpGoing && m_edtDownGoing && m_videoWidget_Detect && m_trDetectRegion && m_videoWidget_Calib
        && m_ckPlayPauseCalib && m_calib.IsValid() && m_videoWidget_ReferSize && m_ckPlayPauseReferSize
        && m_refer.IsValid() && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule && m_regions.IsValid()
        && m_rules.IsValid() && m_times.IsValid();
}

void QIPCTrafficEventWidget::SetUpWidgets()
{
    const QList<QPair<QDrawWidget*, QShapeOperator*>> views{
        {m_videoWidget_Lane, &m_opLane}, {m_videoWidget_Detect, &m_opDetect}, {m_videoWidget_Calib, &m_opCalib},
        {m_videoWidget_ReferSize, &m_opRefer}, {m_videoWidget_Rule, &m_opRule}};
    for (const auto& view : views)
        view.first->SetShapeOperator(view.second);
    for (QTableWidget* table : {m_tblLaneLineWidget, m_rules.Table()}) {
        table->setColumnCount(1);
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    m_ckPlayPauseCalib->setProperty("PlayPause", 1);
    m_ckPlayPauseReferSize->setProperty("PlayPause", 1);
    for (QLineEdit* edit : {m_edtUpGoing, m_edtDownGoing}) {
        SetRuleNameInput(edit);
        edit->setMaxLength(kDirectionNameLength);
    }
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), int(KapLaneApproach));
    m_cmbDriveDirection->addItem(tr("Leave"), int(KapLaneLeave));
    m_times.Fill(kMinuteStep);
}

// --- set-up by the owning page -------------------------------------------------------------

void QIPCTrafficEventWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_rules.SetRuleDialog(dialog);
}

void QIPCTrafficEventWidget::SetCapsRecords(tagVideoAnalyseCaps* caps, tagTourSplitCaps* splitCaps,
                                            tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pSplitCaps = splitCaps;
    m_pScene = scene;
}

void QIPCTrafficEventWidget::SetLoginInfo(long long loginHandle, int channel)
{
    m_lLoginHandle = loginHandle;
    m_nChannel = channel;
}

void QIPCTrafficEventWidget::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    if (!video || !IsValid())
        return;
    video->AddVideoWindow(m_videoWidget_Lane, &m_opLane, nullptr);
    video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
    video->AddVideoWindow(m_videoWidget_Calib, &m_opCalib, m_ckPlayPauseCalib);
    video->AddVideoWindow(m_videoWidget_ReferSize, &m_opRefer, m_ckPlayPauseReferSize);
    video->AddVideoWindow(m_videoWidget_Rule, &m_opRule, nullptr);
}

QDrawWidget* QIPCTrafficEventWidget::ViewOfTab(int index) const
{
    QDrawWidget* const views[] = {m_videoWidget_Lane, m_videoWidget_Detect, m_videoWidget_Calib,
                                  m_videoWidget_ReferSize, m_videoWidget_Rule};
    return index >= 0 && index < 5 ? views[index] : nullptr;
}

void QIPCTrafficEventWidget::ShowVideo()
{
    if (m_pVideo && IsValid())
        m_pVideo->ShowOnlyWindow(ViewOfTab(m_tabMainWidget->currentIndex()));
}

void QIPCTrafficEventWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (m_bSlotsEnabled && m_pVideo && ViewOfTab(index))
        m_pVideo->ShowOnlyWindow(ViewOfTab(index));
}

void QIPCTrafficEventWidget::on_m_btnRedrawBG_clicked()
{
    if (m_device.SetModuleState(long(m_lLoginHandle), m_nChannel, 1, -1, kStateWait))
        ShowMessageBox(KapMessageInformation, tr("ReDraw Background Success!"), MessageParent());
    else
        Refuse(tr("ReDraw BackGroud Failed!"));
}

// --- the owning page's steps -------------------------------------------------------------

void QIPCTrafficEventWidget::ReadFlowStatistics()
{
    if (m_pFlow)
        m_flow.Read(*m_pFlow);
}

void QIPCTrafficEventWidget::SetSlotsEnabled(bool enabled)
{
    m_bSlotsEnabled = enabled;
    m_lanes.SetReady(enabled);
    m_regions.SetReady(enabled);
    m_rules.SetReady(enabled);
}

void QIPCTrafficEventWidget::Refresh()
{
    if (!IsValid() || !m_pScene || !m_pCaps)
        return;
    m_regions.SetLimits(m_pCaps->maxExcludeRegions, m_pCaps->maxRegionPoints);
    m_rules.SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_rules.Refresh();
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

void QIPCTrafficEventWidget::ClearContent()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_rules.ClearRules();
    m_lanes.Clear();
    m_regions.Clear();
    m_refer.Clear();
    m_calib.Clear();
    m_flow.Clear();
    ShowLane(nullptr);
    SetSlotsEnabled(true);
}

void QIPCTrafficEventWidget::ResetTabs()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetSlotsEnabled(true);
}

void QIPCTrafficEventWidget::ShowContent()
{
    if (!IsValid() || !m_pGlobal || !m_pModule || !m_pRules)
        return;
    SetSlotsEnabled(false);
    m_lanes.Show(*m_pGlobal);
    m_calib.Show(*m_pGlobal);
    m_times.Show(*m_pGlobal);
    if (m_pModule->moduleNum >= 1) {
        m_regions.Show(m_pModule->modules[0]);
        m_trDetectRegion->expandAll();
        m_refer.Show(m_pModule->modules[0]);
    }
    m_rules.ShowLoadedRules(m_pRules->View(), m_flow.RulesToShow(m_pScene));
    m_flow.KeepUnshown(m_rules);
    SetRuleMirrors(m_regions.ParentShape());
    ShowLane(m_lanes.LaneAt(m_tblLaneLineWidget->currentRow()));
    SetSlotsEnabled(true);
    if (m_rules.RowCount() > 0)
        m_rules.CurrentCellChanged(m_rules.Table()->currentRow(), -1);
}

// --- lanes: drive direction and direction names ----------------------------------------------

void QIPCTrafficEventWidget::ShowLane(tagLaneParam* lane)
{
    if (!IsValid())
        return;
    const bool enabled = m_bSlotsEnabled;
    m_bSlotsEnabled = false;
    SetComboCurrentData(m_cmbDriveDirection, lane ? lane->nDriveDirection : int(KapLaneApproach));
    m_bSlotsEnabled = enabled;
    m_edtUpGoing->setText(lane ? lane->strUpGoing : QString());
    m_edtDownGoing->setText(lane ? lane->strDownGoing : QString());
}

void QIPCTrafficEventWidget::on_m_cmbDriveDirection_currentIndexChanged(int index)
{
    tagLaneParam* lane = m_lanes.LaneAt(m_tblLaneLineWidget->currentRow());
    if (m_bSlotsEnabled && lane && index >= 0)
        lane->nDriveDirection = m_cmbDriveDirection->itemData(index).toInt();
}

void QIPCTrafficEventWidget::on_m_edtUpGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = m_lanes.LaneAt(m_tblLaneLineWidget->currentRow()))
        lane->strUpGoing = text;
}

void QIPCTrafficEventWidget::on_m_edtDownGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = m_lanes.LaneAt(m_tblLaneLineWidget->currentRow()))
        lane->strDownGoing = text;
}

// --- detect region ------------------------------------------------------------------------

void QIPCTrafficEventWidget::SetRuleMirrors(QIShapeBase* detect)
{
    for (KapRuleItem* item : m_rules.Items())
        KapTrafficRules::SetMirrorTarget(item, detect);
}

// --- rules -------------------------------------------------------------------------------------

QString QIPCTrafficEventWidget::NewRuleName() const
{
    return m_rules.GenerateRuleName();
}

// --- checks -------------------------------------------------------------------------------------

// Messages stand over the widget that holds the sub-page (the owning page's stack).
QWidget* QIPCTrafficEventWidget::MessageParent()
{
    return parentWidget() ? parentWidget() : this;
}

bool QIPCTrafficEventWidget::Refuse(const QString& text)
{
    ShowMessageBox(KapMessageWarning, text, MessageParent());
    return false;
}

bool QIPCTrafficEventWidget::CheckContent()
{
    return CheckLaneLines() && CheckDetectRegion() && CheckCalibRegion() && CheckReferSize() && CheckRuleNames()
        && CheckRuleLanes() && CheckBrightDimTime() && CheckShapesInDetect();
}

bool QIPCTrafficEventWidget::CheckLaneLines() { return m_lanes.Check(); }

bool QIPCTrafficEventWidget::CheckDetectRegion()
{
    return m_regions.Check() && (m_regions.ParentShape() || Refuse(tr("Please draw detect region!")));
}

bool QIPCTrafficEventWidget::CheckCalibRegion() { return m_calib.Check(); }
bool QIPCTrafficEventWidget::CheckReferSize() { return m_refer.Check(); }

bool QIPCTrafficEventWidget::CheckRuleNames()
{
    if (m_opRule.IsCurShapeDrawing() || m_opRule.HasDrawingShape())
        return Refuse(tr("Please complete rule drawing!"));
    QStringList seen;
    for (const KapRuleItem* item : m_rules.Items()) {
        if (item->Name().isEmpty())
            return Refuse(tr("Rule name can't be empty!"));
        if (seen.contains(item->Name()))
            return Refuse(tr("Rule name can't repeat!"));
        seen << item->Name();
    }
    return true;
}

bool QIPCTrafficEventWidget::CheckRuleLanes()
{
    // A rule names its lane by the lane's row.
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_rules.Items(), [this](int row) { return m_lanes.LaneAt(row); },
        {QString(), tr("%1 lane number is not exist!"), tr("%1 exist the same lane number!"),
         tr("%1 need to draw a lane at least!")},
        {&IsLaneChecked});
    return refusal.isEmpty() || Refuse(refusal);
}

bool QIPCTrafficEventWidget::CheckBrightDimTime() { return m_times.Check(MessageParent()); }

bool QIPCTrafficEventWidget::CheckShapesInDetect()
{
    const KapRuleItem* outside = KapTrafficChecks::RuleOutsideDetect(m_rules.Items(), m_videoWidget_Rule,
                                                                     m_videoWidget_Detect, m_regions.ParentShape());
    return !outside || Refuse(tr("%1 has shape over detect shape").arg(outside->Name()));
}

// --- pack ------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::PackContent()
{
    if (!IsValid() || !m_pGlobal || !m_pModule || !m_pRules || !m_pFlow)
        return;
    // The sub-type and the switch mode keep what the device sent.
    KapRecordText::copyText(QStringLiteral("Traffic"), m_pGlobal->sceneName, KAP_RULE_NAME_LEN);
    m_lanes.Pack(m_pGlobal);
    m_calib.Pack(m_pGlobal);
    m_times.Pack(m_pGlobal);
    m_pModule->moduleNum = std::max(int(m_pModule->moduleNum), 1);
    tagModuleInfo& module = m_pModule->modules[0];
    KapRecordText::copyText(QStringLiteral("Unknown"), module.objectType, KAP_RULE_NAME_LEN);
    m_regions.Pack(&module);
    m_refer.Pack(&module);
    m_rules.PackRules(m_pRules);
    m_flow.Pack(m_rules, m_pFlow);
}
