#include "QKapSettingWidget.h"

#include "DeviceSdkAdapter.h"
#include "KapMessage.h"
#include "RealPlayPlatformMode.h"
#include "KapModuleWidgets.h"
#include "QConfigDialog.h"
#include "QKapIPCConfig.h"
#include "QKapSDConfig.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapMessageBox.h"
#include "QKapUiLoader.h"
#include "QRuleConfigDialog.h"
#include "QStyleSheetReader.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <QStackedWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <cstring>

namespace {
// Device type names and the page each selects; configuration type 0 picks
// the page from this table. A type of -1 names a device that is refused.
const struct {
    const char* deviceType;
    int configType;
} s_deviceTypes[] = {
    {"ZQ-ITC-TrafficEvent", KapConfigTrafficEvent},
    {"ZQ-ITC-TrafficDome", KapConfigTrafficEvent},
    {"ZQ-IPC-PeopleCount", KapConfigPeopleCounter},
    {"ZQ-MST-TrafficEvent", KapConfigMasterSlaveTrafficEvent},
    {"ZQ-MST-Tracker", KapConfigMasterSlave},
    {"ZQ-ITC-MultiScene", KapConfigMultiSceneTrafficEvent},
    {"ZQ-ITC-ParkingDome", KapConfigIntelliTrackSD},
    {"ZQ-ITC-PlateRecognition", KapConfigPlate},
    {"ZQ-IVS-FaceDetect", KapConfigFace},
    {"ZQ-NVR-Storage", -1},
};

const char* const s_pageStyleKeys[] = {
    "KapConfig", "KapFaceConfig", "KapIntelliTrackSDConfig", "KapMasterSlaveConfig", "KapPlateConfig",
    "KapPlatePicConfig", "KapTrafficEventConfig", "KapMultiSceneTrafficEventConfig",
    "KapMasterSlaveTrafficEventConfig", "KapPeopleCounterConfig", "KapIntelliTrackTrafficEventConfig",
    "KapSmartIPCConfig", "KapSDConfig", "DeviceRuleConfig",
};

bool isDeviceConfigType(int type)
{
    return type == KapConfigSmartIPC || type == KapConfigSD || type == KapConfigIPC;
}
}  // namespace

QKapSettingWidget::QKapSettingWidget(QWidget* parent)
    : QWidget(parent)
{
    m_pDeviceAccessor = new DeviceSdkAdapter;
    m_pAnalyseChannels = new int(0);
    m_pAnalyseMode = new int(0);
    RegisterKapModuleWidgets();
    m_pRuleConfigDialog = new QRuleConfigDialog(this);
    m_pRuleConfigDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pConfigDialog = new QConfigDialog(this);
    m_pConfigDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_pMessageBox = new QKapMessageBox(this);
    connect(&m_loadWatcher, &QFutureWatcher<bool>::finished, this, &QKapSettingWidget::ShowKapConfigWidget);
}

QKapSettingWidget::~QKapSettingWidget()
{
    // Nothing that a task still uses may go: end the device task, then the
    // page's own load, before the members and children are destroyed.
    StopDeviceInfoTask();
    DeleteConfigPages();
    delete m_pDeviceAccessor;
    delete m_pAnalyseChannels;
    delete m_pAnalyseMode;
    delete[] m_pChannelIds;
}

void QKapSettingWidget::StopDeviceInfoTask()
{
    if (m_loadWatcher.isRunning()) {
        m_loadWatcher.cancel();
        m_loadWatcher.waitForFinished();
    }
    std::lock_guard<std::mutex> ended(m_infoMutex);
}

void QKapSettingWidget::DeleteConfigPages()
{
    if (m_pDeviceConfig) {
        delete m_pDeviceConfig;
        m_pDeviceConfig = nullptr;
    }
    if (m_pConfigWidget) {
        m_pConfigWidget->ClosePlayRegion();
        delete m_pConfigWidget;
        m_pConfigWidget = nullptr;
    }
}

void QKapSettingWidget::SetViewStyle(QString stylePath, QString styleFile)
{
    m_strStylePath = stylePath;
    m_strStyleFile = styleFile;
    LoadUI(m_strStylePath);

    QStyleSheetReader reader;
    reader.Load(stylePath + QLatin1Char('/') + styleFile);
    const auto style = [&](const char* key) { return reader.GetStyle(QLatin1String(key), stylePath); };
    m_pRuleConfigDialog->SetViewStyle(stylePath, style("RuleConfig"));
    m_pConfigDialog->SetViewStyle(stylePath, style("Config"));
    m_pMessageBox->SetViewStyle(stylePath, style("MessageBox"));
    setStyleSheet(style("KapSetting"));

    m_movie.setFileName(stylePath + QLatin1Char('/') + QStringLiteral("load.gif"));
    // Every request restarts the animation from its first frame; kept frames
    // spare reopening and decoding the file each time.
    m_movie.setCacheMode(QMovie::CacheAll);

    m_styleSheets.clear();
    for (const char* key : s_pageStyleKeys)
        m_styleSheets.insert(QLatin1String(key), style(key));
    reader.Close();
}

bool QKapSettingWidget::LoadUI(const QString& uiPath)
{
    if (m_pRootWidget) {
        // The pages live inside the old form.
        DeleteConfigPages();
        m_pRootWidget->setParent(nullptr);
        delete m_pRootWidget;
        m_pRootWidget = nullptr;
    }
    m_kapStackedWidget = nullptr;
    m_kapLoadPage = nullptr;
    m_labLoadMovie = nullptr;
    m_labLoadHint = nullptr;
    m_kapConfigPage = nullptr;

    QKapUiLoader loader;
    loader.SetUiPath(uiPath);
    m_pRootWidget = loader.LoadUi(QStringLiteral("QKapSettingWidget.ui"), this);
    m_kapStackedWidget = findChild<QStackedWidget*>(QStringLiteral("m_kapStackedWidget"));
    m_kapLoadPage = findChild<QWidget*>(QStringLiteral("m_kapLoadPage"));
    m_labLoadMovie = findChild<QLabel*>(QStringLiteral("m_labLoadMovie"));
    m_labLoadHint = findChild<QLabel*>(QStringLiteral("m_labLoadHint"));
    m_kapConfigPage = findChild<QWidget*>(QStringLiteral("m_kapConfigPage"));
    if (!CheckUI())
        return false;
    // The form fills the widget.
    if (!layout()) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_pRootWidget);
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QKapSettingWidget::CheckUI() const
{
    return m_pRootWidget && m_kapStackedWidget && m_kapLoadPage && m_labLoadMovie && m_labLoadHint
        && m_kapConfigPage;
}

void QKapSettingWidget::SetChannelNum(int n)
{
    m_nChannelNum = n;
}

void QKapSettingWidget::SetAlarmOutPortNum(int n)
{
    if (!m_pRuleConfigDialog->IsValid())
        return;
    m_nAlarmOutNum = n;
    m_pRuleConfigDialog->SetAlarmOutAndChannelNum(n, 0);
}

void QKapSettingWidget::SetWebDeviceInfo(long platformHandle, QStringList deviceIds)
{
    m_lPlatformHandle = platformHandle;
    m_deviceIdList = deviceIds;
    g_bPlatformPtz = (platformHandle != 0 && !deviceIds.isEmpty()) ? 1 : 0;
}

void QKapSettingWidget::SetModulePageForType(KapConfigType type, bool modulePage)
{
    m_modulePageTypes.removeAll(int(type));
    if (modulePage)
        m_modulePageTypes.append(int(type));
}

bool QKapSettingWidget::IsSiblingPage(int type) const
{
    return isDeviceConfigType(type) && !m_modulePageTypes.contains(type);
}

void QKapSettingWidget::ShowKapSettingWidget(long loginHandle, KapConfigType type, int channel,
                                             long long* channelIds, int count)
{
    // A task of an earlier call still uses the members written below.
    StopDeviceInfoTask();
    if (m_pDeviceConfig) {
        delete m_pDeviceConfig;
        m_pDeviceConfig = nullptr;
    }
    g_pKapMessageBox = m_pMessageBox;
    if (m_pConfigWidget) {
        m_pConfigWidget->ClosePlayRegion();
        delete m_pConfigWidget;
        m_pConfigWidget = nullptr;
    }
    if (!CheckUI()) {
        ShowMessageBox(KapMessageWarning, tr("Load Ui failed!"), nullptr);
        return;
    }

    delete[] m_pChannelIds;
    m_pChannelIds = nullptr;
    m_lLoginHandle = loginHandle;
    m_nChannel = channel;
    m_nChannelIdCount = qMax(0, count);
    if (m_nChannelIdCount > 0) {
        m_pChannelIds = new long long[m_nChannelIdCount];
        if (channelIds)
            std::memcpy(m_pChannelIds, channelIds, sizeof(long long) * m_nChannelIdCount);
        else
            std::memset(m_pChannelIds, 0, sizeof(long long) * m_nChannelIdCount);
    }
    m_nConfigType = type;

    m_kapStackedWidget->setCurrentWidget(m_kapLoadPage);
    m_labLoadMovie->setMovie(&m_movie);
    m_labLoadHint->setText(tr("Loading Device Infomation..."));
    m_movie.start();

    {
        std::lock_guard<std::mutex> publish(m_infoMutex);
    }
    m_bInfoHandled = false;
    m_loadWatcher.setFuture(QtConcurrent::run(&QKapSettingWidget::LoadKapDeviceInfo, this, type == KapConfigDetect));
}

bool QKapSettingWidget::LoadKapDeviceInfo(bool detectType)
{
    std::lock_guard<std::mutex> running(m_infoMutex);
    if (detectType && !LoadKapDeviceConfigType())
        return false;
    return LoadKapDeviceCapabilitySet();
}

bool QKapSettingWidget::LoadKapDeviceConfigType()
{
    char state[1004];
    std::memset(state, 0, sizeof(state));
    if (!m_pDeviceAccessor->QueryDevState(m_lLoginHandle, 15, state, int(sizeof(state)), 1000))
        return false;
    // The type text starts at byte 49; the buffer's last byte ends it whatever came back.
    state[sizeof(state) - 1] = '\0';
    const char* deviceType = state + 49;
    for (const auto& row : s_deviceTypes) {
        if (std::strcmp(deviceType, row.deviceType) != 0)
            continue;
        if (row.configType < 0)
            return false;
        m_nConfigType = KapConfigType(row.configType);
        return true;
    }
    return false;
}

bool QKapSettingWidget::LoadKapDeviceCapabilitySet()
{
    if (IsSiblingPage(m_nConfigType))
        return true;
    int error = 0;
    if (m_pDeviceAccessor->GetAnalyseChannels(m_lLoginHandle, m_pAnalyseChannels, int(sizeof(int)), &error, 1000) < 1)
        return false;
    if (m_nConfigType == KapConfigPlate) {
        if (m_pDeviceAccessor->GetDevCaps(m_lLoginHandle, "intelli.getCaps.AnalyseMode", -1, m_pAnalyseMode,
                                          int(sizeof(int)), &error, 1000) < 1)
            *m_pAnalyseMode = 0;
    }
    return true;
}

void QKapSettingWidget::ShowKapConfigWidget()
{
    m_movie.stop();
    // A cancelled task reports no result: an earlier request that was replaced.
    // A late notice of a replaced task must not show a second page either.
    if (m_bInfoHandled || m_loadWatcher.isCanceled() || !CheckUI())
        return;
    m_bInfoHandled = true;
    m_loadWatcher.waitForFinished();
    {
        std::lock_guard<std::mutex> ended(m_infoMutex);
    }
    if (!m_loadWatcher.future().resultCount() || !m_loadWatcher.result()) {
        m_labLoadHint->setText(tr("Loading Device Infomation Falied!"));
        return;
    }

    if (IsSiblingPage(m_nConfigType)) {
        const long long login = static_cast<long long>(m_lLoginHandle);
        if (m_nConfigType == KapConfigSD) {
            auto* page = new QKapSDConfig(m_kapConfigPage);
            page->setStyleSheet(m_styleSheets.value(QStringLiteral("KapSDConfig")));
            page->setStylePath(m_strStylePath);
            page->setDialogStyle(m_styleSheets.value(QStringLiteral("DeviceRuleConfig")));
            page->setConfigType(m_nConfigType);
            connect(page, SIGNAL(KapConfigResult(int)), this, SLOT(showKapSettingResult(int)));
            m_pDeviceConfig = page;
            PlaceInConfigPage(page);
            m_kapStackedWidget->setCurrentWidget(m_kapConfigPage);
            page->setChannelNum(m_nChannelNum, m_nAlarmOutNum);
            page->setDeviceChannelInfo(login, m_nChannel);
            page->showConfig();
        } else {
            auto* page = new QKapIPCConfig(m_kapConfigPage);
            page->setStyleSheet(m_styleSheets.value(QStringLiteral("KapSmartIPCConfig")));
            page->setStylePath(m_strStylePath);
            page->setDialogStyle(m_styleSheets.value(QStringLiteral("DeviceRuleConfig")));
            page->setConfigType(m_nConfigType);
            connect(page, SIGNAL(KapConfigResult(int)), this, SLOT(showKapSettingResult(int)));
            m_pDeviceConfig = page;
            PlaceInConfigPage(page);
            m_kapStackedWidget->setCurrentWidget(m_kapConfigPage);
            page->setChannelNum(m_nChannelNum, m_nAlarmOutNum);
            page->setDeviceChannelInfo(login, m_nChannel);
            page->showConfig();
        }
        return;
    }

    int error = 0;
    m_pConfigWidget = CreateKapConfigWidget(m_kapConfigPage, m_nConfigType, error);
    if (!m_pConfigWidget) {
        m_kapStackedWidget->setCurrentWidget(m_kapConfigPage);
        if (error == 1)
            ShowMessageBox(KapMessageWarning, tr("Load Ui failed!"), nullptr);
        return;
    }
    connect(m_pConfigWidget, &QIKapBaseConfigWidget::KapConfigResult, this,
            &QKapSettingWidget::ReturnKapSettingResult);
    m_pConfigWidget->SetLoginInfo(m_lLoginHandle, m_nChannel, m_pChannelIds, m_nChannelIdCount);
    m_pConfigWidget->SetChannelCount(*m_pAnalyseChannels);
    // The load task starts first and runs while the page is shown, laid out
    // and polished; a load that has ended by then is shown at once.
    m_pConfigWidget->ShowConfigPage();
    m_kapStackedWidget->setCurrentWidget(m_kapConfigPage);
    PlaceInConfigPage(m_pConfigWidget);
    m_pConfigWidget->ShowEndedLoad();
}

void QKapSettingWidget::PlaceInConfigPage(QWidget* page)
{
    // The page fills the configuration page when the form gives it a layout.
    if (QLayout* layout = m_kapConfigPage->layout())
        layout->addWidget(page);
    page->show();
}

void QKapSettingWidget::showKapSettingResult(int result)
{
    emit ReturnKapSettingResult(KapSettingResult(result));
}

void QKapSettingWidget::CloseKapPlayRegion()
{
    if (m_loadWatcher.isRunning())
        m_loadWatcher.waitForFinished();
    {
        std::lock_guard<std::mutex> ended(m_infoMutex);
    }
    if (m_pConfigWidget)
        m_pConfigWidget->ClosePlayRegion();
    if (m_pDeviceConfig) {
        if (auto* ipc = qobject_cast<QKapIPCConfig*>(m_pDeviceConfig))
            ipc->closePlayRegion();
        else if (auto* sd = qobject_cast<QKapSDConfig*>(m_pDeviceConfig))
            sd->closePlayRegion();
    }
}

void QKapSettingWidget::CloseKapVideo()
{
    if (m_pConfigWidget)
        m_pConfigWidget->CloseVideo();
    if (m_pDeviceConfig) {
        if (auto* ipc = qobject_cast<QKapIPCConfig*>(m_pDeviceConfig))
            ipc->closeVideo();
        else if (auto* sd = qobject_cast<QKapSDConfig*>(m_pDeviceConfig))
            sd->closeVideo();
    }
}
