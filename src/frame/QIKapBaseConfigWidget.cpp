/*
 * Runs a configuration page through load, display and save. StartLoad blanks the page and runs
 * LoadTask on a pool thread; the task reports steps through atomics that a timer polls on the GUI
 * thread, and LoadComplete then fills the widgets or shows the failed step. ApplyOrSave checks and
 * packs the widgets' values and writes them in order, putting back earlier writes when one fails.
 * Login handle, channel and records are shared between the two threads, so a running task must be
 * ended with CancelLoad before the channel changes or the page goes.
 */
#include "QIKapBaseConfigWidget.h"

#include "KapMessage.h"
#include "KapVideoOperators.h"
#include "QKapPageServices.h"
#include "QKapVideoOperator.h"
#include "RuleTypeKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <cstring>
#include <future>

QIKapBaseConfigWidget::QIKapBaseConfigWidget(QWidget* parent)
    : QWidget(parent)
{
    // Virtual dispatch does not reach a page's override from a base constructor, so this sets up
    // the base members only.
    QIKapBaseConfigWidget::InitData();
}

QIKapBaseConfigWidget::~QIKapBaseConfigWidget()
{
    // Owners cancel the load before deleting a page (CancelLoad): the derived
    // part is gone here. Still never leave a task running on a freed page.
    if (m_watcherLoad.isRunning()) {
        // Cancelling a QtConcurrent::run task does not interrupt it once it has begun: it only
        // drops the result. The wait below can therefore last as long as the device requests still
        // under way.
        m_watcherLoad.cancel();
        m_watcherLoad.waitForFinished();
    }
    // The list is already empty when DeleteVideos ran before, so no operator is deleted twice.
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::Delete(video);
    m_lstVideo.clear();
}

void QIKapBaseConfigWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    // The sheet goes on first: the forms built below take it as they are
    // created and are polished once when shown, instead of every widget
    // being polished without it and then again with it.
    setStyleSheet(styleSheet);
    // When LoadUI returns false, InitUI is skipped, and with it InitVideo, which the base InitUI
    // calls.
    if (LoadUI(stylePath))
        InitUI();
}

// The load ends first because its result would start the video again through LoadComplete. The
// operators stay in the list, ready for another start.
void QIKapBaseConfigWidget::ClosePlayRegion()
{
    CancelLoad();
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::StopDisplay(video);
}

void QIKapBaseConfigWidget::DeleteVideos()
{
    CancelLoad();
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::Delete(video);
    m_lstVideo.clear();
}

void QIKapBaseConfigWidget::CancelLoad()
{
    // A cancelled future delivers no resultReadyAt, so LoadComplete does not follow and the page
    // stays cleared, with just the channel controls that StartLoad enabled again.
    if (m_watcherLoad.isRunning()) {
        m_watcherLoad.cancel();
        m_watcherLoad.waitForFinished();
        std::lock_guard<std::mutex> ended(m_loadMutex);
    }
    // These three undo what StartLoad and the poll set up. Without setUpdatesEnabled the page
    // would stay unpainted if the load was cancelled before the first poll.
    m_timerInfo.stop();
    setUpdatesEnabled(true);
    m_dlgLoadProgress.reset();
}

// CheckUI is pure virtual here, so this must run while the page's own part exists; the base
// destructor is too late for it.
void QIKapBaseConfigWidget::CancelLoadAndClear()
{
    CancelLoad();
    if (CheckUI())
        ClearConfigUI();
}

void QIKapBaseConfigWidget::DropForm()
{
    if (!m_pUiWidget)
        return;
    if (CheckUI())
        ClearConfigUI();
    delete m_pUiWidget;
    // SetUIEnabled and a second DropForm test this pointer, so it must not keep the address of the
    // deleted form.
    m_pUiWidget = nullptr;
}

bool QIKapBaseConfigWidget::IsLoadRunning() const
{
    return m_watcherLoad.isRunning();
}

// Handle, channel and ids go back to zero here, so SetLoginInfo has to come after InitData. The
// channel count and the declared configurations are left as they are.
void QIKapBaseConfigWidget::InitData()
{
    m_pUiWidget = nullptr;
    m_labChlList = nullptr;
    m_cmbChls = nullptr;
    m_btnBack = nullptr;

    // Built when first needed (a progress poll, a save step), over the parent.
    m_dlgLoadProgress.Prepare(parentWidget(), true);
    m_dlgSaveProgress.Prepare(parentWidget(), false);

    m_lLoginHandle = 0;
    m_nChannel = 0;
    std::memset(m_llChannelIds, 0, sizeof(m_llChannelIds));
    m_bReady = false;
    m_nInfoStep = 0;
    m_bLoading = true;
    m_nProgress = 0;

    // Unique connections, so running InitData again does not make one timer tick or one result
    // call its slot twice.
    connect(&m_timerInfo, &QTimer::timeout, this, &QIKapBaseConfigWidget::CheckCurrentInfoState,
            Qt::UniqueConnection);
    connect(&m_watcherLoad, &QFutureWatcher<bool>::resultReadyAt, this,
            &QIKapBaseConfigWidget::LoadComplete, Qt::UniqueConnection);
}

bool QIKapBaseConfigWidget::LoadUI(const QString&)
{
    return true;
}

void QIKapBaseConfigWidget::InitUI()
{
    InitVideo();
}

void QIKapBaseConfigWidget::InitChannelList()
{
    if (!m_cmbChls)
        return;
    // clear, addItem and setCurrentIndex can each emit currentIndexChanged. With m_bReady false
    // the slot ignores them; otherwise filling the box would start loads of its own.
    m_bReady = false;
    m_cmbChls->clear();
    // The text counts from 1 and the item data from 0: the first row reads "Channel1" and carries
    // 0, the value the channel slot stores in m_nChannel.
    for (int i = 0; i < m_nChannelCount; ++i)
        m_cmbChls->addItem(tr("Channel%1").arg(i + 1), i);
    m_cmbChls->setCurrentIndex(m_nChannel);
    m_bReady = true;
}

// An override that returns false ends the load before LoadDeviceConfig is called.
bool QIKapBaseConfigWidget::LoadDeviceCapability() { return true; }
bool QIKapBaseConfigWidget::LoadDeviceConfig() { return LoadConfigs(); }
void QIKapBaseConfigWidget::InitCapability() {}
void QIKapBaseConfigWidget::ShowCapability() {}
void QIKapBaseConfigWidget::ClearConfigUI() {}
void QIKapBaseConfigWidget::ResetView() {}
void QIKapBaseConfigWidget::ShowConfig() {}
// An override that returns false ends Apply or Save before PackConfig, with no result signal sent,
// so telling the user is up to the override.
bool QIKapBaseConfigWidget::CheckConfig() { return true; }
void QIKapBaseConfigWidget::PackConfig() {}
bool QIKapBaseConfigWidget::SaveConfig() { return SaveConfigs(); }
void QIKapBaseConfigWidget::InitVideo() {}
void QIKapBaseConfigWidget::StartVideo() {}

void QIKapBaseConfigWidget::SetUIEnabled(bool enable)
{
    if (!m_pUiWidget)
        return;
    // Only direct children are switched; Qt passes the state on to their descendants, and a
    // descendant disabled on its own account stays disabled. children() also lists layouts and
    // other non-widgets, hence the type test before the cast.
    for (QObject* child : m_pUiWidget->children()) {
        if (child->isWidgetType())
            static_cast<QWidget*>(child)->setEnabled(enable);
    }
}

void QIKapBaseConfigWidget::SetLoginInfo(long loginHandle, int channel, const long long* channelIds,
                                         int count)
{
    m_lLoginHandle = static_cast<long long>(loginHandle);
    m_nChannel = channel;
    // A null array with a positive count leaves the earlier ids in place, though handle and
    // channel are already stored. A null array with count 0 goes on and zeroes them all.
    if (!channelIds && count > 0)
        return;
    // A count of 4 keeps four ids and zeroes entries 4 to 255; a count of 300 keeps the first 256;
    // a negative count keeps none.
    const int kept = qBound(0, count, int(MaxChannelIds));
    for (int i = 0; i < MaxChannelIds; ++i)
        m_llChannelIds[i] = i < kept ? channelIds[i] : 0;
}

// Takes effect at the next InitChannelList; a box already filled is not changed.
void QIKapBaseConfigWidget::SetChannelCount(const int& count)
{
    m_nChannelCount = count;
}

long long QIKapBaseConfigWidget::ChannelId(int channel) const
{
    // 0 stands both for a channel out of range and for one that was given no id.
    return channel >= 0 && channel < MaxChannelIds ? m_llChannelIds[channel] : 0;
}

void QIKapBaseConfigWidget::ShowConfigPage()
{
    InitChannelList();
    StartLoad();
}

void QIKapBaseConfigWidget::SetReady(bool ready)
{
    m_bReady = ready;
}

// A load step is only stored here, because it comes from the pool thread, where no dialog may be
// touched; the timer's poll shows it. A save step on the GUI thread is shown at once, since the
// blocking write that follows would hold up a timer.
void QIKapBaseConfigWidget::SetCurrentInfoState(int step, bool loading, int progress)
{
    m_nInfoStep = step;
    m_bLoading = loading;
    m_nProgress = progress;
    // A save step reported off the GUI thread (a page's save task) is shown by
    // the GUI thread's next poll.
    if (!loading && QThread::currentThread() == thread())
        CheckCurrentInfoState();
}

void QIKapBaseConfigWidget::ConnectVideoSignals()
{
    // Operators added to the list after this call are not connected, so it belongs after the list
    // is filled.
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::ConnectState(video, this);
}

void QIKapBaseConfigWidget::StartChannelVideo(int viewIndex, int channel, bool show)
{
    if (viewIndex < 0 || viewIndex >= m_lstVideo.size())
        return;
    // Host player 0: the operator opens its own player and real play.
    m_lstVideo.at(viewIndex)->StartRealPlay(m_lLoginHandle, channel, 0, show);
}

void QIKapBaseConfigWidget::CloseVideo()
{
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::StopRealPlay(video);
}

void QIKapBaseConfigWidget::EnableChannelControls()
{
    // Called after SetUIEnabled(false) to leave a way out of a page that is loading or has failed.
    // Qt keeps a widget disabled while its parent is, so these controls must not sit inside a
    // container that SetUIEnabled switched off.
    if (m_labChlList)
        m_labChlList->setEnabled(true);
    if (m_cmbChls)
        m_cmbChls->setEnabled(true);
    if (m_btnBack)
        m_btnBack->setEnabled(true);
}

// Expects no earlier load to be running, as the channel slot ensures through ClosePlayRegion. The
// widgets are cleared before the task starts, so no old channel's values remain if the new load
// fails.
void QIKapBaseConfigWidget::StartLoad()
{
    SetUIEnabled(false);
    EnableChannelControls();
    ClearConfigUI();
    ResetView();
    m_nInfoStep = 0;
    m_bLoading = true;
    m_nProgress = -1;
    m_bLoadShown = false;
    // A load that answers before the first poll paints the page once, loaded,
    // instead of once empty and once again with its content.
    setUpdatesEnabled(false);
    m_timerInfo.start(10);
    {
        // Released again before the task starts: LoadTask takes the same mutex for its whole run
        // and would otherwise block.
        std::lock_guard<std::mutex> publish(m_loadMutex);
    }
    // The task gets the bare page pointer, which does not keep the page alive.
    m_watcherLoad.setFuture(QtConcurrent::run(&QIKapBaseConfigWidget::LoadTask, this));
}

bool QIKapBaseConfigWidget::LoadTask(QIKapBaseConfigWidget* page)
{
    std::lock_guard<std::mutex> running(page->m_loadMutex);
    // While this is false the channel slot ignores index changes. It is set again after a failed
    // load too, so that another channel can be chosen.
    page->m_bReady = false;
    // The configuration is not read when the capabilities fail. m_nInfoStep then still holds the
    // failed step, which LoadComplete names in its message.
    const bool ok = page->LoadDeviceCapability() && page->LoadDeviceConfig();
    page->m_bReady = true;
    return ok;
}

void QIKapBaseConfigWidget::CheckCurrentInfoState()
{
    // Reaching a poll means the load took longer than the timer's 10 ms, so the cleared page is
    // painted after all.
    setUpdatesEnabled(true);
    if (m_bLoading) {
        // The cancel button is noticed here, at the next poll, and CancelLoad then holds the GUI
        // thread until the task has ended.
        if (m_dlgLoadProgress.wasCanceled()) {
            CancelLoad();
            return;
        }
        m_dlgLoadProgress.setLabelText(StepText(m_nInfoStep, true) + QStringLiteral("..."));
        m_dlgLoadProgress.setValue(m_nProgress);
    } else {
        m_dlgSaveProgress.setLabelText(StepText(m_nInfoStep, false) + QStringLiteral("..."));
        m_dlgSaveProgress.setValue(m_nProgress);
    }
}

void QIKapBaseConfigWidget::ShowEndedLoad()
{
    // The future, not the watcher: the watcher learns of the end from an event.
    if (!m_bLoadShown && m_watcherLoad.future().isFinished() && m_watcherLoad.future().resultCount())
        LoadComplete(0);
}

void QIKapBaseConfigWidget::LoadComplete(int)
{
    // Shown early by ShowEndedLoad, the watcher's notice comes after.
    if (m_bLoadShown)
        return;
    // Set before anything is shown, so that the second of the two possible calls returns at once
    // whenever it arrives.
    m_bLoadShown = true;
    setUpdatesEnabled(true);
    m_timerInfo.stop();
    // The result is announced just before the task counts as finished, so wait for the real end
    // before touching the records.
    if (!m_watcherLoad.isFinished())
        m_watcherLoad.waitForFinished();
    {
        std::lock_guard<std::mutex> ended(m_loadMutex);
    }
    const bool ok = m_watcherLoad.result();
    if (ok) {
        // A dialog that never came up would be shown and closed again at once
        // by its final value; resetting it ends in the same state.
        if (m_dlgLoadProgress.isVisible())
            m_dlgLoadProgress.setValue(m_dlgLoadProgress.maximum());
        else
            m_dlgLoadProgress.reset();
    } else {
        m_dlgLoadProgress.close();
        m_dlgLoadProgress.reset();
        // Step 14 is StepScene. A load that fails there still goes on to fill and enable the page,
        // so the user can configure the scenes again.
        if (m_nInfoStep == 14 && m_bLoading) {
            ShowMessageBox(KapMessageWarning, tr("Multi-scene information error! Please reconfigure!"),
                           parentWidget());
        } else {
            ShowMessageBox(KapMessageWarning, StepText(m_nInfoStep, m_bLoading) + tr(" failed!"),
                           parentWidget());
            // After any other failure the page stays cleared and disabled except for the channel
            // controls; choosing another channel starts a new load.
            return;
        }
    }
    // The capabilities are applied before the configuration is shown, and the controls are enabled
    // last, once the widgets hold their values.
    InitCapability();
    ShowCapability();
    ShowConfig();
    StartVideo();
    SetUIEnabled(true);
}

void QIKapBaseConfigWidget::on_m_cmbChls_currentIndexChanged(int index)
{
    // The index is -1 when the box is emptied.
    if (!m_bReady || index < 0 || !m_cmbChls)
        return;
    // Load and video of the old channel must end before m_nChannel changes, because the load task
    // reads it without a lock.
    ClosePlayRegion();
    CloseVideo();
    m_nChannel = m_cmbChls->itemData(index, Qt::UserRole).toInt();
    StartLoad();
}

// Apply and Save write the same data; they differ only in the result signal they emit.
void QIKapBaseConfigWidget::ApplyOrSave(bool save)
{
    if (!CheckConfig())
        return;
    PackConfig();
    if (SaveConfig()) {
        m_dlgSaveProgress.setValue(m_dlgSaveProgress.maximum());
        ShowMessageBox(KapMessageInformation, tr("Save Success!"), parentWidget());
        emit KapConfigResult(save ? KapSaveSuccess : KapApplySuccess);
    } else {
        m_dlgSaveProgress.close();
        m_dlgSaveProgress.reset();
        // m_nInfoStep still names the failed write, since the rollback reports no steps. Step 11
        // gives, untranslated, "Save rule configuration information failed!".
        ShowMessageBox(KapMessageError, StepText(m_nInfoStep, m_bLoading) + tr(" failed!"), parentWidget());
        emit KapConfigResult(save ? KapSaveFailed : KapApplyFailed);
    }
}

QIKapBaseConfigWidget::ConfigWrite QIKapBaseConfigWidget::RecordWrite(const char* name, int step, int progress,
                                                                     void* record, int recordSize, int waitTime)
{
    // Handle, channel and name are copied now, so the write goes to the channel that was current
    // when it was built. The record is kept as a bare pointer and must stay valid until the write
    // has run.
    const long login = static_cast<long>(m_lLoginHandle);
    const int channel = m_nChannel;
    const QByteArray key(name);
    return {key, channel, [this, login, channel, key, step, progress, record, recordSize, waitTime] {
                SetCurrentInfoState(step, false, progress);
                int error = 0;
                return m_device.SetDevConfig(login, key.constData(), channel, record, recordSize, &error,
                                             waitTime);
            },
            QString()};
}

bool QIKapBaseConfigWidget::WriteConfigs(const QList<ConfigWrite>& writes, int waitTime)
{
    QStringList unrestored;
    int failed = -1;
    const bool ok = RunConfigWrites(writes, waitTime, &unrestored, &failed);
    if (!ok)
        ReportConfigWriteFailure(writes, failed, unrestored);
    return ok;
}

bool QIKapBaseConfigWidget::RunConfigWrites(const QList<ConfigWrite>& writes, int waitTime, QStringList* unrestored,
                                            int* failed)
{
    const long login = static_cast<long>(m_lLoginHandle);
    // What the device held before each write of this save: the write itself
    // becomes the adapter's baseline once it succeeds.
    QStringList held;
    for (int i = 0; i < writes.size(); ++i) {
        const ConfigWrite& step = writes.at(i);
        // Taken before the write, so held has the same indexes as writes. Taken later, it would
        // return the new text and the rollback would restore nothing.
        held << m_device.BaselineText(login, step.name.constData(), step.channel);
        // An entry without a write function counts as failed, as does any result other than 1.
        if (step.write && step.write() == 1)
            continue;
        // Undo what this save wrote, newest first.
        for (int j = i - 1; j >= 0; --j) {
            // If the third of three writes fails, entry 1 is restored and then entry 0; the failed
            // one is not. Newest first matters when a name and channel occur twice: the oldest
            // text is then written last and remains.
            const ConfigWrite& done = writes.at(j);
            const QString& text = held.at(j);
            const int wait = done.restoreWait >= 0 ? done.restoreWait : waitTime;
            // A null text means there is no earlier state to write back, so the name is reported
            // as not restored. An empty text is still written.
            if (text.isNull()
                || m_device.SetDevConfigText(login, done.name.constData(), done.channel, text, wait) != 1)
                *unrestored << QString::fromLatin1(done.name);
        }
        *failed = i;
        return false;
    }
    return true;
}

void QIKapBaseConfigWidget::ReportConfigWriteFailure(const QList<ConfigWrite>& writes, int failed,
                                                     const QStringList& unrestored)
{
    // failed is -1 when no write failed. An empty message shows nothing here; ApplyOrSave names
    // the step anyway.
    if (failed >= 0 && failed < writes.size() && !writes.at(failed).failMessage.isEmpty())
        ShowMessageBox(KapMessageWarning, writes.at(failed).failMessage, parentWidget());
    for (const QString& name : unrestored)
        ShowMessageBox(KapMessageWarning, tr("Restore %1 failed!").arg(name), parentWidget());
}

// --- declared configurations -------------------------------------------------------

void QIKapBaseConfigWidget::DeclareConfig(const KapPageConfig& config)
{
    m_lstConfigs.append(config);
}

bool QIKapBaseConfigWidget::LoadConfigs()
{
    const long login = static_cast<long>(m_lLoginHandle);
    // Read once, so that all configurations of one load come from the same channel.
    const int channel = m_nChannel;
    for (const KapPageConfig& config : qAsConst(m_lstConfigs)) {
        if (!config.IsActive())
            continue;
        SetCurrentInfoState(config.loadStep, true, config.loadProgress);
        // Runs before the read, so the record can be prepared for it.
        if (config.reset)
            config.reset();
        int error = 0;
        const int result = config.read
            ? config.read(m_device, login, channel, &error, config.readWait)
            : m_device.GetDevConfig(login, config.name.constData(), channel, config.record, config.size, &error,
                                    config.readWait);
        // A result of 0 ends the load just as a negative one does. Records read before that keep
        // their new content.
        if (result < 1)
            return false;
        // Runs on the pool thread and before the next configuration is read, so a later
        // declaration can build on its outcome.
        if (config.afterRead)
            config.afterRead();
    }
    return true;
}

QList<QIKapBaseConfigWidget::ConfigWrite> QIKapBaseConfigWidget::ConfigWrites()
{
    QList<ConfigWrite> writes;
    for (const KapPageConfig& config : qAsConst(m_lstConfigs)) {
        if (!config.IsActive() || !config.IsWritten())
            continue;
        // Evaluated now, while the list is built on the calling thread, and not when the write
        // runs.
        void* record = config.written ? config.written() : config.record;
        ConfigWrite write = RecordWrite(config.name.constData(), config.saveStep, config.saveProgress, record,
                                        config.size, config.writeWait);
        write.restoreWait = config.writeWait;
        writes << write;
    }
    return writes;
}

bool QIKapBaseConfigWidget::SaveConfigs(SaveThread where)
{
    const QList<ConfigWrite> writes = ConfigWrites();
    const int wait = writes.isEmpty() ? 0 : writes.constLast().restoreWait;
    QStringList unrestored;
    int failed = -1;
    bool ok = false;
    if (where == SaveOnPoolThread) {
        std::promise<bool> promise;
        std::future<bool> done = promise.get_future();
        // The task refers to local variables of this function, which therefore must not return
        // before the promise is set. The loop below waits for that.
        QThreadPool::globalInstance()->start([this, &writes, wait, &unrestored, &failed, &promise] {
            promise.set_value(RunConfigWrites(writes, wait, &unrestored, &failed));
        });
        // The save dialog follows the task's steps meanwhile.
        while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            CheckCurrentInfoState();
        ok = done.get();
    } else {
        ok = RunConfigWrites(writes, wait, &unrestored, &failed);
    }
    if (!ok) {
        ReportConfigWriteFailure(writes, failed, unrestored);
        return false;
    }
    // Reached only when every write succeeded. An active configuration that is not itself written
    // still gets its afterSave step.
    for (const KapPageConfig& config : qAsConst(m_lstConfigs))
        if (config.afterSave && config.IsActive())
            config.afterSave();
    return true;
}

// --- load steps and commands every analytics page shares ------------------------------

bool QIKapBaseConfigWidget::LoadAnalyseCaps(int progress, tagVideoAnalyseCaps* caps, QString* text, int waitTime)
{
    int error = 0;
    SetCurrentInfoState(StepAnalyseCaps, true, progress);
    // On failure the method returns before text is touched, so the caller's string keeps its old
    // content.
    if (m_device.GetDevCaps(static_cast<long>(m_lLoginHandle), "devVideoAnalyse.getCaps", m_nChannel, caps,
                            int(sizeof(*caps)), &error, waitTime) < 1)
        return false;
    if (text)
        *text = m_device.LastResponseText();
    return true;
}

bool QIKapBaseConfigWidget::LoadEventHandlerCaps(int progress, BasicEventHandlerCapsRecord* caps, QString* text,
                                                 int waitTime, tagLinkCaps* full)
{
    // A result of 1 or more means the capabilities were read, 0 no answer, below 0 refused. With
    // full, a refused first query is also followed by the second one, whose result then decides.
    // At the end caps is overwritten with the leading bytes of full, so the two records must keep
    // the same layout there.
    const long login = static_cast<long>(m_lLoginHandle);
    int error = 0;
    SetCurrentInfoState(StepAlarmCaps, true, progress);
    *caps = BasicEventHandlerCapsRecord{};
    int result = m_device.GetDevCaps(login, "capsManager.get&EventManagerEventHandler", m_nChannel, caps,
                                     int(sizeof(*caps)), &error, waitTime);
    if (full) {
        *full = tagLinkCaps{};
        if (result >= 1)
            ConvertEventHandlerCaps(caps, full);
        else
            result = m_device.GetDevCaps(login, "eventManager.getCaps", m_nChannel, full, int(sizeof(*full)), &error,
                                         waitTime);
    }
    if (result < 0)
        return false;
    if (result == 0) {
        // A device that does not answer offers the time schedule only.
        if (full) {
            *full = tagLinkCaps{};
            full->timeSection = 1;
        } else {
            *caps = BasicEventHandlerCapsRecord{};
            caps->timeSection = 1;
        }
    }
    if (text)
        *text = m_device.LastResponseText();
    // The pages' own steps read the ten words of the record.
    if (full)
        std::memcpy(caps, full, sizeof(*caps));
    return true;
}

bool QIKapBaseConfigWidget::LoadSplitCaps(int progress, bool tours, IntelliCapsRecord* linkage, QString* text,
                                          int waitTime)
{
    SetCurrentInfoState(StepSplitCaps, true, progress);
    *linkage = IntelliCapsRecord{};
    // Without tours no request is sent: the step succeeds, and text describes the zeroed record.
    if (tours && !m_device.QueryIntelliCaps(static_cast<long>(m_lLoginHandle), m_nChannel, linkage, waitTime))
        return false;
    if (text)
        *text = DeviceSdkAdapter::IntelliCapsToString(*linkage);
    return true;
}

tagSceneCaps* QIKapBaseConfigWidget::LoadFixedSceneCaps(tagVideoAnalyseCaps* caps,
                                                       BasicEventHandlerCapsRecord* eventCaps,
                                                       IntelliCapsRecord* linkage, const char* sceneKey, int waitTime)
{
    // The order matters: the third call uses eventCaps->tour, which the second has just filled.
    // The first failure skips the rest and leaves its step in m_nInfoStep.
    if (!LoadAnalyseCaps(0, caps, nullptr, waitTime) || !LoadEventHandlerCaps(1, eventCaps, nullptr, waitTime)
        || !LoadSplitCaps(2, eventCaps->tour != 0, linkage, nullptr, waitTime))
        return nullptr;
    SetCurrentInfoState(StepSceneCaps, true, 3);
    return SceneCapsOf(caps, sceneKey);
}

void QIKapBaseConfigWidget::RedrawBackground(const QString& success, const QString& failure, QWidget* messageParent)
{
    if (m_device.SetModuleState(static_cast<long>(m_lLoginHandle), m_nChannel, 1, -1, 1000))
        ShowMessageBox(KapMessageInformation, success, messageParent);
    else
        ShowMessageBox(KapMessageWarning, failure, messageParent);
}

void QIKapBaseConfigWidget::on_m_btnApply_clicked()
{
    ApplyOrSave(false);
}

void QIKapBaseConfigWidget::on_m_btnSave_clicked()
{
    ApplyOrSave(true);
}

void QIKapBaseConfigWidget::on_m_btnBack_clicked()
{
    // Neither a load nor the video is stopped here.
    emit KapConfigResult(KapReturnBack);
}

void QIKapBaseConfigWidget::VideoCurrentStateChanged(int, bool playing)
{
    // An operator the page plays no channel with this time (the master-slave
    // traffic page's master video on a slave channel) is not waited for.
    bool allPlaying = playing;
    // Starts from the reported state, so one stopped video disables the controls without asking
    // the others. With two operators, one reported playing and the other started but not yet
    // playing, they stay disabled until the second plays as well.
    for (QKapVideoOperator* video : qAsConst(m_lstVideo)) {
        if (!allPlaying)
            break;
        allPlaying = KapVideoOperators::IsPlaying(video) || !KapVideoOperators::IsStarted(video);
    }
    if (allPlaying) {
        SetUIEnabled(true);
        return;
    }
    SetUIEnabled(false);
    EnableChannelControls();
}

// --- text tables -----------------------------------------------------------

QString QIKapBaseConfigWidget::RuleTypeText(qint64 code)
{
    // An unknown code has no key and gives a null string.
    const char* key = RuleTypeKey(code);
    return key ? QObject::tr(key) : QString();
}

namespace {
QString lookupKey(const char* key, const char* const* keys, int count)
{
    if (!key)
        return QString();
    for (int i = 0; i < count; ++i) {
        // The comparison is exact and case-sensitive: "ATM" is found, "atm" gives a null string.
        if (std::strcmp(key, keys[i]) == 0)
            return QObject::tr(keys[i]);
    }
    return QString();
}
}  // namespace

QString QIKapBaseConfigWidget::SceneTypeText(const char* key)
{
    static const char* const keys[] = {"Normal", "Far", "Middle", "Near", "Indoor", "ATM",
                                       "Prison", "Traffic", "FaceRecognition", "FaceDetection",
                                       "TrafficPatrol"};
    return lookupKey(key, keys, int(sizeof(keys) / sizeof(keys[0])));
}

QString QIKapBaseConfigWidget::TrafficSceneTypeText(const char* key)
{
    static const char* const keys[] = {"Gate", "Junction", "ParkingSpace", "Tunnel", "Bridge", "Freeway"};
    return lookupKey(key, keys, int(sizeof(keys) / sizeof(keys[0])));
}

QString QIKapBaseConfigWidget::LensTypeText(const QString& name)
{
    if (name == QLatin1String("Usual Lens"))
        return QObject::tr("Usual Lens");
    // Unlike the scene lookups, an unknown name is returned unchanged, so it still shows.
    return name;
}

QString QIKapBaseConfigWidget::StepText(int step, bool loading)
{
    static const char* const steps[] = {
        QT_TR_NOOP("device configuration type"),
        QT_TR_NOOP("device capability set"),
        QT_TR_NOOP("device analyse mode capability set"),
        QT_TR_NOOP("video analyse capability set"),
        QT_TR_NOOP("current scene capability set"),
        QT_TR_NOOP("alarm message capability set"),
        QT_TR_NOOP("split capability set"),
        QT_TR_NOOP("master-slave capability set"),
        QT_TR_NOOP("global configuration information"),
        QT_TR_NOOP("module configuration information"),
        QT_TR_NOOP("rule configuration information"),
        QT_TR_NOOP("traffic flow state configuration information"),
        QT_TR_NOOP("scene configuration information"),
        QT_TR_NOOP("scene information"),
        QT_TR_NOOP("scene rule information"),
        QT_TR_NOOP("master-slave calibration point"),
        QT_TR_NOOP("master-slave global configuration information"),
    };
    QString text = loading ? tr("Load ") : tr("Save ");
    // Steps count from 1 and the table from 0: step 4 while loading gives "Load video analyse
    // capability set". Step 0, set before the first report, gives just "Load ". A new step needs
    // its place in InfoStep, in the table and in this upper bound.
    if (step >= 1 && step <= 17)
        text += tr(steps[step - 1]);
    return text;
}
