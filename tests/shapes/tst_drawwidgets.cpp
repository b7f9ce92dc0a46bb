// The master and PTZ drawing widgets against the emulated device: track
// requests and PTZ commands as the device's call log sees them.
#include "TestShapeOwner.h"
#include "EmulatedDeviceFixture.h"
#include "QMasterDrawWidget.h"
#include "QPTZDrawWidget.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"

#include <QApplication>
#include <QWheelEvent>
#include <QtTest>

#include <cstring>

namespace {

// One logged PTZ command cut down to the fields the tests compare. param1 and param2 are the first
// two entries of the log's param array, and stop tells the end of a movement from its start.
struct PtzCall { int command, param1, param2; bool stop; };

// Filters the device log down to PtzControl entries and keeps their order, so index 0 is the first
// command since the last ClearCalls. The result is a snapshot: a test has to call this again after
// further input, as the toggle and wheel tests do.
QList<PtzCall> PtzCalls(const EmulatedDeviceFixture& device)
{
    QList<PtzCall> calls;
    for (const ZQEmuCall& c : device.Calls(ZQEmuFunction::PtzControl))
        calls.append({c.command, c.param[0], c.param[1], c.stop});
    return calls;
}

// Builds a wheel event by hand at the widget's centre. The delta is the vertical angle in eighths
// of a degree, so 120 is one ordinary notch and 40 a third of one. sendEvent delivers
// synchronously and does not take ownership, which is why the event can live on the stack and the
// log can be read straight afterwards.
void SendWheel(QWidget* w, int delta)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

}  // namespace

class TestDrawWidgets : public QObject
{
    Q_OBJECT

private slots:
    void masterTrackRequest_data();
    void masterTrackRequest();
    void masterDrawMode();
    void ptzBandDirections_data();
    void ptzBandDirections();
    void ptzToggleMoveLeave();
    void ptzRightClickLocates();
    void ptzWheelZoom();
    void ptzButtons_data();
    void ptzButtons();
    void ptzCursors();
};

void TestDrawWidgets::masterTrackRequest_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPoint>("device");
    QTest::newRow("left, centre") << int(Qt::LeftButton) << QPoint(200, 150) << QPoint(4096, 4096);
    QTest::newRow("right, corner") << int(Qt::RightButton) << QPoint(399, 299)
                                   << QPoint(8171, 8164);
}

// Outside draw mode a press of either button must turn into exactly one tracker request, whose raw
// input buffer is then taken apart and compared with the row.
void TestDrawWidgets::masterTrackRequest()
{
    QFETCH(int, button);
    QFETCH(QPoint, click);
    QFETCH(QPoint, device);
    EmulatedDeviceFixture dev(QStringLiteral("masterslave"));
    QVERIFY(dev.IsLoggedIn());
    QMasterDrawWidget w;
    w.resize(400, 300);
    // The show rectangle covers the whole widget, so the expected values can be worked out from
    // the 400x300 size alone.
    w.GetShowRectShape()->SetRectPoints(0, 0, 400, 300);
    w.SetDeviceInfo(dev.Login(), 2);
    w.SetDrawMode(false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Drops whatever login and setup have logged, so that the count below covers the press alone.
    dev.ClearCalls();
    QTest::mousePress(&w, Qt::MouseButton(button), Qt::NoModifier, click);
    const auto calls = dev.Calls(ZQEmuFunction::TrackerMethod);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(calls[0].name), QString("masterSlaveTracker.selectPointTrack"));
    QCOMPARE(calls[0].channel, 2);
    QCOMPARE(calls[0].waitTime, 3000);
    QCOMPARE(int(calls[0].input.size()), 8);
    // The 8-byte input is an int holding the buffer's own size, followed by x and y as shorts at
    // offsets 4 and 6. memcpy reads them without relying on the alignment of the byte buffer.
    int size = 0;
    short x = 0, y = 0;
    std::memcpy(&size, calls[0].input.data(), 4);
    std::memcpy(&x, calls[0].input.data() + 4, 2);
    std::memcpy(&y, calls[0].input.data() + 6, 2);
    QCOMPARE(size, 8);
    QCOMPARE(QPoint(x, y), device);
    // Moves and releases are ignored outside draw mode.
    QTest::mouseMove(&w, click + QPoint(5, 5));
    QTest::mouseRelease(&w, Qt::MouseButton(button), Qt::NoModifier, click);
    QCOMPARE(int(dev.Calls(ZQEmuFunction::TrackerMethod).size()), 1);
}

// The same widget routes the mouse two ways: to the shape editor in draw mode, to the device
// outside it. The test clicks once in each mode and checks both receivers.
void TestDrawWidgets::masterDrawMode()
{
    EmulatedDeviceFixture dev(QStringLiteral("masterslave"));
    QMasterDrawWidget w;
    w.resize(400, 300);
    w.SetDeviceInfo(dev.Login(), 0);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QShapeOperator op;
    w.SetShapeOperator(&op);
    auto* line = Own(new QShapeLine);
    op.AddShape(line);
    op.StartDrawShape(line);
    dev.ClearCalls();
    // SetDrawMode has not been called here, so this pins down that the widget is in draw mode
    // without being told.
    QVERIFY(w.GetDrawMode());
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(line->GetDrawState(), eDrawDrawing);
    QVERIFY(dev.Calls(ZQEmuFunction::TrackerMethod).empty());
    // Outside draw mode the editor gets nothing.
    w.SetDrawMode(false);
    QTest::mouseMove(&w, QPoint(80, 20));
    QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(80, 20));
    // The first click left two points, the placed vertex and the moving one, both at (20, 20). Had
    // the editor seen the later move, the second would be at (80, 20).
    QCOMPARE(line->GetPoints(), (QList<QPoint>{QPoint(20, 20), QPoint(20, 20)}));
    // The second click went to the device instead. The log was still empty after the first click,
    // so this one request belongs to it.
    QCOMPARE(int(dev.Calls(ZQEmuFunction::TrackerMethod).size()), 1);
}

// Each row is a press position with the command and speeds it must produce; the rows cover the
// four sides, the four corners and the middle.
void TestDrawWidgets::ptzBandDirections_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("vSpeed");
    QTest::addColumn<int>("hSpeed");
    // 400x300, band 50, speed 8.
    QTest::newRow("left") << QPoint(10, 150) << true << 2 << 0 << 8;
    QTest::newRow("up") << QPoint(200, 10) << true << 0 << 8 << 0;
    QTest::newRow("down") << QPoint(200, 290) << true << 1 << 8 << 0;
    QTest::newRow("left-up") << QPoint(10, 10) << true << 32 << 8 << 8;
    // This point is 40 pixels from the right edge but 60 from the top, so it lies outside the
    // 50-pixel top band and still tilts, at 7 instead of 8. The plain right row, at half height,
    // has no tilt at all.
    QTest::newRow("right-up, slower tilt") << QPoint(360, 60) << true << 33 << 7 << 8;
    QTest::newRow("left-down") << QPoint(10, 290) << true << 34 << 8 << 8;
    QTest::newRow("right-down") << QPoint(390, 290) << true << 35 << 8 << 8;
    QTest::newRow("right") << QPoint(390, 150) << true << 3 << 0 << 8;
    // Nothing is sent here, so the zeros are fillers that the test does not reach.
    QTest::newRow("inside") << QPoint(200, 150) << false << 0 << 0 << 0;
}

// The press that switches PTZ mode on also starts the movement when it lands in the band. In the
// middle it switches the mode on and sends nothing.
void TestDrawWidgets::ptzBandDirections()
{
    QFETCH(QPoint, point);
    QFETCH(bool, sent);
    QFETCH(int, command);
    QFETCH(int, vSpeed);
    QFETCH(int, hSpeed);
    EmulatedDeviceFixture dev(QStringLiteral("traffic-dome"));
    QVERIFY(dev.IsLoggedIn());
    QPTZDrawWidget w;
    w.resize(400, 300);
    w.SetDeviceInfo(dev.Login(), 0, 8);
    w.SetBorderWidth(50);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dev.ClearCalls();
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, point);
    QVERIFY(w.IsPtzMode());
    const QList<PtzCall> calls = PtzCalls(dev);
    QCOMPARE(calls.size(), sent ? 1 : 0);
    // Leaves before calls[0] is read, because the list is empty for the inside row.
    if (!sent)
        return;
    QCOMPARE(calls[0].command, command);
    // Up and down carry the vertical speed in the second parameter, the
    // others the horizontal one.
    const bool vertical = command == 0 || command == 1;
    QCOMPARE(calls[0].param1, vertical ? hSpeed : vSpeed);
    QCOMPARE(calls[0].param2, vertical ? vSpeed : hSpeed);
    QVERIFY(!calls[0].stop);
    QVERIFY(!w.IsPtzStopped());
}

// Follows one widget through a whole session. The call counts build on each other until the log is
// cleared, so a step inserted in between shifts the later indexes.
void TestDrawWidgets::ptzToggleMoveLeave()
{
    EmulatedDeviceFixture dev(QStringLiteral("traffic-dome"));
    QPTZDrawWidget w;
    w.resize(400, 300);
    w.SetDeviceInfo(dev.Login(), 0, 5);
    w.SetBorderWidth(50);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dev.ClearCalls();
    // Without the mode nothing is sent. (Moves must change the position:
    // Qt drops a move to where the mouse already is.)
    QTest::mouseMove(&w, QPoint(10, 140));
    QCOMPARE(PtzCalls(dev).size(), 0);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));   // on, inside
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mouseMove(&w, QPoint(10, 150));    // into the band: start left
    QTest::mouseMove(&w, QPoint(12, 150));    // every move sends again
    QTest::mouseMove(&w, QPoint(200, 150));   // out of the band: one stop
    QTest::mouseMove(&w, QPoint(201, 150));
    QList<PtzCall> calls = PtzCalls(dev);
    // Four moves make three calls: two starts from inside the band and one stop on leaving it. The
    // last move, already outside, adds nothing.
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls[0].command, 2);
    QVERIFY(!calls[0].stop && !calls[1].stop);
    // The stop repeats the command of the movement it ends, here 2 for left.
    QCOMPARE(calls[2].command, 2);
    QVERIFY(calls[2].stop);
    QVERIFY(w.IsPtzStopped());
    // Leaving the widget stops too.
    QTest::mouseMove(&w, QPoint(200, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    calls = PtzCalls(dev);
    // The three earlier calls, plus a start for up from the move to (200, 5) and its stop from the
    // leave event.
    QCOMPARE(calls.size(), 5);
    QCOMPARE(calls[4].command, 0);
    QVERIFY(calls[4].stop);
    // A left click in the band switches the mode off with a stop.
    dev.ClearCalls();
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 5));
    QVERIFY(!w.IsPtzMode());
    calls = PtzCalls(dev);
    // The leave event had already stopped the movement, yet switching off sends a stop of its own,
    // and no start although the press is in the band.
    QCOMPARE(calls.size(), 1);
    QVERIFY(calls[0].stop);
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&w, QPoint(10, 150));
    QCOMPARE(PtzCalls(dev).size(), 1);
}

// A right click has an effect only in PTZ mode: the same click is made before and after the left
// press that switches the mode on, and one locating command must result.
void TestDrawWidgets::ptzRightClickLocates()
{
    EmulatedDeviceFixture dev(QStringLiteral("traffic-dome"));
    QPTZDrawWidget w;
    w.resize(400, 300);
    w.SetDeviceInfo(dev.Login(), 0, 5);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    dev.ClearCalls();
    QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(100, 75));   // mode off
    QVERIFY(dev.Calls(ZQEmuFunction::PtzControlEx).empty());
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(100, 75));
    const auto calls = dev.Calls(ZQEmuFunction::PtzControlEx);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].command, 51);
    // (100, 75) of 400x300 is (2048, 2048) of 8192: centre-based -4096, -4096.
    QCOMPARE(calls[0].param[0], -4096);
    // The offset from the centre is doubled, so half the view spans the full 8192: (2048 - 4096) *
    // 2 = -4096 on both axes.
    QCOMPARE(calls[0].param[1], -4096);
    QCOMPARE(calls[0].param[2], 4);
}

// A wheel turn starts a zoom that a timed stop ends later. Further turns before that stop send
// nothing, so three events below give a single start.
void TestDrawWidgets::ptzWheelZoom()
{
    EmulatedDeviceFixture dev(QStringLiteral("traffic-dome"));
    QPTZDrawWidget w;
    w.resize(400, 300);
    w.SetDeviceInfo(dev.Login(), 0, 6);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SendWheel(&w, 120);   // mode off: ignored
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    dev.ClearCalls();
    SendWheel(&w, 40);
    SendWheel(&w, 40);
    SendWheel(&w, -40);   // the other way during a zoom only lengthens it
    QList<PtzCall> calls = PtzCalls(dev);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].command, 4);
    QCOMPARE(calls[0].param1, 0);
    QCOMPARE(calls[0].param2, 6);
    QVERIFY(!calls[0].stop);
    // The stop needs a running event loop, which this macro keeps going while it polls; 5000 ms is
    // the longest it waits, not the expected delay.
    QTRY_COMPARE_WITH_TIMEOUT(PtzCalls(dev).size(), 2, 5000);
    calls = PtzCalls(dev);
    QCOMPARE(calls[1].command, 4);
    QVERIFY(calls[1].stop);
    QTest::qWait(150);
    QCOMPARE(PtzCalls(dev).size(), 2);   // one stop only
    // With the first zoom stopped, a turn the other way starts a new one with the zoom-out
    // command. The total of four is then a start and a stop for each direction.
    SendWheel(&w, -120);
    calls = PtzCalls(dev);
    QCOMPARE(calls.last().command, 5);
    QTRY_COMPARE_WITH_TIMEOUT(PtzCalls(dev).size(), 4, 5000);
    QVERIFY(PtzCalls(dev).last().stop);
}

// Buttons 0 to 7 go clockwise from up, and 8 and 9 zoom. The values 10 and -1 lie just outside
// that range; their command -1 marks that no call is expected.
void TestDrawWidgets::ptzButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("vSpeed");
    QTest::addColumn<int>("hSpeed");
    const int s = 3;
    QTest::newRow("0 up") << 0 << 0 << s << 0;
    QTest::newRow("1 right-up") << 1 << 33 << s << s;
    QTest::newRow("2 right") << 2 << 3 << 0 << s;
    QTest::newRow("3 right-down") << 3 << 35 << s << s;
    QTest::newRow("4 down") << 4 << 1 << s << 0;
    QTest::newRow("5 left-down") << 5 << 34 << s << s;
    QTest::newRow("6 left") << 6 << 2 << 0 << s;
    QTest::newRow("7 left-up") << 7 << 32 << s << s;
    QTest::newRow("8 zoom in") << 8 << 4 << 0 << s;
    QTest::newRow("9 zoom out") << 9 << 5 << 0 << s;
    QTest::newRow("10 nothing") << 10 << -1 << 0 << 0;
    QTest::newRow("-1 nothing") << -1 << -1 << 0 << 0;
}

// The widget is neither shown nor put into PTZ mode, so the buttons have to work without both. The
// slots are called by name, and the QVERIFY fails if a slot is renamed or its signature changes.
void TestDrawWidgets::ptzButtons()
{
    QFETCH(int, button);
    QFETCH(int, command);
    QFETCH(int, vSpeed);
    QFETCH(int, hSpeed);
    EmulatedDeviceFixture dev(QStringLiteral("traffic-dome"));
    QPTZDrawWidget w;
    w.SetDeviceInfo(dev.Login(), 1, 3);
    dev.ClearCalls();
    QVERIFY(QMetaObject::invokeMethod(&w, "PTZButtonPressed", Q_ARG(int, button)));
    QVERIFY(QMetaObject::invokeMethod(&w, "PTZButtonReleased", Q_ARG(int, button)));
    const QList<PtzCall> calls = PtzCalls(dev);
    if (command < 0) {
        QCOMPARE(calls.size(), 0);
        return;
    }
    QCOMPARE(calls.size(), 2);
    const bool vertical = command == 0 || command == 1;
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(calls[i].command, command);
        QCOMPARE(calls[i].param1, vertical ? hSpeed : vSpeed);
        QCOMPARE(calls[i].param2, vertical ? vSpeed : hSpeed);
        // Press and release send the same command and speeds; the stop flag alone tells them
        // apart.
        QCOMPARE(calls[i].stop, i == 1);
    }
    // PtzCall carries no channel, so the raw log is read for it.
    QCOMPARE(dev.Calls(ZQEmuFunction::PtzControl)[0].channel, 1);
}

// Checks the cursor images on disk first, then that the widget picks one by mouse position. The
// style directory comes from the environment, and the test fails when the variable is unset.
void TestDrawWidgets::ptzCursors()
{
    const QString style = qEnvironmentVariable("KAP_STYLE_DIR");
    QVERIFY(!style.isEmpty());
    for (const char* name : {"alldirect", "up", "rightup", "right", "rightdown", "down",
                             "leftdown", "left", "leftup"}) {
        const QImage image(style + "/Cursor/" + name + ".png");
        QVERIFY2(!image.isNull(), name);
        // The hot spots below depend on this size: 0, 16 and 32 are the first, middle and last
        // pixel of 33.
        QCOMPARE(image.size(), QSize(33, 33));
        QVERIFY(image.hasAlphaChannel());
    }
    QPTZDrawWidget w;
    w.resize(400, 300);
    w.SetBorderWidth(50);
    w.LoadCursors(style);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // No device is attached: the cursor follows the mode and the position alone. The arrow's hot
    // spot sits on the side it points to.
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(390, 290));
    QCOMPARE(w.cursor().hotSpot(), QPoint(32, 32));   // right-down
    QVERIFY(!w.cursor().pixmap().isNull());
    QTest::mouseMove(&w, QPoint(200, 10));
    QCOMPARE(w.cursor().hotSpot(), QPoint(16, 0));    // up
    QTest::mouseMove(&w, QPoint(200, 150));
    QCOMPARE(w.cursor().hotSpot(), QPoint(16, 16));   // all directions
}

// Supplies main() with the application object and runs the private slots. The moc output has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDrawWidgets)
#include "tst_drawwidgets.moc"
