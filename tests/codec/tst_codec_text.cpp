// The codec's texts against Qt's JSON: a parse accepts and refuses what
// QJsonDocument::fromJson does (an object at the root); every text the codec
// packs is Qt's compact form, what a QJsonObject holding the record's values
// serialises to, and text values keep every character Qt reads.
#include "CodecJson.h"
#include "ConfigCodecRegistry.h"
#include "RuleRecords.h"
#include "zqconfigsdk.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

// A record kind with one field of each sort that writes numbers and strings.
struct TextRecord {
    // Written and read as an integer, unlike ratio, which follows the rules for doubles.
    int64_t wide;
    uint32_t positive;
    double ratio;
    float single;
    // A fixed array without a count: zeros at its end are left out of the text, zeros before the
    // last value in use are kept.
    float singles[4];
    // Holds 39 bytes of UTF-8 and a terminator.
    char name[40];
    // Gives the number of entries in use in names; an empty string within that count is still
    // written.
    int32_t nameCount;
    char names[2][40];
};

template <class Io, class R>
void codeTextRecord(Io& io, R& r)
{
    io.integer("wide", r.wide);
    io.integer("positive", r.positive);
    io.real("ratio", r.ratio);
    io.real("single", r.single);
    io.values("singles", r.singles);
    io.text("name", r.name);
    io.texts("names", r.names, r.nameCount);
}

KAP_REGISTER_RECORD_CODEC("test.text", TextRecord, codeTextRecord);

// Reads the text with Qt and writes it again in compact form, so a text equal to its result is
// already in Qt's form. The marker for bad input is no JSON, so it cannot match a packed text by
// accident.
QByteArray Canonical(const QByteArray& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    return doc.isNull() ? QByteArray("<not json>") : doc.toJson(QJsonDocument::Compact);
}

// A record kind that reads no field: any object parses.
struct AnyRecord {
    // Gives the record a size to pass to the parse; no codec call touches it.
    int32_t unused;
};

// Describes no field, so whether a parse succeeds depends only on the syntax of the text and on
// its root, not on the type of a value.
template <class Io, class R>
void codeAny(Io&, R&)
{
}

KAP_REGISTER_RECORD_CODEC("test.any", AnyRecord, codeAny);

// Builds depth opening pieces, the inner text, then depth closing pieces: Nested(2, "[", "", "]")
// gives [[]].
QByteArray Nested(int depth, const char* open, const char* inner, const char* close)
{
    QByteArray t;
    for (int i = 0; i < depth; ++i)
        t += open;
    t += inner;
    for (int i = 0; i < depth; ++i)
        t += close;
    return t;
}

// Gives an empty array on a refusal; ok tells the caller which case it was.
QByteArray PackText(const TextRecord& r, bool* ok = nullptr)
{
    char out[4096];
    const bool packed = ZQConfig_Pack("test.text", &r, sizeof r, out, sizeof out);
    if (ok)
        *ok = packed;
    return packed ? QByteArray(out) : QByteArray();
}

TextRecord Empty()
{
    TextRecord r;
    // Clears the whole of each text field, so a test may copy bytes in without adding a
    // terminator.
    std::memset(&r, 0, sizeof r);
    return r;
}

}  // namespace

class TestCodecText : public QObject
{
    Q_OBJECT

private slots:
    void readerAgreesWithQt_data();
    void readerAgreesWithQt();
    void deepNestingIsRefusedWithoutRecursion();
    void numbersWrittenAsQtWrites_data();
    void numbersWrittenAsQtWrites();
    void stringsWrittenAsQtWrites_data();
    void stringsWrittenAsQtWrites();
    void stringsReadAsQtReads_data();
    void stringsReadAsQtReads();
    void textValuesKeptAsQtWrites_data();
    void textValuesKeptAsQtWrites();
    void lastOfDuplicateKeysIsRead();
    void profileTextsPackCanonical();
};

void TestCodecText::readerAgreesWithQt_data()
{
    QTest::addColumn<QByteArray>("text");
    // A doubled backslash reaches the parser as a JSON escape, while a single one with x puts a
    // raw byte in the text. The rows carry no expected result, because readerAgreesWithQt asks Qt
    // for it.
    const char* texts[] = {
        // structure
        "{}", "[]", " \t\r\n{ } \n", "{\"a\":1,\"b\":[1,2,{}],\"c\":{\"d\":[]}}", "[[],[[]],{}]",
        "\xef\xbb\xbf{}", "{}\xef\xbb\xbf", "\xef\xbb\xbf", "", " ", "3", "\"x\"", "null", "true",
        "{", "}", "[", "{\"a\":1", "{\"a\"}", "{\"a\":}", "{\"a\" 1}", "{a:1}", "{'a':1}", "{\"a\":1,}",
        "{,\"a\":1}", "[1,]", "[,1]", "[1 2]", "[1,,2]", "{\"a\":1}x", "{\"a\":1}{}", "[]]", "{}\x0b",
        "\x0c{}", "[1]\x00", "{\"a\":1 \"b\":2}", "{\"a\":1,\"a\":2}", "[null,true,false]", "[nul]",
        "[tru]", "[fals]", "[nulll]", "[True]", "[NaN]", "[Infinity]", "[-Infinity]",
        // numbers
        "[0]", "[-0]", "[-0.0]", "[1.0]", "[1.]", "[.5]", "[-.5]", "[1e5]", "[1E5]", "[1e+5]", "[1e-5]",
        "[1e]", "[1e+]", "[-]", "[+1]", "[01]", "[-01]", "[00]", "[0x1]", "[1.5e300]", "[1e400]",
        "[-1e400]", "[1e-400]", "[5e-324]", "[2.5e-308]", "[9223372036854775807]",
        "[9223372036854775808]", "[-9223372036854775808]", "[-9223372036854775809]",
        "[123456789012345678901234567890]", "[0.1]", "[1.e5]", "[.e5]", "[-e5]", "[1..2]", "[1.2.3]",
        "[1e5e5]", "[--1]", "[1-]", "[ 1 ]", "{\"a\":-}", "{\"a\":0.0000000000000000000001}",
        // strings and escapes
        "[\"\"]", "[\"a\\\"b\"]", "[\"\\\\\"]", "[\"\\/\"]", "[\"\\b\\f\\n\\r\\t\"]", "[\"\\a\"]",
        "[\"\\x41\"]", "[\"\\u0041\"]", "[\"\\u00e9\"]", "[\"\\u00E9\"]", "[\"\\u0000\"]", "[\"\\u00\"]",
        "[\"\\uzzzz\"]", "[\"\\u12\"]", "[\"\\ud83d\\ude00\"]", "[\"\\ud800\"]", "[\"\\udc00x\"]",
        "[\"\\", "[\"\\\"]", "[\"abc]", "[\"a\tb\"]", "[\"a\nb\"]", "[\"\x01\x1f\x7f\"]",
        "[\"\xc3\xa9\"]", "[\"\xe2\x82\xac\"]", "[\"\xf0\x9f\x98\x80\"]", "[\"\xef\xbf\xbe\"]",
        "[\"\xef\xbb\xbfx\"]", "[\"\xc3\"]", "[\"\xc3x\"]", "[\"\x80\"]", "[\"\xbf\"]", "[\"\xc0\x80\"]",
        "[\"\xc1\xbf\"]", "[\"\xe0\x80\xaf\"]", "[\"\xe0\xa0\x80\"]", "[\"\xed\x9f\xbf\"]",
        "[\"\xed\xa0\x80\"]", "[\"\xf0\x80\x80\x80\"]", "[\"\xf0\x90\x80\x80\"]", "[\"\xf4\x8f\xbf\xbf\"]",
        "[\"\xf4\x90\x80\x80\"]", "[\"\xf5\x80\x80\x80\"]", "[\"\xff\"]", "[\"\xe2\x82\"]",
        "[\"\\\xc3\xa9\"]", "[\"\\\xc3\"]", "{\"\xc3\xa9\":1}", "{\"\\u0061\":1,\"a\":2}", "{\"a\":1,\"\\u0061\":2}",
        "{\"\xff\":1}", "[1e16]", "[-1e16]", "[9223372036854775807.0]", "[-9223372036854775810]",
        "[99999999999999999999]", "[-99999999999999999999]", "[\"\xef\xbb\xbf\xef\xbb\xbfx\"]",
        "[\"\xef\xbb\xbfx\\n\"]", "{\"\xef\xbb\xbf\":1}",
    };
    for (const char* t : texts) {
        // Built from a plain pointer, so the entry that ends in a zero byte is stored without it;
        // the row with a zero inside is added separately below.
        const QByteArray text(t);
        // Percent encoding makes a printable row name out of raw and control bytes, and the cut at
        // 60 keeps it short.
        QTest::newRow(text.toPercentEncoding().left(60).constData()) << text;
    }
    // The explicit length keeps the zero byte and what follows it. Read up to the zero, the text
    // is the unfinished "[1,".
    QTest::newRow("nul inside") << QByteArray("[1,\0 2]", 7);
    QTest::newRow("depth 1024") << Nested(1024, "[", "", "]");
    QTest::newRow("depth 1025") << Nested(1025, "[", "", "]");
    // A root array is refused at any depth, so it takes these rows with an object at the root to
    // compare where Qt and the codec stop.
    QTest::newRow("objects 1024") << Nested(1024, "{\"a\":", "1", "}");
    QTest::newRow("objects 1025") << Nested(1025, "{\"a\":", "1", "}");
    // 512 pairs of an array and an object, plus the inner array, make 1025 levels.
    QTest::newRow("mixed 1025") << Nested(512, "[{\"a\":", "[]", "}]");
    QTest::newRow("open brackets only") << QByteArray(3000, '[');
}

void TestCodecText::readerAgreesWithQt()
{
    QFETCH(QByteArray, text);
    // The codec reads a text up to its first zero byte.
    const QByteArray read(text.constData());
    QJsonParseError error{};
    const QJsonDocument qt = QJsonDocument::fromJson(read, &error);
    // The codec takes objects only, so an array that Qt accepts still counts as a refusal.
    const bool qtAccepts = error.error == QJsonParseError::NoError && qt.isObject();
    AnyRecord r{0};
    QCOMPARE(ZQConfig_Parse("test.any", text.constData(), &r, sizeof r, nullptr), qtAccepts);
}

void TestCodecText::deepNestingIsRefusedWithoutRecursion()
{
    // Far past the limit: refused, and the parse does not recurse per level.
    AnyRecord any{0};
    // The root is an object, so the refusal has to come from the arrays nested under "a". A parser
    // that called itself once per level could exhaust the stack on 200000 of them.
    QVERIFY(!ZQConfig_Parse("test.any", ("{\"a\":" + Nested(200000, "[", "", "]") + "}").constData(), &any,
                            sizeof any, nullptr));
    TextRecord r = Empty();
    // The same with nested objects, and under the key of a described text field, so the path that
    // reads a field is covered as well as the one that skips a value.
    QVERIFY(!ZQConfig_Parse("test.text", Nested(200000, "{\"name\":", "1", "}").constData(), &r, sizeof r, nullptr));
}

void TestCodecText::numbersWrittenAsQtWrites_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QByteArray>("expected");
    // Up to this size every whole number has an exact double, and whole values are written in
    // full; above it the exponent form can appear.
    const double exact = 9007199254740992.0;   // 2^53
    QTest::newRow("tenth") << 0.1 << QByteArray("0.1");
    QTest::newRow("whole") << 3.0 << QByteArray("3");
    QTest::newRow("negative whole") << -12.0 << QByteArray("-12");
    QTest::newRow("half") << -1.5 << QByteArray("-1.5");
    QTest::newRow("1e20") << 1e20 << QByteArray("1e+20");
    QTest::newRow("1e21") << 1e21 << QByteArray("1e+21");
    QTest::newRow("1e15") << 1e15 << QByteArray("1000000000000000");
    // Above 2^53, so it takes the exponent form, while 1e15 in the row before is below and keeps
    // all its zeros.
    QTest::newRow("1e16") << 1e16 << QByteArray("1e+16");
    QTest::newRow("2^53") << exact << QByteArray("9007199254740992");
    QTest::newRow("-2^53") << -exact << QByteArray("-9007199254740992");
    // Doubles are 2 apart here, so exact + 1 could not be represented. The value is written
    // without an exponent because it needs all 16 digits.
    QTest::newRow("past 2^53") << exact + 2 << QByteArray("9007199254740994");
    // Just above 2^53, about 9.007e15, and so in exponent form; 9e15 in the next row is just below
    // and written in full.
    QTest::newRow("9.1e15") << 9.1e15 << QByteArray("9.1e+15");
    QTest::newRow("9e15") << 9e15 << QByteArray("9000000000000000");
    // Only the 17 digits needed to identify the double are written, and zeros fill the rest.
    QTest::newRow("large digits") << 1234567890123456789.0 << QByteArray("1234567890123456800");
    // The exponent has at least two digits. The form already starts at 0.0001, written 1e-04,
    // while 0.001 stays a plain decimal.
    QTest::newRow("1e-7") << 1e-7 << QByteArray("1e-07");
    QTest::newRow("0.0001") << 0.0001 << QByteArray("1e-04");
    QTest::newRow("0.001") << 0.001 << QByteArray("0.001");
    QTest::newRow("smallest") << 5e-324 << QByteArray("5e-324");
    QTest::newRow("subnormal") << 2.5e-308 << QByteArray("2.5e-308");
    QTest::newRow("largest") << std::numeric_limits<double>::max() << QByteArray("1.7976931348623157e+308");
    // Widening the float keeps its rounding error, which then shows up in the digits of the
    // double.
    QTest::newRow("float tenth") << double(0.1f) << QByteArray("0.10000000149011612");
    QTest::newRow("thirds") << 1.0 / 3 << QByteArray("0.3333333333333333");
    QTest::newRow("123456.789") << 123456.789 << QByteArray("123456.789");
}

void TestCodecText::numbersWrittenAsQtWrites()
{
    QFETCH(double, ratio);
    QFETCH(QByteArray, expected);
    TextRecord r = Empty();
    r.ratio = ratio;
    r.singles[1] = -0.0f;   // a zero inside a fixed array is kept, as Qt writes it
    // The last value in use, at index 2. The zero at index 3 is dropped, so the expected array has
    // three items.
    r.singles[2] = 0.75f;
    bool ok = false;
    const QByteArray text = PackText(r, &ok);
    QVERIFY(ok);
    // What a QJsonObject holding the same values serialises to.
    const QJsonObject object{{"ratio", ratio},
                             {"singles", QJsonArray{0.0, double(-0.0f), double(r.singles[2])}}};
    QCOMPARE(text, QJsonDocument(object).toJson(QJsonDocument::Compact));
    // "ratio" sorts before "singles", so it opens the text. The comma after the expected digits
    // keeps a longer number from matching.
    QVERIFY(text.startsWith("{\"ratio\":" + expected + ","));
    // Qt's canonical form of the text too, but for one quirk of Qt's: a whole
    // double past 2^53 is written with an exponent (1e+16) yet read back as
    // an integer and written again in full (10000000000000000).
    if (std::fabs(ratio) <= 9007199254740992.0 || ratio != std::trunc(ratio) || std::fabs(ratio) >= 9.3e18)
        QCOMPARE(Canonical(text), text);
    TextRecord back = Empty();
    QVERIFY(ZQConfig_Parse("test.text", text.constData(), &back, sizeof back, nullptr));
    // An exact comparison on purpose: the digits written have to identify the same double.
    QCOMPARE(back.ratio, ratio);
}

void TestCodecText::stringsWrittenAsQtWrites_data()
{
    // The raw bytes of a record field, not JSON: some rows are not valid UTF-8, and a pack still
    // has to write them as Qt would.
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << QByteArray("Rule1");
    QTest::newRow("quote and backslash") << QByteArray("a\"b\\c");
    QTest::newRow("slash") << QByteArray("a/b</c>");
    QTest::newRow("controls") << QByteArray("\x01\x08\x09\x0a\x0b\x0c\x0d\x1b\x1f");
    // The literal is split because b is a hex digit and would otherwise become part of the \x7f
    // escape.
    QTest::newRow("delete") << QByteArray("a\x7f" "b");
    QTest::newRow("two-byte") << QByteArray("caf\xc3\xa9");
    QTest::newRow("three-byte") << QByteArray("\xe8\xa7\x84\xe5\x88\x99");
    QTest::newRow("four-byte") << QByteArray("\xf0\x9f\x98\x80!");
    QTest::newRow("noncharacter") << QByteArray("\xef\xbf\xbe");
    QTest::newRow("leading byte order mark") << QByteArray("\xef\xbb\xbfname");
    QTest::newRow("only a byte order mark") << QByteArray("\xef\xbb\xbf");
    // The first two bytes of a three-byte character, as a cut in the wrong place would leave them.
    QTest::newRow("cut sequence") << QByteArray("ab\xe2\x82");
    QTest::newRow("stray continuation") << QByteArray("a\x80z");
    QTest::newRow("overlong") << QByteArray("\xc0\xaf");
    QTest::newRow("surrogate bytes") << QByteArray("\xed\xa0\x80x");
    QTest::newRow("invalid bytes") << QByteArray("\xff\xfe");
    // 39 bytes leave just the one zero that ends the field.
    QTest::newRow("full field") << QByteArray(39, 'x');
}

void TestCodecText::stringsWrittenAsQtWrites()
{
    QFETCH(QByteArray, field);
    TextRecord r = Empty();
    std::memcpy(r.name, field.constData(), std::size_t(field.size()));
    // Goes into the second entry, with the first left empty, to show that an empty string inside
    // the count keeps its place.
    std::memcpy(r.names[1], field.constData(), std::size_t(field.size()));
    r.nameCount = 2;
    bool ok = false;
    const QByteArray text = PackText(r, &ok);
    QVERIFY(ok);
    // A QJsonObject holding the field's text as Qt reads it from the field.
    const QString s = CodecJson::fieldText(r.name, sizeof r.name);
    QJsonObject object{{"names", QJsonArray{QString(), s}}};
    // A text field on its own is left out when it is empty, unlike an empty item in a list, so the
    // expected object follows the same rule.
    if (!s.isEmpty())
        object.insert("name", s);
    QCOMPARE(text, QJsonDocument(object).toJson(QJsonDocument::Compact));
    // Qt writes a leading U+FEFF as its bytes, which its reader then takes
    // for a byte order mark and drops: such a text is not Qt's form of itself.
    if (!field.startsWith("\xef\xbb\xbf"))
        QCOMPARE(Canonical(text), text);
}

void TestCodecText::stringsReadAsQtReads_data()
{
    // Each value includes its quotes, so it can be placed in a text unchanged.
    QTest::addColumn<QByteArray>("json");   // the string as it stands in the text
    QTest::newRow("plain") << QByteArray("\"Rule1\"");
    QTest::newRow("escapes") << QByteArray("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"");
    // JSON does not define these two escapes; the expected result comes from what Qt makes of
    // them.
    QTest::newRow("unknown escape") << QByteArray("\"\\a\\q\"");
    QTest::newRow("unicode escapes") << QByteArray("\"\\u0041\\u00e9\\u20AC\"");
    QTest::newRow("surrogate pair") << QByteArray("\"\\ud83d\\ude00\"");
    QTest::newRow("lone surrogates") << QByteArray("\"a\\ud800b\\udc00\"");
    QTest::newRow("escaped nul") << QByteArray("\"a\\u0000b\"");
    QTest::newRow("raw controls") << QByteArray("\"a\tb\nc\x01\"");
    QTest::newRow("utf-8") << QByteArray("\"\xe8\xa7\x84\xe5\x88\x99\xf0\x9f\x98\x80\"");
    QTest::newRow("byte order mark") << QByteArray("\"\xef\xbb\xbfx\"");
    QTest::newRow("two byte order marks") << QByteArray("\"\xef\xbb\xbf\xef\xbb\xbfx\"");
    QTest::newRow("byte order mark and escape") << QByteArray("\"\xef\xbb\xbfx\\n\"");
    QTest::newRow("byte order mark inside") << QByteArray("\"x\xef\xbb\xbf\"");
    QTest::newRow("escaped byte order mark") << QByteArray("\"\\ufeffx\"");
    // The backslash stands before the first byte of a two-byte character whose second byte is
    // missing.
    QTest::newRow("escaped lead byte") << QByteArray("\"x\\\xc3\"");
    QTest::newRow("cut in a character") << QByteArray("\"0123456789012345678901234567890123456\xc3\xa9\"");
    QTest::newRow("escapes and utf-8") << QByteArray("\"\\n\xc3\xa9\\u00e9\"");
}

void TestCodecText::stringsReadAsQtReads()
{
    QFETCH(QByteArray, json);
    // The same string is read once as a single field and once as a list item, so both ways of
    // reading have to agree with Qt.
    const QByteArray text = "{\"name\":" + json + ",\"names\":[" + json + "]}";
    const QJsonDocument qt = QJsonDocument::fromJson(text);
    QVERIFY(!qt.isNull());
    // What the codec used to do: the string as Qt reads it, copied as UTF-8.
    char expected[40];
    CodecJson::copyText(qt.object().value("name").toString(), expected, sizeof expected);
    TextRecord r = Empty();
    // All 40 bytes are compared below, so this fill shows that the bytes after the text are
    // cleared too.
    std::memset(r.name, 0x5a, sizeof r.name);
    QVERIFY(ZQConfig_Parse("test.text", text.constData(), &r, sizeof r, nullptr));
    QCOMPARE(QByteArray(r.name, sizeof r.name), QByteArray(expected, sizeof expected));
    QCOMPARE(QByteArray(r.names[0], sizeof r.names[0]), QByteArray(expected, sizeof expected));
}

void TestCodecText::textValuesKeptAsQtWrites_data()
{
    QTest::addColumn<QByteArray>("value");   // the string as it stands in the text
    QTest::addColumn<QByteArray>("field");   // the bytes the record holds
    // Written as an escape, U+FEFF is a character of the text and is kept; it is not taken for a
    // byte order mark.
    QTest::newRow("leading U+FEFF") << QByteArray("\"\\ufeffRule1\"") << QByteArray("\xef\xbb\xbfRule1");
    QTest::newRow("only U+FEFF") << QByteArray("\"\\ufeff\"") << QByteArray("\xef\xbb\xbf");
    // 0xD800 splits into the bits 1101, 100000 and 000000, which gives the bytes ed a0 80.
    QTest::newRow("lone high surrogate") << QByteArray("\"\\ud800\"") << QByteArray("\xed\xa0\x80");
    QTest::newRow("lone low surrogate inside") << QByteArray("\"a\\udc00b\"") << QByteArray("a\xed\xb0\x80" "b");
    // A low surrogate followed by a high one forms no pair, so each takes three bytes. The next
    // row has them in the right order, and they join into one four-byte character.
    QTest::newRow("reversed pair") << QByteArray("\"\\ude00\\ud83d\"") << QByteArray("\xed\xb8\x80\xed\xa0\xbd");
    QTest::newRow("pair") << QByteArray("\"\\ud83d\\ude00\"") << QByteArray("\xf0\x9f\x98\x80");
}

void TestCodecText::textValuesKeptAsQtWrites()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, field);
    // The value is the second list item, after a plain one, so it is also read at a place other
    // than the start. The keys are in sorted order already, as the comparison with Qt's output
    // needs.
    const QByteArray text = "{\"name\":" + value + ",\"names\":[\"x\"," + value + "]}";
    const QJsonDocument qt = QJsonDocument::fromJson(text);
    QVERIFY(qt.isObject());
    TextRecord r = Empty();
    QVERIFY(ZQConfig_Parse("test.text", text.constData(), &r, sizeof r, nullptr));
    // The record holds the value: its UTF-8 bytes, a lone surrogate in the
    // three bytes UTF-8 gives its code unit; reading the field gives it back.
    QCOMPARE(QByteArray(r.name), field);
    QCOMPARE(QByteArray(r.names[1]), field);
    QCOMPARE(CodecJson::fieldText(r.name, sizeof r.name), qt.object().value("name").toString());
    // Packed, it is what Qt writes for the same text.
    bool ok = false;
    const QByteArray packed = PackText(r, &ok);
    QVERIFY(ok);
    // Shows that nothing was lost on the way through the record, the lone surrogates included.
    QCOMPARE(packed, qt.toJson(QJsonDocument::Compact));
}

void TestCodecText::lastOfDuplicateKeysIsRead()
{
    TextRecord r = Empty();
    QVERIFY(ZQConfig_Parse("test.text", R"({"wide":1,"name":"a","wide":2,"\u006eame":"b"})", &r, sizeof r, nullptr));
    QCOMPARE(r.wide, int64_t(2));
    QCOMPARE(QByteArray(r.name), QByteArray("b"));
    // A null last value reads as absent, as Qt keeps the null.
    // Qt reads a key's leading byte order mark as no part of it, but keeps
    // both members then; the record holds the value Qt's object gives.
    const char* marked = "{\"wide\":1,\"\xef\xbb\xbfwide\":3}";
    QVERIFY(ZQConfig_Parse("test.text", marked, &r, sizeof r, nullptr));
    QCOMPARE(r.wide, int64_t(QJsonDocument::fromJson(marked).object().value("wide").toInteger()));
    QVERIFY(ZQConfig_Parse("test.text", R"({"wide":1,"wide":null})", &r, sizeof r, nullptr));
    // The record still held the value of the parse before, so 0 shows that the null cleared it.
    QCOMPARE(r.wide, int64_t(0));
    // The envelope too: the last "params" is the one read.
    QVERIFY(ZQConfig_Parse("test.text", R"({"params":{"wide":5},"params":{"wide":6}})", &r, sizeof r, nullptr));
    QCOMPARE(r.wide, int64_t(6));
    // The last "params" is 7, which cannot be unwrapped, and "wide" at the root is a string. Going
    // back to the first "params" would have parsed as 5, so a refusal shows that it is not used.
    QVERIFY(!ZQConfig_Parse("test.text", R"({"params":{"wide":5},"wide":"x","params":7})", &r, sizeof r, nullptr));
}

void TestCodecText::profileTextsPackCanonical()
{
    // Every text of every device profile, for every name the codec knows:
    // what it packs is Qt's canonical compact form of itself, and of the text.
    const QDir dir(QString::fromLocal8Bit(qgetenv("KAP_DEVICES_DIR")));
    const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
    // A directory without profiles has to fail here; otherwise the loops would run zero times and
    // the test would pass.
    QVERIFY(!files.isEmpty());
    // Room for 32 rules, allocated once and lent to every rule record in turn. It is declared
    // outside the loops so that it outlives those records.
    std::unique_ptr<char[]> rules(new char[std::size_t(32) * KAP_RULE_ENTRY_SIZE]);
    // 1 MiB for a packed text, on the heap because it would be large for a stack.
    std::unique_ptr<char[]> packed(new char[1 << 20]);
    int texts = 0;
    for (const QString& file : files) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        for (const char* section : {"caps", "configs"}) {
            // A profile without this section gives an empty object, so the loop below has nothing
            // to do.
            const QJsonObject names = root.value(QLatin1String(section)).toObject();
            for (auto n = names.begin(); n != names.end(); ++n) {
                const QByteArray name = n.key().toUtf8();
                const ConfigCodecEntry* entry = ConfigCodecRegistry::find(name.constData());
                // Profiles may hold names that have no codec; these are passed over and not
                // counted.
                if (!entry)
                    continue;
                const QJsonObject channels = n.value().toObject();
                for (auto c = channels.begin(); c != channels.end(); ++c) {
                    if (!c.value().isObject())
                        continue;
                    // Written again by Qt in compact form, so the layout of the profile file plays
                    // no part in the comparison.
                    const QByteArray text = QJsonDocument(c.value().toObject()).toJson(QJsonDocument::Compact);
                    // File, name and channel, to point a failure message at the one text out of
                    // many.
                    const QByteArray where = (file + ':' + n.key() + ':' + c.key()).toUtf8();
                    // The record type is known only to the registry entry, so the pointer is void
                    // and needs its own deleter. The deleter keeps the entry, because
                    // destroyRecord needs it along with the record.
                    std::unique_ptr<void, std::function<void(void*)>> record(
                        ConfigCodecRegistry::createRecord(*entry),
                        [entry](void* p) { ConfigCodecRegistry::destroyRecord(*entry, p); });
                    // Rules go into memory that the caller lends, so the pointer and the size in
                    // bytes have to be set before the parse. The size check makes sure that the
                    // cast below fits the record that was created.
                    if (name == "VideoAnalyseRule" && entry->recordSize == sizeof(AnalyseRuleRecord)) {
                        auto* holder = static_cast<AnalyseRuleRecord*>(record.get());
                        holder->ruleBuffer = rules.get();
                        holder->bufferSize = 32 * KAP_RULE_ENTRY_SIZE;
                    }
                    const int size = int(entry->recordSize);
                    QVERIFY2(ZQConfig_Parse(name.constData(), text.constData(), record.get(), size, nullptr),
                             where.constData());
                    QVERIFY2(ZQConfig_Pack(name.constData(), record.get(), size, packed.get(), 1 << 20),
                             where.constData());
                    const QByteArray out(packed.get());
                    // The packed text has to be in Qt's form by itself, apart from the comparison
                    // with the profile below.
                    QVERIFY2(Canonical(out) == out, where.constData());
                    const QJsonObject inner = c.value().toObject().value("params").toObject();
                    const bool envelope = c.value().toObject().contains("params") && c.value().toObject().contains("id");
                    // For an enveloped text only the inner object is expected back, because the
                    // record does not hold the "id" around it.
                    const QByteArray source = envelope ? QJsonDocument(inner).toJson(QJsonDocument::Compact) : text;
                    // The strictest check here: a key in a profile that its codec does not
                    // describe, or a default value written out in the profile, makes the two texts
                    // differ.
                    QVERIFY2(out == source, (where + ": " + out).constData());
                    ++texts;
                }
            }
        }
    }
    // Files may exist and still hold no name the codec knows, so at least one text has to have
    // been compared.
    QVERIFY(texts > 0);
}

QTEST_GUILESS_MAIN(TestCodecText)
#include "tst_codec_text.moc"
