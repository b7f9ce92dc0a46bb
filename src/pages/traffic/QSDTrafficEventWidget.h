// The speed-dome sub-page of the intelli-track traffic page: up to three
// scenes on PTZ presets (the scene table with its PTZ pad), and per scene its
// lanes (drive direction and direction names), detect region with exclude
// regions, calibration area with its device test, reference sizes, rules
// with flow rules and day/night times (half-hour steps). Every tab shows the
// current scene through the shared traffic editors; the other scenes live in
// the per-scene model (KapDomeSceneRecords). It edits the owning page's records and
// never reads or writes the device configuration itself.
#pragma once

#include "FrameRecords.h"
#include "KapDomeSceneRecords.h"
#include "KapPtzPad.h"
#include "KapSceneTable.h"
#include "KapTrafficSubPage.h"

#include <QByteArray>

class QPTZDrawWidget;
class QSlider;
class QTableWidget;

class QSDTrafficEventWidget : public KapTrafficSubPage
{
    Q_OBJECT
public:
    explicit QSDTrafficEventWidget(QWidget* parent = nullptr);
    ~QSDTrafficEventWidget() override;

    // Built by the UI loader: loads "QSDTrafficEventWidget.ui" from stylePath.
    void SetViewStyle(QString stylePath, const QString& styleSheet) override;
    bool IsValid() const override;

    // The owning page's scene record (not owned; its other records: SetRecords).
    void SetSceneRecord(IntelliTrackSceneRecord* scenes) { m_pSceneRecord = scenes; }
    // The PTZ target of the presets: the device's login and channel, or a
    // video platform's handle and the camera's id text (platformCamera not empty).
    void SetPtzTarget(long long handle, int channel, const QString& platformCamera = QString());

    // Load steps (pool thread: records only): the scenes, then their rules;
    // false fails the owning page's load.
    bool ReadScenes();
    bool ReadSceneRules();
    // The owning page's steps.
    void ClearContent() override;
    void ShowContent();
    bool CheckContent();
    void PackContent();
    void SetCalibModified(bool modified);

    // The checks of a scene: row -1 the names of every scene, else that
    // row's; the rest for the current scene. silent: no message.
    bool CheckScene(int row, bool silent);

    // For tests and the demo.
    KapSceneTable* Scenes() { return &m_scenes; }

public slots:
    void on_m_btnAddScene_clicked();
    void on_m_btnSaveScene_clicked();
    void on_m_btnDeleteScene_clicked();
    void on_m_hsSpeed_valueChanged(int value);

private:
    void FindWidgets() override;
    void SetUpWidgets() override;
    void AddVideoWindows(QKapVideoOperator* video) override;
    QDrawWidget* ViewOfTab(int index) const override;
    void SetSlotsEnabled(bool enabled) override;
    void SetUpRuleTable();
    void OnCurrentSceneChanged(int sceneId, int previousId);
    void OnSceneRemoving(int row, int sceneId);
    void StashScene(int sceneId);
    void ShowScene(int sceneId);
    bool MayAddRule();
    bool CheckRules(bool silent);

    QPTZDrawWidget* m_videoWidget_PTZScene = nullptr;
    QTableWidget* m_tblSceneWidget = nullptr;
    QSlider* m_hsSpeed = nullptr;
    QList<QComboBox*> m_sceneBoxes;               // lane, detect, calibration, reference size, rule, parameters
    KapPtzPad m_ptzPad;

    long long m_lPtzHandle = 0;
    int m_nPtzChannel = 0;
    QByteArray m_ptzCamera;                       // a platform camera's id text (kept: its address is passed)

    QShapeOperator m_opScene;
    KapSceneTable m_scenes;
    KapDomeSceneRecords m_model;
    int m_nShownScene = -1;

    IntelliTrackSceneRecord* m_pSceneRecord = nullptr;
};
