// Pages read and write through their own adapters from pool threads at the
// same time; the adapters share the codec and the SDK.
#include "DeviceSdkAdapter.h"
#include "EmulatedDeviceFixture.h"
#include "FrameRecords.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestDeviceSdkAdapterThreads : public QObject
{
    Q_OBJECT
private slots:
    void adaptersRunInParallel()
    {
        EmulatedDeviceFixture device(QStringLiteral("general"));
        QVERIFY(device.IsLoggedIn());
        const long login = device.Login();
        // Each thread writes a configuration of its own channel.
        for (int t = 0; t < 4; ++t)
            QVERIFY(device.SetConfigText("capsManager.get&EventManagerEventHandler", t, "{}"));
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([t, login, &failures] {
                DeviceSdkAdapter adapter;   // one per page, as the pages hold them
                for (int i = 0; i < 25; ++i) {
                    int error = 0;
                    AnalyseChannelsRecord channels{0};
                    if (adapter.GetAnalyseChannels(login, &channels, sizeof channels, &error, 1000) != 1
                        || channels.channels != 4 || adapter.LastResponseText().isEmpty())
                        ++failures;
                    BasicEventHandlerCapsRecord caps{};
                    caps.tour = t + 1;
                    if (adapter.SetDevConfig(login, "capsManager.get&EventManagerEventHandler", t, &caps,
                                             sizeof caps, &error, 7000) != 1)
                        ++failures;
                    BasicEventHandlerCapsRecord back{};
                    if (adapter.GetDevConfig(login, "capsManager.get&EventManagerEventHandler", t, &back,
                                             sizeof back, &error, 3000) != 1
                        || back.tour != t + 1)
                        ++failures;
                }
            });
        }
        for (auto& th : threads)
            th.join();
        QCOMPARE(failures.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDeviceSdkAdapterThreads)
#include "tst_devicesdkadapter_threads.moc"
