// Vehicle plate recognition on one analytics channel: a pre-line and up to
// eight lanes drawn over the live video, a detect region over a second view
// of the same video, the plate province hint, the analyse mode (car head or
// car tail), the camera height, the near and far distances and the weekly
// schedule of the channel's recognition rule.
#pragma once

#include "QIKapBaseConfigWidget.h"

#include "AnalyseCapsRecords.h"
#include "GlobalRecords.h"
#include "KapFieldBinder.h"
#include "KapLateTabs.h"
#include "KapRuleBuffer.h"
#include "QShapeOperator.h"
#include "RuleRecords.h"

#include <QList>
#include <QPoint>

#include <memory>
#include <vector>

class QConfigDialog;
class QDoubleSpinBox;
class QDrawWidget;
class QIShapeBase;
class QListWidget;
class QListWidgetItem;
class QShapeRegion;
class QTabWidget;

class QKapPlateConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    enum { MaxLanes = KAP_MAX_GLOBAL_LANES };
    // Rule type of the recognition rule in the channel's rule list.
    enum { RecognitionRuleType = 2 };

    explicit QKapPlateConfigWidget(QWidget* parent = nullptr);
    ~QKapPlateConfigWidget() override;

    // Set by the page factory: the shared schedule dialog and the host's
    // analyse mode (0: the page also edits the recognition rule's schedule).
    void SetTimeConfigDialog(QConfigDialog* pDialog);
    void SetAnalyseModeRef(int* pMode);

    KAP_PAGE_OPERATIONS;

    // Near and far distances: shown in metres with two decimals, stored in
    // hundredths, rounded to the nearest.
    static int32_t DistanceToStored(double shown);
    static double StoredToDistance(int32_t stored);

    // For tests and tools.
    QShapeOperator* LaneOperator() { return &m_laneOperator; }
    QShapeOperator* DetectOperator() { return &m_detectOperator; }
    int PreLineCount() const { return m_nPreLineNum; }
    int LaneCount() const { return m_nLaneNum; }
    QShapeRegion* DetectRegion() const { return m_pDetectRegion; }
    const tagRuleRecord& RecognitionRule() const { return m_ruleDetail; }

public slots:
    void CurLaneLineShapeChanged(QIShapeBase* pCurrent, QIShapeBase* pPrevious);
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_listLaneLineWidget_currentItemChanged(QListWidgetItem* pCurrent, QListWidgetItem* pPrevious);
    void on_m_listLaneLineWidget_itemSelectionChanged();
    void on_m_btnAddPreLine_clicked();
    void on_m_btnAddLaneLine_clicked();
    void on_m_btnRedrawLaneLine_clicked();
    void on_m_btnDeleteLaneLine_clicked();
    void on_m_btnTimeSetting_clicked();

public:
    // The detect tab's buttons: the tab stands apart until first chosen, so
    // the page connects them itself (not slots: connecting by name would not
    // reach them).
    void on_m_btnAddDetect_clicked();
    void on_m_btnRedrawDetect_clicked();
    void on_m_btnDeleteDetect_clicked();

private:
    enum LaneLineKind { LaneKind = 0, PreLineKind = 2 };
    // Device points a shape was created from, with the pixels they became:
    // while the shape still has those pixels it is written back with the
    // device's own points, so showing a shape never moves it.
    struct KeptPoints {
        QList<QPoint> shown;
        std::vector<tagDevicePoint> first;
        std::vector<tagDevicePoint> second;
    };
    struct LaneLineEntry {
        int kind;
        QIShapeBase* shape;
        KeptPoints kept;
        // Index of the loaded lane entry this row shows (-1: added here): its
        // fields the page does not edit are saved with the row, wherever the
        // row has moved to.
        int loaded = -1;
    };
    static KeptPoints Keep(QIShapeBase* pShape, const tagDevicePoint* pFirst, int nFirst,
                           const tagDevicePoint* pSecond = nullptr, int nSecond = 0);
    static bool Unchanged(QIShapeBase* pShape, const KeptPoints& kept);
    static void CopyKept(const std::vector<tagDevicePoint>& from, tagDevicePoint* pTo, int32_t* pCount);

    QListWidgetItem* AddPreLineItem(const tagDevicePoint* pPoints, int nCount);
    QListWidgetItem* AddLaneItem(const tagDevicePoint* pLeft, int nLeftCount, const tagDevicePoint* pRight,
                                 int nRightCount);
    void CreateDetectRegion(const tagDevicePoint* pPoints, int nCount);
    void ClearLaneList();
    void ShowLanesAndGlobal();
    void ShowModule();
    void ShowRuleSchedule();
    void PackGlobal();
    void PackModule();
    void PackRuleSchedule();
    void ExportPreLine(QListWidgetItem* pItem, tagDevicePoint* pPoints, int32_t* pCount);
    void ExportLane(QListWidgetItem* pItem, tagDevicePoint* pLeft, int32_t* pLeftCount, tagDevicePoint* pRight,
                    int32_t* pRightCount);
    void SetupSpinBoxes();
    void SetupCombos();
    void RenumberLanes();
    void InitRecognitionRule(tagRuleRecord* pRule) const;
    static LaneLineEntry* EntryOf(QListWidgetItem* pItem);
    int AnalyseMode() const { return m_pAnalyseMode ? *m_pAnalyseMode : 0; }

    QTabWidget* m_tabMainWidget = nullptr;
    QDrawWidget* m_videoWidget_Lane = nullptr;
    QListWidget* m_listLaneLineWidget = nullptr;
    QComboBox* m_cmbPlateHints = nullptr;
    QComboBox* m_cmbPlateAnalyseMode = nullptr;
    QPushButton* m_btnTimeSetting = nullptr;
    QDrawWidget* m_videoWidget_Detect = nullptr;
    QDoubleSpinBox* m_dspCameraHeight = nullptr;
    QDoubleSpinBox* m_dspNearDistance = nullptr;
    QDoubleSpinBox* m_dspFarDistance = nullptr;

    QShapeOperator m_laneOperator;
    QShapeOperator m_detectOperator;
    int m_nPreLineNum = 0;
    int m_nLaneNum = 0;
    QShapeRegion* m_pDetectRegion = nullptr;
    KeptPoints m_detectKept;
    bool m_bListFollowsShape = false;
    bool m_bShapeFollowsList = false;
    bool m_bReselectPending = false;
    bool m_bHandlersEnabled = true;

    QConfigDialog* m_pTimeConfigDialog = nullptr;
    int* m_pAnalyseMode = nullptr;

    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    AnalyseGlobalRecord m_globalInfo;
    AnalyseModuleRecord m_moduleInfo;
    KapRuleBuffer m_ruleInfo;                   // as loaded
    KapRuleBuffer m_ruleInfoToSave;             // as packed
    tagRuleRecord m_ruleDetail;                 // the recognition rule being edited
    KapFieldBinder m_globalFields;              // the hint, height and distances of m_globalInfo
    KapLateTabs m_lateTabs;                     // the detect tab, until first chosen
};
