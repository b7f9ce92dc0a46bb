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
#include "KapFieldBinder.h"
#include "KapLateTabs.h"
#include "KapTrafficEditors.h"
#include "KapTrafficFlowRules.h"
#include "QIKapBaseConfigWidget.h"
#include "TrafficRecords.h"

#include <QList>
#include <QPointer>
#include <memory>

class QComboBox;
#include "QConfigDialog.h"
#include "QRuleConfigDialog.h"
class QShapeLine;
class QShapeRectangular;
class QShapeRegion;

class QKapTrafficEventConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QKapTrafficEventConfigWidget() override;

    // The shared dialogs (not owned): page 1 of the first edits lanes.
    void SetConfigDialog(QConfigDialog* dialog);
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    KAP_PAGE_OPERATIONS;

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
    KapLaneTable* LaneTable() { return &m_editors.Lanes(); }
    KapRuleTable* RuleTable() { return &m_editors.Rules(); }
    KapRegionTree* RegionTree() { return &m_editors.Regions(); }
    QShapeOperator* LaneShapes() { return m_editors.LaneShapes(); }
    QShapeOperator* DetectShapes() { return m_editors.DetectShapes(); }
    QShapeOperator* CalibShapes() { return m_editors.CalibShapes(); }
    QShapeOperator* ReferShapes() { return m_editors.ReferShapes(); }
    QShapeOperator* RuleShapes() { return m_editors.RuleShapes(); }
    QShapeRegion* CalibArea() const { return m_editors.Calib().Area(); }
    QShapeLine* TestStaff() const { return m_editors.Calib().TestStaff(); }
    QList<QShapeRectangular*> ReferShapeList() const { return m_editors.Refer().Shapes(); }
    bool IsCalibModified() const { return m_editors.Calib().IsModified(); }
    const tagSceneCaps* CurrentScene() const { return m_pScene; }

    // Buttons of tabs held back until chosen, connected by the page itself
    // (not slots: connecting by name would not reach them).
    void on_m_btnRedrawBG_clicked();
    // Calibration (the area's own buttons are connected by KapCalibrationArea).
    void on_m_btnSaveCalib_clicked();

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    // The lanes' widgets are connected by KapLaneTable.
    // The detect region's and the rules' widgets are connected by KapRegionTree
    // and KapRuleTable, the reference sizes' buttons by KapReferSizes.

private:
    void SetPageReady(bool ready);
    void RefreshPage();
    void PackGlobal();
    void BuildFlowRuleList();
    void FreeRuleBuffer();
    bool Warn(const QString& text);

    // Form widgets.
    QLabel* m_labSubType = nullptr;
    QComboBox* m_cmbSubType = nullptr;
    QLabel* m_labSwitchMode = nullptr;
    QComboBox* m_cmbSwitchMode = nullptr;

    QPointer<QConfigDialog> m_pConfigDialog;      // shared, not owned
    QPointer<QRuleConfigDialog> m_pRuleDialog;

    // The lanes, regions, rules, calibration, reference sizes and times with
    // their five shape editors (declared before the tabs, which go first).
    KapTrafficEditors m_editors;
    bool m_bPageReady = true;
    // Every tab but the first shown joins the tab widget, and so is polished
    // and styled, only when first chosen.
    KapLateTabs m_lateTabs;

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
