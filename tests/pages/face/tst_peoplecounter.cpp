// The people-counter page (type 13) against the emulated people counter: a
// camera angle of 30, a detect rectangle, the module's object filters
// ("Human", then "HumanHead"), and two rules (a cross line rule, then the
// counting rule with its region and move direction). Edits go through the
// form's controls and mouse drawing; results are read from the device's texts.
#include "EmulatedDeviceFixture.h"
#include "FacePageFixture.h"
#include "FormSteps.h"
#include "ViewMouse.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPeopleCounterConfigWidget.h"
#include "QShapeDRectangular.h"
#include "RecordJson.h"
#include "QShapeRectangular.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace ViewMouse;

namespace {

// Opens the people-counter page on channel 0 of an emulated device, works its three tabs as a user
// would, and checks the messages and the stored configurations after a save. Tests that need a
// different starting state rewrite a device text before Open, because the load happens inside it.
// The page, the device and the recorded messages are shared through the fixture base. The order of
// these names is the order in which a save writes them, and the refused-save rows use the
// positions as step numbers.
const QStringList kNames = {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};

}  // namespace

// The fixture is given the concrete page class, so m_page offers the filter shapes, the rule
// shapes and the counting rule directly.
class TestPeopleCounter : public QObject, public FacePageFixture<QKapPeopleCounterConfigWidget>
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init() { SetUp(QStringLiteral("people-counter")); }
    void cleanup() { TearDown(); }

    void loadShowsTheProfile();
    void loadThenSaveKeepsEveryText();
    void refusedSaveLeavesTheDevice_data();
    void refusedSaveLeavesTheDevice();
    void loadFailures_data();
    void loadFailures();
    void angleAndIntervalRoundTrip();
    void withoutHeadFilterNoSizeShape();
    void withoutCountingRuleTheDefaults();
    void headSizeDrawnAndSavedInDeviceSpace();
    void countingShapesDrawnAndSavedInDeviceSpace();
    void timeSettingOpensTheSchedule();
    void checksBeforeSave_data();
    void checksBeforeSave();

private:
    bool Open();
    // Tab 0 holds the detect region, 1 the size filter and 2 the rule. A view has to be on the
    // shown tab before mouse events are sent to it.
    void showTab(int index) const { FormSteps::ClickTab(child<QTabWidget>("m_tabMainWidget"), index); }
    QStringList Texts() const
    {
        QStringList texts;
        for (const QString& name : kNames)
            texts << m_device->ConfigText(name, 0);
        return texts;
    }
    // Parses the current text on every call, so a result kept in a variable stays a snapshot from
    // before the save.
    QJsonObject Json(const QString& name) const { return RecordJson::Json(m_device->ConfigText(name, 0)); }
};

bool TestPeopleCounter::Open()
{
    return FacePageFixture::Open(new QKapPeopleCounterConfigWidget(m_host.get()), 0, 1);
}

void TestPeopleCounter::loadShowsTheProfile()
{
    QVERIFY(Open());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(child<QSpinBox>("m_spCameraAngle")->value(), 60);   // 90 minus the device's 30
    QVERIFY(m_page->DetectRect());
    // This shape comes from the "HumanHead" object filter; a profile without that filter gives
    // none.
    QVERIFY(m_page->SizeShape());
    QCOMPARE(m_page->FilterShapes()->GetCurShape(), m_page->SizeShape());
    QCOMPARE(child<QLineEdit>("m_edtRuleName")->text(), QString("Doorway"));
    QCOMPARE(child<QSpinBox>("m_spRecordInterval")->value(), 3);
    // The positions are fixed: the region is at 0 and the direction line at 1. Later tests pick
    // the line by that index.
    QCOMPARE(m_page->RuleShapes()->GetShapeCount(), 2);
    QCOMPARE(m_page->RuleShapes()->GetShape(0)->GetName(), QString("Counter Region"));
    QCOMPARE(m_page->RuleShapes()->GetShape(1)->GetName(), QString("Move Direct"));
    // The line is a start point and an end point, and their order gives the direction.
    QCOMPARE(m_page->RuleShapes()->GetShape(1)->GetPoints().size(), 2);
}

void TestPeopleCounter::loadThenSaveKeepsEveryText()
{
    const QStringList before = Texts();
    QVERIFY(Open());
    // Leaves only the calls of the save in the list, so the written names can be compared as a
    // complete sequence.
    m_device->ClearCalls();
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});
    QStringList written;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        written << QString::fromStdString(call.name);
    QCOMPARE(written, kNames);
    // The angle is turned round on load and again on save, 30 to 60 to 30, and the text must still
    // come out identical.
    QCOMPARE(Texts(), before);
}

void TestPeopleCounter::refusedSaveLeavesTheDevice_data()
{
    // An index into kNames. At step 2 the global and module texts have already been written when
    // the refusal comes, so the page has more to put back than at step 0.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("global") << 0 << "Save global configuration information failed!";
    QTest::newRow("module") << 1 << "Save module configuration information failed!";
    QTest::newRow("rule") << 2 << "Save rule configuration information failed!";
}

void TestPeopleCounter::refusedSaveLeavesTheDevice()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    const QStringList before = Texts();
    QVERIFY(Open());
    // Going from 60 to 59 makes the save write 31 in place of 30 to the global configuration. When
    // a later step is refused, that change has to be undone, which an unedited save could not
    // show.
    QTest::keyClick(child<QSpinBox>("m_spCameraAngle"), Qt::Key_Down);
    QTest::keyClick(child<QSpinBox>("m_spRecordInterval"), Qt::Key_Up);
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kNames.at(step));
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{message});
    QCOMPARE(Texts(), before);
}

void TestPeopleCounter::loadFailures_data()
{
    // The enum is carried as an int, so the column needs no metatype declaration; the test casts
    // it back.
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("message");
    // The capability query is matched by its method name, the other rows by the name of the
    // configuration read.
    QTest::newRow("capabilities") << int(ZQEmuFunction::QueryCaps) << "devVideoAnalyse.getCaps"
                                  << "Load video analyse capability set failed!";
    QTest::newRow("global") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseGlobal"
                            << "Load global configuration information failed!";
    QTest::newRow("module") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseModule"
                            << "Load module configuration information failed!";
    QTest::newRow("rule") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseRule"
                          << "Load rule configuration information failed!";
}

void TestPeopleCounter::loadFailures()
{
    QFETCH(int, function);
    QFETCH(QString, failing);
    QFETCH(QString, message);
    // Has to be in place before Open. It stays in force, so reading again does not get round it.
    m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, failing, ZQEMU_ALWAYS);
    QVERIFY(Open());
    // A single message is expected, so a failed step must not be followed by further warnings from
    // the steps after it.
    QCOMPARE(MessageTexts(), QStringList{message});
    QVERIFY(!child<QPushButton>("m_btnSave")->isEnabled());
}

// The angle is stored as 90 minus the shown value; the rule keeps its shapes,
// the other rule and the other object filter stay.
void TestPeopleCounter::angleAndIntervalRoundTrip()
{
    // Both snapshots are taken before the page is opened, so they show the device untouched.
    const QJsonObject rulesBefore = Json("VideoAnalyseRule");
    const QJsonObject moduleBefore = Json("VideoAnalyseModule");
    QVERIFY(Open());
    QTest::keyClick(child<QSpinBox>("m_spCameraAngle"), Qt::Key_Up);
    QTest::keyClick(child<QSpinBox>("m_spRecordInterval"), Qt::Key_Up);
    QLineEdit* name = child<QLineEdit>("m_edtRuleName");
    // The cursor is moved to the end first, so the typed character is appended and "Doorway"
    // becomes "Doorway2".
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "2");
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});
    // The shown value went from 60 to 61, so 90 - 61 = 29 is stored.
    QCOMPARE(Json("VideoAnalyseGlobal")["cameraAngle"].toDouble(), 29.0);
    QCOMPARE(Json("VideoAnalyseModule"), moduleBefore);
    const QJsonArray rules = Json("VideoAnalyseRule")["rules"].toArray();
    const QJsonArray before = rulesBefore["rules"].toArray();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules[0], before[0]);
    // Starts from the old rule and changes two keys, so the region, the direction line and the
    // rest of the rule must be unchanged.
    QJsonObject expected = before[1].toObject();
    expected["recordInterval"] = 4;
    expected["name"] = "Doorway2";
    QCOMPARE(rules[1].toObject(), expected);
}

void TestPeopleCounter::withoutHeadFilterNoSizeShape()
{
    // JSON values are copied out at each level, so a change inside has to be put back step by
    // step: the filters into the module, the module into the list, the list into the root.
    QJsonObject module = Json("VideoAnalyseModule");
    QJsonArray modules = module["modules"].toArray();
    QJsonObject first = modules[0].toObject();
    QJsonArray filters = first["objectFilters"].toArray();
    filters.removeLast();   // the "HumanHead" filter
    first["objectFilters"] = filters;
    modules[0] = first;
    module["modules"] = modules;
    QVERIFY(m_device->SetConfigText("VideoAnalyseModule", 0, RecordJson::Text(module)));
    // Taken after the profile was changed, since the refused save is to be compared with this
    // reduced state.
    const QStringList before = Texts();
    QVERIFY(Open());
    // The "Human" filter is still there, but it does not supply the size shape.
    QVERIFY(!m_page->SizeShape());
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Please draw size filter shape!"});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    QCOMPARE(Texts(), before);
}

void TestPeopleCounter::withoutCountingRuleTheDefaults()
{
    QJsonObject rules = Json("VideoAnalyseRule");
    QJsonArray list = rules["rules"].toArray();
    list.removeLast();   // the counting rule
    rules["rules"] = list;
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, RecordJson::Text(rules)));
    QVERIFY(Open());
    // The name and the interval of 5 are the page's own defaults; the profile's counting rule had
    // "Doorway" and 3.
    QCOMPARE(child<QLineEdit>("m_edtRuleName")->text(), QString("Rule1"));
    QCOMPARE(child<QSpinBox>("m_spRecordInterval")->value(), 5);
    // The rule exists in the page as soon as it is loaded, before any save. The null check has to
    // come first, as the lines below read through the pointer.
    KapRuleItem* rule = m_page->CountRule();
    QVERIFY(rule);
    QCOMPARE(rule->body->regionKind, 1);
    QCOMPARE(rule->shapes.size(), 2);
    QCOMPARE(rule->shapes.at(1)->GetName(), QString("Move Direct"));
    // The line is already in the list but has no points, so it keeps its place at index 1 while
    // still waiting to be drawn.
    QVERIFY(rule->shapes.at(1)->GetPoints().isEmpty());
}

void TestPeopleCounter::headSizeDrawnAndSavedInDeviceSpace()
{
    const QJsonObject moduleBefore = Json("VideoAnalyseModule");
    QVERIFY(Open());
    showTab(1);
    QDrawWidget* view = child<QDrawWidget>("m_videoWidget_ObjFilter");
    // The rectangle below reaches x = 160, so the view has to be wider than that and visible.
    QVERIFY(view->isVisible() && view->width() > 200);
    // The old shape is removed first, so the shape found after drawing can only be the new one.
    click("m_btnDeleteSize");
    QVERIFY(!m_page->SizeShape());
    click("m_btnAddSize");
    const QPoint c(60, 50), d(160, 150);
    DrawRect(view, c, d);
    QVERIFY(m_page->SizeShape());
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});

    const QJsonObject module = Json("VideoAnalyseModule")["modules"].toArray()[0].toObject();
    const QJsonArray filters = module["objectFilters"].toArray();
    QCOMPARE(filters.size(), 2);
    // The "Human" filter at index 0 must be written back as it was; only the head filter takes the
    // new size.
    QCOMPARE(filters[0], moduleBefore["modules"].toArray()[0].toObject()["objectFilters"].toArray()[0]);
    const QJsonObject head = filters[1].toObject();
    QCOMPARE(head["objectType"].toString(), QString("HumanHead"));
    const QJsonObject filter = head["filter"].toObject();
    const QPoint dc = Device(view, c), dd = Device(view, d);
    const QJsonObject box = filter["sizeBoxes"].toArray().first().toObject();
    // The centre is taken from the converted corners with integer division, the same way as the
    // largest size below comes from their difference.
    QCOMPARE(box["center"].toObject(),
             (QJsonObject{{"x", (dc.x() + dd.x()) / 2}, {"y", (dc.y() + dd.y()) / 2}}));
    QCOMPARE(filter["maxSize"].toObject(), (QJsonObject{{"width", dd.x() - dc.x()}, {"height", dd.y() - dc.y()}}));
    QVERIFY(filter["minSize"].toObject()["width"].toDouble() < dd.x() - dc.x());
    // Drawing in the filter view must not move the detect region, which is saved in the same
    // module record.
    QCOMPARE(module["detectRegion"], moduleBefore["modules"].toArray()[0].toObject()["detectRegion"]);
}

// "Clear" empties the rule's shapes and draws them anew: the counter region
// (clicks, closed by the right button), then the move direction line.
void TestPeopleCounter::countingShapesDrawnAndSavedInDeviceSpace()
{
    QVERIFY(Open());
    showTab(2);
    QDrawWidget* view = child<QDrawWidget>("m_videoWidget_Rule");
    QVERIFY(view->isVisible() && view->width() > 200);
    click("m_btnClearRule");
    // The corners of a rectangle, clicked one after another; the saved region must list them in
    // this same order.
    const QList<QPoint> region{{40, 40}, {200, 40}, {200, 160}, {40, 160}};
    for (const QPoint& p : region) {
        SendMouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        Click(view, p);
    }
    // The right button ends the region, since a polygon has no fixed number of points. On release
    // the button state is empty, because the button is already up.
    SendMouse(view, QEvent::MouseButtonPress, region.last(), Qt::RightButton, Qt::RightButton);
    SendMouse(view, QEvent::MouseButtonRelease, region.last(), Qt::RightButton, Qt::NoButton);
    // Taken from the rule at index 1, to check that finishing the region selects the line without
    // another button click.
    QIShapeBase* line = m_page->CountRule()->shapes.at(1);
    // The line is drawn next.
    QCOMPARE(m_page->RuleShapes()->GetCurShape(), line);
    // The line runs straight down across the region, which lies between y = 40 and y = 160. It is
    // complete after two clicks, with no right click.
    const QPoint a(120, 20), b(120, 180);
    SendMouse(view, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    Click(view, a);
    SendMouse(view, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    Click(view, b);
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});

    const QJsonObject rule = Json("VideoAnalyseRule")["rules"].toArray()[1].toObject();
    QJsonArray points;
    for (const QPoint& p : region)
        points << QJsonObject{{"x", Device(view, p).x()}, {"y", Device(view, p).y()}};
    QCOMPARE(rule["region"].toArray(), points);
    // The start point comes first: swapping the two would store the opposite direction.
    const QJsonArray direction{QJsonObject{{"x", Device(view, a).x()}, {"y", Device(view, a).y()}},
                               QJsonObject{{"x", Device(view, b).x()}, {"y", Device(view, b).y()}}};
    QCOMPARE(rule["directionLine"].toArray(), direction);
    QCOMPARE(rule["regionKind"].toInt(), 1);
}

// "Time Setting" opens the page's time-setting dialog on its schedule, modally;
// a cancelled dialog changes nothing.
void TestPeopleCounter::timeSettingOpensTheSchedule()
{
    QConfigDialog dialog;
    dialog.SetViewStyle(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")), QString());
    QVERIFY(dialog.IsValid());
    const QStringList before = Texts();
    QVERIFY(Open());
    m_page->SetTimeConfigDialog(&dialog);
    bool shown = false;
    // Queued before the button is clicked, because the modal dialog keeps that click from
    // returning until it is closed. The callback runs in the dialog's own event loop, notes what
    // it sees and then rejects the dialog; without the reject the test would hang.
    QTimer::singleShot(0, &dialog, [&] {
        shown = dialog.isVisible() && QApplication::activeModalWidget() == &dialog && dialog.GetConfigMode() == 0;
        dialog.reject();
    });
    showTab(2);
    click("m_btnTimeSetting");
    // The flag stays false if the dialog was not visible, was not the active modal window or was
    // in another mode.
    QVERIFY(shown);
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{"Save Success!"});
    QCOMPARE(Texts(), before);
}

// Each check stops the save with its warning; the device keeps its texts.
void TestPeopleCounter::checksBeforeSave_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");   // empty: the rule name is cleared
    QTest::addColumn<QString>("message");
    // Redrawing leaves an open drawing and the message says "complete", while deleting leaves no
    // shape and the message says "draw". The page has to tell the two states apart.
    QTest::newRow("detect redrawn") << 0 << "m_btnRedrawDetect" << "Please complete detection drawing!";
    QTest::newRow("detect deleted") << 0 << "m_btnDeleteDetect" << "Please draw detection region!";
    QTest::newRow("size redrawn") << 1 << "m_btnRedrawSize" << "Please complete size filter drawing!";
    // Clearing starts the rule's drawing over, so it ends in the same message as redrawing it.
    QTest::newRow("rule shapes cleared") << 2 << "m_btnClearRule" << "Please complete rule drawing!";
    QTest::newRow("rule redrawn") << 2 << "m_btnReDrawRule" << "Please complete rule drawing!";
    QTest::newRow("no rule name") << 2 << "" << "Rule name can't be empty!";
}

void TestPeopleCounter::checksBeforeSave()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, message);
    const QStringList before = Texts();
    QVERIFY(Open());
    showTab(tab);
    if (button.isEmpty()) {
        QLineEdit* name = child<QLineEdit>("m_edtRuleName");
        // Selects the whole text and deletes it by key, so the field is emptied the way a user
        // would do it.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Delete);
        QVERIFY(name->text().isEmpty());
    } else {
        // The converted string lives until the end of this statement, which is long enough for the
        // call.
        click(qPrintable(button));
    }
    m_device->ClearCalls();
    click("m_btnSave");
    QCOMPARE(MessageTexts(), QStringList{message});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // The rule is written last, yet its checks must also stop the global and module writes, so all
    // checks have to run before the first write.
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(Texts(), before);
}

// The moc output follows the class because the class is declared in this .cpp file and not in a
// header.
QTEST_MAIN(TestPeopleCounter)
#include "tst_peoplecounter.moc"
