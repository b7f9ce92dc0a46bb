// The traffic checks and the day/night times on their own: the checks with a
// lane numbering of another page's (lanes by row), the day and night periods
// over midnight, the containment of rule shapes in a detect region drawn on a
// view of another size, and the day/night combos of the real form filled in
// half-hour steps.
#include "GlobalRecords.h"
#include "KapDayNightTimes.h"
#include "KapGeneralRules.h"
#include "KapLaneParam.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "KapTrafficChecks.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QShapeImitater.h"
#include "QShapeRegion.h"

#include <QComboBox>
#include <QtTest>
#include <memory>

namespace {

// Gives the corners in order around the rectangle: left top, right top, right bottom, left bottom.
// A region outline joins neighbouring points, so another order could make its sides cross.
QList<tagDevicePoint> Box(int left, int top, int right, int bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The texts are taken by position. In the refusals expected below, %1 becomes the rule's name for
// yellow and missing ("Rule1 yellow"), but the rule type's name for same and none ("TrafficJam
// none").
const KapTrafficChecks::LaneTexts kLaneTexts{"%1 yellow", "%1 missing", "%1 same", "%1 none"};

}  // namespace

// Qt Test pairs each test with the _data slot of the same name and runs it once per row, with init
// and cleanup around every row.
class TestTrafficChecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dayNight_data();
    void dayNight();
    void laneRulesByRow_data();
    void laneRulesByRow();
    void shapesInsideDetect_data();
    void shapesInsideDetect();
    void dayNightCombosOfTheForm();

private:
    // Filled by the recorder that init installs and emptied before each row, so a count holds the
    // messages of the current run only.
    QList<KapMessageRecord> m_messages;
};

void TestTrafficChecks::initTestCase()
{
    RegisterKapModuleWidgets();
}

void TestTrafficChecks::init()
{
    m_messages.clear();
    // The recorder captures this object, so cleanup has to take it out again before the object
    // goes away.
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestTrafficChecks::cleanup()
{
    SetKapMessageRecorder({});
}

void TestTrafficChecks::dayNight_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("night");
    QTest::addColumn<int>("result");
    // The results are kept as int so that the column and QCOMPARE need no meta type for the enum.
    const int apart = KapTrafficChecks::DayNightApart, same = KapTrafficChecks::DayNightSame,
              cross = KapTrafficChecks::DayNightIntersect;
    // A shared end point is no overlap: the day is 360 to 1080 minutes, and the night starts at
    // 1080 and ends at 360.
    QTest::newRow("touching, night over midnight") << "6:00-18:00" << "18:00-6:00" << apart;
    QTest::newRow("touching at both ends") << "8:00-18:00" << "18:00-8:00" << apart;
    QTest::newRow("day into the night") << "6:00-19:00" << "18:00-6:00" << cross;
    QTest::newRow("day half an hour into the night") << "6:00-18:30" << "18:00-6:00" << cross;
    // Two periods that both run over midnight always share midnight itself, so they cross whatever
    // their hours are.
    QTest::newRow("both over midnight") << "22:00-6:00" << "23:00-5:00" << cross;
    // The night runs from 3:00 round to 1:00 of the next day, so both periods cover 22:00 to 1:00.
    QTest::newRow("both over midnight, apart by the clock") << "22:00-2:00" << "3:00-1:00" << cross;
    QTest::newRow("day over midnight, night within") << "20:00-8:00" << "8:00-20:00" << apart;
    QTest::newRow("both within, night first") << "12:00-18:00" << "1:00-11:00" << apart;
    QTest::newRow("both within, overlapping") << "8:00-12:00" << "11:00-13:00" << cross;
    // A period of no length is reported as such even where it meets nothing: 7:00 lies outside the
    // night of 18:00 to 6:00.
    QTest::newRow("day starts when it ends") << "7:00-7:00" << "18:00-6:00" << same;
    QTest::newRow("night starts when it ends") << "6:00-18:00" << "0:30-0:30" << same;
}

void TestTrafficChecks::dayNight()
{
    QFETCH(QString, day);
    QFETCH(QString, night);
    QFETCH(int, result);
    // Turns "18:30" into 18 * 60 + 30 = 1110, the minutes since midnight that the check takes.
    auto minutes = [](const QString& time) {
        return time.section(QLatin1Char(':'), 0, 0).toInt() * 60 + time.section(QLatin1Char(':'), 1).toInt();
    };
    QCOMPARE(int(KapTrafficChecks::CheckDayNight(minutes(day.section('-', 0, 0)), minutes(day.section('-', 1)),
                                                 minutes(night.section('-', 0, 0)), minutes(night.section('-', 1)))),
             result);
}

void TestTrafficChecks::laneRulesByRow_data()
{
    QTest::addColumn<QList<int>>("types");       // one rule per entry
    QTest::addColumn<QList<int>>("lanes");       // the lane number in each rule's body
    // An empty text means that the rules are accepted.
    QTest::addColumn<QString>("refusal");
    // Lanes by row: row 0 white lines, row 1 a yellow right line, row 2 none.
    QTest::newRow("over and under speed share a lane") << QList<int>{262, 263} << QList<int>{1, 1} << "";
    QTest::newRow("two over-speed rules on one lane") << QList<int>{262, 262} << QList<int>{0, 0}
                                                      << "TrafficOverSpeed same";
    // The two rules of type 263 on lane 0 have a rule of type 262 between them, so comparing
    // neighbours alone would not find the clash.
    QTest::newRow("the second type's clash is found after the first type") << QList<int>{263, 262, 263}
                                                                           << QList<int>{0, 1, 0}
                                                                           << "TrafficUnderSpeed same";
    QTest::newRow("yellow line on the yellow lane") << QList<int>{267} << QList<int>{1} << "";
    QTest::newRow("yellow line on a white lane") << QList<int>{267} << QList<int>{0} << "Rule1 yellow";
    // Only rows 0 and 1 exist, so the lookup has nothing for lane 2. The refusal names the second
    // rule, not the first, whose lane is there.
    QTest::newRow("a lane past the rows") << QList<int>{258, 266} << QList<int>{0, 2} << "Rule2 missing";
    QTest::newRow("no lane number") << QList<int>{27} << QList<int>{-1} << "TrafficJam none";
    // Neither the absent lane (-1) nor lane 7, which is past the rows, is refused for these types.
    QTest::newRow("region rules have no lane") << QList<int>{264, 301} << QList<int>{-1, 7} << "";
}

void TestTrafficChecks::laneRulesByRow()
{
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, lanes);
    QFETCH(QString, refusal);
    QList<tagLaneParam> rows(2);
    rows[1].nRightLineType = KapLaneLineYellow;
    // Owns the rules while the list below holds plain pointers to them. When the vector grows it
    // moves the unique_ptrs and not the items, so those pointers stay valid.
    std::vector<std::unique_ptr<KapRuleItem>> owned;
    QList<KapRuleItem*> rules;
    for (int i = 0; i < types.size(); ++i) {
        owned.push_back(std::make_unique<KapRuleItem>());
        owned.back()->ruleType = types[i];
        owned.back()->body->lane = lanes[i];
        owned.back()->SetName(QStringLiteral("Rule%1").arg(i + 1));
        rules << owned.back().get();
    }
    // A lane number is used directly as the row's index, and nullptr says that there is no such
    // lane. The result points into rows, which must not change while the check runs.
    const KapTrafficChecks::LaneLookup byRow = [&rows](int number) {
        return number < rows.size() ? &rows[number] : nullptr;
    };
    QCOMPARE(KapTrafficChecks::RuleLaneRefusal(rules, byRow, kLaneTexts), refusal);
}

void TestTrafficChecks::shapesInsideDetect_data()
{
    QTest::addColumn<QList<tagDevicePoint>>("region");   // the rule's own region, record coordinates
    QTest::addColumn<bool>("inside");
    QTest::newRow("well inside") << Box(5000, 3000, 7400, 6000) << true;
    // The detect region ends at 7800 on the right, so this one reaches out by 200.
    QTest::newRow("reaching out on the right") << Box(5000, 3000, 8000, 6000) << false;
    QTest::newRow("wholly outside") << Box(100, 100, 300, 300) << false;
    // Containment counts in one direction only: a rule region that encloses the detect region is
    // not inside it.
    QTest::newRow("around the detect region") << Box(100, 1000, 8100, 8100) << false;
}

void TestTrafficChecks::shapesInsideDetect()
{
    QFETCH(QList<tagDevicePoint>, region);
    QFETCH(bool, inside);
    // The two views differ in size: the comparison is in record coordinates.
    QDrawWidget detectView, ruleView;
    // One view is 2.5 times as wide as the other, so pixel positions on the two cannot be compared
    // directly.
    detectView.resize(400, 225);
    ruleView.resize(1000, 560);
    const QList<tagDevicePoint> outline = Box(400, 1600, 7800, 8000);
    // Declared after the views, so it is destroyed before them.
    std::unique_ptr<QShapeRegion> detect(CreateRegionShape(&detectView, outline.constData(), outline.size()));
    KapRuleItem rule;
    rule.SetName(QStringLiteral("Parking"));
    // Stands for the detect region among the rule's shapes. While it has its target it must count
    // as inside, so the result of the row depends on the second shape.
    auto* mirror = new QShapeImitater;
    mirror->SetTarget(detect.get());
    rule.shapes << mirror << CreateRegionShape(&ruleView, region.constData(), region.size());
    const QList<KapRuleItem*> rules{&rule};
    QCOMPARE(KapTrafficChecks::RuleOutsideDetect(rules, &ruleView, &detectView, detect.get()) == nullptr, inside);
    // A mirror of nothing is never inside.
    mirror->SetTarget(nullptr);
    // Expected in every row, even for the region well inside: one shape that fails is enough to
    // return the rule.
    QCOMPARE(KapTrafficChecks::RuleOutsideDetect(rules, &ruleView, &detectView, detect.get()), &rule);
    rule.DeleteShapes();
}

void TestTrafficChecks::dayNightCombosOfTheForm()
{
    QKapUiLoader loader;
    // KAP_STYLE_DIR must name the directory that holds the .ui file.
    loader.SetUiPath(qEnvironmentVariable("KAP_STYLE_DIR"));
    std::unique_ptr<QWidget> form(loader.LoadUi(QStringLiteral("QKapTrafficEventConfigWidget.ui"), nullptr));
    QVERIFY(form);
    KapDayNightTimes times;
    times.SetForm(form.get());
    QVERIFY(times.IsValid());
    times.SetTexts({"ByColor", "ByBrightness", "same", "intersect"});
    // A step of 30 leaves the minutes 0 and 30, hence two items below, while the hours keep all
    // 24.
    times.Fill(30);
    auto* startMinute = form->findChild<QComboBox*>(QStringLiteral("m_cmbDayStartMinute"));
    auto* dayEndHour = form->findChild<QComboBox*>(QStringLiteral("m_cmbDayEndHour"));
    QCOMPARE(startMinute->count(), 2);
    QCOMPARE(startMinute->itemText(1), QStringLiteral("30"));
    QCOMPARE(dayEndHour->count(), 24);
    QCOMPARE(dayEndHour->itemText(9), QStringLiteral("9"));

    // A minute the combos do not offer shows no item and is written back as it came.
    AnalyseGlobalRecord global;
    global.switchMode = KapSwitchByBrightness;
    global.dayStart = {6, 30, 0};
    global.dayEnd = {18, 0, 0};
    global.nightStart = {18, 0, 0};
    global.nightEnd = {6, 15, 0};
    times.Show(global);
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("m_cmbNightEndMinute"))->currentIndex(), -1);
    // Day 6:30-18:00 and night 18:00-6:15 only touch at 18:00, so the check passes without a
    // message.
    QVERIFY(times.Check(form.get()));
    QVERIFY(m_messages.isEmpty());
    // Chosen by the hour stored as item data, so the test does not depend on the item's position.
    dayEndHour->setCurrentIndex(dayEndHour->findData(19));
    // Starts as a copy of what was shown, so after Pack only the day's end hour should differ, 19
    // instead of 18.
    AnalyseGlobalRecord packed = global;
    times.Pack(&packed);
    QCOMPARE(packed.switchMode, int32_t(KapSwitchByBrightness));
    QCOMPARE(packed.dayStart.minute, 30);
    QCOMPARE(packed.dayEnd.hour, 19);
    QCOMPARE(packed.nightEnd.minute, 15);
    // Day 6:30-19:00 reaches into the night from 18:00.
    QVERIFY(!times.Check(form.get()));
    // The check that passed earlier recorded nothing, so the one message comes from this refusal.
    // Its text is the fourth one given to SetTexts.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, QStringLiteral("intersect"));
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
}

// The tests create widgets, which need the QApplication made here. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTrafficChecks)
#include "tst_trafficchecks.moc"
