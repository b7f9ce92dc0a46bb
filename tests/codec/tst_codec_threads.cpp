// The codec is reentrant: parse and pack run from several threads at once.
#include "FrameRecords.h"
#include "zqconfigsdk.h"

#include <QtTest>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

// Four threads each pack and parse 300 capability records through the codec at once, and an atomic
// counter gathers the mismatches, which the main thread checks after joining them all.
class TestCodecThreads : public QObject
{
    Q_OBJECT
private slots:
    void parallelRoundTrips()
    {
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // The index is captured by value because the loop changes t while earlier threads
            // still run.
            threads.emplace_back([t, &failures] {
                for (int i = 0; i < 300; ++i) {
                    BasicEventHandlerCapsRecord caps{};
                    caps.timeSection = t;
                    caps.tour = i;
                    char text[256];
                    BasicEventHandlerCapsRecord back{};
                    // Thread and round number are both compared, so a value that leaked from
                    // another thread's record counts as a failure.
                    if (!ZQConfig_Pack("capsManager.get&EventManagerEventHandler", &caps, sizeof caps, text,
                                       sizeof text)
                        || !ZQConfig_Parse("capsManager.get&EventManagerEventHandler", text, &back,
                                           sizeof back, nullptr)
                        || back.timeSection != t || back.tour != i)
                        ++failures;
                }
            });
        }
        for (auto& th : threads)
            th.join();
        QCOMPARE(failures.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCodecThreads)
#include "tst_codec_threads.moc"
