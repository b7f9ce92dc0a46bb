/*
 * Gives tests a configuration page whose load and save talk to the device while leaving traces
 * they can check. The two load functions read device items into members, ShowConfig puts the mode
 * into the form, PackConfig takes it back from the edit, and SaveConfig writes it. The calls that
 * append to m_calls show the order in which the page ran them. A gate made of a mutex, a condition
 * variable and two flags can stop a load halfway: arm it with HoldLoad before the load starts,
 * wait with WaitUntilLoadHeld, then open it with ReleaseLoad.
 */
#include "QTestConfigPage.h"

#include "QKapUiLoader.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

std::atomic<int> QTestConfigPage::s_deletedWhileLoading{0};

namespace {
constexpr int kWaitMs = 1000;
}

QTestConfigPage::QTestConfigPage(QWidget* parent, const QString& formDir)
    : QIKapBaseConfigWidget(parent)
    , m_formDir(formDir)
    , m_guiThread(std::this_thread::get_id())
{
    QTestConfigPage::InitData();
}

QTestConfigPage::~QTestConfigPage()
{
    // Tested before the gate opens: a held load could finish right after ReleaseLoad and would
    // then go uncounted.
    if (IsLoadRunning())
        ++s_deletedWhileLoading;
    ReleaseLoad();
}

bool QTestConfigPage::CheckUI()
{
    // LoadUI returns true even when a lookup finds nothing, so a form lacking one of these widgets
    // is noticed here.
    return m_pUiWidget && m_labChlList && m_cmbChls && m_btnBack && m_btnApply && m_btnSave && m_labConfig
        && m_edtMode;
}

void QTestConfigPage::InitData()
{
    // The ranges match the last argument of SetCurrentInfoState: 1 to 4 while loading, 1 to 2
    // while saving. Step 4 needs m_bReadScene; other loads end at 3.
    m_dlgLoadProgress.setRange(0, 4);
    m_dlgSaveProgress.setRange(0, 2);
}

bool QTestConfigPage::LoadUI(const QString& stylePath)
{
    QKapUiLoader loader;
    loader.SetUiPath(m_formDir.isEmpty() ? stylePath : m_formDir);
    m_pUiWidget = loader.LoadUi(QStringLiteral("QTestConfigPage.ui"), this);
    if (!m_pUiWidget)
        return false;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pUiWidget);
    // findChild searches the whole tree below the page by type and object name, and gives null
    // when either differs.
    m_labChlList = findChild<QLabel*>(QStringLiteral("m_labChlList"));
    m_cmbChls = findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    m_btnBack = findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    m_btnApply = findChild<QPushButton*>(QStringLiteral("m_btnApply"));
    m_btnSave = findChild<QPushButton*>(QStringLiteral("m_btnSave"));
    m_labConfig = findChild<QLabel*>(QStringLiteral("m_labConfig"));
    m_edtMode = findChild<QLineEdit*>(QStringLiteral("m_edtMode"));
    // Connects slots named on_object_signal to the children found at this moment, so the form has
    // to be loaded first.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QTestConfigPage::LoadDeviceCapability()
{
    m_loadOffGuiThread = std::this_thread::get_id() != m_guiThread;
    m_loadedChannels.append(m_nChannel);
    SetCurrentInfoState(2, true, 1);
    {
        // Step 1 is already reported here, but no device item has been read. Setting m_bHeld wakes
        // WaitUntilLoadHeld, which shares this condition variable; the wait gives up the mutex so
        // that ReleaseLoad can take it, and its predicate ignores other wake-ups.
        std::unique_lock<std::mutex> lock(m_holdMutex);
        if (m_bHold) {
            m_bHeld = true;
            m_holdCond.notify_all();
            m_holdCond.wait(lock, [this] { return !m_bHold; });
        }
    }
    int error = 0;
    if (m_device.GetDevCaps(long(m_lLoginHandle), "devVideoAnalyse.factory.getCollect", m_nChannel,
                            &m_nLoadedAnalyseChannels, int(sizeof(int)), &error, kWaitMs) < 1)
        return false;
    // Only the success of this read counts; the value is dropped.
    int capsMode = 0;
    SetCurrentInfoState(3, true, 2);
    return m_device.GetDevCaps(long(m_lLoginHandle), "intelli.getCaps.AnalyseMode", m_nChannel, &capsMode,
                               int(sizeof(int)), &error, kWaitMs) >= 1;
}

bool QTestConfigPage::LoadDeviceConfig()
{
    int error = 0;
    SetCurrentInfoState(9, true, 3);
    if (m_device.GetDevConfig(long(m_lLoginHandle), "intelli.getCaps.AnalyseMode", -1, &m_nLoadedMode,
                              int(sizeof(int)), &error, kWaitMs) < 1)
        return false;
    if (m_bReadScene) {
        int scenes = 0;
        SetCurrentInfoState(14, true, 4);
        if (m_device.GetDevCaps(long(m_lLoginHandle), "intelli.getVideoAnalyseDeviceChannels", 0, &scenes,
                                int(sizeof(int)), &error, kWaitMs) < 1)
            return false;
    }
    return true;
}

void QTestConfigPage::InitCapability() { m_calls << QStringLiteral("InitCapability"); }
void QTestConfigPage::ShowCapability() { m_calls << QStringLiteral("ShowCapability"); }
void QTestConfigPage::ClearConfigUI() { m_calls << QStringLiteral("ClearConfigUI"); }
void QTestConfigPage::ResetView() { m_calls << QStringLiteral("ResetView"); }

void QTestConfigPage::ShowConfig()
{
    m_calls << QStringLiteral("ShowConfig");
    m_labConfig->setText(QStringLiteral("mode %1, %2 analysable channels")
                             .arg(m_nLoadedMode)
                             .arg(m_nLoadedAnalyseChannels));
    m_edtMode->setText(QString::number(m_nLoadedMode));
}

bool QTestConfigPage::CheckConfig()
{
    m_calls << QStringLiteral("CheckConfig");
    return m_bAcceptConfig;
}

void QTestConfigPage::PackConfig()
{
    m_calls << QStringLiteral("PackConfig");
    // Text that is not a number packs as 0.
    m_nPackedMode = m_edtMode->text().toInt();
}

bool QTestConfigPage::SaveConfig()
{
    m_calls << QStringLiteral("SaveConfig");
    int error = 0;
    SetCurrentInfoState(9, false, 1);
    // Recorded once per save, after step 1, before either way of writing begins.
    m_saveProgress << QStringLiteral("%1 %2").arg(m_dlgSaveProgress.labelText()).arg(m_dlgSaveProgress.value());
    if (m_bSaveTwoSteps) {
        QList<ConfigWrite> writes;
        for (int channel : {-1, 0}) {
            // The channel is captured by value because the loop variable is gone when the write
            // runs.
            writes << ConfigWrite{"intelli.getCaps.AnalyseMode", channel, [this, channel] {
                                      int code = 0;
                                      return m_device.SetDevConfig(long(m_lLoginHandle),
                                                                   "intelli.getCaps.AnalyseMode", channel,
                                                                   &m_nPackedMode, int(sizeof(int)), &code,
                                                                   kWaitMs);
                                  },
                                  QStringLiteral("Save mode of channel %1 failed!").arg(channel)};
        }
        return WriteConfigs(writes, kWaitMs);
    }
    // A write succeeds only with exactly 1, whereas the reads above accept 1 or more.
    if (m_device.SetDevConfig(long(m_lLoginHandle), "intelli.getCaps.AnalyseMode", -1, &m_nPackedMode,
                              int(sizeof(int)), &error, kWaitMs) != 1)
        return false;
    SetCurrentInfoState(9, false, 2);
    return true;
}

void QTestConfigPage::StartVideo()
{
    m_calls << QStringLiteral("StartVideo");
}

void QTestConfigPage::HoldLoad()
{
    std::lock_guard<std::mutex> lock(m_holdMutex);
    m_bHold = true;
    // Clears the mark of an earlier hold, which ReleaseLoad leaves set and which would satisfy
    // WaitUntilLoadHeld at once.
    m_bHeld = false;
}

void QTestConfigPage::ReleaseLoad()
{
    std::lock_guard<std::mutex> lock(m_holdMutex);
    m_bHold = false;
    m_holdCond.notify_all();
}

bool QTestConfigPage::WaitUntilLoadHeld(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_holdMutex);
    // Returns true immediately if the load is already held, and false when the time runs out
    // first.
    return m_holdCond.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_bHeld; });
}
