/*
 * Edits the plate settings of one channel: a pre line and lanes on one tab, a detect region on
 * another, plus plate hints, distances and, in analyse mode 0, a recognition rule's schedule. A
 * load fills the device records, ShowConfig turns them into list rows and shapes, the button slots
 * change these, and CheckConfig and PackConfig test them and turn them back into records. Rows of
 * the lane list point to entries that pair them with their shapes, and flags keep the list and the
 * shape editor from answering each other's selection changes. LoadUI must come before InitUI, and
 * InitUI before StartVideo, as each builds on what the one before created.
 */
#include "QKapPlateConfigWidget.h"

#include "KapComboPopup.h"
#include "KapPlateHints.h"
#include "PlateModeCombo.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "KapVideoOperators.h"
#include "QKapVideoOperator.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRegion.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
constexpr int kCapsWaitMs = 1000;
constexpr int kLoadWaitMs = 3000;
constexpr int kSaveWaitMs = 7000;
// Offset of the rule body inside a raw entry. The rule name is the first thing in that body, which
// InitRecognitionRule relies on.
constexpr int kHeaderSize = int(sizeof(tagRuleEntryHeader));
// A recognition rule entry whose body is a rule record: the one the page edits.
bool IsRecognitionRule(const KapRuleEntry& entry)
{
    return entry.ruleType == QKapPlateConfigWidget::RecognitionRuleType && entry.HasRuleBody();
}
}  // namespace

QKapPlateConfigWidget::QKapPlateConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    // Connected once here, because the operator is a member that outlives any form LoadUI builds.
    connect(&m_laneOperator, &QShapeOperator::CurShapeChanged, this,
            &QKapPlateConfigWidget::CurLaneLineShapeChanged);
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", &m_globalInfo)
                      .Load(StepGlobal, 1, kLoadWaitMs).Save(StepGlobal, 0, kSaveWaitMs));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", &m_moduleInfo, KapPageConfig::ReadOver)
                      .Load(StepModule, 2, kLoadWaitMs).Save(StepModule, 1, kSaveWaitMs));
    // The recognition rule's schedule is the page's only when the host does not set the analyse mode.
    DeclareConfig(m_ruleInfo.PageConfig([this] { return int(m_pCaps->maxRules); }, &m_ruleInfoToSave)
                      .Load(StepRule, 3, kLoadWaitMs).Save(StepRule, 2, kSaveWaitMs)
                      .When([this] { return AnalyseMode() == 0; }));
    // The hint combo needs its own show and pack functions because it maps to two fields, the text
    // and the count. Both lambdas read m_globalInfo when called, so they see the record of the
    // latest load.
    m_globalFields.BindCustom<QComboBox>(
        "m_cmbPlateHints",
        [this](QComboBox* combo) { ShowPlateHint(combo, m_globalInfo.plateHints[0], m_globalInfo.plateHintNum); },
        [this](QComboBox* combo) {
            PackPlateHint(combo, m_globalInfo.plateHints[0], KAP_PLATE_HINT_LEN, &m_globalInfo.plateHintNum);
        });
    // The height is bound with another kind than the two distances, although all three boxes look
    // alike on the form. Keep each kind with its field, or the value would be stored in another
    // scale.
    m_globalFields.Bind("m_dspCameraHeight", &m_globalInfo.cameraHeight, KapFieldBinder::Number);
    m_globalFields.Bind("m_dspNearDistance", &m_globalInfo.nearDistance, KapFieldBinder::Hundredths);
    m_globalFields.Bind("m_dspFarDistance", &m_globalInfo.farDistance, KapFieldBinder::Hundredths);
    QKapPlateConfigWidget::InitData();
}

QKapPlateConfigWidget::~QKapPlateConfigWidget()
{
    // Comes first: a load still running on the pool thread writes into members of this page, such
    // as the capabilities.
    CancelLoad();
    // The player's draw pass reads the shape editors: stop it before they go.
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::Delete(video);
    m_lstVideo.clear();
    if (CheckUI()) {
        ClearConfigUI();
        // The views outlive the editors by a moment (they go with the form).
        m_videoWidget_Lane->SetShapeOperator(nullptr);
        m_videoWidget_Detect->SetShapeOperator(nullptr);
    }
    m_lateTabs.SetTabs(nullptr);   // a tab held back goes while the page's members are here
}

void QKapPlateConfigWidget::SetTimeConfigDialog(QConfigDialog* pDialog)
{
    m_pTimeConfigDialog = pDialog;
}

// Keeps the address and not the value, so a mode changed later by the host takes effect here. The
// int must live as long as the page may read it.
void QKapPlateConfigWidget::SetAnalyseModeRef(int* pMode)
{
    m_pAnalyseMode = pMode;
}

// Rounds instead of truncating, because many two-decimal values have no exact binary form: 1.15 *
// 100.0 gives 114.99999999999999, which a plain cast would turn into 114 and lround turns into
// 115.
int32_t QKapPlateConfigWidget::DistanceToStored(double shown)
{
    return int32_t(std::lround(shown * 100.0));
}

// The reverse of DistanceToStored: a stored 250 is shown as 2.5.
double QKapPlateConfigWidget::StoredToDistance(int32_t stored)
{
    return double(stored) / 100.0;
}

// The gate for the methods that use the form: once it passes, they use these widgets without
// further null tests. The channel label, the back button and the detect tab's buttons are not part
// of it.
bool QKapPlateConfigWidget::CheckUI()
{
    return m_pUiWidget && m_cmbChls && m_tabMainWidget && m_videoWidget_Lane && m_listLaneLineWidget
        && m_cmbPlateHints && m_cmbPlateAnalyseMode && m_btnTimeSetting && m_videoWidget_Detect
        && m_dspCameraHeight && m_dspNearDistance && m_dspFarDistance && m_globalFields.IsValid();
}

void QKapPlateConfigWidget::InitData()
{
    // With these pointers null, CheckUI fails until LoadUI has looked the widgets up again.
    m_tabMainWidget = nullptr;
    m_videoWidget_Lane = nullptr;
    m_listLaneLineWidget = nullptr;
    m_cmbPlateHints = nullptr;
    m_cmbPlateAnalyseMode = nullptr;
    m_btnTimeSetting = nullptr;
    m_videoWidget_Detect = nullptr;
    m_dspCameraHeight = nullptr;
    m_dspNearDistance = nullptr;
    m_dspFarDistance = nullptr;
    // The dialog is forgotten too, so SetTimeConfigDialog has to be called after the last
    // InitData.
    m_pTimeConfigDialog = nullptr;
    *m_pCaps = tagVideoAnalyseCaps{};
    m_globalInfo = AnalyseGlobalRecord{};
    m_moduleInfo = AnalyseModuleRecord{};
    m_ruleInfo.Clear();
    m_ruleInfoToSave.Clear();
    std::memset(&m_ruleDetail, 0, sizeof(m_ruleDetail));
    m_bListFollowsShape = false;
    m_bShapeFollowsList = false;
    m_bReselectPending = false;
    m_bHandlersEnabled = true;
    m_nPreLineNum = 0;
    m_nLaneNum = 0;
    // Forgets the region without freeing it; ClearConfigUI is the place that deletes it and has to
    // run first if one is shown.
    m_pDetectRegion = nullptr;
    // Four load positions, the capabilities and the three configurations numbered 1 to 3, and
    // three save positions numbered 0 to 2.
    m_dlgLoadProgress.setRange(0, 4);
    m_dlgSaveProgress.setRange(0, 3);
}

bool QKapPlateConfigWidget::LoadUI(const QString& stylePath)
{
    // The old form is emptied while its widgets still exist, since the list rows hold the pointers
    // to the entries and shapes that must be freed.
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        // The video goes with the views it shows in; the new form gets its own.
        for (QKapVideoOperator* video : qAsConst(m_lstVideo))
            KapVideoOperators::Delete(video);
        m_lstVideo.clear();
        m_lateTabs.SetTabs(nullptr);   // a tab held back goes with the form
        delete m_pUiWidget;
        // With this null, CheckUI stops at its first term, so the child pointers left over from
        // the deleted form are not used if the new one fails to load.
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // Built outside the styled page and placed in it below, once the tabs
    // but the one shown first stand apart: they are styled when first chosen.
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapPlateConfigWidget.ui"), nullptr);
    if (!m_pUiWidget)
        return false;
    QWidget* form = m_pUiWidget;
    m_labChlList = form->findChild<QLabel*>(QStringLiteral("m_labChlList"));
    m_cmbChls = form->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    m_btnBack = form->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    m_tabMainWidget = form->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
    m_videoWidget_Lane = form->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Lane"));
    m_listLaneLineWidget = form->findChild<QListWidget*>(QStringLiteral("m_listLaneLineWidget"));
    m_cmbPlateHints = form->findChild<QComboBox*>(QStringLiteral("m_cmbPlateHints"));
    m_cmbPlateAnalyseMode = form->findChild<QComboBox*>(QStringLiteral("m_cmbPlateAnalyseMode"));
    m_btnTimeSetting = form->findChild<QPushButton*>(QStringLiteral("m_btnTimeSetting"));
    m_videoWidget_Detect = form->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
    m_dspCameraHeight = form->findChild<QDoubleSpinBox*>(QStringLiteral("m_dspCameraHeight"));
    m_dspNearDistance = form->findChild<QDoubleSpinBox*>(QStringLiteral("m_dspNearDistance"));
    m_dspFarDistance = form->findChild<QDoubleSpinBox*>(QStringLiteral("m_dspFarDistance"));
    // Must precede CheckUI, which asks the binder whether it found its widgets in this form.
    m_globalFields.SetForm(form);
    if (!CheckUI()) {
        // An incomplete form is placed as well, so it does not stay behind as a widget without a
        // parent.
        PlaceForm(this, form);
        return false;
    }
    // The detect tab's buttons are connected here (connecting by name reaches
    // only what is placed in the page).
    const auto connectButton = [form, this](const char* name, void (QKapPlateConfigWidget::*handler)()) {
        // A missing button is passed over without an error, because CheckUI does not ask for
        // these.
        if (auto* button = form->findChild<QPushButton*>(QLatin1String(name)))
            connect(button, &QPushButton::clicked, this, handler);
    };
    connectButton("m_btnAddDetect", &QKapPlateConfigWidget::on_m_btnAddDetect_clicked);
    connectButton("m_btnRedrawDetect", &QKapPlateConfigWidget::on_m_btnRedrawDetect_clicked);
    connectButton("m_btnDeleteDetect", &QKapPlateConfigWidget::on_m_btnDeleteDetect_clicked);
    // The lookups and button connections above have to be finished by now: a tab held back stands
    // apart from the form, where findChild no longer reaches it.
    m_lateTabs.SetTabs(m_tabMainWidget);
    // Counts down, so a tab taken out does not shift the index of those still to be visited.
    for (int i = m_tabMainWidget->count() - 1; i >= 0; --i)
        m_lateTabs.Defer(m_tabMainWidget->widget(i));
    PlaceForm(this, form);
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapPlateConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    InitVideo();
    SetupSpinBoxes();
    SetupCombos();
}

void QKapPlateConfigWidget::SetupSpinBoxes()
{
    // Two decimals match the resolution of the stored hundredths, so a distance from 0 to 100
    // becomes a whole number from 0 to 10000.
    for (QDoubleSpinBox* box : {m_dspCameraHeight, m_dspNearDistance, m_dspFarDistance}) {
        box->setDecimals(2);
        box->setRange(0.0, 100.0);
    }
}

void QKapPlateConfigWidget::SetupCombos()
{
    for (QComboBox* combo : {m_cmbChls, m_cmbPlateHints, m_cmbPlateAnalyseMode})
        SetPlainListViewWhenOpened(combo);
    // The combos get their entries here, before ShowConfig selects one according to the loaded
    // records.
    FillPlateHints(m_cmbPlateHints);
    FillPlateAnalyseModes(m_cmbPlateAnalyseMode);
}

// One operator plays the channel into both views, each with its own shape editor. The windows are
// added in the order of the tabs, lane first and detect second, because StartVideo and the tab
// slot pass a tab index as the window index.
void QKapPlateConfigWidget::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !m_videoWidget_Lane || !m_videoWidget_Detect)
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    video->AddVideoWindow(m_videoWidget_Lane, &m_laneOperator, nullptr);
    video->AddVideoWindow(m_videoWidget_Detect, &m_detectOperator, nullptr);
    m_videoWidget_Lane->SetShapeOperator(&m_laneOperator);
    m_videoWidget_Detect->SetShapeOperator(&m_detectOperator);
    ConnectVideoSignals();
}

void QKapPlateConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    QKapVideoOperator* video = m_lstVideo.first();
    StartChannelVideo(0, m_nChannel, false);
    // currentIndex is -1 when the tab widget has no tab; the lower bound turns that into the first
    // window.
    video->ShowOnlyWindowAt(m_tabMainWidget ? qMax(0, m_tabMainWidget->currentIndex()) : 0);
}

void QKapPlateConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    // Muted while ResetView or ClearConfigUI changes the form from code, so that only a tab chosen
    // otherwise switches the window.
    if (m_bHandlersEnabled && !m_lstVideo.isEmpty())
        m_lstVideo.first()->ShowOnlyWindowAt(index);
}

// --- loading (pool thread) ---------------------------------------------------

bool QKapPlateConfigWidget::LoadDeviceCapability()
{
    return LoadAnalyseCaps(0, m_pCaps.get(), nullptr, kCapsWaitMs);
}

// --- showing -------------------------------------------------------------------

void QKapPlateConfigWidget::ShowCapability()
{
    if (!m_pTimeConfigDialog)
        return;
    // A count of zero or less gives the full KAP_SECTIONS_PER_DAY, and a larger one is cut to it,
    // since the schedule array has no room for more sections in a day.
    const int sections = m_pCaps->timeSectionNum;
    m_pTimeConfigDialog->SetTimeSectionNum(sections > 0 ? qMin(sections, int(KAP_SECTIONS_PER_DAY))
                                                        : int(KAP_SECTIONS_PER_DAY));
}

void QKapPlateConfigWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    ShowLanesAndGlobal();
    ShowModule();
    // In any other mode the rule configuration is not loaded, so there is no schedule to show and
    // its button is hidden.
    if (AnalyseMode() == 0) {
        m_btnTimeSetting->setVisible(true);
        ShowRuleSchedule();
    } else {
        m_btnTimeSetting->setVisible(false);
    }
}

void QKapPlateConfigWidget::ShowLanesAndGlobal()
{
    // The count comes from the device and is bounded before it is used as an index. Lanes beyond
    // MaxLanes get no row, but PackGlobal still carries them over.
    const int lanes = qBound(0, int(m_globalInfo.laneNum), int(MaxLanes));
    if (lanes > 0) {
        // The records store a pre line with each lane while the page has a single one for all, so
        // the first lane's is shown.
        const tagGlobalLaneInfo& first = m_globalInfo.lanes[0];
        AddPreLineItem(first.preLine, qBound(0, int(first.preLineNum), KAP_MAX_SHAPE_POINTS));
    }
    m_nLaneNum = 0;
    for (int i = 0; i < lanes; ++i) {
        const tagGlobalLaneInfo& lane = m_globalInfo.lanes[i];
        QListWidgetItem* item = AddLaneItem(lane.leftLine, qBound(0, int(lane.leftLineNum), KAP_MAX_SHAPE_POINTS),
                                            lane.rightLine, qBound(0, int(lane.rightLineNum), KAP_MAX_SHAPE_POINTS));
        // Remembers which record entry the row came from, so that PackGlobal can return the fields
        // this page does not show even after rows have been deleted.
        EntryOf(item)->loaded = i;
    }
    // Adding rows made the last one current. This goes back to the pre line in row 0, and the
    // list's slot makes its shape current as well.
    if (lanes > 0)
        m_listLaneLineWidget->setCurrentRow(0);
    m_globalFields.Show();
}

void QKapPlateConfigWidget::ShowModule()
{
    ShowPlateAnalyseMode(m_cmbPlateAnalyseMode, m_moduleInfo);
    // The page works on the first module alone. Without one no region is created, and CheckConfig
    // asks for it before a save.
    if (m_moduleInfo.moduleNum >= 1) {
        const tagModuleInfo& module = m_moduleInfo.modules[0];
        CreateDetectRegion(module.detectRegion,
                           qBound(0, int(module.detectRegionPointNum), KAP_MAX_SHAPE_POINTS));
        m_detectOperator.SetCurShape(m_pDetectRegion);
    }
}

// Builds a default rule for a channel that has none of the page's type: enabled, with default time
// sections and a name not yet taken.
void QKapPlateConfigWidget::InitRecognitionRule(tagRuleRecord* pRule) const
{
    std::memset(pRule, 0, sizeof(*pRule));
    // The first free "Rule%1" among the channel's rules.
    QSet<QString> names;
    for (const KapRuleEntry& entry : m_ruleInfo.Entries()) {
        // An entry too short to hold a whole name field is skipped, so the read below stays inside
        // its buffer. The length limit on the next lines also covers a name without a terminating
        // zero.
        if (entry.raw.size() >= kHeaderSize + KAP_RULE_NAME_LEN) {
            const char* name = entry.raw.constData() + kHeaderSize;
            names.insert(QString::fromUtf8(name, int(qstrnlen(name, KAP_RULE_NAME_LEN - 1))));
        }
    }
    // With "Rule1" and "Rule3" taken, the loop stops at 2. It compares against rules of other
    // types too, as they share the channel's list.
    int number = 1;
    while (names.contains(tr("Rule%1").arg(number)))
        ++number;
    const QByteArray name = tr("Rule%1").arg(number).toUtf8();
    // qstrncpy cuts a long translated name to the field and still ends it with a zero.
    qstrncpy(pRule->ruleName, name.constData(), sizeof(pRule->ruleName));
    pRule->ruleEnable = 1;
    InitTimeSections(pRule->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    InitAlarmMessageInfo(&pRule->eventHandler, nullptr);
}

void QKapPlateConfigWidget::ShowRuleSchedule()
{
    bool found = false;
    std::memset(&m_ruleDetail, 0, sizeof(m_ruleDetail));
    // The search stops at the first recognition rule, the same one PackRuleSchedule replaces. If
    // the two picked differently, the edited schedule would land in another rule.
    for (const KapRuleEntry& entry : m_ruleInfo.Entries())
        if (IsRecognitionRule(entry)) {
            found = entry.CopyBody(&m_ruleDetail);
            break;
        }
    if (!found)
        InitRecognitionRule(&m_ruleDetail);
    if (m_pTimeConfigDialog)
        m_pTimeConfigDialog->SetTimeSections(m_ruleDetail.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
}

// --- list items and shapes ---------------------------------------------------------

QKapPlateConfigWidget::LaneLineEntry* QKapPlateConfigWidget::EntryOf(QListWidgetItem* pItem)
{
    // The row stores the entry's address as a 64-bit number. A row without that data reads as 0
    // and gives null, so callers test the result. The list does not own the entry: whoever removes
    // a row has to delete it.
    if (!pItem)
        return nullptr;
    return reinterpret_cast<LaneLineEntry*>(quintptr(pItem->data(Qt::UserRole).toULongLong()));
}

// Records a fresh shape twice, as the view holds it and as the device sent it. A shape nobody
// moved can then be written back with the original numbers instead of being read back through the
// view's coordinates. Without first points nothing is kept, which marks the shape as new.
QKapPlateConfigWidget::KeptPoints QKapPlateConfigWidget::Keep(QIShapeBase* pShape, const tagDevicePoint* pFirst,
                                                               int nFirst, const tagDevicePoint* pSecond,
                                                               int nSecond)
{
    KeptPoints kept;
    if (!pShape || !pFirst || nFirst <= 0)
        return kept;
    kept.shown = pShape->GetPoints();
    kept.first.assign(pFirst, pFirst + nFirst);
    if (pSecond && nSecond > 0)
        kept.second.assign(pSecond, pSecond + nSecond);
    return kept;
}

bool QKapPlateConfigWidget::Unchanged(QIShapeBase* pShape, const KeptPoints& kept)
{
    // An exact comparison with the points taken when the shape was created. Empty kept points, as
    // for a shape added by hand, count as changed, so its points are read from the view.
    return pShape && !kept.first.empty() && pShape->GetPoints() == kept.shown;
}

void QKapPlateConfigWidget::CopyKept(const std::vector<tagDevicePoint>& from, tagDevicePoint* pTo, int32_t* pCount)
{
    // Bounded by the size of the record's arrays. Target points past the count are left as the
    // caller prepared them.
    const int count = qMin(int(from.size()), KAP_MAX_SHAPE_POINTS);
    std::copy(from.begin(), from.begin() + count, pTo);
    *pCount = count;
}

QListWidgetItem* QKapPlateConfigWidget::AddPreLineItem(const tagDevicePoint* pPoints, int nCount)
{
    QShapeLine* line = CreateLineShape(m_videoWidget_Lane, pPoints, nCount);
    m_laneOperator.AddShape(line);
    ++m_nPreLineNum;
    const QString name = tr("PreLine");
    line->SetName(name);
    line->SetMaxPointNum(2);
    // For a line added by hand the points are null and 0, so Keep returns nothing and the line
    // will be exported from the view.
    auto* entry = new LaneLineEntry{PreLineKind, line, Keep(line, pPoints, nCount)};
    auto* item = new QListWidgetItem(name);
    // The entry is attached before the row is inserted and made current, because the list's slot
    // looks it up to find the shape.
    item->setData(Qt::UserRole, qulonglong(quintptr(entry)));
    // The pre line goes to row 0 whatever lanes exist. PackGlobal depends on that and starts
    // reading lanes at row 1.
    m_listLaneLineWidget->insertItem(0, item);
    m_listLaneLineWidget->setCurrentItem(item);
    return item;
}

QListWidgetItem* QKapPlateConfigWidget::AddLaneItem(const tagDevicePoint* pLeft, int nLeftCount,
                                                    const tagDevicePoint* pRight, int nRightCount)
{
    QShapeLane* lane = CreateLaneShape(m_videoWidget_Lane, pLeft, nLeftCount, pRight, nRightCount);
    m_laneOperator.AddShape(lane);
    ++m_nLaneNum;
    const QString name = tr("Lane%1").arg(m_nLaneNum);
    lane->SetName(name);
    auto* entry = new LaneLineEntry{LaneKind, lane, {}};
    // Points are kept when both sides have some. A lane with one empty side is read from the view
    // instead.
    if (nLeftCount > 0 && nRightCount > 0)
        entry->kept = Keep(lane, pLeft, nLeftCount, pRight, nRightCount);
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, qulonglong(quintptr(entry)));
    m_listLaneLineWidget->addItem(item);
    m_listLaneLineWidget->setCurrentItem(item);
    return item;
}

void QKapPlateConfigWidget::CreateDetectRegion(const tagDevicePoint* pPoints, int nCount)
{
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Detect, pPoints, nCount);
    region->SetName(tr("Detect Region"));
    // A region needs at least three corners and the record holds KAP_MAX_SHAPE_POINTS at most, so
    // a reported limit of 0 becomes 3 and an excessive one is cut.
    region->SetMaxPointNum(qBound(3, int(m_pCaps->maxRegionPoints), KAP_MAX_SHAPE_POINTS));
    m_detectOperator.AddShape(region);
    m_pDetectRegion = region;
    m_detectKept = Keep(region, pPoints, nCount);
}

// Closes gaps after a deletion: when Lane2 of three goes, Lane3 becomes Lane2. The next added lane
// is named after the count plus one, which is then free again.
void QKapPlateConfigWidget::RenumberLanes()
{
    int lane = 0;
    for (int row = 0; row < m_listLaneLineWidget->count(); ++row) {
        QListWidgetItem* item = m_listLaneLineWidget->item(row);
        LaneLineEntry* entry = EntryOf(item);
        if (!entry || entry->kind != LaneKind)
            continue;
        const QString name = tr("Lane%1").arg(++lane);
        item->setText(name);
        entry->shape->SetName(name);
    }
}

void QKapPlateConfigWidget::ClearLaneList()
{
    // The operator lets go of the shapes before the loop deletes them, so it is not left with
    // pointers to freed ones.
    m_laneOperator.ClearShapes();
    for (int row = 0; row < m_listLaneLineWidget->count(); ++row) {
        LaneLineEntry* entry = EntryOf(m_listLaneLineWidget->item(row));
        if (!entry)
            continue;
        delete entry->shape;
        delete entry;
    }
    // The entries are already freed while the rows still carry their addresses. The flag keeps the
    // list's slot from following one when clearing changes the current row.
    m_bListFollowsShape = true;
    m_listLaneLineWidget->clear();
    m_bListFollowsShape = false;
    m_nPreLineNum = 0;
    m_nLaneNum = 0;
}

// --- editing ---------------------------------------------------------------------------

void QKapPlateConfigWidget::on_m_btnAddPreLine_clicked()
{
    // No second shape is started while one is unfinished.
    if (m_laneOperator.IsCurShapeDrawing())
        return;
    if (m_nPreLineNum >= 1) {
        ShowMessageBox(KapMessageWarning, tr("Outrun max preline number!"), parentWidget());
        return;
    }
    AddPreLineItem(nullptr, 0);
}

void QKapPlateConfigWidget::on_m_btnAddLaneLine_clicked()
{
    if (m_laneOperator.IsCurShapeDrawing())
        return;
    // The page's own limit; lanes the device holds beyond it are not counted here.
    if (m_nLaneNum >= MaxLanes) {
        ShowMessageBox(KapMessageWarning, tr("Outrun max lane number!"), parentWidget());
        return;
    }
    AddLaneItem(nullptr, 0, nullptr, 0);
}

void QKapPlateConfigWidget::on_m_btnRedrawLaneLine_clicked()
{
    if (QIShapeBase* shape = m_laneOperator.GetCurShape())
        m_laneOperator.StartDrawShape(shape);
}

void QKapPlateConfigWidget::on_m_btnDeleteLaneLine_clicked()
{
    QListWidgetItem* item = m_listLaneLineWidget->currentItem();
    if (!item)
        return;
    LaneLineEntry* entry = EntryOf(item);
    // Taking the row out moves the current row, which would otherwise call the selection slot in
    // the middle of the deletion.
    m_bListFollowsShape = true;
    delete m_listLaneLineWidget->takeItem(m_listLaneLineWidget->row(item));
    m_bListFollowsShape = false;
    if (entry) {
        // The shape leaves the editor before its entry is deleted, since the entry is where its
        // pointer is kept.
        m_laneOperator.RemoveShape(entry->shape);
        if (entry->kind == LaneKind)
            --m_nLaneNum;
        else
            --m_nPreLineNum;
        delete entry;
    }
    RenumberLanes();
    // The list and the editor agree on what is current again.
    CurLaneLineShapeChanged(m_laneOperator.GetCurShape(), nullptr);
}

// Carries a selection made in the video over to the list. It does nothing when the list itself
// caused the change, and a null or unknown shape leaves no row current.
void QKapPlateConfigWidget::CurLaneLineShapeChanged(QIShapeBase* pCurrent, QIShapeBase*)
{
    if (m_bShapeFollowsList || !m_listLaneLineWidget)
        return;
    int row = -1;
    for (int i = 0; pCurrent && i < m_listLaneLineWidget->count(); ++i) {
        LaneLineEntry* entry = EntryOf(m_listLaneLineWidget->item(i));
        if (entry && entry->shape == pCurrent) {
            row = i;
            break;
        }
    }
    // Keeps the list's slot from sending the same selection back to the editor.
    m_bListFollowsShape = true;
    m_listLaneLineWidget->setCurrentRow(row);
    m_bListFollowsShape = false;
}

void QKapPlateConfigWidget::on_m_listLaneLineWidget_currentItemChanged(QListWidgetItem* pCurrent,
                                                                       QListWidgetItem* pPrevious)
{
    if (m_bListFollowsShape)
        return;
    if (m_laneOperator.IsCurShapeDrawing()) {
        // A line or lane is still being drawn: the previous row stays current.
        m_bListFollowsShape = true;
        m_listLaneLineWidget->setCurrentItem(pPrevious);
        m_bListFollowsShape = false;
        // The current row is restored here, but the view may still move the highlight to the
        // clicked row afterwards. The flag makes the selection slot put it back.
        m_bReselectPending = true;
        return;
    }
    LaneLineEntry* entry = EntryOf(pCurrent);
    // Stops CurLaneLineShapeChanged from setting the row again while the shape follows the list.
    m_bShapeFollowsList = true;
    m_laneOperator.SetCurShape(entry ? entry->shape : nullptr);
    m_bShapeFollowsList = false;
}

void QKapPlateConfigWidget::on_m_listLaneLineWidget_itemSelectionChanged()
{
    if (!m_bReselectPending)
        return;
    // Cleared before the row is selected, because setSelected can emit the same signal and enter
    // this slot again.
    m_bReselectPending = false;
    if (QListWidgetItem* item = m_listLaneLineWidget->currentItem())
        item->setSelected(true);
}

void QKapPlateConfigWidget::on_m_btnAddDetect_clicked()
{
    // The page holds one detect region, and its pointer is set as soon as drawing starts, so a
    // second click does nothing.
    if (m_detectOperator.IsCurShapeDrawing() || m_pDetectRegion)
        return;
    CreateDetectRegion(nullptr, 0);
    m_detectOperator.SetCurShape(m_pDetectRegion);
}

void QKapPlateConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (m_pDetectRegion)
        m_detectOperator.StartDrawShape(m_pDetectRegion);
}

void QKapPlateConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetectRegion)
        return;
    m_detectOperator.RemoveShape(m_pDetectRegion);
    m_pDetectRegion = nullptr;
    // The kept points go with the region, so one drawn later is not compared with those of the
    // deleted one.
    m_detectKept = KeptPoints();
}

void QKapPlateConfigWidget::on_m_btnTimeSetting_clicked()
{
    if (!m_pTimeConfigDialog)
        return;
    m_pTimeConfigDialog->SetConfigMode(0);
    m_pTimeConfigDialog->SetPasteRules(QList<tagRuleInfo*>());
    // Nothing is copied back after exec, so this array is the way edits reach m_ruleDetail, which
    // PackRuleSchedule writes.
    m_pTimeConfigDialog->SetTimeSections(m_ruleDetail.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_pTimeConfigDialog->ShowConfig();
    m_pTimeConfigDialog->exec();
}

// --- checks, packing, saving ---------------------------------------------------------

bool QKapPlateConfigWidget::CheckConfig()
{
    // Reports the first problem found. Unfinished drawings are tested before the counts and the
    // region pointer, because those are already set when a shape is added, before its drawing is
    // complete.
    QString message;
    if (m_laneOperator.IsCurShapeDrawing())
        message = tr("Please complete drawing!");
    else if (m_nPreLineNum < 1)
        message = tr("Please add preline!");
    else if (m_nLaneNum < 1)
        message = tr("Please add lane line!");
    else if (m_detectOperator.IsCurShapeDrawing() || m_detectOperator.HasDrawingShape())
        message = tr("Please complete detection drawing!");
    else if (!m_pDetectRegion)
        message = tr("Please draw detect region!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

// A missing entry or one of another kind leaves the target as it was, so the lane keeps the pre
// line it already had.
void QKapPlateConfigWidget::ExportPreLine(QListWidgetItem* pItem, tagDevicePoint* pPoints, int32_t* pCount)
{
    LaneLineEntry* entry = EntryOf(pItem);
    if (!entry || entry->kind != PreLineKind)
        return;
    if (Unchanged(entry->shape, entry->kept)) {
        CopyKept(entry->kept.first, pPoints, pCount);
        return;
    }
    int count = 0;
    ReadShapePoints(m_videoWidget_Lane, entry->shape, pPoints, &count, KAP_MAX_SHAPE_POINTS);
    *pCount = count;
}

void QKapPlateConfigWidget::ExportLane(QListWidgetItem* pItem, tagDevicePoint* pLeft, int32_t* pLeftCount,
                                       tagDevicePoint* pRight, int32_t* pRightCount)
{
    LaneLineEntry* entry = EntryOf(pItem);
    if (!entry || entry->kind != LaneKind)
        return;
    // The lane is compared as a whole: moving one side means both are read from the view again.
    if (Unchanged(entry->shape, entry->kept)) {
        CopyKept(entry->kept.first, pLeft, pLeftCount);
        CopyKept(entry->kept.second, pRight, pRightCount);
        return;
    }
    int left = 0;
    int right = 0;
    ReadLaneShape(m_videoWidget_Lane, static_cast<QShapeLane*>(entry->shape), pLeft, &left, KAP_MAX_SHAPE_POINTS,
                  pRight, &right, KAP_MAX_SHAPE_POINTS);
    *pLeftCount = left;
    *pRightCount = right;
}

void QKapPlateConfigWidget::PackGlobal()
{
    qstrncpy(m_globalInfo.sceneName, "Traffic", sizeof(m_globalInfo.sceneName));
    // The page edits the lines of its lanes; what else a lane entry holds
    // (number, line types, directions, set on the traffic pages) goes with the
    // row that showed it, and the entries past the page's lanes are written
    // back as they came. A lane added here starts empty.
    const int loaded = qBound(0, int(m_globalInfo.laneNum), int(KAP_MAX_LANES));
    // Copied out first, because the loop below writes into the same array it takes the old entries
    // from.
    std::vector<tagGlobalLaneInfo> kept;
    for (int i = 0; i < loaded; ++i)
        kept.push_back(m_globalInfo.lanes[std::size_t(i)]);
    int count = 0;
    QListWidgetItem* preLine = m_listLaneLineWidget->item(0);
    // Row 0 is the pre line. Suppose three lanes were loaded and the second was deleted: the
    // remaining rows remember sources 0 and 2, so kept[0] goes to lanes[0], kept[2] to lanes[1],
    // and the count ends at 2.
    for (int row = 1; row < m_listLaneLineWidget->count() && count < MaxLanes; ++row) {
        QListWidgetItem* item = m_listLaneLineWidget->item(row);
        const LaneLineEntry* entry = EntryOf(item);
        const int source = entry ? entry->loaded : -1;
        tagGlobalLaneInfo& lane = m_globalInfo.lanes[count];
        lane = source >= 0 && source < loaded ? kept[std::size_t(source)] : tagGlobalLaneInfo{};
        lane.preLineValid = 1;
        // The single pre line is written into each lane, as the record has a place for it in each
        // of them.
        ExportPreLine(preLine, lane.preLine, &lane.preLineNum);
        ExportLane(item, lane.leftLine, &lane.leftLineNum, lane.rightLine, &lane.rightLineNum);
        ++count;
    }
    // Lanes that had no row follow directly after the edited ones, so deleted rows leave no gap in
    // the array.
    for (int i = MaxLanes; i < loaded && count < KAP_MAX_LANES; ++i)
        m_globalInfo.lanes[count++] = kept[std::size_t(i)];
    // Entries past the new count are emptied, so a deleted lane does not linger there.
    for (int i = count; i < KAP_MAX_LANES; ++i)
        m_globalInfo.lanes[i] = tagGlobalLaneInfo{};
    m_globalInfo.laneNum = count;
    m_globalFields.Pack();
}

void QKapPlateConfigWidget::PackModule()
{
    PackPlateAnalyseMode(m_cmbPlateAnalyseMode, m_moduleInfo);
    tagModuleInfo& module = m_moduleInfo.modules[0];
    // Count and points are cleared first, so a region with fewer corners leaves none of the old
    // ones behind. With no region the count stays 0, because Unchanged is false for a null shape.
    module.detectRegionPointNum = 0;
    std::memset(module.detectRegion, 0, sizeof(module.detectRegion));
    if (Unchanged(m_pDetectRegion, m_detectKept)) {
        const int count = qMin(int(m_detectKept.first.size()), KAP_MAX_SHAPE_POINTS);
        std::copy(m_detectKept.first.begin(), m_detectKept.first.begin() + count, module.detectRegion);
        module.detectRegionPointNum = count;
    } else if (m_pDetectRegion) {
        int count = 0;
        ReadRegionPoints(m_videoWidget_Detect, m_pDetectRegion, module.detectRegion, &count,
                         KAP_MAX_SHAPE_POINTS);
        module.detectRegionPointNum = count;
    }
}

void QKapPlateConfigWidget::PackRuleSchedule()
{
    // Every loaded rule is written back as it came; only the recognition
    // rule takes the edited copy, and a channel without one gets it appended.
    KapRuleWriter writer;
    bool written = false;
    for (const KapRuleEntry& entry : m_ruleInfo.Entries()) {
        // The flag limits the replacement to the first recognition rule; a second one is passed
        // through like the others, and the order of the rules stays the same.
        if (!written && IsRecognitionRule(entry)) {
            writer.Replace(entry, m_ruleDetail);
            written = true;
        } else {
            writer.Append(entry);
        }
    }
    if (!written)
        writer.Append(RecognitionRuleType, m_ruleDetail);
    // Goes into a separate buffer, leaving m_ruleInfo as loaded. Packing again starts from the
    // same rules and does not append a second new one.
    m_ruleInfoToSave.Assign(writer);
}

void QKapPlateConfigWidget::PackConfig()
{
    // The rule is packed under the same condition its configuration was declared with, so the save
    // buffer is filled whenever that step applies.
    PackGlobal();
    PackModule();
    if (AnalyseMode() == 0)
        PackRuleSchedule();
}

// --- clearing ------------------------------------------------------------------------------

void QKapPlateConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    // Mutes the tab slot while the contents go. The records are left alone, as this clears what is
    // shown and not what was loaded.
    m_bHandlersEnabled = false;
    ClearLaneList();
    // As with the lanes, the editor drops the region before it is deleted.
    m_detectOperator.ClearShapes();
    delete m_pDetectRegion;
    m_pDetectRegion = nullptr;
    m_detectKept = KeptPoints();
    m_bHandlersEnabled = true;
}

void QKapPlateConfigWidget::ResetView()
{
    if (!m_tabMainWidget)
        return;
    // The tab changes without the slot switching the video window; StartVideo picks the window
    // from the current tab.
    m_bHandlersEnabled = false;
    m_tabMainWidget->setCurrentIndex(0);
    m_bHandlersEnabled = true;
}
