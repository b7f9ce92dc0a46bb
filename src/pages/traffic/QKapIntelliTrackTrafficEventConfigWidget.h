// The intelli-track traffic page: a category box ("SingleScene" for a fixed
// camera, "MultiScene" for a speed dome with preset scenes, kept on the
// device in "IntelliTrackScene") over a stack of two sub-pages. The page owns
// every record, declares its configurations ("IntelliTrackScene",
// "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule",
// "TrafficFlowStat"; the base page reads them and writes them all or
// nothing) and hands them to the sub-pages, which
// edit them in place. The fixed-camera sub-page is QIPCTrafficEventWidget,
// the speed-dome one (up to three preset scenes) QSDTrafficEventWidget.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "QIKapBaseConfigWidget.h"
#include "SceneRecords.h"
#include "TrafficRecords.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QIPCTrafficEventWidget;
class QSDTrafficEventWidget;
class QRuleConfigDialog;
class QStackedWidget;

class QKapIntelliTrackTrafficEventConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    enum Category { SingleScene = 0, MultiScene = 1 };

    explicit QKapIntelliTrackTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QKapIntelliTrackTrafficEventConfigWidget() override;

    // The shared rule dialog (not owned).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);
    // The host's platform: with a handle and channel ids, its device groups
    // are loaded (a failure is reported).
    void SetWebDeviceInfo(long platformHandle, QStringList deviceIds);

    KAP_PAGE_OPERATIONS;
    bool LoadDeviceConfig() override;

    int CurrentCategory() const { return m_nCategory; }
    QIPCTrafficEventWidget* IPCPage() const { return m_widIPCConfig; }
    QSDTrafficEventWidget* SDPage() const { return m_widSDConfig; }
    long long PlatformHandle() const { return m_lPlatformHandle; }
    // The platform id of the current channel ("" past the host's list or without a platform).
    QString PlatformChannelId() const;

public slots:
    void on_m_cmbCategory_currentIndexChanged(int index);

private:
    // The configurations of the page, declared once in their order for the load and the save.
    void DeclareConfigs();
    void EmptyConfiguration();
    void UpdateSceneConfig();
    // The speed-dome sub-page stands apart from the stack (no parent: the
    // page's show does not style it), an empty stand-in in its place, until
    // its category is first shown.
    void HoldBackSDPage();
    void JoinSDPage();
    void DeleteSDPageHeldBack();

    QComboBox* m_cmbCategory = nullptr;
    QStackedWidget* m_stackedConfigWidget = nullptr;
    QIPCTrafficEventWidget* m_widIPCConfig = nullptr;
    QSDTrafficEventWidget* m_widSDConfig = nullptr;
    QWidget* m_sdStandIn = nullptr;                // in the stack while the speed-dome sub-page is held back

    QPointer<QRuleConfigDialog> m_pRuleDialog;     // shared, not owned
    long long m_lPlatformHandle = 0;
    QStringList m_platformChannelIds;
    int m_nCategory = SingleScene;
    bool m_bCategoryLive = true;

    // The device's records (allocated once with the page).
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    BasicEventHandlerCapsRecord m_eventCaps{};
    IntelliCapsRecord m_linkage{};
    tagTourSplitCaps m_splitCaps{};
    tagSceneCaps m_sceneCaps{};                    // copy of the "Traffic" scene's capabilities
    IntelliTrackSceneRecord m_scene{};
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    std::unique_ptr<AnalyseModuleRecord> m_pModule;
    KapRuleBuffer m_ruleRecord;
    std::unique_ptr<TrafficFlowStatRecord> m_pFlow;
};
