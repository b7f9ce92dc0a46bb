/*
 * Splits the device's records into one model per scene id and joins them again. Read comes first,
 * because it clears everything and creates the scenes into which ReadRules then sorts the rules.
 * Entries that belong to no scene go to the kept lists, and Pack writes them after those of the
 * scenes. In the global record the first scene is the head, and scene n is the further scene n -
 * 1.
 */
#include "KapDomeSceneRecords.h"

#include "KapRecordText.h"

#include <algorithm>

namespace {

// A template because the global record and its further scenes are different types that share these
// four field names.
template <class From, class To>
void CopyTimes(const From& from, To* to)
{
    to->dayStart = from.dayStart;
    to->dayEnd = from.dayEnd;
    to->nightStart = from.nightStart;
    to->nightEnd = from.nightEnd;
}

// A further scene of the global record as the head of a record of its own.
void HeadFromFurther(const tagGlobalSceneInfo& further, AnalyseGlobalRecord* head)
{
    // The count is limited before it drives the loop. Lanes past it are not touched, so the head
    // should be a fresh one.
    head->laneNum = std::clamp(int(further.laneNum), 0, KAP_MAX_GLOBAL_LANES);
    for (int i = 0; i < head->laneNum; ++i)
        head->lanes[i] = further.lanes[i];
    head->calibrateAreaNum = std::clamp(int(further.calibrateAreaNum), 0, KAP_MAX_SCENE_CALIBRATE_AREAS);
    for (int i = 0; i < head->calibrateAreaNum; ++i)
        head->calibrateAreas[i] = further.calibrateAreas[i];
    CopyTimes(further, head);
}

void FurtherFromHead(const AnalyseGlobalRecord& head, tagGlobalSceneInfo* further)
{
    KapRecordText::copyText(QStringLiteral("Traffic"), further->sceneName, KAP_RULE_NAME_LEN);
    further->laneNum = std::clamp(int(head.laneNum), 0, KAP_MAX_GLOBAL_LANES);
    // Slots past the count are reset, since the target may still hold lanes from the load that
    // have been removed in the meantime.
    for (int i = 0; i < KAP_MAX_GLOBAL_LANES; ++i)
        further->lanes[i] = i < further->laneNum ? head.lanes[i] : tagGlobalLaneInfo{};
    further->calibrateAreaNum = std::clamp(int(head.calibrateAreaNum), 0, KAP_MAX_SCENE_CALIBRATE_AREAS);
    for (int i = 0; i < KAP_MAX_SCENE_CALIBRATE_AREAS; ++i)
        further->calibrateAreas[i] = i < further->calibrateAreaNum ? head.calibrateAreas[i] : tagCalibrateArea{};
    CopyTimes(head, further);
}

// Copies just the scene's share of the record. The other fields of the target keep their values,
// which lets Pack write into a global record that the caller has already filled.
void HeadScenePart(const AnalyseGlobalRecord& from, AnalyseGlobalRecord* to)
{
    to->laneNum = from.laneNum;
    to->lanes = from.lanes;
    to->calibrateAreaNum = from.calibrateAreaNum;
    to->calibrateAreas = from.calibrateAreas;
    CopyTimes(from, to);
}

}  // namespace

KapDomeSceneRecord& KapDomeSceneRecords::Scene(int sceneId)
{
    // The index operator inserts a null pointer for a new id, which is filled at once. The model
    // lives on the heap, so a returned reference stays valid while other scenes are added, until
    // its own scene is removed or the model is cleared.
    std::unique_ptr<KapDomeSceneRecord>& scene = m_scenes[sceneId];
    if (!scene)
        scene = std::make_unique<KapDomeSceneRecord>();
    return *scene;
}

void KapDomeSceneRecords::Clear()
{
    m_scenes.clear();
    m_keptRules.clear();
    m_keptFlow.clear();
    m_keptModules.clear();
}

bool KapDomeSceneRecords::Read(const IntelliTrackSceneRecord& scenes, const AnalyseGlobalRecord& global,
                         const AnalyseModuleRecord& module)
{
    Clear();
    const int count = std::clamp(int(scenes.sceneNum), 0, KAP_MAX_TRACK_SCENES);
    if (count == 0)
        return true;
    // The head counts as one scene, so three scenes need otherSceneNum 2. On a mismatch the model
    // stays empty, as it has just been cleared.
    if (global.otherSceneNum + 1 != count)
        return false;
    for (int n = 0; n < count; ++n) {
        KapDomeSceneRecord& scene = Scene(scenes.scenes[n].sceneId);
        if (n == 0) {
            HeadScenePart(global, &scene.global);
        } else {
            // The further scene is kept whole, so that Pack can start from it and bring back the
            // fields that are not edited here. For n = 2 this is otherScenes[1].
            scene.further = global.otherScenes[n - 1];
            HeadFromFurther(scene.further, &scene.global);
        }
    }
    // The first module of a scene is its module; others are kept.
    for (int i = 0; i < std::clamp(int(module.moduleNum), 0, KAP_MAX_ANALYSE_MODULES); ++i) {
        const tagModuleInfo& m = module.modules[i];
        // Has must be asked before Scene, because Scene would create a model for an unknown id.
        if (Has(m.sceneId) && Scene(m.sceneId).module.moduleNum == 0) {
            KapDomeSceneRecord& scene = Scene(m.sceneId);
            scene.module.moduleNum = 1;
            scene.module.modules[0] = m;
        } else {
            m_keptModules.push_back(m);
        }
    }
    return true;
}

bool KapDomeSceneRecords::ReadRules(const KapRuleBuffer& rules, const TrafficFlowStatRecord& flow)
{
    // Each scene's rules are collected in a writer of its own and assigned in one go afterwards,
    // in the order they had in the buffer.
    std::map<int, KapRuleWriter> writers;
    tagRuleRecord body;
    for (const KapRuleEntry& entry : rules.Entries()) {
        // The body is reused for each entry. When CopyBody fails, the scene id left from the entry
        // before is not looked at, and the entry is kept as it came.
        if (entry.CopyBody(&body) && Has(body.sceneId))
            writers[body.sceneId].Append(entry);
        else
            m_keptRules << entry;
    }
    for (const auto& [sceneId, writer] : writers)
        Scene(sceneId).rules.Assign(writer);
    std::map<int, int> flowCounts;
    for (int i = 0; i < std::clamp(int(flow.sceneEntryNum), 0, KAP_MAX_FLOW_SCENE_ENTRIES); ++i) {
        const tagTrafficFlowEntry& e = flow.sceneEntries[size_t(i)];
        // The lane is used as an array index below, so an entry with a lane outside 0 to
        // KAP_MAX_FLOW_LANES - 1 is kept aside instead.
        if (!e.present || !Has(e.sceneId) || e.lane < 0 || e.lane >= KAP_MAX_FLOW_LANES) {
            m_keptFlow.push_back(e);
            continue;
        }
        // The ninth flow entry of a scene ends the load with false. The scenes are partly filled
        // by then, so the caller should not go on with them.
        if (++flowCounts[e.sceneId] > MaxFlowRulesPerScene)
            return false;
        TrafficFlowStatRecord& sceneFlow = Scene(e.sceneId).flow;
        sceneFlow.entries[size_t(e.lane)] = e;
        // This is one past the highest lane and not a number of rules: lanes 0 and 3 give 4, and
        // the gaps are told by their present flag.
        sceneFlow.entryNum = std::max<int32_t>(sceneFlow.entryNum, e.lane + 1);
    }
    return true;
}

// Rules, modules and the flow record's scene entries are built anew, while in the global record
// just the scene parts and the scene name are replaced. The model itself does not change, so
// packing can be repeated.
void KapDomeSceneRecords::Pack(const QList<int>& sceneIds, AnalyseGlobalRecord* global, AnalyseModuleRecord* module,
                         KapRuleBuffer* rules, TrafficFlowStatRecord* flow) const
{
    // Global: the first scene is the head, the others the further scenes.
    global->otherSceneNum = 0;
    global->otherScenes.clear();
    KapRecordText::copyText(QStringLiteral("Traffic"), global->sceneName, KAP_RULE_NAME_LEN);
    *module = AnalyseModuleRecord{};
    KapRuleWriter writer;
    flow->sceneEntryNum = 0;
    flow->sceneEntries.clear();
    const auto addFlow = [flow](const tagTrafficFlowEntry& e) {
        // Entries past the record's capacity are dropped. The scenes are added before the kept
        // entries, so they get the room first.
        if (flow->sceneEntryNum < KAP_MAX_FLOW_SCENE_ENTRIES)
            flow->sceneEntries[size_t(flow->sceneEntryNum++)] = e;
    };
    for (int row = 0; row < sceneIds.size(); ++row) {
        const auto found = m_scenes.find(sceneIds[row]);
        if (found == m_scenes.end())
            continue;
        const KapDomeSceneRecord& scene = *found->second;
        if (row == 0) {
            HeadScenePart(scene.global, global);
        } else if (global->otherSceneNum < KAP_MAX_OTHER_SCENES) {
            tagGlobalSceneInfo& further = global->otherScenes[global->otherSceneNum++];
            // The scene as it was read goes in first and the edited parts over it. The other way
            // round the edits would be lost.
            further = scene.further;
            FurtherFromHead(scene.global, &further);
        }
        if (module->moduleNum < KAP_MAX_ANALYSE_MODULES) {
            tagModuleInfo& m = module->modules[module->moduleNum++];
            // A scene without a module gets an empty one here, so that it still has an entry with
            // its id. The object type and scene id are set in both cases.
            m = scene.module.moduleNum > 0 ? scene.module.modules[0] : tagModuleInfo{};
            KapRecordText::copyText(QStringLiteral("Unknown"), m.objectType, KAP_RULE_NAME_LEN);
            m.sceneId = sceneIds[row];
        }
        for (const KapRuleEntry& entry : scene.rules.Entries())
            writer.Append(entry);
        for (int lane = 0; lane < std::clamp(int(scene.flow.entryNum), 0, KAP_MAX_FLOW_LANES); ++lane) {
            // A copy, because the scene id and lane are written from the scene's row and the slot:
            // the entry in slot 2 goes out as lane 2.
            tagTrafficFlowEntry e = scene.flow.entries[size_t(lane)];
            if (!e.present)
                continue;
            e.sceneId = sceneIds[row];
            e.lane = lane;
            addFlow(e);
        }
    }
    for (const tagModuleInfo& m : m_keptModules)
        if (module->moduleNum < KAP_MAX_ANALYSE_MODULES)
            module->modules[module->moduleNum++] = m;
    for (const KapRuleEntry& entry : m_keptRules)
        writer.Append(entry);
    rules->Assign(writer);
    for (const tagTrafficFlowEntry& e : m_keptFlow)
        addFlow(e);
}

// A scene with three rules and two present flow entries adds 5. Kept entries are not counted, and
// an id without a model leaves no scene out.
int KapDomeSceneRecords::RuleCountExcept(int sceneId) const
{
    int count = 0;
    for (const auto& [id, scene] : m_scenes) {
        if (id == sceneId)
            continue;
        count += int(scene->rules.Entries().size());
        for (int lane = 0; lane < std::clamp(int(scene->flow.entryNum), 0, KAP_MAX_FLOW_LANES); ++lane)
            count += scene->flow.entries[size_t(lane)].present ? 1 : 0;
    }
    return count;
}

// Reaches the scenes that exist now. One created later starts with the flag off.
void KapDomeSceneRecords::SetAllCalibModified(bool modified)
{
    for (auto& entry : m_scenes)
        entry.second->calibModified = modified;
}
