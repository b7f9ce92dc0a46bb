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
#include "KapLaneTable.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "QIKapBaseConfigWidget.h"
#include "QShapeOperator.h"
#include "TrafficRecords.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
#include "QConfigDialog.h"
class QDoubleSpinBox;
class QLineEdit;
class QObjectFilterWidget;
class QRadioButton;
#include "QRuleConfigDialog.h"
class QShapeLine;
class QShapeRectangular;
class QShapeRegion;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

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
    bool LoadDeviceConfig() override;
    void ShowCapability() override;
    void ClearConfigUI() override;
    void ResetView() override;
    void ShowConfig() override;
    bool CheckConfig() override;
    void PackConfig() override;
    bool SaveConfig() override;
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

    // A row's delete button (the rule table connects the row widgets itself).
    void on_btnDelRuleItem_clicked(int row);

    // For tests and the demo.
    KapLaneTable* LaneTable() { return &m_lanes; }
    KapRuleTable* RuleTable() { return &m_rules; }
    QShapeOperator* LaneShapes() { return &m_opLane; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* CalibShapes() { return &m_opCalib; }
    QShapeOperator* ReferShapes() { return &m_opRefer; }
    QShapeOperator* RuleShapes() { return &m_opRule; }
    QShapeRegion* CalibArea() const { return m_pCalibArea; }
    QShapeLine* TestStaff() const { return m_pTestStaff; }
    QList<QShapeRectangular*> ReferShapeList() const { return m_lstRefer; }
    bool IsCalibModified() const { return m_bCalibModified; }
    const tagSceneCaps* CurrentScene() const { return m_pScene; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnRedrawBG_clicked();
    // Lanes.
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();
    void on_m_btnLaneConfig_clicked();
    void on_m_tblLaneLineWidget_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void on_m_tblLaneLineWidget_itemSelectionChanged();
    void CurLaneLineShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    // Calibration.
    void on_m_btnAddCalib_clicked();
    void on_m_btnRedrawCalib_clicked();
    void on_m_btnDeleteCalib_clicked();
    void on_m_btnSaveCalib_clicked();
    void on_m_btnTestCalib_clicked();
    void CurCalibShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void CalibShapeDrawStateChanged(eDrawState state, eDrawState previous);
    void TestStaffDrawStateChanged(eDrawState state, eDrawState previous);
    // Detect region and reference size.
    void on_m_btnAddDetect_clicked();
    void on_m_btnAddExclude_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();
    void on_m_trDetectRegion_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_trDetectRegion_itemSelectionChanged();
    void CurDetectShapeChanged(QIShapeBase* current, QIShapeBase* previous);
    void on_m_btnAddReferSize_clicked();
    void on_m_btnRedrawReferSize_clicked();
    void on_m_btnClearReferSize_clicked();
    // Rules.
    void on_m_btnAddRule_clicked();
    void on_m_btnRuleConfig_clicked();
    void on_m_btnReDrawRule_clicked();
    void on_m_btnClearRule_clicked();
    void on_m_tblRulesWidget_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_tblRulesWidget_itemSelectionChanged();
    void on_m_cmbRuleType_currentIndexChanged(int index);
    void on_m_edtRuleName_textEdited(const QString& text);
    void on_m_rdGlobalObjFilter_clicked();
    void on_m_rdCustomObjFilter_clicked();

private:
    void SetPageReady(bool ready);
    void RefreshPage();
    void FillTimeCombos();
    void MakeCalibArea(const tagDevicePoint* points, int count);
    void ClearCalibration();
    QShapeRectangular* MakeReferShape(const tagDevicePoint* center, const tagFilterSize* size);
    void ShowReferSizes(const tagModuleInfo& module);
    void PackReferSizes(tagModuleInfo* module) const;
    void ClearReferSizes();
    void UpdateRuleMirrors(bool attach);
    void PackGlobal();
    void PackFlowRules();
    void BuildFlowRuleList();
    void FreeRuleBuffer();
    bool TestCalibration(QPoint start, QPoint end, double* length);
    bool Warn(const QString& text);
    bool IsShapeInsideDetect(QDrawWidget* view, QIShapeBase* shape) const;

    // Form widgets.
    QLabel* m_labSubType = nullptr;
    QComboBox* m_cmbSubType = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QDoubleSpinBox* m_dspVerRealLength = nullptr;
    QDoubleSpinBox* m_dspHorRealLength = nullptr;
    QDrawWidget* m_videoWidget_ReferSize = nullptr;
    QCheckBox* m_ckPlayPauseReferSize = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QTableWidget* m_tblRulesWidget = nullptr;
    QLineEdit* m_edtRuleName = nullptr;
    QComboBox* m_cmbRuleType = nullptr;
    QWidget* m_widObjFilterBG = nullptr;
    QRadioButton* m_rdGlobalObjFilter = nullptr;
    QRadioButton* m_rdCustomObjFilter = nullptr;
    QWidget* m_customObjFilterPage = nullptr;
    QObjectFilterWidget* m_widCustomObjFilterConfig = nullptr;
    QComboBox* m_cmbDayStartHour = nullptr;
    QComboBox* m_cmbDayStartMinute = nullptr;
    QComboBox* m_cmbDayEndHour = nullptr;
    QComboBox* m_cmbDayEndMinute = nullptr;
    QComboBox* m_cmbNightStartHour = nullptr;
    QComboBox* m_cmbNightStartMinute = nullptr;
    QComboBox* m_cmbNightEndHour = nullptr;
    QComboBox* m_cmbNightEndMinute = nullptr;
    QLabel* m_labSwitchMode = nullptr;
    QComboBox* m_cmbSwitchMode = nullptr;

    QPointer<QConfigDialog> m_pConfigDialog;      // shared, not owned
    QPointer<QRuleConfigDialog> m_pRuleDialog;

    // Shapes: five editors, the calibration area, the test staff, the reference rectangles.
    QShapeOperator m_opLane;
    QShapeOperator m_opDetect;
    QShapeOperator m_opCalib;
    QShapeOperator m_opRefer;
    QShapeOperator m_opRule;
    QShapeRegion* m_pCalibArea = nullptr;
    QShapeLine* m_pTestStaff = nullptr;
    QList<QShapeRectangular*> m_lstRefer;
    QList<QRect> m_shownRefer;           // the rectangles as made from the record
    bool m_bCalibModified = false;
    bool m_bCalibShown = false;          // the area was made from the record
    double m_dShownVer = 1.0;            // the real lengths as shown
    double m_dShownHor = 1.0;
    bool m_bPageReady = true;

    KapLaneTable m_lanes;
    KapRegionTree m_regions;
    KapRuleTable m_rules;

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
    std::vector<std::unique_ptr<tagRuleRecord>> m_flowRules;   // flow rules of the last load, by lane
};
