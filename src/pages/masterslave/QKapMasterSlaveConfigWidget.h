// Configuration page of a master-slave pair: a fixed master camera on the even
// channel 2i and its PTZ slave dome on 2i+1. The page reads the tracker and
// analytics capabilities, the calibration points of the slave and the four
// configurations of the master, shows the tracking options and the embedded
// calibration widget over both live videos, the master's analytics (scene
// calibration, detect and exclude regions, object filter, rules) through the
// shared editors, and writes the four configurations back in order, all or
// nothing. The analytics parts are in QKapMasterSlaveAnalytics.cpp.
#pragma once

#include "AnalyseCapsRecords.h"
#include "GlobalRecords.h"
#include "KapCalibrationTree.h"
#include "KapRegionTree.h"
#include "KapRuleBuffer.h"
#include "KapRuleTable.h"
#include "FrameRecords.h"
#include "KapFieldBinder.h"
#include "KapLateTabs.h"
#include "KapModuleFilter.h"
#include "MasterSlaveRecords.h"
#include "QIKapBaseConfigWidget.h"
#include "QShapeOperator.h"

#include <QMap>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QDrawWidget;
class QMasterSlaveCalibWidget;
class QObjectFilterWidget;
class QRuleConfigDialog;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QTreeWidget;

class QKapMasterSlaveConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT

public:
    explicit QKapMasterSlaveConfigWidget(QWidget* parent = nullptr);
    ~QKapMasterSlaveConfigWidget() override;

    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    KAP_PAGE_OPERATIONS;
    void InitChannelList() override;
    void InitCapability() override;

    // For tests and the demo.
    QMasterSlaveCalibWidget* CalibWidget() const { return m_widMasterSlaveCalib; }
    const MasterSlaveTrackerGlobalRecord& TrackerGlobal() const { return m_trackerGlobal; }
    const AnalyseGlobalRecord& AnalyseGlobal() const { return m_analyseGlobal; }
    const AnalyseModuleRecord& AnalyseModule() const { return *m_analyseModule; }
    KapCalibrationTree* CalibrationTree() { return &m_calib; }
    KapRegionTree* RegionTree() { return &m_regions; }
    KapRuleTable* RuleTable() { return &m_rules; }
    // The analytics tabs join the tab widget when first chosen; this puts them there now.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    QShapeOperator* CalibShapes() { return &m_calibShapeOperator; }
    QShapeOperator* DetectShapes() { return &m_detectShapeOperator; }
    QShapeOperator* RuleShapes() { return &m_ruleShapeOperator; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_cmbSceneType_currentIndexChanged(int index);
    void on_m_btnResetDefaultParam_clicked();
    void on_m_btnRedrawBG_clicked();

private:
    // Of the widgets on the tabs held back (connected by hand).
    void RuleStackChanged(int index);
    void SaveCalibClicked();
    // The analytics editors (QKapMasterSlaveAnalytics.cpp).
    void SetUpEditors();
    void SetEditorsForm();
    void DetachEditors();
    void DeferAnalyticsTabs();
    void SetEditorsReady(bool ready);
    void ShowSceneEditors();
    void ShowGlobalScene();
    void ShowModuleConfig();
    void ClearEditors();
    bool CheckEditors();
    void PackGlobalConfig();
    void PackModuleConfig();
    // The rule's own object filter editor, as the rule table found it in the form.
    QObjectFilterWidget* CustomFilter() const { return m_rules.FormWidgets().filterEditor; }

    void ShowGlobalConfig();
    void ShowRuleConfig();
    void ShowTrackingOptions();
    void TrackModeWritten(const MasterSlaveTrackerGlobalRecord& record);
    void PackTrackerGlobal();
    bool SelectSceneCaps(const char* sceneName);
    void FreeRuleBuffer();

    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    QShapeOperator m_calibShapeOperator;
    QShapeOperator m_detectShapeOperator;
    QShapeOperator m_ruleShapeOperator;
    bool m_bSceneComboReady = true;
    // The analytics tabs, held back until first chosen (their widgets outlive the editors).
    KapLateTabs m_lateTabs;
    // The editors of the master's analytics, over the operators above.
    KapCalibrationTree m_calib;
    KapRegionTree m_regions;
    KapRuleTable m_rules;
    KapModuleFilter m_filter;   // the global filter of the first module, written back when edited
    tagTourSplitCaps m_splitCaps{};

    // Device records of the last load.
    MasterSlaveTrackerCapsRecord m_trackerCaps{};
    std::unique_ptr<tagVideoAnalyseCaps> m_analyseCaps;
    BasicEventHandlerCapsRecord m_eventHandlerCaps{};
    IntelliCapsRecord m_intelliCaps{};
    std::unique_ptr<tagSceneCaps> m_currentSceneCaps;
    CalibPointsRecord m_calibPoints{};
    MasterSlaveTrackerGlobalRecord m_trackerGlobal{};
    AnalyseGlobalRecord m_analyseGlobal{};
    std::unique_ptr<AnalyseModuleRecord> m_analyseModule;
    KapRuleBuffer m_analyseRule;
    KapFieldBinder m_trackerFields;   // the tracking options of m_trackerGlobal
    KapFieldBinder m_sceneFields;     // jitter and de-jitter of m_analyseGlobal
    KapFieldBinder m_moduleFields;    // detection balance and sensitivity of the first module

    QTabWidget* m_tabMainWidget = nullptr;
    QComboBox* m_cmbSceneType = nullptr;
    QMasterSlaveCalibWidget* m_widMasterSlaveCalib = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QDoubleSpinBox* m_dspVerRealLength = nullptr;
    QDoubleSpinBox* m_dspHorRealLength = nullptr;
    QTreeWidget* m_trCalibDetail = nullptr;
    QObjectFilterWidget* m_widObjFilterConfig = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QTableWidget* m_tblRulesWidget = nullptr;
    QWidget* m_customObjFilterPage = nullptr;
    QLabel* m_labJitter = nullptr;
    QSpinBox* m_spJitter = nullptr;
    QSlider* m_hSliderSensitivity = nullptr;
    QCheckBox* m_ckDejitter = nullptr;
    QLabel* m_labDetectBalance = nullptr;
    QComboBox* m_cmbDetectBalance = nullptr;
    QComboBox* m_cmbZoomType = nullptr;
    QComboBox* m_cmbTrackingMode = nullptr;
    QSpinBox* m_spPollTrackTime = nullptr;
    QSpinBox* m_spSelectPointTrackTime = nullptr;
    QSlider* m_hsTrackZoomLevel = nullptr;
};
