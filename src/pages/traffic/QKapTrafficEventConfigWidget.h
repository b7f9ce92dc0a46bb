// The traffic event page: the road lanes with their line types, one
// calibration area with real lengths and its device test, the detect region
// with exclude regions, two or three reference-size rectangles, the day/night
// switch and the traffic rules with their lane links, over live video. It
// reads and writes "VideoAnalyseGlobal", "VideoAnalyseModule",
// "VideoAnalyseRule" and "TrafficFlowStat" (the flow rules, one per lane),
// all or nothing.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapCalibrationArea.h"
#include "KapDayNightTimes.h"
#include "KapFieldBinder.h"
#include "KapLaneTable.h"
#include "KapLateTabs.h"
#include "KapReferSizes.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "KapTrafficFlowRules.h"
#include "QIKapBaseConfigWidget.h"
#include "QShapeOperator.h"
#include "TrafficRecords.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
#include "QConfigDialog.h"
#include "QRuleConfigDialog.h"
class QShapeLine;
class QShapeRectangular;
class QShapeRegion;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

class QKapTrafficEventConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QKapTrafficEventConfigWidget() override;

    // The shared dialogs (not owned): page 1 of the first edits lanes.
    void SetConfigDialog(QConfigDialog* dialog);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    bool CheckUI() override;
    void InitData() override;
    bool LoadUI(const QString& stylePath) override;
    void InitUI() override;
    bool LoadDeviceCapability() override;
    void ShowCapability() override;
    void ClearConfigUI() override;
    void ResetView() override;
    void ShowConfig() override;
    bool CheckConfig() override;
    void PackConfig() override;
    void InitVideo() override;
    void StartVideo() override;

    // The checks before a save, in their order (silent: no message).
    bool CheckLanes(bool silent = false);
    bool CheckDetectRegion();
    bool CheckCalibration(bool silent = false);
    bool CheckReferSize();
    bool CheckRuleNames();
    bool CheckRuleLanes();
    bool CheckDayNight();
    bool CheckShapesInDetect();

    // For tests and the demo.
    // The tabs not shown first join the tab widget when first chosen; this
    // puts them there now.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    KapLaneTable* LaneTable() { return &m_lanes; }
    KapRuleTable* RuleTable() { return &m_rules; }
    KapRegionTree* RegionTree() { return &m_regions; }
    QShapeOperator* LaneShapes() { return &m_opLane; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* CalibShapes() { return &m_opCalib; }
    QShapeOperator* ReferShapes() { return &m_opRefer; }
    QShapeOperator* RuleShapes() { return &m_opRule; }
    QShapeRegion* CalibArea() const { return m_calib.Area(); }
    QShapeLine* TestStaff() const { return m_calib.TestStaff(); }
    QList<QShapeRectangular*> ReferShapeList() const { return m_refer.Shapes(); }
    bool IsCalibModified() const { return m_calib.IsModified(); }
    const tagSceneCaps* CurrentScene() const { return m_pScene; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnRedrawBG_clicked();
    // The lanes' widgets are connected by KapLaneTable.
    // Calibration (the area's own buttons are connected by KapCalibrationArea).
    void on_m_btnSaveCalib_clicked();
    // The detect region's and the rules' widgets are connected by KapRegionTree
    // and KapRuleTable, the reference sizes' buttons by KapReferSizes.

private:
    void SetPageReady(bool ready);
    void RefreshPage();
    // Rules with a mirror of the detect region follow it.
    void SetRuleMirrors(QIShapeBase* detect);
    void PackGlobal();
    void BuildFlowRuleList();
    void FreeRuleBuffer();
    bool Warn(const QString& text);

    // Form widgets.
    QLabel* m_labSubType = nullptr;
    QComboBox* m_cmbSubType = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QDrawWidget* m_videoWidget_ReferSize = nullptr;
    QCheckBox* m_ckPlayPauseReferSize = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QLabel* m_labSwitchMode = nullptr;
    QComboBox* m_cmbSwitchMode = nullptr;

    QPointer<QConfigDialog> m_pConfigDialog;      // shared, not owned
    QPointer<QRuleConfigDialog> m_pRuleDialog;

    // Shapes: five editors (declared before the editors that hold them).
    QShapeOperator m_opLane;
    QShapeOperator m_opDetect;
    QShapeOperator m_opCalib;
    QShapeOperator m_opRefer;
    QShapeOperator m_opRule;
    bool m_bPageReady = true;
    // Every tab but the first shown joins the tab widget, and so is polished
    // and styled, only when first chosen.
    KapLateTabs m_lateTabs;

    KapLaneTable m_lanes;
    KapRegionTree m_regions;
    KapRuleTable m_rules;
    KapCalibrationArea m_calib{&m_opCalib};
    KapReferSizes m_refer{&m_opRefer};
    KapDayNightTimes m_times;
    KapTrafficFlowRules m_flow;               // the flow rules of the last load, by lane
    KapFieldBinder m_globalFields;            // the simple fields of m_pGlobal

    // The device's records (allocated once with the page).
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    BasicEventHandlerCapsRecord m_eventCaps{};
    IntelliCapsRecord m_linkage{};
    tagTourSplitCaps m_splitCaps{};
    tagSceneCaps* m_pScene = nullptr;
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    std::unique_ptr<AnalyseModuleRecord> m_pModule;
    KapRuleBuffer m_ruleRecord;           // the channel's rules, owned here only
    std::unique_ptr<TrafficFlowStatRecord> m_pFlow;
};
