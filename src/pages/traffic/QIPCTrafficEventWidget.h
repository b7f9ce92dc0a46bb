// The fixed-camera sub-page of the intelli-track traffic page: lanes with
// their drive direction and direction names, the detect region with exclude
// regions, one calibration area with its device test, the reference sizes,
// the day/night times (half-hour steps) and the traffic rules with their lane
// links, over five live-video views. It edits the owning page's records in
// place and never reads or writes the device configuration itself; a lane is
// known by its row.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapCalibrationArea.h"
#include "KapDayNightTimes.h"
#include "KapLaneTable.h"
#include "KapReferSizes.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "KapSettingTypes.h"
#include "KapTrafficFlowRules.h"
#include "QShapeOperator.h"
#include "TrafficRecords.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDrawWidget;
class QIShapeBase;
class QKapVideoOperator;
class QLineEdit;
class QRuleConfigDialog;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTreeWidget;

class QIPCTrafficEventWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QIPCTrafficEventWidget(QWidget* parent = nullptr);
    ~QIPCTrafficEventWidget() override;

    // Built by the UI loader: loads "QIPCTrafficEventWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool IsValid() const;

    // The owning page's records and dialog (not owned; they outlive the sub-page's use).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetCapsRecords(tagVideoAnalyseCaps* caps, tagTourSplitCaps* splitCaps, tagSceneCaps* scene);
    void SetGlobalRecord(AnalyseGlobalRecord* global) { m_pGlobal = global; }
    void SetModuleRecord(AnalyseModuleRecord* module) { m_pModule = module; }
    void SetRuleRecord(KapRuleBuffer* rules) { m_pRules = rules; }
    void SetFlowRecord(TrafficFlowStatRecord* flow) { m_pFlow = flow; }
    void SetLoginInfo(long long loginHandle, int channel);
    void SetVideoOperator(QKapVideoOperator* video);

    // The owning page's steps, in its order.
    void ReadFlowStatistics();   // load step (pool thread: records only)
    void Refresh();
    void ClearContent();
    void ResetTabs();
    void ShowContent();
    void ShowVideo();
    bool CheckContent();
    void PackContent();
    void SetCalibModified(bool modified) { m_calib.SetModified(modified); }

    // The checks before a save, in their order.
    bool CheckLaneLines();
    bool CheckDetectRegion();
    bool CheckCalibRegion();
    bool CheckReferSize();
    bool CheckRuleNames();
    bool CheckRuleLanes();
    bool CheckBrightDimTime();
    bool CheckShapesInDetect();
    // The first free "Rule%1" (n from 1 to the rule limit), or empty.
    QString NewRuleName() const;

    // For tests and the demo.
    KapLaneTable* LaneTable() { return &m_lanes; }
    KapRegionTree* RegionTree() { return &m_regions; }
    KapRuleTable* RuleTable() { return &m_rules; }
    QShapeOperator* LaneShapes() { return &m_opLane; }
    QShapeOperator* DetectShapes() { return &m_opDetect; }
    QShapeOperator* CalibShapes() { return &m_opCalib; }
    QShapeOperator* ReferShapes() { return &m_opRefer; }
    QShapeOperator* RuleShapes() { return &m_opRule; }
    bool IsCalibModified() const { return m_calib.IsModified(); }

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnRedrawBG_clicked();
    void on_m_cmbDriveDirection_currentIndexChanged(int index);
    void on_m_edtUpGoing_textEdited(const QString& text);
    void on_m_edtDownGoing_textEdited(const QString& text);

private:
    void FindWidgets();
    void SetUpWidgets();
    void SetUpRuleTable();
    void SetSlotsEnabled(bool enabled);
    void ShowLane(tagLaneParam* lane);
    void SetRuleMirrors(QIShapeBase* detect);
    QDrawWidget* ViewOfTab(int index) const;
    QWidget* MessageParent();
    bool Refuse(const QString& text);

    QWidget* m_pForm = nullptr;
    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QTableWidget* m_tblLaneLineWidget = nullptr;
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QDrawWidget* m_videoWidget_Calib = nullptr;
    QCheckBox* m_ckPlayPauseCalib = nullptr;
    QDrawWidget* m_videoWidget_ReferSize = nullptr;
    QCheckBox* m_ckPlayPauseReferSize = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;

    QPointer<QRuleConfigDialog> m_pRuleDialog;
    QKapVideoOperator* m_pVideo = nullptr;        // the owning page's
    DeviceSdkAdapter m_device;                    // calibration test, background redraw
    long long m_lLoginHandle = 0;
    int m_nChannel = 0;
    bool m_bSlotsEnabled = true;

    // Shapes: five editors (declared before the editors that hold them).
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
    KapTrafficFlowRules m_flow;

    // The owning page's records.
    tagVideoAnalyseCaps* m_pCaps = nullptr;
    tagTourSplitCaps* m_pSplitCaps = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
    KapRuleBuffer* m_pRules = nullptr;
    TrafficFlowStatRecord* m_pFlow = nullptr;
};
