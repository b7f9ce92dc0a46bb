// The editors every traffic page holds alike: the lanes, the detect region
// tree, the rule table, the calibration area, the reference sizes and the
// day/night times, with the five shape operators behind their views (lanes,
// detect, calibration, reference size, rules: the tab order). It finds the
// form's common widgets, hands the form to each editor and answers whether
// all of them are there; it clears, shows, packs and checks them together.
// A page sets what differs through Options.
#pragma once

#include "GlobalRecords.h"
#include "KapCalibrationArea.h"
#include "KapCalibrationTest.h"
#include "KapDayNightTimes.h"
#include "KapLaneTable.h"
#include "KapReferSizes.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "QShapeOperator.h"

#include <QList>
#include <QObject>
#include <functional>

class KapRuleBuffer;
class KapTrafficFlowRules;
class QCheckBox;
class QDrawWidget;
class QIShapeBase;
class QKapVideoOperator;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
struct TrafficFlowStatRecord;
struct tagSceneCaps;

class KapTrafficEditors : public QObject
{
    Q_OBJECT
public:
    struct Options {
        bool lanesByRow = false;           // a lane is known by its row, not by a number
        int laneDirections = 8;            // directions of one lane
        bool regionKeepsSelection = false;
        bool namesSwitchModes = true;      // the times' switch-mode texts
        int minuteStep = 1;                // of the day/night times
    };
    // The common widgets of the form, found by object name.
    struct Widgets {
        QTabWidget* tabs = nullptr;
        QDrawWidget* laneView = nullptr;
        QTableWidget* laneTable = nullptr;
        QDrawWidget* detectView = nullptr;
        QDrawWidget* calibView = nullptr;
        QCheckBox* calibPlayPause = nullptr;
        QDrawWidget* referView = nullptr;
        QCheckBox* referPlayPause = nullptr;
        QStackedWidget* ruleStack = nullptr;
        QWidget* ruleInfoPage = nullptr;
        QDrawWidget* ruleView = nullptr;
    };

    KapTrafficEditors(const Options& options, std::function<KapCalibrationTest::Endpoint()> calibEndpoint,
                      QObject* parent = nullptr);
    ~KapTrafficEditors() override;

    // Finds the common widgets and hands the form to every editor.
    void SetForm(QWidget* form, QWidget* messageParent);
    bool IsValid() const;
    // Shape operators on the views, the two tables' look, the play/pause
    // marks and the time lists.
    void SetUpWidgets();
    void AddVideoWindows(QKapVideoOperator* video);
    QList<QDrawWidget*> Views() const;   // in tab order
    const Widgets& Form() const { return m_w; }

    void SetReady(bool ready);
    void Clear();
    void ResetTabs();
    // The lanes, calibration and times of the global record, the regions and
    // reference sizes of module 0.
    void Show(const AnalyseGlobalRecord& global, const AnalyseModuleRecord& module);
    // The loaded rules with the flow rules, then the current one once the
    // table takes row changes again (ShowCurrentRule).
    void ShowRules(const KapRuleBuffer& rules, KapTrafficFlowRules& flow, const tagSceneCaps* scene);
    void ShowCurrentRule();
    void PackGlobal(AnalyseGlobalRecord* global) const;
    // Module 0 (made present) gets the regions and reference sizes.
    tagModuleInfo& PackModule(AnalyseModuleRecord* module) const;
    void PackRules(KapRuleBuffer* rules, KapTrafficFlowRules& flow, TrafficFlowStatRecord* flowRecord);
    // Rules with a mirror of the detect region follow it.
    void SetRuleMirrors();

    // silent: no message.
    bool CheckDetectRegion(QWidget* messageParent, bool silent = false) const;
    bool CheckShapesInDetect(QWidget* messageParent, bool silent = false) const;

    KapLaneTable& Lanes() { return m_lanes; }
    KapRegionTree& Regions() { return m_regions; }
    // The traffic rule catalogue over these editors: the types the page
    // creates, its split capabilities and region points (asked when used);
    // flow rules are packed elsewhere, unknown types listed and kept.
    KapRuleTable::Catalogue TrafficCatalogue(bool (*isCreatedHere)(int ruleType),
                                             std::function<const tagTourSplitCaps*()> splitCaps,
                                             std::function<int()> regionPoints);
    KapRuleTable& Rules() { return m_rules; }
    const KapRuleTable& Rules() const { return m_rules; }
    KapCalibrationArea& Calib() { return m_calib; }
    const KapCalibrationArea& Calib() const { return m_calib; }
    KapReferSizes& Refer() { return m_refer; }
    const KapReferSizes& Refer() const { return m_refer; }
    KapDayNightTimes& Times() { return m_times; }
    QShapeOperator* LaneShapes() { return &m_opLane; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* CalibShapes() { return &m_opCalib; }
    QShapeOperator* ReferShapes() { return &m_opRefer; }
    QShapeOperator* RuleShapes() { return &m_opRule; }

private:
    void MirrorRulesTo(QIShapeBase* detect);

    Options m_options;
    Widgets m_w;

    // Declared before the editors that hold them.
    QShapeOperator m_opLane;
    QShapeOperator m_opDetect;
    QShapeOperator m_opCalib;
    QShapeOperator m_opRefer;
    QShapeOperator m_opRule;

    KapLaneTable m_lanes;
    KapRegionTree m_regions;
    KapRuleTable m_rules;
    KapCalibrationArea m_calib{&m_opCalib};
    KapReferSizes m_refer{&m_opRefer};
    KapDayNightTimes m_times;
};
