// The master channel's part of the master-slave traffic page: on five tabs,
// the master-slave calibration with the zoom type and track zoom level, the
// lanes (known by their row), the detect region with its exclude regions,
// the global object filter of module 0 and the parking rules (retrograde,
// parking, over-yellow-line, parking detection) with their lane checks. It
// has no device access of its own for the configuration: the page lends it
// the records, and it shows, checks and packs them in place.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapFieldBinder.h"
#include "KapLaneTable.h"
#include "KapLateTabs.h"
#include "KapModuleFilter.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "MasterSlaveRecords.h"
#include "QShapeOperator.h"
#include "RuleRecords.h"

#include <QPointer>
#include <QWidget>

class KapRuleBuffer;
class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QMasterSlaveCalibWidget;
class QObjectFilterWidget;
class QRuleConfigDialog;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

class QMasterSlaveParkingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QMasterSlaveParkingWidget(QWidget* parent = nullptr);
    ~QMasterSlaveParkingWidget() override;

    // Built by the UI loader: loads "QMasterSlaveParkingWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet);
    // The same for the page that shows it: the object filters get their forms
    // when first shown or checked, and tabs 1 to 4 join the tab widget when
    // first chosen (their widgets exist all along).
    void SetViewStyleHeldBack(QString stylePath, const QString& styleSheet);
    bool CheckUiValid() const;

    // The page's dialog and records (not owned; they outlive the widget's use).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    QMasterSlaveCalibWidget* GetCalibWidget() const { return m_widMasterSlaveCalib; }
    void SetTrackerCaps(const MasterSlaveTrackerCapsRecord* caps) { m_pTrackerCaps = caps; }
    void SetCapabilities(const tagVideoAnalyseCaps* caps, const tagTourSplitCaps* splitCaps,
                         tagSceneCaps* scene);
    void SetTrackerRecords(CalibPointsRecord* points, MasterSlaveTrackerGlobalRecord* trackerGlobal);
    void SetGlobalRecord(AnalyseGlobalRecord* global) { m_pGlobal = global; }
    void SetModuleRecord(AnalyseModuleRecord* module) { m_pModule = module; }
    void SetRuleRecord(KapRuleBuffer* rules) { m_pRules = rules; }
    void SetVideoOperators(QKapVideoOperator* master, QKapVideoOperator* slave);

    // The page's steps, in its order.
    void ShowCapability();
    void ShowGlobalConfig();
    void ClearConfigShow();
    void ResetTabs();
    void ShowRuleConfig();
    void StartVideos();
    bool CheckConfig();
    void PackTrackerGlobal(MasterSlaveTrackerGlobalRecord* record);
    void PackLanes(AnalyseGlobalRecord* global) const;
    void PackModuleRecord(AnalyseModuleRecord* module);
    void PackRules(KapRuleBuffer* rules);

    // The checks of CheckConfig that are the widget's own.
    bool CheckLaneNumbers();

    // For tests and the demo.
    KapLaneTable* LaneTable() { return &m_lanes; }
    KapRegionTree* RegionTree() { return &m_regions; }
    KapRuleTable* RuleTable() { return &m_rules; }
    // Tabs 1 to 4 join the tab widget when first chosen; this puts them there now.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    QShapeOperator* LaneShapes() { return &m_opLane; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* RuleShapes() { return &m_opRule; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_stackedRuleWidget_currentChanged(int index);

private:
    bool InitUi(const QString& stylePath);
    void InitControls();
    void SetActive(bool active);
    void ShowTrackerConfig();
    void ShowModuleRecord();
    QWidget* MessageParent();

    QWidget* m_pForm = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QMasterSlaveCalibWidget* m_widMasterSlaveCalib = nullptr;
    QObjectFilterWidget* m_widObjFilterConfig = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QComboBox* m_cmbZoomType = nullptr;
    QSlider* m_hsTrackZoomLevel = nullptr;

    QPointer<QRuleConfigDialog> m_pRuleDialog;
    QKapVideoOperator* m_pMasterVideo = nullptr;   // the page's
    QKapVideoOperator* m_pSlaveVideo = nullptr;
    bool m_bActive = false;
    bool m_bHoldBack = false;   // built by SetViewStyleHeldBack

    // Declared before the editors that hold them.
    QShapeOperator m_opLane;
    QShapeOperator m_opDetect;
    QShapeOperator m_opRule;
    // Tabs 1 to 4, held back until first chosen: their widgets outlive the editors.
    KapLateTabs m_lateTabs;
    KapLaneTable m_lanes;
    KapRegionTree m_regions;
    KapRuleTable m_rules;
    KapFieldBinder m_trackerFields;     // zoom type and track zoom level
    KapModuleFilter m_filter;   // the global filter of the first module, written back when edited

    // The page's records.
    const MasterSlaveTrackerCapsRecord* m_pTrackerCaps = nullptr;
    const tagVideoAnalyseCaps* m_pCaps = nullptr;
    const tagTourSplitCaps* m_pSplitCaps = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    CalibPointsRecord* m_pCalibPoints = nullptr;
    MasterSlaveTrackerGlobalRecord* m_pTrackerGlobal = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
    KapRuleBuffer* m_pRules = nullptr;
};
