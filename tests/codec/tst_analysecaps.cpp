// Codec of the analytics capability record: scenes with their rule
// capabilities, held as many as the text has, and the refusals of texts
// that do not fit the record's capacities.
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

bool sameScene(const tagSceneCaps& a, const tagSceneCaps& b)
{
    if (std::memcmp(a.sceneName, b.sceneName, sizeof a.sceneName) != 0 || a.ruleCapsNum != b.ruleCapsNum
        || a.ruleCaps.size() != b.ruleCaps.size() || a.supportPixelMode != b.supportPixelMode
        || a.supportMetricMode != b.supportMetricMode
        || a.supportCalibratedPixelMode != b.supportCalibratedPixelMode
        || std::memcmp(a.trafficSceneType, b.trafficSceneType, sizeof a.trafficSceneType) != 0
        || a.laneDetailMode != b.laneDetailMode)
        return false;
    for (std::size_t i = 0; i < a.ruleCaps.size(); ++i) {
        if (std::memcmp(&a.ruleCaps[i], &b.ruleCaps[i], sizeof(tagRuleCaps)) != 0)
            return false;
    }
    return true;
}

bool sameCaps(const tagVideoAnalyseCaps& a, const tagVideoAnalyseCaps& b)
{
    if (a.maxRules != b.maxRules || a.maxRegionPoints != b.maxRegionPoints
        || a.sceneCapsNum != b.sceneCapsNum || a.sceneCaps.size() != b.sceneCaps.size())
        return false;
    for (std::size_t i = 0; i < a.sceneCaps.size(); ++i) {
        if (!sameScene(a.sceneCaps[i], b.sceneCaps[i]))
            return false;
    }
    return true;
}

QByteArray ruleCapsList(int count)
{
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QByteArray(R"({"ruleType":)") + QByteArray::number(i + 1) + "}";
    return list;
}
}  // namespace

class TestAnalyseCaps : public QObject
{
    Q_OBJECT
private slots:
    void sceneCapsRoundTrip();
    void holdsWhatTheDeviceSent();
    void entriesStayWhereTheyAre();
    void capacityIsALimit();
    void countPastCapacityDoesNotPack();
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
    QVERIFY(sameCaps(*caps, *again));
}

void TestAnalyseCaps::holdsWhatTheDeviceSent()
{
    // The record is small; its entries take memory only as the text has them.
    QVERIFY(sizeof(tagVideoAnalyseCaps) < 1024);
    auto caps = std::make_unique<tagVideoAnalyseCaps>();
    QVERIFY(parse(R"({"scenes":[{"sceneName":"Normal","ruleCaps":[{"ruleType":2},{"ruleType":3}]},)"
                  R"({"sceneName":"ATM"}]})",
                  caps.get()));
    QCOMPARE(caps->sceneCaps.size(), std::size_t(2));
    QCOMPARE(caps->sceneCaps[0].ruleCaps.size(), std::size_t(2));
    QCOMPARE(caps->sceneCaps[1].ruleCaps.size(), std::size_t(0));
    // A second parse into the same record leaves nothing of the first.
    QVERIFY(parse(R"({"scenes":[{"sceneName":"Traffic","ruleCaps":[{"ruleType":7}]}]})", caps.get()));
    QCOMPARE(caps->sceneCapsNum, 1);
    QCOMPARE(caps->sceneCaps.size(), std::size_t(1));
    QCOMPARE(QByteArray(caps->sceneCaps[0].sceneName), QByteArray("Traffic"));
    QCOMPARE(caps->sceneCaps[0].ruleCapsNum, 1);
    QCOMPARE(caps->sceneCaps[0].ruleCaps[0].ruleType, 7);
    // Past the entries held reads as empty, as the zeroed array did.
    const tagVideoAnalyseCaps& read = *caps;
    QCOMPARE(read.sceneCaps[1].ruleCapsNum, 0);
    QCOMPARE(read.sceneCaps[0].ruleCaps[5].ruleType, 0);
    QCOMPARE(caps->sceneCaps.size(), std::size_t(1));
    QVERIFY(parse("{}", caps.get()));
    QCOMPARE(caps->sceneCapsNum, 0);
    QVERIFY(caps->sceneCaps.empty());
}

void TestAnalyseCaps::entriesStayWhereTheyAre()
{
    // Pages keep pointers to the current scene and rule capability, as they
    // did into the arrays: a new parse, more entries and a reset by
    // assignment leave them valid, showing the new content.
    auto caps = std::make_unique<tagVideoAnalyseCaps>();
    QVERIFY(parse(R"({"scenes":[{"sceneName":"Normal","ruleCaps":[{"ruleType":2}]}]})", caps.get()));
    const tagSceneCaps* scene = &caps->sceneCaps[0];
    const tagRuleCaps* rule = &caps->sceneCaps[0].ruleCaps[0];
    const QByteArray many = R"({"scenes":[{"sceneName":"ATM","ruleCaps":[)" + ruleCapsList(40) + R"(]},)"
        + R"({"sceneName":"Traffic"},{"sceneName":"Face"},{"sceneName":"Other"}]})";
    QVERIFY(parse(many, caps.get()));
    QCOMPARE(&caps->sceneCaps[0], scene);
    QCOMPARE(&caps->sceneCaps[0].ruleCaps[0], rule);
    QCOMPARE(QByteArray(scene->sceneName), QByteArray("ATM"));
    QCOMPARE(rule->ruleType, 1);
    QCOMPARE(scene->ruleCaps[39].ruleType, 40);
    const tagSceneCaps* fourth = &caps->sceneCaps[3];
    *caps = tagVideoAnalyseCaps{};
    QCOMPARE(caps->sceneCapsNum, 0);
    QCOMPARE(scene->ruleCapsNum, 0);
    QCOMPARE(rule->ruleType, 0);
    QCOMPARE(fourth->sceneName[0], '\0');
    // A copy is a deep copy.
    QVERIFY(parse(many, caps.get()));
    tagVideoAnalyseCaps copy = *caps;
    caps->sceneCaps[0].ruleCaps[0].ruleType = 99;
    QCOMPARE(copy.sceneCaps[0].ruleCaps[0].ruleType, 1);
    QCOMPARE(copy.sceneCaps[0].ruleCaps.size(), std::size_t(40));
}

void TestAnalyseCaps::capacityIsALimit()
{
    auto caps = std::make_unique<tagVideoAnalyseCaps>();
    const QByteArray full = R"({"scenes":[{"sceneName":"Normal","ruleCaps":[)" + ruleCapsList(KAP_MAX_RULE_CAPS) + "]}]}";
    QVERIFY(parse(full, caps.get()));
    QCOMPARE(caps->sceneCaps[0].ruleCapsNum, KAP_MAX_RULE_CAPS);
    QCOMPARE(caps->sceneCaps[0].ruleCaps[KAP_MAX_RULE_CAPS - 1].ruleType, KAP_MAX_RULE_CAPS);
    const QByteArray over = R"({"scenes":[{"sceneName":"Normal","ruleCaps":[)" + ruleCapsList(KAP_MAX_RULE_CAPS + 1) + "]}]}";
    QVERIFY(!parse(over, caps.get()));
    // Writing past the capacity never reaches outside the list.
    tagSceneCaps scene{};
    scene.ruleCaps[KAP_MAX_RULE_CAPS].ruleType = 5;
    QCOMPARE(scene.ruleCaps.size(), std::size_t(0));
    QCOMPARE(std::as_const(scene).ruleCaps[KAP_MAX_RULE_CAPS].ruleType, 0);
}

void TestAnalyseCaps::countPastCapacityDoesNotPack()
{
    std::vector<char> packed(524288);
    tagVideoAnalyseCaps caps;
    caps.sceneCapsNum = 1;
    caps.sceneCaps[0].ruleCapsNum = KAP_MAX_RULE_CAPS + 1;
    QVERIFY(!ZQConfig_Pack(kName, &caps, kSize, packed.data(), int(packed.size())));
    caps.sceneCaps[0].ruleCapsNum = -1;
    QVERIFY(!ZQConfig_Pack(kName, &caps, kSize, packed.data(), int(packed.size())));
    caps.sceneCapsNum = KAP_MAX_ANALYSE_SCENES + 1;
    caps.sceneCaps[0].ruleCapsNum = 0;
    QVERIFY(!ZQConfig_Pack(kName, &caps, kSize, packed.data(), int(packed.size())));
    // Filled by index as a page fills it: the entries written are packed.
    caps.sceneCapsNum = 1;
    qstrncpy(caps.sceneCaps[0].sceneName, "Normal", KAP_RULE_NAME_LEN);
    caps.sceneCaps[0].ruleCapsNum = 1;
    caps.sceneCaps[0].ruleCaps[0].ruleType = 3;
    QVERIFY(ZQConfig_Pack(kName, &caps, kSize, packed.data(), int(packed.size())));
    QCOMPARE(QByteArray(packed.data()), QByteArray(R"({"scenes":[{"ruleCaps":[{"ruleType":3}],"sceneName":"Normal"}]})"));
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
