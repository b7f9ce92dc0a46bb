/*
 * Edits the traffic events of a speed dome with up to three scenes, using one set of editors for
 * whichever scene is current. The other scenes live in m_model; when the scene table reports a
 * change, the editors are packed into the old scene's model and refilled from the new one. The
 * owning page supplies the records, calls the read steps on a pool thread, then ShowContent, and
 * before a save CheckContent and PackContent. m_nShownScene names the scene the editors hold, and
 * a value of 0 or less means none, which stops stashing and adding rules.
 */
#include "QSDTrafficEventWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapTrafficRules.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QPTZDrawWidget.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {
constexpr int kMaxScenes = 3;
constexpr int kSceneNameLength = 10;
// Serves twice in MayAddRule: as the ceiling for one scene and as the limit for the scenes
// together.
constexpr int kMaxAllRules = 32;
constexpr int kCalibTestWait = 1000;
const char* const kSceneBoxes[] = {"m_cmbScene_Lane", "m_cmbScene_Detect", "m_cmbScene_Calib",
                                   "m_cmbScene_ReferSize", "m_cmbScene_Rule", "m_cmbScene_Param"};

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
    // Of the eleven types above, 3, 264, 266, 301 and 302 are left out.
    return ruleType == 27 || ruleType == 258 || ruleType == 262 || ruleType == 263 || ruleType == 267
        || ruleType == 281;
}
}  // namespace

QSDTrafficEventWidget::QSDTrafficEventWidget(QWidget* parent) : KapTrafficSubPage(parent)
{
    m_editors.Calib().Tester().SetWait(kCalibTestWait);
    // A scene may have no lane; the lane check is about unfinished drawing.
    m_editors.Lanes().SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                                QString()});
    m_scenes.SetTexts({tr("Outrun max scene number!"), tr("Set preset failed! Please save scene again!"),
                       tr("Set preset failed!"), tr("Go to preset failed!"), tr("Scene name can't be empty!"),
                       tr("Scene name can't repeat!"), QStringLiteral("Scene%1")});
    m_scenes.SetLimits(kMaxScenes, kSceneNameLength);
    m_scenes.SetPresetNamed(true);
    m_scenes.SetEndpoint([this] {
        // For a platform camera the address of the bytes in m_ptzCamera travels as a number. It
        // holds until SetPtzTarget replaces them, so the endpoint is built afresh on each call and
        // should not be kept.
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
        QSDTrafficEventWidget::ClearContent();
}

void QSDTrafficEventWidget::SetUpRuleTable()
{
    KapRuleTable::Catalogue catalogue = TrafficCatalogue(&IsCreatedHere);
    // A new rule and every packed one belong to the shown scene.
    catalogue.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        // The shared defaults come first, because the two settings below override what they may
        // have written.
        KapTrafficRules::SetNewRuleValues(type, body, caps, m_pSplitCaps);
        // The dome's jam rule starts without the jam proportion the traffic page gives it.
        if (type == 27)
            body->jamLineMargin = 0;
        body->sceneId = m_nShownScene;
    };
    catalogue.packShapes = [this](QDrawWidget* view, KapRuleItem* item) {
        KapTrafficRules::PackShapes(view, item);
        // The scene id is stamped again at packing, so a rule follows the scene being shown
        // whatever id its body held before.
        item->body->sceneId = m_nShownScene;
    };
    catalogue.addsRuleWhenEmpty = false;
    catalogue.mayAddRule = [this] { return MayAddRule(); };
    m_editors.Rules().SetCatalogue(catalogue);
    m_editors.Rules().SetTextContext("QSDTrafficEventWidget");
}

// --- form ---------------------------------------------------------------------------------

void QSDTrafficEventWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    if (LoadForm(QStringLiteral("QSDTrafficEventWidget.ui"), stylePath, styleSheet))
        m_videoWidget_PTZScene->LoadCursors(stylePath);
}

void QSDTrafficEventWidget::FindWidgets()
{
    KapTrafficSubPage::FindWidgets();
    const auto find = FormChildFinder(m_pForm);
    find(m_videoWidget_PTZScene, "m_videoWidget_PTZScene");
    find(m_tblSceneWidget, "m_tblSceneWidget");
    find(m_hsSpeed, "m_hsSpeed");
    // Emptied because the form can be loaded again. IsValid expects exactly six boxes: old entries
    // would make twelve, and a box missing from the form makes five, so both would fail.
    m_sceneBoxes.clear();
    for (const char* name : kSceneBoxes) {
        QComboBox* box = nullptr;
        find(box, name);
        if (box)
            m_sceneBoxes << box;
    }
    m_ptzPad.SetForm(m_pForm);
}

// Every widget the page uses is there: a form that lacks one leaves the page unusable, never crashing.
bool QSDTrafficEventWidget::IsValid() const
{
    return KapTrafficSubPage::IsValid() && m_videoWidget_PTZScene && m_tblSceneWidget && m_hsSpeed
        && m_sceneBoxes.size() == int(std::size(kSceneBoxes)) && m_ptzPad.IsValid();
}

void QSDTrafficEventWidget::SetUpWidgets()
{
    KapTrafficSubPage::SetUpWidgets();
    m_videoWidget_PTZScene->SetShapeOperator(&m_opScene);
    m_scenes.SetWidgets(m_tblSceneWidget, m_sceneBoxes, MessageParent());
    SetUpListTable(m_tblSceneWidget, true);
    m_trDetectRegion->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_ptzPad.Connect(m_videoWidget_PTZScene, m_hsSpeed);
    // Applies to the double spin boxes of the whole form. Two decimals are needed for the lower
    // bound, as Qt would round 0.06 to 0.1 with one. A value of 0 set later is raised to 0.06.
    for (auto* length : m_pForm->findChildren<QDoubleSpinBox*>()) {
        length->setDecimals(2);
        length->setRange(0.06, 100.0);
    }
    for (QComboBox* box : m_pForm->findChildren<QComboBox*>())
        SetPlainListViewWhenOpened(box);
}

// --- set-up by the owning page -------------------------------------------------------------

void QSDTrafficEventWidget::SetPtzTarget(long long handle, int channel, const QString& platformCamera)
{
    // The target is stored first, then the slider's slot is called by hand: the slider has not
    // moved, yet the PTZ view must learn the new handle and channel.
    m_lPtzHandle = handle;
    m_nPtzChannel = channel;
    m_ptzCamera = platformCamera.toLocal8Bit();
    if (m_hsSpeed)
        on_m_hsSpeed_valueChanged(m_hsSpeed->value());
}

void QSDTrafficEventWidget::AddVideoWindows(QKapVideoOperator* video)
{
    video->AddVideoWindow(m_videoWidget_PTZScene, &m_opScene, nullptr);
    KapTrafficSubPage::AddVideoWindows(video);
}

// Tab 1 therefore asks the base for view 0, and tab 3 for view 2.
QDrawWidget* QSDTrafficEventWidget::ViewOfTab(int index) const
{
    // Tab 0 is the PTZ scene; the editors' views follow in tab order; the parameter tab has none.
    return index == 0 ? m_videoWidget_PTZScene : KapTrafficSubPage::ViewOfTab(index - 1);
}

void QSDTrafficEventWidget::on_m_hsSpeed_valueChanged(int value)
{
    // The pad carries a channel number only: through a platform it gets no
    // camera (its commands then fail quietly instead of naming a wrong one).
    if (m_videoWidget_PTZScene)
        m_videoWidget_PTZScene->SetDeviceInfo(long(m_lPtzHandle), m_ptzCamera.isEmpty() ? m_nPtzChannel : 0, value);
}

// --- load steps (pool thread: records only) ----------------------------------------------------

bool QSDTrafficEventWidget::ReadScenes()
{
    // Cleared before the records are tested, so a failed read cannot leave scenes of an earlier
    // load behind.
    m_model.Clear();
    if (!m_pSceneRecord || !m_pGlobal || !m_pModule)
        return false;
    if (m_model.Read(*m_pSceneRecord, *m_pGlobal, *m_pModule))
        return true;
    // The page opens with no scenes; the owning page reports the scene error.
    m_pSceneRecord->sceneNum = 0;
    // The count and the entries are both blanked, so that ShowContent loads an empty table and a
    // later pack starts from no leftovers. The model is cleared again because the failed read may
    // have filled part of it.
    for (tagTrackScene& scene : m_pSceneRecord->scenes)
        scene = tagTrackScene{};
    m_model.Clear();
    return false;
}

bool QSDTrafficEventWidget::ReadSceneRules()
{
    // Has to follow ReadScenes, which clears the model and would drop rules read before it.
    return m_pRules && m_pFlow && m_model.ReadRules(*m_pRules, *m_pFlow);
}

// --- the owning page's steps -------------------------------------------------------------

void QSDTrafficEventWidget::SetSlotsEnabled(bool enabled)
{
    KapTrafficSubPage::SetSlotsEnabled(enabled);
    m_scenes.SetReady(enabled);
}

void QSDTrafficEventWidget::ClearContent()
{
    if (!IsValid())
        return;
    // With the slots off, emptying the scene table does not count as a scene change, which could
    // stash half-cleared editors into the model.
    SetSlotsEnabled(false);
    m_scenes.Clear();
    m_editors.Clear();
    m_flow.Clear();
    m_model.Clear();
    m_nShownScene = -1;
    ShowLane(nullptr);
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
    // The flag lives in two places. If the model alone were set, the next StashScene would write
    // the editor's old value back over it.
    m_model.SetAllCalibModified(modified);
    m_editors.Calib().SetModified(modified);
}

// --- the current scene ---------------------------------------------------------------------

// What the tabs show goes back to the scene's model.
void QSDTrafficEventWidget::StashScene(int sceneId)
{
    // The editors hold one scene's data, so another id must not receive it: with scene 2 shown, a
    // stash for scene 1 would overwrite scene 1 with scene 2. Has keeps a removed scene from being
    // created again by Scene.
    if (sceneId <= 0 || sceneId != m_nShownScene || !m_model.Has(sceneId) || !m_pFlow)
        return;
    KapDomeSceneRecord& scene = m_model.Scene(sceneId);
    m_editors.PackGlobal(&scene.global);
    m_editors.PackModule(&scene.module);
    m_editors.PackRules(&scene.rules, m_flow, &scene.flow);
    scene.calibModified = m_editors.Calib().IsModified();
}

void QSDTrafficEventWidget::ShowScene(int sceneId)
{
    // The former state is restored at the end instead of plain true, so a call made while the
    // slots are off does not switch them on early.
    const bool enabled = m_bSlotsEnabled;
    SetSlotsEnabled(false);
    // Set before rules are shown, because the rule catalogue's callbacks read this id.
    m_nShownScene = sceneId;
    m_editors.Clear();
    m_flow.Clear();
    bool calibModified = false;
    if (sceneId > 0) {
        KapDomeSceneRecord& scene = m_model.Scene(sceneId);
        m_editors.Show(scene.global, scene.module);
        if (scene.module.moduleNum >= 1)
            m_trDetectRegion->expandAll();
        // The flow rules must be read before ShowRules, which takes them along with the scene's
        // other rules.
        m_flow.Read(scene.flow);
        m_editors.ShowRules(scene.rules, m_flow, m_pScene);
        calibModified = scene.calibModified;
    }
    // Comes after the filling, so the scene's own flag wins over whatever the filling did to it.
    // Without a scene it is false.
    m_editors.Calib().SetModified(calibModified);
    ShowLane(CurrentLane());
    SetSlotsEnabled(enabled);
    m_editors.ShowCurrentRule();
}

void QSDTrafficEventWidget::OnCurrentSceneChanged(int sceneId, int previousId)
{
    // The stash must come first, since ShowScene clears the editors and the old scene's edits
    // would be lost.
    StashScene(previousId);
    ShowScene(sceneId);
}

void QSDTrafficEventWidget::OnSceneRemoving(int, int sceneId)
{
    // Setting the id to -1 makes the stash of a following scene change do nothing, so the deleted
    // scene is not written back. Removing a scene that is not shown leaves the editors alone.
    if (sceneId == m_nShownScene) {
        m_editors.Clear();
        m_flow.Clear();
        m_nShownScene = -1;
    }
    m_model.Remove(sceneId);
}

void QSDTrafficEventWidget::on_m_btnAddScene_clicked()
{
    // The row count tells whether a scene was really added; after a refusal the model stays
    // untouched.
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

// --- rules ----------------------------------------------------------------------------------------

// Asked by the rule table before it adds a rule: a scene is shown, and the scene and the page have room.
bool QSDTrafficEventWidget::MayAddRule()
{
    // Without a scene the refusal gives no message.
    if (m_nShownScene <= 0)
        return false;
    const int rows = m_editors.Rules().RowCount();
    // A maxRules of 40 is cut to 32 and a negative one becomes 0; without capabilities 32 applies.
    const int perScene = m_pCaps ? std::clamp(int(m_pCaps->maxRules), 0, kMaxAllRules) : kMaxAllRules;
    if (rows >= perScene)
        return Refuse(tr("Outrun max rule number at the current scene!"));
    // The shown scene is counted from its table, as its model may be out of date until the next
    // stash. With 20 rows here and 11 rules elsewhere, 31 still allows one more; at 32 the next is
    // refused.
    if (rows + m_model.RuleCountExcept(m_nShownScene) >= kMaxAllRules)
        return Refuse(tr("Outrun max rule number!"));
    return true;
}

// --- checks -------------------------------------------------------------------------------------

bool QSDTrafficEventWidget::CheckContent()
{
    if (!IsValid())
        return false;
    if (m_scenes.RowCount() == 0)
        return Refuse(tr("It must include one scene at least!"));
    // Looks at the scene in the editors; the leave check set in the constructor covers scenes as
    // the user leaves them.
    return CheckScene(-1, false);
}

bool QSDTrafficEventWidget::CheckScene(int row, bool silent)
{
    if (!IsValid() || !m_scenes.CheckNames(row, silent) || !m_editors.Lanes().Check(silent))
        return false;
    // The names and the lane drawing are checked even without a shown scene; what follows needs
    // one.
    if (m_nShownScene <= 0)
        return true;
    QWidget* parent = MessageParent();
    // The first failure ends the chain, so later checks give no message of their own.
    return m_editors.Calib().Check(silent) && m_editors.CheckDetectRegion(parent, silent)
        && m_editors.Refer().Check(silent) && CheckRules(silent) && CheckRuleLanes(&IsLaneChecked, silent)
        && m_editors.Times().Check(parent, silent) && m_editors.CheckShapesInDetect(parent, silent);
}

bool QSDTrafficEventWidget::CheckRules(bool silent)
{
    // A newly added scene fails here until it gets a rule, and the same check is asked when the
    // user leaves it.
    if (m_editors.Rules().RowCount() == 0)
        return Refuse(tr("It must include one rule at least!"), silent);
    return m_editors.Rules().CheckRules(true, silent);
}

// --- pack ------------------------------------------------------------------------------------------

void QSDTrafficEventWidget::PackContent()
{
    if (!IsValid() || !m_pSceneRecord || !m_pGlobal || !m_pModule || !m_pRules || !m_pFlow)
        return;
    // The latest edits of the shown scene exist in the editors alone, so they go to the model
    // before it is packed.
    StashScene(m_nShownScene);
    m_scenes.Pack(m_pSceneRecord);
    QList<int> ids;
    // The table decides which scenes are written and in what order: rows with ids 1 and 3 give the
    // list 1, 3, and a deleted scene 2 is not asked for.
    for (const KapSceneItem* scene : m_scenes.Scenes())
        ids << int(scene->nSceneId);
    m_model.Pack(ids, m_pGlobal, m_pModule, m_pRules, m_pFlow);
}
