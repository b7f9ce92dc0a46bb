// The speed-dome sub-page of the intelli-track traffic page: up to three
// scenes on PTZ presets (the scene table with its PTZ pad), and per scene its
// lanes (drive direction and direction names), detect region with exclude
// regions, calibration area with its device test, reference sizes, rules
// with flow rules and day/night times (half-hour steps). Every tab shows the
// current scene through the shared traffic editors; the other scenes live in
// the per-scene model (KapDomeScenes). It edits the owning page's records and
// never reads or writes the device configuration itself.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "KapDomeScenes.h"
#include "KapSceneTable.h"
#include "KapSettingTypes.h"
#include "KapTrafficEditors.h"
#include "KapTrafficFlowRules.h"

#include <QButtonGroup>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QLineEdit;
class QPTZDrawWidget;
class QRuleConfigDialog;
class QSlider;
class QTableWidget;
class QTreeWidget;

class QSDTrafficEventWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QSDTrafficEventWidget(QWidget* parent = nullptr);
    ~QSDTrafficEventWidget() override;

    // Built by the UI loader: loads "QSDTrafficEventWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool IsValid() const;

    // The owning page's records and dialog (not owned).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetCapsRecords(tagVideoAnalyseCaps* caps, tagTourSplitCaps* splitCaps, tagSceneCaps* scene);
    void SetRecords(IntelliTrackSceneRecord* scenes, AnalyseGlobalRecord* global, AnalyseModuleRecord* module,
                    KapRuleBuffer* rules, TrafficFlowStatRecord* flow);
    // The analysis device (calibration test) and the PTZ target of the
    // presets: the device's login and channel, or a video platform's handle
    // and the camera's id text (platformCamera not empty).
    void SetLoginInfo(long long loginHandle, int channel);
    void SetPtzTarget(long long handle, int channel, const QString& platformCamera = QString());
    void SetVideoOperator(QKapVideoOperator* video);

    // Load steps (pool thread: records only): the scenes, then their rules;
    // false fails the owning page's load.
    bool ReadScenes();
    bool ReadSceneRules();
    // The owning page's steps.
    void Refresh();
    void ClearContent();
    void ResetTabs();
    void ShowContent();
    void ShowVideo();
    bool CheckContent();
    void PackContent();
    void SetCalibModified(bool modified);

    // The checks of a scene: row -1 the names of every scene, else that
    // row's; the rest for the current scene. silent: no message.
    bool CheckScene(int row, bool silent);

    // For tests and the demo.
    KapSceneTable* Scenes() { return &m_scenes; }
    KapLaneTable* LaneTable() { return &m_editors.Lanes(); }
    KapRuleTable* RuleTable() { return &m_editors.Rules(); }
    QShapeOperator* LaneShapes() { return m_editors.LaneShapes(); }
    QShapeOperator* DetectShapes() { return m_editors.DetectShapes(); }
    QShapeOperator* CalibShapes() { return m_editors.CalibShapes(); }
    QShapeOperator* ReferShapes() { return m_editors.ReferShapes(); }
    QShapeOperator* RuleShapes() { return m_editors.RuleShapes(); }
    bool IsCalibModified() const { return m_editors.Calib().IsModified(); }

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_btnAddScene_clicked();
    void on_m_btnSaveScene_clicked();
    void on_m_btnDeleteScene_clicked();
    void on_m_hsSpeed_valueChanged(int value);
    void on_m_cmbDriveDirection_currentIndexChanged(int index);
    void on_m_edtUpGoing_textEdited(const QString& text);
    void on_m_edtDownGoing_textEdited(const QString& text);

private:
    void FindWidgets();
    void SetUpWidgets();
    void SetUpRuleTable();
    void SetSlotsEnabled(bool enabled);
    void OnCurrentSceneChanged(int sceneId, int previousId);
    void OnSceneRemoving(int row, int sceneId);
    void StashScene(int sceneId);
    void ShowScene(int sceneId);
    void ShowLane(tagLaneParam* lane);
    tagLaneParam* CurrentLane();
    QDrawWidget* ViewOfTab(int index) const;
    bool MayAddRule() const;
    bool CheckRules(bool silent);
    bool CheckRuleLanes(bool silent);
    QWidget* MessageParent();
    bool Refuse(bool silent, const QString& text);

    QWidget* m_pForm = nullptr;
    QPTZDrawWidget* m_videoWidget_PTZScene = nullptr;
    QTableWidget* m_tblSceneWidget = nullptr;
    QSlider* m_hsSpeed = nullptr;
    QList<QComboBox*> m_sceneBoxes;               // lane, detect, calibration, reference size, rule, parameters
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;
    QTreeWidget* m_trDetectRegion = nullptr;
    QButtonGroup m_ptzButtons;

    QPointer<QRuleConfigDialog> m_pRuleDialog;
    QKapVideoOperator* m_pVideo = nullptr;        // the owning page's
    DeviceSdkAdapter m_device;                    // presets and the calibration test
    long long m_lLoginHandle = 0;
    int m_nChannel = 0;
    long long m_lPtzHandle = 0;
    int m_nPtzChannel = 0;
    QByteArray m_ptzCamera;                       // a platform camera's id text (kept: its address is passed)
    bool m_bSlotsEnabled = true;

    QShapeOperator m_opScene;
    KapTrafficEditors m_editors;
    KapTrafficFlowRules m_flow;                   // the shown scene's flow rules
    KapSceneTable m_scenes;
    KapDomeScenes m_model;
    int m_nShownScene = -1;

    tagVideoAnalyseCaps* m_pCaps = nullptr;
    tagTourSplitCaps* m_pSplitCaps = nullptr;
    tagSceneCaps* m_pScene = nullptr;
    IntelliTrackSceneRecord* m_pSceneRecord = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    AnalyseModuleRecord* m_pModule = nullptr;
    KapRuleBuffer* m_pRules = nullptr;
    TrafficFlowStatRecord* m_pFlow = nullptr;
};
