// The per-scene model of a speed dome's traffic scenes (one per PTZ preset):
// for each scene id its lanes, calibration area and day/night times (kept as
// the head of a global record, as the shared traffic editors show and pack
// them), its analysis module, its rules and its flow rules. Read splits the
// page's records by scene; Pack joins them in the scene table's order.
// Records only: the load runs it on a pool thread.
#pragma once

#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "SceneRecords.h"
#include "TrafficRecords.h"

#include <QList>
#include <map>
#include <memory>
#include <vector>

struct KapDomeSceneRecord {
    AnalyseGlobalRecord global;    // the scene's lanes, calibration and times as a record's head
    tagGlobalSceneInfo further{};  // as read for a scene past the first (fields the page does not edit)
    AnalyseModuleRecord module;    // the scene's module as module 0 (none: no module yet)
    KapRuleBuffer rules;
    TrafficFlowStatRecord flow;    // the scene's flow rules by lane number
    bool calibModified = false;
};

class KapDomeSceneRecords
{
public:
    enum { MaxFlowRulesPerScene = 8 };

    // The scenes of the scene record with their lanes, calibration, times and
    // modules; false when the global record's further scenes do not match.
    bool Read(const IntelliTrackSceneRecord& scenes, const AnalyseGlobalRecord& global,
              const AnalyseModuleRecord& module);
    // Rules and flow rules sorted by the scene their body names; false when a
    // scene has more than eight flow rules. Entries of no scene are kept.
    bool ReadRules(const KapRuleBuffer& rules, const TrafficFlowStatRecord& flow);
    // The records from the scenes in this order (kept entries after them).
    void Pack(const QList<int>& sceneIds, AnalyseGlobalRecord* global, AnalyseModuleRecord* module,
              KapRuleBuffer* rules, TrafficFlowStatRecord* flow) const;

    bool Has(int sceneId) const { return m_scenes.count(sceneId) > 0; }
    // The scene's model, made empty when it has none.
    KapDomeSceneRecord& Scene(int sceneId);
    void Remove(int sceneId) { m_scenes.erase(sceneId); }
    void Clear();
    // Rules (flow rules included) of every scene but one.
    int RuleCountExcept(int sceneId) const;
    void SetAllCalibModified(bool modified);

private:
    std::map<int, std::unique_ptr<KapDomeSceneRecord>> m_scenes;
    QList<KapRuleEntry> m_keptRules;
    std::vector<tagTrafficFlowEntry> m_keptFlow;
    std::vector<tagModuleInfo> m_keptModules;
};
