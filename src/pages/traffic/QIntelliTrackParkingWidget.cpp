#include "QIntelliTrackParkingWidget.h"

#include "KapMessage.h"
#include "KapMultiSceneRules.h"
#include "KapParkingRules.h"
#include "KapPlateHints.h"
#include "KapRecordText.h"
#include "KapTrafficChecks.h"
#include "QDrawWidget.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QPTZDrawWidget.h"
#include "QRuleConfigDialog.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace {
constexpr int kMaxLanes = 8;
constexpr int kMaxAllRules = 32;
constexpr int kEdgeBand = 15;
const char* const kPtzNames[] = {"Up", "RightUp", "Right", "RightDown", "Down", "LeftDown", "Left", "LeftUp",
                                 "ZoomAdd", "ZoomDec"};
const char* const kSingleScene = "SingleScene";
const char* const kMultiScene = "MultiScene";
}  // namespace

QIntelliTrackParkingWidget::QIntelliTrackParkingWidget(QWidget* parent) : QWidget(parent)
{
    SetUpTexts();
    m_scenes.SetEndpoint([this] { return KapSceneTable::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; });
    m_scenes.SetLeaveCheck([this](int row) { return CheckScene(row, false); });
    connect(&m_scenes, &KapSceneTable::CurrentSceneChanged, this, &QIntelliTrackParkingWidget::OnCurrentSceneChanged);
    connect(&m_scenes, &KapSceneTable::SceneRemoving, this, &QIntelliTrackParkingWidget::OnSceneRemoving);
    connect(&m_lanes, &KapLaneTable::LaneRemoved, this, &QIntelliTrackParkingWidget::OnLaneRemoved);
    connect(&m_rules, &KapRuleTable::RulesEdited, this, &QIntelliTrackParkingWidget::LinkLaneRules);
    m_lanes.SetLimits(kMaxLanes, 8);
    m_lanes.SetRowNumbering(true);
    KapRuleTable::Catalogue catalogue = KapParkingRules::MakeCatalogue(
        [this] { return m_nShownScene; }, [this] { return m_pCaps ? int(m_pCaps->maxRegionPoints) : 3; },
        &m_pSplitCaps);
    catalogue.mayAddRule = [this] { return MayAddRule(); };
    m_rules.SetCatalogue(catalogue);
    m_rules.SetTextContext("QIntelliTrackParkingWidget");
}

QIntelliTrackParkingWidget::~QIntelliTrackParkingWidget()
{
    if (IsValid())
        ClearConfig();
    m_rules.SetWidgets({});
}

void QIntelliTrackParkingWidget::SetUpTexts()
{
    m_scenes.SetTexts({tr("Outrun max scene number!"), tr("Set preset failed! Please save scene again!"),
                       tr("Set preset failed!"), tr("Go to preset failed!"), tr("Scene name can't be empty!"),
                       tr("Scene name can't repeat!"), QStringLiteral("Scene%1"), tr("Remove preset failed!")});
    m_tour.SetTooManyText(tr("Outrun max tour count!"));
    m_lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                      QString()});
}

QWidget* QIntelliTrackParkingWidget::MessageParent() const
{
    return parentWidget() ? parentWidget() : const_cast<QIntelliTrackParkingWidget*>(this);
}

// --- form -----------------------------------------------------------------------------------

void QIntelliTrackParkingWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    if (m_pForm) {
        if (IsValid())
            ClearConfig();
        m_rules.SetWidgets({});
        delete m_pForm;
        m_pForm = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pForm = loader.LoadUi(QStringLiteral("QIntelliTrackParkingWidget.ui"), this);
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

void QIntelliTrackParkingWidget::FindWidgets()
{
    const auto find = FormChildFinder(m_pForm);
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_PTZScene, "m_videoWidget_PTZScene");
    find(m_tblSceneWidget, "m_tblSceneWidget");
    find(m_hsSpeed, "m_hsSpeed");
    find(m_videoWidget_Lane, "m_videoWidget_Lane");
    find(m_cmbScene_Lane, "m_cmbScene_Lane");
    find(m_tblLaneLineWidget, "m_tblLaneLineWidget");
    find(m_cmbLeftLineType, "m_cmbLeftLineType");
    find(m_cmbRightLineType, "m_cmbRightLineType");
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
    for (QAbstractButton* button : m_ptzButtons.buttons())
        m_ptzButtons.removeButton(button);
    for (int id = 0; id < 10 && m_pForm; ++id)
        if (auto* button = m_pForm->findChild<QPushButton*>(QStringLiteral("m_btnPTZ%1").arg(kPtzNames[id])))
            m_ptzButtons.addButton(button, id);
    // The lane and rule tables find and connect their own widgets and buttons.
    m_lanes.SetForm(m_pForm, &m_opLane, MessageParent());
    m_rules.SetForm(m_pForm, &m_opRule, MessageParent());
}

bool QIntelliTrackParkingWidget::IsValid() const
{
    return m_pForm && m_tabMainWidget && m_videoWidget_PTZScene && m_tblSceneWidget && m_hsSpeed
        && m_ptzButtons.buttons().size() == 10 && m_videoWidget_Lane && m_cmbScene_Lane && m_tblLaneLineWidget
        && m_cmbLeftLineType && m_cmbRightLineType && m_wTourPage && m_videoWidget_Tour && m_stackedTourWidget
        && m_tblTourPosWidget && m_tblSingleSceneWidget && m_stackedRuleWidget && m_ruleInfoPage
        && m_videoWidget_Rule && m_cmbScene_Rule && m_cmbPlateHints && m_rules.IsValid()
        && m_rules.MissingFormWidgets().isEmpty();
}

void QIntelliTrackParkingWidget::SetUpWidgets()
{
    m_videoWidget_PTZScene->SetBorderWidth(kEdgeBand);
    for (QTableWidget* table :
         {m_tblSceneWidget, m_tblLaneLineWidget, m_tblSingleSceneWidget, m_tblTourPosWidget}) {
        table->setColumnCount(1);
        table->horizontalHeader()->setSectionsClickable(false);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        if (table != m_tblSceneWidget)
            table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    m_scenes.SetWidgets(m_tblSceneWidget, {m_cmbScene_Lane, m_cmbScene_Rule}, MessageParent());
    m_tour.SetWidgets(m_tblTourPosWidget, &m_scenes, MessageParent());
    m_choice.SetWidgets(m_tblSingleSceneWidget, &m_scenes);
    connect(&m_ptzButtons, &QButtonGroup::idPressed, m_videoWidget_PTZScene, &QPTZDrawWidget::PTZButtonPressed);
    connect(&m_ptzButtons, &QButtonGroup::idReleased, m_videoWidget_PTZScene, &QPTZDrawWidget::PTZButtonReleased);
    {
        const QSignalBlocker blocker(m_hsSpeed);
        m_hsSpeed->setRange(1, 8);
        m_hsSpeed->setPageStep(1);
        m_hsSpeed->setValue(4);
    }
    for (QComboBox* combo : {m_cmbScene_Lane, m_cmbScene_Rule, m_cmbLeftLineType, m_cmbRightLineType, m_cmbPlateHints})
        combo->setView(new QListView(combo));
    for (QComboBox* combo : {m_cmbLeftLineType, m_cmbRightLineType}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItem(tr("White Solid Line"), int(KapLaneLineWhiteSolid));
        combo->addItem(tr("White Dotted Line"), int(KapLaneLineWhiteDotted));
        combo->addItem(tr("Yellow Line"), int(KapLaneLineYellow));
    }
    FillPlateHints(m_cmbPlateHints);
}

// --- the page's hand-overs -----------------------------------------------------------------

void QIntelliTrackParkingWidget::SetCapabilities(const tagVideoAnalyseCaps* caps, const tagTourSplitCaps* splitCaps,
                                                 const tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pSplitCaps = splitCaps;
    m_pScene = scene;
}

void QIntelliTrackParkingWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_rules.SetRuleDialog(dialog);
}

void QIntelliTrackParkingWidget::SetDeviceInfo(long long login, int channel)
{
    m_lLoginHandle = login;
    m_nChannel = channel;
}

void QIntelliTrackParkingWidget::SetActive(bool active)
{
    m_bActive = active;
    m_scenes.SetReady(active);
    m_tour.SetReady(active);
    m_choice.SetReady(active);
    m_lanes.SetReady(active);
    m_rules.SetReady(active);
}

void QIntelliTrackParkingWidget::SetVideoOperator(QKapVideoOperator* video)
{
    if (m_pVideo || !video || !IsValid())
        return;
    m_pVideo = video;
    // In tab order: scenes, lanes, tour or scene choice, rules.
    video->AddVideoWindow(m_videoWidget_PTZScene, &m_opScene, nullptr);
    video->AddVideoWindow(m_videoWidget_Lane, &m_opLane, nullptr);
    video->AddVideoWindow(m_videoWidget_Tour, &m_opTour, nullptr);
    video->AddVideoWindow(m_videoWidget_Rule, &m_opRule, nullptr);
    m_videoWidget_Lane->SetShapeOperator(&m_opLane);
    m_videoWidget_Rule->SetShapeOperator(&m_opRule);
}

void QIntelliTrackParkingWidget::StartPtzVideo()
{
    if (!IsValid())
        return;
    m_videoWidget_PTZScene->SetDeviceInfo(long(m_lLoginHandle), m_nChannel, m_hsSpeed->value());
    on_m_tabMainWidget_currentChanged(m_tabMainWidget->currentIndex());
}

void QIntelliTrackParkingWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (m_bActive && m_pVideo)
        m_pVideo->ShowOnlyWindowAt(index);
}

void QIntelliTrackParkingWidget::on_m_hsSpeed_valueChanged(int value)
{
    m_videoWidget_PTZScene->SetDeviceInfo(long(m_lLoginHandle), m_nChannel, value);
}

void QIntelliTrackParkingWidget::SetSceneMode(const QString& mode)
{
    m_sceneMode = mode;
    if (!IsValid())
        return;
    const int tab = m_tabMainWidget->indexOf(m_wTourPage);
    if (mode == QLatin1String(kSingleScene)) {
        m_tabMainWidget->setTabText(tab, tr("Scene Choice"));
        m_stackedTourWidget->setCurrentIndex(0);
    } else if (mode == QLatin1String(kMultiScene)) {
        m_tabMainWidget->setTabText(tab, tr("Tour Configuration"));
        m_stackedTourWidget->setCurrentIndex(1);
    }
}

void QIntelliTrackParkingWidget::ResetTabs()
{
    if (!IsValid())
        return;
    const bool active = m_bActive;
    SetActive(false);
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetActive(active);
}

void QIntelliTrackParkingWidget::FillRuleTypes()
{
    if (!IsValid() || !m_pScene)
        return;
    m_rules.SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_rules.Refresh();
}

// --- load: records only, on the pool ---------------------------------------------------------

void QIntelliTrackParkingWidget::ReadModel()
{
    m_sceneLanes.clear();
    m_sceneRules.clear();
    m_keptRules.clear();
    if (!m_pSceneRecord || !m_pGlobal || !m_pRules)
        return;
    const AnalyseGlobalRecord& g = *m_pGlobal;
    const int count = std::clamp(int(m_pSceneRecord->sceneNum), 0, KAP_MAX_TRACK_SCENES);
    for (int n = 0; n < count; ++n) {
        QList<tagGlobalLaneInfo>& lanes = m_sceneLanes[m_pSceneRecord->scenes[n].sceneId];
        lanes.clear();
        const bool first = n == 0;
        const tagGlobalSceneInfo* other = first || n - 1 >= KAP_MAX_OTHER_SCENES ? nullptr : &g.otherScenes[n - 1];
        const int laneCount = std::clamp(int(first ? g.laneNum : other ? other->laneNum : 0), 0, KAP_MAX_GLOBAL_LANES);
        for (int i = 0; i < laneCount; ++i)
            lanes << (first ? g.lanes[i] : other->lanes[i]);
    }
    // Each rule joins the rules of the scene its body names (types the scene
    // cannot show are kept in their place there); entries no scene takes are kept.
    std::map<int, KapRuleWriter> writers;
    tagRuleRecord body;
    for (const KapRuleEntry& entry : m_pRules->Entries()) {
        if (entry.CopyBody(&body) && m_sceneLanes.contains(body.sceneId))
            writers[body.sceneId].Append(entry);
        else
            m_keptRules << entry;
    }
    for (const auto& [sceneId, writer] : writers)
        m_sceneRules[sceneId].Assign(writer);
}

// --- show (GUI thread) -----------------------------------------------------------------------

void QIntelliTrackParkingWidget::ShowSceneConfig()
{
    if (!IsValid() || !m_pSceneRecord)
        return;
    // The first scene becomes current on every tab (its preset recalled, its lanes and rules built).
    m_scenes.Load(*m_pSceneRecord);
    m_choice.Load(*m_pSceneRecord);
    m_tour.Load(*m_pSceneRecord);
    if (m_pGlobal)
        ShowPlateHint(m_cmbPlateHints, m_pGlobal->plateHints[0], m_pGlobal->plateHintNum);
}

void QIntelliTrackParkingWidget::ClearConfig()
{
    if (!IsValid())
        return;
    const bool active = m_bActive;
    SetActive(false);
    m_tour.Clear();
    m_choice.Clear();
    m_scenes.Clear();
    m_rules.ClearRules();
    m_lanes.Clear();
    m_nShownScene = -1;
    SetActive(active);
}

// --- the current scene -------------------------------------------------------------------------

QList<tagGlobalLaneInfo> QIntelliTrackParkingWidget::LanesOf(int sceneId) const
{
    if (sceneId != m_nShownScene || sceneId <= 0)
        return m_sceneLanes.value(sceneId);
    AnalyseGlobalRecord shown;
    m_lanes.Pack(&shown);
    QList<tagGlobalLaneInfo> lanes;
    for (int i = 0; i < std::clamp(int(shown.laneNum), 0, KAP_MAX_GLOBAL_LANES); ++i)
        lanes << shown.lanes[i];
    return lanes;
}

void QIntelliTrackParkingWidget::StashScene(int sceneId)
{
    if (sceneId <= 0 || sceneId != m_nShownScene || m_scenes.RowOfId(sceneId) < 0)
        return;
    m_sceneLanes[sceneId] = LanesOf(sceneId);
    m_rules.PackRules(&m_sceneRules[sceneId]);
}

void QIntelliTrackParkingWidget::ShowScene(int sceneId)
{
    m_nShownScene = sceneId;
    m_lanes.Clear();
    m_rules.ClearRules();
    if (sceneId > 0) {
        // A new scene starts with no lanes and no rules.
        QList<tagGlobalLaneInfo>& list = m_sceneLanes[sceneId];
        AnalyseGlobalRecord lanes;
        lanes.laneNum = int32_t(list.size());
        for (int i = 0; i < list.size(); ++i)
            lanes.lanes[i] = list[i];
        m_lanes.Show(lanes);
        m_rules.ShowLoadedRules(m_sceneRules[sceneId].View());
    }
    ShowLaneTypes();
    LinkLaneRules();
}

void QIntelliTrackParkingWidget::OnCurrentSceneChanged(int sceneId, int previousId)
{
    StashScene(previousId);
    ShowScene(sceneId);
}

void QIntelliTrackParkingWidget::OnSceneRemoving(int, int sceneId)
{
    if (sceneId == m_nShownScene) {
        m_lanes.Clear();
        m_rules.ClearRules();
        m_nShownScene = -1;
    }
    m_sceneLanes.remove(sceneId);
    m_sceneRules.erase(sceneId);
}

void QIntelliTrackParkingWidget::on_m_btnAddScene_clicked() { m_scenes.AddScene(); }
void QIntelliTrackParkingWidget::on_m_btnDeleteScene_clicked() { m_scenes.DeleteCurrent(); }
void QIntelliTrackParkingWidget::on_m_btnSaveScene_clicked() { m_scenes.SavePreset(); }
void QIntelliTrackParkingWidget::on_m_btnAddTourPos_clicked() { m_tour.AddPosition(); }
void QIntelliTrackParkingWidget::on_m_btnDeleteTourPos_clicked() { m_tour.DeleteCurrent(); }

// --- lanes: the table edits the shapes, this widget the line types and the rules' links ----------

void QIntelliTrackParkingWidget::LinkLaneRules()
{
    // A U-turn rule's follower shows the lane at its lane number (none past the last lane).
    for (KapRuleItem* item : m_rules.Items()) {
        const tagLaneParam* lane = item->body ? m_lanes.LaneAt(item->body->lane) : nullptr;
        KapMultiSceneRules::SetLaneTarget(item, lane ? lane->pLaneShape : nullptr);
    }
}

void QIntelliTrackParkingWidget::on_m_btnAddLaneLine_clicked()
{
    // The lane table has added the lane (it handles its own buttons).
    LinkLaneRules();
}

void QIntelliTrackParkingWidget::on_m_btnDeleteLaneLine_clicked()
{
    // The lane table has deleted the lane; the rules followed it (OnLaneRemoved).
    LinkLaneRules();
}

void QIntelliTrackParkingWidget::OnLaneRemoved(int row)
{
    KapParkingRules::FollowRemovedLane(m_rules.Items(), row);
    LinkLaneRules();
}

void QIntelliTrackParkingWidget::ShowLaneTypes()
{
    const tagLaneParam* lane = m_lanes.LaneAt(m_tblLaneLineWidget ? m_tblLaneLineWidget->currentRow() : -1);
    if (!lane)
        return;
    m_bLineTypeLive = false;
    m_cmbLeftLineType->setCurrentIndex(m_cmbLeftLineType->findData(lane->nLeftLineType));
    m_cmbRightLineType->setCurrentIndex(m_cmbRightLineType->findData(lane->nRightLineType));
    m_bLineTypeLive = true;
}

void QIntelliTrackParkingWidget::on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem*, QTableWidgetItem*)
{
    if (m_bActive)
        ShowLaneTypes();
}

void QIntelliTrackParkingWidget::SetLineType(QComboBox* combo, int index, bool left)
{
    tagLaneParam* lane = m_lanes.LaneAt(m_tblLaneLineWidget->currentRow());
    if (!m_bLineTypeLive || !lane || index < 0)
        return;
    (left ? lane->nLeftLineType : lane->nRightLineType) = combo->itemData(index).toInt();
}

void QIntelliTrackParkingWidget::on_m_cmbLeftLineType_currentIndexChanged(int index)
{
    SetLineType(m_cmbLeftLineType, index, true);
}

void QIntelliTrackParkingWidget::on_m_cmbRightLineType_currentIndexChanged(int index)
{
    SetLineType(m_cmbRightLineType, index, false);
}

// --- rules ------------------------------------------------------------------------------------

int QIntelliTrackParkingWidget::TotalRuleCount() const
{
    int count = m_rules.RowCount();
    for (const auto& [sceneId, buffer] : m_sceneRules)
        if (sceneId != m_nShownScene)
            count += int(buffer.Entries().size());
    return count;
}

bool QIntelliTrackParkingWidget::MayAddRule() const
{
    if (m_nShownScene <= 0 || !m_pCaps)
        return false;
    if (m_rules.RowCount() >= std::clamp(int(m_pCaps->maxRules), 0, kMaxAllRules))
        return Refuse(false, tr("Outrun max rule number at the current scene!"));
    if (TotalRuleCount() >= kMaxAllRules)
        return Refuse(false, tr("Outrun max rule number!"));
    return true;
}

// --- checks ------------------------------------------------------------------------------------

bool QIntelliTrackParkingWidget::Refuse(bool silent, const QString& text) const
{
    if (!silent)
        ShowMessageBox(KapMessageWarning, text, MessageParent());
    return false;
}

bool QIntelliTrackParkingWidget::CheckConfig()
{
    return IsValid() && CheckScene(-1, false);
}

bool QIntelliTrackParkingWidget::CheckScene(int row, bool silent)
{
    return m_scenes.CheckNames(row, silent) && m_lanes.Check(silent) && m_rules.CheckRules(true, silent)
        && CheckLaneNumbers(silent);
}

bool QIntelliTrackParkingWidget::CheckLaneNumbers(bool silent)
{
    KapTrafficChecks::LaneRuleKind kind{&KapParkingRules::IsLaneType, true, m_lanes.RowCount()};
    kind.noLaneIsMissing = true;
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_rules.Items(), [this](int number) { return m_lanes.LaneAt(number); },
        {QString(), tr("%1 lane number is not exist!"), tr("%1 exist the same lane number!"),
         tr("%1 need to draw a lane at least!")},
        kind);
    return refusal.isEmpty() || Refuse(silent, refusal);
}

// --- pack ----------------------------------------------------------------------------------------

void QIntelliTrackParkingWidget::PackSceneRecord(IntelliTrackSceneRecord* record) const
{
    m_scenes.Pack(record);
    m_tour.Pack(record);
    m_choice.Pack(record);
}

bool QIntelliTrackParkingWidget::PackLanes(AnalyseGlobalRecord* global) const
{
    // Every scene's lanes first: a scene without a lane list packs nothing at all.
    const QList<KapSceneItem*> scenes = m_scenes.Scenes();
    QList<QList<tagGlobalLaneInfo>> lanes;
    for (const KapSceneItem* scene : scenes) {
        const int id = int(scene->nSceneId);
        if (!m_sceneLanes.contains(id) && id != m_nShownScene)
            return false;
        lanes << LanesOf(id);
    }
    AnalyseGlobalRecord& g = *global;
    g.otherSceneNum = 0;
    g.otherScenes.clear();
    char hint[KAP_PLATE_HINT_LEN] = {};
    int32_t hintNum = 0;
    std::copy(std::begin(g.plateHints[0]), std::end(g.plateHints[0]), hint);
    PackPlateHint(m_cmbPlateHints, hint, KAP_PLATE_HINT_LEN, &hintNum);
    g.plateHintNum = 1;
    std::copy(std::begin(hint), std::end(hint), g.plateHints[0]);
    for (int row = 0; row < lanes.size(); ++row) {
        const int count = std::min(int(lanes[row].size()), KAP_MAX_GLOBAL_LANES);
        char* name = g.sceneName;
        int32_t* laneNum = &g.laneNum;
        if (row > 0) {
            tagGlobalSceneInfo& scene = g.otherScenes[g.otherSceneNum++];
            scene = tagGlobalSceneInfo{};
            scene.plateHintNum = 1;
            std::copy(std::begin(hint), std::end(hint), scene.plateHints[0]);
            name = scene.sceneName;
            laneNum = &scene.laneNum;
        } else {
            g.lanes.clear();
        }
        KapRecordText::copyText(QStringLiteral("Traffic"), name, KAP_RULE_NAME_LEN);
        *laneNum = count;
        for (int i = 0; i < count; ++i)
            (row > 0 ? g.otherScenes[row - 1].lanes[i] : g.lanes[i]) = lanes[row][i];
    }
    return true;
}

void QIntelliTrackParkingWidget::PackRules(KapRuleBuffer* rules)
{
    StashScene(m_nShownScene);
    // Scenes in ascending id order, then the entries no scene takes.
    KapRuleWriter writer;
    for (const auto& [sceneId, buffer] : m_sceneRules)
        if (m_scenes.RowOfId(sceneId) >= 0)
            for (const KapRuleEntry& entry : buffer.Entries())
                writer.Append(entry);
    for (const KapRuleEntry& entry : qAsConst(m_keptRules))
        writer.Append(entry);
    rules->Assign(writer);
}
