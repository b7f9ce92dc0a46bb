// Capability and configuration texts: serving, writing and refusing bad input.
#include "EmulatedDeviceFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <vector>

namespace {

// The two sizes are used for heap buffers and are also the size passed to the calls. badInput
// allocates the larger one for all three functions.
constexpr int kCapsBuffer = 32768;
constexpr int kConfigBuffer = 524288;

}  // namespace

// Texts pass through the raw ZQNet_ calls where sizes, buffers and error codes matter, and through
// the fixture's text helpers where only the content does. Most tests create a fixture of their own
// and write through it, then read back both the place written and a neighbour that must not have
// changed.
class TestNetSdkTexts : public QObject
{
    Q_OBJECT

private slots:
    // The values every page relies on when it opens.
    void agreedCapabilities_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("collect") << "devVideoAnalyse.factory.getCollect" << 0 << "channels" << 4;
        QTest::newRow("channels") << "intelli.getVideoAnalyseDeviceChannels" << 0 << "channels" << 4;
        // Channel -1 is accepted for this capability, whereas badInput shows that -2 is refused.
        QTest::newRow("analyse mode") << "intelli.getCaps.AnalyseMode" << -1 << "mode" << 0;
    }

    void agreedCapabilities()
    {
        QFETCH(QString, name);
        QFETCH(int, channel);
        QFETCH(QString, key);
        QFETCH(int, value);
        EmulatedDeviceFixture device;
        std::vector<char> buffer(kCapsBuffer, 0);
        int error = -1;
        QVERIFY(ZQNet_QueryCaps(device.Login(), name.toUtf8().constData(), channel, buffer.data(),
                                kCapsBuffer, &error, 1000));
        QCOMPARE(error, int(ZQNET_NOERROR));
        // Building the byte array from the pointer stops at the first terminator. Passing all
        // 32768 bytes would leave trailing zeros that do not parse.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(buffer.data()));
        QVERIFY(doc.isObject());
        // A zero value is left out of the codec's text.
        QCOMPARE(doc.object().value(key).toInt(0), value);
    }

    void configRoundTripIsCompact()
    {
        EmulatedDeviceFixture device;
        // Spaces and a line break are put in on purpose, so that storing the text unchanged would
        // be noticed.
        const QByteArray written = "{ \"rules\" : [ {\"name\": \"Rule1\", \"enable\": true} ],\n \"level\": 3 }";
        int error = -1;
        // Preset to a value other than 0, so the check below shows that the write really filled it
        // in.
        int restart = 7;
        // The size passed counts the terminator, hence the + 1.
        QVERIFY(ZQNet_SetConfig(device.Login(), "VideoAnalyseCalibrate", 2, written.constData(),
                                written.size() + 1, &error,
                                &restart, 7000));
        QCOMPARE(error, int(ZQNET_NOERROR));
        QCOMPARE(restart, 0);
        std::vector<char> buffer(kConfigBuffer, 0);
        QVERIFY(ZQNet_GetConfig(device.Login(), "VideoAnalyseCalibrate", 2, buffer.data(), kConfigBuffer,
                                &error, 3000));
        const QByteArray served(buffer.data());
        // The expected text comes from Qt's own compact writer, which sorts object keys:
        // {"level":3,"rules":[{"enable":true,"name":"Rule1"}]}. Both the spacing and the key order
        // differ from what was written.
        QCOMPARE(served, QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact));
        // Other channels keep the profile's value.
        QVERIFY(ZQNet_GetConfig(device.Login(), "VideoAnalyseCalibrate", 1, buffer.data(), kConfigBuffer,
                                &error, 3000));
        // Channel 1 still reads as an empty object, so the write to channel 2 stayed on its
        // channel.
        QCOMPARE(QByteArray(buffer.data()), QByteArray("{}"));
    }

    void capsRoundTripThroughDirectAccess()
    {
        EmulatedDeviceFixture device;
        // Read before anything is overridden, to be compared once channel 1 has its own text.
        const QString profileValue = device.CapsText("devVideoAnalyse.getCaps", 0);
        QVERIFY(!profileValue.isEmpty());
        QVERIFY(device.SetCapsText("devVideoAnalyse.getCaps", 1, "{\"scenes\": [\"Normal\"]}"));
        QCOMPARE(device.CapsText("devVideoAnalyse.getCaps", 1), QString("{\"scenes\":[\"Normal\"]}"));
        // Other channels keep the profile's value.
        QCOMPARE(device.CapsText("devVideoAnalyse.getCaps", 0), profileValue);
        // Direct access skips the client calls but still refuses text that is not JSON.
        QVERIFY(!device.SetCapsText("devVideoAnalyse.getCaps", 1, "not json"));
    }

    // Every bad input fails with its error code and leaves the device unchanged.
    void badInput_data()
    {
        QTest::addColumn<int>("function");   // 0 caps, 1 get, 2 set
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<bool>("nullBuffer");
        QTest::addColumn<int>("error");
        QTest::newRow("caps null buffer") << 0 << "eventManager.getCaps" << 0 << kCapsBuffer << true
                                          << int(ZQNET_ERROR_BAD_ARGUMENT);
        QTest::newRow("caps zero size") << 0 << "eventManager.getCaps" << 0 << 0 << false
                                        << int(ZQNET_ERROR_BAD_ARGUMENT);
        QTest::newRow("caps unknown name") << 0 << "no.such.caps" << 0 << kCapsBuffer << false
                                           << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("caps bad channel") << 0 << "eventManager.getCaps" << 4 << kCapsBuffer << false
                                          << int(ZQNET_ERROR_BAD_CHANNEL);
        QTest::newRow("caps channel -2") << 0 << "eventManager.getCaps" << -2 << kCapsBuffer << false
                                         << int(ZQNET_ERROR_BAD_CHANNEL);
        // Two bytes hold one character and the terminator, while even the shortest object, {},
        // needs three.
        QTest::newRow("get short buffer") << 1 << "VideoAnalyseGlobal" << 0 << 2 << false
                                          << int(ZQNET_ERROR_BUFFER_TOO_SMALL);
        QTest::newRow("get unknown name") << 1 << "NoSuchConfig" << 0 << kConfigBuffer << false
                                          << int(ZQNET_ERROR_UNSUPPORTED);
        // The channel itself is valid, so the error is about the name: it is not served per
        // channel.
        QTest::newRow("get device-only name on a channel") << 1 << "RemoteDevice" << 0 << kConfigBuffer
                                                           << false << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("set null text") << 2 << "VideoAnalyseGlobal" << 0 << kConfigBuffer << true
                                       << int(ZQNET_ERROR_BAD_ARGUMENT);
        QTest::newRow("set unknown name") << 2 << "NoSuchConfig" << 0 << kConfigBuffer << false
                                          << int(ZQNET_ERROR_UNSUPPORTED);
        QTest::newRow("set bad channel") << 2 << "VideoAnalyseGlobal" << 9 << kConfigBuffer << false
                                         << int(ZQNET_ERROR_BAD_CHANNEL);
        // The text is 13 characters long, so its first 4 bytes contain no terminator. The write
        // must be refused instead of reading past the given size.
        QTest::newRow("set text longer than buffer") << 2 << "VideoAnalyseGlobal" << 0 << 4 << false
                                                     << int(ZQNET_ERROR_BAD_ARGUMENT);
    }

    void badInput()
    {
        QFETCH(int, function);
        QFETCH(QString, name);
        QFETCH(int, channel);
        QFETCH(int, bufferSize);
        QFETCH(bool, nullBuffer);
        QFETCH(int, error);
        EmulatedDeviceFixture device;
        // Taken before the bad call and compared afterwards. Rows that use another name check in
        // this way that nothing spilled over into this one.
        const QString before = device.ConfigText("VideoAnalyseGlobal", 0);
        const QByteArray n = name.toUtf8();
        // Allocated at full size whatever size the row claims, so a call that ignored its size
        // argument would fail a check instead of overrunning memory. The filler after the text is
        // not zero.
        std::vector<char> buffer(kConfigBuffer, 'x');
        const char text[] = "{\"changed\":1}";
        std::memcpy(buffer.data(), text, sizeof text);
        char* b = nullBuffer ? nullptr : buffer.data();
        int code = -1;
        bool ok;
        if (function == 0)
            ok = ZQNet_QueryCaps(device.Login(), n.constData(), channel, b, bufferSize, &code, 1000);
        else if (function == 1)
            ok = ZQNet_GetConfig(device.Login(), n.constData(), channel, b, bufferSize, &code, 1000);
        else
            ok = ZQNet_SetConfig(device.Login(), n.constData(), channel, b, bufferSize, &code,
                                 nullptr, 1000);
        QVERIFY(!ok);
        QCOMPARE(code, error);
        // Read straight after the call, because the last error describes the latest call and the
        // fixture is used again below.
        QCOMPARE(ZQNet_GetLastError(), error);
        QCOMPARE(device.ConfigText("VideoAnalyseGlobal", 0), before);
        if (function == 1 && !nullBuffer)
            QCOMPARE(buffer[0], text[0]);   // a failed read leaves the buffer alone
    }

    void nullNameFails()
    {
        EmulatedDeviceFixture device;
        char buffer[64];
        QVERIFY(!ZQNet_GetConfig(device.Login(), nullptr, 0, buffer, sizeof buffer, nullptr, 100));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BAD_ARGUMENT));
    }

    void writeMustBeJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The size passed for this row is 1, the terminator alone. That is a bad text, not a bad
        // argument.
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("garbage") << QByteArray("rules=1");
        QTest::newRow("unterminated") << QByteArray("{\"rules\":[1,2");
        // The first object is valid by itself, so a parser that stopped there would wrongly accept
        // the text.
        QTest::newRow("trailing") << QByteArray("{} {}");
        // Valid JSON, but a stored text has to be an object or array, so a bare number is refused.
        QTest::newRow("scalar") << QByteArray("42");
    }

    void writeMustBeJson()
    {
        QFETCH(QByteArray, text);
        EmulatedDeviceFixture device;
        // Stores a known value first, so the last check can tell that the refused write neither
        // cleared nor replaced it.
        QVERIFY(device.SetConfigText("VideoAnalyseModule", 0, "{\"kept\":true}"));
        int code = 0;
        QVERIFY(!ZQNet_SetConfig(device.Login(), "VideoAnalyseModule", 0, text.constData(),
                                 text.size() + 1, &code, nullptr, 7000));
        QCOMPARE(code, int(ZQNET_ERROR_BAD_TEXT));
        QCOMPARE(device.ConfigText("VideoAnalyseModule", 0), QString("{\"kept\":true}"));
    }

    // A stored text exactly filling the buffer (with its terminator) fits; one byte less fails.
    void bufferBoundary()
    {
        EmulatedDeviceFixture device;
        QVERIFY(device.SetConfigText("VideoAnalyseCalibrate", 0, "{\"a\":12345}"));
        // The text has 11 characters, so 12 bytes are needed. A size of 12 succeeds and 11 fails.
        const int needed = int(std::strlen("{\"a\":12345}")) + 1;
        // Exactly as large as needed, so a memory checker would catch even one byte written too
        // far.
        std::vector<char> buffer(size_t(needed), 0);
        QVERIFY(ZQNet_GetConfig(device.Login(), "VideoAnalyseCalibrate", 0, buffer.data(), needed,
                                nullptr, 100));
        QCOMPARE(QByteArray(buffer.data()), QByteArray("{\"a\":12345}"));
        QVERIFY(!ZQNet_GetConfig(device.Login(), "VideoAnalyseCalibrate", 0, buffer.data(),
                                 needed - 1, nullptr, 100));
        QCOMPARE(ZQNet_GetLastError(), int(ZQNET_ERROR_BUFFER_TOO_SMALL));
    }
};

QTEST_GUILESS_MAIN(TestNetSdkTexts)
#include "tst_netsdk_texts.moc"
