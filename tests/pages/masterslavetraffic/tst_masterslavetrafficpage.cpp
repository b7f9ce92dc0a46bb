// The master-slave traffic page against the emulated road camera pair.
#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QKapMasterSlaveTrafficEventConfigWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QMasterSlaveParkingWidget.h"
#include "QRuleConfigDialog.h"
#include "QSlavePlateWidget.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestMasterSlaveTrafficPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();
    void debugLoad();

private:
    QKapMasterSlaveTrafficEventConfigWidget* loadedPage(int channel);
    QStringList texts() const;

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    QList<KapMessageRecord> m_messages;
};

void TestMasterSlaveTrafficPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    m_device = new EmulatedDeviceFixture(QStringLiteral("masterslave-traffic"));
    QVERIFY(m_device->IsLoggedIn());
    m_host = new QWidget;
    m_host->resize(1200, 860);
    m_host->show();
    m_ruleDialog = new QRuleConfigDialog(m_host);
    m_ruleDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    QVERIFY(m_ruleDialog->IsValid());
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestMasterSlaveTrafficPage::cleanup()
{
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
}

QStringList TestMasterSlaveTrafficPage::texts() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
}

QKapMasterSlaveTrafficEventConfigWidget* TestMasterSlaveTrafficPage::loadedPage(int channel)
{
    auto* page = new QKapMasterSlaveTrafficEventConfigWidget(m_host);
    page->SetRuleConfigDialog(m_ruleDialog);
    page->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    if (!page->CheckUI())
        return nullptr;
    const long long ids[4] = {1000, 1001, 1002, 1003};
    page->SetLoginInfo(m_device->Login(), channel, ids, 4);
    page->SetChannelCount(4);
    page->resize(1200, 860);
    page->show();
    if (!QTest::qWaitForWindowExposed(page))
        return nullptr;
    auto* save = page->findChild<QPushButton*>(QStringLiteral("m_btnSave"));
    page->ShowConfigPage();
    const bool loaded = QTest::qWaitFor([&] { return !page->IsLoadRunning() && (save->isEnabled() || !m_messages.isEmpty()); }, 20000);
    return loaded && m_messages.isEmpty() ? page : nullptr;
}

void TestMasterSlaveTrafficPage::debugLoad()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    qDebug() << texts();
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::RealPlayStart))
        qDebug() << "play" << call.channel << call.result;
    QVERIFY(page);
}

QTEST_MAIN(TestMasterSlaveTrafficPage)
#include "tst_masterslavetrafficpage.moc"
