// Player stand-in and real-play window: regions, source rectangles, pause and
// refresh, buffer levels, and draw-function unregistration.
#include "LumPlayer.h"
#include "RealPlayWindow.h"
#include "SyntheticStream.h"

#include <QPainter>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Shared between the draw function and the test. The mutex guards regions and calls; the two
// atomics can be polled or set without it.
struct DrawLog {
    std::mutex mutex;
    QSet<long> regions;
    int calls = 0;
    std::atomic<bool> inside{false};
    std::atomic<int> delayMs{0};
};

void recordDraw(long, long region, long long hDc, void* user)
{
    auto* log = static_cast<DrawLog*>(user);
    // Raised first and lowered last, so it spans the drawing and the delay. A test that sees it
    // raised knows a call is still in progress.
    log->inside = true;
    {
        // The lock ends before the drawing and the sleep, so a test reading the log does not wait
        // out the delay.
        std::lock_guard<std::mutex> lock(log->mutex);
        log->regions.insert(region);
        ++log->calls;
    }
    // A yellow mark in the top-left corner shows that the function drew.
    auto* painter = reinterpret_cast<QPainter*>(static_cast<intptr_t>(hDc));
    painter->fillRect(0, 0, 4, 4, Qt::yellow);
    if (log->delayMs > 0)
        QThread::msleep(log->delayMs);
    log->inside = false;
}

// grab() renders the widget into a pixmap, so the window need not be on screen. The mask drops the
// alpha byte, so expected colours must be masked likewise: red compares as 0xff0000, black as 0.
QRgb pixelOf(QWidget* window, int x, int y)
{
    return window->grab().toImage().pixel(x, y) & 0xffffff;
}

// A started player fed from the test, with display windows attached.
// The player is declared last so it stops before the windows go.
struct PlayerRig {
    std::vector<std::unique_ptr<QWidget>> windows;
    QWidget host;
    CLumPlayer player{7, 1};

    explicit PlayerRig(int count, QSize size = QSize(160, 120))
    {
        player.openStream(nullptr, 0, 2073600);
        player.play(&host);
        // With a count of 0 the rig is just a playing player without windows.
        for (int i = 0; i < count; ++i) {
            windows.emplace_back(new QWidget);
            windows.back()->resize(size);
        }
    }
    // The pointers stay owned by the rig. Position matters: the window at index 0 becomes region
    // 1.
    QList<QWidget*> list() const
    {
        QList<QWidget*> result;
        for (const auto& w : windows)
            result.append(w.get());
        return result;
    }
};

}  // namespace

// Each test builds its own player and windows, so counters start afresh. Feeding returns before
// the picture is necessarily drawn, so results are mostly polled with the QTRY macros, and a plain
// compare follows once the awaited state is reached.
class TestLumPlayer : public QObject
{
    Q_OBJECT

private slots:
    void drawFunctionOnlyForRegionsOneToN();
    void sourceRectangle_data();
    void sourceRectangle();
    void detachedRegionGoesDark();
    void pauseStopsCompositionRefreshRecomposes();
    void bufferLevels();
    void unregisterWaitsForComposition();
    void openWithoutLoginOrWithSharedPlayer();
    void blocksSplitAcrossCalls();
    void picturesReusedAndWindowOpaque();
    void jpegDecodedAtTheViewsSize_data();
    void jpegDecodedAtTheViewsSize();
    void decodedInPlaceRefreshRedrawsTheUndrawnFrame_data();
    void decodedInPlaceRefreshRedrawsTheUndrawnFrame();
    void damagedJpegBlock_data();
    void damagedJpegBlock();
};

void TestLumPlayer::drawFunctionOnlyForRegionsOneToN()
{
    PlayerRig rig(3);
    RealPlayWindow play;
    DrawLog log;
    play.Open(0, 0, &rig.player, rig.list(), &recordDraw, &log, true);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 1));
    QTRY_VERIFY(rig.player.getComposedFrameCount(3) >= 1);
    QTRY_VERIFY(rig.player.getComposedFrameCount(1) >= 1);
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        // Comparing whole sets also catches a call for an unexpected region such as 0, not just a
        // missing one.
        QCOMPARE(log.regions, (QSet<long>{1, 2, 3}));
    }
    // Every window shows the picture with the function's mark.
    for (const auto& window : rig.windows)
        QTRY_COMPARE(pixelOf(window.get(), 1, 1), QColor(Qt::yellow).rgb() & 0xffffff);
    // The log is declared last and so destroyed first; the draw function must be unregistered
    // while its data still exists.
    play.StopDisplay(&log);
    play.Close();
}

void TestLumPlayer::sourceRectangle_data()
{
    QTest::addColumn<bool>("hasSource");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QColor>("topLeft");
    QTest::addColumn<QColor>("bottomRight");
    // The fed picture is 64x48, so each quadrant measures 32x24 and the rectangles below follow
    // those borders.
    QTest::newRow("null source: whole picture") << false << QRect() << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("top-left quadrant") << true << QRect(0, 0, 32, 24) << QColor(Qt::red) << QColor(Qt::red);
    QTest::newRow("bottom-right quadrant") << true << QRect(32, 24, 32, 24) << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("right half") << true << QRect(32, 0, 32, 48) << QColor(Qt::green) << QColor(Qt::white);
}

void TestLumPlayer::sourceRectangle()
{
    QFETCH(bool, hasSource);
    QFETCH(QRect, source);
    QFETCH(QColor, topLeft);
    QFETCH(QColor, bottomRight);
    PlayerRig rig(1, QSize(100, 80));
    RealPlayWindow play;
    play.Open(0, 0, &rig.player, rig.list(), nullptr, nullptr, false);
    // Without a source the pointer itself is null; an empty rectangle would be a different input.
    QCOMPARE(play.SetDisplayRegion(1, hasSource ? &source : nullptr, true), 1);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 1));
    QWidget* window = rig.windows.front().get();
    // The two probes sit five pixels inside opposite corners of the 100x80 window, far from the
    // colour borders at its middle. Only the first needs polling, as the same frame fills both
    // corners.
    QTRY_COMPARE(pixelOf(window, 5, 5), topLeft.rgb() & 0xffffff);
    QCOMPARE(pixelOf(window, 94, 74), bottomRight.rgb() & 0xffffff);
    long width = 0, height = 0;
    QCOMPARE(play.GetPictureSize(&width, &height), 1);
    // The reported size is that of the stream, whichever part of it the region shows.
    QCOMPARE(width, 64L);
    QCOMPARE(height, 48L);
    play.Close();
}

void TestLumPlayer::detachedRegionGoesDark()
{
    PlayerRig rig(2);
    RealPlayWindow play;
    DrawLog log;
    play.Open(0, 0, &rig.player, rig.list(), &recordDraw, &log, true);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 1));
    QWidget* first = rig.windows[0].get();
    // In a 160x120 window the red quadrant covers x below 80 and y below 60, so this point is red
    // and clear of the 4x4 yellow mark.
    QTRY_COMPARE(pixelOf(first, 50, 10), QColor(Qt::red).rgb() & 0xffffff);
    play.SetDisplayRegions(false);
    QTRY_COMPARE(pixelOf(first, 50, 10), 0u);
    QTRY_COMPARE(pixelOf(rig.windows[1].get(), 50, 10), 0u);
    // Taken after detaching. Frame 2 must still be decoded, while this count stays put.
    const uint64_t composed = rig.player.getComposedFrameCount(1);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 2));
    QTRY_COMPARE(rig.player.getDecodedFrameCount(), uint64_t(2));
    QCOMPARE(rig.player.getComposedFrameCount(1), composed);
    // Attached again in list order.
    play.SetDisplayRegions(true);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 3));
    QTRY_COMPARE(pixelOf(rig.windows[1].get(), 50, 10), QColor(Qt::red).rgb() & 0xffffff);
    play.StopDisplay(&log);
    play.Close();
}

void TestLumPlayer::pauseStopsCompositionRefreshRecomposes()
{
    PlayerRig rig(1);
    RealPlayWindow play;
    DrawLog log;
    play.Open(0, 0, &rig.player, rig.list(), &recordDraw, &log, true);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 1));
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(1));

    play.Pause(true);
    // A different picture while paused is not decoded or shown.
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(Feed(rig.player, blue, 2));
    QTRY_VERIFY(rig.player.getSourceBufferRemain() > 0);
    // A fixed wait, because the checks below expect that nothing happens; a polling macro would
    // pass at once on unchanged counters.
    QTest::qWait(50);
    QCOMPARE(rig.player.getDecodedFrameCount(), uint64_t(1));
    QCOMPARE(rig.player.getComposedFrameCount(1), uint64_t(1));

    // Refresh composes the last frame through the draw function again.
    const int callsBefore = [&] { std::lock_guard<std::mutex> l(log.mutex); return log.calls; }();
    play.RefreshDisplay();
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(2));
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        // Exactly one more call: the refresh runs the draw function once for the single region.
        QCOMPARE(log.calls, callsBefore + 1);
    }
    // Still red, so the refresh used frame 1 and not the blue frame waiting in the source buffer.
    QTRY_COMPARE(pixelOf(rig.windows[0].get(), 50, 10), QColor(Qt::red).rgb() & 0xffffff);

    // Resuming after a reset drops the backlog; new pictures show again.
    play.ResetBuffers();
    // Frame 2 has to be gone before resuming. Otherwise it would be decoded as well and the final
    // count would be 3.
    QCOMPARE(rig.player.getSourceBufferRemain(), 0ul);
    play.Pause(false);
    QVERIFY(Feed(rig.player, blue, 3));
    QTRY_COMPARE(pixelOf(rig.windows[0].get(), 50, 10), QColor(Qt::blue).rgb() & 0xffffff);
    // Frames 1 and 3; the blue frame fed during the pause never reached the decoder.
    QCOMPARE(rig.player.getDecodedFrameCount(), uint64_t(2));
    play.StopDisplay(&log);
    play.Close();
}

void TestLumPlayer::bufferLevels()
{
    PlayerRig rig(1);
    RealPlayWindow play;
    QVERIFY(!play.HasVideoData());   // no player yet
    play.Open(0, 0, &rig.player, rig.list(), nullptr, nullptr, true);
    QCOMPARE(rig.player.getSourceBufferRemain(), 0ul);
    QCOMPARE(rig.player.getBufferValue(LUM_BUFFER_DECODED), 0ul);
    QVERIFY(!play.HasVideoData());

    // Undecoded data alone counts (paused: nothing is taken out).
    play.Pause(true);
    QVERIFY(Feed(rig.player, QuadrantImage(32, 24), 1));
    // Checked without polling, because the paused player leaves the block where it is.
    QVERIFY(rig.player.getSourceBufferRemain() > 0);
    QVERIFY(play.HasVideoData());
    play.ResetBuffers();
    QVERIFY(!play.HasVideoData());

    // A decoded picture alone counts until its frame interval is over.
    play.Pause(false);
    {
        // The inner scope ends the feeder: its destructor joins the thread before the capacity
        // check below counts its own blocks.
        SyntheticStream stream(&rig.player, QSize(32, 24), 10);
        QTRY_VERIFY(rig.player.getDecodedFrameCount() >= 3);
        QTRY_VERIFY(play.HasVideoData());
        // Stalling leaves the player running while the supply dries up, so the answer has to turn
        // false by itself once the last picture has had its time.
        stream.Stall(true);
        QTRY_VERIFY(!play.HasVideoData());
        QCOMPARE(rig.player.getSourceBufferRemain(), 0ul);
    }
    // A full source buffer refuses data instead of growing.
    play.Pause(true);
    int accepted = 0;
    const QImage big = QuadrantImage(400, 400);   // 640000 bytes per block
    // The limit of 10 keeps the loop finite should the buffer never refuse.
    while (Feed(rig.player, big, 10 + accepted) && accepted < 10)
        ++accepted;
    // Three blocks hold 1920000 bytes of pixels and fit, with their headers, into 2073600; a
    // fourth would bring the pixels alone to 2560000.
    QCOMPARE(accepted, 3);
    QVERIFY(rig.player.getSourceBufferRemain() <= 2073600ul);
    play.Close();
}

void TestLumPlayer::unregisterWaitsForComposition()
{
    PlayerRig rig(1);
    RealPlayWindow play;
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto log = std::make_unique<DrawLog>();
    // Makes a call last long enough for the polling below to catch it in progress.
    log->delayMs = 300;
    play.Open(0, 0, &rig.player, rig.list(), &recordDraw, log.get(), true);
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 1));
    QTRY_VERIFY(log->inside);
    play.StopDisplay(log.get());
    // The pass in progress has finished, and no later one calls the function.
    QVERIFY(!log->inside);
    // Read without the mutex, which relies on StopDisplay having ended the calls.
    const int calls = log->calls;
    // From here on a late call would use freed memory. The new frame and the refresh below both
    // give the player a reason to make one.
    log.reset();   // the function's data is gone
    QVERIFY(Feed(rig.player, QuadrantImage(64, 48), 2));
    play.RefreshDisplay();
    QTRY_COMPARE(rig.player.getDecodedFrameCount(), uint64_t(2));
    QTest::qWait(30);
    QVERIFY(calls >= 1);
    play.Close();
}

void TestLumPlayer::openWithoutLoginOrWithSharedPlayer()
{
    QWidget window;
    window.resize(80, 60);
    {
        // Login 0: own player, regions and callback set, no real play.
        RealPlayWindow play;
        DrawLog log;
        play.Open(0, 2, nullptr, {&window}, &recordDraw, &log, true);
        QVERIFY(play.Player() != nullptr);
        QVERIFY(!play.IsRealPlaying());
        // With login 0 a start attempt is expected to return -1.
        QCOMPARE(play.StartRealPlay(play.HostWindow(), 0, 2), -1L);
        play.Close();
        QVERIFY(play.Player() == nullptr);   // deleted (ASan sees a leak otherwise)
    }
    {
        // A shared player is forgotten, never deleted or stopped.
        PlayerRig rig(0);
        RealPlayWindow play;
        // The login is 5 here, yet no real play is expected, since the pictures come from the
        // player passed in.
        play.Open(5, 0, &rig.player, {&window}, nullptr, nullptr, true);
        QVERIFY(!play.IsRealPlaying());
        play.Close();
        QVERIFY(play.Player() == nullptr);
        // Feeding after Close shows that the shared player still runs.
        QVERIFY(Feed(rig.player, QuadrantImage(16, 16), 1));
        QTRY_COMPARE(rig.player.getDecodedFrameCount(), uint64_t(1));
    }
}

void TestLumPlayer::blocksSplitAcrossCalls()
{
    PlayerRig rig(1);
    std::vector<unsigned char> block = MakeBlock(QuadrantImage(40, 30), 1, true);
    // Garbage before the block is skipped; the block arrives in three pieces.
    unsigned char junk[7] = {1, 2, 3, 4, 5, 6, 7};
    // Accepted although it holds no block: a non-zero result means the bytes were taken, not that
    // they could be used.
    QVERIFY(rig.player.inputData(junk, sizeof junk));
    // The last piece takes the remainder of the division: 1000 bytes would go in as 333, 333 and
    // 334.
    const size_t third = block.size() / 3;
    QVERIFY(rig.player.inputData(block.data(), static_cast<unsigned long>(third)));
    QVERIFY(rig.player.inputData(block.data() + third, static_cast<unsigned long>(third)));
    // Needs no wait, because with a third of the block outstanding no picture can be complete.
    QCOMPARE(rig.player.getDecodedFrameCount(), uint64_t(0));
    QVERIFY(rig.player.inputData(block.data() + 2 * third,
                                 static_cast<unsigned long>(block.size() - 2 * third)));
    QTRY_COMPARE(rig.player.getDecodedFrameCount(), uint64_t(1));
    long width = 0, height = 0;
    QCOMPARE(rig.player.getPictureSize(&width, &height), 1);
    QCOMPARE(width, 40L);
}

namespace {

// Counts its own paint events; holds the video window as its child.
class CountingParent : public QWidget
{
public:
    std::atomic<int> paints{0};

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::darkGray);
    }
};

// The paint hook is a plain function pointer without user data, so the number it notes lives at
// namespace scope.
std::atomic<uint64_t> g_lastPainted{0};
void notePainted(QWidget*, uint64_t frameNumber)
{
    g_lastPainted = frameNumber;
}

}  // namespace

void TestLumPlayer::picturesReusedAndWindowOpaque()
{
    CountingParent parent;
    parent.resize(400, 300);
    // Owned by its parent. The player is declared later and so is destroyed before both.
    auto* window = new QWidget(&parent);
    window->setGeometry(20, 20, 160, 120);
    QWidget host;
    CLumPlayer player(3, 1);
    player.openStream(nullptr, 0, 2073600);
    player.play(&host);
    QCOMPARE(player.setDisplayRegion(1, nullptr, window, 1), 1);
    // The hook reports real paint events, so unlike in the tests that only grab their windows this
    // one has to be on screen.
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    LumPlayer_SetPaintHook(&notePainted);

    QVERIFY(Feed(player, QuadrantImage(64, 48), 1));
    QTRY_COMPARE(g_lastPainted.load(), uint64_t(1));
    // With this attribute Qt need not paint the parent beneath the child before each update, which
    // is what the paint count below checks.
    QVERIFY(window->testAttribute(Qt::WA_OpaquePaintEvent));
    // The baseline is taken after the first frame, so paints caused by showing the window do not
    // count.
    const int parentPaints = parent.paints;
    for (uint64_t frame = 2; frame <= 30; ++frame) {
        QVERIFY(Feed(player, QuadrantImage(64, 48), frame));
        // Waiting for each frame to be painted before feeding the next keeps frames from being
        // merged or skipped.
        QTRY_COMPARE(g_lastPainted.load(), frame);
    }
    // The hook is global and would otherwise stay active for the tests that follow.
    LumPlayer_SetPaintHook(nullptr);
    // The frames repainted the video window only, and into the same few
    // pictures.
    QCOMPARE(parent.paints.load(), parentPaints);
    // Thirty frames with at most three allocations means that pictures are reused.
    QVERIFY2(player.getPictureAllocations(1) <= 3,
             QByteArray::number(qulonglong(player.getPictureAllocations(1))));
    QCOMPARE(pixelOf(window, 100, 100), QColor(Qt::white).rgb() & 0xffffff);
    player.setDisplayRegion(1, nullptr, nullptr, 0);
    player.stop();
}

void TestLumPlayer::jpegDecodedAtTheViewsSize_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("rightHalf");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("quarter view") << QSize(160, 120) << false << QSize(160, 120);
    // The stream is 640x480. The view needs 170/640, about 0.27 of it, and the quarter size is
    // still expected, slightly enlarged for display.
    QTest::newRow("a little over a quarter") << QSize(170, 130) << false << QSize(160, 120);
    // Here 200/640 is about 0.31, too far above a quarter, so the expected decode is half size.
    QTest::newRow("well over a quarter") << QSize(200, 130) << false << QSize(320, 240);
    QTest::newRow("eighth view") << QSize(60, 40) << false << QSize(80, 60);
    // The source is 320 wide, so a view of 100 again needs about 0.31 and half size. The expected
    // size covers the whole picture, not just the source part.
    QTest::newRow("half source") << QSize(100, 80) << true << QSize(320, 240);
    QTest::newRow("larger view") << QSize(800, 600) << false << QSize(640, 480);
    // About 0.66 of the stream is needed, so half size is too small and the full picture is
    // expected.
    QTest::newRow("two thirds") << QSize(420, 320) << false << QSize(640, 480);
}

void TestLumPlayer::jpegDecodedAtTheViewsSize()
{
    QFETCH(QSize, view);
    QFETCH(bool, rightHalf);
    QFETCH(QSize, decoded);
    PlayerRig rig(1, view);
    RealPlayWindow play;
    play.Open(0, 0, &rig.player, rig.list(), nullptr, nullptr, false);
    const QRect half(320, 0, 320, 480);
    QCOMPARE(play.SetDisplayRegion(1, rightHalf ? &half : nullptr, true), 1);
    std::vector<unsigned char> block = MakeBlock(QuadrantImage(640, 480), 1, true);
    QVERIFY(rig.player.inputData(block.data(), static_cast<unsigned long>(block.size())));
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(1));
    QCOMPARE(rig.player.getDecodedSize(), decoded);
    long width = 0, height = 0;
    QCOMPARE(rig.player.getPictureSize(&width, &height), 1);
    // Decoding at a reduced size must not change the reported picture size.
    QCOMPARE(width, 640L);
    QCOMPARE(height, 480L);
    // The window still shows the right part of the picture.
    QWidget* window = rig.windows.front().get();
    const QColor topLeft = rightHalf ? QColor(Qt::green) : QColor(Qt::red);
    auto near = [&] {
        // A quarter of the way in is the middle of the top-left quadrant when the whole picture is
        // shown. With the right half as source the whole upper half of the view is green.
        const QColor seen(pixelOf(window, view.width() / 4, view.height() / 4));
        // JPEG is lossy, so each colour channel may differ by less than 40.
        return qAbs(seen.red() - topLeft.red()) < 40 && qAbs(seen.green() - topLeft.green()) < 40
            && qAbs(seen.blue() - topLeft.blue()) < 40;
    };
    QTRY_VERIFY(near());
    play.Close();
}

namespace {

// Draws a yellow 4x4 mark 8 pixels further right on each call, so that a
// picture drawn over twice shows two marks.
std::atomic<int> g_marks{0};
void movingMark(long, long, long long hDc, void*)
{
    auto* painter = reinterpret_cast<QPainter*>(static_cast<intptr_t>(hDc));
    // The counter is used before it is raised: from 0 the first mark starts at x 0 and the next at
    // x 8. Setting g_marks thus chooses where the next mark lands.
    painter->fillRect(8 * g_marks++, 0, 4, 4, Qt::yellow);
}

// A JPEG block with the given payload in place of the picture's.
std::vector<unsigned char> withPayload(const std::vector<unsigned char>& block, QByteArray payload)
{
    // Copied out and back with memcpy because the bytes of a vector need not be aligned for the
    // header type.
    LumBlockHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    // Only the size is changed, so the header agrees with the new payload and the following block
    // starts where expected. Dimensions and frame number stay those of the original block.
    header.payloadSize = uint32_t(payload.size());
    std::vector<unsigned char> result(sizeof header + size_t(payload.size()));
    std::memcpy(result.data(), &header, sizeof header);
    std::memcpy(result.data() + sizeof header, payload.constData(), size_t(payload.size()));
    return result;
}

QByteArray payloadOf(const std::vector<unsigned char>& block)
{
    // This QByteArray constructor copies the bytes, so editing the payload leaves the block
    // untouched.
    return QByteArray(reinterpret_cast<const char*>(block.data()) + sizeof(LumBlockHeader),
                      qsizetype(block.size() - sizeof(LumBlockHeader)));
}

bool feedBlock(CLumPlayer& player, const std::vector<unsigned char>& block)
{
    // inputData takes a non-const pointer, hence the cast.
    return player.inputData(const_cast<unsigned char*>(block.data()),
                            static_cast<unsigned long>(block.size()))
        != 0;
}

}  // namespace

void TestLumPlayer::decodedInPlaceRefreshRedrawsTheUndrawnFrame_data()
{
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("pixels, view of the stream's size") << false << QSize(320, 240) << QSize(320, 240);
    QTest::newRow("JPEG, view of the stream's size") << true << QSize(320, 240) << QSize(320, 240);
    QTest::newRow("JPEG, view of a quarter") << true << QSize(160, 120) << QSize(160, 120);
    // The view is three quarters of the 320x240 stream, so the reported decode size stays at the
    // full stream size.
    QTest::newRow("JPEG, view of three quarters, by rows") << true << QSize(240, 180) << QSize(320, 240);
    QTest::newRow("JPEG, view larger than the stream, by rows") << true << QSize(400, 300) << QSize(320, 240);
}

// A view that alone shows the whole stream gets a JPEG block decoded into its
// own picture (at the view's size, or row by row and scaled as it goes): no
// undrawn picture is held while playing, and a refresh (paused) still draws
// over an undrawn one.
void TestLumPlayer::decodedInPlaceRefreshRedrawsTheUndrawnFrame()
{
    QFETCH(bool, jpeg);
    QFETCH(QSize, view);
    QFETCH(QSize, decoded);
    PlayerRig rig(2, view);
    QWidget* window = rig.windows[0].get();
    QCOMPARE(rig.player.setDisplayRegion(1, nullptr, window, 1), 1);
    // The counter is global and keeps its value from the previous data row.
    g_marks = 0;
    QCOMPARE(rig.player.RegisterDrawFunEx(1, &movingMark, nullptr), 1);
    const QImage picture = QuadrantImage(320, 240);
    const std::vector<unsigned char> block = MakeBlock(picture, 1, jpeg);
    QVERIFY(feedBlock(rig.player, block));
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(1));
    QTRY_COMPARE(pixelOf(window, 1, 1), QColor(Qt::yellow).rgb() & 0xffffff);
    QCOMPARE(rig.player.getDecodedSize(), decoded);

    // Playing: the region's pictures and the newest block, no decoded picture.
    for (uint64_t frame = 2; frame <= 6; ++frame) {
        // Puts the mark of each new frame back at x 0, where the refresh check expects to find it
        // gone.
        g_marks = 0;
        QVERIFY(feedBlock(rig.player, MakeBlock(picture, frame, jpeg)));
        // Waiting for every frame keeps the composed count equal to the frame number, on which the
        // exact counts 7 and 8 below depend.
        QTRY_COMPARE(rig.player.getComposedFrameCount(1), frame);
    }
    // Four bytes per pixel: a 160x120 view gives 76800 bytes.
    const uint64_t pictureBytes = uint64_t(view.width()) * view.height() * 4;
    if (jpeg) {
        QTRY_VERIFY(rig.player.getHeldPictureBytes() > 0);
        // The bound allows the region's own pictures plus two blocks. The blocks differ only in
        // number and time, so the size of the first stands for all.
        QVERIFY2(rig.player.getHeldPictureBytes()
                     <= rig.player.getPictureAllocations(1) * pictureBytes + 2 * block.size(),
                 QByteArray::number(qulonglong(rig.player.getHeldPictureBytes())));
    }

    // Paused, a refresh draws over the undrawn frame: the first mark is gone.
    rig.player.Pause(1);
    // The refresh now marks x 8 to 11. The old mark covered x 0 to 3, so pixel (1, 1) would stay
    // yellow if the function drew over an already marked picture.
    g_marks = 1;
    QCOMPARE(rig.player.RefreshPlayEx(1), 1);
    // Six fed frames and one refresh.
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(7));
    QTRY_COMPARE(pixelOf(window, 9, 1), QColor(Qt::yellow).rgb() & 0xffffff);
    const QColor red(pixelOf(window, 1, 1));
    QVERIFY2(red.red() > 200 && red.green() < 60 && red.blue() < 60, qPrintable(red.name()));
    g_marks = 0;
    QCOMPARE(rig.player.RefreshPlayEx(1), 1);
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(8));
    QTRY_COMPARE(pixelOf(window, 1, 1), QColor(Qt::yellow).rgb() & 0xffffff);
    // The mark is back at x 0, so (9, 1) must again equal (20, 20), an unmarked point of the same
    // red quadrant.
    QCOMPARE(pixelOf(window, 9, 1), pixelOf(window, 20, 20));
    // Refreshing raises the composed count but not the decoded one.
    QCOMPARE(rig.player.getDecodedFrameCount(), uint64_t(6));

    // Resumed, with a second view: both show the next frame.
    rig.player.Pause(0);
    QWidget* second = rig.windows[1].get();
    second->resize(100, 80);
    // With two regions attached the first view no longer stands alone, so the condition for
    // decoding into its own picture ends here.
    QCOMPARE(rig.player.setDisplayRegion(2, nullptr, second, 1), 1);
    QImage blue(320, 240, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(feedBlock(rig.player, MakeBlock(blue, 9, jpeg)));
    auto isBlue = [](QRgb rgb) {
        const QColor seen(rgb);
        return seen.blue() > 200 && seen.red() < 60 && seen.green() < 60;
    };
    // The blue picture is plain, so the middle of either view will do whatever its scaling.
    QTRY_VERIFY(isBlue(pixelOf(second, 50, 40)));
    QTRY_VERIFY(isBlue(pixelOf(window, view.width() / 2, view.height() / 2)));
    rig.player.RegisterDrawFunEx(1, nullptr, nullptr);
    rig.player.stop();
}

void TestLumPlayer::damagedJpegBlock_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("shown");
    // A view of the stream's size gets blocks decoded into its own picture
    // whole; a smaller one gets them decoded row by row into it.
    QTest::newRow("garbage after the start marker, own picture") << "garbage" << QSize(320, 240) << false;
    QTest::newRow("garbage after the start marker, by rows") << "garbage" << QSize(100, 80) << false;
    QTest::newRow("cut in its header") << "header" << QSize(320, 240) << false;
    QTest::newRow("cut in its header, by rows") << "header" << QSize(100, 80) << false;
    QTest::newRow("no payload") << "empty" << QSize(100, 80) << false;
    // Damaged picture data past a sound header still gives a picture, as a
    // decoder gives one for a truncated file.
    QTest::newRow("cut in its picture data") << "data" << QSize(320, 240) << true;
    QTest::newRow("cut in its picture data, by rows") << "data" << QSize(100, 80) << true;
}

// A damaged JPEG block is dropped (or, cut in its picture data, shown as far
// as it goes) and the stream goes on with the next block.
void TestLumPlayer::damagedJpegBlock()
{
    QFETCH(QString, damage);
    QFETCH(QSize, view);
    QFETCH(bool, shown);
    PlayerRig rig(1, view);
    QWidget* window = rig.windows[0].get();
    QCOMPARE(rig.player.setDisplayRegion(1, nullptr, window, 1), 1);
    const std::vector<unsigned char> good = MakeBlock(QuadrantImage(320, 240), 1, true);
    QVERIFY(feedBlock(rig.player, good));
    // A sound frame is shown first, so the damaged block meets a region that already has a
    // picture.
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(1));

    // The first two bytes of a JPEG are its start marker, which the garbage case keeps so that the
    // data still begins like a picture. The header case keeps 60 bytes, and the last case keeps
    // three fifths of the payload.
    QByteArray payload = payloadOf(good);
    if (damage == "garbage")
        payload = payload.left(2) + QByteArray(payload.size() - 2, '\x5a');
    else if (damage == "header")
        payload = payload.left(60);
    else if (damage == "empty")
        payload.clear();
    else
        payload = payload.left(payload.size() * 3 / 5);
    // Wrapped in a sound block header with a matching size, so only the JPEG data is at fault.
    std::vector<unsigned char> damaged = withPayload(MakeBlock(QuadrantImage(320, 240), 2, true), payload);
    QVERIFY(feedBlock(rig.player, damaged));
    QImage blue(320, 240, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // An intact block in another colour shows whether the stream carries on.
    QVERIFY(feedBlock(rig.player, MakeBlock(blue, 3, true)));
    // A dropped block is not counted, so the total is 2 for frames 1 and 3, or 3 when the cut
    // picture is shown as well.
    QTRY_COMPARE(rig.player.getDecodedFrameCount(), uint64_t(shown ? 3 : 2));
    QTRY_COMPARE(rig.player.getComposedFrameCount(1), uint64_t(shown ? 3 : 2));
    const QColor seen(pixelOf(window, view.width() / 4, view.height() / 4));
    // This point lies in the red quadrant of the first two pictures, so strong blue here can only
    // come from the third. The pixel is read again on each try; the earlier reading serves only
    // the failure message.
    QTRY_VERIFY2(QColor(pixelOf(window, view.width() / 4, view.height() / 4)).blue() > 200,
                 qPrintable(seen.name()));
    rig.player.stop();
}

QTEST_MAIN(TestLumPlayer)
#include "tst_lumplayer.moc"
