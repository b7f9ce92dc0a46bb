/*
 * Keeps the lanes and rules of the scenes by scene id, while the lane and rule tables hold those
 * of the shown scene. Read spreads the records over the maps, Show copies one scene into the
 * tables, and Stash copies the tables back before Change shows another scene or PackRules gathers
 * all rules. For the shown scene the tables are current and its map entry may be out of date, so
 * LanesOf and TotalRuleCount ask the tables. SetEditors must come before Show, which uses both
 * tables without a null test.
 */
#include "KapDomeScenes.h"

#include "KapLaneParam.h"
#include "KapLaneTable.h"
#include "KapMessage.h"
#include "KapMultiSceneRules.h"
#include "KapRecordText.h"
#include "KapRuleTable.h"
#include "KapTrafficChecks.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

void KapDomeScenes::SetEditors(KapLaneTable* lanes, KapRuleTable* rules)
{
    m_lanes = lanes;
    m_rules = rules;
}

void KapDomeScenes::SetLineTypeBoxes(QTableWidget* laneTable, QComboBox* left, QComboBox* right,
                                     const char* context)
{
    m_laneTable = laneTable;
    m_leftType = left;
    m_rightType = right;
    if (!laneTable || !left || !right)
        return;
    for (QComboBox* box : {left, right}) {
        {
            // The first item added to an empty box changes its current index; the blocker keeps a
            // handler connected by an earlier call from writing that into a lane.
            const QSignalBlocker blocker(box);
            box->clear();
            box->addItem(QCoreApplication::translate(context, "White Solid Line"), int(KapLaneLineWhiteSolid));
            box->addItem(QCoreApplication::translate(context, "White Dotted Line"), int(KapLaneLineWhiteDotted));
            box->addItem(QCoreApplication::translate(context, "Yellow Line"), int(KapLaneLineYellow));
        }
        QObject::connect(box, &QComboBox::currentIndexChanged, box,
                         [this, box](int index) { LineTypeChosen(box, index); });
    }
    QObject::connect(laneTable, &QTableWidget::currentItemChanged, laneTable, [this] {
        if (m_bReady)
            ShowLaneTypes();
    });
}

void KapDomeScenes::Read(const IntelliTrackSceneRecord& scenes, const AnalyseGlobalRecord& g,
                         const KapRuleBuffer& rules)
{
    Clear();
    // Stored counts are clamped before they bound a loop: -1 reads as no scenes, and a count too
    // large stops at the limit.
    const int count = std::clamp(int(scenes.sceneNum), 0, KAP_MAX_TRACK_SCENES);
    const int others = std::clamp(int(g.otherSceneNum), 0, KAP_MAX_OTHER_SCENES);
    for (int n = 0; n < count; ++n) {
        QList<tagGlobalLaneInfo>& lanes = m_sceneLanes[scenes.scenes[n].sceneId];
        // When a scene id is listed twice, the later entry replaces the lanes of the earlier one.
        lanes.clear();
        // The first scene's lanes lie in the global record itself, those of scene n in
        // otherScenes[n - 1]: n = 2 reads otherScenes[1]. A scene beyond otherSceneNum still has
        // its map entry, without lanes, and that entry lets the rules naming it join below.
        if (n == 0) {
            for (int i = 0; i < std::clamp(int(g.laneNum), 0, KAP_MAX_GLOBAL_LANES); ++i)
                lanes << g.lanes[i];
        } else if (n - 1 < others) {
            const tagGlobalSceneInfo& scene = g.otherScenes[n - 1];
            for (int i = 0; i < std::clamp(int(scene.laneNum), 0, KAP_MAX_GLOBAL_LANES); ++i)
                lanes << scene.lanes[i];
        }
    }
    // Each rule joins the list of the scene its body names; entries no scene takes are kept.
    std::map<int, KapRuleWriter> writers;
    tagRuleRecord body;
    for (const KapRuleEntry& entry : rules.Entries()) {
        // The body is reused for all entries, so its scene id counts only after CopyBody has
        // succeeded for this one.
        if (entry.CopyBody(&body) && m_sceneLanes.contains(body.sceneId))
            writers[body.sceneId].Append(entry);
        else
            m_keptRules << entry;
    }
    for (const auto& [sceneId, writer] : writers)
        m_sceneRules[sceneId].Assign(writer);
}

void KapDomeScenes::Clear()
{
    m_sceneLanes.clear();
    m_sceneRules.clear();
    m_keptRules.clear();
    m_nShownScene = -1;
}

QList<tagGlobalLaneInfo> KapDomeScenes::LanesOf(int sceneId) const
{
    // A hidden scene comes from the map; the shown one is packed from the lane table, which has
    // the edits made since Show.
    if (sceneId != m_nShownScene || sceneId <= 0 || !m_lanes)
        return m_sceneLanes.value(sceneId);
    AnalyseGlobalRecord shown;
    m_lanes->Pack(&shown);
    QList<tagGlobalLaneInfo> lanes;
    for (int i = 0; i < std::clamp(int(shown.laneNum), 0, KAP_MAX_GLOBAL_LANES); ++i)
        lanes << shown.lanes[i];
    return lanes;
}

void KapDomeScenes::Stash(int sceneId)
{
    // For another id the tables hold foreign lanes and rules, which would replace that scene's
    // own.
    if (sceneId <= 0 || sceneId != m_nShownScene || !m_rules)
        return;
    m_sceneLanes[sceneId] = LanesOf(sceneId);
    m_rules->PackRules(&m_sceneRules[sceneId]);
}

void KapDomeScenes::Show(int sceneId)
{
    m_nShownScene = sceneId;
    m_lanes->Clear();
    m_rules->ClearRules();
    if (sceneId > 0) {
        // A new scene starts with no lanes and no rules.
        const QList<tagGlobalLaneInfo>& list = m_sceneLanes[sceneId];
        AnalyseGlobalRecord lanes;
        lanes.laneNum = int32_t(list.size());
        // Read and LanesOf stop at KAP_MAX_GLOBAL_LANES, so the list stays within that limit.
        for (int i = 0; i < list.size(); ++i)
            lanes.lanes[i] = list[i];
        m_lanes->Show(lanes);
        m_rules->ShowLoadedRules(m_sceneRules[sceneId].View());
    }
    ShowLaneTypes();
    // Linking comes last because it needs the new rules and the shapes of the new lanes, both in
    // their tables by now.
    LinkLaneRules();
}

void KapDomeScenes::Change(int sceneId, int previousId, bool previousExists)
{
    if (!m_lanes || !m_rules)
        return;
    // The edits of a scene that no longer exists are dropped; stashed, they would be stored under
    // its id and written by PackRules.
    if (previousExists)
        Stash(previousId);
    Show(sceneId);
}

void KapDomeScenes::Remove(int sceneId)
{
    // With the shown id reset, a later Stash cannot write the tables back under the removed scene.
    if (sceneId == m_nShownScene && m_lanes && m_rules) {
        m_lanes->Clear();
        m_rules->ClearRules();
        m_nShownScene = -1;
    }
    m_sceneLanes.remove(sceneId);
    m_sceneRules.erase(sceneId);
}

int KapDomeScenes::TotalRuleCount() const
{
    // The shown scene counts by its table rows and its map entry is skipped, or its rules would
    // count twice: 3 rows, an older entry of 2 and another scene with 5 give 8.
    int count = m_rules ? m_rules->RowCount() : 0;
    for (const auto& [sceneId, buffer] : m_sceneRules)
        if (sceneId != m_nShownScene)
            count += int(buffer.Entries().size());
    return count;
}

bool KapDomeScenes::MayAddRule(int maxRules, const QString& sceneFull, const QString& allFull,
                               QWidget* messageParent) const
{
    constexpr int kMaxAllRules = 32;
    QString refusal;
    if (m_nShownScene <= 0 || !m_rules)
        return false;
    // The scene's own limit is tested before the total. With maxRules 8, 8 rows give sceneFull,
    // while 5 rows and 32 rules over all scenes give allFull; a maxRules above 32 counts as 32.
    if (m_rules->RowCount() >= std::clamp(maxRules, 0, kMaxAllRules))
        refusal = sceneFull;
    else if (TotalRuleCount() >= kMaxAllRules)
        refusal = allFull;
    if (refusal.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, refusal, messageParent);
    return false;
}

QString KapDomeScenes::LaneRefusal(const std::function<bool(int)>& isLaneType, bool noLaneIsMissing,
                                   const char* context) const
{
    if (!m_lanes || !m_rules)
        return QString();
    const auto text = [context](const char* source) { return QCoreApplication::translate(context, source); };
    // Only the two tables are tested, so the answer holds for the shown scene and not for the
    // stored ones.
    KapTrafficChecks::LaneRuleKind kind{isLaneType, true, m_lanes->RowCount()};
    kind.noLaneIsMissing = noLaneIsMissing;
    return KapTrafficChecks::RuleLaneRefusal(
        m_rules->Items(), [this](int number) { return m_lanes->LaneAt(number); },
        {QString(), text("%1 lane number is not exist!"), text("%1 exist the same lane number!"),
         text("%1 need to draw a lane at least!")},
        kind);
}

void KapDomeScenes::ShowLaneTypes()
{
    const tagLaneParam* lane = m_lanes && m_laneTable ? m_lanes->LaneAt(m_laneTable->currentRow()) : nullptr;
    if (!lane || !m_leftType || !m_rightType)
        return;
    // Setting an index emits currentIndexChanged and so reaches LineTypeChosen; the flag keeps
    // showing a lane from writing to it. For a type without an item findData gives -1: the box
    // shows nothing and the lane keeps its value.
    m_bLineTypeLive = false;
    m_leftType->setCurrentIndex(m_leftType->findData(lane->nLeftLineType));
    m_rightType->setCurrentIndex(m_rightType->findData(lane->nRightLineType));
    m_bLineTypeLive = true;
}

void KapDomeScenes::LineTypeChosen(QComboBox* box, int index)
{
    tagLaneParam* lane = m_lanes && m_laneTable ? m_lanes->LaneAt(m_laneTable->currentRow()) : nullptr;
    if (!m_bLineTypeLive || !lane || index < 0 || !box)
        return;
    (box == m_leftType ? lane->nLeftLineType : lane->nRightLineType) = box->itemData(index).toInt();
}

void KapDomeScenes::LinkLaneRules()
{
    if (!m_rules || !m_lanes)
        return;
    for (KapRuleItem* item : m_rules->Items()) {
        // A rule without a body, or whose lane number has no lane, is handed null as its target
        // rather than being skipped.
        const tagLaneParam* lane = item->body ? m_lanes->LaneAt(item->body->lane) : nullptr;
        KapMultiSceneRules::SetLaneTarget(item, lane ? lane->pLaneShape : nullptr);
    }
}

bool KapDomeScenes::PackLanes(const QList<int>& sceneIds, const char* hint, AnalyseGlobalRecord* global) const
{
    // Every scene's lanes first: a scene without lanes here packs nothing at all.
    QList<QList<tagGlobalLaneInfo>> lanes;
    for (int id : sceneIds) {
        // The shown scene needs no map entry, since LanesOf reads it from the lane table.
        if (!m_sceneLanes.contains(id) && id != m_nShownScene)
            return false;
        lanes << LanesOf(id);
    }
    AnalyseGlobalRecord& g = *global;
    g.otherSceneNum = 0;
    g.otherScenes.clear();
    for (int row = 0; row < lanes.size(); ++row) {
        const int count = std::min(int(lanes[row].size()), KAP_MAX_GLOBAL_LANES);
        if (row == 0) {
            KapRecordText::copyText(QStringLiteral("Traffic"), g.sceneName, KAP_RULE_NAME_LEN);
            g.laneNum = count;
            g.lanes.clear();
            for (int i = 0; i < count; ++i)
                g.lanes[i] = lanes[row][i];
            g.plateHintNum = 1;
            std::copy(hint, hint + KAP_PLATE_HINT_LEN, g.plateHints[0]);
            continue;
        }
        // Row 0 went into the record itself, so row n lands in otherScenes[n - 1], the layout Read
        // expects: three ids give an otherSceneNum of 2. The order of sceneIds must therefore
        // match the order of the scenes in the scene record.
        tagGlobalSceneInfo& scene = g.otherScenes[g.otherSceneNum++];
        scene = tagGlobalSceneInfo{};
        KapRecordText::copyText(QStringLiteral("Traffic"), scene.sceneName, KAP_RULE_NAME_LEN);
        scene.plateHintNum = 1;
        std::copy(hint, hint + KAP_PLATE_HINT_LEN, scene.plateHints[0]);
        scene.laneNum = count;
        for (int i = 0; i < count; ++i)
            scene.lanes[i] = lanes[row][i];
    }
    return true;
}

void KapDomeScenes::PackRules(KapRuleBuffer* rules)
{
    // Edits of the shown scene may exist only in the rule table so far; without this step its
    // older rules would be written.
    Stash(m_nShownScene);
    KapRuleWriter writer;
    for (const auto& [sceneId, buffer] : m_sceneRules)
        for (const KapRuleEntry& entry : buffer.Entries())
            writer.Append(entry);
    // Entries that matched no scene in Read go last, so loading and saving does not lose them.
    for (const KapRuleEntry& entry : std::as_const(m_keptRules))
        writer.Append(entry);
    rules->Assign(writer);
}
