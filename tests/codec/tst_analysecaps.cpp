// Codec of the analytics capability record: scenes with their rule
// capabilities, held as many as the text has, and the refusals of texts
// that do not fit the record's capacities; and the other records whose
// entries are held as many as the text has.
#include "AnalyseCapsRecords.h"
#include "ConfigCodecRegistry.h"
#include "GlobalRecords.h"
#include "MasterSlaveRecords.h"
#include "TrafficRecords.h"
#include "zqconfigsdk.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <functional>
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
// The records beside the capability record that hold their entries in a
// list, each with one numeric field to tell entries apart.
enum ListRecord { FlowLanes, Modules, GlobalLanes, CalibrateAreas, TrackerCaps, TrackerGlobal };

QByteArray listItem(int kind, int i)
{
    const QByteArray n = QByteArray::number(i + 1);
    switch (kind) {
    case FlowLanes: return R"({"period":)" + n + "}";
    case Modules: return R"({"sensitivity":)" + n + "}";
    case GlobalLanes: return R"({"number":)" + n + "}";
    case CalibrateAreas: return R"({"valid":)" + n + "}";
    default: return R"({"cameraType":")" + n + R"("})";
    }
}

// Entries the list holds, the record's count field, and the numeric field of
// entry i.
struct Held {
    std::size_t size = 0;
    int count = 0;
    int mark = 0;
};

Held heldOf(int kind, const void* record, std::size_t i)
{
    switch (kind) {
    case FlowLanes: {
        const auto& r = *static_cast<const TrafficFlowStatRecord*>(record);
        return {r.entries.size(), r.entryNum, r.entries[i].period};
    }
    case Modules: {
        const auto& r = *static_cast<const AnalyseModuleRecord*>(record);
        return {r.modules.size(), r.moduleNum, r.modules[i].sensitivity};
    }
    case GlobalLanes: {
        const auto& r = *static_cast<const AnalyseGlobalRecord*>(record);
        return {r.lanes.size(), r.laneNum, r.lanes[i].number};
    }
    case CalibrateAreas: {
        const auto& r = *static_cast<const AnalyseGlobalRecord*>(record);
        return {r.calibrateAreas.size(), r.calibrateAreaNum, r.calibrateAreas[i].valid};
    }
    case TrackerCaps: {
        const auto& r = *static_cast<const MasterSlaveTrackerCapsRecord*>(record);
        return {r.cameraTypes.size(), r.cameraTypeNum, std::atoi(r.cameraTypes[i].cameraType)};
    }
    default: {
        const auto& r = *static_cast<const MasterSlaveTrackerGlobalRecord*>(record);
        return {r.cameraTypes.size(), r.cameraTypeNum, std::atoi(r.cameraTypes[i].cameraType)};
    }
    }
}
}  // namespace

class TestAnalyseCaps : public QObject
{
    Q_OBJECT
private slots:
    void sceneCapsRoundTrip();
    void holdsWhatTheDeviceSent();
    void listRecordsHoldWhatTheDeviceSent_data();
    void listRecordsHoldWhatTheDeviceSent();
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

void TestAnalyseCaps::listRecordsHoldWhatTheDeviceSent_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("capacity");
    QTest::newRow("flow lanes") << QByteArray("TrafficFlowStat") << QByteArray("lanes") << int(FlowLanes)
                                << KAP_MAX_FLOW_LANES;
    QTest::newRow("modules") << QByteArray("VideoAnalyseModule") << QByteArray("modules") << int(Modules)
                             << KAP_MAX_ANALYSE_MODULES;
    QTest::newRow("global lanes") << QByteArray("VideoAnalyseGlobal") << QByteArray("lanes")
                                  << int(GlobalLanes) << KAP_MAX_LANES;
    QTest::newRow("calibration areas") << QByteArray("VideoAnalyseGlobal") << QByteArray("calibrateAreas")
                                       << int(CalibrateAreas) << KAP_MAX_CALIBRATE_AREAS;
    QTest::newRow("tracker caps") << QByteArray("capsManager.get&MasterSlaveTracker")
                                  << QByteArray("cameraTypes") << int(TrackerCaps) << KAP_MAX_TRACKER_TYPES;
    QTest::newRow("tracker global") << QByteArray("MasterSlaveTrackerGlobal") << QByteArray("cameraTypes")
                                    << int(TrackerGlobal) << KAP_MAX_TRACKER_TYPES;
}

// The record is small and holds as many entries as the last text had; its
// capacity is a limit the parse checks.
void TestAnalyseCaps::listRecordsHoldWhatTheDeviceSent()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, key);
    QFETCH(int, kind);
    QFETCH(int, capacity);
    const ConfigCodecEntry* entry = ConfigCodecRegistry::find(name.constData());
    QVERIFY(entry);
    QVERIFY(entry->recordSize < 1024);
    std::unique_ptr<void, std::function<void(void*)>> record(
        ConfigCodecRegistry::createRecord(*entry), [entry](void* r) { ConfigCodecRegistry::destroyRecord(*entry, r); });
    auto parseList = [&](int n) {
        QByteArray text = "{\"" + key + "\":[";
        for (int i = 0; i < n; ++i)
            text += (i ? "," : "") + listItem(kind, i);
        int reserved = -1;
        return ZQConfig_Parse(name.constData(), (text + "]}").constData(), record.get(), int(entry->recordSize),
                              &reserved);
    };
    QVERIFY(parseList(3));
    Held held = heldOf(kind, record.get(), 2);
    QCOMPARE(held.size, std::size_t(3));
    QCOMPARE(held.count, 3);
    QCOMPARE(held.mark, 3);
    // A shorter text leaves nothing of the longer one.
    QVERIFY(parseList(1));
    held = heldOf(kind, record.get(), 1);
    QCOMPARE(held.size, std::size_t(1));
    QCOMPARE(held.count, 1);
    QCOMPARE(held.mark, 0);
    QCOMPARE(heldOf(kind, record.get(), 0).mark, 1);
    QVERIFY(parseList(capacity));
    QCOMPARE(heldOf(kind, record.get(), 0).size, std::size_t(capacity));
    QVERIFY(!parseList(capacity + 1));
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
