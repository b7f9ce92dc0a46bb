/*
 * Edits the scenes of a dome with the lanes and parking rules of each, and either a tour or a
 * single chosen scene. ReadModel fills the model from the records, and ShowSceneConfig then loads
 * the scene table, whose signals make the model change scenes and the scene choice follow. Checks
 * run when a scene is left and before saving; the Pack methods write the records. m_bActive and
 * the ready flags set with it hold back reactions while the page is filled or cleared.
 */
#include "QIntelliTrackParkingWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapParkingRules.h"
#include "KapPlateHints.h"
#include "KapTrafficScenes.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QPTZDrawWidget.h"
#include "QRuleConfigDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace {
constexpr int kMaxLanes = 8;
}  // namespace

QIntelliTrackParkingWidget::QIntelliTrackParkingWidget(QWidget* parent) : QWidget(parent)
{
    SetUpTexts();
    // The endpoint is built on demand, so a login given later by SetDeviceInfo is the one used.
    m_editors.scenes.SetEndpoint([this] { return KapSceneTable::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    // The scene table asks this before it leaves a scene; a failed check shows its message.
    m_editors.scenes.SetLeaveCheck([this](int row) { return CheckScene(row, false); });
    // Qt runs slots in the order they were connected. This one is connected before SetUpWidgets
    // connects the scene choice, so the model has changed scenes by the time the choice moves its
    // row.
    connect(&m_editors.scenes, &KapSceneTable::CurrentSceneChanged, this,
            &QIntelliTrackParkingWidget::OnCurrentSceneChanged);
    connect(&m_editors.scenes, &KapSceneTable::SceneRemoving, this, &QIntelliTrackParkingWidget::OnSceneRemoving);
    connect(&m_editors.lanes, &KapLaneTable::LaneRemoved, this, &QIntelliTrackParkingWidget::OnLaneRemoved);
    m_editors.lanes.SetLimits(kMaxLanes, 8);
    m_editors.lanes.SetRowNumbering(true);
    // The catalogue is made before any capabilities are known. It therefore gets lambdas and the
    // address of m_pSplitCaps, so that it sees what SetCapabilities stores later. Until then a
    // region may have 3 points.
    KapRuleTable::Catalogue catalogue = KapParkingRules::MakeCatalogue(
        [this] { return m_editors.model.ShownScene(); }, [this] { return m_pCaps ? int(m_pCaps->maxRegionPoints) : 3; },
        &m_pSplitCaps);
    catalogue.mayAddRule = [this] { return MayAddRule(); };
    m_editors.rules.SetCatalogue(catalogue);
    m_editors.rules.SetTextContext("QIntelliTrackParkingWidget");
}

QIntelliTrackParkingWidget::~QIntelliTrackParkingWidget()
{
    // Emptied while the form still stands; the rule table then drops its widgets before the
    // members and the child widgets are destroyed.
    if (IsValid())
        ClearConfig();
    m_editors.rules.SetWidgets({});
}

void QIntelliTrackParkingWidget::SetUpTexts()
{
    // "Scene%1" is a plain literal and stays the same in every language, while "Lane%1" is
    // translated.
    m_editors.scenes.SetTexts({tr("Outrun max scene number!"), tr("Set preset failed! Please save scene again!"),
                               tr("Set preset failed!"), tr("Go to preset failed!"), tr("Scene name can't be empty!"),
                               tr("Scene name can't repeat!"), QStringLiteral("Scene%1"), tr("Remove preset failed!")});
    m_editors.tour.SetTooManyText(tr("Outrun max tour count!"));
    m_editors.lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                              QString()});
}

QWidget* QIntelliTrackParkingWidget::MessageParent() const
{
    // The method is const but a message box needs a parent it may change, hence the cast when the
    // widget itself has to serve.
    return parentWidget() ? parentWidget() : const_cast<QIntelliTrackParkingWidget*>(this);
}

// --- form -----------------------------------------------------------------------------------

// A second form replaces the first: its scenes, lanes and rules go with it.
void QIntelliTrackParkingWidget::DropForm()
{
    if (!m_pForm)
        return;
    // Clearing needs the whole form, so it comes before the rule table lets go and the form is
    // deleted.
    if (IsValid())
        ClearConfig();
    m_editors.rules.SetWidgets({});
    m_lateTabs.JoinAll();   // the tabs held back go with the form
    delete m_pForm;
    // With the pointer null, IsValid is false until the next form is loaded.
    m_pForm = nullptr;
}

void QIntelliTrackParkingWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    DropForm();
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    if ((m_pForm = loader.LoadUi(QStringLiteral("QIntelliTrackParkingWidget.ui"), this)))
        PlaceForm(this, m_pForm);
    // Runs after a failed load too; IsValid then stops the set-up because m_pForm is null.
    FindWidgets();
    if (!IsValid())
        return;
    SetUpWidgets();
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    m_dome.ptzView->LoadCursors(stylePath);
    // Last, so that the widgets are set up before their signals reach the slots named after them.
    QMetaObject::connectSlotsByName(this);
}

void QIntelliTrackParkingWidget::FindWidgets()
{
    const auto find = FormChildFinder(m_pForm);
    m_dome.Find(m_pForm);
    find(m_wTourPage, "m_wTourPage");
    find(m_videoWidget_Tour, "m_videoWidget_Tour");
    find(m_stackedTourWidget, "m_stackedTourWidget");
    find(m_tblTourPosWidget, "m_tblTourPosWidget");
    find(m_tblSingleSceneWidget, "m_tblSingleSceneWidget");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_cmbScene_Rule, "m_cmbScene_Rule");
    find(m_cmbPlateHints, "m_cmbPlateHints");
    m_ptzPad.SetForm(m_pForm);
    // The editors find and connect their own widgets and buttons.
    m_editors.SetForm(m_pForm, MessageParent());
}

bool QIntelliTrackParkingWidget::IsValid() const
{
    // Beyond the widgets listed here, the rule table reports what it misses itself; a single
    // missing widget makes the whole page invalid.
    return m_pForm && m_dome.IsValid() && m_ptzPad.IsValid()
        && m_wTourPage && m_videoWidget_Tour && m_stackedTourWidget
        && m_tblTourPosWidget && m_tblSingleSceneWidget && m_stackedRuleWidget && m_ruleInfoPage
        && m_videoWidget_Rule && m_cmbScene_Rule && m_cmbPlateHints && m_editors.rules.IsValid()
        && m_editors.rules.MissingFormWidgets().isEmpty();
}

void QIntelliTrackParkingWidget::SetUpWidgets()
{
    // The second argument is true for the scene table alone.
    for (QTableWidget* table : {m_dome.sceneTable, m_dome.laneTable, m_tblSingleSceneWidget, m_tblTourPosWidget})
        SetUpListTable(table, table == m_dome.sceneTable);
    // The scene table is set up before the tour and the choice, which both work on it. Its two
    // boxes let the lane and rule tabs show the scenes as well.
    m_editors.scenes.SetWidgets(m_dome.sceneTable, {m_dome.laneScene, m_cmbScene_Rule}, MessageParent());
    m_editors.tour.SetWidgets(m_tblTourPosWidget, &m_editors.scenes, MessageParent());
    m_choice.SetWidgets(m_tblSingleSceneWidget, &m_editors.scenes);
    m_editors.model.SetLineTypeBoxes(m_dome.laneTable, m_dome.leftLineType, m_dome.rightLineType,
                                     "QIntelliTrackParkingWidget");
    m_ptzPad.Connect(m_dome.ptzView, m_dome.speed);
    for (QComboBox* combo : {m_dome.laneScene, m_cmbScene_Rule, m_dome.leftLineType, m_dome.rightLineType, m_cmbPlateHints})
        SetPlainListViewWhenOpened(combo);
    FillPlateHints(m_cmbPlateHints);
}

// --- the page's hand-overs -----------------------------------------------------------------

void QIntelliTrackParkingWidget::SetCapabilities(const tagVideoAnalyseCaps* caps, const tagTourSplitCaps* splitCaps,
                                                 const tagSceneCaps* scene)
{
    // Stored only: the rule table gets them when FillRuleTypes is called.
    m_pCaps = caps;
    m_pSplitCaps = splitCaps;
    m_pScene = scene;
}

void QIntelliTrackParkingWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_editors.rules.SetRuleDialog(dialog);
}

void QIntelliTrackParkingWidget::SetDeviceInfo(long long login, int channel)
{
    // The PTZ view is not told here; it gets the login from StartPtzVideo or from the next change
    // of speed.
    m_lLoginHandle = login;
    m_nChannel = channel;
}

// The page, its editors and the scene choice are switched together; if one stayed active during a
// clear, it would react to rows disappearing.
void QIntelliTrackParkingWidget::SetActive(bool active)
{
    m_bActive = active;
    m_editors.SetReady(active);
    m_choice.SetReady(active);
}

void QIntelliTrackParkingWidget::SetVideoOperator(QKapVideoOperator* video)
{
    // The first operator is kept and later ones are ignored. A call before the form is valid has
    // no effect either and must be repeated.
    if (m_pVideo || !video || !IsValid())
        return;
    m_pVideo = video;
    // In tab order: scenes, lanes, tour or scene choice, rules.
    video->AddVideoWindow(m_dome.ptzView, &m_opScene, nullptr);
    // The tab slot shows a window by the tab's index, so this order must match the tabs: tab 1
    // shows the lane view, tab 3 the rule view.
    video->AddVideoWindow(m_dome.laneView, &m_editors.opLane, nullptr);
    video->AddVideoWindow(m_videoWidget_Tour, &m_opTour, nullptr);
    video->AddVideoWindow(m_videoWidget_Rule, &m_editors.opRule, nullptr);
    // Lanes and rules are drawn on their views; the scene and tour views get no shape operator.
    m_dome.laneView->SetShapeOperator(&m_editors.opLane);
    m_videoWidget_Rule->SetShapeOperator(&m_editors.opRule);
}

void QIntelliTrackParkingWidget::StartPtzVideo()
{
    if (!IsValid())
        return;
    m_dome.ptzView->SetDeviceInfo(long(m_lLoginHandle), m_nChannel, m_dome.speed->value());
    // Called directly because the tab has not changed and no signal would come. It still shows
    // nothing unless the page is active and has an operator.
    on_m_tabMainWidget_currentChanged(m_dome.tabs->currentIndex());
}

void QIntelliTrackParkingWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (m_bActive && m_pVideo)
        m_pVideo->ShowOnlyWindowAt(index);
}

void QIntelliTrackParkingWidget::on_m_hsSpeed_valueChanged(int value)
{
    // The view takes login, channel and speed together, so a new speed is sent with the login
    // unchanged.
    m_dome.ptzView->SetDeviceInfo(long(m_lLoginHandle), m_nChannel, value);
}

void QIntelliTrackParkingWidget::SetSceneMode(const QString& mode)
{
    // The mode is kept even without a form, but the tab is changed only when there is one.
    m_sceneMode = mode;
    if (!IsValid())
        return;
    // A page held back does not stand in the tab widget itself, so indexOf would not find it
    // there; the held-back tabs know its index.
    const int tab = m_lateTabs.IsHeldBack(m_wTourPage) ? m_lateTabs.IndexOf(m_wTourPage)
                                                       : m_dome.tabs->indexOf(m_wTourPage);
    // Page 0 of the stack belongs to the single scene, page 1 to the tour. Any other mode leaves
    // title and page as they are.
    if (mode == QLatin1String(KapTrafficScenes::kSingleScene)) {
        m_dome.tabs->setTabText(tab, tr("Scene Choice"));
        m_stackedTourWidget->setCurrentIndex(0);
    } else if (mode == QLatin1String(KapTrafficScenes::kMultiScene)) {
        m_dome.tabs->setTabText(tab, tr("Tour Configuration"));
        m_stackedTourWidget->setCurrentIndex(1);
    }
}

void QIntelliTrackParkingWidget::HoldBackTabs()
{
    if (!IsValid())
        return;
    m_lateTabs.SetTabs(m_dome.tabs);
    // Counting down, so that taking out a tab cannot shift those still to come.
    for (int i = m_dome.tabs->count() - 1; i >= 0; --i)
        m_lateTabs.Defer(m_dome.tabs->widget(i));
}

void QIntelliTrackParkingWidget::ResetTabs()
{
    if (!IsValid())
        return;
    // The earlier state is restored, so resetting an inactive page does not activate it. While
    // inactive, the change of tab does not switch the video.
    const bool active = m_bActive;
    SetActive(false);
    m_dome.tabs->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetActive(active);
}

void QIntelliTrackParkingWidget::FillRuleTypes()
{
    // Needs the scene capabilities, so it has to follow SetCapabilities and the loading of the
    // form.
    if (!IsValid() || !m_pScene)
        return;
    m_editors.rules.SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_editors.rules.Refresh();
}

// --- load: records only, on the pool ---------------------------------------------------------

void QIntelliTrackParkingWidget::ReadModel()
{
    // Cleared first: if one of the three records is missing, the model stays empty instead of
    // keeping the scenes read before.
    m_editors.model.Clear();
    if (m_pSceneRecord && m_pGlobal && m_pRules)
        m_editors.model.Read(*m_pSceneRecord, *m_pGlobal, *m_pRules);
}

// --- show (GUI thread) -----------------------------------------------------------------------

void QIntelliTrackParkingWidget::ShowSceneConfig()
{
    if (!IsValid() || !m_pSceneRecord)
        return;
    // The first scene becomes current on every tab (its preset recalled, its lanes and rules built).
    m_editors.scenes.Load(*m_pSceneRecord);
    // The choice has its rows only after the scene table announced its scenes, so it is loaded
    // second. ReadModel must have run before all this, because the first current scene takes its
    // lanes and rules from the model.
    m_choice.Load(*m_pSceneRecord);
    m_editors.tour.Load(*m_pSceneRecord);
    if (m_pGlobal)
        ShowPlateHint(m_cmbPlateHints, m_pGlobal->plateHints[0], m_pGlobal->plateHintNum);
}

void QIntelliTrackParkingWidget::ClearConfig()
{
    if (!IsValid())
        return;
    // While inactive, the disappearing rows select no other scene; the earlier state comes back at
    // the end.
    const bool active = m_bActive;
    SetActive(false);
    // The tour and the choice refer to the scene table and are emptied before it. The choice then
    // has no rows left and ignores further removals. The model goes last, since changes in the
    // scene and lane tables call into it.
    m_editors.tour.Clear();
    m_choice.Clear();
    m_editors.scenes.Clear();
    m_editors.rules.ClearRules();
    m_editors.lanes.Clear();
    m_editors.model.Clear();
    SetActive(active);
}

// --- the current scene -------------------------------------------------------------------------

void QIntelliTrackParkingWidget::OnCurrentSceneChanged(int sceneId, int previousId)
{
    // The last argument tells the model whether the previous scene still has a row. It is false
    // when that scene is gone, so there is none to return its lanes and rules to.
    m_editors.model.Change(sceneId, previousId, m_editors.scenes.RowOfId(previousId) >= 0);
}

void QIntelliTrackParkingWidget::OnSceneRemoving(int, int sceneId)
{
    // The lanes and rules of a scene leave the model together with its row.
    m_editors.model.Remove(sceneId);
}

// --- lanes: the table edits the shapes, the model the line types and the rules' links ------------

void QIntelliTrackParkingWidget::on_m_btnDeleteLaneLine_clicked()
{
    // The lane table has deleted the lane; the rules followed it (OnLaneRemoved).
    m_editors.model.LinkLaneRules();
}

void QIntelliTrackParkingWidget::OnLaneRemoved(int row)
{
    // Rows below the removed lane move up by one, and rules know their lane by its row. The rules
    // are therefore adjusted first, and the links are made from the adjusted rows.
    KapParkingRules::FollowRemovedLane(m_editors.rules.Items(), row);
    m_editors.model.LinkLaneRules();
}

// --- rules ------------------------------------------------------------------------------------

bool QIntelliTrackParkingWidget::MayAddRule() const
{
    // Without capabilities no rule may be added, and no message is shown. Otherwise the model
    // checks the limit for the current scene and the one for all scenes, each with its own text.
    return m_pCaps
        && m_editors.model.MayAddRule(int(m_pCaps->maxRules), tr("Outrun max rule number at the current scene!"),
                                      tr("Outrun max rule number!"), MessageParent());
}

// --- checks ------------------------------------------------------------------------------------

bool QIntelliTrackParkingWidget::CheckConfig()
{
    // -1 stands in for the row that the leave check passes. An invalid form fails here without a
    // message.
    return IsValid() && CheckScene(-1, false);
}

// Stops at the first failure, so at most one part reports its problem. The lane and rule tables
// hold the current scene, which is why a scene is checked before it is left.
bool QIntelliTrackParkingWidget::CheckScene(int row, bool silent)
{
    return m_editors.scenes.CheckNames(row, silent) && m_editors.lanes.Check(silent)
        && m_editors.rules.CheckRules(true, silent) && CheckLaneNumbers(silent);
}

bool QIntelliTrackParkingWidget::CheckLaneNumbers(bool silent)
{
    // A rule whose lane was deleted points at no lane: refused until it is given one.
    const QString refusal =
        m_editors.model.LaneRefusal(&KapParkingRules::IsLaneType, true, "QIntelliTrackParkingWidget");
    // silent drops the message but not the verdict.
    if (!refusal.isEmpty() && !silent)
        ShowMessageBox(KapMessageWarning, refusal, MessageParent());
    return refusal.isEmpty();
}

// --- pack ----------------------------------------------------------------------------------------

void QIntelliTrackParkingWidget::PackSceneRecord(IntelliTrackSceneRecord* record) const
{
    m_editors.scenes.Pack(record);
    m_editors.tour.Pack(record);
    // Sets the chosen scene's id, or 0 when no row is checked.
    m_choice.Pack(record);
}

bool QIntelliTrackParkingWidget::PackLanes(AnalyseGlobalRecord* global) const
{
    char hint[KAP_PLATE_HINT_LEN] = {};
    int32_t hintNum = 0;
    // The buffer starts with the hint already in the record, which PackPlateHint then gets to work
    // on together with the box.
    std::copy(std::begin(global->plateHints[0]), std::end(global->plateHints[0]), hint);
    PackPlateHint(m_cmbPlateHints, hint, KAP_PLATE_HINT_LEN, &hintNum);
    // The ids are collected in the order of the scene table's rows, and the model packs the lanes
    // of these scenes.
    QList<int> ids;
    for (const KapSceneItem* scene : m_editors.scenes.Scenes())
        ids << int(scene->nSceneId);
    return m_editors.model.PackLanes(ids, hint, global);
}

void QIntelliTrackParkingWidget::PackRules(KapRuleBuffer* rules)
{
    m_editors.model.PackRules(rules);
}
