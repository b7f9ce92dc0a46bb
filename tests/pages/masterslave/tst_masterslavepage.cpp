// The master-slave page from its real form against the emulated master-slave
// device: the pair list, the load steps and their failures, the tracking
// options, the all-or-nothing save, reset of default parameters and redraw.
#include "ConfigCodecRegistry.h"
#include "EmulatedDeviceFixture.h"
#include "FrameWidgets.h"
#include "KapMessage.h"
#include "MasterSlavePageWidgets.h"
#include "QKapMasterSlaveConfigWidget.h"
#include "QKapVideoOperator.h"
#include "QMasterDrawWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QShapeDot.h"
#include "RuleWidgets.h"
#include "zqconfigsdk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>
#include <thread>

namespace {
// The order matters as well as the names: it is the order in which a save writes.
// saveWithoutEditKeepsEveryText compares the written names with this list as it stands, and
// saveStepFailsAllOrNothing uses its row number as an index into it, so a reordered entry breaks
// both.
const QStringList kConfigs = {"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule",
                              "VideoAnalyseRule"};
}

// Qt Test calls init and cleanup around every data row, so each row gets a fresh device, host
// window and message list. A test that needs the page calls makePage and then waitLoaded, and only
// afterwards reads widgets or the device's call log. Faults and changed device texts that a load
// should meet are set before makePage, because makePage itself starts the load.
class TestMasterSlavePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // A slot whose name ends in _data is not a test. Qt Test runs it first to fill the table that
    // the slot of the same name fetches from, row by row.
    void profileTextsCanonical_data();
    void profileTextsCanonical();
    void loadShowsPairAndTracking();
    void restyledPageLoads();
    void oddChannelSelectsNoPair();
    void pairSwitchReloads();
    void trackingModesPerCapability_data();
    void trackingModesPerCapability();
    void loadStepFails_data();
    void loadStepFails();
    void silentEventHandlerStillLoads();
    void saveWithoutEditKeepsEveryText_data();
    void saveWithoutEditKeepsEveryText();
    void saveWritesTrackingOptions();
    void selfTrackingBoxModeIsKept_data();
    void selfTrackingBoxModeIsKept();
    void saveStepFailsAllOrNothing_data();
    void saveStepFailsAllOrNothing();
    void sceneChangeSendsNothing();
    void sceneChangeShowsCurrentPoints();
    void masterRegionZoom();
    void resetReloadsOnPool_data();
    void resetReloadsOnPool();
    void redrawBackground_data();
    void redrawBackground();

private:
    // Returns null when the form fails its check, so callers wrap the call in QVERIFY. The page
    // belongs to m_host and must not be deleted by the test. The default channel 0 is the master
    // of the first pair.
    QKapMasterSlaveConfigWidget* makePage(int channel = 0);
    // Waits for the load that was started last, measured against m_playsBefore and
    // m_messagesBefore, then moves both marks forward for the next wait.
    bool waitLoaded();
    // Finds a widget of the form by object name and type. The result is null if either does not
    // match, and m_page must already exist.
    template <class T>
    T* child(const char* name) const { return m_page->findChild<T*>(QLatin1String(name)); }
    // Snapshot of the four configuration texts the device holds for one channel; two snapshots
    // compare with == to prove that nothing changed.
    QMap<QString, QString> texts(int channel = 0) const;

    // Created in init and destroyed in cleanup after the page, which holds its login handle.
    std::unique_ptr<EmulatedDeviceFixture> m_device;
    // Parent and owner of the page; deleting it deletes m_page too.
    QWidget* m_host = nullptr;
    QKapMasterSlaveConfigWidget* m_page = nullptr;
    // Filled by the recorder that init installs, so a message of the page can be checked by type
    // and text.
    QList<KapMessageRecord> m_messages;
    // Number of video starts already in the call log when the awaited load began. It has to go
    // back to 0 whenever the log is cleared before another load.
    std::size_t m_playsBefore = 0;
    // Number of messages already recorded when the awaited load began; only later ones count as a
    // failure report.
    int m_messagesBefore = 0;
};

void TestMasterSlavePage::initTestCase()
{
    // Runs once, before the first init, so the registrations are in place for every form the tests
    // build.
    RegisterFrameWidgets();
    RegisterRuleWidgets();
    RegisterMasterSlavePageWidgets();
}

void TestMasterSlavePage::init()
{
    // A new device for each row keeps stored texts, injected faults and logged calls of one row
    // out of the next.
    m_device = std::make_unique<EmulatedDeviceFixture>(QStringLiteral("masterslave"));
    QVERIFY(m_device->IsLoggedIn());
    m_host = new QWidget;
    m_host->resize(1000, 900);
    m_messages.clear();
    // The recorder captures this and appends to m_messages. cleanup replaces it with an empty one
    // so that it does not outlive the row.
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestMasterSlavePage::cleanup()
{
    // Null in the tests that build no page, such as profileTextsCanonical. The order below goes
    // from user to used: videos stop first, then the widgets go, then the device they were logged
    // in to.
    if (m_page)
        m_page->ClosePlayRegion();
    // The page is a child of the host and dies here, so m_page is only set to null and never
    // deleted on its own.
    delete m_host;
    m_host = nullptr;
    m_page = nullptr;
    m_device.reset();
    SetKapMessageRecorder({});
}

QKapMasterSlaveConfigWidget* TestMasterSlavePage::makePage(int channel)
{
    // Qt prints this warning when a slot named on_object_signal finds no matching widget in the
    // form. It would otherwise pass as a mere log line, so it is made a test failure before the
    // form is built.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    m_page = new QKapMasterSlaveConfigWidget(m_host);
    // The style directory comes from the environment of the test run; an unset variable gives an
    // empty path.
    m_page->SetViewStyle(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")), QString());
    if (!m_page->CheckUI())
        return nullptr;
    // One id for each of the four channels. Four channels make two pairs, with masters 0 and 2 and
    // slaves 1 and 3.
    const long long ids[4] = {11, 12, 13, 14};
    m_page->SetLoginInfo(m_device->Login(), channel, ids, 4);
    m_page->SetChannelCount(4);
    m_host->show();
    // Both marks are taken right before the load starts, so that whatever happened while the page
    // was set up cannot be mistaken for its end.
    m_playsBefore = m_device->Calls(ZQEmuFunction::RealPlayStart).size();
    m_messagesBefore = m_messages.size();
    m_page->ShowConfigPage();
    return m_page;
}

// A load has ended when its videos started or its failure was reported.
bool TestMasterSlavePage::waitLoaded()
{
    // An idle loader is not enough, since the videos may not have started yet. Besides that,
    // either a new message or two more video starts, master and slave, must be there: with a mark
    // of 0 the wait ends at the second start. qWaitFor keeps the event loop running, so results
    // from the pool can reach the page. It gives up with false after 10 seconds.
    const bool ended = QTest::qWaitFor([&] {
        return !m_page->IsLoadRunning()
            && (m_messages.size() > m_messagesBefore
                || m_device->Calls(ZQEmuFunction::RealPlayStart).size() >= m_playsBefore + 2);
    }, 10000);
    // Counting goes on from here. After a first load the mark is 2, so a second wait ends at 4
    // starts in total. If the test clears the log in between, the count restarts at 0 and the mark
    // must be set to 0 by hand, or the wait would look for 4 starts where only 2 come.
    m_playsBefore = m_device->Calls(ZQEmuFunction::RealPlayStart).size();
    m_messagesBefore = m_messages.size();
    return ended;
}

QMap<QString, QString> TestMasterSlavePage::texts(int channel) const
{
    QMap<QString, QString> all;
    for (const QString& name : kConfigs)
        all.insert(name, m_device->ConfigText(name, channel));
    return all;
}

// --- the profile --------------------------------------------------------------------

void TestMasterSlavePage::profileTextsCanonical_data()
{
    QTest::addColumn<bool>("caps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("size");
    QTest::newRow("tracker caps") << true << "capsManager.get&MasterSlaveTracker" << 0
                                  << int(sizeof(MasterSlaveTrackerCapsRecord));
    QTest::newRow("analyse caps") << true << "devVideoAnalyse.getCaps" << 0 << int(sizeof(tagVideoAnalyseCaps));
    // Channels 0 and 2 are the masters of the two pairs, and the pair's configuration is stored
    // under the master.
    for (int channel : {0, 2}) {
        QTest::addRow("tracker %d", channel) << false << "MasterSlaveTrackerGlobal" << channel
                                             << int(sizeof(MasterSlaveTrackerGlobalRecord));
        QTest::addRow("global %d", channel) << false << "VideoAnalyseGlobal" << channel
                                            << int(sizeof(AnalyseGlobalRecord));
        QTest::addRow("module %d", channel) << false << "VideoAnalyseModule" << channel
                                            << int(sizeof(AnalyseModuleRecord));
    }
}

// The profile serves every text in the codec's own form, so a load and a save
// without an edit is a byte comparison.
void TestMasterSlavePage::profileTextsCanonical()
{
    QFETCH(bool, caps);
    QFETCH(QString, name);
    QFETCH(int, channel);
    QFETCH(int, size);
    // Held in a local because its raw pointer is passed to the lookup, the parser and the packer
    // further down.
    const QByteArray key = name.toLatin1();
    const QByteArray text = (caps ? m_device->CapsText(name, channel) : m_device->ConfigText(name, channel)).toUtf8();
    QVERIFY(!text.isEmpty());
    // Made by its kind: some records own containers.
    const ConfigCodecEntry* entry = ConfigCodecRegistry::find(key.constData());
    QVERIFY(entry);
    // The record size known to the codec must equal sizeof of the struct this test is compiled
    // with. A mismatch stops the test here, before the parser is given the record and that size.
    QCOMPARE(int(entry->recordSize), size);
    // A unique_ptr to void cannot delete its target by itself. The deleter remembers the entry so
    // that the record is destroyed by the same registry kind that created it.
    std::unique_ptr<void, std::function<void(void*)>> record(
        ConfigCodecRegistry::createRecord(*entry),
        [entry](void* r) { ConfigCodecRegistry::destroyRecord(*entry, r); });
    int reserved = 0;
    QVERIFY(ZQConfig_Parse(key.constData(), text.constData(), record.get(), size, &reserved));
    // The buffer is filled with zeros, so the packed text is followed by a null byte and the
    // comparison below can read it as a C string.
    std::vector<char> packed(524288, 0);
    QVERIFY(ZQConfig_Pack(key.constData(), record.get(), size, packed.data(), int(packed.size())));
    QCOMPARE(QByteArray(packed.data()), text);
}

// --- load ------------------------------------------------------------------------

void TestMasterSlavePage::loadShowsPairAndTracking()
{
    // The whole test relies on pair 1 of the profile: master channel 0 and slave channel 1,
    // tracking in mode 5 with three calibration points.
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    QVERIFY(m_messages.isEmpty());
    auto* pairs = child<QComboBox>("m_cmbChls");
    QCOMPARE(pairs->count(), 2);
    QCOMPARE(QStringList({pairs->itemText(0), pairs->itemText(1)}), QStringList({"Channel1", "Channel3"}));
    // The visible text counts channels from 1 while the item data holds the channel index from 0,
    // so "Channel3" carries 2. The page works with the data.
    QCOMPARE(QList<int>({pairs->itemData(0).toInt(), pairs->itemData(1).toInt()}), QList<int>({0, 2}));
    QCOMPARE(pairs->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("m_cmbZoomType")->currentText(), QStringLiteral("KAPAdaptive"));
    // The mode is read from the item data, not from the row, because unsupported modes are left
    // out of the list and the two numbers differ.
    QCOMPARE(child<QComboBox>("m_cmbTrackingMode")->currentData().toInt(), 5);
    QCOMPARE(child<QSpinBox>("m_spPollTrackTime")->value(), 30);
    QCOMPARE(child<QSpinBox>("m_spSelectPointTrackTime")->value(), 15);
    QCOMPARE(child<QSlider>("m_hsTrackZoomLevel")->value(), 1);
    QCOMPARE(child<QComboBox>("m_cmbSceneType")->currentData().toString(), QStringLiteral("Normal"));
    // The points come from the slave channel, the records from the master; all on the pool.
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 3);
    QVERIFY(child<QCheckBox>("m_ckSlaveSelfTrackEnable")->isChecked());
    // Without this flag the loop would also pass if the points were never requested at all.
    bool pointsRead = false;
    for (const ZQEmuCall& call : m_device->Calls()) {
        if (call.function == ZQEmuFunction::TrackerMethod && call.name == "masterSlaveTracker.getCalibratePoints") {
            QCOMPARE(call.channel, 1);
            QCOMPARE(call.waitTime, 3000);
            pointsRead = true;
        }
        if (call.function == ZQEmuFunction::GetConfig || call.function == ZQEmuFunction::QueryCaps) {
            QCOMPARE(call.channel, 0);
            // The test body runs on the GUI thread, so a different thread id proves that the
            // blocking device calls do not freeze the window.
            QVERIFY(call.thread != std::this_thread::get_id());
        }
    }
    QVERIFY(pointsRead);
    // Both videos play: the master on channel 0, the slave on channel 1.
    QList<int> played;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::RealPlayStart))
        played << call.channel;
    QCOMPARE(played, QList<int>({0, 1}));
}

void TestMasterSlavePage::restyledPageLoads()
{
    // A second style replaces the form and its videos; the page loads as before.
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    // The videos are stopped before their widgets are replaced by the second form.
    m_page->ClosePlayRegion();
    m_page->SetViewStyle(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")), QString());
    QVERIFY(m_page->CheckUI());
    m_page->ShowConfigPage();
    // The log was not cleared, so this wait needs two starts beyond those of the first load.
    QVERIFY(waitLoaded());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 3);
    // Exactly one calibration widget may remain; a second one would mean that the first form was
    // left alive under the page.
    QCOMPARE(m_page->findChildren<QMasterSlaveCalibWidget*>().size(), 1);
}

void TestMasterSlavePage::oddChannelSelectsNoPair()
{
    QVERIFY(makePage(1));
    // Channel 1 is a slave and no list entry carries it as data, hence no selection. The load
    // still has to come to an end, which also keeps cleanup from running in the middle of it.
    QCOMPARE(child<QComboBox>("m_cmbChls")->currentIndex(), -1);
    QVERIFY(waitLoaded());
}

void TestMasterSlavePage::pairSwitchReloads()
{
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    // The played channels are compared as a full list below, so the starts of the first pair must
    // be gone. The mark follows the emptied log to 0.
    m_device->ClearCalls();
    m_playsBefore = 0;
    auto* pairs = child<QComboBox>("m_cmbChls");
    // Setting the index from code is enough to start the reload; no further call is needed.
    pairs->setCurrentIndex(1);
    QVERIFY(waitLoaded());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_page->Channel(), 2);
    // The second pair's own points, tracking mode and videos.
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 2);
    QCOMPARE(child<QComboBox>("m_cmbTrackingMode")->currentData().toInt(), 2);
    QVERIFY(!child<QCheckBox>("m_ckSlaveSelfTrackEnable")->isChecked());
    // Mode 2 is not self tracking: the box is clear and points cannot be added. In
    // selfTrackingBoxModeIsKept the same pair is switched to mode 5 and both states turn round.
    QVERIFY(!child<QPushButton>("m_btnAddCalibPoint")->isEnabled());
    QList<int> played;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::RealPlayStart))
        played << call.channel;
    QCOMPARE(played, QList<int>({2, 3}));
    // Point requests go to the slave of the pair, 3 for master 2, although the configuration is
    // read from the master.
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::TrackerMethod))
        QCOMPARE(call.channel, 3);
}

void TestMasterSlavePage::trackingModesPerCapability_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("modes");
    // The position in the array is the mode number. Here 0, 2, 4 and 5 are set, which gives the
    // four entries in that order.
    QTest::newRow("profile") << "[1,0,1,0,1,1]"
                             << QStringList({"Alarm Tracking", "Auto Object Tracking", "Mix Tracking",
                                             "Slave Self Tracking"});
    // Positions 1, 2 and 3 are set but only 2 appears. The array is also shorter than six entries,
    // and the absent modes 4 and 5 count as unsupported.
    QTest::newRow("modes 1 and 3 never listed") << "[0,1,1,1]" << QStringList({"Auto Object Tracking"});
    // Position 0 holds 2, which is not taken as a yes, so only mode 5 is left.
    QTest::newRow("only flag value 1 counts") << "[2,0,0,0,0,1]" << QStringList({"Slave Self Tracking"});
    // An empty array leaves the list empty but is no load failure: the test still expects no
    // message.
    QTest::newRow("none") << "[]" << QStringList();
}

void TestMasterSlavePage::trackingModesPerCapability()
{
    QFETCH(QString, flags);
    QFETCH(QStringList, modes);
    QString caps = m_device->CapsText(QStringLiteral("capsManager.get&MasterSlaveTracker"), 0);
    // Swaps just the supportModes array in the profile's text and keeps the other capabilities.
    // The pattern ends at the first closing bracket, which is enough because the array holds plain
    // numbers.
    caps.replace(QRegularExpression(QStringLiteral("\"supportModes\":\\[[^\\]]*\\]")),
                 QStringLiteral("\"supportModes\":") + flags);
    QVERIFY(m_device->SetCapsText(QStringLiteral("capsManager.get&MasterSlaveTracker"), 0, caps));
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    QVERIFY(m_messages.isEmpty());
    auto* combo = child<QComboBox>("m_cmbTrackingMode");
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i)
        shown << combo->itemText(i);
    QCOMPARE(shown, modes);
}

void TestMasterSlavePage::loadStepFails_data()
{
    // Each row breaks one load step and names the warning that belongs to it. The function and
    // fault kind travel as int because the columns are declared that way, and are cast back in the
    // test.
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int refuse = int(ZQEmuFaultKind::Refuse);
    QTest::newRow("tracker caps") << int(ZQEmuFunction::QueryCaps) << "capsManager.get&MasterSlaveTracker"
                                  << refuse << "Load master-slave capability set failed!";
    QTest::newRow("analyse caps") << int(ZQEmuFunction::QueryCaps) << "devVideoAnalyse.getCaps" << refuse
                                  << "Load video analyse capability set failed!";
    // The answer is malformed here rather than absent, because a device that does not answer this
    // query is accepted; see silentEventHandlerStillLoads.
    QTest::newRow("event handler caps") << int(ZQEmuFunction::QueryCaps)
                                        << "capsManager.get&EventManagerEventHandler"
                                        << int(ZQEmuFaultKind::MalformedText)
                                        << "Load alarm message capability set failed!";
    QTest::newRow("intelligent caps") << int(ZQEmuFunction::QueryIntelliCaps) << "" << refuse
                                      << "Load split capability set failed!";
    QTest::newRow("calibration points") << int(ZQEmuFunction::TrackerMethod)
                                        << "masterSlaveTracker.getCalibratePoints" << refuse
                                        << "Load master-slave calibration point failed!";
    QTest::newRow("tracker configuration") << int(ZQEmuFunction::GetConfig) << "MasterSlaveTrackerGlobal"
                                           << refuse << "Load master-slave global configuration information failed!";
    QTest::newRow("global") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseGlobal" << refuse
                            << "Load global configuration information failed!";
    QTest::newRow("module") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseModule" << refuse
                            << "Load module configuration information failed!";
    QTest::newRow("rules") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseRule"
                           << int(ZQEmuFaultKind::MalformedText) << "Load rule configuration information failed!";
    // Any is only a marker in this table: no fault is injected for it. The test instead stores a
    // scene name that the device's capabilities do not contain, so every call succeeds and the
    // lookup of the scene fails.
    QTest::newRow("scene without capabilities") << int(ZQEmuFunction::Any) << "" << refuse
                                                << "Load current scene capability set failed!";
}

void TestMasterSlavePage::loadStepFails()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, message);
    // Both branches run before makePage, since the load begins there.
    if (function == int(ZQEmuFunction::Any))
        QVERIFY(m_device->SetConfigText(QStringLiteral("VideoAnalyseGlobal"), 0,
                                        QStringLiteral("{\"sceneName\":\"Unknown\"}")));
    else
        m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind(kind), name, ZQEMU_ALWAYS);
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    // Exactly one message means that the load stops at the first failing step and does not report
    // later ones as well.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, int(KapMessageWarning));
    QCOMPARE(m_messages[0].text, message);
    // Nothing is shown and no video starts after a failed load.
    QVERIFY(m_device->Calls(ZQEmuFunction::RealPlayStart).empty());
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 0);
}

void TestMasterSlavePage::silentEventHandlerStillLoads()
{
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::NoAnswer,
                       QStringLiteral("capsManager.get&EventManagerEventHandler"), ZQEMU_ALWAYS);
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    QVERIFY(m_messages.isEmpty());
    // Without an answer to the event handler query the load skips the intelligent capability query
    // and carries on with the points. A malformed answer, in contrast, ends the load with a
    // warning.
    QVERIFY(m_device->Calls(ZQEmuFunction::QueryIntelliCaps).empty());
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 3);
}

// --- save --------------------------------------------------------------------------

void TestMasterSlavePage::saveWithoutEditKeepsEveryText_data()
{
    QTest::addColumn<int>("master");
    QTest::newRow("pair 1") << 0;
    QTest::newRow("pair 2") << 2;
}

void TestMasterSlavePage::saveWithoutEditKeepsEveryText()
{
    QFETCH(int, master);
    // Taken before the page exists, so a write during the load would also show up as a difference
    // at the end.
    const QMap<QString, QString> before = texts(master);
    QVERIFY(makePage(master));
    QVERIFY(waitLoaded());
    m_device->ClearCalls();
    // The spy must be attached before the click. The save runs inside the click, and the results
    // are checked right after it without waiting.
    QSignalSpy results(m_page, &QIKapBaseConfigWidget::KapConfigResult);
    QTest::mouseClick(child<QPushButton>("m_btnSave"), Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Save Success!"));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapSaveSuccess);
    QStringList written;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig)) {
        written << QString::fromStdString(call.name);
        QCOMPARE(call.channel, master);
        QCOMPARE(call.waitTime, 7000);
    }
    // All four texts are written even though nothing was edited, in the fixed order and each of
    // them once.
    QCOMPARE(written, kConfigs);
    QCOMPARE(texts(master), before);
}

void TestMasterSlavePage::saveWritesTrackingOptions()
{
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    auto* modes = child<QComboBox>("m_cmbTrackingMode");
    // Looked up by mode number, because rows and modes differ: with the profile's capabilities
    // mode 2 sits in row 1.
    modes->setCurrentIndex(modes->findData(2));
    child<QComboBox>("m_cmbZoomType")->setCurrentIndex(2);
    child<QSpinBox>("m_spPollTrackTime")->setValue(60);
    child<QSlider>("m_hsTrackZoomLevel")->setValue(-3);
    child<QComboBox>("m_cmbCameraType")->setCurrentIndex(1);
    // This test goes through the Apply button and the others through Save; both end in the same
    // success message.
    QTest::mouseClick(child<QPushButton>("m_btnApply"), Qt::LeftButton);
    QCOMPARE(m_messages.last().text, QStringLiteral("Save Success!"));
    // The whole text is compared, so options nobody touched are covered too: selectPointTrackTime
    // stays 15 and the dome entry survives. The camera type choice rewrites the camera and scene
    // type together.
    QCOMPARE(m_device->ConfigText(QStringLiteral("MasterSlaveTrackerGlobal"), 0),
             QStringLiteral("{\"cameraTypes\":[{\"cameraType\":\"Fisheye Camera\",\"sceneType\":\"Ceiling\"}],"
                            "\"domeTypes\":[{\"domeType\":\"Speed Dome\",\"value\":\"SD-30X\"}],"
                            "\"pollTrackTime\":60,\"selectPointTrackTime\":15,\"trackMode\":2,"
                            "\"trackZoomLevel\":-3,\"zoomType\":2}"));
    // The calibration widget follows the saved mode.
    QCOMPARE(m_page->CalibWidget()->TrackMode(), 2);
    QVERIFY(!child<QCheckBox>("m_ckSlaveSelfTrackEnable")->isChecked());
}

// The second pair tracks in mode 2; its self-tracking box writes mode 5 to the
// device at once. That mode is the field's state from then on: a Save and a
// scene change keep it.
void TestMasterSlavePage::selfTrackingBoxModeIsKept_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("then a successful save") << true;
    QTest::newRow("then a scene change") << false;
}

void TestMasterSlavePage::selfTrackingBoxModeIsKept()
{
    QFETCH(bool, save);
    QVERIFY(makePage(2));
    QVERIFY(waitLoaded());
    auto* modes = child<QComboBox>("m_cmbTrackingMode");
    auto* box = child<QCheckBox>("m_ckSlaveSelfTrackEnable");
    QCOMPARE(modes->currentData().toInt(), 2);
    QVERIFY(!box->isChecked());
    // Only the box is clicked; the device text already holds mode 5 before any Save, and no
    // message is shown.
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_device->ConfigText(QStringLiteral("MasterSlaveTrackerGlobal"), 2).contains(QLatin1String("\"trackMode\":5")));
    if (save) {
        // A save writes the complete tracker record, so a page that still remembered mode 2 would
        // undo the box here.
        QTest::mouseClick(child<QPushButton>("m_btnSave"), Qt::LeftButton);
        QCOMPARE(m_messages.last().text, QStringLiteral("Save Success!"));
    } else {
        auto* scenes = child<QComboBox>("m_cmbSceneType");
        const int other = scenes->findData(QStringLiteral("Indoor"));
        // If the wanted scene were the current one, no key would be pressed and the row would
        // prove nothing.
        QVERIFY(other >= 0 && other != scenes->currentIndex());
        scenes->setFocus();
        // The scene is changed by key presses because a combo box then also emits its user signal,
        // activated, which setCurrentIndex does not. Every press moves one row, so scenes in
        // between are selected on the way.
        while (scenes->currentIndex() != other)
            QTest::keyClick(scenes, scenes->currentIndex() < other ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(m_messages.isEmpty());
    }
    QVERIFY(m_device->ConfigText(QStringLiteral("MasterSlaveTrackerGlobal"), 2).contains(QLatin1String("\"trackMode\":5")));
    // List, box and calibration widget must all agree on the mode; any one left at 2 could bring
    // the old mode back later.
    QCOMPARE(modes->currentData().toInt(), 5);
    QVERIFY(box->isChecked());
    QCOMPARE(m_page->CalibWidget()->TrackMode(), 5);
    QVERIFY(child<QPushButton>("m_btnAddCalibPoint")->isEnabled());
}

void TestMasterSlavePage::saveStepFailsAllOrNothing_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("message");
    // The number is the index of the refused text in kConfigs.
    QTest::newRow("tracker") << 0 << "Save master-slave global configuration information failed!";
    QTest::newRow("global") << 1 << "Save global configuration information failed!";
    QTest::newRow("module") << 2 << "Save module configuration information failed!";
    QTest::newRow("rules") << 3 << "Save rule configuration information failed!";
}

void TestMasterSlavePage::saveStepFailsAllOrNothing()
{
    QFETCH(int, failing);
    QFETCH(QString, message);
    // The state the device must be back in after the failed save.
    const QMap<QString, QString> before = texts();
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    child<QSlider>("m_hsTrackZoomLevel")->setValue(-3);   // the first write changes the device
    m_device->ClearCalls();
    // Only the write of this one name is refused, so the writes before it succeed and have to be
    // undone.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kConfigs[failing]);
    QSignalSpy results(m_page, &QIKapBaseConfigWidget::KapConfigResult);
    QTest::mouseClick(child<QPushButton>("m_btnSave"), Qt::LeftButton);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, int(KapMessageError));
    QCOMPARE(m_messages[0].text, message);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapSaveFailed);
    // Written up to the failing step, then put back newest first; nothing after it.
    QStringList written;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        written << QString::fromStdString(call.name);
    // For failing = 2 this is tracker, global, module, where module is the refused attempt, which
    // is logged too. The loop then appends global and tracker for the way back. For failing = 0
    // nothing was stored yet, so the list is the single refused write.
    QStringList expected = kConfigs.mid(0, failing + 1);
    for (int i = failing - 1; i >= 0; --i)
        expected << kConfigs[i];
    QCOMPARE(written, expected);
    QCOMPARE(texts(), before);
    // The calibration widget still works with 1, the value on the device, and not with the -3 of
    // the unsaved slider.
    QCOMPARE(m_page->CalibWidget()->TrackerGlobal().trackZoomLevel, 1);
}

void TestMasterSlavePage::sceneChangeSendsNothing()
{
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    m_device->ClearCalls();
    auto* scenes = child<QComboBox>("m_cmbSceneType");
    // The new scene replaces the analyse records the page keeps in memory, with the values checked
    // below. They reach the device only through a save.
    scenes->setCurrentIndex(scenes->findData(QStringLiteral("Indoor")));
    QCOMPARE(QByteArray(m_page->AnalyseGlobal().sceneName), QByteArray("Indoor"));
    QCOMPARE(m_page->AnalyseGlobal().jitter, 10);
    QCOMPARE(m_page->AnalyseGlobal().dejitter, 1);
    QCOMPARE(m_page->AnalyseModule().moduleNum, 1);
    QCOMPARE(int(m_page->AnalyseModule().modules[0].sensitivity), 5);
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    // The calibration points are shown again for the pair.
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 3);
}

void TestMasterSlavePage::sceneChangeShowsCurrentPoints()
{
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    auto* table = child<QTableWidget>("m_tblCalibPointWidget");
    // Reads the table afresh at each call, so the lists from before and after the scene change can
    // be compared.
    auto rowTexts = [table] {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, 0)->text();
        return texts;
    };
    // The second point goes and a new one comes, both stored on the device at once.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    QCOMPARE(table->currentRow(), 1);
    QTest::mouseClick(child<QPushButton>("m_btnDeleteCalibPoint"), Qt::LeftButton);
    auto* add = child<QPushButton>("m_btnAddCalibPoint");
    // Adding takes three clicks: the button, the spot in the master video, and the button again to
    // finish.
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(m_page->CalibWidget()->GetMasterVideoWidget(), Qt::LeftButton, {}, QPoint(88, 72));
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
    const QStringList current = rowTexts();
    QCOMPARE(current.size(), 3);
    // The labels follow the row, so after the deletion the former third point is called Calib
    // Point2. The new point was clicked at (88, 72) in a view of 352 x 288, a quarter of each
    // side, and a quarter of the 8192 device units is 2048. The rest of its text is left open.
    QCOMPARE(current[0], QStringLiteral("Calib Point1 X:1200 Y:2400 Az:300 El:120"));
    QCOMPARE(current[1], QStringLiteral("Calib Point2 X:6800 Y:3000 Az:1500 El:150"));
    QVERIFY(current[2].startsWith(QStringLiteral("Calib Point3 X:2048 Y:2048 ")));

    // A new scene chosen from the keyboard shows the same points.
    auto* scenes = child<QComboBox>("m_cmbSceneType");
    const int indoor = scenes->findData(QStringLiteral("Indoor"));
    QVERIFY(indoor >= 0);
    scenes->setFocus();
    while (scenes->currentIndex() != indoor)
        QTest::keyClick(scenes, scenes->currentIndex() < indoor ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(QByteArray(m_page->AnalyseGlobal().sceneName), QByteArray("Indoor"));
    QCOMPARE(rowTexts(), current);
    // One cross for each point; a larger number would mean that the old crosses were not removed
    // before the points were drawn again.
    QCOMPARE(m_page->CalibWidget()->GetMasterShapeOperator()->GetShapeCount(), 3);
    QVERIFY(m_messages.isEmpty());
}

void TestMasterSlavePage::masterRegionZoom()
{
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    QMasterSlaveCalibWidget* calib = m_page->CalibWidget();
    QKapVideoOperator* video = calib->VideoOperator();
    QVERIFY(video);
    long pw = 0, ph = 0;
    // The picture size becomes known only once the video delivers it, so it is polled. The region
    // below is computed from it.
    QVERIFY(QTest::qWaitFor([&] { return video->GetPictureSize(&pw, &ph) && pw > 0 && ph > 0; }, 10000));
    QCOMPARE(QSize(int(pw), int(ph)), QSize(704, 576));
    QMasterDrawWidget* master = calib->GetMasterVideoWidget();
    // The view is half the picture in both directions, so one widget pixel stands for two picture
    // pixels. The numbers below depend on that.
    QCOMPARE(master->size(), QSize(352, 288));
    QTest::mouseClick(child<QPushButton>("m_btnShowRegion"), Qt::LeftButton);
    // Two clicks give opposite corners of the region. Doubled, (88, 72) and (264, 216) become the
    // picture pixels (176, 144) and (528, 432).
    QTest::mouseClick(master, Qt::LeftButton, {}, QPoint(88, 72));
    QTest::mouseMove(master, QPoint(264, 216));
    QTest::mouseClick(master, Qt::LeftButton, {}, QPoint(264, 216));
    // The view shows picture pixels (176, 144)-(528, 432); the crosses follow.
    QVERIFY(calib->IsRegionView());
    QCOMPARE(calib->MasterShapeMode(), 1);
    const QList<tagVideoWindowRegion>& regions = video->GetWindowRegions();
    QVERIFY(regions.at(0).bHasRegion);
    QCOMPARE(regions.at(0).rcRegion, QRect(QPoint(176, 144), QPoint(528, 432)));
    // The region is as large as the view, so a zoomed position is the picture position minus (176,
    // 144). Point 1 lies in the centre, (352, 288), and stays at (176, 144). Point 0 is at (52,
    // 84) in the whole view, thus (104, 168) in the picture, and moves to (-72, 24), outside the
    // visible part.
    QCOMPARE(calib->PointRecord(1)->dot->GetPoints(), QList<QPoint>({QPoint(176, 144)}));
    QCOMPARE(calib->PointRecord(0)->dot->GetPoints(), QList<QPoint>({QPoint(-72, 24)}));
    // A click in the zoomed view tracks the whole picture's point.
    QCOMPARE(calib->WidgetToDevicePoint(QPoint(176, 144)), QPoint(4096, 4096));
    // Leaving the region must undo both the video's region and the shift of the crosses, so the
    // positions of the whole view come back exactly.
    QTest::mouseClick(child<QPushButton>("m_btnOverallView"), Qt::LeftButton);
    QVERIFY(!calib->IsRegionView());
    QVERIFY(!video->GetWindowRegions().at(0).bHasRegion);
    QCOMPARE(calib->PointRecord(1)->dot->GetPoints(), QList<QPoint>({QPoint(176, 144)}));
    QCOMPARE(calib->PointRecord(0)->dot->GetPoints(), QList<QPoint>({QPoint(52, 84)}));
}

// --- page commands -------------------------------------------------------------------

void TestMasterSlavePage::resetReloadsOnPool_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("reset") << false;
    QTest::newRow("refused") << true;
}

void TestMasterSlavePage::resetReloadsOnPool()
{
    QFETCH(bool, refused);
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    // The log is emptied so that the method calls and configuration reads below belong to the
    // reset alone, and the start mark goes to 0 with it.
    m_device->ClearCalls();
    m_playsBefore = 0;
    if (refused)
        m_device->AddFault(ZQEmuFunction::AnalyseMethod, ZQEmuFaultKind::Refuse,
                           QStringLiteral("devVideoAnalyse.resetInternalOptions"));
    QTest::mouseClick(child<QPushButton>("m_btnResetDefaultParam"), Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::AnalyseMethod);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(calls[0].name), QStringLiteral("devVideoAnalyse.resetInternalOptions"));
    QCOMPARE(calls[0].waitTime, 3000);
    QCOMPARE(m_messages.size(), 1);
    if (refused) {
        QCOMPARE(m_messages[0].type, int(KapMessageWarning));
        QCOMPARE(m_messages[0].text, QStringLiteral("Reset Default Params Failed!"));
        // A refused reset ends with the warning; the page keeps what it shows and reads nothing
        // again.
        QVERIFY(m_device->Calls(ZQEmuFunction::GetConfig).empty());
        return;
    }
    QCOMPARE(m_messages[0].type, int(KapMessageInformation));
    QCOMPARE(m_messages[0].text, QStringLiteral("Reset Default Params Success!"));
    // Read again by the base page's load, off the GUI thread, and shown again.
    m_messagesBefore = m_messages.size();
    // The message mark was moved past the success message just before. Otherwise that message
    // would count as the end of the load and the wait could return before anything was read.
    QVERIFY(waitLoaded());
    QCOMPARE(m_messages.size(), 1);
    const auto reads = m_device->Calls(ZQEmuFunction::GetConfig);
    // One read for each name in kConfigs.
    QCOMPARE(int(reads.size()), 4);
    for (const ZQEmuCall& call : reads)
        QVERIFY(call.thread != std::this_thread::get_id());
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->rowCount(), 3);
}

void TestMasterSlavePage::redrawBackground_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("done") << false << int(KapMessageInformation) << "ReDraw Background Success!";
    QTest::newRow("refused") << true << int(KapMessageWarning) << "ReDraw BackGroud Failed!";
}

void TestMasterSlavePage::redrawBackground()
{
    QFETCH(bool, refused);
    QFETCH(int, type);
    QFETCH(QString, message);
    QVERIFY(makePage());
    QVERIFY(waitLoaded());
    m_device->ClearCalls();
    if (refused)
        m_device->AddFault(ZQEmuFunction::AnalyseMethod, ZQEmuFaultKind::Refuse);
    QTest::mouseClick(child<QPushButton>("m_btnRedrawBG"), Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::AnalyseMethod);
    // A refused call is logged like an accepted one, so the same checks hold for both rows and
    // only the message differs.
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(calls[0].name), QStringLiteral("devVideoAnalyse.setModuleState"));
    QCOMPARE(calls[0].channel, 0);
    QCOMPARE(calls[0].waitTime, 1000);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, type);
    QCOMPARE(m_messages[0].text, message);
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMasterSlavePage)
#include "tst_masterslavepage.moc"
