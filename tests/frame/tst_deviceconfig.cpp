#include "EmulatedDeviceFixture.h"
#include "QKapIPCConfig.h"
#include "QKapSDConfig.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TestDeviceConfig : public QObject
{
    Q_OBJECT
private slots:
    void showsDeviceInformation_data();
    void showsDeviceInformation();
    void saveWritesThroughAdapter_data();
    void saveWritesThroughAdapter();
    void unreadableDeviceDisablesSave();
};

namespace {
std::unique_ptr<QKapDeviceConfigPage> makePage(bool dome)
{
    if (dome)
        return std::unique_ptr<QKapDeviceConfigPage>(new QKapSDConfig);
    return std::unique_ptr<QKapDeviceConfigPage>(new QKapIPCConfig);
}

QString labelText(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(QLatin1String(name))->text();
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
    QVERIFY(page->showConfig());
    QCOMPARE(labelText(page.get(), "m_labDeviceType"), deviceType);
    QVERIFY(labelText(page.get(), "m_labSerial").startsWith(QLatin1String("ZQ2026")));
    QCOMPARE(labelText(page.get(), "m_labAnalyseChannels"), analysable);
    QCOMPARE(labelText(page.get(), "m_labAlarmOut"), QStringLiteral("2"));
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    QCOMPARE(combo->count(), channels);
    QCOMPARE(combo->itemText(0), QStringLiteral("Channel1"));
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
    QVERIFY(page->showConfig());
    page->findChild<QComboBox*>(QStringLiteral("m_cmbAnalyseMode"))->setCurrentIndex(1);
    if (refuse)
        device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse);
    QSignalSpy results(page.get(), &QKapDeviceConfigPage::KapConfigResult);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].toInt(), result);
    const QString stored = device.ConfigText(QStringLiteral("intelli.getCaps.AnalyseMode"), -1);
    QCOMPARE(stored.contains(QLatin1String("1")), !refuse);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnBack")), Qt::LeftButton);
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[1][0].toInt(), 4);
}

void TestDeviceConfig::unreadableDeviceDisablesSave()
{
    EmulatedDeviceFixture device(QStringLiteral("general"));
    device.AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::NoAnswer);
    auto page = makePage(true);
    page->setDeviceChannelInfo(device.Login(), 0);
    QVERIFY(!page->showConfig());
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("m_btnSave"))->isEnabled());
    QCOMPARE(labelText(page.get(), "m_labDeviceType"), QStringLiteral("ZQ-IPC-General"));
}

QTEST_MAIN(TestDeviceConfig)
#include "tst_deviceconfig.moc"
