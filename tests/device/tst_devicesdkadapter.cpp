// The device SDK adapter against the emulated device: three-way results,
// fall-backs, record preparation, 16-bit point cutting and file queries.
#include "DeviceSdkAdapter.h"
#include "CodecJson.h"
#include "EmulatedDeviceFixture.h"
#include "FrameRecords.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Records that the frame's codecs cannot produce: one whose count can be made
// impossible and one whose text outgrows the adapter's 524288-byte buffer.
struct AdapterTestRecord {
    // Number of entries of values in use. The array has two slots, so a count of 3 is one the
    // codec has to reject when packing.
    int32_t count;
    int32_t values[2];
    // Holds seven bytes of text and the terminator, which is short enough to make the codec cut a
    // multi-byte string.
    char text[8];
};
struct AdapterHugeRecord {
    char text[600000];
};

// One field list covers the codec's directions. The array is tied to its count, so parsing
// "values":[5] leaves 5 in the first slot and sets count to 1.
template <class Io, class R>
void codeTest(Io& io, R& r)
{
    io.values("values", r.values, r.count);
    io.text("text", r.text);
}
template <class Io, class R>
void codeHuge(Io& io, R& r)
{
    io.text("text", r.text);
}
// Registration ties the name to the record type and its field list. The tests pass the same
// strings to the adapter, so both places must change together.
KAP_REGISTER_RECORD_CODEC("test.adapter.record", AdapterTestRecord, codeTest);
KAP_REGISTER_RECORD_CODEC("test.adapter.huge", AdapterHugeRecord, codeHuge);

// GetAnalyseChannels asks for this name first and falls back to the one below. Swapping the two
// would break the fallback test.
const char* kCollect = "devVideoAnalyse.factory.getCollect";
const char* kDeviceChannels = "intelli.getVideoAnalyseDeviceChannels";

// Builds the expected input of a call, four bytes for each word in the machine's own byte order,
// for comparison with the recorded bytes.
QByteArray Bytes(std::initializer_list<int32_t> words)
{
    QByteArray out;
    for (int32_t w : words)
        out.append(reinterpret_cast<const char*>(&w), 4);
    return out;
}
QByteArray Input(const ZQEmuCall& call)
{
    return QByteArray(reinterpret_cast<const char*>(call.input.data()), int(call.input.size()));
}
// Two 16-bit values packed as one little-endian word.
int32_t Pair16(int16_t low, int16_t high)
{
    // Going through uint16_t keeps a negative low half from filling the upper bits with ones.
    // Pair16(-25536, 5) gives 40000 + 5 * 65536 = 367680; without the cast the 5 would be lost.
    return int32_t(uint32_t(uint16_t(low)) | (uint32_t(uint16_t(high)) << 16));
}

}  // namespace

// Drives the device SDK adapter against an emulated device that records the calls it receives and
// can be told to fail chosen ones. A typical test prepares the device, calls the adapter, then
// checks the result, the caller's record and the recorded calls. Reads and writes of named
// configurations return 1 for success, 0 when the device gave no usable answer and -1 when the
// text could not be packed or parsed. The device is rebuilt for each test or data row, while one
// adapter serves the whole run and carries its last response text along.
class TestDeviceSdkAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Has to stay the first test. It expects an empty response text, and Qt Test runs the slots in
    // declaration order on this one object, so a read in an earlier test could leave text behind.
    void readsParseIntoRecord();
    void unansweredReadLeavesRecord_data();
    void unansweredReadLeavesRecord();
    void malformedAnswerKeepsRawText_data();
    void malformedAnswerKeepsRawText();
    void configAnswerIsUtf8();
    void analyseChannelsFallBack_data();
    void analyseChannelsFallBack();
    void setDevConfigWrites();
    void setDevConfigPackFailureSendsNothing_data();
    void setDevConfigPackFailureSendsNothing();
    void parseConfigTextUsesUtf8();
    void intelliCapsToString_data();
    void intelliCapsToString();
    void queryIntelliCaps();
    void queryDevState();
    void deviceMethodRecords_data();
    void deviceMethodRecords();
    void addCalibratePointCuts16Bits_data();
    void addCalibratePointCuts16Bits();
    void getCalibratePointsPreparesSizes();
    void queryMediaFiles_data();
    void queryMediaFiles();
    void queryAudioFiles_data();
    void queryAudioFiles();

private:
    // Created in init and destroyed in cleanup, so it is valid only while a test function or data
    // row runs.
    std::unique_ptr<EmulatedDeviceFixture> m_device;
    DeviceSdkAdapter m_adapter;
};

// Qt Test calls this before each test function and again before each data row. A failed check here
// makes it skip the test itself.
void TestDeviceSdkAdapter::init()
{
    m_device = std::make_unique<EmulatedDeviceFixture>(QStringLiteral("general"));
    QVERIFY(m_device->IsLoggedIn());
    // Drops whatever the setup recorded, so the tests can count their own calls from zero.
    m_device->ClearCalls();
}

void TestDeviceSdkAdapter::cleanup()
{
    m_device.reset();
}

void TestDeviceSdkAdapter::readsParseIntoRecord()
{
    QVERIFY(m_adapter.LastResponseText().isEmpty());
    // The start value differs from the expected 4, so the check below proves that the parse wrote
    // the field.
    AnalyseChannelsRecord channels{-1};
    int error = -1;
    QCOMPARE(m_adapter.GetDevCaps(m_device->Login(), kCollect, 0, &channels, sizeof channels, &error, 1000), 1);
    QCOMPARE(channels.channels, 4);
    QCOMPARE(error, int(ZQNET_NOERROR));
    QCOMPARE(m_adapter.LastResponseText(), QStringLiteral(R"({"channels":4})"));

    AnalyseModeRecord mode{9};
    // The text is placed in the device directly and does not show up among the recorded calls,
    // which is why two reads leave exactly two entries below.
    QVERIFY(m_device->SetConfigText("intelli.getCaps.AnalyseMode", -1, R"({"mode":2})"));
    QCOMPARE(m_adapter.GetDevConfig(m_device->Login(), "intelli.getCaps.AnalyseMode", -1, &mode, sizeof mode,
                                    &error, 3000), 1);
    QCOMPARE(mode.mode, 2);

    const auto calls = m_device->Calls();
    QCOMPARE(calls.size(), std::size_t(2));
    QCOMPARE(calls[0].function, ZQEmuFunction::QueryCaps);
    QCOMPARE(calls[0].waitTime, 1000);
    QCOMPARE(calls[1].function, ZQEmuFunction::GetConfig);
    // Channel -1 has to reach the device unchanged; the adapter must not turn it into 0.
    QCOMPARE(calls[1].channel, -1);
    QCOMPARE(calls[1].waitTime, 3000);

    // An answer the record cannot take: the device answered, the parse failed.
    QCOMPARE(m_adapter.GetDevCaps(m_device->Login(), kCollect, 0, &channels, 8, &error, 1000), -1);
}

void TestDeviceSdkAdapter::unansweredReadLeavesRecord_data()
{
    QTest::addColumn<bool>("caps");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expectedError");
    QTest::newRow("caps no answer") << true << int(ZQEmuFaultKind::NoAnswer) << int(ZQNET_ERROR_TIMEOUT);
    QTest::newRow("caps refused") << true << int(ZQEmuFaultKind::Refuse) << int(ZQNET_ERROR_REFUSED);
    QTest::newRow("caps oversized") << true << int(ZQEmuFaultKind::OversizedText)
                                    << int(ZQNET_ERROR_BUFFER_TOO_SMALL);
    QTest::newRow("config no answer") << false << int(ZQEmuFaultKind::NoAnswer) << int(ZQNET_ERROR_TIMEOUT);
    QTest::newRow("config refused") << false << int(ZQEmuFaultKind::Refuse) << int(ZQNET_ERROR_REFUSED);
}

// A read without a usable answer returns 0, reports the SDK's error, leaves the record alone and
// empties the response text. A parse failure differs in the last point: there the text is kept.
void TestDeviceSdkAdapter::unansweredReadLeavesRecord()
{
    QFETCH(bool, caps);
    QFETCH(int, kind);
    QFETCH(int, expectedError);
    const char* name = caps ? kCollect : "intelli.getCaps.AnalyseMode";
    const int channel = caps ? 0 : -1;
    // A plain 32-bit word stands in for the records of both names, which are four bytes long. The
    // pattern makes a stray write visible.
    int32_t record = 0x5a5a5a5a;
    int error = 0;
    // A successful read first, so that the failed one has a text to replace.
    QCOMPARE(caps ? m_adapter.GetDevCaps(m_device->Login(), name, channel, &record, 4, &error, 1000)
                  : m_adapter.GetDevConfig(m_device->Login(), name, channel, &record, 4, &error, 1000),
             1);
    QVERIFY(!m_adapter.LastResponseText().isEmpty());
    // The successful read has overwritten the pattern, so it is put back before the failing one.
    record = 0x5a5a5a5a;

    // The fault is added only after the first read, which would otherwise meet it and fail. It is
    // bound to one function and one name.
    m_device->AddFault(caps ? ZQEmuFunction::QueryCaps : ZQEmuFunction::GetConfig, ZQEmuFaultKind(kind), name);
    const int result = caps ? m_adapter.GetDevCaps(m_device->Login(), name, channel, &record, 4, &error, 1000)
                            : m_adapter.GetDevConfig(m_device->Login(), name, channel, &record, 4, &error, 1000);
    QCOMPARE(result, 0);
    QCOMPARE(record, int32_t(0x5a5a5a5a));
    QCOMPARE(error, expectedError);
    QVERIFY(m_adapter.LastResponseText().isEmpty());
}

void TestDeviceSdkAdapter::malformedAnswerKeepsRawText_data()
{
    QTest::addColumn<bool>("caps");
    QTest::newRow("caps") << true;
    QTest::newRow("config") << false;
}

// The device did answer here, so the result is -1 and not 0, and the text that could not be parsed
// stays available from LastResponseText.
void TestDeviceSdkAdapter::malformedAnswerKeepsRawText()
{
    QFETCH(bool, caps);
    const char* name = caps ? kCollect : "intelli.getCaps.AnalyseMode";
    const int channel = caps ? 0 : -1;
    m_device->AddFault(caps ? ZQEmuFunction::QueryCaps : ZQEmuFunction::GetConfig,
                       ZQEmuFaultKind::MalformedText, name);
    int32_t record = 0;
    int error = 0;
    const int result = caps ? m_adapter.GetDevCaps(m_device->Login(), name, channel, &record, 4, &error, 1000)
                            : m_adapter.GetDevConfig(m_device->Login(), name, channel, &record, 4, &error, 1000);
    QCOMPARE(result, -1);
    // Only the beginning of the damaged text is compared; on a mismatch the whole of it is
    // printed.
    QVERIFY2(m_adapter.LastResponseText().startsWith(QLatin1String("{\"answer\":")),
             qPrintable(m_adapter.LastResponseText()));
}

void TestDeviceSdkAdapter::configAnswerIsUtf8()
{
    QVERIFY(m_device->SetConfigText("test.adapter.record", 0, QStringLiteral(R"({"text":"Zoné ✓"})")));
    AdapterTestRecord record{};
    int error = 0;
    // Z, o and n take one byte each, é takes two and the space one, which makes six. The mark
    // needs three more and would reach nine, over the limit of seven, so it is dropped whole and
    // no partial character stays in the record.
    QCOMPARE(m_adapter.GetDevConfig(m_device->Login(), "test.adapter.record", 0, &record, sizeof record, &error,
                                    3000), 1);
    QCOMPARE(m_adapter.LastResponseText(), QStringLiteral(R"({"text":"Zoné ✓"})"));
    QCOMPARE(QByteArray(record.text), QByteArray("Zoné "));   // 7 bytes at most, cut before the mark
}

// The fallback is taken when the first query gets no answer and also when its answer cannot be
// parsed. The result is then that of the second query alone: malformed followed by silent gives 0,
// silent followed by malformed gives -1.
void TestDeviceSdkAdapter::analyseChannelsFallBack_data()
{
    QTest::addColumn<int>("firstFault");    // -1: none; else a fault kind
    QTest::addColumn<QString>("firstText");  // empty: the profile's
    QTest::addColumn<int>("secondFault");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("expectedChannels");
    QTest::addColumn<int>("expectedCalls");
    const int none = -1;
    const int noAnswer = int(ZQEmuFaultKind::NoAnswer);
    const int malformed = int(ZQEmuFaultKind::MalformedText);
    // The channel number shows who answered: 4 is the profile's value under the first name, 7 is
    // the text the test stores under the second. The -2 in the failing rows is not compared.
    QTest::newRow("first answers") << none << QString() << none << 1 << 4 << 1;
    QTest::newRow("first silent") << noAnswer << QString() << none << 1 << 7 << 2;
    QTest::newRow("first malformed") << malformed << QString() << none << 1 << 7 << 2;
    QTest::newRow("first unparsable") << none << QString(R"({"channels":"x"})") << none << 1 << 7 << 2;
    QTest::newRow("both silent") << noAnswer << QString() << noAnswer << 0 << -2 << 2;
    QTest::newRow("silent then malformed") << noAnswer << QString() << malformed << -1 << -2 << 2;
    QTest::newRow("malformed then silent") << malformed << QString() << noAnswer << 0 << -2 << 2;
}

void TestDeviceSdkAdapter::analyseChannelsFallBack()
{
    QFETCH(int, firstFault);
    QFETCH(QString, firstText);
    QFETCH(int, secondFault);
    QFETCH(int, expected);
    QFETCH(int, expectedChannels);
    QFETCH(int, expectedCalls);
    // Stored for every row, so a second query that should not have happened would still be
    // answered and show up in the call count.
    QVERIFY(m_device->SetCapsText(kDeviceChannels, 0, R"({"channels":7})"));
    if (!firstText.isEmpty())
        QVERIFY(m_device->SetCapsText(kCollect, 0, firstText));
    if (firstFault >= 0)
        m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind(firstFault), kCollect);
    if (secondFault >= 0)
        m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind(secondFault), kDeviceChannels);
    // Cleared after the preparation, so only the adapter's own queries are counted.
    m_device->ClearCalls();

    int channels = -2;
    int error = 0;
    QCOMPARE(m_adapter.GetAnalyseChannels(m_device->Login(), &channels, sizeof channels, &error, 1000), expected);
    if (expected == 1)
        QCOMPARE(channels, expectedChannels);

    const auto calls = m_device->Calls(ZQEmuFunction::QueryCaps);
    // QCOMPARE leaves the function on a mismatch, so the indexing below is reached only with the
    // expected number of calls.
    QCOMPARE(int(calls.size()), expectedCalls);
    QCOMPARE(calls[0].name, std::string(kCollect));
    // The second query gets the full wait time again, not what the first left over, so a fallback
    // can take up to twice the time passed in.
    for (const auto& c : calls) {
        QCOMPARE(c.channel, 0);
        QCOMPARE(c.waitTime, 1000);
    }
    if (expectedCalls == 2)
        QCOMPARE(calls[1].name, std::string(kDeviceChannels));
}

void TestDeviceSdkAdapter::setDevConfigWrites()
{
    // The answer text of a read survives a later write.
    AnalyseModeRecord mode{};
    int error = 0;
    QCOMPARE(m_adapter.GetDevConfig(m_device->Login(), "intelli.getCaps.AnalyseMode", -1, &mode, sizeof mode, &error,
                                    3000), 1);
    const QString lastRead = m_adapter.LastResponseText();

    // Differs from the value just read, so the stored text proves that the record was packed and
    // sent.
    mode.mode = 3;
    QCOMPARE(m_adapter.SetDevConfig(m_device->Login(), "intelli.getCaps.AnalyseMode", -1, &mode, sizeof mode, &error,
                                    7000), 1);
    QCOMPARE(m_device->ConfigText("intelli.getCaps.AnalyseMode", -1), QStringLiteral(R"({"mode":3})"));
    QCOMPARE(m_adapter.LastResponseText(), lastRead);
    const auto sets = m_device->Calls(ZQEmuFunction::SetConfig);
    // One entry means the write went out once, without a repeat.
    QCOMPARE(sets.size(), std::size_t(1));
    QCOMPARE(sets[0].channel, -1);
    QCOMPARE(sets[0].waitTime, 7000);

    // A refused write returns 0 with the SDK's error, and the device keeps mode 3 from the
    // accepted write instead of the 5 offered here.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, "intelli.getCaps.AnalyseMode");
    mode.mode = 5;
    QCOMPARE(m_adapter.SetDevConfig(m_device->Login(), "intelli.getCaps.AnalyseMode", -1, &mode, sizeof mode, &error,
                                    7000), 0);
    QCOMPARE(error, int(ZQNET_ERROR_REFUSED));
    QCOMPARE(m_device->ConfigText("intelli.getCaps.AnalyseMode", -1), QStringLiteral(R"({"mode":3})"));
}

// The number selects the bad input in the switch of the test. Row 0 needs no case there, as its
// data is fine and only the name is unknown.
void TestDeviceSdkAdapter::setDevConfigPackFailureSendsNothing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("fault");
    QTest::newRow("unknown name") << QByteArray("no.such.config") << 0;
    QTest::newRow("size mismatch") << QByteArray("intelli.getCaps.AnalyseMode") << 1;
    QTest::newRow("impossible count") << QByteArray("test.adapter.record") << 2;
    QTest::newRow("text beyond buffer") << QByteArray("test.adapter.huge") << 3;
}

// Packing comes before sending, so a record that cannot be packed gives -1 and the device sees no
// call. A refusal by the device would give 0.
void TestDeviceSdkAdapter::setDevConfigPackFailureSendsNothing()
{
    QFETCH(QByteArray, name);
    QFETCH(int, fault);
    // Allocated on the heap because the record is 600000 bytes long, a heavy load for a stack
    // frame.
    auto huge = std::make_unique<AdapterHugeRecord>();
    // Gives 599999 characters and a terminator, more than the 524288 bytes the packed text may
    // take.
    std::memset(huge->text, 'a', sizeof huge->text - 1);
    huge->text[sizeof huge->text - 1] = '\0';
    AdapterTestRecord record{};
    record.count = 3;   // above the capacity of 2
    int32_t mode = 1;
    void* data = &mode;
    int size = 4;
    switch (fault) {
    // The data is still the four-byte integer, so the wrong size has to be noticed before the
    // record is read.
    case 1: size = 8; break;
    case 2: data = &record; size = sizeof record; break;
    case 3: data = huge.get(); size = sizeof *huge; break;
    }
    int error = 12345;
    QCOMPARE(m_adapter.SetDevConfig(m_device->Login(), name.constData(), 0, data, size, &error, 7000), -1);
    QVERIFY(m_device->Calls().empty());
}

void TestDeviceSdkAdapter::parseConfigTextUsesUtf8()
{
    AdapterTestRecord record{};
    QVERIFY(m_adapter.ParseConfigText("test.adapter.record", QStringLiteral(R"({"values":[5],"text":"ünï"})"),
                                      &record, sizeof record));
    // The array length becomes the count. The text takes five bytes, two for each accented letter
    // and one for the n, so it fits uncut.
    QCOMPARE(record.count, 1);
    QCOMPARE(QByteArray(record.text), QByteArray("ünï"));
    // Broken JSON and a size that differs from the registered record both give false. The second
    // text is valid, so only the size can be the cause there.
    QVERIFY(!m_adapter.ParseConfigText("test.adapter.record", QStringLiteral("{"), &record, sizeof record));
    QVERIFY(!m_adapter.ParseConfigText("test.adapter.record", QStringLiteral("{}"), &record, 4));
    // Parsing is purely local: three attempts leave no call on the device.
    QVERIFY(m_device->Calls().empty());
}

// The expected text is the size, count A with its values, the four single fields, then counts C, D
// and E, each followed by its values. An all-zero record thus gives nine parts, since a count of 0
// adds no values.
void TestDeviceSdkAdapter::intelliCapsToString_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("expected");
    // Only 64 values are expected although the count says 100: the count is printed as it stands
    // while the values stop at the array's capacity. Count D of 300 stops at 256 in the same way.
    QStringList a64;
    for (int i = 1; i <= 64; ++i)
        a64 << QString::number(i);
    QStringList d256;
    for (int i = 0; i < 256; ++i)
        d256 << QString::number(-i);
    QTest::newRow("zeros") << 0 << QStringLiteral("1828;0;0;0;0;0;0;0;0");
    QTest::newRow("count A of 100") << 1 << (QStringLiteral("1828;100;") + a64.join(';') + QStringLiteral(";0;0;0;0;0;0;0"));
    QTest::newRow("negative and unsigned")
        << 2 << QStringLiteral("4294967295;-3;-1;-2;-2147483648;4294967295;2;-7;8;0;1;2147483647");
    QTest::newRow("count D of 300") << 3 << (QStringLiteral("1828;0;0;0;0;0;0;300;") + d256.join(';') + QStringLiteral(";0"));
}

void TestDeviceSdkAdapter::intelliCapsToString()
{
    QFETCH(int, variant);
    QFETCH(QString, expected);
    // The record is zeroed first, so each variant sets only the fields it is about.
    IntelliCapsRecord r;
    std::memset(&r, 0, sizeof r);
    r.size = 1828;
    for (int i = 0; i < 64; ++i)
        r.valuesA[i] = i + 1;   // only shown up to count A
    switch (variant) {
    case 1:
        r.countA = 100;
        break;
    case 2:
        // The largest unsigned value must print as 4294967295. Formatted as signed it would come
        // out as -1, like b1 below.
        r.size = 0xFFFFFFFFu;
        r.countA = -3;          // no values for a negative count
        r.b1 = -1;
        r.b2 = -2;
        r.b3 = INT32_MIN;
        r.b4 = 0xFFFFFFFFu;
        r.countC = 2;
        r.valuesC[0] = -7;
        r.valuesC[1] = 8;
        r.countE = 1;
        r.valuesE[0] = INT32_MAX;
        break;
    case 3:
        r.countD = 300;
        for (int i = 0; i < 256; ++i)
            r.valuesD[i] = -i;
        break;
    }
    QCOMPARE(DeviceSdkAdapter::IntelliCapsToString(r), expected);
}

void TestDeviceSdkAdapter::queryIntelliCaps()
{
    IntelliCapsRecord r;
    // The filler makes missing preparation visible: any field that neither the adapter nor the
    // device sets would not print as 0.
    std::memset(&r, 0x7f, sizeof r);
    QVERIFY(m_adapter.QueryIntelliCaps(m_device->Login(), 0, &r, 1000));
    // After the size come count A of 3 with the values 1, 2 and 3, then b1 as 1. The six zeros are
    // b2, b3, b4 and the counts C, D and E.
    QCOMPARE(DeviceSdkAdapter::IntelliCapsToString(r), QStringLiteral("1828;3;1;2;3;1;0;0;0;0;0;0"));
    const auto calls = m_device->Calls(ZQEmuFunction::QueryIntelliCaps);
    QCOMPARE(calls.size(), std::size_t(1));
    QCOMPARE(calls[0].waitTime, 1000);

    m_device->AddFault(ZQEmuFunction::QueryIntelliCaps, ZQEmuFaultKind::Refuse);
    // Filled again because the successful call left a valid record, whose size would make the
    // check below pass without any preparation.
    std::memset(&r, 0x7f, sizeof r);
    QVERIFY(!m_adapter.QueryIntelliCaps(m_device->Login(), 0, &r, 1000));
    QCOMPARE(r.size, 1828u);    // prepared before the call
    QCOMPARE(r.countA, 0);
}

void TestDeviceSdkAdapter::queryDevState()
{
    char buffer[1004];
    // Zeroing puts a terminator behind the text that is read from offset 49 further down.
    std::memset(buffer, 0, sizeof buffer);
    QVERIFY(m_adapter.QueryDevState(m_device->Login(), 15, buffer, sizeof buffer, 1000));
    QCOMPARE(QByteArray(buffer + 49), QByteArray("ZQ-IPC-General"));
    const auto calls = m_device->Calls(ZQEmuFunction::QueryDevState);
    QCOMPARE(calls.size(), std::size_t(1));
    QCOMPARE(calls[0].command, 15);
    // The buffer size is handed on to the device as given, here all 1004 bytes.
    QCOMPARE(calls[0].param[0], 1004);
    QCOMPARE(calls[0].waitTime, 1000);
    m_device->AddFault(ZQEmuFunction::QueryDevState, ZQEmuFaultKind::NoAnswer);
    QVERIFY(!m_adapter.QueryDevState(m_device->Login(), 15, buffer, sizeof buffer, 1000));
}

// In the method rows the first word is the record's own size in bytes: three words give 12, a size
// and one packed point give 8.
void TestDeviceSdkAdapter::deviceMethodRecords_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("function");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("input");
    const int analyse = int(ZQEmuFunction::AnalyseMethod);
    const int tracker = int(ZQEmuFunction::TrackerMethod);
    QTest::newRow("reset") << 0 << analyse << QByteArray("devVideoAnalyse.resetInternalOptions") << Bytes({4});
    QTest::newRow("module state") << 1 << analyse << QByteArray("devVideoAnalyse.setModuleState")
                                  << Bytes({12, 1, -1});
    // The x of 70000 does not fit into 16 bits and arrives as 70000 - 65536 = 4464, while -2 is
    // kept as it is.
    QTest::newRow("remove point") << 2 << tracker << QByteArray("masterSlaveTracker.removeCalibratePoint")
                                  << Bytes({8, Pair16(int16_t(70000 & 0xFFFF), -2)});
    QTest::newRow("select point") << 3 << tracker << QByteArray("masterSlaveTracker.selectPointTrack")
                                  << Bytes({8, Pair16(8191, 0)});
    QTest::newRow("calibrate") << 4 << tracker << QByteArray("masterSlaveTracker.calibrate") << Bytes({4});
    QTest::newRow("max zoom") << 5 << tracker << QByteArray("masterSlaveTracker.markSceneMaxZoom") << Bytes({4});
    QTest::newRow("pass through") << 6 << analyse << QByteArray("devVideoAnalyse.testCalibrateWithScreenPoints")
                                  << Bytes({16, 1, 2, 3});
    QTest::newRow("restore") << 7 << int(ZQEmuFunction::ControlDevice) << QByteArray() << Bytes({4096, 0});
}

void TestDeviceSdkAdapter::deviceMethodRecords()
{
    QFETCH(int, op);
    QFETCH(int, function);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, input);
    const long login = m_device->Login();
    // Restoring the defaults takes no channel argument, and its call is recorded with channel -1.
    const int channel = op == 7 ? -1 : 1;
    int32_t passIn[4] = {16, 1, 2, 3};
    int32_t passOut[4] = {16, 0, 0, 0};
    // Wrapped in a lambda so that exactly the same call runs twice, first accepted and then
    // refused.
    const auto run = [&]() {
        switch (op) {
        case 0: return m_adapter.ResetInternalOptions(login, channel, 3000);
        case 1: return m_adapter.SetModuleState(login, channel, 1, -1, 3000);
        case 2: return m_adapter.RemoveCalibratePoint(login, channel, QPoint(70000, -2), 3000);
        case 3: return m_adapter.SelectPointTrack(login, channel, QPoint(8191, 0), 3000);
        case 4: return m_adapter.Calibrate(login, channel, 3000);
        case 5: return m_adapter.MarkSceneMaxZoom(login, channel, 3000);
        case 6: return m_adapter.CallDevMethod(login, channel, method.constData(), passIn, passOut, 3000);
        default: return m_adapter.RestoreDefaultConfig(login, 3000);
        }
    };
    // The emulated device checks the record sizes of the methods it knows.
    QVERIFY(run());
    auto calls = m_device->Calls();
    QCOMPARE(calls.size(), std::size_t(1));
    QCOMPARE(int(calls[0].function), function);
    QCOMPARE(QByteArray::fromStdString(calls[0].name), method);
    QCOMPARE(calls[0].channel, channel);
    QCOMPARE(calls[0].waitTime, 3000);
    QCOMPARE(Input(calls[0]), input);
    if (op == 7)
        QCOMPARE(calls[0].command, 110);

    // No name is given, so the fault is not tied to a method. The restore row has an empty method
    // name.
    m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse);
    QVERIFY(!run());
}

void TestDeviceSdkAdapter::addCalibratePointCuts16Bits_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

void TestDeviceSdkAdapter::addCalibratePointCuts16Bits()
{
    QFETCH(bool, fail);
    if (fail)
        m_device->AddFault(ZQEmuFunction::TrackerMethod, ZQEmuFaultKind::Refuse, "masterSlaveTracker.addCalibratePoint");
    // The first point is input only, while the second is also output, so the adapter may change
    // the caller's copy.
    const QPoint first(70000, -40000);
    QPoint second(40000, 5);
    QCOMPARE(m_adapter.AddCalibratePoint(m_device->Login(), 1, first, second, true, 3000), !fail);
    const auto calls = m_device->Calls(ZQEmuFunction::TrackerMethod);
    QCOMPARE(calls.size(), std::size_t(1));
    // The input compared next is 20 bytes, five words. Its third word, 12, is the size of the
    // nested point pair: that word itself and the two packed points.
    QCOMPARE(calls[0].name, std::string("masterSlaveTracker.addCalibratePoint"));
    // 70000 -> 4464, -40000 -> 25536, 40000 -> -25536: the low 16 bits of each.
    QCOMPARE(Input(calls[0]), Bytes({20, 1, 12, Pair16(4464, 25536), Pair16(-25536, 5)}));
    if (fail) {
        // A refused call must leave the caller's point at its full value, not even cut to 16 bits.
        QCOMPARE(second, QPoint(40000, 5));
    } else {
        // The device answers the point it stored; the 16-bit values come back sign-extended.
        QCOMPARE(second, QPoint(-25536, 5));
    }
}

void TestDeviceSdkAdapter::getCalibratePointsPreparesSizes()
{
    QPoint second(300, 400);
    QVERIFY(m_adapter.AddCalibratePoint(m_device->Login(), 1, QPoint(100, 200), second, false, 3000));
    auto record = std::make_unique<CalibPointsRecord>();
    // Zeroed so that the sizes checked below can only have been filled in during the call.
    std::memset(record.get(), 0, sizeof *record);
    record->points[255].firstX = 77;   // the device fills only its points
    QVERIFY(m_adapter.GetCalibratePoints(m_device->Login(), 1, record.get(), 3000));
    // 256 pairs of 12 bytes make 3072, and the size and count words add 8.
    QCOMPARE(record->size, 3080u);
    // Covers the unused entries too: each pair needs its size set before the call, although only
    // one comes back filled.
    for (const TrackerPointPair& p : record->points)
        QCOMPARE(p.size, 12u);
    QCOMPARE(record->count, 1);
    QCOMPARE(record->points[0].firstX, int16_t(100));
    QCOMPARE(record->points[0].secondY, int16_t(400));
    QCOMPARE(record->points[255].firstX, int16_t(77));
    const auto calls = m_device->Calls(ZQEmuFunction::TrackerMethod);
    // The last entry is taken because adding the point has already recorded a call of the same
    // function.
    QCOMPARE(calls.back().name, std::string("masterSlaveTracker.getCalibratePoints"));
    QCOMPARE(Input(calls.back()), Bytes({4}));
}

void TestDeviceSdkAdapter::queryMediaFiles_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fault");   // 0 none, 1 count fails, 2 fetch fails
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("paths");   // "keep": the list as it was
    QTest::newRow("all") << QByteArray() << 0 << 0 << true
                         << QStringList{"D:\\Record\\lobby_20261230_0800.mp4", "D:\\Record\\gate_20261230_0900.mp4",
                                        "D:\\Record\\yard_20261230_1000.mp4"};
    QTest::newRow("some by kind") << QByteArray() << 1 << 0 << true
                                  << QStringList{"D:\\Record\\yard_20261230_1000.mp4"};
    QTest::newRow("some by path") << QByteArray("gate") << 0 << 0 << true
                                  << QStringList{"D:\\Record\\gate_20261230_0900.mp4"};
    QTest::newRow("none") << QByteArray("nothing") << 0 << 0 << true << QStringList{};
    // A failed count leaves the caller's list as it was, while a failed fetch returns it empty.
    // The old entries are therefore dropped between those two steps, and callers cannot rely on
    // keeping them after a failure.
    QTest::newRow("count fails") << QByteArray() << 0 << 1 << false << QStringList{"keep"};
    QTest::newRow("fetch fails") << QByteArray() << 0 << 2 << false << QStringList{};
}

// A query runs as start, count, fetch and close. The close must follow on failure as well, so it
// is checked for every row.
void TestDeviceSdkAdapter::queryMediaFiles()
{
    QFETCH(QByteArray, filter);
    QFETCH(int, kind);
    QFETCH(int, fault);
    QFETCH(bool, expected);
    QFETCH(QStringList, paths);
    if (fault == 1)
        m_device->AddFault(ZQEmuFunction::FindFileCount, ZQEmuFaultKind::NoAnswer);
    if (fault == 2)
        m_device->AddFault(ZQEmuFunction::FindFileFetch, ZQEmuFaultKind::Refuse);
    MediaFileRecord old;
    std::memset(&old, 0, sizeof old);
    // The loop below checks the size of every entry, including this one when the list is kept.
    old.size = sizeof old;
    std::strcpy(old.path, "keep");
    QList<MediaFileRecord> files{old};

    QCOMPARE(m_adapter.QueryMediaFiles(m_device->Login(), filter.constData(), kind, files, 3000), expected);
    QStringList got;
    for (const MediaFileRecord& f : files) {
        got << QString::fromUtf8(f.path);
        QCOMPARE(f.size, 29024u);
    }
    QCOMPARE(got, paths);
    // Picks the row that filters by path; the fields of one known file show that whole records are
    // copied, not just paths.
    if (paths.size() == 1 && paths[0].contains("gate")) {
        QCOMPARE(files[0].channel, 1);
        QCOMPARE(files[0].fileSizeKB, 40960u);
        QCOMPARE(files[0].start.hour, 9);
        QCOMPARE(files[0].end.minute, 20);
    }

    const auto calls = m_device->Calls();
    QVERIFY(!calls.empty());
    QCOMPARE(calls.front().function, ZQEmuFunction::FindFileStart);
    QCOMPARE(calls.front().command, 4);
    QCOMPARE(calls.front().name, filter.toStdString());
    QCOMPARE(calls.front().param[0], kind);
    QCOMPARE(calls.back().function, ZQEmuFunction::FindFileClose);   // every find is closed
    // All files found are fetched in one call with a buffer for the full count: three files need 3
    // * 29024 = 87072 bytes. With a count of zero or a failed count no fetch is made.
    const auto fetches = m_device->Calls(ZQEmuFunction::FindFileFetch);
    if (fault != 1 && !paths.isEmpty()) {
        QCOMPARE(fetches.size(), std::size_t(1));
        QCOMPARE(fetches[0].param[0], int(paths.size()));
        QCOMPARE(fetches[0].param[1], int(paths.size()) * 29024);
    } else if (fault != 2) {
        QVERIFY(fetches.empty());   // nothing to fetch
    }
}

// A refused query returns an empty list, unlike the media query, which keeps the old entries when
// its first steps fail.
void TestDeviceSdkAdapter::queryAudioFiles_data()
{
    QTest::addColumn<int>("variant");   // 0 profile files, 1 none on the device, 2 refused
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("files") << 0 << true << QStringList{"C:\\Audio\\alarm.wav", "C:\\Audio\\warning_zone.wav"};
    QTest::newRow("none") << 1 << true << QStringList{};
    QTest::newRow("refused") << 2 << false << QStringList{};
}

void TestDeviceSdkAdapter::queryAudioFiles()
{
    QFETCH(int, variant);
    QFETCH(bool, expected);
    QFETCH(QStringList, files);
    if (variant == 1)
        QVERIFY(ZQEmu_ClearFiles(m_device->Login()));
    if (variant == 2)
        m_device->AddFault(ZQEmuFunction::QueryFileList, ZQEmuFaultKind::Refuse);
    // An entry already in the list must be gone afterwards in all three variants: the result
    // replaces the list and is not appended to it.
    QStringList got{"Default Voice"};
    QCOMPARE(m_adapter.QueryAudioFiles(m_device->Login(), got, 1000), expected);
    QCOMPARE(got, files);
    const auto calls = m_device->Calls(ZQEmuFunction::QueryFileList);
    QCOMPARE(calls.size(), std::size_t(1));
    QCOMPARE(calls[0].waitTime, 1000);
    // The input is four words, and the first of them gives its length of 16 bytes.
    QCOMPARE(Input(calls[0]), Bytes({16, 0, 0, 1}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDeviceSdkAdapter)
#include "tst_devicesdkadapter.moc"
