// Rule dialog on its real form with the real editors: which tabs show for
// the rule's capabilities and the page type, OK only after every check with
// nothing written before, Cancel/Close/Escape writing nothing, title drag.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

#include "AlarmRecords.h"
#include "KapModuleWidgets.h"
#include "DialogTestSupport.h"
#include "QKapPageServices.h"
#include "QRuleConfigDialog.h"
#include "RuleRecords.h"
#include "TimeRecords.h"

using namespace DialogTest;

namespace {

// Compares two records byte for byte, so a stray write to a field no test names still shows up. It
// suits plain data records only: padding counts, and a pointer member is compared by its address,
// not by what it points to.
template <class T>
bool SameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The records a page hands the dialog for one cross-region rule.
struct PageRecords {
    std::unique_ptr<tagSceneCaps> caps = std::make_unique<tagSceneCaps>();
    tagRuleRecord rule;
    tagTimeSection schedule[KAP_SCHEDULE_SECTIONS];
    std::unique_ptr<tagAlarmMessageInfo> alarm = std::make_unique<tagAlarmMessageInfo>();
    tagTimeSection otherSchedule[KAP_SCHEDULE_SECTIONS];
    tagRuleInfo otherRule;

    // Builds one valid cross-region rule with its capabilities, schedule and alarm handling, plus
    // a second rule to paste into. The dialog gets raw addresses of these members, so the object
    // has to stay alive and in place for as long as the dialog reads or writes them.
    PageRecords()
    {
        *caps = tagSceneCaps{};
        qstrncpy(caps->sceneName, "Normal", sizeof(caps->sceneName));
        caps->ruleCapsNum = 1;
        // Type 3 matches the rule type OpenRule() passes to SetRuleParamInfo(), so this entry
        // describes the opened rule.
        caps->ruleCaps[0].ruleType = 3;
        caps->ruleCaps[0].objectTypeNum = 1;
        qstrncpy(caps->ruleCaps[0].objectTypes[0], "Human", KAP_RULE_NAME_LEN);

        // Zeroed before any field is set, so fields not named below, such as objectTypeNum, start
        // at 0 instead of holding stray bytes.
        std::memset(&rule, 0, sizeof(rule));
        qstrncpy(rule.ruleName, "Rule1", sizeof(rule.ruleName));
        // With 1 and 5 the target check passes. A test that types 2 stays valid, while 9 goes
        // above the maximum.
        rule.minTargets = 1;
        rule.maxTargets = 5;
        rule.minDuration = 10;
        rule.reportInterval = 10;

        InitTimeSections(schedule, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
        InitAlarmMessageInfo(alarm.get(), nullptr);
        // Each section of the other rule starts with enable 0, so a paste that reaches the record
        // shows as a 1.
        std::memset(otherSchedule, 0, sizeof(otherSchedule));
        otherRule.strRuleName = "Rule2";
        // Points into this same object. A moved PageRecords would still point at the array of the
        // old one.
        otherRule.pTimeSections = otherSchedule;
    }
};

// Device link capability words (the 10-word event handler record).
std::vector<int> DeviceCaps(const QList<int>& words)
{
    // The entries of words are positions, not values: {0, 1, 7} gives 1 1 0 0 0 0 0 1 0 0. A
    // position has to stay within 0 to 9, since the access below is not range checked.
    std::vector<int> caps(10, 0);
    for (int w : words)
        caps[w] = 1;
    return caps;
}

// Reads the titles in tab order, so comparing the list checks the order of the tabs as well as
// their presence.
QStringList TabTitles(QTabWidget* tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles.append(tabs->tabText(i));
    return titles;
}

} // namespace

// QtTest keeps data columns as meta type values, so addColumn<Button>() and QFETCH need this
// declaration.
Q_DECLARE_METATYPE(Button)

class TestRuleDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test function, so the widgets are registered before init() creates the
    // first dialog.
    void initTestCase() { RegisterKapModuleWidgets(); }
    // QtTest runs init() and cleanup() around each data row too, so no edit or window state
    // carries over from one row to the next.
    void init();
    void cleanup();

    void formCheck();
    void tabs_data();
    void tabs();
    void okAndCancel_data();
    void okAndCancel();
    void okWritesHiddenParams();
    void dragByTitleBar_data();
    void dragByTitleBar();

private:
    // Ends with InitRuleConfig() but does not show the dialog; a test that clicks has to call
    // show() itself. The page is kept by address and must outlive the test's last action on the
    // dialog.
    void OpenRule(PageRecords& page, int configType, const std::vector<int>& deviceCaps);

    // Parent and therefore owner of the dialog; resetting it deletes both.
    std::unique_ptr<QWidget> m_host;
    // Not owned here. It dangles after cleanup() until the next init() sets it again.
    QRuleConfigDialog* m_dialog = nullptr;
};

void TestRuleDialog::init()
{
    m_host = std::make_unique<QWidget>();
    m_dialog = new QRuleConfigDialog(m_host.get());
    m_dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_dialog->SetViewStyle(StyleDir(), "QDialog{}");
    // When a check in init() fails, QtTest skips the test function, which uses the results of
    // findChild() on this dialog mostly without testing them.
    QVERIFY(m_dialog->IsValid());
}

void TestRuleDialog::cleanup()
{
    m_host.reset();
}

// As a page opens the dialog for one rule (without exec).
void TestRuleDialog::OpenRule(PageRecords& page, int configType, const std::vector<int>& deviceCaps)
{
    m_dialog->SetKapConfigType(configType);
    m_dialog->SetAnalyseCaps(page.caps.get());
    m_dialog->SetTimeSectionNum(6);
    m_dialog->SetAlarmOutAndChannelNum(-1, 4);
    m_dialog->SetLinkCaps(deviceCaps.data(), nullptr);
    // The record travels as an integer that holds its address, so an accepted dialog writes
    // straight into page.rule. The step through qintptr keeps the full pointer width.
    m_dialog->SetRuleParamInfo(0, 3, qint64(reinterpret_cast<qintptr>(&page.rule)));
    m_dialog->SetTimeSections(page.schedule, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_dialog->SetAlarmMessage(page.alarm.get());
    m_dialog->SetPasteRules({&page.otherRule});
    // Comes last because it builds the tabs from what the calls above have set. The tabs() test
    // depends on this when it changes the link words and calls it again.
    m_dialog->InitRuleConfig();
}

void TestRuleDialog::formCheck()
{
    QCOMPARE(m_dialog->styleSheet(), QString("QDialog{}"));
    QRuleConfigDialog missing;
    // With a directory that does not exist the dialog stays invalid, and the style sheet given in
    // the same call is not applied either.
    missing.SetViewStyle(QDir::tempPath() + "/no-such-style-dir", "QDialog{}");
    QVERIFY(!missing.IsValid());
    QVERIFY(missing.styleSheet().isEmpty());
    // Set-up calls on an invalid dialog are harmless.
    PageRecords page;
    missing.SetKapConfigType(1);
    missing.SetAnalyseCaps(page.caps.get());
    // The vector lives only until the end of this statement, so reading the capabilities back
    // below relies on the words being taken over during the call.
    missing.SetLinkCaps(DeviceCaps({0, 2}).data(), nullptr);
    missing.InitRuleConfig();
    QCOMPARE(missing.GetLinkCaps()->message, 1);
}

void TestRuleDialog::tabs_data()
{
    QTest::addColumn<int>("configType");
    QTest::addColumn<bool>("fullRecord");     // SetLinkCapsRecord instead of SetLinkCaps
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<QStringList>("titles");
    const QString params = "Parameters Configuration";
    const QString time = "Time Setting";
    const QString alarm = "Alarm Message";
    QTest::newRow("general, no linkage") << 1 << false << QList<int>{} << QStringList{params};
    // A cross-region rule has no parameter tab on page types 10 and 14, so without linkage no tab
    // is left at all.
    QTest::newRow("traffic event, no linkage") << 10 << false << QList<int>{} << QStringList{};
    QTest::newRow("traffic event, schedule") << 10 << false << QList<int>{0} << QStringList{time};
    QTest::newRow("intelli-track traffic, schedule") << 14 << false << QList<int>{0} << QStringList{time};
    // Word 0 alone brings the time tab, as the rows above show, so the alarm tab here comes from
    // word 1.
    QTest::newRow("general, schedule and record") << 1 << false << QList<int>{0, 1}
                                                  << QStringList{params, time, alarm};
    QTest::newRow("general, tour only") << 1 << false << QList<int>{9} << QStringList{params, alarm};
    // These rows index the longer record. Word 13 brings the alarm tab, while words 16 and 10 to
    // 12 bring none.
    QTest::newRow("record: message word only") << 1 << true << QList<int>{13} << QStringList{params, alarm};
    QTest::newRow("record: voice word only") << 1 << true << QList<int>{16} << QStringList{params};
    QTest::newRow("record: words 10-12 only") << 1 << true << QList<int>{10, 11, 12} << QStringList{params};
}

void TestRuleDialog::tabs()
{
    QFETCH(int, configType);
    QFETCH(bool, fullRecord);
    QFETCH(QList<int>, words);
    QFETCH(QStringList, titles);

    PageRecords page;
    // Opened without linkage first, so the words of the row have to add their tabs to a dialog
    // that is already built.
    OpenRule(page, configType, DeviceCaps({}));
    if (fullRecord) {
        int record[KAP_LINK_CAPS_WORDS] = {};
        for (int w : words)
            record[w] = 1;
        m_dialog->SetLinkCapsRecord(record, nullptr, nullptr);
    } else {
        m_dialog->SetLinkCaps(DeviceCaps(words).data(), nullptr);
    }
    m_dialog->InitRuleConfig();
    m_dialog->InitRuleConfig();   // the parameter tab is never doubled
    auto* tabs = m_dialog->findChild<QTabWidget*>("m_tabRuleConfigWidget");
    QCOMPARE(TabTitles(tabs), titles);
    // A tab widget without tabs reports -1 as its current index, so only rows that expect tabs can
    // ask for the first one.
    if (!titles.isEmpty())
        QCOMPARE(tabs->currentIndex(), 0);
}

void TestRuleDialog::okAndCancel_data()
{
    QTest::addColumn<int>("minTargets");       // typed into the parameter editor
    QTest::addColumn<bool>("faultySchedule");
    QTest::addColumn<Button>("button");
    QTest::addColumn<QString>("warning");      // empty: no refusal
    QTest::newRow("ok") << 2 << false << OK << QString();
    // 9 is above the record's maxTargets of 5, so the parameter check refuses.
    QTest::newRow("ok, parameters refused") << 9 << false << OK
                                            << "Max target count must more than min target count!";
    QTest::newRow("ok, schedule refused") << 2 << true << OK
                                          << "Period 1 error! Begin time is over end time!";
    QTest::newRow("cancel") << 2 << false << Cancel << QString();
    QTest::newRow("close") << 2 << false << Close << QString();
    QTest::newRow("escape") << 2 << false << Escape << QString();
}

void TestRuleDialog::okAndCancel()
{
    QFETCH(int, minTargets);
    QFETCH(bool, faultySchedule);
    QFETCH(Button, button);
    QFETCH(QString, warning);
    MessageLog log;

    PageRecords page;
    // The first section runs from 9:00:00 to 8:59:59, so its end lies before its begin. It has to
    // be in place before the copies below are taken and before OpenRule() hands over the schedule.
    if (faultySchedule)
        page.schedule[0] = tagTimeSection{1, 9, 0, 0, 8, 59, 59};
    const tagRuleRecord ruleBefore = page.rule;
    tagTimeSection scheduleBefore[KAP_SCHEDULE_SECTIONS];
    std::memcpy(scheduleBefore, page.schedule, sizeof(scheduleBefore));
    auto alarmBefore = std::make_unique<tagAlarmMessageInfo>(*page.alarm);

    // Schedule, record linkage and de-jitter offered.
    OpenRule(page, 1, DeviceCaps({0, 1, 7}));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));

    // Edits on all three tabs: parameters, a paste into the other rule and
    // the alarm handling.
    auto* minSpin = m_dialog->findChild<QSpinBox*>("m_spMinTarget");
    QVERIFY(minSpin);
    minSpin->setValue(minTargets);
    // Copies the shown schedule towards otherRule. Like the other edits it has to stay inside the
    // dialog until OK, which unchanged() checks for the refused and cancelled rows.
    QTest::mouseClick(m_dialog->findChild<QPushButton*>("m_btnPaste"), Qt::LeftButton);
    auto* dejitter = m_dialog->findChild<QSpinBox*>("m_spDejitter");
    QVERIFY(dejitter);
    dejitter->setValue(30);
    Press(m_dialog, button);

    const bool accepted = button == OK && warning.isEmpty();
    // A dialog still open after a refused OK also reads Rejected, because result() is 0 until the
    // dialog is closed with another value.
    QCOMPARE(m_dialog->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(log.Texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (accepted) {
        QCOMPARE(page.rule.minTargets, minTargets);
        QCOMPARE(page.alarm->dejitterTime, 30);
        QCOMPARE(page.otherSchedule[0].enable, 1);
        // First section of the day with index 6, which proves that the paste covers more than the
        // first day.
        QCOMPARE(page.otherSchedule[6 * KAP_SECTIONS_PER_DAY].endMinute, 59);
        return;
    }
    // A failed check in a lambda returns from the lambda only. The failure is recorded, but the
    // test function goes on.
    auto unchanged = [&]() {
        QVERIFY(SameBytes(page.rule, ruleBefore));
        QVERIFY(std::memcmp(page.schedule, scheduleBefore, sizeof(scheduleBefore)) == 0);
        QVERIFY(SameBytes(*page.alarm, *alarmBefore));
        for (const tagTimeSection& s : page.otherSchedule)
            QCOMPARE(s.enable, 0);
    };
    unchanged();
    if (!warning.isEmpty()) {
        // Refused: the dialog stays open; closing it afterwards writes nothing.
        QVERIFY(m_dialog->isVisible());
        Press(m_dialog, Cancel);
        QVERIFY(!m_dialog->isVisible());
        unchanged();
    }
}

// A cross-region rule on the traffic event page has no parameter tab; OK
// still writes its values back, clamped, and target counts the user cannot
// see do not refuse it.
void TestRuleDialog::okWritesHiddenParams()
{
    MessageLog log;
    PageRecords page;
    // 9 above 3 would be refused if the target rows were showing. The duration 0 and the interval
    // 5000 lie outside the ranges 1 to 600 and 1 to 1800, so they have to come back as 1 and 1800.
    page.rule.minTargets = 9;
    page.rule.maxTargets = 3;
    page.rule.minDuration = 0;
    page.rule.reportInterval = 5000;
    OpenRule(page, 10, DeviceCaps({0}));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QCOMPARE(TabTitles(m_dialog->findChild<QTabWidget*>("m_tabRuleConfigWidget")), QStringList{"Time Setting"});
    Press(m_dialog, OK);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(log.Texts(), QStringList());
    QCOMPARE(page.rule.minDuration, 1);
    QCOMPARE(page.rule.reportInterval, 1800);
    // Both counts lie within the 0 to 10 range of their spin boxes, so clamping leaves them alone
    // even though their order is wrong.
    QCOMPARE(page.rule.minTargets, 9);
    QCOMPARE(page.rule.maxTargets, 3);
    QCOMPARE(page.rule.objectTypeNum, 0);   // the record named no object type
}

void TestRuleDialog::dragByTitleBar_data()
{
    AddTitleDragColumns();
    QTest::newRow("left on title") << true << Qt::LeftButton << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right on title") << true << Qt::RightButton << Qt::MouseButtons(Qt::RightButton) << false;
    QTest::newRow("middle on title") << true << Qt::MiddleButton << Qt::MouseButtons(Qt::MiddleButton) << false;
    // The press is a left one, but the move reports a second button held, and that must not move
    // the window.
    QTest::newRow("left and right held") << true << Qt::LeftButton
                                         << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("left on the tabs") << false << Qt::LeftButton << Qt::MouseButtons(Qt::LeftButton) << false;
}

void TestRuleDialog::dragByTitleBar()
{
    QFETCH(bool, onTitle);
    QFETCH(Qt::MouseButton, pressButton);
    QFETCH(Qt::MouseButtons, moveButtons);
    QFETCH(bool, moves);

    QLabel* title = nullptr;
    ShowWithTitleBar(m_dialog, QPoint(120, 80), title);
    // A failed check inside the helper returns from the helper only, so it is tested here before
    // title is used.
    QVERIFY(!QTest::currentTestFailed());
    // Read after showing, so the expected position is relative to where the window really stands.
    const QPoint start = m_dialog->pos();
    // The cast gives both branches the type QWidget*, since QLabel* and QTabWidget* have no common
    // type of their own.
    QWidget* target = onTitle ? static_cast<QWidget*>(title)
                              : m_dialog->findChild<QTabWidget*>("m_tabRuleConfigWidget");
    Drag(target, QPoint(4, 4), QPoint(-25, 15), pressButton, moveButtons);
    QCOMPARE(m_dialog->pos(), moves ? start + QPoint(-25, 15) : start);
}

QTEST_MAIN(TestRuleDialog)
#include "tst_ruledialog.moc"
