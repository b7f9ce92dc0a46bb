// Calls into the emulated device racing from several threads.
#include "EmulatedDeviceFixture.h"

#include <QtTest>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

class TestNetSdkConcurrency : public QObject
{
    Q_OBJECT

private slots:
    // Writers and readers of the same configuration: every read sees one whole
    // written text (never a mix), every write succeeds.
    void readersAndWritersOnOneName()
    {
        EmulatedDeviceFixture device;
        const long login = device.Login();
        std::atomic<int> failures{0};
        std::atomic<int> torn{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 100; ++i) {
                    const std::string text = "{\"writer\":" + std::to_string(t) + ",\"n\":"
                                             + std::to_string(i) + "}";
                    if (!ZQNet_SetConfig(login, "VideoAnalyseCalibrate", 0, text.c_str(),
                                         int(text.size() + 1), nullptr, nullptr, 7000))
                        ++failures;
                }
            });
            threads.emplace_back([&] {
                char buffer[256];
                for (int i = 0; i < 100; ++i) {
                    if (!ZQNet_GetConfig(login, "VideoAnalyseCalibrate", 0, buffer, sizeof buffer,
                                         nullptr, 3000)) {
                        ++failures;
                        continue;
                    }
                    const std::string s(buffer);
                    if (s != "{}" && (s.rfind("{\"n\":", 0) != 0 || s.back() != '}'))
                        ++torn;
                }
            });
        }
        for (auto& th : threads)
            th.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(torn.load(), 0);
        // Persisted in the state directory as the last accepted value.
        QVERIFY(device.Relogin());
        QVERIFY(device.ConfigText("VideoAnalyseCalibrate", 0).contains("\"n\":99"));
    }

    // Logins, logouts, faults and the call log from many threads at once.
    void sessionsFaultsAndLog()
    {
        EmulatedDeviceFixture device;
        device.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, QString(), 50);
        std::mutex handlesMutex;
        std::set<ZQHandle> handles;
        std::atomic<int> refused{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 30; ++i) {
                    const ZQHandle h = ZQNet_Login("general", 0, "admin", "admin123", nullptr);
                    if (h <= 0)
                        continue;
                    {
                        std::lock_guard<std::mutex> lock(handlesMutex);
                        handles.insert(h);
                    }
                    char buffer[128];
                    if (!ZQNet_QueryCaps(h, "eventManager.getCaps", 0, buffer, sizeof buffer,
                                         nullptr, 1000)
                        && ZQNet_GetLastError() == ZQNET_ERROR_REFUSED)
                        ++refused;
                    ZQNet_Logout(h);
                }
            });
        }
        for (auto& th : threads)
            th.join();
        QCOMPARE(handles.size(), size_t(180));
        QCOMPARE(refused.load(), 50);
        QCOMPARE(device.Calls(ZQEmuFunction::QueryCaps).size(), size_t(180));
        QCOMPARE(ZQEmu_OpenLogins(), 1);
    }
};

QTEST_GUILESS_MAIN(TestNetSdkConcurrency)
#include "tst_netsdk_concurrency.moc"
