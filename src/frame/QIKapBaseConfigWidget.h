// Abstract base of every analytics configuration page: the page's identity
// towards the device, the channel selector and channel switch, the load of
// capabilities and configuration on a pool thread with a progress dialog, the
// synchronous Apply/Save with its own progress dialog, Back, enabling of the
// controls while loading or while live video is lost, and the page's video
// operators. What is read, shown, checked, packed and written is the page's
// business: the 24 virtual operations below. A page declares its
// configurations once (DeclareConfig) and the base page reads them in their
// order on the pool and writes them in their order, all or nothing; the load
// steps, conversions and commands every analytics page shares are services
// here as well.
#pragma once

#include "AlarmRecords.h"
#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "FrameRecords.h"
#include "KapPageConfig.h"
#include "KapProgressDialog.h"
#include "KapSettingGlobal.h"
#include "KapSettingTypes.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <mutex>

class QComboBox;
class QLabel;
class QPushButton;
class QKapVideoOperator;

// The operations on a page's widgets, records and video, declared with one
// line in the page's class (public part): what a page overrides when a frame
// below it loads its form and capabilities.
#define KAP_PAGE_VIEW_OPERATIONS                              \
    bool CheckUI() override;                                  \
    void InitData() override;                                 \
    void InitUI() override;                                   \
    void ClearConfigUI() override;                            \
    void ResetView() override;                                \
    void ShowConfig() override;                               \
    bool CheckConfig() override;                              \
    void PackConfig() override;                               \
    void InitVideo() override;                                \
    void StartVideo() override

// The operations a page with its own form, capabilities, configuration and
// video overrides, declared with one line in the page's class (public part).
#define KAP_PAGE_OPERATIONS                                   \
    KAP_PAGE_VIEW_OPERATIONS;                                 \
    bool LoadUI(const QString& stylePath) override;           \
    bool LoadDeviceCapability() override;                     \
    void ShowCapability() override

class KAPSETTING_EXPORT QIKapBaseConfigWidget : public QWidget
{
    Q_OBJECT
public:
    enum { MaxChannelIds = 256 };

    explicit QIKapBaseConfigWidget(QWidget* parent = nullptr);
    ~QIKapBaseConfigWidget() override;

    // --- the 24 virtual operations, in their order ---------------------------
    virtual void SetViewStyle(QString stylePath, const QString& styleSheet);   // 1
    virtual void ClosePlayRegion();                                            // 2
    virtual bool CheckUI() = 0;                                                // 3
    virtual void InitData();                                                   // 4
    virtual bool LoadUI(const QString& stylePath);                             // 5
    virtual void InitUI();                                                     // 6
    virtual void InitChannelList();                                            // 7
    virtual bool LoadDeviceCapability();                                       // 8  pool thread
    virtual bool LoadDeviceConfig();                                           // 9  pool thread: LoadConfigs
    virtual void InitCapability();                                             // 10
    virtual void ShowCapability();                                             // 11
    virtual void ClearConfigUI();                                              // 12
    virtual void ResetView();                                                  // 13
    virtual void ShowConfig();                                                 // 14
    virtual bool CheckConfig();                                                // 15
    virtual void PackConfig();                                                 // 16
    virtual bool SaveConfig();                                                 // 17 GUI thread: SaveConfigs
    virtual void InitVideo();                                                  // 18
    virtual void StartVideo();                                                 // 19
    virtual void SetUIEnabled(bool enable);                                    // 20

    // --- used by the exported widget and the page factory --------------------
    void SetLoginInfo(long loginHandle, int channel, const long long* channelIds, int count);
    void SetChannelCount(const int& count);
    void ShowConfigPage();
    // Shows at once a load that has already ended (while the caller placed
    // and polished the page, say), instead of when the task's notice reaches
    // the event loop: the page then paints once, with its content.
    void ShowEndedLoad();
    // Cancels a running load and waits until its task has ended; stops the
    // progress poll. Called before the page is deleted.
    void CancelLoad();
    bool IsLoadRunning() const;
    // In a page's destructor, while its members are still there: the load
    // cancelled and the page's widgets cleared (when its form is whole).
    void CancelLoadAndClear();
    // Cancels a running load, then stops and deletes the page's video
    // operators (before the shape editors they draw go).
    void DeleteVideos();

    // --- used by the pages ---------------------------------------------------
    void SetReady(bool ready);
    bool IsReady() const { return m_bReady; }
    void SetCurrentInfoState(int step, bool loading, int progress);
    void ConnectVideoSignals();
    void CloseVideo();

    long long LoginHandle() const { return m_lLoginHandle; }
    int Channel() const { return m_nChannel; }
    int ChannelCount() const { return m_nChannelCount; }
    long long ChannelId(int channel) const;
    QProgressDialog* LoadProgressDialog() { return m_dlgLoadProgress.Dialog(); }
    QProgressDialog* SaveProgressDialog() { return m_dlgSaveProgress.Dialog(); }

    // The steps of StepText's table, as the pages report them through
    // SetCurrentInfoState.
    enum InfoStep {
        StepConfigType = 1,
        StepDeviceCaps,
        StepAnalyseModeCaps,
        StepAnalyseCaps,
        StepSceneCaps,
        StepAlarmCaps,
        StepSplitCaps,
        StepTrackerCaps,
        StepGlobal,
        StepModule,
        StepRule,
        StepFlow,
        StepSceneConfig,
        StepScene,
        StepSceneRule,
        StepCalibPoints,
        StepTrackerGlobal,
    };

    // --- shared text tables ----------------------------------------------------
    static QString RuleTypeText(qint64 code);
    static QString SceneTypeText(const char* key);
    static QString TrafficSceneTypeText(const char* key);
    static QString LensTypeText(const QString& name);
    static QString StepText(int step, bool loading);

signals:
    void KapConfigResult(KapSettingResult result);

public slots:
    void CheckCurrentInfoState();
    void VideoCurrentStateChanged(int channel, bool playing);
    void LoadComplete(int index);

    virtual void on_m_cmbChls_currentIndexChanged(int index);                 // 21
    virtual void on_m_btnApply_clicked();                                      // 22
    virtual void on_m_btnSave_clicked();                                       // 23
    virtual void on_m_btnBack_clicked();                                       // 24

protected:
    // One configuration write of a page's save.
    struct ConfigWrite {
        QByteArray name;              // configuration name, as read
        int channel = 0;
        std::function<int()> write;   // performs the write; the adapter's result (1 = done)
        QString failMessage;          // shown as a warning when this write fails (none when empty)
        int restoreWait = -1;         // wait of its rollback write (negative: WriteConfigs' wait)
    };
    // A save is all or nothing: runs the writes in order; when one fails,
    // writes back in reverse order the ones already written, each with the
    // text the device held before this save (the adapter's baseline of its
    // (name, channel): the last text read from or successfully written to the
    // device, so an earlier Apply or a sub-editor's own write stays), shows
    // the failed step's message and a warning for each rollback write that
    // failed as well, and returns false.
    bool WriteConfigs(const QList<ConfigWrite>& writes, int waitTime);
    // The write of one record to the page's channel, which first reports its
    // save step and progress value.
    ConfigWrite RecordWrite(const char* name, int step, int progress, void* record, int recordSize,
                            int waitTime);

    // --- declared configurations ---------------------------------------------
    // Declares the page's next configuration (in the constructor, once): the
    // order of declaration is the order of reading and of writing.
    void DeclareConfig(const KapPageConfig& config);
    // Reads the active declared configurations (and runs the declared load
    // steps) in their order (pool thread: records only). Each first reports
    // its load step and progress; false at the first that fails, whose step
    // the failure box names.
    bool LoadConfigs();
    // Where the writes of SaveConfigs run: on the GUI thread, or on a pool
    // thread (records only, no widget) while the GUI thread keeps the save
    // dialog following the steps; the messages and AfterSave steps come on
    // the GUI thread after either way.
    enum SaveThread { SaveOnGuiThread, SaveOnPoolThread };
    // Writes the active declared configurations in their order as
    // WriteConfigs does (all or nothing, with the rollback), each first
    // reporting its save step and progress; once all are written, their
    // AfterSave steps run in order.
    bool SaveConfigs(SaveThread where = SaveOnGuiThread);
    // The writes SaveConfigs runs, for a page that writes more around them.
    QList<ConfigWrite> ConfigWrites();

    // --- load steps and commands every analytics page shares ---------------
    // Load step StepAnalyseCaps at progress: the channel's analytics
    // capabilities ("devVideoAnalyse.getCaps", read over the record); text
    // (when given) takes the text read.
    bool LoadAnalyseCaps(int progress, tagVideoAnalyseCaps* caps, QString* text, int waitTime);
    // Load step StepAlarmCaps at progress: the event handler capabilities
    // ("capsManager.get&EventManagerEventHandler"). Refused: false. Not
    // answered: none but the time schedule. With full, the record of all
    // words is read as well: widened from the first query, or from
    // "eventManager.getCaps" when that one is not answered; caps then takes
    // its first ten words. text (when given) takes the text read.
    bool LoadEventHandlerCaps(int progress, BasicEventHandlerCapsRecord* caps, QString* text, int waitTime,
                              tagLinkCaps* full = nullptr);
    // Load step StepSplitCaps at progress: the linkage record with the split
    // capabilities, read only when the event handler offers tours (else all
    // zero). text (when given) takes its text form.
    bool LoadSplitCaps(int progress, bool tours, IntelliCapsRecord* linkage, QString* text, int waitTime);
    // The capabilities of a page with one fixed scene: the three steps above
    // at progress 0, 1, 2, then StepSceneCaps at 3 choosing the scene with
    // this key. Its entry in caps, or null when a step fails or the device
    // lists no such scene.
    tagSceneCaps* LoadFixedSceneCaps(tagVideoAnalyseCaps* caps, BasicEventHandlerCapsRecord* eventCaps,
                                     IntelliCapsRecord* linkage, const char* sceneKey, int waitTime);
    // The background of the page's channel is drawn again; the outcome is
    // shown with the page's own texts, the failure as a warning.
    void RedrawBackground(const QString& success, const QString& failure, QWidget* messageParent);

    // Live video of a channel of the device in the video operator at
    // viewIndex (nothing when there is none): the page plays the channel
    // itself. A host's channel ids are values and never become the address
    // of a player, whatever they are (1000, 1001, ...).
    void StartChannelVideo(int viewIndex, int channel, bool show);

    // Before a page loads its form again: the one built before (if any)
    // cleared when whole, then deleted.
    void DropForm();

    void StartLoad();
    void ApplyOrSave(bool save);
    // WriteConfigs in two halves: the writes and the rollback, touching no
    // widget (failed: the step that failed), then the messages (GUI thread).
    bool RunConfigWrites(const QList<ConfigWrite>& writes, int waitTime, QStringList* unrestored, int* failed);
    void ReportConfigWriteFailure(const QList<ConfigWrite>& writes, int failed, const QStringList& unrestored);
    void EnableChannelControls();
    static bool LoadTask(QIKapBaseConfigWidget* page);

    QWidget* m_pUiWidget = nullptr;
    QLabel* m_labChlList = nullptr;
    QComboBox* m_cmbChls = nullptr;
    QPushButton* m_btnBack = nullptr;
    KapProgressDialog m_dlgLoadProgress;
    KapProgressDialog m_dlgSaveProgress;
    long long m_lLoginHandle = 0;
    int m_nChannel = 0;
    long long m_llChannelIds[MaxChannelIds] = {};
    // Written by the load task, read by the GUI thread.
    std::atomic<bool> m_bReady{false};
    std::atomic<int> m_nInfoStep{0};
    std::atomic<bool> m_bLoading{true};
    std::atomic<int> m_nProgress{0};
    int m_nChannelCount = 0;
    DeviceSdkAdapter m_device;
    QList<QKapVideoOperator*> m_lstVideo;
    QTimer m_timerInfo;
    QFutureWatcher<bool> m_watcherLoad;
    bool m_bLoadShown = true;   // the current load's result has been shown
    QList<KapPageConfig> m_lstConfigs;   // declared, in their order
    // Held by the load task while it runs; the GUI thread takes it before it
    // starts a task and after a task ended, so what the task wrote is seen
    // (and a race checker sees the order, too).
    std::mutex m_loadMutex;
};
