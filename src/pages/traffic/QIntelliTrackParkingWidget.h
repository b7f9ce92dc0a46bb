// The scene editor of the intelli-track speed dome page: the scenes (PTZ
// presets) with the PTZ pad and speed, the scene watched alone or the tour
// over the scenes, and per scene its lanes (with line types) and its U-turn,
// retrograde, parking and over-yellow-line rules, over four live-video views.
// It edits the owning page's records in place and talks to the device only
// for presets and PTZ movement. The load step reads records only; the lanes
// and rules are built on the GUI thread when a scene is shown.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "FrameRecords.h"
#include "KapDomeForm.h"
#include "KapDomeEditors.h"
#include "GlobalRecords.h"
#include "KapLateTabs.h"
#include "KapPtzPad.h"
#include "KapSceneChoice.h"
#include "QShapeOperator.h"
#include "SceneRecords.h"

#include <QWidget>

class QComboBox;
class QDrawWidget;
class QKapVideoOperator;
class QPTZDrawWidget;
class QRuleConfigDialog;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

class QIntelliTrackParkingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QIntelliTrackParkingWidget(QWidget* parent = nullptr);
    ~QIntelliTrackParkingWidget() override;

    // Built by the UI loader: loads "QIntelliTrackParkingWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet);
    bool IsValid() const;

    // The owning page's records and dialog (not owned).
    void SetCapabilities(const tagVideoAnalyseCaps* caps, const tagTourSplitCaps* splitCaps, const tagSceneCaps* scene);
    void SetSceneRecord(IntelliTrackSceneRecord* record) { m_pSceneRecord = record; }
    void SetGlobalRecord(AnalyseGlobalRecord* global) { m_pGlobal = global; }
    void SetRuleRecord(KapRuleBuffer* rules) { m_pRules = rules; }
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    void SetDeviceInfo(long long login, int channel);
    void SetVideoOperator(QKapVideoOperator* video);
    void SetActive(bool active);

    // The owning page's steps, in its order.
    void ReadModel();            // load step (pool thread: records only)
    void FillRuleTypes();
    void SetSceneMode(const QString& mode);
    void ShowSceneConfig();
    void StartPtzVideo();
    void ResetTabs();
    // The tabs but the current one stand apart until first chosen (styled
    // then, not with the page): called by the owning page on its own form.
    void HoldBackTabs();
    void ClearConfig();
    bool CheckConfig();
    void PackSceneRecord(IntelliTrackSceneRecord* record) const;
    // False, with the record unchanged, when a scene of the list has no lane list.
    bool PackLanes(AnalyseGlobalRecord* global) const;
    void PackRules(KapRuleBuffer* rules);

    // The checks of the current scene, in their order (row -1: every scene name).
    bool CheckScene(int row, bool silent);
    bool CheckLaneNumbers(bool silent);

    // For tests and the demo.
    void JoinLateTabs() { m_lateTabs.JoinAll(); }
    KapDomeEditors& Editors() { return m_editors; }
    KapSceneChoice* Choice() { return &m_choice; }
    QString SceneMode() const { return m_sceneMode; }

public slots:
    void on_m_tabMainWidget_currentChanged(int index);
    void on_m_hsSpeed_valueChanged(int value);
    void on_m_btnDeleteLaneLine_clicked();

private:
    void SetUpTexts();
    void DropForm();
    void FindWidgets();
    void SetUpWidgets();
    void OnCurrentSceneChanged(int sceneId, int previousId);
    void OnSceneRemoving(int row, int sceneId);
    void OnLaneRemoved(int row);
    bool MayAddRule() const;
    QWidget* MessageParent() const;

    QWidget* m_pForm = nullptr;
    KapDomeForm m_dome;   // the scene and lane widgets
    KapLateTabs m_lateTabs;   // its tabs, until first chosen (they go after the editors below)
    QWidget* m_wTourPage = nullptr;
    QWidget* m_videoWidget_Tour = nullptr;
    QStackedWidget* m_stackedTourWidget = nullptr;
    QTableWidget* m_tblTourPosWidget = nullptr;
    QTableWidget* m_tblSingleSceneWidget = nullptr;
    QStackedWidget* m_stackedRuleWidget = nullptr;
    QWidget* m_ruleInfoPage = nullptr;
    QDrawWidget* m_videoWidget_Rule = nullptr;
    QComboBox* m_cmbScene_Rule = nullptr;
    QComboBox* m_cmbPlateHints = nullptr;

    DeviceSdkAdapter m_device;
    long long m_lLoginHandle = 0;
    int m_nChannel = 0;
    QKapVideoOperator* m_pVideo = nullptr;
    KapPtzPad m_ptzPad;
    QString m_sceneMode;
    bool m_bActive = false;

    QShapeOperator m_opScene;
    QShapeOperator m_opTour;
    KapDomeEditors m_editors;   // scenes, tour, the shown scene's lanes and rules, every scene's model
    KapSceneChoice m_choice;

    const tagVideoAnalyseCaps* m_pCaps = nullptr;
    const tagTourSplitCaps* m_pSplitCaps = nullptr;
    const tagSceneCaps* m_pScene = nullptr;
    IntelliTrackSceneRecord* m_pSceneRecord = nullptr;
    AnalyseGlobalRecord* m_pGlobal = nullptr;
    KapRuleBuffer* m_pRules = nullptr;
};
