/*
 * Checks the device configuration pages against an emulated device: what they show after a load,
 * how a save is reported, and how they behave when the device stops answering. A test logs in
 * through the fixture, hands that login to a page, starts the load with showConfig and then reads
 * the page's child widgets by object name. The load ends with ConfigLoaded, which arrives through
 * the event loop, while button clicks report through KapConfigResult. Faults are planted in the
 * fixture before the step they are meant to break, so their place in a test decides which step
 * fails.
 */
#include "EmulatedDeviceFixture.h"
#include "QKapIPCConfig.h"
#include "QKapSDConfig.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <thread>

class TestDeviceConfig : public QObject
{
    Q_OBJECT
private slots:
    void showsDeviceInformation_data();
    void showsDeviceInformation();
    void saveWritesThroughAdapter_data();
    void saveWritesThroughAdapter();
    void unreadableDeviceDisablesSave();
    void silentDeviceKeepsWindowAnswering_data();
    void silentDeviceKeepsWindowAnswering();
};

namespace {
// The caller gets the page through its base class, so every test runs the same steps whichever
// page it is given.
std::unique_ptr<QKapDeviceConfigPage> makePage(bool dome)
{
    if (dome)
        return std::unique_ptr<QKapDeviceConfigPage>(new QKapSDConfig);
    return std::unique_ptr<QKapDeviceConfigPage>(new QKapIPCConfig);
}

// The label has to exist: findChild gives null for an unknown name and the result is used without
// a check.
QString labelText(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name))->text();
}

// Starts the page's load and waits for its end; the load's result.
bool loadPage(QKapDeviceConfigPage* page)
{
    // The spy is created before showConfig so that no emission can slip past it.
    QSignalSpy loaded(page, &QKapDeviceConfigPage::ConfigLoaded);
    if (!page->showConfig())
        return false;
    // wait() returns true for a signal emitted after it is entered, so a page that reported from
    // inside showConfig would time out here. The size check also refuses a load that reports
    // twice.
    if (!loaded.wait(10000) || loaded.size() != 1)
        return false;
    return loaded[0][0].toBool();
}
}  // namespace

void TestDeviceConfig::showsDeviceInformation_data()
{
    QTest::addColumn<bool>("dome");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("hostChannels");
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("analysable");
    QTest::addColumn<int>("mode");
    // A host count above zero wins over the device's own: the same profile gives 3 channels here
    // and 4 in the next row, where the host passes 0.
    QTest::newRow("camera, host channel count") << false << "general" << 3 << "ZQ-IPC-General" << 3 << "4" << 0;
    QTest::newRow("camera, device channel count") << false << "general" << 0 << "ZQ-IPC-General" << 4 << "4" << 0;
    QTest::newRow("dome") << true << "traffic-dome" << 0 << "ZQ-ITC-TrafficDome" << 1 << "1" << 0;
    QTest::newRow("plate device") << false << "plate" << 0 << "ZQ-ITC-PlateRecognition" << 2 << "2" << 2;
}

void TestDeviceConfig::showsDeviceInformation()
{
    QFETCH(bool, dome);
    QFETCH(QString, profile);
    QFETCH(int, hostChannels);
    QFETCH(QString, deviceType);
    QFETCH(int, channels);
    QFETCH(QString, analysable);
    QFETCH(int, mode);
    EmulatedDeviceFixture device(profile);
    QVERIFY(device.IsLoggedIn());
    auto page = makePage(dome);
    page->setChannelNum(hostChannels, 2);
    page->setDeviceChannelInfo(device.Login(), 0);
    // The labels are filled by the load, so every comparison below depends on this having
    // finished.
    QVERIFY(loadPage(page.get()));
    QCOMPARE(labelText(page.get(), "m_labStatus"), QStringLiteral("Device information loaded."));
    QCOMPARE(labelText(page.get(), "m_labDeviceType"), deviceType);
    QVERIFY(labelText(page.get(), "m_labSerial").startsWith(QLatin1String("ZQ2026")));
    QCOMPARE(labelText(page.get(), "m_labAnalyseChannels"), analysable);
    QCOMPARE(labelText(page.get(), "m_labAlarmOut"), QStringLiteral("2"));
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    QCOMPARE(combo->count(), channels);
    QCOMPARE(combo->itemText(0), QStringLiteral("Channel1"));
    // Compares the item's data, not its index, so reordering the combo's entries would not break
    // the test.
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("m_cmbAnalyseMode"))->currentData().toInt(), mode);
}

void TestDeviceConfig::saveWritesThroughAdapter_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("result");
    QTest::newRow("written") << false << 2;
    QTest::newRow("refused") << true << 3;
}

void TestDeviceConfig::saveWritesThroughAdapter()
{
    QFETCH(bool, refuse);
    QFETCH(int, result);
    EmulatedDeviceFixture device(QStringLiteral("general"));
    auto page = makePage(false);
    page->setDeviceChannelInfo(device.Login(), 0);
    QVERIFY(loadPage(page.get()));
    page->findChild<QComboBox*>(QStringLiteral("m_cmbAnalyseMode"))->setCurrentIndex(1);
    // The fault is added after the load, because the page must first load successfully before a
    // save can be tried.
    if (refuse)
        device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse);
    QSignalSpy results(page.get(), &QKapDeviceConfigPage::KapConfigResult);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
    // There is no wait between click and check, so the save has to report its result before the
    // click handler returns.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].toInt(), result);
    const QString stored = device.ConfigText(QStringLiteral("intelli.getCaps.AnalyseMode"), -1);
    // Index 1 was selected above, so a written save leaves a "1" in the stored text; a refused one
    // must leave the old value standing.
    QCOMPARE(stored.contains(QLatin1String("1")), !refuse);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnBack")), Qt::LeftButton);
    // The spy keeps the save's result at index 0, so Back adds the second entry.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[1][0].toInt(), 4);
}

void TestDeviceConfig::unreadableDeviceDisablesSave()
{
    EmulatedDeviceFixture device(QStringLiteral("general"));
    device.AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::NoAnswer);
    auto page = makePage(true);
    page->setDeviceChannelInfo(device.Login(), 0);
    QVERIFY(!loadPage(page.get()));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("m_btnSave"))->isEnabled());
    // Despite the failed load the type is shown, and it is the device's own: the page is the dome
    // page, the profile a camera.
    QCOMPARE(labelText(page.get(), "m_labDeviceType"), QStringLiteral("ZQ-IPC-General"));
}

void TestDeviceConfig::silentDeviceKeepsWindowAnswering_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("smart network camera") << 15;
    QTest::newRow("speed dome") << 19;
    QTest::newRow("network camera") << 20;
}

// A device that answers nothing: the reads wait on a pool thread while the
// window keeps processing events (Back works during the load), the loading
// state shows, and the failure shows when the waits have run out.
void TestDeviceConfig::silentDeviceKeepsWindowAnswering()
{
    QFETCH(int, type);
    // Real waits, halved: 4 calls of 1000 ms take about 2 s.
    EmulatedDeviceFixture device(QStringLiteral("general"), 0.5);
    QVERIFY(device.IsLoggedIn());
    for (ZQEmuFunction function :
         {ZQEmuFunction::QueryDevState, ZQEmuFunction::QueryCaps, ZQEmuFunction::GetConfig})
        device.AddFault(function, ZQEmuFaultKind::NoAnswer, QString(), ZQEMU_ALWAYS);
    // Empties the call log so that the count of 4 at the end covers the page's load alone.
    device.ClearCalls();
    auto page = makePage(type == 19);
    page->setConfigType(type);
    page->setDeviceChannelInfo(device.Login(), 0);
    page->show();
    QSignalSpy loaded(page.get(), &QKapDeviceConfigPage::ConfigLoaded);
    QSignalSpy results(page.get(), &QKapDeviceConfigPage::KapConfigResult);

    QVERIFY(page->showConfig());
    QVERIFY(page->isLoading());
    QCOMPARE(labelText(page.get(), "m_labStatus"), QStringLiteral("Loading device information..."));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("m_btnSave"))->isEnabled());
    // The device is inside its first wait; the GUI thread is not.
    QTRY_VERIFY(!device.Calls(ZQEmuFunction::QueryDevState).empty());
    // Back is clicked while the first read is still waiting; its result must come at once, with
    // the load still running and ConfigLoaded not yet sent.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnBack")), Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].toInt(), int(QKapDeviceConfigPage::ResultReturnBack));
    QVERIFY(page->isLoading());
    QVERIFY(loaded.isEmpty());

    // The limit is far above the expected 2 s, which leaves room for a slow machine.
    QVERIFY(loaded.wait(15000));
    QCOMPARE(loaded[0][0].toBool(), false);
    QVERIFY(!page->isLoading());
    QCOMPARE(labelText(page.get(), "m_labStatus"),
             QStringLiteral("Some device information could not be read."));
    QCOMPARE(labelText(page.get(), "m_labDeviceType"), QStringLiteral("Unknown"));
    QCOMPARE(labelText(page.get(), "m_labAnalyseChannels"), QStringLiteral("Unknown"));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("m_btnSave"))->isEnabled());
    // Each read waited the time given for it, on a thread other than the GUI's.
    const auto calls = device.Calls();
    QCOMPARE(int(calls.size()), 4);
    for (const ZQEmuCall& call : calls) {
        // The log holds the time the caller asked for, not the halved one, hence 1000 and not 500.
        QCOMPARE(call.waitTime, 1000);
        QVERIFY(call.thread != std::this_thread::get_id());
    }
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
