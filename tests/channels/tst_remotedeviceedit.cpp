// The remote device editor: a new device's defaults, the GB28181 panel, every
// OK check with its message, editing a device in place, codes it does not
// offer, and the password's handling.
#include "ChannelsTestSupport.h"

#include "CodecJson.h"
#include "QRemoteDeviceEditWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <cstring>

using namespace ChannelsTest;

namespace {

RemoteDeviceRecord Device(const char* name, const char* ip, int port)
{
    RemoteDeviceRecord r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.recordSize = 1000;
    r.enable = 1;
    std::strcpy(r.name, name);
    std::strcpy(r.displayName, name);
    std::strcpy(r.ip, ip);
    r.port = port;
    std::strcpy(r.protocol, "Zenqo3");
    std::strcpy(r.deviceClass, "IPC");
    std::strcpy(r.vendor, "Zenqo");
    std::strcpy(r.userName, "admin");
    std::strcpy(r.password, "secret1");
    r.channelCount = 4;
    r.localPort = 5060;
    return r;
}

struct Editor {
    Editor()
    {
        dialog.show();
        name = dialog.findChild<QLineEdit*>(QStringLiteral("m_edtDevName"));
        ip = dialog.findChild<QLineEdit*>(QStringLiteral("m_edtDevIP"));
        port = dialog.findChild<QSpinBox*>(QStringLiteral("m_spDevPort"));
        channels = dialog.findChild<QSpinBox*>(QStringLiteral("m_spChlCount"));
        user = dialog.findChild<QLineEdit*>(QStringLiteral("m_edtUserName"));
        password = dialog.findChild<QLineEdit*>(QStringLiteral("m_edtPassWord"));
        confirm = dialog.findChild<QLineEdit*>(QStringLiteral("m_edtConfirmPw"));
        number = dialog.findChild<QLineEdit*>(QStringLiteral("m_edtDevNum"));
        localPort = dialog.findChild<QSpinBox*>(QStringLiteral("m_spDevLocalPort"));
        devClass = dialog.findChild<QComboBox*>(QStringLiteral("m_cmbDevClass"));
        protocol = dialog.findChild<QComboBox*>(QStringLiteral("m_cmbProtocolType"));
        vendor = dialog.findChild<QComboBox*>(QStringLiteral("m_cmbVendor"));
        definition = dialog.findChild<QComboBox*>(QStringLiteral("m_cmbDefinition"));
        gbPanel = dialog.findChild<QWidget*>(QStringLiteral("m_widGB28181"));
    }
    void Open(const RemoteDeviceRecord* device)
    {
        dialog.SetRemoteDevice(&devices, device);
        dialog.ShowRemoteDevice();
        dialog.show();
    }
    static void Type(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    void Click(const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    RemoteDeviceRecord Result() const
    {
        RemoteDeviceRecord r;
        std::memset(static_cast<void*>(&r), 0xAB, sizeof r);
        dialog.GetRemoteDevice(&r);
        return r;
    }

    QList<RemoteDeviceRecord> devices{Device("Cam1", "10.0.0.5", 37777)};
    QRemoteDeviceEditWidget dialog;
    QLineEdit *name, *ip, *user, *password, *confirm, *number;
    QSpinBox *port, *channels, *localPort;
    QComboBox *devClass, *protocol, *vendor, *definition;
    QWidget* gbPanel;
};

QString Text(const char* field, std::size_t size) { return CodecJson::fieldText(field, size); }

}  // namespace

class TestRemoteDeviceEdit : public QObject
{
    Q_OBJECT
private slots:
    void newDeviceDefaults();
    void checks_data();
    void checks();
    void editingKeepsTheDeviceAndItsOtherFields();
    void unknownCodesSurvive();
    void cancelKeepsTheRecord();
};

void TestRemoteDeviceEdit::newDeviceDefaults()
{
    MessageLog log;
    Editor e;
    e.Open(nullptr);
    QCOMPARE(e.devClass->currentData().toString(), QStringLiteral("IPC"));
    QCOMPARE(e.devClass->itemText(2), QStringLiteral("SD"));
    QCOMPARE(e.protocol->currentData().toString(), QStringLiteral("Zenqo3"));
    QCOMPARE(e.protocol->itemText(3), QStringLiteral("GB28181"));
    QCOMPARE(e.vendor->currentData().toString(), QStringLiteral("Zenqo"));
    QCOMPARE(e.definition->currentData().toInt(), 0);
    QCOMPARE(e.port->value(), 37777);
    QCOMPARE(e.channels->value(), 1);
    QVERIFY(e.name->isEnabled());
    QVERIFY(e.channels->isEnabled());
    QVERIFY(!e.gbPanel->isVisible());
    QCOMPARE(e.password->echoMode(), QLineEdit::Password);
    QCOMPARE(e.confirm->echoMode(), QLineEdit::Password);
    QCOMPARE(e.dialog.size(), QSize(400, 257));

    // The GB28181 protocol (the last item) brings its panel.
    e.protocol->setFocus();
    QTest::keyClick(e.protocol, Qt::Key_End);
    QCOMPARE(e.protocol->currentData().toString(), QStringLiteral("GB2818"));
    QVERIFY(e.gbPanel->isVisible());
    QCOMPARE(e.localPort->value(), 5060);
    QVERIFY(e.number->text().isEmpty());
    QTRY_COMPARE(e.dialog.size(), QSize(400, 288));
    QTest::keyClick(e.protocol, Qt::Key_Home);
    QVERIFY(!e.gbPanel->isVisible());

    // Characters outside a field's set cannot be typed; lengths are capped.
    Editor::Type(e.number, QStringLiteral("12ab34"));
    QCOMPARE(e.number->text(), QStringLiteral("1234"));
    Editor::Type(e.user, QStringLiteral("ad min!+_x"));
    QCOMPARE(e.user->text(), QStringLiteral("admin+_x"));
    Editor::Type(e.name, QStringLiteral("Camera-Gate 2"));
    QCOMPARE(e.name->text(), QStringLiteral("CameraGate2"));
    Editor::Type(e.name, QString(30, QLatin1Char('n')));
    QCOMPARE(e.name->text().size(), 21);
    Editor::Type(e.ip, QStringLiteral("10.0.0.256"));
    QCOMPARE(e.ip->text(), QStringLiteral("10.0.0.25"));
    QVERIFY(log.Records().isEmpty());
}

void TestRemoteDeviceEdit::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("ipPasted");   // set without the validator, as a stored record would
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<bool>("gb28181");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");   // empty: accepted

    const QString ok;
    QTest::newRow("accepted") << "Cam2" << "10.0.0.9" << false << 37777 << "admin" << "pw" << "pw" << false << "" << ok;
    QTest::newRow("empty name") << "" << "10.0.0.9" << false << 37777 << "admin" << "pw" << "pw" << false << ""
                                << "Remote device name can't be empty!";
    QTest::newRow("empty IP") << "Cam2" << "" << false << 37777 << "admin" << "pw" << "pw" << false << ""
                              << "Remote device IP can't be empty!";
    QTest::newRow("three parts") << "Cam2" << "10.0.0" << false << 37777 << "admin" << "pw" << "pw" << false << ""
                                 << "Please enter right IP!";
    QTest::newRow("part above 255") << "Cam2" << "10.0.0.256" << true << 37777 << "admin" << "pw" << "pw" << false
                                    << "" << "Please enter right IP!";
    QTest::newRow("empty user") << "Cam2" << "10.0.0.9" << false << 37777 << "" << "pw" << "pw" << false << ""
                                << "User name can't be empty!";
    QTest::newRow("passwords differ") << "Cam2" << "10.0.0.9" << false << 37777 << "admin" << "pw1" << "pw2" << false
                                      << "" << "Two passwords are different!";
    QTest::newRow("name repeat") << "Cam1" << "10.0.0.9" << false << 37777 << "admin" << "pw" << "pw" << false << ""
                                 << "Remote device name repeat!";
    QTest::newRow("IP and port repeat") << "Cam2" << "10.0.0.5" << false << 37777 << "admin" << "pw" << "pw" << false
                                        << "" << "Remote device IP and port repeat!";
    QTest::newRow("same IP, other port") << "Cam2" << "10.0.0.5" << false << 8000 << "admin" << "pw" << "pw" << false
                                         << "" << ok;
    QTest::newRow("GB28181 without number") << "Cam2" << "10.0.0.9" << false << 37777 << "admin" << "pw" << "pw"
                                            << true << "" << "Device number can't be empty!";
    QTest::newRow("GB28181 with number") << "Cam2" << "10.0.0.9" << false << 37777 << "admin" << "pw" << "pw" << true
                                         << "34020000001320000001" << ok;
}

void TestRemoteDeviceEdit::checks()
{
    QFETCH(QString, name);
    QFETCH(QString, ip);
    QFETCH(bool, ipPasted);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(bool, gb28181);
    QFETCH(QString, number);
    QFETCH(QString, message);
    MessageLog log;
    Editor e;
    e.Open(nullptr);
    Editor::Type(e.name, name);
    if (ipPasted)
        e.ip->setText(ip);
    else
        Editor::Type(e.ip, ip);
    Editor::Type(e.port, QString::number(port));
    Editor::Type(e.user, user);
    Editor::Type(e.password, password);
    Editor::Type(e.confirm, confirm);
    if (gb28181) {
        e.protocol->setFocus();
        QTest::keyClick(e.protocol, Qt::Key_End);
        Editor::Type(e.number, number);
    }
    e.Click("m_btnOK");
    if (!message.isEmpty()) {
        QCOMPARE(log.Lines(), QStringList{QStringLiteral("2:") + message});
        QVERIFY(e.dialog.isVisible());
        QCOMPARE(e.password->text(), password);   // all input kept
        QCOMPARE(Text(e.Result().name, sizeof e.Result().name), QString());
        return;
    }
    QVERIFY(log.Records().isEmpty());
    QVERIFY(!e.dialog.isVisible());
    QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
    const RemoteDeviceRecord r = e.Result();
    QCOMPARE(r.recordSize, 1000u);
    QCOMPARE(r.enable, 1);
    QCOMPARE(Text(r.name, sizeof r.name), name);
    QCOMPARE(Text(r.displayName, sizeof r.displayName), name);
    QCOMPARE(Text(r.ip, sizeof r.ip), ip);
    QCOMPARE(r.port, port);
    QCOMPARE(Text(r.userName, sizeof r.userName), user);
    QCOMPARE(Text(r.password, sizeof r.password), password);
    QCOMPARE(Text(r.protocol, sizeof r.protocol), gb28181 ? QStringLiteral("GB2818") : QStringLiteral("Zenqo3"));
    QCOMPARE(r.gb28181, gb28181 ? 1 : 0);
    QCOMPARE(r.localPort, 5060);
    QCOMPARE(Text(r.deviceNumber, sizeof r.deviceNumber), number);
    QCOMPARE(Text(r.vendor, sizeof r.vendor), QStringLiteral("Zenqo"));
    QCOMPARE(Text(r.deviceClass, sizeof r.deviceClass), QStringLiteral("IPC"));
    // The password stays in the record only.
    QVERIFY(e.password->text().isEmpty());
    QVERIFY(e.confirm->text().isEmpty());
}

void TestRemoteDeviceEdit::editingKeepsTheDeviceAndItsOtherFields()
{
    MessageLog log;
    Editor e;
    RemoteDeviceRecord device = e.devices.first();
    device.enable = 0;
    device.gb28181 = 1;             // a stale flag: the protocol decides
    device.localPort = 5070;
    device.deviceNumber[0] = '7';
    e.Open(&device);
    QVERIFY(!e.name->isEnabled());
    QVERIFY(!e.channels->isEnabled());
    QCOMPARE(e.name->text(), QStringLiteral("Cam1"));
    QCOMPARE(e.channels->value(), 4);
    QCOMPARE(e.password->text(), QStringLiteral("secret1"));
    QCOMPARE(e.confirm->text(), QStringLiteral("secret1"));
    QCOMPARE(e.localPort->value(), 5070);
    QCOMPARE(e.number->text(), QStringLiteral("7"));
    QVERIFY(!e.gbPanel->isVisible());

    // Its own name, address and port are in the list: no collision.
    e.Click("m_btnOK");
    QVERIFY(log.Records().isEmpty());
    QCOMPARE(e.dialog.result(), int(QDialog::Accepted));
    RemoteDeviceRecord expected = device;
    expected.enable = 1;
    expected.gb28181 = 0;
    const RemoteDeviceRecord r = e.Result();
    QVERIFY(std::memcmp(&r, &expected, sizeof r) == 0);

    // Moved onto another device's address and port: refused.
    e.devices.append(Device("Cam3", "10.0.0.7", 37777));
    e.Open(&device);
    Editor::Type(e.ip, QStringLiteral("10.0.0.7"));
    e.Click("m_btnOK");
    QCOMPARE(log.Lines(), QStringList{"2:Remote device IP and port repeat!"});
}

void TestRemoteDeviceEdit::unknownCodesSurvive()
{
    MessageLog log;
    Editor e;
    RemoteDeviceRecord device = e.devices.first();
    std::strcpy(device.deviceClass, "IPX");
    std::strcpy(device.protocol, "RTSP");
    std::strcpy(device.vendor, "ACME");
    device.definition = 5;
    e.Open(&device);
    QCOMPARE(e.devClass->currentIndex(), -1);
    QCOMPARE(e.protocol->currentIndex(), -1);
    QCOMPARE(e.vendor->currentIndex(), -1);
    QCOMPARE(e.definition->currentIndex(), -1);
    e.Click("m_btnOK");
    QVERIFY(log.Records().isEmpty());
    RemoteDeviceRecord r = e.Result();
    QCOMPARE(Text(r.deviceClass, sizeof r.deviceClass), QStringLiteral("IPX"));
    QCOMPARE(Text(r.protocol, sizeof r.protocol), QStringLiteral("RTSP"));
    QCOMPARE(Text(r.vendor, sizeof r.vendor), QStringLiteral("ACME"));
    QCOMPARE(r.definition, 5);

    // A code the user picks replaces the stored one.
    e.Open(&device);
    e.vendor->setFocus();
    QTest::keyClick(e.vendor, Qt::Key_End);
    e.Click("m_btnOK");
    r = e.Result();
    QCOMPARE(Text(r.vendor, sizeof r.vendor), QStringLiteral("VIMC"));
    QCOMPARE(Text(r.protocol, sizeof r.protocol), QStringLiteral("RTSP"));
}

void TestRemoteDeviceEdit::cancelKeepsTheRecord()
{
    MessageLog log;
    Editor e;
    RemoteDeviceRecord device = e.devices.first();
    e.Open(&device);
    Editor::Type(e.user, QStringLiteral("other"));
    e.Click("m_btnCancel");
    QCOMPARE(e.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!e.dialog.isVisible());
    const RemoteDeviceRecord r = e.Result();
    QVERIFY(std::memcmp(&r, &device, sizeof r) == 0);
    QVERIFY(e.password->text().isEmpty());
    QVERIFY(log.Records().isEmpty());
}

QTEST_MAIN(TestRemoteDeviceEdit)
#include "tst_remotedeviceedit.moc"
