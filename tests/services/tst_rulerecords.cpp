// Codec round trips of the rule records and the refusals of the rule buffer.
#include "RuleRecords.h"
#include "zqconfigsdk.h"

#include <QJsonDocument>
#include <QtTest>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Gives each test a record whose bytes are all zero, padding included, when the type is trivially
// copyable. That makes the later memcmp checks meaningful: two records built here can differ only
// where a fill or a parse wrote something different. For a type that owns containers a memset
// would overwrite live members, so value-initialisation alone has to do.
template <class T>
std::unique_ptr<T> Zeroed()
{
    auto p = std::make_unique<T>();
    // Records that own containers are objects: value-initialised is empty.
    if constexpr (std::is_trivially_copyable_v<T>)
        std::memset(static_cast<void*>(p.get()), 0, sizeof(T));
    return p;
}

// Leaves minAreaSize at zero on purpose, because the round trip test checks that a zero part is
// missing from the JSON. Most fractions here, such as 0.125 or 20.25, are exact in binary, but
// 0.3333 is not, so it also checks that the JSON number keeps enough digits for a byte-for-byte
// match.
void FillFilter(tagObjectFilterInfo& f)
{
    f.sizeBoxNum = 2;
    f.sizeBoxes[0] = {{100, 200}, 1.0f};
    f.sizeBoxes[1] = {{4000, 8191}, 0.5f};
    f.measureModeValid = 1;
    f.measureMode = 2;
    f.filterTypeValid = 1;
    f.filterType = 1;
    f.minSizeValid = 1;
    f.maxSizeValid = 1;
    f.minSize = {10.5f, 20.25f};
    f.maxSize = {300.0f, 400.0f};
    f.areaValid = 1;
    f.maxAreaValid = 1;
    f.byArea = 1;
    f.minArea = 0.125f;
    f.maxArea = 99.5f;
    f.maxAreaSize = {800, 600};
    f.ratioValid = 1;
    f.minRatioSizeValid = 1;
    f.byRatio = 1;
    f.minRatio = 0.3333;
    f.maxRatio = 3.25;
    f.minRatioSize = {50, 150};
    f.ratioBoxNum = 1;
    f.ratioBoxes[0] = {{4096, 4096}, 1.0f};
    f.areaBoxNum = 1;
    f.areaBoxes[0] = {{1, 2}, 2.0f};
    f.sizeValid = 1;
    f.bySize = 1;
}

// Each count is set to match the list entries filled beside it, for example triggerModeNum 3 with
// three modes. The mode 300 does not fit in one byte, so a narrowing conversion would show up.
// Fields not set here stay zero and must come back as zero.
void FillRule(tagRuleRecord& r)
{
    std::strcpy(r.ruleName, "Gate \xe5\x8c\x97");   // UTF-8 text survives
    r.ruleEnable = 1;
    r.sensitivity = 7;
    r.jamLineMargin = 55;
    r.objectTypeNum = 2;
    std::strcpy(r.objectTypes[0], "Human");
    std::strcpy(r.objectTypes[1], "Vehicle");
    r.actionNum = 2;
    r.actions[0] = 3;
    r.actions[1] = 9;
    r.detectTypeNum = 1;
    r.detectTypes[0] = 15;
    r.faceTypeNum = 1;
    std::strcpy(r.faceTypes[0], "HideEye");
    r.triggerPositionNum = 1;
    r.triggerPositions[0] = 4;
    r.triggerModeNum = 3;
    r.triggerModes[0] = 1;
    r.triggerModes[1] = 3;
    r.triggerModes[2] = 300;
    r.direction = 2;
    r.detectMode = 3;
    r.bedSide = 2;
    r.minTargets = 1;
    r.maxTargets = 9;
    r.decibel = 120;
    r.minDuration = 600;
    r.minDurationMs = 2500;
    r.reportInterval = 1800;
    r.lane = 7;
    r.speedLowerLimit = 30;
    r.speedUpperLimit = 180;
    r.delayTime = 90;
    r.parkingAllowedTime = 1800;
    // Only slots 0 and 69 are filled. The empty run between them must survive, so a codec that
    // closed up the gaps would move the second section and fail the byte compare.
    r.timeSections[0] = {1, 0, 0, 0, 23, 59, 59};
    r.timeSections[69] = {1, 8, 30, 0, 17, 0, 0};
    r.eventHandler.recordLatch = 10;
    r.eventHandler.dejitterTime = 5;
}

// Returns the packed text, or an empty array when packing is refused, so callers need only test
// isEmpty(). The QByteArray copies up to the first zero byte, which drops the unused tail of the
// large buffer and keeps the result valid after the vector is gone.
QByteArray Pack(const char* name, const void* record, int size)
{
    std::vector<char> text(524288);
    if (!ZQConfig_Pack(name, record, size, text.data(), int(text.size())))
        return QByteArray();
    return QByteArray(text.data());
}

}  // namespace

// Qt Test runs the private slots in the order declared and feeds ruleConfigRefusals from the slot
// with the _data suffix. The first two tests call the JSON functions directly, while the others go
// through ZQConfig_Pack and ZQConfig_Parse, where a name selects the record type. Every test
// builds its own records, so none depends on another having run.
class TestRuleRecords : public QObject
{
    Q_OBJECT

private slots:
    void objectFilterRoundTrip();
    void sceneCapsRoundTrip();
    void moduleConfigRoundTrip();
    void ruleConfigRoundTrip();
    void ruleConfigRefusals_data();
    void ruleConfigRefusals();
};

void TestRuleRecords::objectFilterRoundTrip()
{
    auto a = Zeroed<tagObjectFilterInfo>();
    FillFilter(*a);
    const QJsonObject json = ObjectFilterToJson(*a);
    QVERIFY(!json.contains("minAreaSize"));   // zero parts are left out
    auto b = Zeroed<tagObjectFilterInfo>();
    b->minArea = 5;                           // parse writes every field
    QVERIFY(ObjectFilterFromJson(json, *b));
    // Comparing raw bytes also covers fields no line here names, including unused box slots. It
    // works because both records started fully zeroed.
    QCOMPARE(std::memcmp(a.get(), b.get(), sizeof(*a)), 0);

    QJsonObject tooMany = json;
    QJsonArray boxes;
    // The rest of this object has just parsed successfully, so only the eleven boxes can cause the
    // refusal. The parse must fail as a whole and not cut the list short.
    for (int i = 0; i < 11; ++i)
        boxes.append(QJsonObject{{"scale", 1}});
    tooMany["sizeBoxes"] = boxes;
    QVERIFY(!ObjectFilterFromJson(tooMany, *b));
}

void TestRuleRecords::sceneCapsRoundTrip()
{
    auto a = Zeroed<tagSceneCaps>();
    std::strcpy(a->sceneName, "Traffic");
    a->ruleCapsNum = 2;
    a->ruleCaps[0].ruleType = 3;
    a->ruleCaps[0].objectTypeNum = 2;
    std::strcpy(a->ruleCaps[0].objectTypes[0], "Human");
    std::strcpy(a->ruleCaps[0].objectTypes[1], "Unknown");
    a->ruleCaps[0].actionNum = 1;
    std::strcpy(a->ruleCaps[0].actions[0], "Cross");
    a->ruleCaps[0].supportTriggerPosition = 1;
    a->ruleCaps[1].ruleType = 19;
    a->ruleCaps[1].detectTypeNum = 16;
    for (int i = 0; i < 16; ++i)
        std::snprintf(a->ruleCaps[1].detectTypes[i], KAP_RULE_NAME_LEN, "Type%d", i);
    a->ruleCaps[1].faceTypeNum = 1;
    std::strcpy(a->ruleCaps[1].faceTypes[0], "Normal");
    a->supportPixelMode = 1;
    a->supportCalibratedPixelMode = 1;
    std::strcpy(a->trafficSceneType, "Junction");
    a->laneDetailMode = 1;

    auto b = Zeroed<tagSceneCaps>();
    QVERIFY(SceneCapsFromJson(SceneCapsToJson(*a), *b));
    QCOMPARE(QByteArray(b->sceneName), QByteArray(a->sceneName));
    QCOMPARE(b->ruleCapsNum, a->ruleCapsNum);
    QCOMPARE(b->ruleCaps.size(), std::size_t(2));
    // The scene record owns a container, whose internals differ even between equal records, so
    // memcmp is used on the elements and the outer fields are compared one by one.
    for (std::size_t i = 0; i < 2; ++i)
        QCOMPARE(std::memcmp(&a->ruleCaps[i], &b->ruleCaps[i], sizeof(tagRuleCaps)), 0);
    QCOMPARE(b->supportPixelMode, a->supportPixelMode);
    // Never set above, so this checks that a zero flag comes back as zero.
    QCOMPARE(b->supportMetricMode, a->supportMetricMode);
    QCOMPARE(b->supportCalibratedPixelMode, a->supportCalibratedPixelMode);
    QCOMPARE(QByteArray(b->trafficSceneType), QByteArray(a->trafficSceneType));
    QCOMPARE(b->laneDetailMode, a->laneDetailMode);
}

void TestRuleRecords::moduleConfigRoundTrip()
{
    auto a = Zeroed<AnalyseModuleRecord>();
    a->moduleNum = 2;
    a->modules[0].measureModeValid = 1;
    a->modules[0].measureMode = 1;
    a->modules[0].minRatio = 0.5;
    a->modules[0].minAreaSizeValid = 1;
    a->modules[0].minRatioSizeValid = 1;
    a->modules[0].sizeCalibrateNum = 1;
    a->modules[0].sizeCalibrates[0] = {{10, 20}, 1.5f};
    a->modules[1].bySize = 1;
    a->modules[1].maxRatioSize = {1.25f, 2.5f};
    a->modules[1].ratioCalibrateNum = 1;
    a->modules[1].ratioCalibrates[0] = {{8191, 0}, 1.0f};

    const QByteArray text = Pack("VideoAnalyseModule", a.get(), sizeof(*a));
    QVERIFY(!text.isEmpty());
    auto b = Zeroed<AnalyseModuleRecord>();
    int reserved = -1;
    QVERIFY(ZQConfig_Parse("VideoAnalyseModule", text.constData(), b.get(), sizeof(*b), &reserved));
    QCOMPARE(b->moduleNum, a->moduleNum);
    QCOMPARE(b->modules.size(), std::size_t(2));   // what the text holds, no more
    for (std::size_t i = 0; i < 2; ++i)
        QCOMPARE(std::memcmp(&a->modules[i], &b->modules[i], sizeof(tagModuleInfo)), 0);
    // The same text parsed with the full size a moment ago, so the one missing byte is the only
    // reason to refuse.
    QVERIFY(!ZQConfig_Parse("VideoAnalyseModule", text.constData(), b.get(), sizeof(*b) - 1, &reserved));
}

void TestRuleRecords::ruleConfigRoundTrip()
{
    // Two rules, the second of a type the module has no key for.
    std::vector<char> buffer(2 * KAP_RULE_ENTRY_SIZE, 0);
    auto rule = Zeroed<tagRuleRecord>();
    FillRule(*rule);
    // An entry is a header with the type and record size, followed directly by the record. Entries
    // start KAP_RULE_ENTRY_SIZE bytes apart, so the second begins at that offset and not right
    // behind the first record.
    tagRuleEntryHeader head{2, int32_t(sizeof(tagRuleRecord))};
    std::memcpy(buffer.data(), &head, sizeof(head));
    std::memcpy(buffer.data() + sizeof(head), rule.get(), sizeof(*rule));
    auto second = Zeroed<tagRuleRecord>();
    std::strcpy(second->ruleName, "Other");
    head = {999, int32_t(sizeof(tagRuleRecord))};
    std::memcpy(buffer.data() + KAP_RULE_ENTRY_SIZE, &head, sizeof(head));
    std::memcpy(buffer.data() + KAP_RULE_ENTRY_SIZE + sizeof(head), second.get(), sizeof(*second));
    // The record only points at the rules, so buffer must outlive the Pack call.
    AnalyseRuleRecord rec{2, buffer.data(), int32_t(buffer.size())};

    const QByteArray text = Pack("VideoAnalyseRule", &rec, sizeof(rec));
    QVERIFY(!text.isEmpty());
    const QJsonArray rules = QJsonDocument::fromJson(text).object().value("rules").toArray();
    QCOMPARE(rules.size(), 2);
    // Type 2 has a key and is written as text, while 999 has none and stays a number. The parse
    // below must accept both forms.
    QCOMPARE(rules[0].toObject().value("type").toString(), QString("CrossLineDetection"));
    QCOMPARE(rules[1].toObject().value("type").toInt(), 999);

    std::vector<char> back(2 * KAP_RULE_ENTRY_SIZE, 0);
    AnalyseRuleRecord out{0, back.data(), int32_t(back.size())};
    int reserved = 0;
    QVERIFY(ZQConfig_Parse("VideoAnalyseRule", text.constData(), &out, sizeof(out), &reserved));
    QCOMPARE(out.ruleNum, 2);
    QCOMPARE(out.ruleBuffer, back.data());   // the caller's buffer stays
    // Covers the headers and any unused bytes between entries as well, which match because both
    // buffers began zeroed.
    QVERIFY(back == buffer);
}

void TestRuleRecords::ruleConfigRefusals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("bufferRules");
    QTest::newRow("more rules than the buffer holds")
        << QByteArray(R"({"rules":[{"type":2},{"type":3}]})") << 1;
    QTest::newRow("unknown type key") << QByteArray(R"({"rules":[{"type":"NoSuchRule"}]})") << 2;
    QTest::newRow("rules not a list") << QByteArray(R"({"rules":{"type":2}})") << 2;
    QTest::newRow("object names over capacity")
        << QByteArray(R"({"rules":[{"type":2,"objectTypes":["a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p","q"]}]})")
        << 2;
    // Zero rules makes the test pass a null pointer and a length of 0.
    QTest::newRow("no buffer") << QByteArray(R"({"rules":[{"type":2}]})") << 0;
}

void TestRuleRecords::ruleConfigRefusals()
{
    QFETCH(QByteArray, text);
    QFETCH(int, bufferRules);
    // Holds at least one entry even on the row without a buffer, because the packing check below
    // needs real storage on every row.
    std::vector<char> buffer(std::size_t(qMax(1, bufferRules)) * KAP_RULE_ENTRY_SIZE, 0);
    AnalyseRuleRecord rec{0, bufferRules ? buffer.data() : nullptr, bufferRules * KAP_RULE_ENTRY_SIZE};
    int reserved = 0;
    QVERIFY(!ZQConfig_Parse("VideoAnalyseRule", text.constData(), &rec, sizeof(rec), &reserved));
    // Packing a record that claims more rules than its buffer holds fails too.
    AnalyseRuleRecord bad{3, buffer.data(), KAP_RULE_ENTRY_SIZE};
    // The record claims three rules but gives the length of one entry.
    QVERIFY(Pack("VideoAnalyseRule", &bad, sizeof(bad)).isEmpty());
}

// Starts a QCoreApplication only, which is enough since no widget is used here.
QTEST_GUILESS_MAIN(TestRuleRecords)
#include "tst_rulerecords.moc"
