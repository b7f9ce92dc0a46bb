// The player composes on its render thread while the GUI thread edits the
// shapes it draws, changes regions, pauses, and starts and stops the video.
#include "TestShapeOwner.h"
#include "EmulatedDeviceFixture.h"
#include "HostPlayer.h"
#include "QKapVideoOperator.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "SyntheticStream.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// The concurrency tests' host: a 320 x 240 picture, a frame every 2 ms.
struct Host : HostPlayer {
    Host() : HostPlayer(QSize(320, 240), 2) {}
};

// Draw function data edited on the GUI thread under its own lock.
struct Marks {
    std::mutex mutex;
    std::vector<QRect> rects;
};

void drawMarks(long, long, long long hDc, void* user)
{
    auto* marks = static_cast<Marks*>(user);
    auto* painter = reinterpret_cast<QPainter*>(static_cast<intptr_t>(hDc));
    std::lock_guard<std::mutex> lock(marks->mutex);
    for (const QRect& rect : marks->rects)
        painter->drawRect(rect);
}

// Deletes an editor, then the shapes it held (shapes outlive their editor:
// their owner deletes them).
struct EditorDeleter {
    void operator()(QShapeOperator* shapes) const
    {
        QList<QIShapeBase*> held;
        {
            std::lock_guard<std::recursive_mutex> lock(shapes->Mutex());
            held = *shapes->GetShapes();
        }
        delete shapes;
        qDeleteAll(held);
    }
};
using BusyEditor = std::unique_ptr<QShapeOperator, EditorDeleter>;

// An editor whose drawing pass takes a while: many lines over the picture.
BusyEditor MakeBusyEditor(int seed)
{
    BusyEditor shapes(new QShapeOperator);
    shapes->SetRect(QRect(0, 0, 160, 120));
    for (int i = 0; i < 40; ++i) {
        auto* line = new QShapeLine;
        line->SetPoints({QPoint((seed + i * 3) % 150, 5 + i % 100), QPoint(150 - i, (seed * 7 + i) % 110)});
        line->SetDrawState(eDrawFinished);
        shapes->AddShape(line);
    }
    return shapes;
}

}  // namespace

class TestVideoConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void editShapesWhileComposing();
    void editDrawDataWhileComposing();
    void startAndStopWhileStreaming();
    void deleteEditorsAndViewsWhileComposing();
};

void TestVideoConcurrency::editShapesWhileComposing()
{
    Host host;
    auto first = std::make_unique<QWidget>(), second = std::make_unique<QWidget>();
    first->resize(176, 144);
    second->resize(176, 144);
    auto shapes = std::make_unique<QShapeOperator>();
    shapes->SetRect(QRect(0, 0, 176, 144));
    QKapVideoOperator video(1);
    video.AddVideoWindow(first.get(), shapes.get(), nullptr);
    video.AddVideoWindow(second.get(), nullptr, nullptr);
    video.StartRealPlay(1, 0, host.address(), true);
    QTRY_VERIFY(host.player.getComposedFrameCount(1) > 5);

    QList<QShapeLine*> lines;
    QElapsedTimer timer;
    timer.start();
    int round = 0;
    while (timer.elapsed() < 1500) {
        ++round;
        auto* line = Own(new QShapeLine);
        line->SetPoints({QPoint(round % 170, 5), QPoint(5, round % 140)});
        line->SetDrawState(eDrawFinished);
        shapes->AddShape(line);
        lines.append(line);
        for (QShapeLine* held : lines)
            held->SetPoints({QPoint(round % 100, 10), QPoint(150, round % 130)});
        if (lines.size() > 16)
            shapes->RemoveShape(lines.takeFirst());
        if (round % 7 == 0)
            video.SetVideoPause(round % 14 == 0);
        if (round % 5 == 0) {
            const QRect zoom(round % 50, 0, 100, 80);
            video.SetWindowRegion(first.get(), round % 10 == 0 ? &zoom : nullptr, true);
        }
        if (round % 11 == 0)
            video.ShowOnlyWindowAt(round % 2);
        QCoreApplication::processEvents();
    }
    video.SetVideoPause(false);
    video.ShowOnlyWindow(first.get());
    const uint64_t composed = host.player.getComposedFrameCount(1);
    QTRY_VERIFY(host.player.getComposedFrameCount(1) > composed + 3);
    // Stopping the display waits for a pass in progress: the editor can go.
    video.StopVideoDisplay();
    shapes.reset();
    QTest::qWait(20);
    video.StopRealPlay();
}

void TestVideoConcurrency::editDrawDataWhileComposing()
{
    Host host;
    QWidget window;
    window.resize(352, 288);
    RealPlayWindow play;
    for (int round = 0; round < 40; ++round) {
        auto marks = std::make_unique<Marks>();
        play.Open(0, 0, &host.player, {&window}, &drawMarks, marks.get(), true);
        for (int i = 0; i < 20; ++i) {
            {
                std::lock_guard<std::mutex> lock(marks->mutex);
                marks->rects.push_back(QRect(i * 3, round, 40, 30));
                if (marks->rects.size() > 16)
                    marks->rects.erase(marks->rects.begin());
            }
            if (i % 5 == 0)
                play.RefreshDisplay();
            QTest::qWait(1);
        }
        // Unregistered before the data goes; no pass may still use it.
        play.StopDisplay(marks.get());
        marks.reset();
        play.Close();
    }
    QVERIFY(host.player.getComposedFrameCount(1) > 0);
}

void TestVideoConcurrency::startAndStopWhileStreaming()
{
    EmulatedDeviceFixture device(QStringLiteral("general"));
    QVERIFY(device.IsLoggedIn());
    QWidget view;
    view.resize(176, 144);
    QShapeOperator shapes;
    shapes.SetRect(QRect(0, 0, 176, 144));
    auto* line = Own(new QShapeLine);
    line->SetPoints({QPoint(10, 10), QPoint(160, 130)});
    line->SetDrawState(eDrawFinished);
    shapes.AddShape(line);
    QKapVideoOperator video(1);
    video.AddVideoWindow(&view, &shapes, nullptr);
    for (int round = 0; round < 6; ++round) {
        video.StartRealPlay(device.Login(), round % 2, 0, true);
        CLumPlayer* player = video.GetPlayWidget()->Player();
        QTRY_VERIFY_WITH_TIMEOUT(player->getComposedFrameCount(1) >= 2, 10000);
        line->SetPoints({QPoint(round, 10), QPoint(160, 130 - round)});
        video.StopVideoDisplay();
        video.StopRealPlay();
        QCOMPARE(ZQEmu_RunningStreams(), 0);
    }

    // A check thread polls a play window while it opens and closes own players.
    RealPlayWindow play;
    QVideoCheckThread check(&play, nullptr);
    check.SetPollInterval(1);
    check.start();
    for (int round = 0; round < 30; ++round) {
        play.Open(device.Login(), 0, nullptr, {&view}, nullptr, nullptr, true);
        QTest::qWait(2);
        play.Close();
    }
    check.Stop();
    QCOMPARE(ZQEmu_RunningStreams(), 0);
}

// Pages delete and rebuild their editors and views on every reload while the
// player composes: each must be out of every video operator before its
// members go. Two operators on two players share the editors; every cycle
// deletes them in another order, in the middle of composition.
void TestVideoConcurrency::deleteEditorsAndViewsWhileComposing()
{
    Host firstHost, secondHost;
    QKapVideoOperator first(1), second(2);
    first.StartRealPlay(1, 0, firstHost.address(), true);
    second.StartRealPlay(1, 0, secondHost.address(), true);
    constexpr int kViews = 3;
    for (int cycle = 0; cycle < 120; ++cycle) {
        std::vector<BusyEditor> editors;
        std::vector<std::unique_ptr<QWidget>> views;
        first.ClearVideoWindows();
        second.ClearVideoWindows();
        for (int i = 0; i < kViews; ++i) {
            editors.push_back(MakeBusyEditor(cycle + i));
            for (int host = 0; host < 2; ++host) {
                views.push_back(std::make_unique<QWidget>());
                views.back()->resize(160, 120);
                (host == 0 ? first : second)
                    .AddVideoWindow(views.back().get(), editors.back().get(), nullptr);
            }
        }
        first.ApplyVideoWindows(true);
        second.ApplyVideoWindows(true);
        const uint64_t composed = firstHost.player.getComposedFrameCount(kViews);
        QTRY_VERIFY(firstHost.player.getComposedFrameCount(kViews) > composed);
        if (cycle % 3 == 1)
            first.SetVideoPause(true);   // the refresh timer composes instead
        // Delete while the render threads are inside the draw functions.
        switch (cycle % 4) {
        case 0:   // editors first, then views
            editors.clear();
            views.clear();
            break;
        case 1:   // views first, then editors
            views.clear();
            editors.clear();
            break;
        case 2:   // interleaved, from the last one
            while (!editors.empty()) {
                editors.pop_back();
                views.pop_back();
                views.pop_back();
                QCoreApplication::processEvents();
            }
            break;
        default:   // one editor at a time, composition going on between
            for (auto& editor : editors) {
                editor.reset();
                QCoreApplication::processEvents();
            }
            views.clear();
            break;
        }
        first.SetVideoPause(false);
        QCoreApplication::processEvents();
    }
    // The players still compose for views that come after.
    QWidget view;
    view.resize(160, 120);
    auto editor = MakeBusyEditor(1);
    first.ClearVideoWindows();
    first.AddVideoWindow(&view, editor.get(), nullptr);
    first.ApplyVideoWindows(true);
    const uint64_t composed = firstHost.player.getComposedFrameCount(1);
    QTRY_VERIFY(firstHost.player.getComposedFrameCount(1) > composed + 3);
    first.StopVideoDisplay();
    second.StopVideoDisplay();
    first.StopRealPlay();
    second.StopRealPlay();
}

QTEST_MAIN(TestVideoConcurrency)
#include "tst_video_concurrency.moc"
