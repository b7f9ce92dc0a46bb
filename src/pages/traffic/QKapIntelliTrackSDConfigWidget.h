// The intelli-track page of a speed dome that patrols a street for parking
// and traffic offences: the tracking switch, the scene type and the scene
// category; the scenes, the scene choice or tour, the lanes and the rules of
// each scene are edited in the embedded QIntelliTrackParkingWidget. It reads
// the capabilities, "IntelliTrackScene", "VideoAnalyseGlobal" and
// "VideoAnalyseRule", and writes the three, all or nothing. Only the scene
// type "Traffic" is configured.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"
#include "SceneRecords.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QIntelliTrackParkingWidget;
class QRuleConfigDialog;
class QStackedWidget;

class QKapIntelliTrackSDConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapIntelliTrackSDConfigWidget(QWidget* parent = nullptr);
    ~QKapIntelliTrackSDConfigWidget() override;

    // The shared rule dialog (not owned).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    KAP_PAGE_OPERATIONS;
    bool LoadDeviceConfig() override;
    bool SaveConfig() override;

    // Apply and Save configure the scene type "Traffic" only; any other is
    // refused with a warning and the failure result.
    void on_m_btnApply_clicked() override;
    void on_m_btnSave_clicked() override;

    QIntelliTrackParkingWidget* ParkingPage() const { return m_wParkingPage; }
    // The scene type the global record names.
    QString SceneType() const { return m_sceneType; }

public slots:
    void on_m_cmbCategory_currentIndexChanged(int index);

private:
    void DeclareConfigs();
    bool SelectSceneCaps();
    bool CheckSceneCount();
    void FillSceneTypes();
    void FillCategories();
    bool IsTraffic() const;
    bool RefuseOtherSceneType();

    QCheckBox* m_ckTrackEnable = nullptr;
    QComboBox* m_cmbSceneType = nullptr;
    QComboBox* m_cmbCategory = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QIntelliTrackParkingWidget* m_wParkingPage = nullptr;

    QPointer<QRuleConfigDialog> m_pRuleDialog;     // shared, not owned
    bool m_bCategoryLive = true;
    bool m_bPackFailed = false;
    QString m_sceneType;

    // The device's records (allocated once with the page).
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    BasicEventHandlerCapsRecord m_eventCaps{};
    IntelliCapsRecord m_linkage{};
    tagTourSplitCaps m_splitCaps{};
    tagSceneCaps m_sceneCaps{};                    // copy of the current scene type's capabilities
    IntelliTrackSceneRecord m_sceneRecord{};
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    KapRuleBuffer m_ruleRecord;
};
