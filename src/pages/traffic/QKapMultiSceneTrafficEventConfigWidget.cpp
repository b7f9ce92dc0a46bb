/*
 * Runs the traffic event page of a speed dome with several preset scenes: scenes, lanes, tour,
 * plate calibration and rules, one tab each. A pool thread loads capabilities and configurations
 * into records owned by the page, and the GUI thread then hands these to editors that share one
 * current scene. Changing that scene switches lanes, rules and plate region together through
 * OnCurrentSceneChanged. On saving, the editors are packed back into the same records before the
 * writes start. While the page is open the tracker is held in mode 5; Back or the destructor
 * restores the mode found at load.
 */
#include "QKapMultiSceneTrafficEventConfigWidget.h"

#include "QKapPageServices.h"
#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapMultiSceneRules.h"
#include "KapPlateHints.h"
#include "KapRecordText.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapTrafficScenes.h"
#include "QDrawWidget.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QObjectFilterWidget.h"
#include "QPTZDrawWidget.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace {
// Wait for the write that puts the work mode back. RestoreWorkMode runs in the Back slot and the
// destructor, so a long wait here would hold up the GUI.
constexpr int kRestoreWait = 100;
constexpr int kTrackMode = 5;
constexpr int kMaxLanes = 8;
// Index of the plate tab, and equally of its video window, as both follow the same order.
constexpr int kPlateTab = 3;
}  // namespace

// The records are allocated in the initialiser list because DeclareConfigs takes their raw
// addresses. Later resets must assign into them, as InitData does; allocating new ones would leave
// the declared configurations pointing at freed memory.
QKapMultiSceneTrafficEventConfigWidget::QKapMultiSceneTrafficEventConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
    , m_pCalibrate(new CalibrateRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    m_editors.scenes.SetTexts({tr("Outrun max scene number!"), tr("Set preset failed! Please save scene again!"),
                               tr("Set preset failed!"), tr("Go to preset failed!"), tr("Scene name can't be empty!"),
                               tr("Scene name can't repeat!"), QStringLiteral("Scene%1")});
    // The endpoint is built on each call, so the scene table works with the login handle and
    // channel of that moment, not those at construction.
    m_editors.scenes.SetEndpoint([this] { return KapSceneTable::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    // Leaving a scene runs the same checks as saving, with messages shown, but for the names of
    // the given row instead of -1.
    m_editors.scenes.SetLeaveCheck([this](int row) { return CheckScene(row, false); });
    connect(&m_editors.scenes, &KapSceneTable::CurrentSceneChanged, this,
            &QKapMultiSceneTrafficEventConfigWidget::OnCurrentSceneChanged);
    connect(&m_editors.scenes, &KapSceneTable::SceneRemoving, this,
            &QKapMultiSceneTrafficEventConfigWidget::OnSceneRemoving);
    m_editors.tour.SetTooManyText(tr("Outrun max tour count!"));
    m_plates.SetTexts({tr("Plate Region"), tr("Please complete drawing!"), tr("Please add plate shape!"),
                       tr("Calibrate Success!"), tr("Calibrate failed!"), tr("Please complete calibration!"),
                       tr("Please complete plate shape drawing!")});
    m_plates.SetEndpoint([this] { return KapSceneTable::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    // Gives an empty QSize while there is no video or its picture size can't be read, so the plate
    // editor has to expect one.
    m_plates.SetPictureSize([this] {
        long width = 0;
        long height = 0;
        if (m_lstVideo.isEmpty() || !m_lstVideo.first()->GetPictureSize(&width, &height))
            return QSize();
        return QSize(int(width), int(height));
    });
    m_editors.lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                              QString()});
    m_editors.lanes.SetLimits(kMaxLanes, 8);
    connect(&m_editors.rules, &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    // The catalogue adapts the shared rule table to this page. Its lambdas capture the page and
    // read the capabilities when called, which matters because those are loaded long after this
    // constructor.
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &KapMultiSceneRules::IsKnownType;
    catalogue.hasCustomFilter = [](int) { return false; };
    catalogue.isSingleRuleType = [](int) { return false; };
    catalogue.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps*) {
        KapMultiSceneRules::SetNewRuleValues(type, body, &m_splitCaps);
        // A new rule belongs to the scene on show. ReadRules assigns rules by the scene id in
        // their body, so a rule without the right id would turn up under another scene after the
        // next load.
        body->sceneId = m_editors.model.ShownScene();
    };
    catalogue.createShapes = [this](QDrawWidget* view, int type, const tagRuleRecord& body) {
        return KapMultiSceneRules::CreateShapes(view, type, body, m_pCaps->maxRegionPoints);
    };
    catalogue.packShapes = [this](QDrawWidget* view, KapRuleItem* item) {
        KapMultiSceneRules::PackShapes(view, item);
        // Stamped again at packing, so a rule edited under scene 2 carries id 2 whatever its body
        // held before.
        item->body->sceneId = m_editors.model.ShownScene();
    };
    catalogue.currentShapeOf = &KapMultiSceneRules::CurrentShape;
    catalogue.directionMarks = false;
    catalogue.addsRuleWhenEmpty = false;
    catalogue.namesRowByRow = true;
    catalogue.mayAddRule = [this] { return MayAddRule(); };
    m_editors.rules.SetCatalogue(catalogue);
    m_editors.rules.SetTextContext("QKapMultiSceneTrafficEventConfigWidget");
    DeclareConfigs();
    // The qualified call names this class's version outright, since virtual dispatch does not
    // reach a derived class from a constructor.
    QKapMultiSceneTrafficEventConfigWidget::InitData();
}

QKapMultiSceneTrafficEventConfigWidget::~QKapMultiSceneTrafficEventConfigWidget()
{
    // The load goes first: its EnterTrackMode step sets m_tracker and m_bRestoreMode, which
    // RestoreWorkMode reads next.
    CancelLoad();
    RestoreWorkMode();
    if (CheckUI())
        ClearConfigUI();
    // Done even for an incomplete form, where ClearConfigUI is skipped, so that the rule table
    // lets go of its widgets in either case.
    m_editors.rules.SetWidgets({});
}

void QKapMultiSceneTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_editors.rules.SetRuleDialog(dialog);
}

void QKapMultiSceneTrafficEventConfigWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    QIKapBaseConfigWidget::SetViewStyle(stylePath, styleSheet);
    if (m_dome.ptzView)
        m_dome.ptzView->LoadCursors(stylePath);
}

// Gate for the methods that touch the form: true when the widgets they use were all found. The
// channel label and the Back button are not part of it, so a form without them still passes.
bool QKapMultiSceneTrafficEventConfigWidget::CheckUI()
{
    return m_pUiWidget && m_cmbChls && m_dome.IsValid() && m_ptzPad.IsValid()
        && m_videoWidget_Tour && m_tblTourPosWidget && m_videoWidget_Plate
        && m_ckPlayPausePlate && m_cmbScene_Plate && m_ptzPadPlate.IsValid() && m_hsSpeed_Plate
        && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule && m_cmbScene_Rule && m_tblRulesWidget
        && m_customObjFilterPage && m_cmbPlateHints && HasRuleFormWidgets();
}

// The rule table's own widgets, as it found them in the form.
bool QKapMultiSceneTrafficEventConfigWidget::HasRuleFormWidgets() const
{
    const KapRuleTable::Widgets& w = m_editors.rules.FormWidgets();
    return w.nameEdit && w.typeCombo && w.filterChoice && w.globalFilter && w.customFilter && w.filterEditor;
}

// Puts the records back to defaults in place, keeping the addresses given to DeclareConfigs. The
// ranges cover the step numbers declared there: 4 to 9 for the load within 0 to 10, and 0 to 2 for
// the save within 0 to 3.
void QKapMultiSceneTrafficEventConfigWidget::InitData()
{
    m_dlgLoadProgress.setRange(0, 10);
    m_dlgSaveProgress.setRange(0, 3);
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_linkage = IntelliCapsRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pCalibrate = CalibrateRecord{};
}

bool QKapMultiSceneTrafficEventConfigWidget::LoadUI(const QString& stylePath)
{
    // Loading again replaces the form. Editors are emptied and the rule table detached while the
    // old widgets still exist; deleting the form first would leave them working on dead pointers.
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        m_editors.rules.SetWidgets({});
        m_lateTabs.JoinAll();   // the tabs held back go with the form
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // Built outside the styled page (placed in it below).
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapMultiSceneTrafficEventConfigWidget.ui"), nullptr);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    m_dome.Find(m_pUiWidget);
    find(m_videoWidget_Tour, "m_videoWidget_Tour");
    find(m_tblTourPosWidget, "m_tblTourPosWidget");
    find(m_videoWidget_Plate, "m_videoWidget_Plate");
    find(m_ckPlayPausePlate, "m_ckPlayPausePlate");
    find(m_cmbScene_Plate, "m_cmbScene_Plate");
    find(m_hsSpeed_Plate, "m_hsSpeed_Plate");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_cmbScene_Rule, "m_cmbScene_Rule");
    find(m_tblRulesWidget, "m_tblRulesWidget");
    find(m_customObjFilterPage, "m_customObjFilterPage");
    find(m_cmbPlateHints, "m_cmbPlateHints");
    m_ptzPad.SetForm(m_pUiWidget);
    m_ptzPadPlate.SetForm(m_pUiWidget, QStringLiteral("_Plate"));
    // The editors find and connect their own widgets and buttons (with the
    // whole form: before its tabs are held back).
    m_editors.SetForm(m_pUiWidget, parentWidget());
    m_plates.ConnectButtons(m_pUiWidget);
    // A form that failed to load has already passed through the lookups and SetForm calls above as
    // null, so whatever is added there has to accept a null form.
    if (!m_pUiWidget)
        return false;
    // An incomplete form is still placed in the page, but its tabs stay whole, its slots stay
    // unconnected and the caller gets false.
    if (!CheckUI()) {
        PlaceForm(this, m_pUiWidget);
        return false;
    }
    // The tabs but the one shown first stand apart before the form is placed
    // in the styled page: they are styled when first chosen, not now.
    m_lateTabs.SetTabs(m_dome.tabs);
    // Counting down keeps the remaining indexes valid should a page leave the tab widget on the
    // way.
    for (int i = m_dome.tabs->count() - 1; i >= 0; --i)
        m_lateTabs.Defer(m_dome.tabs->widget(i));
    PlaceForm(this, m_pUiWidget);
    // Qt's own connectSlotsByName searches the descendants of one object and would miss widgets on
    // tabs standing apart from the form, hence the call through m_lateTabs.
    m_lateTabs.ConnectSlotsByName(this, m_pUiWidget);
    return true;
}

void QKapMultiSceneTrafficEventConfigWidget::InitUI()
{
    InitVideo();
    for (QTableWidget* table : {m_dome.sceneTable, m_dome.laneTable, m_tblTourPosWidget, m_tblRulesWidget})
        SetUpListTable(table, table == m_dome.sceneTable);
    // The three boxes on the lane, plate and rule tabs are tied to the one scene table, so
    // choosing a scene in one of them changes it for the whole page. The tour comes after, as it
    // is given this table.
    m_editors.scenes.SetWidgets(m_dome.sceneTable, {m_dome.laneScene, m_cmbScene_Plate, m_cmbScene_Rule},
                                parentWidget());
    m_editors.tour.SetWidgets(m_tblTourPosWidget, &m_editors.scenes, parentWidget());
    m_editors.model.SetLineTypeBoxes(m_dome.laneTable, m_dome.leftLineType, m_dome.rightLineType,
                                     "QKapMultiSceneTrafficEventConfigWidget");
    m_plates.SetWidgets(m_videoWidget_Plate, &m_opPlate, parentWidget());
    m_ptzPad.Connect(m_dome.ptzView, m_dome.speed);
    // The plate tab's pad also steers through the scene tab's PTZ view; only its speed slider is
    // its own, and the two slider slots keep both sliders equal.
    m_ptzPadPlate.Connect(m_dome.ptzView, m_hsSpeed_Plate);
    for (QComboBox* combo : {m_cmbChls, m_dome.laneScene, m_cmbScene_Plate, m_cmbScene_Rule, m_dome.leftLineType,
                             m_dome.rightLineType, m_cmbPlateHints})
        SetPlainListViewWhenOpened(combo);
    FillPlateHints(m_cmbPlateHints);
}

void QKapMultiSceneTrafficEventConfigWidget::InitVideo()
{
    // A second call does nothing while an operator exists, which keeps the windows from being
    // added twice.
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    // The order of the AddVideoWindow calls is binding: the tab index is passed unchanged to
    // ShowOnlyWindowAt. Index 3, for example, must be the plate window, added fourth.
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    // In tab order: scene, lane, tour, plate, rule.
    video->AddVideoWindow(m_dome.ptzView, &m_opScene, nullptr);
    video->AddVideoWindow(m_dome.laneView, &m_editors.opLane, nullptr);
    video->AddVideoWindow(m_videoWidget_Tour, &m_opTour, nullptr);
    video->AddVideoWindow(m_videoWidget_Plate, &m_opPlate, m_ckPlayPausePlate);
    video->AddVideoWindow(m_videoWidget_Rule, &m_editors.opRule, nullptr);
    m_dome.laneView->SetShapeOperator(&m_editors.opLane);
    m_videoWidget_Plate->SetShapeOperator(&m_opPlate);
    m_videoWidget_Rule->SetShapeOperator(&m_editors.opRule);
    m_ckPlayPausePlate->setProperty("PlayPause", true);
    ConnectVideoSignals();
}

void QKapMultiSceneTrafficEventConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    m_dome.ptzView->SetDeviceInfo(long(m_lLoginHandle), m_nChannel, m_dome.speed->value());
    StartChannelVideo(0, m_nChannel, true);
    // Starting the video changes no tab and so raises no signal; the direct call shows the window
    // of the tab already chosen. It has no effect until the page is ready.
    on_m_tabMainWidget_currentChanged(m_dome.tabs->currentIndex());
}

void QKapMultiSceneTrafficEventConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    // Qt reports index -1 when a tab widget has no current page. Switches made while the page is
    // not ready, such as the one in ResetView, leave the windows as they are.
    if (!m_bPageReady || m_lstVideo.isEmpty() || index < 0)
        return;
    m_lstVideo.first()->ShowOnlyWindowAt(index);
    if (index == kPlateTab)
        m_plates.RelabelAll();
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapMultiSceneTrafficEventConfigWidget::LoadDeviceCapability()
{
    m_pScene = LoadFixedSceneCaps(m_pCaps.get(), &m_eventCaps, &m_linkage, "Traffic", KapCapsWait);
    // A null scene fails the load, and ShowCapability tests for it again before it sets up the
    // rule table.
    return m_pScene != nullptr;
}

// The configurations the page reads, in their order; the save writes the
// scenes with the tour, the global, the calibration and the rules.
void QKapMultiSceneTrafficEventConfigWidget::DeclareConfigs()
{
    // The mode change is declared ahead of the reads. ReadSceneModel and ReadRules come last
    // because they combine records that the steps between have filled.
    DeclareConfig(KapPageConfig::Step(StepTrackerGlobal, 4, [this] { return EnterTrackMode(); }));
    DeclareConfig(KapPageConfig::Of("IntelliTrackScene", &m_sceneRecord)
                      .Load(StepSceneConfig, 5, KapReadWait).Save(StepSceneConfig, 0, KapWriteWait));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 6, KapReadWait).Save(StepGlobal, 1, KapWriteWait));
    // Shares its step numbers with the global configuration, so both count as one step of the
    // progress, 6 in the load and 1 in the save.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseCalibrate", m_pCalibrate.get())
                      .Load(StepGlobal, 6, KapReadWait).Save(StepGlobal, 1, KapWriteWait));
    // The rule limit is passed as a function because it is known only once the capabilities are
    // loaded; a number taken here would be fixed before that.
    DeclareConfig(m_ruleRecord.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 7, KapReadWait).Save(StepRule, 2, KapTrafficScenes::kRuleWriteWait));
    DeclareConfig(KapPageConfig::Step(StepScene, 8, [this] {
        if (ReadSceneModel())
            return true;
        // The page opens with no scenes; the frame shows the multi-scene error.
        m_sceneRecord = IntelliTrackSceneRecord{};
        return false;
    }));
    DeclareConfig(KapPageConfig::Step(StepSceneRule, 9, [this] {
        ReadRules();
        return true;
    }));
}

// Load step: the tracker's work mode as read (to go back to), then mode 5 while the page is open.
bool QKapMultiSceneTrafficEventConfigWidget::EnterTrackMode()
{
    const long login = long(m_lLoginHandle);
    int error = 0;
    m_editors.model.Clear();
    m_tracker = MasterSlaveTrackerGlobalRecord{};
    m_bRestoreMode = false;
    // A result below 1 counts as failure, for this read and for the write below.
    if (m_device.GetDevConfig(login, "MasterSlaveTrackerGlobal", m_nChannel, &m_tracker, int(sizeof(m_tracker)),
                              &error, KapReadWait) < 1)
        return false;
    if (m_tracker.trackMode != kTrackMode) {
        // The change goes into a copy, so m_tracker keeps what the device had. If it was in mode
        // 2, mode 5 is written and 2 is kept for RestoreWorkMode; if it was already in mode 5,
        // nothing is written or restored later.
        MasterSlaveTrackerGlobalRecord tracking = m_tracker;
        tracking.trackMode = kTrackMode;
        if (m_device.SetDevConfig(login, "MasterSlaveTrackerGlobal", m_nChannel, &tracking, int(sizeof(tracking)),
                                  &error, KapWriteWait) < 1)
            return false;
        // Set after the write has succeeded, so a failed change leaves nothing to undo.
        m_bRestoreMode = true;
    }
    return true;
}

bool QKapMultiSceneTrafficEventConfigWidget::ReadSceneModel()
{
    // The global record counts the scenes beyond the first, so 3 scenes need an otherSceneNum of
    // 2. Any other number means the two configurations disagree and the step fails. A count of
    // zero, or a negative one clamped to zero, passes without reading any calibration.
    const int count = std::clamp(int(m_sceneRecord.sceneNum), 0, KAP_MAX_TRACK_SCENES);
    return count == 0 || (m_pGlobal->otherSceneNum + 1 == count && m_plates.Read(*m_pCalibrate, m_sceneRecord));
}

void QKapMultiSceneTrafficEventConfigWidget::ReadRules()
{
    // Each scene's lanes by position, each rule by the scene its body names.
    m_editors.model.Read(m_sceneRecord, *m_pGlobal, m_ruleRecord);
}

void QKapMultiSceneTrafficEventConfigWidget::RestoreWorkMode()
{
    if (!m_bRestoreMode)
        return;
    // Cleared before the write, so the destructor does not send it again after Back. The result is
    // ignored: a failed restore is neither reported nor repeated.
    m_bRestoreMode = false;
    int error = 0;
    m_device.SetDevConfig(long(m_lLoginHandle), "MasterSlaveTrackerGlobal", m_nChannel, &m_tracker,
                          int(sizeof(m_tracker)), &error, kRestoreWait);
}

void QKapMultiSceneTrafficEventConfigWidget::on_m_btnBack_clicked()
{
    RestoreWorkMode();
    QIKapBaseConfigWidget::on_m_btnBack_clicked();
}

// --- after the load (GUI thread) ---------------------------------------------------------

void QKapMultiSceneTrafficEventConfigWidget::SetPageReady(bool ready)
{
    // Tells the page, the editors and the plate part together whether widget changes count. The
    // flag does not nest: ClearConfigUI and ResetView leave it true whatever it was before.
    m_bPageReady = ready;
    m_editors.SetReady(ready);
    m_plates.SetReady(ready);
}

void QKapMultiSceneTrafficEventConfigWidget::ShowCapability()
{
    // The dialog gets the capabilities even if the form is incomplete or the scene is null; the
    // rule table needs both.
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps, m_pScene);
    if (!CheckUI() || !m_pScene)
        return;
    m_editors.rules.SetCaps(m_pCaps.get(), m_pScene, &m_splitCaps);
    m_editors.rules.Refresh();
}

void QKapMultiSceneTrafficEventConfigWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    // Scene 1 becomes current on every tab (its lanes, plate region and rules shown).
    m_editors.scenes.Load(m_sceneRecord);
    m_editors.tour.Load(m_sceneRecord);
    // One box serves all scenes, so the hint of the first entry is the one shown; PackGlobal hands
    // the chosen one to PackLanes for the whole list of scenes.
    ShowPlateHint(m_cmbPlateHints, m_pGlobal->plateHints[0], m_pGlobal->plateHintNum);
}

void QKapMultiSceneTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    // Not ready while the tables empty, so that their signals are not taken for the user's edits.
    SetPageReady(false);
    m_editors.tour.Clear();
    m_editors.scenes.Clear();
    m_editors.rules.ClearRules();
    m_editors.lanes.Clear();
    m_plates.Clear();
    m_editors.model.Clear();
    SetPageReady(true);
}

void QKapMultiSceneTrafficEventConfigWidget::ResetView()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    m_dome.tabs->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetPageReady(true);
}

// --- the current scene ---------------------------------------------------------------------

void QKapMultiSceneTrafficEventConfigWidget::OnCurrentSceneChanged(int sceneId, int previousId)
{
    // The last argument says whether the previous scene still has a row. After a removal its id is
    // no longer found, which lets the model tell that case from a plain switch.
    m_editors.model.Change(sceneId, previousId, m_editors.scenes.RowOfId(previousId) >= 0);
    m_plates.Show(sceneId);
}

void QKapMultiSceneTrafficEventConfigWidget::OnSceneRemoving(int, int sceneId)
{
    // Lanes, rules and plate data are kept by scene id outside the table, so both stores have to
    // drop the id or it would outlive its row.
    m_editors.model.Remove(sceneId);
    m_plates.Remove(sceneId);
}

void QKapMultiSceneTrafficEventConfigWidget::on_m_hsSpeed_valueChanged(int value)
{
    {
        // Blocked so that the plate slider does not call back into
        // on_m_hsSpeed_Plate_valueChanged.
        const QSignalBlocker blocker(m_hsSpeed_Plate);
        m_hsSpeed_Plate->setValue(value);
    }
    m_dome.ptzView->SetDeviceInfo(long(m_lLoginHandle), m_nChannel, value);
}

void QKapMultiSceneTrafficEventConfigWidget::on_m_hsSpeed_Plate_valueChanged(int value)
{
    // Goes through the scene tab's slider, whose slot informs the PTZ view. Moving this slider to
    // 6 sets the other to 6, and on_m_hsSpeed_valueChanged then passes 6 on; if the other is at 6
    // already, Qt emits nothing.
    m_dome.speed->setValue(value);
}

// --- lanes: the table edits the shapes, the page the line types -------------------------------

// --- tour and plate ------------------------------------------------------------------------------


bool QKapMultiSceneTrafficEventConfigWidget::IsPlateCalibrated(int sceneId) const
{
    return m_plates.IsCalibrated(sceneId);
}

// --- rules ------------------------------------------------------------------------------------

// Asked by the rule table before it adds a rule: a scene is shown, and the scene and the page have room.
bool QKapMultiSceneTrafficEventConfigWidget::MayAddRule() const
{
    return m_editors.model.MayAddRule(int(m_pCaps->maxRules), tr("Outrun max rule number at the current scene!"),
                                      tr("Outrun max rule number!"), parentWidget());
}

// --- checks ----------------------------------------------------------------------------------

bool QKapMultiSceneTrafficEventConfigWidget::Refuse(bool silent, const QString& text) const
{
    // Returns false even when silent, so a check can return this call directly as its result.
    if (!silent)
        ShowMessageBox(KapMessageWarning, text, parentWidget());
    return false;
}

bool QKapMultiSceneTrafficEventConfigWidget::CheckConfig()
{
    return CheckScene(-1, false);
}

bool QKapMultiSceneTrafficEventConfigWidget::CheckScene(int sceneRow, bool silent)
{
    // The chain stops at the first check that fails, so later ones neither run nor show a message.
    // Lane requirements of the rules come last, once lanes and rules have passed on their own.
    return m_editors.scenes.CheckNames(sceneRow, silent) && m_editors.lanes.Check(silent)
        && m_plates.Check(silent) && m_editors.rules.CheckRules(true, silent) && CheckRuleLanes(silent);
}

bool QKapMultiSceneTrafficEventConfigWidget::CheckRuleLanes(bool silent)
{
    // The model returns the reason as text, and an empty one means that the rules have the lanes
    // they need.
    const QString refusal =
        m_editors.model.LaneRefusal(&KapMultiSceneRules::IsLaneType, false, "QKapMultiSceneTrafficEventConfigWidget");
    return refusal.isEmpty() || Refuse(silent, refusal);
}

// --- pack and save ---------------------------------------------------------------------------

void QKapMultiSceneTrafficEventConfigWidget::PackGlobal()
{
    AnalyseGlobalRecord& g = *m_pGlobal;
    char hint[KAP_PLATE_HINT_LEN] = {};
    int32_t hintNum = 0;
    // The hint starts as the device's present one and is worked on in a local buffer, because
    // PackLanes receives it while filling the same global record.
    std::copy(std::begin(g.plateHints[0]), std::end(g.plateHints[0]), hint);
    PackPlateHint(m_cmbPlateHints, hint, KAP_PLATE_HINT_LEN, &hintNum);
    // The ids follow the order of the scene table. Lanes are read back by position, so this order
    // has to match that of the packed scenes: with scenes 1 and 3 in the table, the lanes of 3 go
    // second.
    QList<int> ids;
    for (const KapSceneItem* scene : m_editors.scenes.Scenes())
        ids << int(scene->nSceneId);
    // Every scene of the table has its lanes in the model.
    m_editors.model.PackLanes(ids, hint, &g);
}

// The configurations the page writes, in their order: scenes and tour, global, calibration, rules.
void QKapMultiSceneTrafficEventConfigWidget::PackConfig()
{
    // Scenes and tour share one record, and the tour is packed into it after the scenes. Nothing
    // reaches the device here.
    m_editors.scenes.Pack(&m_sceneRecord);
    m_editors.tour.Pack(&m_sceneRecord);
    PackGlobal();
    QList<int> ids;
    for (const KapSceneItem* scene : m_editors.scenes.Scenes())
        ids << int(scene->nSceneId);
    m_plates.Pack(ids, m_pCalibrate.get());
    m_editors.model.PackRules(&m_ruleRecord);
}

// The writes run on a pool thread and touch records only; the messages come on the GUI thread after.
bool QKapMultiSceneTrafficEventConfigWidget::SaveConfig()
{
    // Sends the records as PackConfig left them, so packing has to be finished before this call;
    // the editors are not read again.
    return SaveConfigs(SaveOnPoolThread);
}
