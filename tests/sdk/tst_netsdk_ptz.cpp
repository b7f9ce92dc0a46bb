// PTZ of the emulated device: continuous moves, presets, positioning, and the
// synthetic scene following the position.
#include "EmulatedDeviceFixture.h"

#include "SyntheticScene.h"

#include <QImage>
#include <QtTest>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Sends PTZ commands to an emulated device and compares the position it reports afterwards. Tests
// put a channel at a known position, act through the basic call, the extended call or a preset
// request, and read the result back with Position or a state query. The two control calls accept
// different command sets, which is why the tables choose between them. Pan and tilt count tenths
// of a degree on the device. The last test needs no device: it renders SyntheticScene directly to
// check that the picture moves with the view.
ZQEmuPtzPosition Position(long login, int channel)
{
    ZQEmuPtzPosition p;
    ZQEmu_GetPtzPosition(login, channel, &p);
    return p;
}

// Reduces a change to its direction: 12 gives 1, 0 gives 0 and -3 gives -1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// A requestSize of 0 stands for the true size; another value is sent as it is, so a test can
// provoke a refusal. The value and response records are locals, so the request is good for this
// one call.
bool PresetRequest(long login, int channel, int operation, int preset, uint32_t requestSize = 0)
{
    ZQNetPresetValue value{sizeof(ZQNetPresetValue), preset};
    ZQNetPresetRequest request;
    std::memset(&request, 0, sizeof request);
    request.size = requestSize ? requestSize : sizeof request;
    request.channel = channel;
    request.operation = operation;
    request.value = &value;
    request.valueSize = sizeof value;
    request.waitTime = 1000;
    ZQNetPresetResponse response{sizeof(ZQNetPresetResponse)};
    return ZQNet_PresetRequest(login, &request, &response);
}

}  // namespace

class TestNetSdkPtz : public QObject
{
    Q_OBJECT

private slots:
    // Directions and zoom, with the speeds where the module puts them: up and
    // down carry theirs in parameter 2, the others have vertical in 1 and
    // horizontal (or zoom) in 2.
    void continuousMoves_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("param1");
        QTest::addColumn<int>("param2");
        QTest::addColumn<int>("pan");    // expected direction of change
        QTest::addColumn<int>("tilt");
        QTest::addColumn<int>("zoom");
        // Up lowers the tilt value and down raises it, hence the -1 here.
        QTest::newRow("up") << false << 0 << 0 << 8 << 0 << -1 << 0;
        // The speed is in the parameter that up does not read. The call still succeeds, but
        // nothing may move.
        QTest::newRow("up speed in param 1 only") << false << 0 << 8 << 0 << 0 << 0 << 0;
        QTest::newRow("down") << false << 1 << 0 << 8 << 0 << 1 << 0;
        QTest::newRow("left") << false << 2 << 0 << 8 << -1 << 0 << 0;
        QTest::newRow("right") << false << 3 << 0 << 8 << 1 << 0 << 0;
        QTest::newRow("left up") << false << 32 << 8 << 8 << -1 << -1 << 0;
        QTest::newRow("right up") << false << 33 << 8 << 8 << 1 << -1 << 0;
        QTest::newRow("left down") << false << 34 << 8 << 8 << -1 << 1 << 0;
        QTest::newRow("right down") << false << 35 << 8 << 8 << 1 << 1 << 0;
        QTest::newRow("zoom in") << false << 4 << 0 << 8 << 0 << 0 << 1;
        QTest::newRow("zoom out") << true << 5 << 0 << 8 << 0 << 0 << -1;
        QTest::newRow("extended right") << true << 3 << 0 << 8 << 1 << 0 << 0;
    }

    void continuousMoves()
    {
        QFETCH(bool, extended);
        QFETCH(int, command);
        QFETCH(int, param1);
        QFETCH(int, param2);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        QFETCH(int, zoom);
        EmulatedDeviceFixture device;
        const long login = device.Login();
        // Starts well away from the pan wrap and the tilt and zoom limits, so a move in either
        // direction has room to show.
        QVERIFY(ZQEmu_SetPtzPosition(login, 1, {1800, 450, 64, false}));
        // The same command and parameters start and stop a move; the stop flag alone differs.
        auto send = [&](bool stop) {
            return extended ? ZQNet_PtzControlEx(login, 1, command, param1, param2, 0, stop)
                            : ZQNet_PtzControl(login, 1, command, param1, param2, 0, stop, nullptr);
        };
        QVERIFY(send(false));
        // Moving is expected unless all three directions are 0, as in the row with its speed in
        // the wrong parameter.
        QCOMPARE(Position(login, 1).moving, pan != 0 || tilt != 0 || zoom != 0);
        // Gives the position time to change. How far it gets depends on timing, so just the
        // directions are compared below.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QVERIFY(send(true));
        // Taken once after the stop and used again below, to show that the position no longer
        // drifts.
        const ZQEmuPtzPosition after = Position(login, 1);
        QVERIFY(!after.moving);
        QCOMPARE(Sign(after.pan - 1800), pan);
        QCOMPARE(Sign(after.tilt - 450), tilt);
        QCOMPARE(Sign(after.zoom - 64), zoom);
        // Stopped: the position holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QCOMPARE(Position(login, 1).pan, after.pan);
        // Only the moved channel moved.
        QCOMPARE(Position(login, 0).pan, 0);
    }

    void presetsByCommand()
    {
        EmulatedDeviceFixture device;
        const long login = device.Login();
        QVERIFY(ZQNet_PtzControlEx(login, 0, 67, 1234, 300, 40, false));
        // Stores the current position; the preset number travels in parameter 2.
        QVERIFY(ZQNet_PtzControl(login, 0, 11, 0, 7, 0, false, nullptr));   // set 7
        ZQEmuPtzPosition stored;
        QVERIFY(ZQEmu_GetPreset(login, 0, 7, &stored));
        QCOMPARE(stored.pan, 1234);
        // Moves away first, since otherwise going to the preset would pass without doing anything.
        QVERIFY(ZQNet_PtzControlEx(login, 0, 67, 10, 20, 1, false));
        QVERIFY(ZQNet_PtzControl(login, 0, 10, 0, 7, 0, false, nullptr));   // go to 7
        ZQEmuPtzPosition p = Position(login, 0);
        QCOMPARE(p.pan, 1234);
        QCOMPARE(p.tilt, 300);
        QCOMPARE(p.zoom, 40);
        QVERIFY(ZQNet_PtzControl(login, 0, 12, 0, 7, 0, false, nullptr));   // remove 7
        // The preset was just removed, so going to it is refused and the position is left out of
        // the check.
        QVERIFY(!ZQNet_PtzControl(login, 0, 10, 0, 7, 0, false, nullptr));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_REFUSED));
        // The profile's preset 1.
        QVERIFY(ZQNet_PtzControl(login, 0, 10, 0, 1, 0, false, nullptr));
        QCOMPARE(Position(login, 0).pan, 900);
    }

    void presetRequests()
    {
        EmulatedDeviceFixture device;
        const long login = device.Login();
        QVERIFY(ZQNet_PtzControlEx(login, 3, 67, 2000, 100, 10, false));
        QVERIFY(PresetRequest(login, 3, ZQNET_PRESET_SET, 4));
        QVERIFY(ZQNet_PtzControlEx(login, 3, 67, 0, 0, 1, false));
        QVERIFY(PresetRequest(login, 3, ZQNET_PRESET_GOTO, 4));
        QCOMPARE(Position(login, 3).pan, 2000);
        // Preset 5 was not set on this channel, unlike preset 4 above.
        QVERIFY(!PresetRequest(login, 3, ZQNET_PRESET_GOTO, 5));
        QVERIFY(!PresetRequest(login, 9, ZQNET_PRESET_SET, 4));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_CHANNEL));
        // Sends 24 as the size field in place of the true size.
        QVERIFY(!PresetRequest(login, 3, ZQNET_PRESET_SET, 4, 24));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_ARGUMENT));
        // The device records its calls in order, so the front entry is the first request: set
        // preset 4 on channel 3. The wait time comes from inside the request record.
        const std::vector<ZQEmuCall> calls = device.Calls(ZQEmuFunction::PresetRequest);
        QCOMPARE(calls.front().channel, 3);
        QCOMPARE(calls.front().param[0], 4);
        QCOMPARE(calls.front().waitTime, 1000);
    }

    void positioning_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("p1");
        QTest::addColumn<int>("p2");
        QTest::addColumn<int>("p3");
        QTest::addColumn<int>("pan");
        QTest::addColumn<int>("tilt");
        QTest::addColumn<int>("zoom");
        // From pan 1800, tilt 450, zoom 1: the field of view is 60 x 49.1 degrees.
        QTest::newRow("fast goto centre") << 51 << 0 << 0 << 4 << 1800 << 450 << 1;
        // An offset of 8192 is the edge of the picture, half the field of view from its centre: 30
        // degrees is 300 units, and 1800 + 300 = 2100.
        QTest::newRow("fast goto right edge") << 51 << 8192 << 0 << 4 << 2100 << 450 << 1;
        // Pan goes 300 units left to 1500; tilt goes up by about 245, half of 49.1 degrees, from
        // 450 to 205.
        QTest::newRow("fast goto top left") << 51 << -8192 << -8192 << 0 << 1500 << 205 << 1;
        QTest::newRow("exact goto") << 67 << 100 << 200 << 128 << 100 << 200 << 128;
        // Pan is circular, so 3700 - 3600 = 100. Tilt and zoom are held at their limits instead:
        // 2000 becomes 900 and 500 becomes 128.
        QTest::newRow("exact goto wraps pan") << 67 << 3700 << 2000 << 500 << 100 << 900 << 128;
    }

    void positioning()
    {
        QFETCH(int, command);
        QFETCH(int, p1);
        QFETCH(int, p2);
        QFETCH(int, p3);
        QFETCH(int, pan);
        QFETCH(int, tilt);
        QFETCH(int, zoom);
        EmulatedDeviceFixture device;
        // The fast goto rows are relative to this position and to the field of view at zoom 1, so
        // their expected values depend on it.
        QVERIFY(ZQEmu_SetPtzPosition(device.Login(), 2, {1800, 450, 1, false}));
        QVERIFY(ZQNet_PtzControlEx(device.Login(), 2, command, p1, p2, p3, false));
        const ZQEmuPtzPosition p = Position(device.Login(), 2);
        QCOMPARE(p.pan, pan);
        QCOMPARE(p.tilt, tilt);
        QCOMPARE(p.zoom, zoom);
    }

    void absoluteMoveAndState()
    {
        EmulatedDeviceFixture device;
        ZQNetPtzAbsoluteMove move;
        std::memset(&move, 0, sizeof move);
        move.pan = 450;
        move.tilt = 120;
        move.zoom = 16;
        move.panSpeed = move.tiltSpeed = move.zoomSpeed = 1.0f;
        QVERIFY(ZQNet_PtzControl(device.Login(), 1, 69, 0, 0, 0, false, &move));
        // The target is in the record, so the command without one has to fail.
        QVERIFY(!ZQNet_PtzControl(device.Login(), 1, 69, 0, 0, 0, false, nullptr));
        // The front entry is the first call, the one with the record, and shows that it was passed
        // on in full length.
        QCOMPARE(device.Calls(ZQEmuFunction::PtzControl).front().input.size(), sizeof move);

        ZQNetPtzState state;
        std::memset(&state, 0, sizeof state);
        // Selects the channel to report; the query fills in the position.
        state.channel = 1;
        QVERIFY(ZQNet_QueryDevState(device.Login(), 54, reinterpret_cast<char*>(&state), 1028,
                                    nullptr, 1000));
        QCOMPARE(state.pan, 450);
        QCOMPARE(state.tilt, 120);
        QCOMPARE(state.zoom, 16);
    }

    void badCommands_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("error");
        QTest::newRow("unknown command") << false << 0 << 99 << int(ZQNET_ERROR_UNSUPPORTED);
        // Positioning uses 51 through the extended call with success, and absoluteMoveAndState
        // uses 69 through the basic one. These two rows swap the calls.
        QTest::newRow("fast goto is extended only") << false << 0 << 51 << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("absolute is basic only") << true << 0 << 69 << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("bad channel") << false << 4 << 0 << int(ZQNET_ERROR_BAD_CHANNEL);
        // Channel -1 addresses the whole device for configurations, but PTZ needs a real channel.
        QTest::newRow("whole device") << true << -1 << 3 << int(ZQNET_ERROR_BAD_CHANNEL);
    }

    void badCommands()
    {
        QFETCH(bool, extended);
        QFETCH(int, channel);
        QFETCH(int, command);
        QFETCH(int, error);
        EmulatedDeviceFixture device;
        const bool ok = extended
            ? ZQNet_PtzControlEx(device.Login(), channel, command, 1, 1, 1, false)
            : ZQNet_PtzControl(device.Login(), channel, command, 1, 1, 1, false, nullptr);
        QVERIFY(!ok);
        QCOMPARE(ZQNet_GetLastError(), error);
    }

    // The picture follows the position: the same view renders the same picture,
    // a panned or zoomed view a different one.
    void sceneFollowsThePosition()
    {
        SyntheticScene scene(0, 352, 288);
        // Pan and tilt are in degrees here, not in the tenths the device uses.
        auto render = [&](double pan, double tilt, double magnification) {
            // copy() makes a deep copy, so an image kept for comparison does not share pixels with
            // a later render.
            return scene.Render(1, 0.0, {pan, tilt, magnification}).copy();
        };
        const QImage home = render(0, 8, 1);
        // Equal views must give equal pictures, or the differences below would prove nothing.
        QCOMPARE(render(0, 8, 1), home);
        QVERIFY(render(30, 8, 1) != home);
        QVERIFY(render(0, 20, 1) != home);
        QVERIFY(render(0, 8, 4) != home);
        // A pan by a tenth of the field of view shifts the landmarks by a tenth of the width.
        const QImage panned = render(6, 8, 1);
        const int row = 60;   // in the sky and landmark band above the horizon
        int matches = 0;
        // Panning right moves landmarks left, so column x is looked up at x - 35. Starting at 40
        // keeps that index at 5 or more.
        for (int x = 40; x < 300; ++x)
            matches += home.pixel(x, row) == panned.pixel(x - 35, row);
        // 260 columns are compared. Allowing up to 19 misses leaves room for the 0.2 pixel lost by
        // shifting a whole number of pixels.
        QVERIFY(matches > 240);
    }
};

QTEST_GUILESS_MAIN(TestNetSdkPtz)
#include "tst_netsdk_ptz.moc"
