// Live video operator: host players, view choice, zoom, pause boxes, shapes
// over the picture, video state, and a real play from the emulated device.
#include "TestShapeOwner.h"
#include "EmulatedDeviceFixture.h"
#include "HostPlayer.h"
#include "QDrawWidget.h"
#include "QKapVideoOperator.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "SyntheticStream.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// The alpha byte is zero in these values, so they equal what pixelOf returns only because pixelOf
// masks alpha away.
constexpr QRgb kRed = 0xff0000, kGreen = 0x00ff00, kWhite = 0xffffff, kBlack = 0;

// Paints the widget into an image on demand, so the views can be read without being shown. Without
// the mask, an opaque red would come back as 0xffff0000 and never equal kRed.
QRgb pixelOf(QWidget* window, int x, int y)
{
    return window->grab().toImage().pixel(x, y) & 0xffffff;
}

// Uses thresholds instead of an exact colour, since a line drawn over the picture may blend with
// it. The quadrant colours still fail: red lacks green, green lacks red, and white has blue at
// 255.
bool isYellowish(QRgb rgb)
{
    return qRed(rgb) > 180 && qGreen(rgb) > 180 && qBlue(rgb) < 90;
}

// A host player that plays a synthetic quadrant picture (64 x 48).
struct Host : HostPlayer {
    Host() : HostPlayer(QSize(64, 48), 10) {}
};

// At 160 x 120 a view is 2.5 times the 64 x 48 picture, so the quadrants meet at (80, 60). Hence
// (5, 5) samples the top left quadrant, (120, 30) the top right and (150, 110) the bottom right.
std::unique_ptr<QWidget> makeView()
{
    std::unique_ptr<QWidget> view(new QWidget);
    view->resize(160, 120);
    return view;
}

}  // namespace

// Qt Test runs each private slot as a separate test. The slots share no members, so each one
// builds its own views, operator and player.
class TestVideoOperator : public QObject
{
    Q_OBJECT

private slots:
    void hostPlayerNeverStartedOrDeleted();
    void showOnlyWindow();
    void zoomThenShow();
    void pauseBoxesKeptInStep();
    void shapesOverTheVideo();
    void videoStateFromTheCheckThread();
    void realPlayFromEmulatedDevice();
    void secondStartStopsTheFirst();
    void lateViewAndClearedViews();
    void viewDestroyedWhilePlaying();
};

void TestVideoOperator::hostPlayerNeverStartedOrDeleted()
{
    auto view = makeView();
    QCheckBox box;
    auto* host = new CLumPlayer(3, 1);   // never opened or played
    // Heap addresses lie above 32 bits here, so a truncated host value would
    // name another object.
    QVERIFY(quintptr(host) > 0xffffffffu);
    {
        // The inner block ends after the host has deleted its player, so the operator's destructor
        // also runs with that player already gone.
        QKapVideoOperator video(1);
        QVERIFY(!video.IsVideoPlaying());
        video.AddVideoWindow(view.get(), nullptr, &box);
        // The third argument carries the address of the host's player as an integer. A zero there
        // makes the operator use a player of its own, as in realPlayFromEmulatedDevice.
        video.StartRealPlay(5, 0, static_cast<long long>(reinterpret_cast<intptr_t>(host)), false);
        QCOMPARE(video.GetPlayWidget()->Player(), host);
        QVERIFY(!video.GetPlayWidget()->IsRealPlaying());
        video.ShowOnlyWindow(view.get());
        video.SetVideoPause(true);
        video.RefreshPauseVideoRegion();
        video.SetVideoPause(false);
        // The start value of -7 shows whether a failed GetPictureSize writes to its outputs. A
        // start value of 0 could not be told apart from a reported size of 0.
        long width = -7, height = -7;
        QCOMPARE(video.GetPictureSize(&width, &height), 0);
        QCOMPARE(width, -7L);
        video.StopVideoDisplay();
        video.StopRealPlay();
        QVERIFY(video.GetPlayWidget()->Player() == nullptr);
        // The host deletes its player; the operator never touches it again.
        delete host;
        video.SetVideoPause(true);
        video.RefreshPauseVideoRegion();
        video.ShowOnlyWindowAt(0);
        QCOMPARE(video.GetPictureSize(&width, &height), 0);
    }
}

void TestVideoOperator::showOnlyWindow()
{
    // Declared before the views and the operator, so it is destroyed after them and the player
    // outlives everything that displays it.
    Host host;
    auto first = makeView(), second = makeView(), stranger = makeView();
    QKapVideoOperator video(1);
    video.AddVideoWindow(first.get(), nullptr, nullptr);
    video.AddVideoWindow(second.get(), nullptr, nullptr);
    // With true as the last argument both views show the picture at once, without a call to
    // ShowOnlyWindow.
    video.StartRealPlay(1, 0, host.address(), true);
    QTRY_COMPARE(pixelOf(first.get(), 5, 5), kRed);
    QTRY_COMPARE(pixelOf(second.get(), 5, 5), kRed);

    video.ShowOnlyWindow(stranger.get());   // not registered: every view dark
    QTRY_COMPARE(pixelOf(first.get(), 5, 5), kBlack);
    QTRY_COMPARE(pixelOf(second.get(), 5, 5), kBlack);
    // Two views are registered, so 0 and 1 are the valid positions, and -1 and 2 lie just outside.
    // The fixed wait after these calls matters: the views are already black, so a retrying check
    // would pass before a wrong picture had time to appear.
    video.ShowOnlyWindowAt(-1);
    video.ShowOnlyWindowAt(2);
    QTest::qWait(60);
    QCOMPARE(pixelOf(first.get(), 5, 5), kBlack);
    QCOMPARE(pixelOf(second.get(), 5, 5), kBlack);

    video.ShowOnlyWindowAt(1);
    QTRY_COMPARE(pixelOf(second.get(), 5, 5), kRed);
    QCOMPARE(pixelOf(first.get(), 5, 5), kBlack);
    video.StopVideoDisplay();
    video.StopRealPlay();
}

void TestVideoOperator::zoomThenShow()
{
    Host host;
    auto view = makeView(), other = makeView();
    QKapVideoOperator video(1);
    video.AddVideoWindow(other.get(), nullptr, nullptr);
    video.AddVideoWindow(view.get(), nullptr, nullptr);
    video.StartRealPlay(1, 0, host.address(), false);
    // QRect built from two points includes both corners, so this is 32 x 24 picture pixels
    // starting at (32, 24), exactly the white quadrant. Enlarged to the whole view it turns (5, 5)
    // from red to white.
    const QRect bottomRight(QPoint(32, 24), QPoint(63, 47));
    video.SetWindowRegion(view.get(), &bottomRight, true);
    QTRY_COMPARE(pixelOf(view.get(), 5, 5), kWhite);
    // Regions are listed in order of registration; the zoomed view was added second and so has
    // index 1.
    QVERIFY(video.GetWindowRegions().at(1).bHasRegion);
    QCOMPARE(video.GetWindowRegions().at(1).rcRegion, bottomRight);

    video.ShowOnlyWindow(other.get());
    QTRY_COMPARE(pixelOf(view.get(), 5, 5), kBlack);
    video.ShowOnlyWindow(view.get());   // shows the zoomed part again
    QTRY_COMPARE(pixelOf(view.get(), 5, 5), kWhite);
    QCOMPARE(pixelOf(view.get(), 150, 110), kWhite);

    video.StopVideoDisplay();
    video.StartRealPlay(1, 0, host.address(), false);   // whole picture until zoomed again
    // A new start switches the zoom off but keeps the stored rectangle, so the flag and the
    // rectangle have to be checked separately.
    QVERIFY(!video.GetWindowRegions().at(1).bHasRegion);
    QCOMPARE(video.GetWindowRegions().at(1).rcRegion, bottomRight);
    video.ShowOnlyWindow(view.get());
    // Red at the top left together with white at the bottom right proves the whole picture is
    // back, since the zoomed part would be white at both points.
    QTRY_COMPARE(pixelOf(view.get(), 5, 5), kRed);
    QCOMPARE(pixelOf(view.get(), 150, 110), kWhite);
    video.StopVideoDisplay();
    video.StopRealPlay();
}

void TestVideoOperator::pauseBoxesKeptInStep()
{
    Host host;
    auto first = makeView(), second = makeView();
    QCheckBox firstBox(QStringLiteral("Pause")), secondBox(QStringLiteral("Pause"));
    // mouseClick aims at the centre of the widget. Shrinking the box to its contents puts that
    // centre on the part that reacts to clicks.
    firstBox.adjustSize();
    secondBox.adjustSize();
    QKapVideoOperator video(1);
    video.AddVideoWindow(first.get(), nullptr, &firstBox);
    video.AddVideoWindow(second.get(), nullptr, &secondBox);
    video.StartRealPlay(1, 0, host.address(), true);
    CLumPlayer& player = host.player;
    QTRY_VERIFY(player.getDecodedFrameCount() > 2);

    QTest::mouseClick(&firstBox, Qt::LeftButton);
    QVERIFY(firstBox.isChecked());
    QVERIFY(secondBox.isChecked());
    QVERIFY(video.IsVideoPaused());
    const uint64_t decoded = player.getDecodedFrameCount();
    // Display regions are numbered from 1 in order of registration, so region 2 belongs to the
    // second view.
    const uint64_t composed = player.getComposedFrameCount(2);
    // Frozen picture, repainted by the refresh timer.
    QTRY_VERIFY(player.getComposedFrameCount(2) >= composed + 3);
    // One frame may already be on its way into the decoder when the click arrives. If 5 frames
    // were decoded at the click, 6 is still accepted and 7 is not.
    QVERIFY(player.getDecodedFrameCount() <= decoded + 1);

    QTest::mouseClick(&secondBox, Qt::LeftButton);
    QVERIFY(!firstBox.isChecked());
    QVERIFY(!secondBox.isChecked());
    QVERIFY(!video.IsVideoPaused());
    // Needs more than the single late frame allowed above, so only a decoder that is really
    // running again can reach it.
    QTRY_VERIFY(player.getDecodedFrameCount() > decoded + 3);
    video.StopVideoDisplay();
    video.StopRealPlay();
}

void TestVideoOperator::shapesOverTheVideo()
{
    Host host;
    auto plain = makeView(), drawn = makeView();
    QShapeOperator shapes;
    // The shape area has the size of the view, so shape points are view pixels here: (40, 30) lies
    // on the line, and (40, 50) is plain picture below it.
    shapes.SetRect(QRect(0, 0, 160, 120));
    auto* line = Own(new QShapeLine);
    line->SetColor(Qt::yellow);
    line->SetPoints({QPoint(10, 30), QPoint(150, 30)});
    line->SetDrawState(eDrawFinished);
    shapes.AddShape(line);

    QKapVideoOperator video(1);
    video.AddVideoWindow(plain.get(), nullptr, nullptr);   // video without shapes
    video.AddVideoWindow(drawn.get(), &shapes, nullptr);
    video.StartRealPlay(1, 0, host.address(), true);
    QTRY_VERIFY(isYellowish(pixelOf(drawn.get(), 40, 30)));
    QTRY_COMPARE(pixelOf(plain.get(), 40, 30), kRed);
    QCOMPARE(pixelOf(drawn.get(), 40, 50), kRed);

    // While paused the refresh shows a moved shape on the frozen picture.
    video.SetVideoPause(true);
    {
        // Keeps any other thread that takes the same mutex from seeing the points half replaced.
        // The block releases the lock before the waits below, which depend on the shapes being
        // painted.
        std::lock_guard<std::recursive_mutex> lock(shapes.Mutex());
        line->SetPoints({QPoint(10, 90), QPoint(150, 90)});
    }
    QTRY_VERIFY(isYellowish(pixelOf(drawn.get(), 120, 90)));
    // Green here means the line has left its old place, and was not merely drawn a second time at
    // y = 90.
    QCOMPARE(pixelOf(drawn.get(), 120, 30), kGreen);
    video.StopVideoDisplay();
    video.StopRealPlay();
}

void TestVideoOperator::videoStateFromTheCheckThread()
{
    Host host;
    auto view = makeView();
    // The number given to the constructor comes back as the first argument of the signal, which
    // tells the receiver which operator is reporting.
    QKapVideoOperator video(4);
    QSignalSpy spy(&video, &QKapVideoOperator::CurrentVideoStateChanged);
    video.AddVideoWindow(view.get(), nullptr, nullptr);
    QVERIFY(!video.IsVideoPlaying());
    video.StartRealPlay(1, 0, host.address(), true);
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 4);
    QCOMPARE(spy.at(0).at(1).toBool(), true);
    QVERIFY(video.IsVideoPlaying());

    host.stream->Stall(true);   // the picture is lost
    // The loss is not reported at the first empty poll: as the scripted polls in
    // tst_videothreads.cpp show, four in a row change nothing and the fifth turns the state to
    // false.
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(1).toBool(), false);
    QVERIFY(!video.IsVideoPlaying());

    video.StopVideoDisplay();   // stops the thread: no further reports
    QVERIFY(!video.GetVideoCheckThread()->isRunning());
    // Data flows again, so a check thread that was still running would report a third change
    // during the wait.
    host.stream->Stall(false);
    QTest::qWait(300);
    QCOMPARE(spy.count(), 2);
    video.StopRealPlay();
}

void TestVideoOperator::realPlayFromEmulatedDevice()
{
    EmulatedDeviceFixture device(QStringLiteral("general"));
    QVERIFY(device.IsLoggedIn());
    // A drawing widget with its shape editor, as the pages register them.
    auto view = std::make_unique<QDrawWidget>();
    view->resize(352, 288);
    QShapeOperator shapes;
    view->SetShapeOperator(&shapes);
    auto* line = Own(new QShapeLine);
    line->SetColor(Qt::yellow);
    line->SetPoints({QPoint(20, 200), QPoint(330, 200)});
    line->SetDrawState(eDrawFinished);
    shapes.AddShape(line);
    QCheckBox box(QStringLiteral("Pause"));
    box.adjustSize();
    auto video = std::make_unique<QKapVideoOperator>(1);
    QSignalSpy spy(video.get(), &QKapVideoOperator::CurrentVideoStateChanged);
    video->AddVideoWindow(view.get(), &shapes, &box);
    // No host player is passed, so the operator opens its own and plays channel 1 of this login.
    // IsRealPlaying is therefore true here, while it stays false with a host's player.
    video->StartRealPlay(device.Login(), 1, 0, false);
    video->ShowOnlyWindow(view.get());
    QVERIFY(video->GetPlayWidget()->IsRealPlaying());
    CLumPlayer* player = video->GetPlayWidget()->Player();
    QTRY_VERIFY_WITH_TIMEOUT(player->getDecodedFrameCount() >= 3, 10000);
    QTRY_VERIFY(video->IsVideoPlaying());
    long width = 0, height = 0;
    QCOMPARE(video->GetPictureSize(&width, &height), 1);
    QVERIFY(width > 0 && height > 0);

    // The picture moves (frame counter, moving objects) under the shape.
    QTRY_VERIFY(isYellowish(pixelOf(view.get(), 100, 200)));
    const QImage before = view->grab().toImage();
    QTRY_VERIFY(view->grab().toImage() != before);

    // Pausing freezes the picture; the shapes are still repainted; resuming
    // brings new frames.
    QTest::mouseClick(&box, Qt::LeftButton);
    QVERIFY(video->IsVideoPaused());
    const uint64_t frozen = player->getDecodedFrameCount();
    // Let a frame that was on its way when the box was clicked settle: wait
    // for two refreshes of the paused picture rather than a fixed time.
    uint64_t composed = player->getComposedFrameCount(1);
    QTRY_VERIFY_WITH_TIMEOUT(player->getComposedFrameCount(1) >= composed + 2, 10000);
    QTest::qWait(50);
    const QImage still = view->grab().toImage();
    // Taken again once the picture has settled, so the next comparison can demand exact equality.
    // The count taken right after the click only allows the looser bound of one extra frame.
    const uint64_t decodedAtStill = player->getDecodedFrameCount();
    composed = player->getComposedFrameCount(1);
    QTRY_VERIFY_WITH_TIMEOUT(player->getComposedFrameCount(1) >= composed + 2, 10000);
    QTest::qWait(50);
    QCOMPARE(player->getDecodedFrameCount(), decodedAtStill);
    QCOMPARE(view->grab().toImage(), still);
    QVERIFY(player->getDecodedFrameCount() <= frozen + 1);
    QTest::mouseClick(&box, Qt::LeftButton);
    QTRY_VERIFY(player->getDecodedFrameCount() > frozen + 2);
    QTRY_VERIFY(view->grab().toImage() != still);

    // A stalled stream is reported as lost video.
    QVERIFY(ZQEmu_StallStream(device.Login(), 1, true));
    QTRY_VERIFY_WITH_TIMEOUT(!video->IsVideoPlaying(), 10000);
    QTRY_COMPARE(spy.last().at(1).toBool(), false);
    QVERIFY(ZQEmu_StallStream(device.Login(), 1, false));
    QTRY_VERIFY_WITH_TIMEOUT(video->IsVideoPlaying(), 10000);

    const auto starts = device.Calls(ZQEmuFunction::RealPlayStart);
    // Pausing, resuming and the stall all happened on the one stream; none of them started another
    // real play.
    QCOMPARE(int(starts.size()), 1);
    QCOMPARE(starts.front().channel, 1);
    video->StopVideoDisplay();
    video->StopRealPlay();
    QCOMPARE(ZQEmu_RunningStreams(), 0);
    QVERIFY(video->GetPlayWidget()->Player() == nullptr);
    // Destroys the operator while the view, the shapes, the pause box and the device login it was
    // given still exist.
    video.reset();
}

void TestVideoOperator::secondStartStopsTheFirst()
{
    EmulatedDeviceFixture device(QStringLiteral("general"));
    RealPlayWindow play;
    QWidget window;
    window.resize(80, 60);
    play.SetPlayPort(3);
    play.Open(device.Login(), 0, nullptr, {&window}, nullptr, nullptr, true);
    QVERIFY(play.IsRealPlaying());
    const long long first = play.RealPlayHandle();
    // The return value is the play port set above, not the channel, which is 2 here.
    QCOMPARE(play.StartRealPlay(play.HostWindow(), device.Login(), 2), 3L);
    QVERIFY(play.RealPlayHandle() != first);
    QCOMPARE(ZQEmu_RunningStreams(), 1);
    std::vector<ZQEmuFunction> order;
    // Keeps only starts and stops from the device's call log. Their order shows that the old
    // stream is stopped before the new one is opened, so two never run at once.
    for (const ZQEmuCall& call : device.Calls()) {
        if (call.function == ZQEmuFunction::RealPlayStart
            || call.function == ZQEmuFunction::RealPlayStop)
            order.push_back(call.function);
    }
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    QCOMPARE(order, (std::vector<ZQEmuFunction>{ZQEmuFunction::RealPlayStart,
                                                ZQEmuFunction::RealPlayStop,
                                                ZQEmuFunction::RealPlayStart}));
    // The stream of the new channel reaches the player.
    QTRY_VERIFY_WITH_TIMEOUT(play.Player()->getDecodedFrameCount() >= 2, 10000);
    play.Close();
    QCOMPARE(ZQEmu_RunningStreams(), 0);

    // SetSource stores login and channel; RestartRealPlay plays them.
    play.Open(0, 0, nullptr, {&window}, nullptr, nullptr, true);   // own player, no real play
    QVERIFY(!play.IsRealPlaying());
    play.SetSource(device.Login(), 3, nullptr);
    // The 3 returned is again the play port; that the channel is also 3 is a coincidence, so the
    // channel is checked through the call log. The log still holds the earlier starts, hence
    // back() for the latest.
    QCOMPARE(play.RestartRealPlay(play.HostWindow()), 3L);
    QCOMPARE(device.Calls(ZQEmuFunction::RealPlayStart).back().channel, 3);
    play.Close();
    QCOMPARE(ZQEmu_RunningStreams(), 0);

    // A refused real play leaves the stream closed and reports -1.
    device.AddFault(ZQEmuFunction::RealPlayStart, ZQEmuFaultKind::Refuse);
    play.Open(device.Login(), 0, nullptr, {&window}, nullptr, nullptr, true);
    QVERIFY(!play.IsRealPlaying());
    // A return of 0 shows that the player's stream takes no input. The window's address merely
    // supplies eight readable bytes, whose content does not matter.
    QCOMPARE(play.Player()->inputData(reinterpret_cast<unsigned char*>(&window), 8), 0);
    play.Close();

    // A shared player never reaches the net SDK.
    device.ClearCalls();
    // Declared after play and therefore destroyed before it, so play has to be closed within this
    // scope.
    CLumPlayer shared(1, 1);
    play.Open(device.Login(), 0, &shared, {&window}, nullptr, nullptr, true);
    play.Close();
    QVERIFY(device.Calls(ZQEmuFunction::RealPlayStart).empty());
    QVERIFY(device.Calls(ZQEmuFunction::RealPlayStop).empty());
}

void TestVideoOperator::lateViewAndClearedViews()
{
    Host host;
    auto early = makeView(), late = makeView();
    QShapeOperator shapes;
    auto* line = Own(new QShapeLine);
    line->SetColor(Qt::yellow);
    line->SetPoints({QPoint(10, 30), QPoint(150, 30)});
    line->SetDrawState(eDrawFinished);
    shapes.AddShape(line);
    QKapVideoOperator video(1);
    video.AddVideoWindow(early.get(), &shapes, nullptr);
    video.StartRealPlay(1, 0, host.address(), true);
    QTRY_VERIFY(isYellowish(pixelOf(early.get(), 40, 30)));

    // Registered after the start: a display region only once applied.
    video.AddVideoWindow(late.get(), &shapes, nullptr);
    video.ShowOnlyWindow(late.get());
    const QRect zoom(0, 0, 10, 10);
    video.SetWindowRegion(late.get(), &zoom, true);
    QTest::qWait(60);
    // Selecting and zooming the late view did not create a display region for it: nothing has been
    // composed for region 2 until ApplyVideoWindows runs.
    QCOMPARE(host.player.getComposedFrameCount(2), uint64_t(0));
    video.ApplyVideoWindows(true);
    QTRY_VERIFY(isYellowish(pixelOf(late.get(), 40, 30)));
    QTRY_COMPARE(pixelOf(late.get(), 40, 50), kRed);

    // Cleared views: the player goes on, without shapes.
    video.ClearVideoWindows();
    QVERIFY(video.GetWindowRegions().isEmpty());
    // The same pixel was yellow while the shapes were drawn, so red shows that the picture is
    // still painted in this window but the line is not.
    QTRY_COMPARE(pixelOf(early.get(), 40, 30), kRed);
    video.ShowOnlyWindow(early.get());   // no longer registered: nothing happens
    video.StopVideoDisplay();
    video.StopRealPlay();
}

void TestVideoOperator::viewDestroyedWhilePlaying()
{
    Host host;
    auto gone = makeView(), kept = makeView();
    // Held by pointer so that the test can destroy it while the operator still has the view
    // registered with it.
    auto shapes = std::make_unique<QShapeOperator>();
    auto* line = Own(new QShapeLine);
    line->SetColor(Qt::yellow);
    line->SetPoints({QPoint(10, 30), QPoint(150, 30)});
    line->SetDrawState(eDrawFinished);
    shapes->AddShape(line);
    QKapVideoOperator video(1);
    video.AddVideoWindow(gone.get(), nullptr, nullptr);
    video.AddVideoWindow(kept.get(), shapes.get(), nullptr);
    video.StartRealPlay(1, 0, host.address(), true);
    QTRY_VERIFY(host.player.getComposedFrameCount(1) > 2);
    QTRY_VERIFY(isYellowish(pixelOf(kept.get(), 40, 30)));

    // A view deleted while its region plays: the player lets it go.
    gone.reset();
    const uint64_t composed = host.player.getComposedFrameCount(1);
    QTest::qWait(60);
    // The count was read after the view was deleted, so an unchanged value means region 1 is no
    // longer composed.
    QCOMPARE(host.player.getComposedFrameCount(1), composed);
    video.ShowOnlyWindowAt(0);   // the forgotten view: nothing to show
    video.ShowOnlyWindow(kept.get());
    QTRY_VERIFY(isYellowish(pixelOf(kept.get(), 40, 30)));

    // Display stopped, then the shape editor goes; the video plays on without it.
    video.StopVideoDisplay();
    // The display is stopped first because a running region would still paint these shapes.
    // Applying the views afterwards must give plain red where the line was.
    shapes.reset();
    video.ApplyVideoWindows(true);
    QTRY_COMPARE(pixelOf(kept.get(), 40, 30), kRed);
    video.StopVideoDisplay();
    video.StopRealPlay();
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestVideoOperator)
#include "tst_videooperator.moc"
