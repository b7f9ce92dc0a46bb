// Configuration codec: parse/pack contract, the frame's records and the JSON
// field helpers that every record kind is built from.
#include "CodecJson.h"
#include "FrameRecords.h"
#include "zqconfigsdk.h"

#include <QJsonDocument>
#include <QtTest>

#include <cstring>
#include <vector>

namespace {

// A record kind that exercises every helper; registered by this test only.
struct HelperPoint {
    // A zero coordinate is left out of the packed text, so {0, 3} becomes {"y":3} and {0, 0}
    // becomes {}.
    int32_t x, y;
};
struct HelperFilter {
    // A byte that stands for a flag: codeFilter hands it to io.flag, so it shares the boolean form
    // of the bool field "on".
    uint8_t enable;
    float minSize;
};
struct HelperRecord {
    int32_t number;
    // Takes 0 to 65535; a text with 65536 or -1 is refused, not wrapped.
    uint16_t small;
    // Must survive beyond 2^53, where a detour through double would lose digits;
    // acceptsNullAsDefault checks such a value.
    int64_t wide;
    bool on;
    double ratio;
    // Seven bytes of UTF-8 and a terminator; longer text is cut at a character boundary and the
    // rest of the field is zeroed.
    char name[8];
    // How many items of points are in use, 0 to 3. It has no key of its own in the text: a parse
    // sets it from the length of the array.
    int32_t pointCount;
    HelperPoint points[3];
    // No count goes with this array, so a pack drops the all-zero items at its end and a parse
    // clears the items the text does not give.
    HelperPoint fixedPoints[4];
    int32_t codeCount;
    int32_t codes[2];
    float limits[3];
    int32_t nameCount;
    char names[2][6];
    HelperFilter filter;
    void* callerBuffer;     // not described: the caller's
};

// A generic lambda, so the same description serves whatever io type and record constness the codec
// calls it with.
constexpr auto codePoint = [](auto& io, auto& p) {
    io.integer("x", p.x);
    io.integer("y", p.y);
};

template <class Io, class R>
void codeFilter(Io& io, R& f)
{
    io.flag("enable", f.enable);
    io.real("minSize", f.minSize);
}

// Describes the record once for both pack and parse. The order of the calls does not set the order
// of keys in the text: "filter" is described last, yet packs before "fixedPoints" and "limits".
template <class Io, class R>
void codeHelper(Io& io, R& r)
{
    io.integer("number", r.number);
    io.integer("small", r.small);
    io.integer("wide", r.wide);
    io.flag("on", r.on);
    io.real("ratio", r.ratio);
    io.text("name", r.name);
    // The count travels with the array: a pack refuses a count outside 0 to 3, and a parse refuses
    // more than three items.
    io.list("points", r.points, r.pointCount, codePoint);
    io.array("fixedPoints", r.fixedPoints, codePoint);
    io.values("codes", r.codes, r.codeCount);
    io.values("limits", r.limits);
    io.texts("names", r.names, r.nameCount);
    // The name of a function template cannot be passed as an argument by itself, so the macro
    // wraps it. codePoint is already an object and needs no wrapping.
    io.record("filter", r.filter, KAP_CODEC_FN(codeFilter));
}

// Stands at namespace scope, so no test has to register the record before it uses the name.
KAP_REGISTER_RECORD_CODEC("test.helpers", HelperRecord, codeHelper);

const char* kHelpers = "test.helpers";

// Returns the packed text, or an empty array when the pack is refused. The two cannot be confused,
// because even an all-default record packs as "{}".
QByteArray Pack(const char* name, const void* record, int size, int bufferSize = 4096, bool* ok = nullptr)
{
    // Filled with a non-zero byte, so the end of the text has to come from the terminator the
    // codec writes and not from zeroed memory.
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize), '\x7f');
    const bool packed = ZQConfig_Pack(name, record, size, buffer.data(), bufferSize);
    if (ok)
        *ok = packed;
    return packed ? QByteArray(buffer.data()) : QByteArray();
}

// A record with no zero bytes to start from, so a field that reads as zero after a parse was
// cleared by that parse.
HelperRecord Garbage()
{
    HelperRecord r;
    std::memset(&r, 0x5a, sizeof r);
    // 0x5a is not a valid value of a bool, and reading it as one would be undefined, so the flag
    // gets a real value that still differs from the default.
    r.on = true;
    return r;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table instead,
// and the slot of the same name without the ending runs once for each row.
class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void registryHasNoRefusedNames();
    void frameRecordsRoundTrip_data();
    void frameRecordsRoundTrip();
    void eventHandlerCapsText();
    void replyEnvelopeIsUnwrapped();
    void parseRefuses_data();
    void parseRefuses();
    void packNeedsRoomForTerminator();
    void packRefusesUnknownNameAndSize();
    void helpersRoundTrip();
    void helpersLeaveOutDefaults();
    void missingKeysClearFields();
    void textCutAtCharacterBoundary_data();
    void textCutAtCharacterBoundary();
    void packRefusesImpossibleRecords_data();
    void packRefusesImpossibleRecords();
};

void TestCodec::registryHasNoRefusedNames()
{
    // Two record files registering one name would make one of them silently unreachable.
    QCOMPARE(ConfigCodecRegistry::refused().size(), std::size_t(0));
    // An empty list of refusals would also be seen if nothing had registered, so these names are
    // looked up as well.
    for (const char* name : {"devVideoAnalyse.factory.getCollect", "intelli.getVideoAnalyseDeviceChannels",
                             "intelli.getCaps.AnalyseMode", "capsManager.get&EventManagerEventHandler"})
        QVERIFY2(ConfigCodecRegistry::find(name), name);
}

void TestCodec::frameRecordsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("record");
    // Copies the record as raw bytes, so rows with different record types fit one column. The
    // final comparison covers whole records, padding included, which is why HelperRecord is
    // compared field by field elsewhere.
    const auto bytes = [](const auto& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); };
    QTest::newRow("collect") << QByteArray("devVideoAnalyse.factory.getCollect") << bytes(AnalyseChannelsRecord{16});
    QTest::newRow("channels negative") << QByteArray("intelli.getVideoAnalyseDeviceChannels")
                                       << bytes(AnalyseChannelsRecord{-3});
    // The ends of the int32_t range must pass; one step beyond either end is refused in
    // parseRefuses.
    QTest::newRow("mode max") << QByteArray("intelli.getCaps.AnalyseMode") << bytes(AnalyseModeRecord{INT32_MAX});
    QTest::newRow("mode min") << QByteArray("intelli.getCaps.AnalyseMode") << bytes(AnalyseModeRecord{INT32_MIN});
    QTest::newRow("event caps")
        << QByteArray("capsManager.get&EventManagerEventHandler")
        << bytes(BasicEventHandlerCapsRecord{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The zeros are not written to the text, so the parse has to restore them from missing keys.
    QTest::newRow("event caps sparse")
        << QByteArray("capsManager.get&EventManagerEventHandler")
        << bytes(BasicEventHandlerCapsRecord{0, 0, 1, 0, 0, 0, 0, 0, 0, -1});
}

void TestCodec::frameRecordsRoundTrip()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, record);
    const int size = static_cast<int>(record.size());
    bool ok = false;
    const QByteArray text = Pack(name.constData(), record.constData(), size, 4096, &ok);
    QVERIFY(ok);
    QVERIFY(!text.contains(' '));
    // The non-zero fill shows that the parse writes the zero fields too; a skipped one would read
    // back as 0x33333333.
    QByteArray back(size, '\x33');
    // Starts at a value other than zero, so the comparison proves that the parse sets it.
    int reserved = 99;
    QVERIFY(ZQConfig_Parse(name.constData(), text.constData(), back.data(), size, &reserved));
    QCOMPARE(reserved, 0);
    QCOMPARE(back, record);
}

void TestCodec::eventHandlerCapsText()
{
    BasicEventHandlerCapsRecord caps{};
    caps.timeSection = 1;
    caps.tour = 2;
    QCOMPARE(Pack("capsManager.get&EventManagerEventHandler", &caps, sizeof caps),
             QByteArray(R"({"timeSection":1,"tour":2})"));
    // The only field is at its default, which leaves an empty object and not an empty text.
    AnalyseChannelsRecord none{0};
    QCOMPARE(Pack("devVideoAnalyse.factory.getCollect", &none, sizeof none), QByteArray("{}"));
    AnalyseModeRecord mode{};
    // Blanks around the key and the value are accepted, and the last argument may be null.
    QVERIFY(ZQConfig_Parse("intelli.getCaps.AnalyseMode", R"({ "mode" : 3 })", &mode, sizeof mode, nullptr));
    QCOMPARE(mode.mode, 3);
}

void TestCodec::replyEnvelopeIsUnwrapped()
{
    BasicEventHandlerCapsRecord caps{};
    // The object under "params" is read as the record itself, and "id" beside it does not cause a
    // refusal.
    QVERIFY(ZQConfig_Parse("capsManager.get&EventManagerEventHandler",
                           R"({"params":{"mail":1,"tip":1},"id":7})", &caps, sizeof caps, nullptr));
    QCOMPARE(caps.mail, 1);
    QCOMPARE(caps.tip, 1);
    QCOMPARE(caps.timeSection, 0);
}

void TestCodec::parseRefuses_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("size");
    const QByteArray ch("devVideoAnalyse.factory.getCollect");
    // Size 4 is right for the channels record and {} is valid, so in the first rows only the name
    // or the size can cause the refusal.
    QTest::newRow("unknown name") << QByteArray("no.such.name") << QByteArray("{}") << 4;
    QTest::newRow("name case") << QByteArray("devvideoanalyse.factory.getcollect") << QByteArray("{}") << 4;
    QTest::newRow("size short") << ch << QByteArray("{}") << 3;
    QTest::newRow("size long") << ch << QByteArray("{}") << 8;
    QTest::newRow("size negative") << ch << QByteArray("{}") << -4;
    QTest::newRow("empty text") << ch << QByteArray("") << 4;
    QTest::newRow("not json") << ch << QByteArray("channels=4") << 4;
    QTest::newRow("truncated") << ch << QByteArray(R"({"channels":4)") << 4;
    QTest::newRow("trailing junk") << ch << QByteArray(R"({"channels":4}x)") << 4;
    QTest::newRow("array root") << ch << QByteArray("[4]") << 4;
    QTest::newRow("string value") << ch << QByteArray(R"({"channels":"4"})") << 4;
    QTest::newRow("fraction") << ch << QByteArray(R"({"channels":1.5})") << 4;
    // This is 2^31, one more than INT32_MAX; the next row is one less than INT32_MIN.
    QTest::newRow("too big") << ch << QByteArray(R"({"channels":2147483648})") << 4;
    QTest::newRow("too small") << ch << QByteArray(R"({"channels":-2147483649})") << 4;
    // A whole number as a double, but converting it to int32_t without a range check first would
    // be undefined.
    QTest::newRow("huge") << ch << QByteArray(R"({"channels":1e300})") << 4;
    QTest::newRow("bool for int") << ch << QByteArray(R"({"channels":true})") << 4;
    // Refused whichever way it is read: 3 is no object to unwrap, and [1] is no integer at the
    // root.
    QTest::newRow("params not object") << ch << QByteArray(R"({"params":3,"channels":[1]})") << 4;
}

void TestCodec::parseRefuses()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, text);
    QFETCH(int, size);
    // Two integers, so that the "size long" row, which claims 8 bytes, still describes memory that
    // exists.
    int32_t record[2] = {0, 0};
    int reserved = 5;
    QVERIFY(!ZQConfig_Parse(name.constData(), text.constData(), record, size, &reserved));
    // The output is reset to 0 on a refusal as well, not only after a good parse.
    QCOMPARE(reserved, 0);
}

void TestCodec::packNeedsRoomForTerminator()
{
    const AnalyseChannelsRecord r{12};
    const QByteArray expected(R"({"channels":12})");
    // The text has 15 characters, so a buffer of 15 is refused and one of 16 is just enough.
    const int length = static_cast<int>(expected.size());
    bool ok = true;
    Pack("devVideoAnalyse.factory.getCollect", &r, sizeof r, length, &ok);
    QVERIFY(!ok);
    QCOMPARE(Pack("devVideoAnalyse.factory.getCollect", &r, sizeof r, length + 1, &ok), expected);
    QVERIFY(ok);
    char one[1] = {'x'};
    QVERIFY(!ZQConfig_Pack("devVideoAnalyse.factory.getCollect", &r, sizeof r, one, 1));
    QCOMPARE(one[0], '\0');   // a refused pack leaves no stale text behind
    // With size 0 there is no room for even the terminator.
    QVERIFY(!ZQConfig_Pack("devVideoAnalyse.factory.getCollect", &r, sizeof r, one, 0));
}

void TestCodec::packRefusesUnknownNameAndSize()
{
    const AnalyseChannelsRecord r{1};
    char text[64];
    QVERIFY(!ZQConfig_Pack("no.such.name", &r, sizeof r, text, sizeof text));
    // The name is known, but the size has to match the registered record exactly; r is smaller
    // than the 8 bytes claimed here.
    QVERIFY(!ZQConfig_Pack("intelli.getCaps.AnalyseMode", &r, 8, text, sizeof text));
    QVERIFY(!ZQConfig_Pack(nullptr, &r, sizeof r, text, sizeof text));
    QVERIFY(!ZQConfig_Pack("intelli.getCaps.AnalyseMode", nullptr, sizeof r, text, sizeof text));
}

void TestCodec::helpersRoundTrip()
{
    HelperRecord r;
    // Zeroes the unused array items as well, since the memcmp checks below cover whole arrays and
    // not just the items in use.
    std::memset(&r, 0, sizeof r);
    r.number = -7;
    r.small = 65535;
    // -2^40 is -1099511627776, which needs more than 32 bits and a sign.
    r.wide = -(int64_t(1) << 40);
    r.on = true;
    // 0.1 has no exact binary form, so it comes back equal only if enough digits are written.
    r.ratio = 0.1;
    std::strcpy(r.name, "seven");
    r.pointCount = 2;
    r.points[0] = {0, 8191};
    r.points[1] = {0, 0};      // an all-zero item inside a list keeps its place
    // Item 0 stays zero and has to be written as {} to keep this one at index 1.
    r.fixedPoints[1] = {5, 6};
    r.codeCount = 2;
    r.codes[0] = 0;
    r.codes[1] = 9;
    r.limits[0] = 1.5f;
    r.limits[1] = -3.25e30f;
    r.nameCount = 1;
    std::strcpy(r.names[0], "Cross");
    r.filter = {1, 0.75f};
    int marker = 0;
    r.callerBuffer = &marker;

    bool ok = false;
    const QByteArray text = Pack(kHelpers, &r, sizeof r, 4096, &ok);
    QVERIFY2(ok, text.constData());
    HelperRecord back = Garbage();
    back.callerBuffer = &marker;
    QVERIFY2(ZQConfig_Parse(kHelpers, text.constData(), &back, sizeof back, nullptr), text.constData());
    back.callerBuffer = r.callerBuffer;
    // Padding bytes are not fields: compare field by field where padding exists.
    QCOMPARE(back.number, r.number);
    QCOMPARE(back.small, r.small);
    QCOMPARE(back.wide, r.wide);
    QCOMPARE(back.on, true);
    QCOMPARE(back.ratio, r.ratio);
    QCOMPARE(QByteArray(back.name), QByteArray("seven"));
    QCOMPARE(back.pointCount, 2);
    // Compares all three items: the third is past the count of 2 and has to be cleared from the
    // 0x5a fill.
    QCOMPARE(std::memcmp(back.points, r.points, sizeof r.points), 0);
    QCOMPARE(std::memcmp(back.fixedPoints, r.fixedPoints, sizeof r.fixedPoints), 0);
    QCOMPARE(back.codeCount, 2);
    QCOMPARE(back.codes[1], 9);
    QCOMPARE(std::memcmp(back.limits, r.limits, sizeof r.limits), 0);
    QCOMPARE(back.nameCount, 1);
    QCOMPARE(QByteArray(back.names[0]), QByteArray("Cross"));
    QCOMPARE(QByteArray(back.names[1], 6), QByteArray(6, '\0'));
    QCOMPARE(back.filter.enable, uint8_t(1));
    QCOMPARE(back.filter.minSize, 0.75f);
}

void TestCodec::helpersLeaveOutDefaults()
{
    HelperRecord r;
    std::memset(&r, 0, sizeof r);
    QCOMPARE(Pack(kHelpers, &r, sizeof r), QByteArray("{}"));
    r.fixedPoints[1].y = 3;
    r.limits[0] = 2;
    r.filter.minSize = 1;
    // The zero point at index 0 holds its place as {}, while the two zero points at the end and
    // the two zero limits are dropped. The keys come out in sorted order.
    QCOMPARE(Pack(kHelpers, &r, sizeof r),
             QByteArray(R"({"filter":{"minSize":1},"fixedPoints":[{},{"y":3}],"limits":[2]})"));
}

void TestCodec::missingKeysClearFields()
{
    HelperRecord r = Garbage();
    int marker = 0;
    r.callerBuffer = &marker;
    // The text gives one key only; every other described field has to lose its 0x5a bytes.
    QVERIFY(ZQConfig_Parse(kHelpers, R"({"points":[{"x":1}]})", &r, sizeof r, nullptr));
    QCOMPARE(r.number, 0);
    QCOMPARE(r.on, false);
    QCOMPARE(r.name[0], '\0');
    QCOMPARE(r.pointCount, 1);
    QCOMPARE(r.points[0].x, 1);
    QCOMPARE(r.points[0].y, 0);
    QCOMPARE(r.points[2].x, 0);        // items past the count are cleared
    QCOMPARE(r.fixedPoints[3].y, 0);
    QCOMPARE(r.nameCount, 0);
    QCOMPARE(r.filter.minSize, 0.0f);
    QCOMPARE(r.callerBuffer, static_cast<void*>(&marker));   // undescribed fields are the caller's
}

void TestCodec::textCutAtCharacterBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // The field holds char[8]: at most 7 bytes.
    QTest::newRow("fits") << QString::fromUtf8("abcdefg") << QByteArray("abcdefg");
    QTest::newRow("ascii cut") << QString::fromUtf8("abcdefghij") << QByteArray("abcdefg");
    // Five bytes plus the two of é make 7, which just fits. In the next row six plus two make 8,
    // so the whole character goes.
    QTest::newRow("two-byte at edge") << QString::fromUtf8("abcdeé") << QByteArray("abcdeé");
    QTest::newRow("two-byte across edge") << QString::fromUtf8("abcdefé") << QByteArray("abcdef");
    QTest::newRow("three-byte across edge") << QString::fromUtf8("abcde€") << QByteArray("abcde");
    // Four plus four make 8, so the emoji is dropped, and the x behind it is not moved up into the
    // free space.
    QTest::newRow("four-byte across edge") << QString::fromUtf8("abcd😀x") << QByteArray("abcd");
    QTest::newRow("four-byte at edge") << QString::fromUtf8("abc😀x") << QByteArray("abc😀");
    // Three characters take 6 bytes; a fourth would need 8, so one byte of room stays unused.
    QTest::newRow("only wide") << QString::fromUtf8("ééééé") << QByteArray("ééé");
}

void TestCodec::textCutAtCharacterBoundary()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const QByteArray json = QJsonDocument(QJsonObject{{"name", text}, {"names", QJsonArray{text}}})
                                .toJson(QJsonDocument::Compact);
    HelperRecord r = Garbage();
    QVERIFY(ZQConfig_Parse(kHelpers, json.constData(), &r, sizeof r, nullptr));
    QCOMPARE(QByteArray(r.name, static_cast<int>(std::strlen(r.name))), expected);
    // The bytes after the text have to be zero up to the end of the field, not just the first one.
    QCOMPARE(QByteArray(r.name + expected.size(), 8 - static_cast<int>(expected.size())),
             QByteArray(8 - static_cast<int>(expected.size()), '\0'));
    // The 6-byte names of a text list follow the same rule.
    QVERIFY(std::memchr(r.names[0], 0, 6));
    // A sequence cut in the middle would decode to a replacement character and encode to other
    // bytes, so equality shows that the cut fell between characters.
    QVERIFY(QString::fromUtf8(r.names[0]).toUtf8() == QByteArray(r.names[0]));   // valid UTF-8
    QVERIFY(text.toUtf8().startsWith(QByteArray(r.names[0])));
}

void TestCodec::packRefusesImpossibleRecords_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("count above capacity") << 0;
    QTest::newRow("negative count") << 1;
    QTest::newRow("not a number") << 2;
    QTest::newRow("text count above capacity") << 3;
}

void TestCodec::packRefusesImpossibleRecords()
{
    QFETCH(int, fault);
    HelperRecord r;
    std::memset(&r, 0, sizeof r);
    // Each case breaks one rule in an otherwise all-zero record, so the refusal can come from that
    // rule alone.
    switch (fault) {
    // The array holds 3 points; packing 4 would read past its end.
    case 0: r.pointCount = 4; break;
    case 1: r.codeCount = -1; break;
    // JSON has no way to write NaN, so the pack has to fail instead of writing something else.
    case 2: r.filter.minSize = std::numeric_limits<float>::quiet_NaN(); break;
    case 3: r.nameCount = 3; break;
    }
    bool ok = true;
    Pack(kHelpers, &r, sizeof r, 4096, &ok);
    QVERIFY(!ok);
}

// Parse failures of the helpers on texts a device could send.
class TestCodecHelperInput : public QObject
{
    Q_OBJECT
private slots:
    void refuses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("list over capacity") << QByteArray(R"({"points":[{},{},{},{}]})");
        QTest::newRow("fixed array over capacity") << QByteArray(R"({"fixedPoints":[{},{},{},{},{}]})");
        QTest::newRow("list not array") << QByteArray(R"({"points":{"x":1}})");
        QTest::newRow("item not object") << QByteArray(R"({"points":[3]})");
        QTest::newRow("item field wrong") << QByteArray(R"({"points":[{"x":"1"}]})");
        QTest::newRow("uint16 range") << QByteArray(R"({"small":65536})");
        QTest::newRow("uint16 negative") << QByteArray(R"({"small":-1})");
        // 1e39 fits a double but is above the largest float, about 3.4e38, so the range is checked
        // against the type of the field.
        QTest::newRow("float range") << QByteArray(R"({"filter":{"minSize":1e39}})");
        QTest::newRow("flag number") << QByteArray(R"({"on":1})");
        QTest::newRow("text number") << QByteArray(R"({"name":5})");
        QTest::newRow("text list item") << QByteArray(R"({"names":["a",1]})");
        QTest::newRow("nested not object") << QByteArray(R"({"filter":[1]})");
        // The first item is good; one bad item is enough to refuse the whole text.
        QTest::newRow("value not number") << QByteArray(R"({"codes":[1,"2"]})");
        QTest::newRow("values over capacity") << QByteArray(R"({"codes":[1,2,3]})");
    }
    void refuses()
    {
        QFETCH(QByteArray, text);
        HelperRecord r = Garbage();
        QVERIFY(!ZQConfig_Parse(kHelpers, text.constData(), &r, sizeof r, nullptr));
    }
    void acceptsNullAsDefault()
    {
        HelperRecord r = Garbage();
        // -9007199254740993 is -(2^53 + 1), which no double can hold; read through a double it
        // would end in 2.
        QVERIFY(ZQConfig_Parse(kHelpers, R"({"number":null,"points":null,"filter":null,"wide":-9007199254740993})",
                               &r, sizeof r, nullptr));
        QCOMPARE(r.number, 0);
        QCOMPARE(r.pointCount, 0);
        QCOMPARE(r.filter.enable, uint8_t(0));
        QCOMPARE(r.wide, int64_t(-9007199254740993LL));   // 64-bit values keep every digit
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The results are combined with |=, so both classes run and a failure in the first is not
    // hidden by a pass in the second.
    int status = 0;
    {
        TestCodec t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestCodecHelperInput t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_codec.moc"
