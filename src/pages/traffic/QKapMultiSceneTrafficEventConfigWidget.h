// The traffic event page of a speed dome that watches several scenes, one
// per PTZ preset: the scene table with the PTZ pad, the lanes, the tour, the
// plate region with its PTZ calibration and the rules, each scene-dependent
// tab showing the current scene. While the page is open the dome's tracker
// works in mode 5; the former mode is written back when the page goes. It
// reads "MasterSlaveTrackerGlobal", "IntelliTrackScene",
// "VideoAnalyseGlobal", "VideoAnalyseCalibrate" and "VideoAnalyseRule", and
// writes the last four, all or nothing, on a pool thread.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapDomeForm.h"
#include "KapDomeEditors.h"
#include "KapLateTabs.h"
#include "KapPlateRegions.h"
#include "KapPtzPad.h"
#include "MasterSlaveRecords.h"
#include "QIKapBaseConfigWidget.h"
#include "QShapeOperator.h"
#include "SceneRecords.h"

#include <QMap>
#include <QPointer>
#include <map>
#include <memory>

class QCheckBox;
class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QLineEdit;
class QObjectFilterWidget;
class QPTZDrawWidget;
class QRadioButton;
class QRuleConfigDialog;
class QShapeRegion;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

class QKapMultiSceneTrafficEventConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapMultiSceneTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QKapMultiSceneTrafficEventConfigWidget() override;

    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    void SetViewStyle(QString stylePath, const QString& styleSheet) override;
    KAP_PAGE_OPERATIONS;
    bool SaveConfig() override;

    // The check chain of the current scene, with messages unless silent.
    bool CheckScene(int sceneRow, bool silent);

    // Back also gives the dome its former work mode (an override of the base's slot, not a slot itself).
    void on_m_btnBack_clicked() override;

    // For tests and the demo.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    KapDomeEditors& Editors() { return m_editors; }
    QShapeOperator* PlateShapes() { return &m_opPlate; }
    bool IsPlateCalibrated(int sceneId) const;
    QKapVideoOperator* VideoOperator() const { return m_lstVideo.value(0); }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_hsSpeed_valueChanged(int value);
    void on_m_hsSpeed_Plate_valueChanged(int value);

private:
    void SetPageReady(bool ready);
    bool HasRuleFormWidgets() const;
    void RestoreWorkMode();
    void DeclareConfigs();
    bool EnterTrackMode();
    bool MayAddRule() const;
    bool ReadSceneModel();
    void ReadRules();
    // Current scene changes: what the tabs show goes back to the model, the new scene is shown.
    void OnCurrentSceneChanged(int sceneId, int previousId);
    void OnSceneRemoving(int row, int sceneId);
    void PackGlobal();
    bool CheckRuleLanes(bool silent);
    bool Refuse(bool silent, const QString& text) const;

    // Form widgets.
    KapDomeForm m_dome;   // the scene and lane widgets
    KapLateTabs m_lateTabs;   // the tabs but the first, until first chosen (they go after the editors below)
    QDrawWidget* m_videoWidget_Tour = nullptr;
    QTableWidget* m_tblTourPosWidget = nullptr;
    QDrawWidget* m_videoWidget_Plate = nullptr;
    QCheckBox* m_ckPlayPausePlate = nullptr;
    QComboBox* m_cmbScene_Plate = nullptr;
    QSlider* m_hsSpeed_Plate = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QComboBox* m_cmbScene_Rule = nullptr;
    QTableWidget* m_tblRulesWidget = nullptr;
    QWidget* m_customObjFilterPage = nullptr;
    QComboBox* m_cmbPlateHints = nullptr;

    QPointer<QRuleConfigDialog> m_pRuleDialog;    // shared, not owned
    KapPtzPad m_ptzPad;
    KapPtzPad m_ptzPadPlate;

    // Shapes: one editor per view (declared before the editors that hold them).
    QShapeOperator m_opScene;
    QShapeOperator m_opTour;
    QShapeOperator m_opPlate;
    bool m_bPageReady = true;

    KapDomeEditors m_editors;   // scenes, tour, the shown scene's lanes and rules, every scene's model
    KapPlateRegions m_plates;

    // The device's records.
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    BasicEventHandlerCapsRecord m_eventCaps{};
    IntelliCapsRecord m_linkage{};
    tagTourSplitCaps m_splitCaps{};
    tagSceneCaps* m_pScene = nullptr;
    MasterSlaveTrackerGlobalRecord m_tracker;     // as read: the mode to go back to
    bool m_bRestoreMode = false;
    IntelliTrackSceneRecord m_sceneRecord{};
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    std::unique_ptr<CalibrateRecord> m_pCalibrate;
    KapRuleBuffer m_ruleRecord;
};
