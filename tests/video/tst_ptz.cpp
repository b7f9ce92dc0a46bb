// PTZ through the net SDK and, in platform mode, through the platform SDK:
// command, speed and code mappings seen in both SDKs' logs; presets; the
// platform instance, login, groups and channels.
#include "DeviceSdkAdapter.h"
#include "EmulatedDeviceFixture.h"
#include "RealPlayPlatformMode.h"
#include "kwsdk.h"
#include "kwsdk_testcontrol.h"

#include <QTest>

#include <climits>
#include <cstring>

namespace {

// Static storage keeps the address that cameraArg makes from this code valid for the whole run. It
// has the same form as the codes platformGroupsAndChannels reads back for the channels of D1001.
const char kCamera[] = "D1001$1$0$0";

// Called without arguments, it gives the login the tests expect to succeed. A test for a refusal
// changes one part of it, so the error can be put down to that part.
tagLoginInfo platformLogin(const char* user = "admin", const char* password = "admin123")
{
    tagLoginInfo info;
    // Clears the whole record first, so fields not filled below reach the SDK as zero rather than
    // as stack contents.
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.szServer, "platform");
    info.nPort = 9000;
    std::strcpy(info.szUser, user);
    std::strcpy(info.szPassword, password);
    return info;
}

// The second argument of the adapter's PTZ calls is a channel number in net mode but the address
// of a camera code in platform mode. Going through intptr_t keeps the full address. The integer
// owns nothing, so the string must outlive the call.
long long cameraArg(const char* camera)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(camera));
}

// Sets the platform mode for one test and restores it.
struct PlatformMode {
    explicit PlatformMode(int on) { g_bPlatformPtz = on; }
    // Writes 0 rather than the earlier value, so nested guards would switch the mode off early. As
    // a destructor it also runs when a failed QCOMPARE or QVERIFY returns from the test in the
    // middle.
    ~PlatformMode() { g_bPlatformPtz = 0; }
};

}  // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data supplies the
// rows for the test of the same name, and init() runs before every test function and again before
// every row.
class TestPtz : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void netControl_data();
    void netControl();
    void netPresetsAndPositions();
    void netPresetRequest();
    void platformControl_data();
    void platformControl();
    void platformPresetsAndSit();
    void platformInstanceAndLogin();
    void platformGroupsAndChannels();
    void platformCountsOutOfRange_data();
    void platformCountsOutOfRange();
    void platformHandleAbove32Bits();
};

// The mode flag, the PTZ log and the forced failure are global and outlast a test. Resetting them
// here, not at the end of each test, also covers a test that returned early at a failed check.
void TestPtz::init()
{
    g_bPlatformPtz = 0;
    KWSDK_Test_ClearPtzLog();
    KWSDK_Test_FailFunction(std::string(), 0);
}

// param1 and param2 are the values expected at the device. For up and down (0 and 1) the
// horizontal speed lands in parameter 1 and the vertical one in parameter 2; for the other
// commands here it is the other way round.
void TestPtz::netControl_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("vSpeed");
    QTest::addColumn<int>("hSpeed");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("param1");
    QTest::addColumn<int>("param2");
    // The speed of a pure move travels in parameter 2.
    QTest::newRow("up") << 0 << 5 << 0 << false << 0 << 5;
    // Two different speeds expose the swap: vertical 3 and horizontal 1 arrive as 1, 3. The
    // "right" row, with 2 and 7, keeps its order.
    QTest::newRow("down, stop") << 1 << 3 << 1 << true << 1 << 3;
    QTest::newRow("left") << 2 << 0 << 5 << false << 0 << 5;
    QTest::newRow("right") << 3 << 2 << 7 << false << 2 << 7;
    QTest::newRow("zoom in") << 4 << 0 << 4 << false << 0 << 4;
    QTest::newRow("zoom out, stop") << 5 << 0 << 4 << true << 0 << 4;
    // Diagonal moves need both speeds, vertical first: 6 and 3 arrive as 6, 3.
    QTest::newRow("left-up") << 32 << 6 << 3 << false << 6 << 3;
    QTest::newRow("right-down") << 35 << 1 << 8 << false << 1 << 8;
}

void TestPtz::netControl()
{
    QFETCH(int, command);
    QFETCH(int, vSpeed);
    QFETCH(int, hSpeed);
    QFETCH(bool, stop);
    QFETCH(int, param1);
    QFETCH(int, param2);
    EmulatedDeviceFixture device(QStringLiteral("traffic-dome"));
    QVERIFY(device.IsLoggedIn());
    DeviceSdkAdapter adapter;
    QVERIFY(adapter.PtzControl(device.Login(), 0, command, vSpeed, hSpeed, stop));
    const auto calls = device.Calls(ZQEmuFunction::PtzControl);
    // Exactly one call is expected, so a command sent twice fails here before calls[0] is read.
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].login, static_cast<long long>(device.Login()));
    QCOMPARE(calls[0].channel, 0);
    QCOMPARE(calls[0].command, command);
    QCOMPARE(calls[0].param[0], param1);
    QCOMPARE(calls[0].param[1], param2);
    QCOMPARE(calls[0].param[2], 0);
    QCOMPARE(calls[0].stop, stop);
    // init() emptied this log, so an entry here would mean that a net mode command also went to
    // the platform SDK.
    QVERIFY(KWSDK_Test_PtzLog().empty());
}

// The steps build on each other: the position reached by the absolute move is stored as preset 7,
// the camera moves away, and the preset has to bring it back.
void TestPtz::netPresetsAndPositions()
{
    EmulatedDeviceFixture device(QStringLiteral("traffic-dome"));
    const long login = device.Login();
    DeviceSdkAdapter adapter;

    // Absolute move: command 69 with the record, three speeds 1.0.
    QVERIFY(adapter.PtzMoveAbsolutely(login, 0, 900, 300, 16));
    auto calls = device.Calls(ZQEmuFunction::PtzControl);
    QCOMPARE(calls.back().command, 69);
    // Comes before the memcpy because a failed QCOMPARE leaves the function, so the copy cannot
    // read past an input that is too short.
    QCOMPARE(int(calls.back().input.size()), int(sizeof(ZQNetPtzAbsoluteMove)));
    ZQNetPtzAbsoluteMove move;
    std::memcpy(&move, calls.back().input.data(), sizeof move);
    QCOMPARE(move.pan, 900);
    QCOMPARE(move.tilt, 300);
    QCOMPARE(move.zoom, 16);
    QCOMPARE(move.panSpeed, 1.0f);
    QCOMPARE(move.zoomSpeed, 1.0f);
    ZQEmuPtzPosition position;
    // The position is polled because the move may still be under way when the call returns. The &&
    // chain reads the record only after the query has succeeded.
    QTRY_VERIFY(ZQEmu_GetPtzPosition(login, 0, &position) && position.pan == 900
                && position.tilt == 300 && position.zoom == 16);

    // Presets: set 11 / go to 10 / remove 12 with the number in parameter 2.
    QVERIFY(adapter.PtzSetPresetEx(login, 0, 7, "Gate"));
    // Moves away from pan 900 first, so that reaching 900 again can be credited to the preset.
    QVERIFY(adapter.PtzMoveAbsolutely(login, 0, 100, 100, 1));
    QVERIFY(adapter.PtzGotoPresetEx(login, 0, 7));
    QTRY_VERIFY(ZQEmu_GetPtzPosition(login, 0, &position) && position.pan == 900);
    QVERIFY(adapter.PtzRemovePresetEx(login, 0, 7));
    // Fetches the list again, since the earlier copy lacks the calls made after the first move.
    calls = device.Calls(ZQEmuFunction::PtzControl);
    QList<int> commands;
    for (const auto& call : calls) {
        // Absolute moves go through the same SDK function as command 69. This filter drops them,
        // leaving the preset commands in the order they were sent.
        if (call.command >= 10 && call.command <= 12) {
            commands << call.command;
            QCOMPARE(call.param[0], 0);
            QCOMPARE(call.param[1], 7);
            QVERIFY(!call.stop);
        }
    }
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    QCOMPARE(commands, (QList<int>{11, 10, 12}));
    QVERIFY(!ZQEmu_GetPreset(login, 0, 7, &position));

    // Click-to-position and exact goto through the extended control.
    QVERIFY(adapter.PtzFastGotoEx(login, 0, 4096, 4096, 4));
    QVERIFY(adapter.PtzLocate(login, 0, 0, 8192, 4));
    QVERIFY(adapter.PtzExactGoto(login, 0, 1200, 450, 128));
    const auto ex = device.Calls(ZQEmuFunction::PtzControlEx);
    QCOMPARE(int(ex.size()), 3);
    QCOMPARE(ex[0].command, 51);
    // The coordinates arrive rescaled around the picture's centre, in line with 2 * v - 8192: 4096
    // gives 0, and in the next call 0 gives -8192 and 8192 stays 8192. The zoom value 4 passes
    // unchanged.
    QCOMPARE(ex[0].param[0], 0);
    QCOMPARE(ex[0].param[1], 0);
    QCOMPARE(ex[0].param[2], 4);
    QCOMPARE(ex[1].param[0], -8192);
    QCOMPARE(ex[1].param[1], 8192);
    QCOMPARE(ex[2].command, 67);
    // Unlike the click coordinates, the exact position passes through without rescaling.
    QCOMPARE(ex[2].param[0], 1200);
    QCOMPARE(ex[2].param[1], 450);
    QCOMPARE(ex[2].param[2], 128);
    QTRY_VERIFY(ZQEmu_GetPtzPosition(login, 0, &position) && position.pan == 1200
                && position.tilt == 450 && position.zoom == 128);

    // A refused command is reported as failure.
    device.AddFault(ZQEmuFunction::PtzControl, ZQEmuFaultKind::Refuse);
    QVERIFY(!adapter.PtzControl(login, 0, 0, 3, 0, false));
}

// Covers the second way to use presets, a request with a wait time that the device answers,
// separate from the control commands 10 to 12.
void TestPtz::netPresetRequest()
{
    EmulatedDeviceFixture device(QStringLiteral("traffic-dome"));
    const long login = device.Login();
    DeviceSdkAdapter adapter;
    QVERIFY(adapter.PtzMoveAbsolutely(login, 0, 1800, 200, 8));
    QVERIFY(adapter.PtzOperateSetPreset(login, 0, 12, 1000));
    QVERIFY(adapter.PtzMoveAbsolutely(login, 0, 0, 0, 1));
    QVERIFY(adapter.PtzOperateGotoPreset(login, 0, 12, 1000));
    const auto calls = device.Calls(ZQEmuFunction::PresetRequest);
    QCOMPARE(int(calls.size()), 2);
    QCOMPARE(calls[0].command, 0);   // set
    QCOMPARE(calls[1].command, 1);   // go to
    QCOMPARE(calls[1].param[0], 12);
    QCOMPARE(calls[1].channel, 0);
    QCOMPARE(calls[1].waitTime, 1000);
    ZQEmuPtzPosition position;
    // Pan 1800 and zoom 8 both differ from the 0 and 1 of the move in between, so a preset that
    // was not recalled cannot pass.
    QTRY_VERIFY(ZQEmu_GetPtzPosition(login, 0, &position) && position.pan == 1800
                && position.zoom == 8);
    // A request without an answer has to come back as false, just like a refused one.
    device.AddFault(ZQEmuFunction::PresetRequest, ZQEmuFaultKind::NoAnswer);
    QVERIFY(!adapter.PtzOperateGotoPreset(login, 0, 12, 1000));
}

// The platform takes a single speed, and the rows expect the larger of the two low bytes. The code
// column holds the platform's own numbering, which differs from the net SDK's commands.
void TestPtz::platformControl_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("vSpeed");
    QTest::addColumn<int>("hSpeed");
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("speed");
    QTest::newRow("up") << 0 << 5 << 0 << "PtzDirection" << 1 << 5;
    QTest::newRow("down") << 1 << 3 << 0 << "PtzDirection" << 2 << 3;
    QTest::newRow("left") << 2 << 0 << 4 << "PtzDirection" << 3 << 4;
    QTest::newRow("right") << 3 << 0 << 6 << "PtzDirection" << 4 << 6;
    QTest::newRow("left-up") << 32 << 2 << 7 << "PtzDirection" << 5 << 7;
    // Commands 33 and 34 map to codes 7 and 6, against the order of the commands, so the mapping
    // cannot be a fixed offset.
    QTest::newRow("right-up") << 33 << 2 << 1 << "PtzDirection" << 7 << 2;
    QTest::newRow("left-down") << 34 << 1 << 1 << "PtzDirection" << 6 << 1;
    QTest::newRow("right-down") << 35 << 8 << 3 << "PtzDirection" << 8 << 8;
    QTest::newRow("zoom in") << 4 << 0 << 4 << "PtzCameraOperation" << 0 << 4;
    QTest::newRow("zoom out") << 5 << 0 << 2 << "PtzCameraOperation" << 3 << 2;
    // The low bytes compare as unsigned: 300 gives 44, larger than 2.
    QTest::newRow("speed low byte") << 0 << 300 << 2 << "PtzDirection" << 1 << 44;
    // The low byte of 256 is 0, so 255 wins. Comparing the full numbers would pick 256, and
    // comparing signed bytes would read 255 as -1 and pick 0.
    QTest::newRow("speed 255 over 256") << 2 << 255 << 256 << "PtzDirection" << 3 << 255;
}

void TestPtz::platformControl()
{
    QFETCH(int, command);
    QFETCH(int, vSpeed);
    QFETCH(int, hSpeed);
    QFETCH(QString, function);
    QFETCH(int, code);
    QFETCH(int, speed);
    DeviceSdkAdapter adapter;
    QCOMPARE(adapter.PlatformCreate(1), 0);
    QCOMPARE(adapter.PlatformLogin(platformLogin()), 0);
    PlatformMode mode(1);
    // Start and stop must give the same function, code and speed and differ in the stop flag
    // alone. Clearing the log in each pass keeps the count at one.
    for (bool stop : {false, true}) {
        KWSDK_Test_ClearPtzLog();
        QVERIFY(adapter.PtzControl(adapter.PlatformHandle(), cameraArg(kCamera), command, vSpeed,
                                   hSpeed, stop));
        const auto log = KWSDK_Test_PtzLog();
        QCOMPARE(int(log.size()), 1);
        QCOMPARE(QString::fromStdString(log[0].function), function);
        QCOMPARE(log[0].handle, adapter.PlatformHandle());
        QCOMPARE(QString::fromStdString(log[0].cameraCode), QString::fromLatin1(kCamera));
        QCOMPARE(log[0].code, code);
        QCOMPARE(log[0].speed, speed);
        QCOMPARE(log[0].stop, stop);
        // The test passes no wait time; the adapter supplies the 10000 itself.
        QCOMPARE(log[0].waitTime, 10000);
    }
    QCOMPARE(adapter.PlatformDestroy(), 0);
}

// The emulated device is present although the platform is under test: it would record a call that
// took the net path by mistake, and it serves the net mode call at the end.
void TestPtz::platformPresetsAndSit()
{
    EmulatedDeviceFixture device(QStringLiteral("traffic-dome"));
    DeviceSdkAdapter adapter;
    QCOMPARE(adapter.PlatformCreate(1), 0);
    QCOMPARE(adapter.PlatformLogin(platformLogin()), 0);
    const long long platform = adapter.PlatformHandle();
    PlatformMode mode(1);
    // A name longer than 31 characters is cut so that the zero fits.
    const char longName[] = "A preset name of more than thirty-one chars";
    QVERIFY(adapter.PtzSetPresetEx(platform, cameraArg(kCamera), 257, longName));
    QVERIFY(adapter.PtzGotoPresetEx(platform, cameraArg(kCamera), 3));
    QVERIFY(adapter.PtzRemovePresetEx(platform, cameraArg(kCamera), 511));
    QVERIFY(adapter.PtzFastGotoEx(platform, cameraArg(kCamera), 4096, 4096, 4));
    auto log = KWSDK_Test_PtzLog();
    QCOMPARE(int(log.size()), 4);
    QCOMPARE(QString::fromStdString(log[0].function), QStringLiteral("PtzPrePointOperation"));
    // Set, go to and remove are codes 2, 1 and 3 here, against commands 11, 10 and 12 in net mode.
    QCOMPARE(log[0].code, 2);
    QCOMPARE(log[0].preset, 1);   // 257 cut to its low byte
    QCOMPARE(log[0].presetName, std::string(longName, 31));
    QCOMPARE(log[1].code, 1);
    QCOMPARE(log[1].preset, 3);
    QVERIFY(log[1].presetName.empty());
    QCOMPARE(log[2].code, 3);
    // 511 is 0x1FF, so its low byte is 255. Reading it back as 255 and not -1 shows that the
    // number is treated as unsigned.
    QCOMPARE(log[2].preset, 255);
    QCOMPARE(QString::fromStdString(log[3].function), QStringLiteral("PtzSit"));
    // The platform gets the click coordinates as given, whereas net mode turns 4096 into 0.
    QCOMPARE(log[3].x, 4096);
    QCOMPARE(log[3].y, 4096);
    QCOMPARE(log[3].zoom, 4);
    // Nothing reached the net SDK.
    QVERIFY(device.Calls(ZQEmuFunction::PtzControl).empty());
    QVERIFY(device.Calls(ZQEmuFunction::PtzControlEx).empty());

    // An unknown camera fails; the platform reports it, the adapter returns false.
    QVERIFY(!adapter.PtzControl(platform, cameraArg("NO-SUCH-CAMERA"), 0, 3, 0, false));
    // Back in net mode the same call goes to the device.
    g_bPlatformPtz = 0;
    QVERIFY(adapter.PtzFastGotoEx(device.Login(), 0, 4096, 4096, 4));
    QCOMPARE(int(device.Calls(ZQEmuFunction::PtzControlEx).size()), 1);
    // Four calls from above plus the refused one, which is logged too. The net mode call adds
    // none.
    QCOMPARE(int(KWSDK_Test_PtzLog().size()), 5);
    adapter.PlatformDestroy();
}

void TestPtz::platformInstanceAndLogin()
{
    DeviceSdkAdapter adapter;
    QCOMPARE(adapter.PlatformHandle(), 0LL);
    QCOMPARE(adapter.PlatformDestroy(), 0);   // nothing to destroy
    // Counts are compared with this starting value, so the test does not depend on instances that
    // already exist.
    const int before = KWSDK_Test_InstanceCount();
    QCOMPARE(adapter.PlatformCreate(1), 0);
    const long long handle = adapter.PlatformHandle();
    QVERIFY(handle != 0);
    // A second create reports success but keeps the existing instance; the unchanged handle and
    // the count of before + 1 confirm it.
    QCOMPARE(adapter.PlatformCreate(1), 0);   // created only once
    QCOMPARE(adapter.PlatformHandle(), handle);
    QCOMPARE(KWSDK_Test_InstanceCount(), before + 1);

    QCOMPARE(adapter.PlatformLogin(platformLogin("admin", "wrong")), int(KWSDK_ERROR_PASSWORD));
    tagLoginInfo unknown = platformLogin();
    std::strcpy(unknown.szServer, "no-such-platform");
    QCOMPARE(adapter.PlatformLogin(unknown), int(KWSDK_ERROR_NO_PLATFORM));
    GroupInfo groups;
    std::memset(&groups, 0, sizeof groups);
    // Neither failed login may leave a session behind, so loading groups is still refused with the
    // error for a missing login.
    QCOMPARE(adapter.PlatformLoadDeviceGroups("001", groups), int(KWSDK_ERROR_NOT_LOGGED_IN));
    QCOMPARE(adapter.PlatformLogin(platformLogin()), 0);
    // Logging out ends the session but not the instance, which is why the destroy below must still
    // bring the handle to 0 and the count back.
    QCOMPARE(adapter.PlatformLogout(), 0);
    QCOMPARE(adapter.PlatformDestroy(), 0);
    QCOMPARE(adapter.PlatformHandle(), 0LL);
    QCOMPARE(KWSDK_Test_InstanceCount(), before);
}

void TestPtz::platformGroupsAndChannels()
{
    DeviceSdkAdapter adapter;
    QCOMPARE(adapter.PlatformCreate(1), 0);
    QCOMPARE(adapter.PlatformLogin(platformLogin()), 0);

    GroupInfo root;
    QCOMPARE(adapter.PlatformLoadDeviceGroups("001", root), 0);
    QCOMPARE(QByteArray(root.szGroupCode), QByteArray("001"));
    QCOMPARE(root.nGroupCount, 2u);
    QCOMPARE(root.nDeviceCount, 1u);
    QCOMPARE(QByteArray(root.pGroups[0].szGroupCode), QByteArray("001001"));
    // Names are read at fixed byte offsets, which pins the record layout: 128 for a group's name,
    // and 64 for a device's or a channel's. The bytes are decoded as UTF-8.
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(&root.pGroups[1]) + 128),
             QStringLiteral("Empty Area"));
    const auto* device = reinterpret_cast<const unsigned char*>(&root.pDevices[0]);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(device)), QByteArray("D2001"));
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(device + 64)),
             QStringLiteral("Parking Dome"));
    int channels = 0, vendor = 0;
    // Copying the four bytes avoids reading an int through a byte pointer, which would raise
    // alignment and aliasing questions.
    std::memcpy(&channels, device + 508, 4);
    std::memcpy(&vendor, device + 500, 4);
    QCOMPARE(channels, 1);
    QCOMPARE(vendor, 2);
    // The caller gives the loaded arrays back through this call, which also sets both addresses to
    // null.
    DeviceSdkAdapter::ReleaseGroupInfo(root);
    QVERIFY(!root.pGroups && !root.pDevices);

    // A group without entries of either kind: success, both addresses null.
    GroupInfo empty;
    QCOMPARE(adapter.PlatformLoadDeviceGroups("001002", empty), 0);
    QCOMPARE(empty.nGroupCount, 0u);
    QCOMPARE(empty.nDeviceCount, 0u);
    QVERIFY(!empty.pGroups && !empty.pDevices);

    // A failing group answer leaves no array behind.
    KWSDK_Test_FailFunction("GetDGroupInfo", KWSDK_ERROR_NOT_FOUND);
    GroupInfo failed;
    QCOMPARE(adapter.PlatformLoadDeviceGroups("001001", failed), int(KWSDK_ERROR_NOT_FOUND));
    QVERIFY(!failed.pGroups && !failed.pDevices);
    // The forced failure is lifted first, so the same error code below comes from the unknown
    // group itself.
    KWSDK_Test_FailFunction(std::string(), 0);
    QCOMPARE(adapter.PlatformLoadDeviceGroups("no-such-group", failed), int(KWSDK_ERROR_NOT_FOUND));

    ChannelInfoRequest request;
    QCOMPARE(adapter.PlatformGetChannelInfo("D1001", 2, request), 0);
    QCOMPARE(request.nChannelCount, 2u);
    QCOMPARE(QByteArray(request.pChannels[1].szCameraCode), QByteArray("D1001$1$0$1"));
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(&request.pChannels[1]) + 64),
             QStringLiteral("Gate Exit"));
    // Releases the two channels before the same record is used for the failing call, which must
    // leave its address null.
    DeviceSdkAdapter::ReleaseChannelInfo(request);

    KWSDK_Test_FailFunction("GetChannelInfo", KWSDK_ERROR_NOT_FOUND);
    QCOMPARE(adapter.PlatformGetChannelInfo("D1001", 2, request), int(KWSDK_ERROR_NOT_FOUND));
    QVERIFY(request.pChannels == nullptr);
    adapter.PlatformDestroy();
}

void TestPtz::platformCountsOutOfRange_data()
{
    QTest::addColumn<QString>("kind");   // groups, devices or channels
    QTest::addColumn<qint64>("count");   // as the platform sends it (32 bits)
    QTest::addColumn<int>("result");
    const int refused = KWSDK_ERROR_BAD_ARGUMENT;
    // As a signed 32-bit number 0xFFFFFFFF is -1, and 0x80000000 in the next row is the lowest
    // value, -2147483648.
    QTest::newRow("groups negative") << "groups" << qint64(0xFFFFFFFFu) << refused;
    QTest::newRow("devices negative") << "devices" << qint64(0x80000000u) << refused;
    QTest::newRow("channels negative") << "channels" << qint64(-1) << refused;
    // Zero is a valid count: the call succeeds and no array is expected.
    QTest::newRow("groups zero") << "groups" << qint64(0) << 0;
    QTest::newRow("channels zero") << "channels" << qint64(0) << 0;
    QTest::newRow("groups huge") << "groups" << qint64(INT_MAX) << refused;
    // The smallest count whose array would exceed INT_MAX bytes. If an entry had 512 bytes, the
    // division would give 4194303, and one more entry would make 2147483648 bytes, one over the
    // limit.
    QTest::newRow("devices just too many")
        << "devices" << qint64(INT_MAX / sizeof(KWDeviceEntry) + 1) << refused;
    QTest::newRow("channels huge") << "channels" << qint64(INT_MAX) << refused;
}

// A count the records cannot hold is refused before anything is allocated
// (an allocation of 0xFFFFFFFF entries would abort the process).
void TestPtz::platformCountsOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(qint64, count);
    QFETCH(int, result);
    DeviceSdkAdapter adapter;
    QCOMPARE(adapter.PlatformCreate(1), 0);
    QCOMPARE(adapter.PlatformLogin(platformLogin()), 0);
    // The channel count is an argument of the adapter call, so it is passed directly. Group and
    // device counts come from the platform's answer and have to be forced there.
    if (kind == QLatin1String("channels")) {
        ChannelInfoRequest request;
        QCOMPARE(adapter.PlatformGetChannelInfo("D1001", int(count), request), result);
        QVERIFY(request.pChannels == nullptr);
        QCOMPARE(request.nChannelCount, 0u);
    } else {
        const uint32_t raw = uint32_t(count);
        // The kind not under test is forced to 0, so the result depends on one count alone.
        KWSDK_Test_ForceGroupCounts(true, kind == QLatin1String("groups") ? raw : 0,
                                    kind == QLatin1String("devices") ? raw : 0);
        GroupInfo info;
        const int got = adapter.PlatformLoadDeviceGroups("001", info);
        // Lifted before the checks, because a failed QCOMPARE returns at once and would leave the
        // forced counts on for later tests.
        KWSDK_Test_ForceGroupCounts(false, 0, 0);
        QCOMPARE(got, result);
        QVERIFY(!info.pGroups && !info.pDevices);
        if (result == 0)
            QCOMPARE(info.nGroupCount + info.nDeviceCount, 0u);
    }
    QCOMPARE(adapter.PlatformDestroy(), 0);
}

void TestPtz::platformHandleAbove32Bits()
{
    // Handles are never truncated on their way through the adapter.
    KWSDK_Test_SetHandleBase((1LL << 40) + 5);
    DeviceSdkAdapter adapter;
    // The handle base has to be set before this call, since the new instance takes its handle from
    // it.
    QCOMPARE(adapter.PlatformCreate(1), 0);
    // The value is 1099511627781, whose low 32 bits are just 5, so a cut to 32 bits anywhere on
    // the way would show up as handle 5.
    QCOMPARE(adapter.PlatformHandle(), (1LL << 40) + 5);
    QCOMPARE(adapter.PlatformLogin(platformLogin()), 0);
    PlatformMode mode(1);
    QVERIFY(adapter.PtzControl(adapter.PlatformHandle(), cameraArg(kCamera), 0, 3, 0, false));
    QCOMPARE(KWSDK_Test_PtzLog().back().handle, (1LL << 40) + 5);
    QCOMPARE(adapter.PlatformDestroy(), 0);
    KWSDK_Test_SetHandleBase(1);
}

// Generates main() with a Qt application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPtz)
#include "tst_ptz.moc"
