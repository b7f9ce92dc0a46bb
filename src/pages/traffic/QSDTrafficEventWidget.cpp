#include "QSDTrafficEventWidget.h"

#include "KapMessage.h"
#include "KapRuleNames.h"
#include "KapTrafficChecks.h"
#include "KapTrafficRules.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QPTZDrawWidget.h"
#include "QRuleConfigDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {
constexpr int kMaxScenes = 3;
constexpr int kSceneNameLength = 10;
constexpr int kDirectionNameLength = 16;
constexpr int kMaxAllRules = 32;
constexpr int kEdgeBand = 15;
constexpr int kCalibTestWait = 1000;
const char* const kPtzNames[] = {"Up", "RightUp", "Right", "RightDown", "Down", "LeftDown", "Left", "LeftUp",
                                 "ZoomAdd", "ZoomDec"};
const char* const kSceneBoxes[] = {"m_cmbScene_Lane", "m_cmbScene_Detect", "m_cmbScene_Calib",
                                   "m_cmbScene_ReferSize", "m_cmbScene_Rule", "m_cmbScene_Param"};

KapTrafficEditors::Options EditorOptions()
{
    KapTrafficEditors::Options options;
    options.lanesByRow = true;
    options.laneDirections = KAP_MAX_LANE_DIRECTIONS;
    options.namesSwitchModes = false;
    options.minuteStep = 30;
    return options;
}

// The eleven types of the dome's catalogue.
bool IsCreatedHere(int ruleType)
{
    switch (ruleType) {
    case 3: case 27: case 258: case 262: case 263: case 264: case 266: case 267: case 281: case 301: case 302:
        return true;
    default:
        return false;
    }
}

// Rules whose lane is checked; the cross-lane and parking rules are not.
bool IsLaneChecked(int ruleType)
{
    return ruleType == 27 || ruleType == 258 || ruleType == 262 || ruleType == 263 || ruleType == 267
        || ruleType == 281;
}
}  // namespace

QSDTrafficEventWidget::QSDTrafficEventWidget(QWidget* parent)
    : QWidget(parent)
    , m_editors(EditorOptions(),
                [this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; })
{
    m_editors.Calib().Tester().SetWait(kCalibTestWait);
    // A scene may have no lane; the lane check is about unfinished drawing.
    m_editors.Lanes().SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                                QString()});
    connect(&m_editors.Lanes(), &KapLaneTable::CurrentLaneChanged, this, &QSDTrafficEventWidget::ShowLane);
    connect(&m_editors.Rules(), &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    m_scenes.SetTexts({tr("Outrun max scene number!"), tr("Set preset failed! Please save scene again!"),
                       tr("Set preset failed!"), tr("Go to preset failed!"), tr("Scene name can't be empty!"),
                       tr("Scene name can't repeat!"), QStringLiteral("Scene%1")});
    m_scenes.SetLimits(kMaxScenes, kSceneNameLength);
    m_scenes.SetPresetNamed(true);
    m_scenes.SetEndpoint([this] {
        const long long camera = m_ptzCamera.isEmpty() ? 0 : static_cast<long long>(
                                     reinterpret_cast<intptr_t>(m_ptzCamera.constData()));
        return KapSceneTable::Endpoint{&m_device, m_lPtzHandle, m_nPtzChannel, camera};
    });
    m_scenes.SetLeaveCheck([this](int row) { return CheckScene(row, false); });
    connect(&m_scenes, &KapSceneTable::CurrentSceneChanged, this, &QSDTrafficEventWidget::OnCurrentSceneChanged);
    connect(&m_scenes, &KapSceneTable::SceneRemoving, this, &QSDTrafficEventWidget::OnSceneRemoving);
    SetUpRuleTable();
}

QSDTrafficEventWidget::~QSDTrafficEventWidget()
{
    if (IsValid())
        ClearContent();
    m_editors.Rules().SetWidgets({});
}

void QSDTrafficEventWidget::SetUpRuleTable()
{
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &IsCreatedHere;
    catalogue.hasCustomFilter = [](int) { return true; };
    catalogue.isSingleRuleType = [](int) { return false; };
    catalogue.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        KapTrafficRules::SetNewRuleValues(type, body, caps, m_pSplitCaps);
        // The dome's jam rule starts without the jam proportion the traffic page gives it.
        if (type == 27)
            body->jamLineMargin = 0;
        body->sceneId = m_nShownScene;
    };
    catalogue.createShapes = [this](QDrawWidget* view, int type, const tagRuleRecord& body) {
        const int points = m_pCaps ? int(m_pCaps->maxRegionPoints) : KAP_MAX_SHAPE_POINTS;
        return KapTrafficRules::CreateShapes(view, type, body, points, m_editors.Regions().ParentShape());
    };
    catalogue.packShapes = [this](QDrawWidget* view, KapRuleItem* item) {
        KapTrafficRules::PackShapes(view, item);
        item->body->sceneId = m_nShownScene;
    };
    catalogue.packedElsewhere = &KapTrafficRules::IsFlowType;
    catalogue.currentShape = 1;
    catalogue.listsUnknownTypes = true;
    catalogue.addsSelectedType = true;
    catalogue.directionMarks = false;
    catalogue.addsRuleWhenEmpty = false;
    catalogue.reportsKeptTypes = true;
    catalogue.mayAddRule = [this] { return MayAddRule(); };
    m_editors.Rules().SetCatalogue(catalogue);
    m_editors.Rules().SetTextContext("QSDTrafficEventWidget");
}

// --- form ---------------------------------------------------------------------------------

void QSDTrafficEventWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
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
    m_pForm = loader.LoadUi(QStringLiteral("QSDTrafficEventWidget.ui"), this);
    if (m_pForm)
        PlaceForm(this, m_pForm);
    FindWidgets();
    if (!IsValid())
        return;
    SetUpWidgets();
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    m_videoWidget_PTZScene->LoadCursors(stylePath);
    QMetaObject::connectSlotsByName(this);
}

void QSDTrafficEventWidget::FindWidgets()
{
    const auto find = FormChildFinder(m_pForm);
    find(m_videoWidget_PTZScene, "m_videoWidget_PTZScene");
    find(m_tblSceneWidget, "m_tblSceneWidget");
    find(m_hsSpeed, "m_hsSpeed");
    find(m_cmbDriveDirection, "m_cmbDriveDirection");
    find(m_edtUpGoing, "m_edtUpGoing");
    find(m_edtDownGoing, "m_edtDownGoing");
    find(m_trDetectRegion, "m_trDetectRegion");
    m_sceneBoxes.clear();
    for (const char* name : kSceneBoxes) {
        QComboBox* box = nullptr;
        find(box, name);
        if (box)
            m_sceneBoxes << box;
    }
    for (QAbstractButton* button : m_ptzButtons.buttons())
        m_ptzButtons.removeButton(button);
    for (int id = 0; id < 10; ++id) {
        const QString name = QStringLiteral("m_btnPTZ%1").arg(QLatin1String(kPtzNames[id]));
        if (auto* button = m_pForm ? m_pForm->findChild<QPushButton*>(name) : nullptr)
            m_ptzButtons.addButton(button, id);
    }
    m_editors.SetForm(m_pForm, MessageParent());
}

// Every widget the page uses is there: a form that lacks one leaves the page unusable, never crashing.
bool QSDTrafficEventWidget::IsValid() const
{
    return m_pForm && m_videoWidget_PTZScene && m_tblSceneWidget && m_hsSpeed && m_cmbDriveDirection && m_edtUpGoing
        && m_edtDownGoing && m_trDetectRegion && m_sceneBoxes.size() == int(std::size(kSceneBoxes))
        && m_ptzButtons.buttons().size() == 10 && m_editors.IsValid();
}

void QSDTrafficEventWidget::SetUpWidgets()
{
    m_editors.SetUpWidgets();
    m_videoWidget_PTZScene->SetShapeOperator(&m_opScene);
    m_videoWidget_PTZScene->SetBorderWidth(kEdgeBand);
    m_scenes.SetWidgets(m_tblSceneWidget, m_sceneBoxes, MessageParent());
    m_tblSceneWidget->horizontalHeader()->setSectionsClickable(false);
    m_tblSceneWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tblSceneWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tblSceneWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_trDetectRegion->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    connect(&m_ptzButtons, &QButtonGroup::idPressed, m_videoWidget_PTZScene, &QPTZDrawWidget::PTZButtonPressed,
            Qt::UniqueConnection);
    connect(&m_ptzButtons, &QButtonGroup::idReleased, m_videoWidget_PTZScene, &QPTZDrawWidget::PTZButtonReleased,
            Qt::UniqueConnection);
    m_hsSpeed->setRange(1, 8);
    m_hsSpeed->setPageStep(1);
    m_hsSpeed->setValue(4);
    for (auto* length : m_pForm->findChildren<QDoubleSpinBox*>()) {
        length->setDecimals(2);
        length->setRange(0.06, 100.0);
    }
    for (QLineEdit* edit : {m_edtUpGoing, m_edtDownGoing}) {
        SetRuleNameInput(edit);
        edit->setMaxLength(kDirectionNameLength);
    }
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), int(KapLaneApproach));
    m_cmbDriveDirection->addItem(tr("Leave"), int(KapLaneLeave));
    for (QComboBox* box : m_pForm->findChildren<QComboBox*>())
        box->setView(new QListView(box));
}

// --- set-up by the owning page -------------------------------------------------------------

void QSDTrafficEventWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_editors.Rules().SetRuleDialog(dialog);
}

void QSDTrafficEventWidget::SetCapsRecords(tagVideoAnalyseCaps* caps, tagTourSplitCaps* splitCaps,
                                           tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pSplitCaps = splitCaps;
    m_pScene = scene;
}

void QSDTrafficEventWidget::SetRecords(IntelliTrackSceneRecord* scenes, AnalyseGlobalRecord* global,
                                       AnalyseModuleRecord* module, KapRuleBuffer* rules,
                                       TrafficFlowStatRecord* flow)
{
    m_pSceneRecord = scenes;
    m_pGlobal = global;
    m_pModule = module;
    m_pRules = rules;
    m_pFlow = flow;
}

void QSDTrafficEventWidget::SetLoginInfo(long long loginHandle, int channel)
{
    m_lLoginHandle = loginHandle;
    m_nChannel = channel;
}

void QSDTrafficEventWidget::SetPtzTarget(long long handle, int channel, const QString& platformCamera)
{
    m_lPtzHandle = handle;
    m_nPtzChannel = channel;
    m_ptzCamera = platformCamera.toLocal8Bit();
    if (m_videoWidget_PTZScene && m_hsSpeed)
        m_videoWidget_PTZScene->SetDeviceInfo(long(handle), channel, m_hsSpeed->value());
}

void QSDTrafficEventWidget::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    if (!video || !IsValid())
        return;
    video->AddVideoWindow(m_videoWidget_PTZScene, &m_opScene, nullptr);
    m_editors.AddVideoWindows(video);
}

QDrawWidget* QSDTrafficEventWidget::ViewOfTab(int index) const
{
    // Tab 0 is the PTZ scene; the editors' views follow in tab order; the parameter tab has none.
    if (index == 0)
        return m_videoWidget_PTZScene;
    return m_editors.Views().value(index - 1, nullptr);
}

void QSDTrafficEventWidget::ShowVideo()
{
    if (m_pVideo && IsValid())
        m_pVideo->ShowOnlyWindow(m_videoWidget_PTZScene);
}

void QSDTrafficEventWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (m_bSlotsEnabled && m_pVideo && ViewOfTab(index))
        m_pVideo->ShowOnlyWindow(ViewOfTab(index));
}

void QSDTrafficEventWidget::on_m_hsSpeed_valueChanged(int value)
{
    if (m_videoWidget_PTZScene)
        m_videoWidget_PTZScene->SetDeviceInfo(long(m_lPtzHandle), m_nPtzChannel, value);
}

// --- load steps (pool thread: records only) ----------------------------------------------------

bool QSDTrafficEventWidget::ReadScenes()
{
    m_model.Clear();
    if (!m_pSceneRecord || !m_pGlobal || !m_pModule)
        return false;
    if (m_model.Read(*m_pSceneRecord, *m_pGlobal, *m_pModule))
        return true;
    // The page opens with no scenes; the owning page reports the scene error.
    m_pSceneRecord->sceneNum = 0;
    for (tagTrackScene& scene : m_pSceneRecord->scenes)
        scene = tagTrackScene{};
    m_model.Clear();
    return false;
}

bool QSDTrafficEventWidget::ReadSceneRules()
{
    return m_pRules && m_pFlow && m_model.ReadRules(*m_pRules, *m_pFlow);
}

// --- the owning page's steps -------------------------------------------------------------

void QSDTrafficEventWidget::SetSlotsEnabled(bool enabled)
{
    m_bSlotsEnabled = enabled;
    m_editors.SetReady(enabled);
    m_scenes.SetReady(enabled);
}

void QSDTrafficEventWidget::Refresh()
{
    if (!IsValid() || !m_pScene || !m_pCaps)
        return;
    m_editors.Regions().SetLimits(m_pCaps->maxExcludeRegions, m_pCaps->maxRegionPoints);
    m_editors.Rules().SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_editors.Rules().Refresh();
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

void QSDTrafficEventWidget::ClearContent()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_scenes.Clear();
    m_editors.Clear();
    m_flow.Clear();
    m_model.Clear();
    m_nShownScene = -1;
    ShowLane(nullptr);
    SetSlotsEnabled(true);
}

void QSDTrafficEventWidget::ResetTabs()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_editors.ResetTabs();
    SetSlotsEnabled(true);
}

void QSDTrafficEventWidget::ShowContent()
{
    if (!IsValid() || !m_pSceneRecord)
        return;
    // The first scene becomes current on every tab (without the leave check).
    m_scenes.Load(*m_pSceneRecord);
}

void QSDTrafficEventWidget::SetCalibModified(bool modified)
{
    m_model.SetAllCalibModified(modified);
    m_editors.Calib().SetModified(modified);
}

// --- the current scene ---------------------------------------------------------------------

// What the tabs show goes back to the scene's model.
void QSDTrafficEventWidget::StashScene(int sceneId)
{
    if (sceneId <= 0 || sceneId != m_nShownScene || !m_model.Has(sceneId) || !m_pFlow)
        return;
    KapDomeScene& scene = m_model.Scene(sceneId);
    m_editors.PackGlobal(&scene.global);
    m_editors.PackModule(&scene.module);
    m_editors.PackRules(&scene.rules, m_flow, &scene.flow);
    scene.calibModified = m_editors.Calib().IsModified();
}

void QSDTrafficEventWidget::ShowScene(int sceneId)
{
    const bool enabled = m_bSlotsEnabled;
    SetSlotsEnabled(false);
    m_nShownScene = sceneId;
    m_editors.Clear();
    m_flow.Clear();
    bool calibModified = false;
    if (sceneId > 0) {
        KapDomeScene& scene = m_model.Scene(sceneId);
        m_editors.Show(scene.global, scene.module);
        if (scene.module.moduleNum >= 1)
            m_trDetectRegion->expandAll();
        m_flow.Read(scene.flow);
        m_editors.ShowRules(scene.rules, m_flow, m_pScene);
        calibModified = scene.calibModified;
    }
    m_editors.Calib().SetModified(calibModified);
    ShowLane(CurrentLane());
    SetSlotsEnabled(enabled);
    m_editors.ShowCurrentRule();
}

void QSDTrafficEventWidget::OnCurrentSceneChanged(int sceneId, int previousId)
{
    StashScene(previousId);
    ShowScene(sceneId);
}

void QSDTrafficEventWidget::OnSceneRemoving(int, int sceneId)
{
    if (sceneId == m_nShownScene) {
        m_editors.Clear();
        m_flow.Clear();
        m_nShownScene = -1;
    }
    m_model.Remove(sceneId);
}

void QSDTrafficEventWidget::on_m_btnAddScene_clicked()
{
    const int before = m_scenes.RowCount();
    m_scenes.AddScene();
    // A new scene starts empty in the model.
    if (m_scenes.RowCount() > before)
        m_model.Scene(m_scenes.CurrentSceneId());
}

void QSDTrafficEventWidget::on_m_btnSaveScene_clicked()
{
    m_scenes.SavePreset();
}

void QSDTrafficEventWidget::on_m_btnDeleteScene_clicked()
{
    m_scenes.DeleteCurrent();
}

// --- lanes: drive direction and direction names ----------------------------------------------

tagLaneParam* QSDTrafficEventWidget::CurrentLane()
{
    return m_editors.Lanes().LaneAt(m_editors.Form().laneTable ? m_editors.Form().laneTable->currentRow() : -1);
}

void QSDTrafficEventWidget::ShowLane(tagLaneParam* lane)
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

void QSDTrafficEventWidget::on_m_cmbDriveDirection_currentIndexChanged(int index)
{
    tagLaneParam* lane = CurrentLane();
    if (m_bSlotsEnabled && lane && index >= 0)
        lane->nDriveDirection = m_cmbDriveDirection->itemData(index).toInt();
}

void QSDTrafficEventWidget::on_m_edtUpGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = CurrentLane())
        lane->strUpGoing = text;
}

void QSDTrafficEventWidget::on_m_edtDownGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = CurrentLane())
        lane->strDownGoing = text;
}

// --- rules ----------------------------------------------------------------------------------------

// Asked by the rule table before it adds a rule: a scene is shown, and the scene and the page have room.
bool QSDTrafficEventWidget::MayAddRule() const
{
    if (m_nShownScene <= 0)
        return false;
    const int rows = m_editors.Rules().RowCount();
    const int perScene = m_pCaps ? std::clamp(int(m_pCaps->maxRules), 0, kMaxAllRules) : kMaxAllRules;
    QWidget* parent = parentWidget() ? parentWidget() : const_cast<QSDTrafficEventWidget*>(this);
    if (rows >= perScene) {
        ShowMessageBox(KapMessageWarning, tr("Outrun max rule number at the current scene!"), parent);
        return false;
    }
    if (rows + m_model.RuleCountExcept(m_nShownScene) >= kMaxAllRules) {
        ShowMessageBox(KapMessageWarning, tr("Outrun max rule number!"), parent);
        return false;
    }
    return true;
}

// --- checks -------------------------------------------------------------------------------------

// Messages stand over the widget that holds the sub-page (the owning page's stack).
QWidget* QSDTrafficEventWidget::MessageParent()
{
    return parentWidget() ? parentWidget() : this;
}

bool QSDTrafficEventWidget::Refuse(bool silent, const QString& text)
{
    if (!silent)
        ShowMessageBox(KapMessageWarning, text, MessageParent());
    return false;
}

bool QSDTrafficEventWidget::CheckContent()
{
    if (!IsValid())
        return false;
    if (m_scenes.RowCount() == 0)
        return Refuse(false, tr("It must include one scene at least!"));
    return CheckScene(-1, false);
}

bool QSDTrafficEventWidget::CheckScene(int row, bool silent)
{
    if (!IsValid() || !m_scenes.CheckNames(row, silent) || !m_editors.Lanes().Check(silent))
        return false;
    if (m_nShownScene <= 0)
        return true;
    QWidget* parent = MessageParent();
    return m_editors.Calib().Check(silent) && m_editors.CheckDetectRegion(parent, silent)
        && m_editors.Refer().Check(silent) && CheckRules(silent) && CheckRuleLanes(silent)
        && m_editors.Times().Check(parent, silent) && m_editors.CheckShapesInDetect(parent, silent);
}

bool QSDTrafficEventWidget::CheckRules(bool silent)
{
    if (m_editors.Rules().RowCount() == 0)
        return Refuse(silent, tr("It must include one rule at least!"));
    return m_editors.Rules().CheckRules(true, silent);
}

bool QSDTrafficEventWidget::CheckRuleLanes(bool silent)
{
    // A rule names its lane by the lane's row.
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_editors.Rules().Items(), [this](int row) { return m_editors.Lanes().LaneAt(row); },
        {QString(), tr("%1 lane number is not exist!"), tr("%1 exist the same lane number!"),
         tr("%1 need to draw a lane at least!")},
        {&IsLaneChecked});
    return refusal.isEmpty() || Refuse(silent, refusal);
}

// --- pack ------------------------------------------------------------------------------------------

void QSDTrafficEventWidget::PackContent()
{
    if (!IsValid() || !m_pSceneRecord || !m_pGlobal || !m_pModule || !m_pRules || !m_pFlow)
        return;
    StashScene(m_nShownScene);
    m_scenes.Pack(m_pSceneRecord);
    QList<int> ids;
    for (const KapSceneItem* scene : m_scenes.Scenes())
        ids << int(scene->nSceneId);
    m_model.Pack(ids, m_pGlobal, m_pModule, m_pRules, m_pFlow);
}
