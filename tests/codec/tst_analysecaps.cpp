// Codec of the analytics capability record: scenes with their rule
// capabilities, and the refusals of texts that do not fit the record.
#include "AnalyseCapsRecords.h"
#include "zqconfigsdk.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {
const char* const kName = "devVideoAnalyse.getCaps";
constexpr int kSize = int(sizeof(tagVideoAnalyseCaps));

bool parse(const QByteArray& text, tagVideoAnalyseCaps* caps)
{
    int reserved = -1;
    return ZQConfig_Parse(kName, text.constData(), caps, kSize, &reserved);
}
}  // namespace

class TestAnalyseCaps : public QObject
{
    Q_OBJECT
private slots:
    void sceneCapsRoundTrip();
    void refusedTexts_data();
    void refusedTexts();
};

void TestAnalyseCaps::sceneCapsRoundTrip()
{
    auto caps = std::make_unique<tagVideoAnalyseCaps>();
    const QByteArray text =
        R"({"maxRules":10,"maxRegionPoints":20,"scenes":[{"sceneName":"Normal","ruleCaps":[)"
        R"({"ruleType":2,"objectTypes":["Human","Vehicle"],"actions":["Cross"],"supportTriggerPosition":true},)"
        R"({"ruleType":9,"objectTypes":["Human"],"actions":["Inside"],"detectTypes":["FastMove"]}]},)"
        R"({"sceneName":"ATM"}]})";
    QVERIFY(parse(text, caps.get()));
    QCOMPARE(caps->maxRules, 10);
    QCOMPARE(caps->maxRegionPoints, 20);
    QCOMPARE(caps->sceneCapsNum, 2);
    QCOMPARE(QByteArray(caps->sceneCaps[0].sceneName), QByteArray("Normal"));
    QCOMPARE(caps->sceneCaps[0].ruleCapsNum, 2);
    QCOMPARE(caps->sceneCaps[0].ruleCaps[0].ruleType, 2);
    QCOMPARE(caps->sceneCaps[0].ruleCaps[0].objectTypeNum, 2);
    QCOMPARE(QByteArray(caps->sceneCaps[0].ruleCaps[0].objectTypes[1]), QByteArray("Vehicle"));
    QCOMPARE(caps->sceneCaps[0].ruleCaps[0].supportTriggerPosition, 1);
    QCOMPARE(QByteArray(caps->sceneCaps[0].ruleCaps[1].detectTypes[0]), QByteArray("FastMove"));
    QCOMPARE(QByteArray(caps->sceneCaps[1].sceneName), QByteArray("ATM"));

    std::vector<char> packed(524288);
    QVERIFY(ZQConfig_Pack(kName, caps.get(), kSize, packed.data(), int(packed.size())));
    auto again = std::make_unique<tagVideoAnalyseCaps>();
    QVERIFY(parse(QByteArray(packed.data()), again.get()));
    QVERIFY(std::memcmp(caps.get(), again.get(), sizeof(tagVideoAnalyseCaps)) == 0);
}

void TestAnalyseCaps::refusedTexts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("number beyond int32") << QByteArray(R"({"maxRules":1e300})");
    QTest::newRow("negative beyond int32") << QByteArray(R"({"maxRegionPoints":-3000000000})");
    QTest::newRow("not an integer") << QByteArray(R"({"maxRules":1.5})");
    QTest::newRow("text for a number") << QByteArray(R"({"maxRules":"10"})");
    QTest::newRow("scenes not a list") << QByteArray(R"({"scenes":{"sceneName":"Normal"}})");
    QTest::newRow("nine scenes") << QByteArray(R"({"scenes":[{},{},{},{},{},{},{},{},{}]})");
    QTest::newRow("bad scene") << QByteArray(R"({"scenes":[{"ruleCaps":7}]})");
    QTest::newRow("not an object") << QByteArray(R"([1,2])");
}

void TestAnalyseCaps::refusedTexts()
{
    QFETCH(QByteArray, text);
    auto caps = std::make_unique<tagVideoAnalyseCaps>();
    QVERIFY(!parse(text, caps.get()));
}

QTEST_GUILESS_MAIN(TestAnalyseCaps)
#include "tst_analysecaps.moc"
