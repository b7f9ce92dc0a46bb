// Live video of the emulated device: stream blocks, stall and stop.
#include "EmulatedDeviceFixture.h"

#include "LumStreamBlock.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Collects what the real-data callback receives.
struct Receiver {
    // Guards the four vectors below, which the stream thread fills while the test thread waits or
    // reads. The atomics are used without it.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<LumBlockHeader> headers;
    std::vector<QByteArray> payloads;
    std::vector<std::thread::id> threads;
    std::vector<long long> handles;
    // Set by a test once the stop or logout has returned. OnData counts a call that starts after
    // that in afterStop.
    std::atomic<bool> stopped{false};
    std::atomic<int> afterStop{0};
    // Counts blocks of the wrong type or shorter than a header, which are dropped, and blocks
    // whose size disagrees with their header, which are still recorded.
    std::atomic<int> badBlocks{0};
    ZQHandle stopFromInside = 0;
    // Stays -1 until a stop was tried inside the callback, then holds 0 for refused or 1 for
    // accepted.
    int insideStopResult = -1;
    // When false, payloads stays empty, so such tests may look at headers but not index payloads.
    bool keepPayloads = true;

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return headers.size();
    }
    // Waits (up to a generous limit) until at least n blocks have arrived.
    bool WaitFor(size_t n)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers blocks that arrived before the wait began as well as spurious
        // wakeups. The result is false when the time runs out.
        return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return headers.size() >= n; });
    }
};

// Runs on the stream thread. The user value is the address of a Receiver, so that object must stay
// alive until the play has been stopped or its login closed.
void OnData(long long realHandle, unsigned long dataType, unsigned char* buffer, unsigned long size,
            long long user)
{
    auto* r = reinterpret_cast<Receiver*>(user);
    if (r->stopped)
        ++r->afterStop;
    LumBlockHeader header;
    // Must come before the copy below, which reads a full header from the buffer.
    if (dataType != ZQNET_REALDATA_BLOCK || size < sizeof header) {
        ++r->badBlocks;
        return;
    }
    // Copied instead of cast, so the buffer needs no particular alignment.
    std::memcpy(&header, buffer, sizeof header);
    // The payload must fill the rest of the block exactly, with nothing missing and nothing left
    // over.
    if (header.payloadSize + sizeof header != size)
        ++r->badBlocks;
    // Done before the lock is taken and before this block is counted. A test that sees the block
    // through WaitFor therefore also sees the result. Clearing the handle limits the attempt to
    // one block.
    if (r->stopFromInside != 0) {
        r->insideStopResult = ZQNet_RealPlayStop(r->stopFromInside) ? 1 : 0;
        r->stopFromInside = 0;
    }
    std::lock_guard<std::mutex> lock(r->mutex);
    r->headers.push_back(header);
    // Pushed under the same lock as the header, so payloads[i] belongs to headers[i].
    if (r->keepPayloads)
        r->payloads.emplace_back(reinterpret_cast<const char*>(buffer) + sizeof header,
                                 int(size - sizeof header));
    r->threads.push_back(std::this_thread::get_id());
    r->handles.push_back(realHandle);
    r->arrived.notify_all();
}

}  // namespace

// The playing tests share one pattern: start a play, attach a Receiver through OnData, wait for a
// number of blocks instead of a fixed time, then stop. The vectors are examined after the stream
// has ended, when no more blocks can be added.
class TestNetSdkStream : public QObject
{
    Q_OBJECT

private slots:
    void blocksArriveInOrder()
    {
        EmulatedDeviceFixture device;
        Receiver r;
        const ZQHandle play = ZQNet_RealPlayStart(device.Login(), 2, 0, 0);
        QVERIFY(play > 0);
        QVERIFY(ZQNet_SetRealDataCallback(play, OnData, reinterpret_cast<long long>(&r)));
        QVERIFY(r.WaitFor(5));
        QVERIFY(ZQNet_RealPlayStop(play));
        // Set after the stop has returned, so a block delivered while the stop was still waiting
        // is not counted as late.
        r.stopped = true;

        std::lock_guard<std::mutex> lock(r.mutex);
        QCOMPARE(r.badBlocks.load(), 0);
        for (size_t i = 0; i < r.headers.size(); ++i) {
            const LumBlockHeader& h = r.headers[i];
            QCOMPARE(h.magic, LUM_BLOCK_MAGIC);
            QCOMPARE(h.headerSize, uint32_t(sizeof(LumBlockHeader)));
            QCOMPARE(h.format, uint32_t(LUM_BLOCK_JPEG));
            QCOMPARE(h.width, 704u);
            QCOMPARE(h.height, 576u);
            // Frame numbers must grow but may skip, while two neighbouring blocks may carry the
            // same time.
            if (i > 0) {
                QVERIFY(h.frameNumber > r.headers[i - 1].frameNumber);
                QVERIFY(h.timestampUs >= r.headers[i - 1].timestampUs);
            }
            QCOMPARE(r.handles[i], play);
            // Callbacks must come from a thread other than the one that started the play.
            QVERIFY(r.threads[i] != std::this_thread::get_id());
        }
        QImage picture;
        // At least five blocks have arrived, so a first payload exists. It must decode on its own
        // as a whole JPEG.
        QVERIFY(picture.loadFromData(r.payloads.front(), "JPG"));
        QCOMPARE(picture.size(), QSize(704, 576));
    }

    // Two plays of one channel share the channel's encoder: each still gets
    // its own whole pictures numbered from 1, and one stopping leaves the
    // other running.
    void twoPlaysOfOneChannel()
    {
        EmulatedDeviceFixture device;
        Receiver a, b;
        const ZQHandle playA = ZQNet_RealPlayStart(device.Login(), 1, 0, 0);
        const ZQHandle playB = ZQNet_RealPlayStart(device.Login(), 1, 0, 0);
        QVERIFY(playA > 0 && playB > 0 && playA != playB);
        QVERIFY(ZQNet_SetRealDataCallback(playA, OnData, reinterpret_cast<long long>(&a)));
        QVERIFY(ZQNet_SetRealDataCallback(playB, OnData, reinterpret_cast<long long>(&b)));
        QVERIFY(a.WaitFor(3) && b.WaitFor(3));
        QVERIFY(ZQNet_RealPlayStop(playA));
        a.stopped = true;
        // Taken after the first play has stopped, so the wait below can be met only by new blocks.
        // With 4 blocks here it waits for 7.
        const size_t before = b.Count();
        QVERIFY(b.WaitFor(before + 3));
        QVERIFY(ZQNet_RealPlayStop(playB));
        b.stopped = true;

        for (Receiver* r : {&a, &b}) {
            std::lock_guard<std::mutex> lock(r->mutex);
            QCOMPARE(r->badBlocks.load(), 0);
            // Holds for the second play too, although it joined a channel that was already
            // playing.
            QCOMPARE(r->headers.front().frameNumber, uint64_t(1));
            for (size_t i = 1; i < r->headers.size(); ++i)
                QVERIFY(r->headers[i].frameNumber > r->headers[i - 1].frameNumber);
            // Looks at the first and the last picture, so the last one covers the time after the
            // other play stopped. Both indexes are valid because at least three blocks were
            // awaited.
            for (size_t i : {size_t(0), r->payloads.size() - 1}) {
                QImage picture;
                QVERIFY(picture.loadFromData(r->payloads[i], "JPG"));
                QCOMPARE(picture.size(), QSize(704, 576));
            }
        }
    }

    // Stop joins the stream thread: no callback runs after it returned.
    void noCallbackAfterStop()
    {
        EmulatedDeviceFixture device;
        // The rounds wait for 1, 2 and 3 blocks, so the stop comes at a different point of the
        // play each time.
        for (int round = 0; round < 3; ++round) {
            Receiver r;
            r.keepPayloads = false;
            const ZQHandle play = ZQNet_RealPlayStart(device.Login(), 0, 0, 0);
            QVERIFY(ZQNet_SetRealDataCallback(play, OnData, reinterpret_cast<long long>(&r)));
            QVERIFY(r.WaitFor(size_t(round + 1)));
            QVERIFY(ZQNet_RealPlayStop(play));
            r.stopped = true;
            // Leaves time for a stray callback to show up while the receiver is still alive to
            // count it.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            QCOMPARE(r.afterStop.load(), 0);
            // The first stop used up the handle, so a second one is an error.
            QVERIFY(!ZQNet_RealPlayStop(play));
            QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_INVALID_HANDLE));
        }
        QCOMPARE(ZQEmu_RunningStreams(), 0);
    }

    void stallAndResume()
    {
        EmulatedDeviceFixture device;
        Receiver r;
        r.keepPayloads = false;
        const ZQHandle play = ZQNet_RealPlayStart(device.Login(), 1, 0, 0);
        QVERIFY(ZQNet_SetRealDataCallback(play, OnData, reinterpret_cast<long long>(&r)));
        QVERIFY(r.WaitFor(2));
        // The stall is addressed by login and channel, not by play handle, and takes effect on a
        // play already running.
        QVERIFY(ZQEmu_StallStream(device.Login(), 1, true));
        const size_t beforeStall = r.Count();
        // At most the one block already being made may still arrive, however
        // slow the machine; a running stream would send several in this time.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        QVERIFY(r.Count() <= beforeStall + 1);
        // A stalled stream sends nothing but still counts as running.
        QCOMPARE(ZQEmu_RunningStreams(), 1);
        // Also the index of the first block after the stall. With 3 blocks received so far,
        // headers[2] is the last old one and headers[3] the first new one.
        const size_t stalledAt = r.Count();
        QVERIFY(ZQEmu_StallStream(device.Login(), 1, false));
        QVERIFY(r.WaitFor(stalledAt + 2));
        QVERIFY(ZQNet_RealPlayStop(play));
        std::lock_guard<std::mutex> lock(r.mutex);
        // The numbering continues without a gap, so frames are not counted while the stream is
        // stalled.
        QCOMPARE(r.headers[stalledAt].frameNumber, r.headers[stalledAt - 1].frameNumber + 1);
        // The device has channels 0 to 3, so a stall on channel 9 must be refused.
        QVERIFY(!ZQEmu_StallStream(device.Login(), 9, true));
    }

    void stopInsideTheCallbackIsRefused()
    {
        EmulatedDeviceFixture device;
        Receiver r;
        r.keepPayloads = false;
        const ZQHandle play = ZQNet_RealPlayStart(device.Login(), 0, 0, 0);
        // Has to be set before the callback is attached, because OnData reads it on the stream
        // thread without a lock.
        r.stopFromInside = play;
        QVERIFY(ZQNet_SetRealDataCallback(play, OnData, reinterpret_cast<long long>(&r)));
        // The first block tries the stop, so a second block shows that the stream went on after
        // the refusal.
        QVERIFY(r.WaitFor(2));
        QCOMPARE(r.insideStopResult, 0);
        // The refused attempt must leave the handle valid for a normal stop from outside.
        QVERIFY(ZQNet_RealPlayStop(play));
    }

    void logoutStopsStreams()
    {
        EmulatedDeviceFixture device;
        Receiver r;
        r.keepPayloads = false;
        const ZQHandle a = ZQNet_RealPlayStart(device.Login(), 0, 0, 0);
        const ZQHandle b = ZQNet_RealPlayStart(device.Login(), 3, 0, 0);
        QVERIFY(a > 0 && b > 0 && a != b);
        // Both plays feed one receiver, so the four blocks awaited may come from either channel in
        // any mix.
        QVERIFY(ZQNet_SetRealDataCallback(a, OnData, reinterpret_cast<long long>(&r)));
        QVERIFY(ZQNet_SetRealDataCallback(b, OnData, reinterpret_cast<long long>(&r)));
        QVERIFY(r.WaitFor(4));
        // No play is stopped by hand here: the logout must end both streams before it returns.
        device.Logout();
        r.stopped = true;
        QCOMPARE(ZQEmu_RunningStreams(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        QCOMPARE(r.afterStop.load(), 0);
        // The play handle died with the login. The user value 0 is harmless because the callback
        // is never attached.
        QVERIFY(!ZQNet_SetRealDataCallback(a, OnData, 0));
    }

    void badStarts_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("error");
        // Channels count from 0, so 4 is the first number past the end of a four-channel device.
        QTest::newRow("channel too high") << 4 << 0 << int(ZQNET_ERROR_BAD_CHANNEL);
        QTest::newRow("whole device") << -1 << 0 << int(ZQNET_ERROR_BAD_CHANNEL);
        QTest::newRow("unknown stream type") << 0 << 9 << int(ZQNET_ERROR_UNSUPPORTED);
    }

    void badStarts()
    {
        QFETCH(int, channel);
        QFETCH(int, type);
        QFETCH(int, error);
        EmulatedDeviceFixture device;
        QCOMPARE(ZQNet_RealPlayStart(device.Login(), channel, 0, type), 0LL);
        QCOMPARE(ZQNet_GetLastError(), error);
        // 0 is what a failed login returns, so passing such a result on must fail cleanly as an
        // invalid handle.
        QCOMPARE(ZQNet_RealPlayStart(0, 0, 0, 0), 0LL);
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_INVALID_HANDLE));
    }

    // Large pictures travel as raw RGB32 pixels.
    void largePicturesAreRaw()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.json");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"identity": {"deviceType": "Big", "channels": 1},
                    "login": {"user": "u", "password": "p"},
                    "video": {"*": {"width": 1920, "height": 1080, "fps": 5}}})");
        // Closing writes out what is still buffered, so the login below reads the complete
        // profile.
        f.close();
        const ZQHandle login = ZQNet_Login(path.toUtf8().constData(), 0, "u", "p", nullptr);
        QVERIFY(login > 0);
        Receiver r;
        const ZQHandle play = ZQNet_RealPlayStart(login, 0, 0, 0);
        QVERIFY(ZQNet_SetRealDataCallback(play, OnData, reinterpret_cast<long long>(&r)));
        QVERIFY(r.WaitFor(1));
        // Ends the play as well, which makes the receiver quiet before its vectors are read.
        QVERIFY(ZQNet_Logout(login));
        std::lock_guard<std::mutex> lock(r.mutex);
        QCOMPARE(r.headers[0].format, uint32_t(LUM_BLOCK_RGB32));
        // Four bytes per pixel with no padding between rows: 1920 * 1080 * 4 = 8294400 bytes.
        QCOMPARE(r.headers[0].payloadSize, 1920u * 1080u * 4u);
        // Read as one native 32-bit value, so the check that the top byte is 0xff does not depend
        // on byte order.
        uint32_t pixel;
        std::memcpy(&pixel, r.payloads[0].constData(), 4);
        QCOMPARE(pixel >> 24, 0xffu);
    }
};

QTEST_GUILESS_MAIN(TestNetSdkStream)
#include "tst_netsdk_stream.moc"
