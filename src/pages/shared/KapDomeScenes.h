// The lanes and rules of a PTZ dome's scenes, one scene shown at a time: the
// lane table and the rule table edit the shown scene, the others wait here
// (lanes as record entries, rules as their entries) until they are shown.
// Lanes are read by position (the first scene's at the top of the global
// record, scene k's in further scene k - 1), rules by the scene id their
// body names; entries no scene takes are kept and written back as read.
// Also the line types of the shown lane and the U-turn rules' lane
// followers. Shared by the dome pages (multi-scene traffic, intelli-track
// speed dome).
#pragma once

#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "SceneRecords.h"

#include <QList>
#include <QString>
#include <QMap>
#include <functional>
#include <map>

class KapLaneTable;
class KapRuleTable;
class QComboBox;
class QTableWidget;
class QWidget;

class KapDomeScenes
{
public:
    // The shown scene's editors (not owned).
    void SetEditors(KapLaneTable* lanes, KapRuleTable* rules);
    // The line type boxes of the lane current in the lane table: filled with
    // the three line types (texts translated in context), shown when the
    // current lane changes and written into it when the user chooses one.
    void SetLineTypeBoxes(QTableWidget* laneTable, QComboBox* left, QComboBox* right, const char* context);
    // While not ready (a page filling its widgets) the boxes do not follow the lane table.
    void SetReady(bool ready) { m_bReady = ready; }

    // Load step (records only): the scenes' lanes and rules.
    void Read(const IntelliTrackSceneRecord& scenes, const AnalyseGlobalRecord& global, const KapRuleBuffer& rules);
    void Clear();

    int ShownScene() const { return m_nShownScene; }
    bool HasScene(int sceneId) const { return m_sceneLanes.contains(sceneId); }
    // The shown scene goes back here (when it is still in the table), the new one is shown.
    void Change(int sceneId, int previousId, bool previousExists);
    // A scene goes: its lanes and rules with it.
    void Remove(int sceneId);
    // The lanes of a scene (the shown one's from the lane table).
    QList<tagGlobalLaneInfo> LanesOf(int sceneId) const;
    // Rules over all scenes.
    int TotalRuleCount() const;
    // One more rule may be added to the shown scene: at most maxRules in a
    // scene and 32 in all; a refusal is shown as a warning with its text.
    bool MayAddRule(int maxRules, const QString& sceneFull, const QString& allFull, QWidget* messageParent) const;

    // The lane references of the shown scene's rules against its lanes (the
    // types isLaneType names; with noLaneIsMissing a rule on no lane is
    // refused too): the first refusal, its text translated in context, or empty.
    QString LaneRefusal(const std::function<bool(int)>& isLaneType, bool noLaneIsMissing, const char* context) const;

    // The shown lane's line types into the boxes.
    void ShowLaneTypes();
    // Each U-turn rule's follower shows the lane at its lane number (none past the last lane).
    void LinkLaneRules();

    // The scenes' lanes into the global record, in the order of the ids: the
    // first at its top, the others as further scenes, each named "Traffic"
    // with the plate hint. False, with the record unchanged, when a scene has
    // no lanes here.
    bool PackLanes(const QList<int>& sceneIds, const char* hint, AnalyseGlobalRecord* global) const;
    // The rules of the scenes in ascending id order, then the kept entries.
    void PackRules(KapRuleBuffer* rules);

private:
    void Show(int sceneId);
    void Stash(int sceneId);
    void LineTypeChosen(QComboBox* box, int index);

    KapLaneTable* m_lanes = nullptr;
    KapRuleTable* m_rules = nullptr;
    QTableWidget* m_laneTable = nullptr;
    QComboBox* m_leftType = nullptr;
    QComboBox* m_rightType = nullptr;
    bool m_bLineTypeLive = false;
    bool m_bReady = true;
    QMap<int, QList<tagGlobalLaneInfo>> m_sceneLanes;
    std::map<int, KapRuleBuffer> m_sceneRules;
    QList<KapRuleEntry> m_keptRules;
    int m_nShownScene = -1;
};
