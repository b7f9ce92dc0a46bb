// The master-slave traffic event page: a road camera pair, the fixed master
// on an even channel and its PTZ slave dome on the next odd one. On a master
// channel the page shows the parking widget (calibration with the slave,
// lanes, detect region, object filter, parking rules) and reads and writes
// the slave's calibration points, "MasterSlaveTrackerGlobal",
// "VideoAnalyseGlobal", "VideoAnalyseModule" and "VideoAnalyseRule"; on a
// slave channel it shows the slave plate widget (detect region, plate hint)
// and reads and writes only "VideoAnalyseGlobal" and "VideoAnalyseModule".
// Every step goes by the parity of the current channel. The page owns the
// records and declares its configurations; the base page reads them and
// writes them all or nothing.
#pragma once

#include "AnalyseCapsRecords.h"
#include "DeviceSdkRecords.h"
#include "FrameRecords.h"
#include "GlobalRecords.h"
#include "KapRuleBuffer.h"
#include "MasterSlaveRecords.h"
#include "QIKapBaseConfigWidget.h"

#include <QPointer>
#include <memory>

class QMasterSlaveParkingWidget;
class QRuleConfigDialog;
class QSlavePlateWidget;
class QStackedWidget;

class QKapMasterSlaveTrafficEventConfigWidget : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    explicit QKapMasterSlaveTrafficEventConfigWidget(QWidget* parent = nullptr);
    ~QKapMasterSlaveTrafficEventConfigWidget() override;

    // The shared rule dialog (not owned).
    void SetRuleConfigDialog(QRuleConfigDialog* dialog);

    KAP_PAGE_OPERATIONS;

    // An even channel is a master, an odd one its slave.
    bool IsMasterChannel() const { return Channel() % 2 == 0; }
    QMasterSlaveParkingWidget* ParkingPage() const { return m_masterSlaveParkingPage; }
    QSlavePlateWidget* SlavePlatePage() const { return m_slavePlatePage; }
    const CalibPointsRecord& CalibPoints() const { return m_calibPoints; }

private:
    void DeclareConfigs();
    void TrackModeWritten(const MasterSlaveTrackerGlobalRecord& record);

    QStackedWidget* m_stackedConfigWidget = nullptr;
    QMasterSlaveParkingWidget* m_masterSlaveParkingPage = nullptr;
    QSlavePlateWidget* m_slavePlatePage = nullptr;
    QPointer<QRuleConfigDialog> m_pRuleDialog;   // shared, not owned

    // The device's records (allocated once with the page).
    MasterSlaveTrackerCapsRecord m_trackerCaps{};
    std::unique_ptr<tagVideoAnalyseCaps> m_pCaps;
    BasicEventHandlerCapsRecord m_eventCaps{};
    IntelliCapsRecord m_linkage{};
    tagTourSplitCaps m_splitCaps{};
    tagSceneCaps m_sceneCaps{};                  // copy of the "Traffic" scene's capabilities
    CalibPointsRecord m_calibPoints{};           // of the slave channel
    MasterSlaveTrackerGlobalRecord m_trackerGlobal{};
    std::unique_ptr<AnalyseGlobalRecord> m_pGlobal;
    std::unique_ptr<AnalyseModuleRecord> m_pModule;
    KapRuleBuffer m_ruleRecord;
};
