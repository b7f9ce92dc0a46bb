// Login and logout against the emulated devices.
#include "EmulatedDeviceFixture.h"

#include <QDir>
#include <QtTest>

#include <set>

// Drives login, logout and handle checks through the ZQNet_ calls against emulated devices, and
// uses the ZQEmu_ calls to reset and inspect the emulator. Qt Test runs init before each test
// function and each data row, so no row inherits faults or a state directory from an earlier one.
// The rows of login_data feed login one at a time. Tests must log out what they log in, because
// later checks compare the emulator's count of open logins with exact numbers.
class TestNetSdkSession : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ZQEmu_ClearFaults();
        ZQEmu_SetStateDir(std::string());
    }

    void login_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("error");
        QTest::newRow("profile name") << "general" << "admin" << "admin123" << int(ZQNET_NOERROR);
        // An address may also be the full path of a profile file, which lets a test bring its own
        // device.
        QTest::newRow("profile path")
            << QString::fromStdString(ZQEmu_DevicesDir()) + "/general.json" << "admin"
            << "admin123" << int(ZQNET_NOERROR);
        QTest::newRow("wrong password") << "general" << "admin" << "admin" << int(ZQNET_ERROR_PASSWORD);
        QTest::newRow("wrong user") << "general" << "root" << "admin123" << int(ZQNET_ERROR_PASSWORD);
        QTest::newRow("empty password") << "general" << "admin" << "" << int(ZQNET_ERROR_PASSWORD);
        QTest::newRow("unknown device") << "nosuchdevice" << "admin" << "admin123"
                                        << int(ZQNET_ERROR_NO_DEVICE);
        // The name climbs out of a directory and back into devices, and must count as an unknown
        // device instead of reaching the general profile.
        QTest::newRow("escaping name") << "../devices/general" << "admin" << "admin123"
                                       << int(ZQNET_ERROR_NO_DEVICE);
        QTest::newRow("empty address") << "" << "admin" << "admin123" << int(ZQNET_ERROR_NO_DEVICE);
    }

    void login()
    {
        QFETCH(QString, address);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, error);
        // Preset so that the comparison below depends on the login writing the code, on success as
        // well as on failure.
        int reason = -1;
        const ZQHandle h = ZQNet_Login(address.toUtf8().constData(), 0, user.toUtf8().constData(),
                                       password.toUtf8().constData(), &reason);
        QCOMPARE(reason, error);
        // The same code must be readable both from the out parameter and as the last error.
        QCOMPARE(ZQNet_GetLastError(), error);
        if (error == ZQNET_NOERROR) {
            QVERIFY(h > 0);
            QVERIFY(ZQNet_Logout(h));
        } else {
            QCOMPARE(h, 0LL);
        }
    }

    void nullArgumentsFail()
    {
        int reason = 0;
        QCOMPARE(ZQNet_Login(nullptr, 0, "admin", "admin123", &reason), 0LL);
        QCOMPARE(reason, int(ZQNET_ERROR_NO_DEVICE));
        // A null user and password count as wrong credentials, while the null address above counts
        // as an unknown device.
        QCOMPARE(ZQNet_Login("general", 0, nullptr, nullptr, &reason), 0LL);
        QCOMPARE(reason, int(ZQNET_ERROR_PASSWORD));
        // A null error pointer is allowed.
        QCOMPARE(ZQNet_Login("general", 0, "admin", "bad", nullptr), 0LL);
    }

    void handlesAreNeverReused()
    {
        // Keeps the handles of closed sessions too, so a number handed out again after its logout
        // makes insert return false.
        std::set<ZQHandle> seen;
        for (int i = 0; i < 20; ++i) {
            const ZQHandle h = ZQNet_Login("general", 0, "admin", "admin123", nullptr);
            QVERIFY(h > 0);
            QVERIFY2(seen.insert(h).second, "handle reused");
            QVERIFY(ZQNet_Logout(h));
        }
    }

    void logoutInvalidatesHandle()
    {
        const ZQHandle h = ZQNet_Login("general", 0, "admin", "admin123", nullptr);
        QVERIFY(h > 0);
        QVERIFY(ZQNet_Logout(h));
        // The second logout and the read below must both report the closed handle as invalid.
        QVERIFY(!ZQNet_Logout(h));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_INVALID_HANDLE));
        char buffer[256];
        QVERIFY(!ZQNet_GetConfig(h, "VideoAnalyseGlobal", 0, buffer, sizeof buffer, nullptr, 100));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_INVALID_HANDLE));
        // The refused second logout must not disturb the count either.
        QCOMPARE(ZQEmu_OpenLogins(), 0);
    }

    // Two sessions on one device see each other's writes.
    void sessionsShareTheDevice()
    {
        const ZQHandle a = ZQNet_Login("general", 0, "admin", "admin123", nullptr);
        const ZQHandle b = ZQNet_Login("general", 0, "admin", "admin123", nullptr);
        QVERIFY(a > 0 && b > 0 && a != b);
        // Already compact JSON, since a write is read back in compact form and the comparison
        // below is byte for byte. With its terminator it is 15 + 1 = 16 bytes.
        const char text[] = "{\"enable\":true}";
        QVERIFY(ZQNet_SetConfig(a, "VideoAnalyseGlobal", 1, text, sizeof text, nullptr, nullptr, 100));
        char buffer[256] = {};
        QVERIFY(ZQNet_GetConfig(b, "VideoAnalyseGlobal", 1, buffer, sizeof buffer, nullptr, 100));
        QCOMPARE(QByteArray(buffer), QByteArray(text));
        QVERIFY(ZQNet_Logout(a));
        QVERIFY(ZQNet_Logout(b));
    }

    void fixtureLogsIn()
    {
        {
            // Lives in an inner scope so that its destructor has logged out and reset the state
            // directory before the two checks after the scope.
            EmulatedDeviceFixture device;
            QVERIFY(device.IsLoggedIn());
            QVERIFY(device.Login() > 0);
            QVERIFY(QDir(device.StateDir()).exists());
            QCOMPARE(ZQEmu_StateDir(), device.StateDir().toStdString());
            QCOMPARE(ZQEmu_OpenLogins(), 1);
        }
        QCOMPARE(ZQEmu_OpenLogins(), 0);
        QVERIFY(ZQEmu_StateDir().empty());
    }
};

// Needs no display, as the tests use no widgets.
QTEST_GUILESS_MAIN(TestNetSdkSession)
#include "tst_netsdk_session.moc"
