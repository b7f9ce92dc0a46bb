// Configuration dialog on its real form: lane mode and schedule mode, OK
// only after the editor's check, Cancel/Close/Escape writing nothing,
// dragging by the title bar.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

#include <cstring>
#include <memory>

#include "DialogTestSupport.h"
#include "KapModuleWidgets.h"
#include "KapLaneParam.h"
#include "QCheckComboBox.h"
#include "QConfigDialog.h"
#include "QKapPageServices.h"
#include "QLaneParamConfigWidget.h"
#include "QShapeLane.h"
#include "QTimeSettingWidget.h"
#include "RuleRecords.h"
#include "TimeRecords.h"

using namespace DialogTest;

namespace {

// A whole schedule held by the test itself. The dialog gets a bare pointer to sections, so a copy
// taken beforehand is what shows whether the dialog wrote into it.
struct Schedule {
    tagTimeSection sections[KAP_SCHEDULE_SECTIONS];
    // Clears any padding between fields too, because operator== compares raw bytes and would
    // otherwise depend on indeterminate ones.
    Schedule() { std::memset(sections, 0, sizeof(sections)); }
    bool operator==(const Schedule& other) const
    {
        return std::memcmp(sections, other.sections, sizeof(sections)) == 0;
    }
};

} // namespace

// Lets Button travel through QTest::addColumn and QFETCH as a QVariant. It has to stand at global
// scope, where the using directive makes the name visible.
Q_DECLARE_METATYPE(Button)

class TestConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init() loads a form.
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();

    void formAndEditors();
    void laneMode_data();
    void laneMode();
    void scheduleMode_data();
    void scheduleMode();
    void otherModes();
    void dragByTitleBar_data();
    void dragByTitleBar();

private:
    std::unique_ptr<QWidget> m_host;
    QConfigDialog* m_dialog = nullptr;
};

// Runs before every test function and every data row, so no row sees the lane, schedule or window
// position left by another. If a check fails here, Qt Test skips the test body.
void TestConfigDialog::init()
{
    m_host = std::make_unique<QWidget>();
    m_dialog = new QConfigDialog(m_host.get());
    // Qt::Dialog keeps this a window of its own although it has a parent that is never shown.
    // Without a system frame, pos() is also the top left corner of the content, which the drag
    // test relies on.
    m_dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_dialog->SetViewStyle(StyleDir(), "QDialog{}");
    QVERIFY(m_dialog->IsValid());
}

void TestConfigDialog::cleanup()
{
    // The host owns the dialog, so this deletes both. m_dialog is a plain observer and must not be
    // used again until init() assigns it.
    m_host.reset();
}

void TestConfigDialog::formAndEditors()
{
    QCOMPARE(m_dialog->styleSheet(), QString("QDialog{}"));
    QVERIFY(qobject_cast<QTimeSettingWidget*>(m_dialog->GetConfigWidget(0)));
    QVERIFY(qobject_cast<QLaneParamConfigWidget*>(m_dialog->GetConfigWidget(1)));
    // Only 0 and 1 have editors, the same numbers SetConfigMode takes. Indexes past them or
    // negative give null.
    QVERIFY(!m_dialog->GetConfigWidget(2));
    QVERIFY(!m_dialog->GetConfigWidget(-1));

    // A style directory without the form: invalid, the style sheet is still set.
    QConfigDialog missing;
    missing.SetViewStyle(QDir::tempPath() + "/no-such-style-dir", "QDialog{}");
    QVERIFY(!missing.IsValid());
    QVERIFY(!missing.GetConfigWidget(0));
    QCOMPARE(missing.styleSheet(), QString("QDialog{}"));

    // Reloading replaces the form and keeps the dialog valid.
    QVERIFY(m_dialog->LoadUI(StyleDir()));
    QVERIFY(m_dialog->IsValid());
    // An old form still parented to the dialog would make this 2, and findChild could then return
    // a stale widget.
    QCOMPARE(m_dialog->findChildren<QStackedWidget*>("m_stackedConfigWidget").size(), 1);
}

void TestConfigDialog::laneMode_data()
{
    QTest::addColumn<int>("shownNumber");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<Button>("button");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warning");
    QTest::newRow("ok") << 3 << true << OK << true << QString();
    // The editor shows numbers from 1 while the lane stores them from 0, so a shown 2 is a stored
    // 1, which the other lane already has. A shown 3 is free.
    QTest::newRow("ok, number taken") << 2 << true << OK << false << "Lane number already exists!";
    QTest::newRow("ok, no direction") << 3 << false << OK << false << "Lane direction can't be empty!";
    QTest::newRow("cancel") << 3 << true << Cancel << false << QString();
    QTest::newRow("close") << 3 << true << Close << false << QString();
    QTest::newRow("escape") << 3 << true << Escape << false << QString();
}

void TestConfigDialog::laneMode()
{
    QFETCH(int, shownNumber);
    QFETCH(bool, direction);
    QFETCH(Button, button);
    QFETCH(bool, accepted);
    QFETCH(QString, warning);
    // Has to exist before the button is pressed, so that it records the warning raised by the
    // check.
    MessageLog log;

    auto caps = std::make_unique<tagSceneCaps>();
    *caps = tagSceneCaps{};
    qstrncpy(caps->trafficSceneType, "Junction", sizeof(caps->trafficSceneType));
    caps->laneDetailMode = 1;

    QShapeLane shape;
    shape.SetName("old");
    tagLaneParam lane;
    lane.nLaneNumber = 0;
    lane.pLaneShape = &shape;
    lane.lstDirections = {"Straight"};
    tagLaneParam other;
    other.nLaneNumber = 1;

    // As a traffic page prepares a lane.
    auto* editor = qobject_cast<QLaneParamConfigWidget*>(m_dialog->GetConfigWidget(1));
    editor->SetLaneCaps(nullptr, caps.get());
    editor->UpdateLaneWidgets();
    editor->SetLaneParam(&lane);
    // The list holds the edited lane as well as its neighbour. The clash in the "number taken" row
    // comes from the neighbour's stored 1.
    editor->SetLaneList({&lane, &other});
    m_dialog->SetConfigMode(1);
    m_dialog->ShowConfig();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    auto* stack = m_dialog->findChild<QStackedWidget*>("m_stackedConfigWidget");
    QVERIFY(stack->currentWidget()->isAncestorOf(editor));

    editor->findChild<QSpinBox*>("m_spLaneNumber")->setValue(shownNumber);
    // Item 0 has to be the lane's only direction, "Straight", so that unchecking it leaves none
    // selected.
    if (!direction)
        editor->findChild<QCheckComboBox*>("m_cmbDirection")->SetItemChecked(0, false);
    Press(m_dialog, button);

    // Only a refused OK leaves the dialog open. On Cancel the warning is empty, so the expected
    // value is false; with "number taken" it is true.
    QCOMPARE(m_dialog->isVisible(), !accepted && !warning.isEmpty());
    // Rejected is also the result of a dialog that hasn't finished yet, so this holds for a
    // refused OK too.
    QCOMPARE(m_dialog->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(log.Texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (accepted) {
        // A shown 3 is stored as 2, while the shape's name uses the shown number: "Lane3".
        QCOMPARE(lane.nLaneNumber, shownNumber - 1);
        QCOMPARE(shape.GetName(), QString("Lane%1").arg(shownNumber));
    } else {
        QCOMPARE(lane.nLaneNumber, 0);
        QCOMPARE(shape.GetName(), QString("old"));
        QCOMPARE(lane.lstDirections, QStringList{"Straight"});
    }
    if (!warning.isEmpty()) {
        // After a refused OK, Cancel still writes nothing.
        Press(m_dialog, Cancel);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(lane.nLaneNumber, 0);
    }
}

void TestConfigDialog::scheduleMode_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<Button>("button");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("paste, ok") << false << OK << true;
    QTest::newRow("paste, cancel") << false << Cancel << false;
    QTest::newRow("paste, close") << false << Close << false;
    QTest::newRow("paste, escape") << false << Escape << false;
    QTest::newRow("faulty section, ok") << true << OK << false;
}

void TestConfigDialog::scheduleMode()
{
    QFETCH(bool, faulty);
    QFETCH(Button, button);
    QFETCH(bool, accepted);
    MessageLog log;

    // The edited rule: every day 00:00:00-23:59:59; section 1 of Sunday
    // 09:00:00-08:59:59 when faulty. The other rule: empty schedule.
    Schedule edited;
    InitTimeSections(edited.sections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    if (faulty)
        edited.sections[0] = tagTimeSection{1, 9, 0, 0, 8, 59, 59};
    // Taken before the dialog receives the pointer, so that later writes through it can be
    // detected.
    const Schedule editedBefore = edited;
    Schedule other;
    const Schedule otherBefore = other;
    tagRuleInfo otherRule;
    otherRule.strRuleName = "Rule2";
    // The rule only points at this array, so a paste that is carried out shows up in other.
    otherRule.pTimeSections = other.sections;

    m_dialog->SetConfigMode(0);
    m_dialog->SetPasteRules({&otherRule});
    m_dialog->SetTimeSectionNum(6);
    m_dialog->SetTimeSections(edited.sections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_dialog->ShowConfig();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    auto* stack = m_dialog->findChild<QStackedWidget*>("m_stackedConfigWidget");
    QVERIFY(stack->currentWidget()->isAncestorOf(m_dialog->GetConfigWidget(0)));

    // Paste the (default) day into every day of the other rule.
    QTest::mouseClick(m_dialog->findChild<QPushButton*>("m_btnPaste"), Qt::LeftButton);
    QVERIFY(other == otherBefore);   // nothing written before OK
    Press(m_dialog, button);

    QCOMPARE(m_dialog->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (accepted) {
        QVERIFY(!(other == otherBefore));
        // Sections lie day after day, so this is the first section of the fourth day. Finding the
        // default 00:00:00-23:59:59 there shows that the paste reached beyond the first day.
        QCOMPARE(other.sections[3 * KAP_SECTIONS_PER_DAY].enable, 1);
        QCOMPARE(other.sections[3 * KAP_SECTIONS_PER_DAY].endHour, 23);
        QVERIFY(log.Records().isEmpty());
        return;
    }
    QVERIFY(other == otherBefore);
    QVERIFY(edited == editedBefore);
    if (faulty) {
        QVERIFY(m_dialog->isVisible());
        // Periods are counted from 1 in the message, so sections[0] is reported as period 1.
        QCOMPARE(log.Texts(), QStringList{"Period 1 error! Begin time is over end time!"});
        QCOMPARE(log.Records().first().type, int(KapMessageWarning));
        Press(m_dialog, Cancel);
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(other == otherBefore);
        QVERIFY(edited == editedBefore);
    } else {
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(log.Records().isEmpty());
    }
}

void TestConfigDialog::otherModes()
{
    auto* stack = m_dialog->findChild<QStackedWidget*>("m_stackedConfigWidget");
    QWidget* laneEditor = m_dialog->GetConfigWidget(1);
    tagLaneParam lane;
    qobject_cast<QLaneParamConfigWidget*>(laneEditor)->SetLaneParam(&lane);
    m_dialog->SetConfigMode(1);
    m_dialog->ShowConfig();
    QVERIFY(stack->currentWidget()->isAncestorOf(laneEditor));

    // Another mode leaves the page as it was, checks nothing, writes nothing.
    m_dialog->SetConfigMode(5);
    m_dialog->ShowConfig();
    QVERIFY(stack->currentWidget()->isAncestorOf(laneEditor));
    QVERIFY(m_dialog->CheckConfig());
    // Changed behind the editor's back after it loaded the lane. If OK wrote the editor's values
    // in this mode, the 4 would be overwritten.
    lane.nLaneNumber = 4;
    m_dialog->show();
    Press(m_dialog, OK);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(lane.nLaneNumber, 4);

    // Going back to a known mode switches the page again, so the ignored mode hasn't blocked later
    // changes.
    m_dialog->SetConfigMode(0);
    m_dialog->ShowConfig();
    QVERIFY(stack->currentWidget()->isAncestorOf(m_dialog->GetConfigWidget(0)));
}

void TestConfigDialog::dragByTitleBar_data()
{
    AddTitleDragColumns();
    QTest::newRow("left on title") << true << Qt::LeftButton << Qt::MouseButtons(Qt::LeftButton) << true;
    QTest::newRow("right on title") << true << Qt::RightButton << Qt::MouseButtons(Qt::RightButton) << false;
    // The press is valid, but a second button held during the move is enough to keep the dialog
    // still.
    QTest::newRow("left and right held") << true << Qt::LeftButton
                                         << Qt::MouseButtons(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("left below title") << false << Qt::LeftButton << Qt::MouseButtons(Qt::LeftButton) << false;
}

void TestConfigDialog::dragByTitleBar()
{
    QFETCH(bool, onTitle);
    QFETCH(Qt::MouseButton, pressButton);
    QFETCH(Qt::MouseButtons, moveButtons);
    QFETCH(bool, moves);

    QLabel* title = nullptr;
    ShowWithTitleBar(m_dialog, QPoint(100, 100), title);
    // A failed QVERIFY inside the helper returns only from the helper. Without this check the test
    // would go on, possibly with a null title.
    QVERIFY(!QTest::currentTestFailed());
    // Read back instead of assuming (100, 100), since the window system may place the window
    // elsewhere.
    const QPoint start = m_dialog->pos();

    // The press lands on the widget under the cursor and reaches the dialog.
    QWidget* target = title;
    QPoint from(5, 5);
    if (!onTitle) {
        target = m_dialog->findChild<QStackedWidget*>("m_stackedConfigWidget");
        from = QPoint(5, 5);
    }
    // The second point is an offset from the first, not an end position: a dialog at (100, 100)
    // ends at (130, 120), not at (125, 115).
    Drag(target, from, QPoint(30, 20), pressButton, moveButtons);
    QCOMPARE(m_dialog->pos(), moves ? start + QPoint(30, 20) : start);

    // A later move with the button up does nothing.
    SendMouse(title, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(m_dialog->pos(), moves ? start + QPoint(30, 20) : start);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestConfigDialog)
#include "tst_configdialog.moc"
