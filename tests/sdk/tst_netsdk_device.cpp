// Device identity, intelligent capabilities, methods and device control.
#include "EmulatedDeviceFixture.h"

#include <QtTest>

#include <cstring>
#include <vector>

class TestNetSdkDevice : public QObject
{
    Q_OBJECT

private slots:
    // Every profile of the devices folder loads and reports its identity.
    void profiles_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<int>("analyseChannels");
        QTest::newRow("general") << "general" << "ZQ-IPC-General" << 4;
        QTest::newRow("traffic") << "traffic" << "ZQ-ITC-TrafficEvent" << 2;
        QTest::newRow("traffic-dome") << "traffic-dome" << "ZQ-ITC-TrafficDome" << 1;
        QTest::newRow("people-counter") << "people-counter" << "ZQ-IPC-PeopleCount" << 1;
        QTest::newRow("masterslave-traffic") << "masterslave-traffic" << "ZQ-MST-TrafficEvent" << 4;
        QTest::newRow("masterslave") << "masterslave" << "ZQ-MST-Tracker" << 4;
        QTest::newRow("multiscene") << "multiscene" << "ZQ-ITC-MultiScene" << 1;
        QTest::newRow("plate") << "plate" << "ZQ-ITC-PlateRecognition" << 2;
        QTest::newRow("face") << "face" << "ZQ-IVS-FaceDetect" << 2;
        QTest::newRow("storage") << "storage" << "ZQ-NVR-Storage" << 0;
        QTest::newRow("file-analyser") << "file-analyser" << "ZQ-IVS-FileAnalyser" << 4;
    }

    void profiles()
    {
        QFETCH(QString, profile);
        QFETCH(QString, deviceType);
        QFETCH(int, analyseChannels);
        EmulatedDeviceFixture device(profile);
        QVERIFY(device.IsLoggedIn());
        std::vector<char> buffer(1004, 0);
        QVERIFY(ZQNet_QueryDevState(device.Login(), 15, buffer.data(), 1004, nullptr, 1000));
        QCOMPARE(QString::fromLatin1(buffer.data() + 49), deviceType);
        // Texts are in the codec's form: a zero count is left out.
        QCOMPARE(device.CapsText("devVideoAnalyse.factory.getCollect", 0),
                 analyseChannels ? QString("{\"channels\":%1}").arg(analyseChannels) : QString("{}"));
    }

    void deviceTypeAtByte49()
    {
        EmulatedDeviceFixture device;
        std::vector<char> buffer(1004, '\x7f');   // the caller does not clear it
        int returned = 0;
        QVERIFY(ZQNet_QueryDevState(device.Login(), 15, buffer.data(), 1004, &returned, 1000));
        QCOMPARE(returned, 1004);
        QCOMPARE(QByteArray(buffer.data() + 49), QByteArray("ZQ-IPC-General"));
        QCOMPARE(QByteArray(buffer.data()), QByteArray("ZQ20261231GEN01"));
    }

    void deviceStateBadInput_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("nullBuffer");
        QTest::addColumn<int>("error");
        QTest::newRow("short buffer") << 15 << 100 << false << int(ZQNET_ERROR_BUFFER_TOO_SMALL);
        QTest::newRow("null buffer") << 15 << 1004 << true << int(ZQNET_ERROR_BAD_ARGUMENT);
        QTest::newRow("unknown type") << 99 << 1004 << false << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("ptz short") << 54 << 1004 << false << int(ZQNET_ERROR_BUFFER_TOO_SMALL);
    }

    void deviceStateBadInput()
    {
        QFETCH(int, type);
        QFETCH(int, length);
        QFETCH(bool, nullBuffer);
        QFETCH(int, error);
        EmulatedDeviceFixture device;
        std::vector<char> buffer(2048, 0);
        QVERIFY(!ZQNet_QueryDevState(device.Login(), type, nullBuffer ? nullptr : buffer.data(),
                                     length, nullptr, 1000));
        QCOMPARE(ZQNet_GetLastError(), error);
    }

    void intelliCapsRecord()
    {
        EmulatedDeviceFixture device;
        ZQNetIntelliCaps caps;
        std::memset(&caps, 0xff, sizeof caps);
        caps.size = sizeof caps;
        QVERIFY(ZQNet_QueryIntelliCaps(device.Login(), 0, &caps, 1000));
        QCOMPARE(caps.size, 1828u);
        QCOMPARE(caps.countA, 3);
        QCOMPARE(caps.valuesA[2], 3);
        QCOMPARE(caps.valuesA[3], 0);   // the rest is cleared
        QCOMPARE(caps.b1, 1);
        QCOMPARE(caps.countD, 0);
        caps.size = 1000;
        QVERIFY(!ZQNet_QueryIntelliCaps(device.Login(), 0, &caps, 1000));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_ARGUMENT));
        QVERIFY(!ZQNet_QueryIntelliCaps(device.Login(), 0, nullptr, 1000));
    }

    void methods_data()
    {
        QTest::addColumn<bool>("tracker");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("inSize");
        QTest::addColumn<int>("outSize");
        QTest::addColumn<int>("error");
        QTest::newRow("reset") << false << "devVideoAnalyse.resetInternalOptions" << 4 << 4
                               << int(ZQNET_NOERROR);
        QTest::newRow("module state") << false << "devVideoAnalyse.setModuleState" << 12 << 4
                                      << int(ZQNET_NOERROR);
        QTest::newRow("module state short input") << false << "devVideoAnalyse.setModuleState" << 4
                                                  << 4 << int(ZQNET_ERROR_BAD_ARGUMENT);
        QTest::newRow("calibrate") << true << "masterSlaveTracker.calibrate" << 4 << 4
                                   << int(ZQNET_NOERROR);
        QTest::newRow("select point") << true << "masterSlaveTracker.selectPointTrack" << 8 << 4
                                      << int(ZQNET_NOERROR);
        QTest::newRow("unknown method") << false << "devVideoAnalyse.noSuchMethod" << 4 << 4
                                        << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("zero size field") << true << "masterSlaveTracker.calibrate" << 0 << 4
                                         << int(ZQNET_ERROR_BAD_ARGUMENT);
    }

    void methods()
    {
        QFETCH(bool, tracker);
        QFETCH(QString, method);
        QFETCH(int, inSize);
        QFETCH(int, outSize);
        QFETCH(int, error);
        EmulatedDeviceFixture device;
        std::vector<uint32_t> in(8, 0), out(8, 0);
        in[0] = uint32_t(inSize);
        out[0] = uint32_t(outSize);
        const QByteArray m = method.toUtf8();
        const bool ok = tracker
            ? ZQNet_CallTrackerMethod(device.Login(), 1, m.constData(), in.data(), out.data(), 3000)
            : ZQNet_CallAnalyseMethod(device.Login(), 0, m.constData(), in.data(), out.data(), 3000);
        QCOMPARE(ok, error == ZQNET_NOERROR);
        QCOMPARE(ZQNet_GetLastError(), error);
    }

    void methodNullRecordsFail()
    {
        EmulatedDeviceFixture device;
        ZQNetEmptyRecord r{4};
        QVERIFY(!ZQNet_CallAnalyseMethod(device.Login(), 0, "devVideoAnalyse.resetInternalOptions",
                                         nullptr, &r, 3000));
        QVERIFY(!ZQNet_CallAnalyseMethod(device.Login(), 0, "devVideoAnalyse.resetInternalOptions",
                                         &r, nullptr, 3000));
        QVERIFY(!ZQNet_CallAnalyseMethod(device.Login(), 0, nullptr, &r, &r, 3000));
        QVERIFY(!ZQNet_CallAnalyseMethod(device.Login(), 7, "devVideoAnalyse.resetInternalOptions",
                                         &r, &r, 3000));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_CHANNEL));
    }

    // Calibration points: add echoes the second point, get lists them, remove drops them.
    void calibrationPoints()
    {
        EmulatedDeviceFixture device;
        ZQNetAddPointInput add{};
        add.size = sizeof add;
        add.flag = 1;
        add.points = {12, 100, 200, -300, 4000};
        ZQNetPointOutput echo{sizeof(ZQNetPointOutput), 0, 0};
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.addCalibratePoint",
                                        &add, &echo, 3000));
        QCOMPARE(echo.x, int16_t(-300));
        QCOMPARE(echo.y, int16_t(4000));
        add.points = {12, 10, 20, 30, 40};
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.addCalibratePoint",
                                        &add, &echo, 3000));

        auto points = std::make_unique<ZQNetCalibPoints>();
        std::memset(points.get(), 0, sizeof *points);
        points->size = sizeof *points;
        ZQNetEmptyRecord empty{4};
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.getCalibratePoints",
                                        &empty, points.get(), 3000));
        QCOMPARE(points->count, 2);
        QCOMPARE(points->points[0].firstX, int16_t(100));
        QCOMPARE(points->points[1].secondY, int16_t(40));
        QCOMPARE(points->points[1].size, 12u);

        ZQNetPointInput remove{sizeof(ZQNetPointInput), 100, 200};
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.removeCalibratePoint",
                                        &remove, &empty, 3000));
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 1, "masterSlaveTracker.getCalibratePoints",
                                        &empty, points.get(), 3000));
        QCOMPARE(points->count, 1);
        QCOMPARE(points->points[0].firstX, int16_t(10));
        // Another channel has its own list.
        QVERIFY(ZQNet_CallTrackerMethod(device.Login(), 3, "masterSlaveTracker.getCalibratePoints",
                                        &empty, points.get(), 3000));
        QCOMPARE(points->count, 0);
    }

    // Without a slave position the device answers the dome's own; the tracking
    // test then turns the dome to the nearest calibrated point.
    void calibrationWithTheDomePosition()
    {
        EmulatedDeviceFixture device("masterslave");
        const long login = device.Login();
        ZQNetAddPointInput add{};
        add.size = sizeof add;
        const int16_t domes[2][2] = {{300, 120}, {2400, 450}};
        const int16_t masters[2][2] = {{1000, 1000}, {7000, 6000}};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(ZQEmu_SetPtzPosition(login, 1, {domes[i][0], domes[i][1], 20, false}));
            add.points = {12, masters[i][0], masters[i][1], -1, -1};
            ZQNetPointOutput answer{sizeof(ZQNetPointOutput), 0, 0};
            QVERIFY(ZQNet_CallTrackerMethod(login, 1, "masterSlaveTracker.addCalibratePoint", &add,
                                            &answer, 3000));
            QCOMPARE(answer.x, domes[i][0]);
            QCOMPARE(answer.y, domes[i][1]);
        }
        QVERIFY(ZQEmu_SetPtzPosition(login, 1, {0, 0, 20, false}));
        ZQNetPointInput click{sizeof(ZQNetPointInput), 6500, 6500};
        ZQNetEmptyRecord empty{4};
        QVERIFY(ZQNet_CallTrackerMethod(login, 0, "masterSlaveTracker.selectPointTrack", &click,
                                        &empty, 3000));
        ZQEmuPtzPosition dome;
        QVERIFY(ZQEmu_GetPtzPosition(login, 1, &dome));
        QCOMPARE(dome.pan, 2400);
        QCOMPARE(dome.tilt, 450);
        QCOMPARE(dome.zoom, 20);
    }

    void restoreDefaultConfig()
    {
        EmulatedDeviceFixture device;
        QVERIFY(device.SetConfigText("VideoAnalyseCalibrate", 0, "{\"changed\":true}"));
        ZQNetRestoreParam param{4096, 0};
        QVERIFY(ZQNet_ControlDevice(device.Login(), 110, &param, 3000));
        QCOMPARE(device.ConfigText("VideoAnalyseCalibrate", 0), QString("{}"));
        QCOMPARE(device.Calls(ZQEmuFunction::ControlDevice).back().input.size(), sizeof param);
        QVERIFY(!ZQNet_ControlDevice(device.Login(), 110, nullptr, 3000));
        QVERIFY(!ZQNet_ControlDevice(device.Login(), 5, &param, 3000));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_UNSUPPORTED));
    }
};

QTEST_GUILESS_MAIN(TestNetSdkDevice)
#include "tst_netsdk_device.moc"
