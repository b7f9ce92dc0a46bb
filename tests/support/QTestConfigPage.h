// A configuration page for tests: its own small form, a load of a few device
// items reported step by step, a save of one configuration, and a record of
// which page operations ran in which order.
#pragma once

#include "QIKapBaseConfigWidget.h"

#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class QLabel;
class QLineEdit;

class QTestConfigPage : public QIKapBaseConfigWidget
{
    Q_OBJECT
public:
    // formDir: where "QTestConfigPage.ui" is read; empty: the style directory.
    explicit QTestConfigPage(QWidget* parent = nullptr, const QString& formDir = QString());
    ~QTestConfigPage() override;

    bool CheckUI() override;
    void InitData() override;
    bool LoadUI(const QString& stylePath) override;
    bool LoadDeviceCapability() override;
    bool LoadDeviceConfig() override;
    void InitCapability() override;
    void ShowCapability() override;
    void ClearConfigUI() override;
    void ResetView() override;
    void ShowConfig() override;
    bool CheckConfig() override;
    void PackConfig() override;
    bool SaveConfig() override;
    void StartVideo() override;

    // Test controls.
    bool m_bAcceptConfig = true;      // CheckConfig's answer
    bool m_bReadScene = false;        // the load also reads the scene item (step 14)
    // The save writes the mode to the device-wide item and then to channel 0,
    // as one all-or-nothing save.
    bool m_bSaveTwoSteps = false;
    void HoldLoad();                  // the next load waits in its task until ReleaseLoad
    void ReleaseLoad();
    bool WaitUntilLoadHeld(int timeoutMs);
    QFuture<bool> LoadFuture() const { return m_watcherLoad.future(); }
    bool LoadTimerActive() const { return m_timerInfo.isActive(); }

    // What happened (GUI-thread operations by name, the load's channels).
    QStringList m_calls;
    QStringList m_saveProgress;       // save dialog label and value after each reported step
    QList<int> m_loadedChannels;      // written by the load task, read after it ended
    std::atomic<bool> m_loadOffGuiThread{false};
    int m_nLoadedMode = -1;
    int m_nLoadedAnalyseChannels = -1;

    QLabel* m_labConfig = nullptr;
    QLineEdit* m_edtMode = nullptr;
    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnSave = nullptr;

    // Pages destroyed while their load task still ran (must stay 0).
    static std::atomic<int> s_deletedWhileLoading;

private:
    QString m_formDir;
    int m_nPackedMode = 0;
    std::thread::id m_guiThread;
    std::mutex m_holdMutex;
    std::condition_variable m_holdCond;
    bool m_bHold = false;
    bool m_bHeld = false;
};
