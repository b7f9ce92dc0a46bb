// Fault plan, time scale and call log of the emulated device.
#include "EmulatedDeviceFixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kBuffer = 32768;

struct Answer {
    bool ok = false;
    int error = -1;
    QByteArray text;
};

Answer QueryCaps(long login, const char* name, int waitTime, int bufferSize = kBuffer)
{
    std::vector<char> buffer(size_t(bufferSize), 0);
    Answer a;
    a.ok = ZQNet_QueryCaps(login, name, 0, buffer.data(), bufferSize, &a.error, waitTime);
    a.text = QByteArray(buffer.data(), int(strnlen(buffer.data(), buffer.size())));
    return a;
}

}  // namespace

class TestNetSdkFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("json");
        QTest::newRow("no answer") << int(ZQEmuFaultKind::NoAnswer) << 0 << false
                                   << int(ZQNET_ERROR_TIMEOUT) << false;
        QTest::newRow("refusal") << int(ZQEmuFaultKind::Refuse) << 0 << false
                                 << int(ZQNET_ERROR_REFUSED) << false;
        QTest::newRow("error code") << int(ZQEmuFaultKind::ErrorCode) << int(ZQNET_ERROR_STORAGE)
                                    << false << int(ZQNET_ERROR_STORAGE) << false;
        QTest::newRow("malformed") << int(ZQEmuFaultKind::MalformedText) << 0 << true
                                   << int(ZQNET_NOERROR) << false;
        QTest::newRow("oversized") << int(ZQEmuFaultKind::OversizedText) << 0 << false
                                   << int(ZQNET_ERROR_BUFFER_TOO_SMALL) << false;
        QTest::newRow("delay within wait") << int(ZQEmuFaultKind::Delay) << 500 << true
                                           << int(ZQNET_NOERROR) << true;
        QTest::newRow("delay beyond wait") << int(ZQEmuFaultKind::Delay) << 1500 << false
                                           << int(ZQNET_ERROR_TIMEOUT) << false;
    }

    void faultKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(bool, ok);
        QFETCH(int, error);
        QFETCH(bool, json);
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind(kind),
                        "devVideoAnalyse.factory.getCollect", 1, value);
        const Answer a = QueryCaps(device.Login(), "devVideoAnalyse.factory.getCollect", 1000);
        QCOMPARE(a.ok, ok);
        QCOMPARE(a.error, error);
        QCOMPARE(!QJsonDocument::fromJson(a.text).isNull(), json);
        if (kind == int(ZQEmuFaultKind::MalformedText))
            QVERIFY(!a.text.isEmpty());
        // Used up: the next call answers normally.
        const Answer next = QueryCaps(device.Login(), "devVideoAnalyse.factory.getCollect", 1000);
        QVERIFY(next.ok);
        QCOMPARE(next.text, QByteArray("{\"channels\":4}"));
    }

    // A fault for one name leaves the other names alone.
    void faultMatchesItsName()
    {
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse,
                        "devVideoAnalyse.factory.getCollect", ZQEMU_ALWAYS);
        QVERIFY(QueryCaps(device.Login(), "intelli.getVideoAnalyseDeviceChannels", 100).ok);
        QVERIFY(!QueryCaps(device.Login(), "devVideoAnalyse.factory.getCollect", 100).ok);
        // ... and other functions too.
        char buffer[64];
        QVERIFY(ZQNet_GetConfig(device.Login(), "VideoAnalyseCalibrate", 0, buffer, sizeof buffer,
                                nullptr, 100));
    }

    void repeats_data()
    {
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("pattern");   // f = failed call, o = answered call
        QTest::newRow("once") << 1 << "fooo";
        QTest::newRow("three times") << 3 << "fffo";
        QTest::newRow("always") << ZQEMU_ALWAYS << "ffff";
    }

    void repeats()
    {
        QFETCH(int, times);
        QFETCH(QString, pattern);
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::Refuse, QString(), times);
        QString seen;
        for (int i = 0; i < pattern.size(); ++i) {
            char buffer[64];
            seen += ZQNet_GetConfig(device.Login(), "VideoAnalyseCalibrate", 0, buffer, sizeof buffer,
                                    nullptr, 100) ? 'o' : 'f';
        }
        QCOMPARE(seen, pattern);
        QCOMPARE(ZQEmu_PendingFaults(), times == ZQEMU_ALWAYS ? 1 : 0);
        device.ClearFaults();
        QCOMPARE(ZQEmu_PendingFaults(), 0);
    }

    // A 7000 ms time-out runs at the fixture's scale of 0.01 in about 70 ms: the
    // call must wait at least the scaled time (it models a device that needs it).
    void unansweredCallWaitsScaledTime()
    {
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::NoAnswer, "VideoAnalyseCalibrate");
        QElapsedTimer timer;
        timer.start();
        const char text[] = "{}";
        int error = 0;
        QVERIFY(!ZQNet_SetConfig(device.Login(), "VideoAnalyseCalibrate", 0, text, sizeof text, &error,
                                 nullptr, 7000));
        QVERIFY(timer.elapsed() >= 70);
        QCOMPARE(error, int(ZQNET_ERROR_TIMEOUT));
    }

    // A planned delay far longer than the caller's wait fails the call after
    // the caller's wait: the call returns (at the fixture's scale a 10 minute
    // delay would last 6 s; a 1000 ms wait lasts 10 ms).
    void delayBeyondWaitEndsAtTheWait()
    {
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::GetConfig, ZQEmuFaultKind::Delay, "VideoAnalyseGlobal", 1,
                        600000);
        const long login = device.Login();
        std::atomic<int> error{-1};
        std::atomic<bool> result{true};
        std::thread call([&] {
            std::vector<char> buffer(4096);
            int code = 0;
            result = ZQNet_GetConfig(login, "VideoAnalyseGlobal", 0, buffer.data(),
                                     int(buffer.size()), &code, 1000);
            error = code;
        });
        QTRY_VERIFY_WITH_TIMEOUT(error.load() != -1, 3000);
        call.join();
        QVERIFY(!result.load());
        QCOMPARE(error.load(), int(ZQNET_ERROR_TIMEOUT));
    }

    void faultsOnRecordCalls_data()
    {
        QTest::addColumn<int>("function");
        QTest::newRow("analyse method") << int(ZQEmuFunction::AnalyseMethod);
        QTest::newRow("tracker method") << int(ZQEmuFunction::TrackerMethod);
        QTest::newRow("intelli caps") << int(ZQEmuFunction::QueryIntelliCaps);
        QTest::newRow("device state") << int(ZQEmuFunction::QueryDevState);
        QTest::newRow("control") << int(ZQEmuFunction::ControlDevice);
    }

    void faultsOnRecordCalls()
    {
        QFETCH(int, function);
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction(function), ZQEmuFaultKind::MalformedText);
        ZQNetEmptyRecord in{4}, out{4};
        ZQNetIntelliCaps caps{};
        caps.size = sizeof caps;
        std::vector<char> state(1004, 0);
        ZQNetRestoreParam restore{4096, 0};
        auto call = [&]() {
            switch (ZQEmuFunction(function)) {
            case ZQEmuFunction::AnalyseMethod:
                return ZQNet_CallAnalyseMethod(device.Login(), 0, "devVideoAnalyse.resetInternalOptions",
                                               &in, &out, 3000);
            case ZQEmuFunction::TrackerMethod:
                return ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.calibrate", &in,
                                               &out, 10000);
            case ZQEmuFunction::QueryIntelliCaps:
                return ZQNet_QueryIntelliCaps(device.Login(), 0, &caps, 1000);
            case ZQEmuFunction::QueryDevState:
                return ZQNet_QueryDevState(device.Login(), 15, state.data(), 1004, nullptr, 1000);
            default:
                return ZQNet_ControlDevice(device.Login(), 110, &restore, 3000);
            }
        };
        QVERIFY(!call());
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_TEXT));
        QVERIFY(call());
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_NOERROR));
    }

    void callLogFields()
    {
        EmulatedDeviceFixture device;
        device.ClearCalls();
        char buffer[64];
        int error = 0;
        std::thread worker([&] {
            ZQNet_GetConfig(device.Login(), "VideoAnalyseSource", 3, buffer, sizeof buffer, &error,
                            1000);
        });
        worker.join();
        QVERIFY(!ZQNet_GetConfig(device.Login(), "Unknown", 0, buffer, sizeof buffer, &error, 3000));
        ZQNetEmptyRecord in{4}, out{4};
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.markSceneMaxZoom",
                                        &in, &out, 3000));

        const std::vector<ZQEmuCall> calls = device.Calls();
        QCOMPARE(calls.size(), size_t(3));
        QCOMPARE(calls[0].function, ZQEmuFunction::GetConfig);
        QCOMPARE(calls[0].login, (long long)device.Login());
        QCOMPARE(calls[0].channel, 3);
        QCOMPARE(calls[0].name, std::string("VideoAnalyseSource"));
        QCOMPARE(calls[0].waitTime, 1000);
        QVERIFY(calls[0].result);
        QVERIFY(calls[0].thread != std::this_thread::get_id());
        QCOMPARE(calls[1].thread, std::this_thread::get_id());
        QVERIFY(!calls[1].result);
        QCOMPARE(calls[1].error, int(ZQNET_ERROR_UNSUPPORTED));
        QCOMPARE(calls[1].waitTime, 3000);
        QCOMPARE(calls[2].function, ZQEmuFunction::TrackerMethod);
        QCOMPARE(calls[2].name, std::string("masterSlaveTracker.markSceneMaxZoom"));
        QCOMPARE(calls[2].input.size(), size_t(4));
        QCOMPARE(QString(ZQEmu_FunctionName(calls[2].function)), QString("TrackerMethod"));

        device.ClearCalls();
        QVERIFY(device.Calls().empty());
    }

    void loginFaults()
    {
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::Login, ZQEmuFaultKind::Refuse, "general");
        int error = 0;
        QCOMPARE(ZQNet_Login("general", 0, "admin", "admin123", &error), 0LL);
        QCOMPARE(error, int(ZQNET_ERROR_REFUSED));
        QVERIFY(device.Relogin());
    }
};

QTEST_GUILESS_MAIN(TestNetSdkFaults)
#include "tst_netsdk_faults.moc"
