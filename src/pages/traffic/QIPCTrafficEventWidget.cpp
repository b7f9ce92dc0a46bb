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
constexpr int kDirectionNameLength = 16;

KapTrafficEditors::Options EditorOptions()
{
    KapTrafficEditors::Options options;
    options.lanesByRow = true;
    options.laneDirections = KAP_MAX_LANE_DIRECTIONS;
    options.namesSwitchModes = false;
    options.minuteStep = 30;
    return options;
}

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

QIPCTrafficEventWidget::QIPCTrafficEventWidget(QWidget* parent)
    : QWidget(parent)
    , m_editors(EditorOptions(),
                [this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; })
{
    connect(&m_editors.Lanes(), &KapLaneTable::CurrentLaneChanged, this, &QIPCTrafficEventWidget::ShowLane);
    connect(&m_editors.Rules(), &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    SetUpRuleTable();
}

QIPCTrafficEventWidget::~QIPCTrafficEventWidget()
{
    if (IsValid())
        ClearContent();
    m_editors.Rules().SetWidgets({});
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
        return KapTrafficRules::CreateShapes(view, type, body, points, m_editors.Regions().ParentShape());
    };
    catalogue.packShapes = &KapTrafficRules::PackShapes;
    catalogue.packedElsewhere = &KapTrafficRules::IsFlowType;
    catalogue.currentShape = 1;
    catalogue.listsUnknownTypes = true;
    catalogue.addsSelectedType = true;
    catalogue.directionMarks = false;
    catalogue.reportsKeptTypes = true;
    m_editors.Rules().SetCatalogue(catalogue);
    m_editors.Rules().SetTextContext("QIPCTrafficEventWidget");
}

// --- form ---------------------------------------------------------------------------------

void QIPCTrafficEventWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    if (m_pForm) {
        if (IsValid())
            ClearContent();
        m_editors.Rules().SetWidgets({});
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
    find(m_cmbDriveDirection, "m_cmbDriveDirection");
    find(m_edtUpGoing, "m_edtUpGoing");
    find(m_edtDownGoing, "m_edtDownGoing");
    find(m_trDetectRegion, "m_trDetectRegion");
    m_editors.SetForm(m_pForm, MessageParent());
}

bool QIPCTrafficEventWidget::IsValid() const
{
    return m_pForm && m_cmbDriveDirection && m_edtUpGoing && m_edtDownGoing && m_trDetectRegion
        && m_editors.IsValid();
}

void QIPCTrafficEventWidget::SetUpWidgets()
{
    m_editors.SetUpWidgets();
    for (QLineEdit* edit : {m_edtUpGoing, m_edtDownGoing}) {
        SetRuleNameInput(edit);
        edit->setMaxLength(kDirectionNameLength);
    }
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), int(KapLaneApproach));
    m_cmbDriveDirection->addItem(tr("Leave"), int(KapLaneLeave));
}

// --- set-up by the owning page -------------------------------------------------------------

void QIPCTrafficEventWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_editors.Rules().SetRuleDialog(dialog);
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
    m_editors.AddVideoWindows(video);
}

tagLaneParam* QIPCTrafficEventWidget::CurrentLane()
{
    return m_editors.Lanes().LaneAt(m_editors.Form().laneTable->currentRow());
}

QDrawWidget* QIPCTrafficEventWidget::ViewOfTab(int index) const
{
    return m_editors.Views().value(index, nullptr);
}

void QIPCTrafficEventWidget::ShowVideo()
{
    if (m_pVideo && IsValid())
        m_pVideo->ShowOnlyWindow(ViewOfTab(m_editors.Form().tabs->currentIndex()));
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
    m_editors.SetReady(enabled);
}

void QIPCTrafficEventWidget::Refresh()
{
    if (!IsValid() || !m_pScene || !m_pCaps)
        return;
    m_editors.Regions().SetLimits(m_pCaps->maxExcludeRegions, m_pCaps->maxRegionPoints);
    m_editors.Rules().SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_editors.Rules().Refresh();
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

void QIPCTrafficEventWidget::ClearContent()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_editors.Clear();
    m_flow.Clear();
    ShowLane(nullptr);
    SetSlotsEnabled(true);
}

void QIPCTrafficEventWidget::ResetTabs()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_editors.ResetTabs();
    SetSlotsEnabled(true);
}

void QIPCTrafficEventWidget::ShowContent()
{
    if (!IsValid() || !m_pGlobal || !m_pModule || !m_pRules)
        return;
    SetSlotsEnabled(false);
    m_editors.Show(*m_pGlobal, *m_pModule);
    if (m_pModule->moduleNum >= 1)
        m_trDetectRegion->expandAll();
    m_editors.ShowRules(*m_pRules, m_flow, m_pScene);
    ShowLane(CurrentLane());
    SetSlotsEnabled(true);
    m_editors.ShowCurrentRule();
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
    tagLaneParam* lane = CurrentLane();
    if (m_bSlotsEnabled && lane && index >= 0)
        lane->nDriveDirection = m_cmbDriveDirection->itemData(index).toInt();
}

void QIPCTrafficEventWidget::on_m_edtUpGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = CurrentLane())
        lane->strUpGoing = text;
}

void QIPCTrafficEventWidget::on_m_edtDownGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = CurrentLane())
        lane->strDownGoing = text;
}

// --- rules -------------------------------------------------------------------------------------

QString QIPCTrafficEventWidget::NewRuleName() const
{
    return m_editors.Rules().GenerateRuleName();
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

bool QIPCTrafficEventWidget::CheckLaneLines() { return m_editors.Lanes().Check(); }
bool QIPCTrafficEventWidget::CheckDetectRegion() { return m_editors.CheckDetectRegion(MessageParent()); }
bool QIPCTrafficEventWidget::CheckCalibRegion() { return m_editors.Calib().Check(); }
bool QIPCTrafficEventWidget::CheckReferSize() { return m_editors.Refer().Check(); }

bool QIPCTrafficEventWidget::CheckRuleNames()
{
    if (m_editors.RuleShapes()->IsCurShapeDrawing() || m_editors.RuleShapes()->HasDrawingShape())
        return Refuse(tr("Please complete rule drawing!"));
    QStringList seen;
    for (const KapRuleItem* item : m_editors.Rules().Items()) {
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
        m_editors.Rules().Items(), [this](int row) { return m_editors.Lanes().LaneAt(row); },
        {QString(), tr("%1 lane number is not exist!"), tr("%1 exist the same lane number!"),
         tr("%1 need to draw a lane at least!")},
        {&IsLaneChecked});
    return refusal.isEmpty() || Refuse(refusal);
}

bool QIPCTrafficEventWidget::CheckBrightDimTime() { return m_editors.Times().Check(MessageParent()); }
bool QIPCTrafficEventWidget::CheckShapesInDetect() { return m_editors.CheckShapesInDetect(MessageParent()); }

// --- pack ------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::PackContent()
{
    if (!IsValid() || !m_pGlobal || !m_pModule || !m_pRules || !m_pFlow)
        return;
    // The sub-type and the switch mode keep what the device sent.
    KapRecordText::copyText(QStringLiteral("Traffic"), m_pGlobal->sceneName, KAP_RULE_NAME_LEN);
    m_editors.PackGlobal(m_pGlobal);
    tagModuleInfo& module = m_editors.PackModule(m_pModule);
    KapRecordText::copyText(QStringLiteral("Unknown"), module.objectType, KAP_RULE_NAME_LEN);
    m_editors.PackRules(m_pRules, m_flow, m_pFlow);
}
