// Video check thread: signal sequences for scripted polls and for a stream
// that stalls; stopping by request. Test-pattern thread: frames and shapes.
#include "TestShapeOwner.h"
#include "QImageDrawThread.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "QVideoCheckThread.h"
#include "RealPlayWindow.h"
#include "SyntheticStream.h"

#include <QTest>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <vector>

Q_DECLARE_METATYPE(QList<bool>)

class TestVideoThreads : public QObject
{
    Q_OBJECT

private slots:
    void pollSequences_data();
    void pollSequences();
    void stallingStream();
    void stopWhileSleeping();
    void sineWave();
    void testPatternFrames();
};

void TestVideoThreads::pollSequences_data()
{
    QTest::addColumn<QList<bool>>("polls");
    QTest::addColumn<QList<bool>>("expected");
    QTest::addColumn<bool>("finalState");
    QTest::newRow("data at the first poll") << QList<bool>{true, true, true}
                                            << QList<bool>{true} << true;
    QTest::newRow("four empty polls, then data")
        << QList<bool>{true, false, false, false, false, true, true} << QList<bool>{true} << true;
    QTest::newRow("five empty polls")
        << QList<bool>{true, false, false, false, false, false, false, false}
        << QList<bool>{true, false} << false;
    QTest::newRow("empty while already false") << QList<bool>{false, false, false}
                                               << QList<bool>{} << false;
    QTest::newRow("lost and found again")
        << QList<bool>{true, false, false, false, false, false, true}
        << QList<bool>{true, false, true} << true;
    QTest::newRow("counter restarts after data")
        << QList<bool>{true, false, false, false, true, false, false, false, false, true}
        << QList<bool>{true} << true;
}

void TestVideoThreads::pollSequences()
{
    QFETCH(QList<bool>, polls);
    QFETCH(QList<bool>, expected);
    QFETCH(bool, finalState);
    QVideoCheckThread thread(nullptr, nullptr);
    std::atomic<int> index{0};
    QList<bool> seen;   // reports arrive on this thread
    // Each poll takes the next scripted answer; after the script the last
    // answer repeats, but the test stops the thread once it was used.
    thread.SetDataProbe([&] {
        const int i = index.fetch_add(1);
        return polls.at(std::min<int>(i, int(polls.size()) - 1));
    });
    thread.SetPollInterval(5);
    connect(&thread, &QVideoCheckThread::CurrentVideoStateChanged, &thread,
            [&](bool state) { seen.append(state); }, Qt::DirectConnection);
    thread.start();
    QTRY_VERIFY(index >= polls.size());
    // Polls past the script repeat its last answer, which changes no state.
    QTRY_COMPARE(seen, expected);
    QTest::qWait(30);
    thread.Stop();
    QVERIFY(!thread.isRunning());
    QCOMPARE(seen, expected);
    QCOMPARE(thread.GetVideoState(), finalState);
}

void TestVideoThreads::stallingStream()
{
    QWidget host;
    CLumPlayer player(1, 1);
    player.openStream(nullptr, 0, 2073600);
    player.play(&host);
    RealPlayWindow play;
    play.SetSource(1, 0, &player);
    QVideoCheckThread thread(&play, nullptr);
    thread.SetPollInterval(20);
    // Received on this thread, as the operator receives them.
    QObject receiver;
    QList<bool> states;
    connect(&thread, &QVideoCheckThread::CurrentVideoStateChanged, &receiver,
            [&](bool state) { states.append(state); }, Qt::QueuedConnection);
    SyntheticStream stream(&player, QSize(32, 24), 10);
    thread.start();
    QTRY_COMPARE(states, QList<bool>{true});
    stream.Stall(true);
    QTRY_COMPARE(states, (QList<bool>{true, false}));
    QVERIFY(!thread.GetVideoState());
    stream.Stall(false);
    QTRY_COMPARE(states, (QList<bool>{true, false, true}));
    thread.Stop();
    stream.Stop();
    play.Close();
}

void TestVideoThreads::stopWhileSleeping()
{
    QVideoCheckThread thread(nullptr, nullptr);
    std::atomic<int> polls{0};
    thread.SetDataProbe([&] { return ++polls > 1; });   // data from the second poll on
    thread.SetPollInterval(10000);
    QObject receiver;
    int reports = 0;
    connect(&thread, &QVideoCheckThread::CurrentVideoStateChanged, &receiver,
            [&](bool) { ++reports; }, Qt::QueuedConnection);
    thread.start();
    QTRY_COMPARE(polls.load(), 1);
    thread.Stop();   // ends the long sleep, without a further poll or signal
    QVERIFY(thread.isFinished());
    QCOMPARE(polls.load(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(reports, 0);
    QVERIFY(!thread.GetVideoState());
}

void TestVideoThreads::sineWave()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(QColor(255, 0, 0));
    QImageDrawThread::DrawSineWave(0, &painter);
    painter.end();
    // y(x) = 100 - sin(x * pi / 30) * 50: 100 at x = 0, 50 at x = 15, 150 at x = 45.
    QCOMPARE(image.pixel(0, 100) & 0xffffff, 0xff0000u);
    QCOMPARE(image.pixel(15, 50) & 0xffffff, 0xff0000u);
    QCOMPARE(image.pixel(45, 150) & 0xffffff, 0xff0000u);
    QCOMPARE(image.pixel(15, 150) & 0xffffff, 0u);
}

void TestVideoThreads::testPatternFrames()
{
    QImage base(320, 200, QImage::Format_RGB32);
    base.fill(Qt::black);
    QShapeOperator shapes;
    shapes.SetRect(QRect(0, 0, 320, 200));
    auto* line = Own(new QShapeLine);
    line->SetColor(Qt::yellow);
    line->SetPoints({QPoint(10, 190), QPoint(310, 190)});
    line->SetDrawState(eDrawFinished);
    shapes.AddShape(line);

    QImageDrawThread thread;
    thread.SetImage(base);
    thread.SetShapeOperator(&shapes);
    QObject receiver;
    QList<QImage> frames;
    connect(&thread, &QImageDrawThread::DrawImage, &receiver,
            [&](const QImage& image) { frames.append(image); }, Qt::QueuedConnection);
    thread.start();
    QTRY_VERIFY(frames.size() >= 8);
    thread.Stop();
    QVERIFY(thread.isFinished());
    const QImage first = frames.at(0);
    // The offset is whole radians: phases 0 to 50 draw the same wave, 70 another.
    QCOMPARE(frames.at(5), first);
    QCOMPARE(first.size(), base.size());
    QVERIFY(frames.at(7) != first);
    const QRgb shape = first.pixel(160, 190);
    QVERIFY(qRed(shape) > 180 && qGreen(shape) > 180);
    QCOMPARE(base.pixel(160, 190) & 0xffffff, 0u);   // the base stays untouched
}

QTEST_MAIN(TestVideoThreads)
#include "tst_videothreads.moc"
