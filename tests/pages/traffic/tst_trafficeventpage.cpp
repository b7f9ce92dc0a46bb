// The traffic event page against the emulated road camera: the load of its
// four configurations and each step's failure, a load and save that keeps
// every device text, the flow rules split into their own configuration and
// joined back, the checks before a save, and lanes, calibration, regions,
// reference sizes and rules drawn and edited through the real form.
#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "KapTrafficRules.h"
#include "PageFixture.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapTrafficEventConfigWidget.h"
#include "QRuleConfigDialog.h"
#include "QRuleItemWidget.h"
#include "QShapeImitater.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"
#include "RecordJson.h"
#include "ViewMouse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The order carries meaning. failedSaveWritesBackWhatItWrote() takes an index into this list,
// turns it into a save step number by adding 9, and names its data rows after the entries, so a
// name moved here changes which step text is expected.
const QStringList kConfigs{"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule", "TrafficFlowStat"};

using RecordJson::Json;
using RecordJson::Text;
using namespace ViewMouse;

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each data row, so every row gets a fresh device and dialog and no edit leaks into the next row.
// The device, the host widget and the collected messages come from PageFixture. Most tests follow
// one path: alter the device if needed, call loadedPage(), edit through child() and click(), call
// save(), then read the configuration text back from the device.
class TestTrafficEventPage : public QObject, public PageFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsRoadScene();
    void tabsChosenShowTheirControls();
    // A slot ending in _data fills the table for the slot of the same name without the ending. Qt
    // Test pairs them by name, so both have to be renamed together.
    void loadFailsAtStep_data();
    void loadFailsAtStep();
    void loadAndSaveKeepsDeviceTexts_data();
    void loadAndSaveKeepsDeviceTexts();
    void failedSaveWritesBackWhatItWrote_data();
    void failedSaveWritesBackWhatItWrote();
    void keptContentSurvivesSaves_data();
    void keptContentSurvivesSaves();
    void boxPastTheLimitKeepsItsSize();
    void flowRulesSplitAndJoined();
    void junctionOnlyHidesSubtype();
    void checks_data();
    void checks();
    void newRuleDefaults_data();
    void newRuleDefaults();
    void typeOutsideCatalogueIsRefused();
    void drawLanesAndSetTypesInDialog();
    void calibrationSaveAndTest();
    void calibrationTestMeasuringZero();
    void saveCalibrationFailureIsWarning();
    void regionsAndReferSizesByMouse();
    void rulesOfSeveralTypesLinkedToLanes();

private:
    // Gives a page that is shown but not yet loaded, or nullptr when showing it failed. Callers
    // check the pointer with QVERIFY before they use it.
    QKapTrafficEventConfigWidget* makePage();
    bool load(QKapTrafficEventConfigWidget* page);
    QKapTrafficEventConfigWidget* loadedPage();
    bool save(QKapTrafficEventConfigWidget* page);
    // Looks a control up by its object name in the form, so a control renamed there breaks the
    // tests at run time and not when they are built.
    template <class T>
    T* child(QWidget* page, const char* name)
    {
        // The tabs not shown first join the page when first chosen: a control
        // on one of them is reached as if its tab had been chosen.
        if (auto* traffic = qobject_cast<QKapTrafficEventConfigWidget*>(page))
            traffic->JoinLateTabs();
        // findChild() searches all levels below the page and gives nullptr when no object has both
        // this name and type T. Asking for a base class such as QWidget works too, and the drawing
        // views are often fetched that way.
        return page->findChild<T*>(QLatin1String(name));
    }
    void click(QWidget* page, const char* button);
    QMap<QString, QString> deviceTexts() const;
    // A point at a fraction of the view's size (never (0, 0)).
    static QPoint at(QShapeOperator* shapes, double fx, double fy);
    int rowOf(QKapTrafficEventConfigWidget* page, const QString& name);
    // Device contents the page cannot show: flow rules of a type the scene
    // does not list; n reference boxes.
    void withoutFlowType();
    void withReferBoxes(int count);
    void selectRuleType(QKapTrafficEventConfigWidget* page, int code);

    // Made anew by init() and handed to each page in makePage(). drawLanesAndSetTypesInDialog()
    // reaches into it to work the lane dialog.
    QConfigDialog* m_configDialog = nullptr;
};

void TestTrafficEventPage::initTestCase()
{
    // Runs once, before the first init(), so the registration is in place before any page or
    // dialog is built.
    RegisterKapModuleWidgets();
}

void TestTrafficEventPage::init()
{
    // A failed QVERIFY in init() makes Qt Test skip the test function itself, so the tests need
    // not ask again whether the device came up.
    QVERIFY(SetUpDevice(QStringLiteral("traffic"), QSize(1100, 760)));
    m_configDialog = new QConfigDialog(m_host);
    // The style directory is read from the environment, so the result of the validity check on the
    // next line can depend on how the test run was started.
    m_configDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    QVERIFY(m_configDialog->IsValid());
}

void TestTrafficEventPage::cleanup()
{
    TearDownDevice();
}

QKapTrafficEventConfigWidget* TestTrafficEventPage::makePage()
{
    auto* page = new QKapTrafficEventConfigWidget(m_host);
    // The dialog is set before the page is shown, so it is already there for anything that opens
    // it later, such as the lane settings button.
    page->SetConfigDialog(m_configDialog);
    return ShowOnDevice(page, 0, 2, QSize(1100, 760), QString(), 201) ? page : nullptr;
}

bool TestTrafficEventPage::load(QKapTrafficEventConfigWidget* page)
{
    // The rules table serves as the sign that loading is done, since a page with content has at
    // least one rule row. The pointer is fetched once, outside the lambda, because the lambda can
    // be called again and again while waiting.
    auto* rules = child<QTableWidget>(page, "m_tblRulesWidget");
    // A true result alone does not prove that rows are there: loadFailsAtStep() expects true from
    // this call and then finds no rule rows.
    return LoadShown(page, [rules] { return rules->rowCount() > 0; });
}

QKapTrafficEventConfigWidget* TestTrafficEventPage::loadedPage()
{
    // For tests that want a load without complaints. loadFailsAtStep() and
    // keptContentSurvivesSaves() call makePage() and load() themselves, because they look at what
    // the load reports.
    QKapTrafficEventConfigWidget* page = makePage();
    return LoadedClean(page, [&] { return load(page); }) ? page : nullptr;
}

bool TestTrafficEventPage::save(QKapTrafficEventConfigWidget* page)
{
    const QList<KapSettingResult> results = ResultsOf(page, [&] { click(page, "m_btnSave"); });
    // Exactly one result has to come and it has to be success. No result, a second result or a
    // failure all give false, which is what the failed save test relies on when it expects
    // !save(page).
    return results.size() == 1 && results.first() == KapSaveSuccess;
}

void TestTrafficEventPage::click(QWidget* page, const char* button)
{
    // Going through child() means that a button on a tab not yet chosen can be clicked too,
    // without switching tabs first.
    FormSteps::ClickButton(child<QPushButton>(page, button), button);
}

QMap<QString, QString> TestTrafficEventPage::deviceTexts() const
{
    // A snapshot of the four texts, keyed by name. Two snapshots can be compared whole with ==,
    // which shows at once that nothing on the device has changed.
    QMap<QString, QString> map;
    for (const QString& name : kConfigs)
        map.insert(name, m_device->ConfigText(name, 0));
    return map;
}

QPoint TestTrafficEventPage::at(QShapeOperator* shapes, double fx, double fy)
{
    // The fractions are turned into pixels of the shapes' current rectangle, so the view has to
    // have its final size by now. With left 0 and width 400, a fraction of 0.25 gives x = 100,
    // while 0.0 would give 0 and is lifted to 1 by qMax.
    const QRect r = shapes->GetRect();
    return QPoint(qMax(1, r.left() + int(r.width() * fx)), qMax(1, r.top() + int(r.height() * fy)));
}

int TestTrafficEventPage::rowOf(QKapTrafficEventConfigWidget* page, const QString& name)
{
    // The first row with this name wins, and -1 means there is none. The name is the one the rule
    // has now, so a rule renamed by an earlier step is no longer found under its old name.
    for (int row = 0; row < page->RuleTable()->RowCount(); ++row)
        if (page->RuleTable()->ItemAt(row)->Name() == name)
            return row;
    return -1;
}

void TestTrafficEventPage::selectRuleType(QKapTrafficEventConfigWidget* page, int code)
{
    auto* combo = child<QComboBox>(page, "m_cmbRuleType");
    // The item data of the type box is not the rule type code but an index into the current
    // scene's ruleCaps, so the code has to be looked up through that list. When the wanted type is
    // already the current one, setCurrentIndex() emits no change and the rule stays as it was.
    for (int i = 0; i < combo->count(); ++i)
        if (page->CurrentScene()->ruleCaps[combo->itemData(i).toInt()].ruleType == code) {
            combo->setCurrentIndex(i);
            return;
        }
    QFAIL("rule type not offered");
}

// --- load --------------------------------------------------------------------------------

// Each tab chosen on the tab bar shows its own page with its controls and
// view, and a region drawn there is saved.
void TestTrafficEventPage::tabsChosenShowTheirControls()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* tabs = page->findChild<QTabWidget*>(QStringLiteral("m_tabMainWidget"));
    QVERIFY(tabs);
    // The names stand in tab order, and other tests choose tabs by these positions: 1 for
    // detection, 2 for calibration, 3 for reference sizes and 4 for rules.
    const QStringList pages{"m_tabLane", "m_tabDetect", "m_tabCalib", "m_tabReferSize", "m_tabRule", "m_tabDayNight"};
    QCOMPARE(tabs->count(), pages.size());
    // The walk goes from the last tab to the first and ends on tab 0, so the click on tab 1 after
    // the loop is a real change of tab.
    for (int i = pages.size() - 1; i >= 0; --i) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(i).center());
        QCOMPARE(tabs->currentIndex(), i);
        QCOMPARE(tabs->currentWidget()->objectName(), pages[i]);
        QVERIFY(tabs->currentWidget()->isVisible());
    }
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
    auto* view = page->findChild<QDrawWidget*>(QStringLiteral("m_videoWidget_Detect"));
    QVERIFY(view && view->isVisible());
    auto* tree = page->findChild<QTreeWidget*>(QStringLiteral("m_trDetectRegion"));
    // The delete button works on the tree's current item. The old region has to go first, because
    // the page refuses to add a second detect region, and its exclude region goes with it.
    tree->setCurrentItem(tree->topLevelItem(0));
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnDeleteDetect")), Qt::LeftButton);
    QCOMPARE(tree->topLevelItemCount(), 0);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnAddDetect")), Qt::LeftButton);
    // The region covers nearly the whole view on purpose: a save is refused when the parking
    // rule's own region reaches outside the detect region.
    DrawRegion(view, {at(page->DetectShapes(), 0.05, 0.05), at(page->DetectShapes(), 0.95, 0.05),
                      at(page->DetectShapes(), 0.95, 0.95), at(page->DetectShapes(), 0.05, 0.95)});
    QCOMPARE(tree->topLevelItemCount(), 1);
    // The detect tab's redraw-background button asks the device once.
    m_device->ClearCalls();
    m_messages.clear();
    // The recorded calls were cleared just before, so the count of 1 belongs to this click alone
    // and owes nothing to the load.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnRedrawBG")), Qt::LeftButton);
    QCOMPARE(int(m_device->Calls(ZQEmuFunction::AnalyseMethod).size()), 1);
    QCOMPARE(texts(), QStringList("ReDraw Background Success!"));
    m_messages.clear();
    QVERIFY(save(page));
    const QJsonObject module =
        QJsonDocument::fromJson(m_device->ConfigText(QStringLiteral("VideoAnalyseModule"), 0).toUtf8())
            .object()["modules"].toArray()[0].toObject();
    // Four corners drawn come back as four stored points.
    QCOMPARE(module["detectRegion"].toArray().size(), 4);
}

void TestTrafficEventPage::loadShowsRoadScene()
{
    // Every name-connected slot of the page finds its widget and signal.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // The warning trap has to be set before this line, because connectSlotsByName complains while
    // the form is being set up, not later.
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // And so does every widget the shared editors connect themselves.
    QCOMPARE(page->RuleTable()->MissingFormWidgets(), QStringList());
    QCOMPARE(page->RegionTree()->MissingFormWidgets(), QStringList());
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    QCOMPARE(lanes->rowCount(), 3);
    // The table shows lane numbers counted from 1, while the records and the rules' lane fields
    // count from 0: "Lane1" is number 0.
    QCOMPARE(lanes->item(0, 0)->text(), QStringLiteral("Lane1"));
    QCOMPARE(lanes->item(2, 0)->text(), QStringLiteral("Lane3"));
    QCOMPARE(lanes->currentRow(), 0);
    const tagLaneParam* first = page->LaneTable()->LaneAt(0);
    QCOMPARE(first->nLeftLineType, int(KapLaneLineYellow));
    QCOMPARE(first->lstDirections, QStringList({"Straight", "TurnLeft"}));
    QCOMPARE(first->strUpGoing, QStringLiteral("North"));
    QCOMPARE(page->LaneTable()->LaneAt(2)->nDriveDirection, 1);
    // Row data is the lane record's address, as a 64-bit integer.
    QCOMPARE(lanes->item(1, 0)->data(Qt::UserRole).toLongLong(),
             qint64(reinterpret_cast<quintptr>(page->LaneTable()->LaneAt(1))));

    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    // The tree has one top item for the detect region, and the exclude regions are its children.
    // Deleting the top item therefore empties the tree.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Detect Region"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Exclude Region1"));
    QVERIFY(page->CalibArea());
    QCOMPARE(child<QDoubleSpinBox>(page, "m_dspVerRealLength")->value(), 3.5);
    QCOMPARE(child<QDoubleSpinBox>(page, "m_dspHorRealLength")->value(), 12.5);
    QCOMPARE(page->ReferShapeList().size(), 3);

    // Five rules of "VideoAnalyseRule", then the two flow rules, joined by lane.
    QCOMPARE(page->RuleTable()->RowCount(), 7);
    QCOMPARE(page->RuleTable()->ItemAt(0)->Name(), QStringLiteral("OverSpeed"));
    QCOMPARE(page->RuleTable()->ItemAt(5)->Name(), QStringLiteral("Flow1"));
    QCOMPARE(page->RuleTable()->ItemAt(5)->body->lane, 0);
    QCOMPARE(page->RuleTable()->ItemAt(6)->Name(), QStringLiteral("Flow3"));
    QCOMPARE(page->RuleTable()->ItemAt(6)->body->lane, 2);
    // A flow rule that is switched off still gets its row; only its enable flag is 0.
    QCOMPARE(page->RuleTable()->ItemAt(6)->body->ruleEnable, uint8_t(0));
    // The parking rule mirrors the detect region and has its own region.
    KapRuleItem* parking = page->RuleTable()->ItemAt(3);
    QCOMPARE(parking->shapes.size(), 2);
    // The order of shapes matters to several tests: index 0 is the mirror that follows the detect
    // region, and index 1 is the region that belongs to the rule itself and can be drawn.
    QVERIFY(qobject_cast<QShapeImitater*>(parking->shapes[0])->GetTarget());
    QCOMPARE(parking->shapes[0]->GetName(), QStringLiteral("Max Detect Region"));
    QCOMPARE(parking->shapes[1]->GetName(), QStringLiteral("Detect Region"));

    QCOMPARE(child<QComboBox>(page, "m_cmbSubType")->currentData().toString(), QStringLiteral("Gate"));
    QCOMPARE(child<QComboBox>(page, "m_cmbSubType")->currentText(), QStringLiteral("Gate"));
    QVERIFY(child<QComboBox>(page, "m_cmbSubType")->isVisible());
    QCOMPARE(child<QComboBox>(page, "m_cmbSwitchMode")->currentData().toInt(), 1);
    // The hour and minute boxes hold their values in order from 0, which setTimes in checks()
    // relies on when it uses an hour or a minute as the index.
    QCOMPARE(child<QComboBox>(page, "m_cmbDayStartHour")->currentText(), QStringLiteral("6"));
    QCOMPARE(child<QComboBox>(page, "m_cmbNightStartHour")->currentData().toInt(), 18);
    QCOMPARE(child<QComboBox>(page, "m_cmbDayEndMinute")->count(), 60);
    // Filling the calibration controls during a load must not count as an edit, or the calibration
    // test would ask for a save first.
    QVERIFY(!page->IsCalibModified());
}

void TestTrafficEventPage::loadFailsAtStep_data()
{
    // The enums travel as int, which the data table can hold without a metatype declaration, and
    // are cast back when the fault is added.
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int caps = int(ZQEmuFunction::QueryCaps), get = int(ZQEmuFunction::GetConfig);
    const int refuse = int(ZQEmuFaultKind::Refuse), malformed = int(ZQEmuFaultKind::MalformedText);
    // Two kinds of failure are mixed over the steps: a request the device refuses, and an answer
    // that arrives but cannot be read. Each has to end in the message of its own step.
    QTest::newRow("analyse caps") << caps << "devVideoAnalyse.getCaps" << refuse
                                  << "Load video analyse capability set failed!";
    QTest::newRow("alarm caps unreadable") << caps << "capsManager.get&EventManagerEventHandler" << malformed
                                           << "Load alarm message capability set failed!";
    QTest::newRow("split caps") << int(ZQEmuFunction::QueryIntelliCaps) << "" << refuse
                                << "Load split capability set failed!";
    QTest::newRow("global") << get << "VideoAnalyseGlobal" << refuse
                            << "Load global configuration information failed!";
    QTest::newRow("module") << get << "VideoAnalyseModule" << refuse
                            << "Load module configuration information failed!";
    QTest::newRow("rule") << get << "VideoAnalyseRule" << malformed
                          << "Load rule configuration information failed!";
    QTest::newRow("flow") << get << "TrafficFlowStat" << refuse
                          << "Load traffic flow state configuration information failed!";
}

void TestTrafficEventPage::loadFailsAtStep()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, message);
    // The fault is in place before the page exists, so the very first load runs into it. It is
    // passed with ZQEMU_ALWAYS, unlike the single fault used for failed saves.
    m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind(kind), name, ZQEMU_ALWAYS);
    QKapTrafficEventConfigWidget* page = makePage();
    QVERIFY(page);
    QVERIFY(load(page));
    // One failing step gives one message: the steps after it must not add their own.
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // This holds even for the flow row, where the rules themselves could be read. A load that
    // fails part of the way leaves the table empty and does not show half of the rules.
    QCOMPARE(page->RuleTable()->RowCount(), 0);
}

// --- save ----------------------------------------------------------------------------------

void TestTrafficEventPage::loadAndSaveKeepsDeviceTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // This row carries no text, so the device keeps what its profile gave it. The rows below
    // replace one configuration each.
    QTest::newRow("profile") << QString() << QString();
    // Ten lanes, and a lane with ten directions: the page edits eight of each
    // and writes the rest back as they came.
    const EmulatedDeviceFixture profile(QStringLiteral("traffic"));
    // The data function runs before init(), when the test's own device is not set up. The texts
    // are therefore read from a device made just for this purpose.
    QJsonObject global = Json(profile.ConfigText("VideoAnalyseGlobal", 0));
    QJsonArray lanes = global.value("lanes").toArray();
    QJsonObject wide = lanes.at(1).toObject();
    QJsonArray directions;
    // Gives Dir0 to Dir9, so a direction that is lost or moved on the way through the page shows
    // up in the compared text.
    for (int i = 0; i < 10; ++i)
        directions.append(QStringLiteral("Dir%1").arg(i));
    wide.insert("directions", directions);
    lanes.replace(1, wide);
    // The profile has three lanes, so n runs from 3 to 9 and brings the count to ten. Each copy of
    // the third lane gets its own number to keep the numbers unique.
    for (int n = 3; n < 10; ++n) {
        QJsonObject lane = lanes.at(2).toObject();
        lane.insert("number", n);
        lanes.append(lane);
    }
    global.insert("lanes", lanes);
    QTest::newRow("ten lanes, ten directions") << "VideoAnalyseGlobal" << Text(global);
    // More rules than the device's maximum (32): read again into a larger buffer.
    QJsonArray rules = Json(profile.ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    const QJsonObject parking = rules.at(3).toObject();   // a type without a lane
    // With the profile's five rules, n runs from 5 to 33 and adds 29 copies, 34 rules in all. The
    // names Kept5 to Kept33 differ because a repeated name is refused at save, and a type without
    // a lane avoids the check for two rules on one lane.
    for (int n = rules.size(); n < 34; ++n) {
        QJsonObject rule = parking;
        rule.insert("name", QStringLiteral("Kept%1").arg(n));
        rules.append(rule);
    }
    QTest::newRow("34 rules, 32 at most") << "VideoAnalyseRule" << Text(QJsonObject{{"rules", rules}});
}

void TestTrafficEventPage::loadAndSaveKeepsDeviceTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    if (!text.isEmpty())
        QVERIFY(m_device->SetConfigText(name, 0, text));
    // Taken after the row's text has been set, so the comparison at the end is against what the
    // page really loaded.
    const QMap<QString, QString> before = deviceTexts();
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    // One write for each configuration, and no more: a save without edits still writes all four,
    // each a single time.
    QCOMPARE(m_device->Calls(ZQEmuFunction::SetConfig).size(), size_t(4));
    for (const QString& name : kConfigs) {
        // Both texts are printed in full before the comparison, because QCOMPARE shortens long
        // strings in its report and the differing part could be cut off. The comparison is on the
        // raw text, so key order and number format count as well.
        if (m_device->ConfigText(name, 0) != before.value(name))
            qWarning().noquote() << name << "\n" << m_device->ConfigText(name, 0) << "\n" << before.value(name);
        QCOMPARE(m_device->ConfigText(name, 0), before.value(name));
    }
}

void TestTrafficEventPage::failedSaveWritesBackWhatItWrote_data()
{
    QTest::addColumn<int>("failing");
    // Each configuration fails in turn. The later the failing one comes, the more writes have
    // already gone through and have to be taken back.
    for (int i = 0; i < kConfigs.size(); ++i)
        QTest::newRow(qPrintable(kConfigs[i])) << i;
}

void TestTrafficEventPage::failedSaveWritesBackWhatItWrote()
{
    QFETCH(int, failing);
    const QMap<QString, QString> before = deviceTexts();
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Edits in every configuration: a lane type, an exclude region fewer, a rule renamed, a flow rule off.
    page->LaneTable()->LaneAt(1)->nRightLineType = KapLaneLineYellow;
    child<QTreeWidget>(page, "m_trDetectRegion")->setCurrentItem(
        child<QTreeWidget>(page, "m_trDetectRegion")->topLevelItem(0)->child(0));
    // The item chosen is the only exclude region of the profile, so the excludeRegions key
    // disappears from the module text altogether. The last check of this test looks for exactly
    // that.
    click(page, "m_btnDeleteDetect");
    auto* rules = child<QTableWidget>(page, "m_tblRulesWidget");
    rules->setCurrentCell(0, 0);
    // Typing in the name edit appends a lower-case x, which turns OverSpeed into OverSpeedx.
    QTest::keyClick(child<QLineEdit>(page, "m_edtRuleName"), Qt::Key_X);
    // Row 5 is Flow1, the first of the two flow rules behind the five others, so this edit lands
    // in TrafficFlowStat.
    page->RuleTable()->RowWidget(5)->SetRuleCheckState(Qt::Unchecked);
    // The count of 1 lets the fault hit just the first write of this configuration. The page's
    // write-back and the second save below then reach a device that accepts them.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kConfigs[failing], 1);
    m_messages.clear();
    QVERIFY(!save(page));
    // The writes are steps 9 to 12, in the order of kConfigs. For the row VideoAnalyseRule,
    // failing is 2 and the text of step 11 is expected. Only the last message is compared.
    QCOMPARE(m_messages.last().text, QStringLiteral("%1 failed!").arg(
                                         QIKapBaseConfigWidget::StepText(9 + failing, false)));
    QCOMPARE(m_messages.last().type, int(KapMessageError));
    // All four are compared, since those written before the refused one already held the edits and
    // must be back at their old text.
    for (const QString& name : kConfigs)
        QCOMPARE(m_device->ConfigText(name, 0), before.value(name));
    // The same save goes through once the device takes it.
    m_messages.clear();
    // The page still holds the edits after the failed save, so nothing has to be entered again.
    QVERIFY(save(page));
    QVERIFY(m_device->ConfigText("VideoAnalyseRule", 0).contains("OverSpeedx"));
    QVERIFY(!m_device->ConfigText("VideoAnalyseModule", 0).contains("excludeRegions"));
}

void TestTrafficEventPage::withoutFlowType()
{
    // The Qt JSON types are values: each level taken out is a copy. The changed scene has to be
    // put back into the array, the array into the object, and the object written to the device, or
    // the change is lost.
    QJsonObject caps = Json(m_device->CapsText("devVideoAnalyse.getCaps", 0));
    QJsonArray scenes = caps.value("scenes").toArray();
    QJsonObject scene = scenes.at(0).toObject();
    QJsonArray ruleCaps;
    for (const QJsonValue& entry : scene.value("ruleCaps").toArray())
        if (entry.toObject().value("ruleType").toInt() != 281)
            ruleCaps.append(entry);
    scene.insert("ruleCaps", ruleCaps);
    scenes.replace(0, scene);
    caps.insert("scenes", scenes);
    QVERIFY(m_device->SetCapsText("devVideoAnalyse.getCaps", 0, Text(caps)));
}

void TestTrafficEventPage::withReferBoxes(int count)
{
    // To be called before the page loads, as it changes what the device stores and not what a page
    // shows.
    QJsonObject text = Json(m_device->ConfigText("VideoAnalyseModule", 0));
    QJsonArray modules = text.value("modules").toArray();
    QJsonObject module = modules.at(0).toObject();
    QJsonArray boxes;
    // Each box has its own centre and scale, so a mix-up between boxes would show. The fourth one,
    // i = 3, gets the centre (2800, 3500) and the scale 1.75.
    for (int i = 0; i < count; ++i)
        boxes.append(QJsonObject{{"center", QJsonObject{{"x", 1000 + 600 * i}, {"y", 2000 + 500 * i}}},
                                 {"scale", 1.0 + 0.25 * i}});
    module.insert("sizeBoxes", boxes);
    modules.replace(0, module);
    text.insert("modules", modules);
    QVERIFY(m_device->SetConfigText("VideoAnalyseModule", 0, Text(text)));
}

void TestTrafficEventPage::keptContentSurvivesSaves_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("kept");      // the configuration that holds it
    QTest::addColumn<int>("rules");         // rows shown
    // Of the seven rows normally shown, the two flow rules are missing here, which leaves five.
    // The box rows do not touch the rules and keep seven.
    QTest::newRow("flow rules of a type the scene does not list") << "noFlowType" << "TrafficFlowStat" << 5;
    QTest::newRow("four reference boxes") << "boxes 4" << "VideoAnalyseModule" << 7;
    QTest::newRow("as many boxes as the record holds") << "boxes 10" << "VideoAnalyseModule" << 7;
}

void TestTrafficEventPage::keptContentSurvivesSaves()
{
    QFETCH(QString, content);
    QFETCH(QString, kept);
    QFETCH(int, rules);
    // The other contents are written as "boxes 4": the part after the space is the number of
    // boxes.
    if (content == "noFlowType")
        withoutFlowType();
    else
        withReferBoxes(content.section(QLatin1Char(' '), 1).toInt());
    const QMap<QString, QString> before = deviceTexts();
    // The load neither fails nor complains about what it cannot show.
    QKapTrafficEventConfigWidget* page = makePage();
    QVERIFY(page);
    // The spy has to be connected before the load starts. That is why this test makes the page
    // itself and does not use loadedPage(), which would return only after the results had been
    // sent.
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QVERIFY(load(page));
    QCOMPARE(texts(), QStringList());
    // Results of other kinds may come during a load; only a page error would mean that the hidden
    // content was treated as a fault.
    for (const QList<QVariant>& result : std::as_const(results))
        QVERIFY(result.first().value<KapSettingResult>() != KapPageError);
    QCOMPARE(page->RuleTable()->RowCount(), rules);
    // At most three boxes are shown, even when the device holds four or ten. The rest has to
    // survive out of sight.
    QVERIFY(page->ReferShapeList().size() <= 3);
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    QCOMPARE(deviceTexts(), before);
    // An unrelated edit through the name edit: the rule is renamed, the rest stays.
    child<QTableWidget>(page, "m_tblRulesWidget")->setCurrentCell(0, 0);
    QTest::keyClick(child<QLineEdit>(page, "m_edtRuleName"), Qt::Key_X);
    m_messages.clear();
    QVERIFY(save(page));
    QVERIFY(m_device->ConfigText("VideoAnalyseRule", 0).contains("OverSpeedx"));
    // Only the configuration with the hidden content is compared here, because the rename has
    // changed the rule configuration on purpose.
    QCOMPARE(m_device->ConfigText(kept, 0), before.value(kept));
}

void TestTrafficEventPage::boxPastTheLimitKeepsItsSize()
{
    withReferBoxes(4);
    const QJsonObject stored = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                   .at(0).toObject();
    // A box's scale is relative to maxSize, so the width has to be noted together with the fourth
    // box: its real size is the scale times this width.
    const double storedWidth = stored.value("maxSize").toObject().value("width").toDouble();
    const QJsonObject fourth = stored.value("sizeBoxes").toArray().at(3).toObject();
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->ReferShapeList().size(), 3);
    // The three shown are drawn anew, smaller: the fourth follows them, at the size it had.
    child<QTabWidget>(page, "m_tabMainWidget")->setCurrentIndex(3);
    auto* view = child<QWidget>(page, "m_videoWidget_ReferSize");
    // All the shown boxes go first, since a fourth box cannot be added through the form.
    click(page, "m_btnClearReferSize");
    for (const QPoint& at : {QPoint(40, 40), QPoint(200, 100), QPoint(300, 150)}) {
        // The boxes drawn are only 20 by 10 pixels, which makes the stored maxSize shrink and
        // forces the page to work out a new scale for the box it does not show.
        click(page, "m_btnAddReferSize");
        ClickAt(view, at);
        PlaceAt(view, at + QPoint(20, 10));
        // Each box has to be finished before the next one is added, so the loop waits for the
        // state and does not assume that it is set at once.
        QTRY_COMPARE(page->ReferShapeList().last()->GetDrawState(), eDrawFinished);
    }
    QVERIFY(save(page));
    const QJsonObject saved = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                  .at(0).toObject();
    const QJsonArray boxes = saved.value("sizeBoxes").toArray();
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(boxes[3].toObject().value("center"), fourth.value("center"));
    const double width = saved.value("maxSize").toObject().value("width").toDouble();
    QVERIFY2(width > 0 && width < storedWidth, qPrintable(QStringLiteral("%1 %2").arg(width).arg(storedWidth)));
    // The product of scale and width must stay the same. If maxSize went from a width of 1000 to
    // 500, a scale of 1.75 would have to become 3.5, as both give 1750. The tolerance of 1.0
    // leaves room for rounding.
    QVERIFY(qAbs(boxes[3].toObject().value("scale").toDouble() * width
                 - fourth.value("scale").toDouble() * storedWidth) < 1.0);
}

void TestTrafficEventPage::flowRulesSplitAndJoined()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* rules = child<QTableWidget>(page, "m_tblRulesWidget");
    // A new flow rule on lane 2 (0-based 1), the lane that had none.
    click(page, "m_btnAddRule");
    // Seven rows were loaded, so the new rule is the eighth and stands behind both flow rules.
    QCOMPARE(rules->rowCount(), 8);
    selectRuleType(page, 281);
    KapRuleItem* flow = page->RuleTable()->CurrentItem();
    QCOMPARE(flow->ruleType, 281);
    QCOMPARE(flow->Name(), QStringLiteral("Rule1"));
    // The lane is written straight into the rule's record. The save and the order of the entries
    // below depend on this field.
    flow->body->lane = 1;
    QVERIFY(save(page));

    const QJsonObject stat = Json(m_device->ConfigText("TrafficFlowStat", 0));
    const QJsonArray entries = stat.value("lanes").toArray();
    // The entries follow the lanes, not the table: Rule1 was added last but sits at index 1,
    // because it belongs to lane 1.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries[0].toObject().value("name").toString(), QStringLiteral("Flow1"));
    QCOMPARE(entries[1].toObject().value("name").toString(), QStringLiteral("Rule1"));
    QCOMPARE(entries[1].toObject().value("present").toBool(), true);
    QCOMPARE(entries[2].toObject().value("name").toString(), QStringLiteral("Flow3"));
    QVERIFY(!m_device->ConfigText("VideoAnalyseRule", 0).contains("TrafficFlowState"));
    // The count stays at five, as before the flow rule was added: flow rules go to their own
    // configuration and leave no trace in this one.
    QCOMPARE(Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray().size(), 5);

    // A new page joins them back in lane order after the other rules.
    m_messages.clear();
    auto* again = loadedPage();
    QVERIFY(again);
    QCOMPARE(again->RuleTable()->RowCount(), 8);
    QCOMPARE(again->RuleTable()->ItemAt(5)->Name(), QStringLiteral("Flow1"));
    QCOMPARE(again->RuleTable()->ItemAt(6)->Name(), QStringLiteral("Rule1"));
    QCOMPARE(again->RuleTable()->ItemAt(6)->ruleType, 281);
    QCOMPARE(again->RuleTable()->ItemAt(6)->body->lane, 1);
    QCOMPARE(again->RuleTable()->ItemAt(7)->Name(), QStringLiteral("Flow3"));

    // Only flow rules: shown, and no default rule is added.
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, QStringLiteral("{}")));
    m_messages.clear();
    auto* flowOnly = loadedPage();
    QVERIFY(flowOnly);
    // The three are Flow1, Rule1 and Flow3, which the save above left in the flow configuration.
    QCOMPARE(flowOnly->RuleTable()->RowCount(), 3);
}

void TestTrafficEventPage::junctionOnlyHidesSubtype()
{
    QJsonObject caps = Json(m_device->CapsText("devVideoAnalyse.getCaps", 0));
    QJsonArray scenes = caps.value("scenes").toArray();
    QJsonObject scene = scenes.at(0).toObject();
    // Junction is left as the only subtype on offer, and the stored subtype is set to match it
    // further down, so the page has nothing to choose from.
    scene.insert("subTypes", QJsonArray{"Junction"});
    scenes.replace(0, scene);
    caps.insert("scenes", scenes);
    QVERIFY(m_device->SetCapsText("devVideoAnalyse.getCaps", 0, Text(caps)));
    QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    global.insert("subType", "Junction");
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0, Text(global)));
    // Read after the device was altered, so the final comparison shows that the hidden controls
    // write back the same subtype.
    const QString before = m_device->ConfigText("VideoAnalyseGlobal", 0);
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
    // merely because its tab is not the current one.
    for (const char* name : {"m_labSubType", "m_cmbSubType", "m_labSwitchMode", "m_cmbSwitchMode"})
        QVERIFY2(child<QWidget>(page, name)->isHidden(), name);
    QVERIFY(save(page));
    QCOMPARE(m_device->ConfigText("VideoAnalyseGlobal", 0), before);
}

// --- checks --------------------------------------------------------------------------------

void TestTrafficEventPage::checks_data()
{
    // The first column is a comma-separated list of steps that checks() carries out in order. The
    // second is the one message expected, and an empty one means that the configuration has to
    // pass.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("lane unfinished") << "addLane" << "Please complete lane line drawing!";
    QTest::newRow("no lane") << "deleteLanes" << "Please add lane line!";
    // Breaks two rules at once to fix their order: the lanes are checked before the detect region,
    // and only the first problem is reported.
    QTest::newRow("no lane before no detect region") << "deleteLanes,deleteDetect" << "Please add lane line!";
    QTest::newRow("detect region unfinished") << "redrawDetect" << "Please complete detection drawing!";
    QTest::newRow("no detect region") << "deleteDetect" << "Please draw detect region!";
    QTest::newRow("calibration unfinished") << "redrawCalib" << "Please complete calibration drawing!";
    QTest::newRow("no calibration") << "deleteCalib" << "Please draw calibration region!";
    QTest::newRow("reference size unfinished") << "addRefer" << "Please complete reference size drawing!";
    QTest::newRow("no reference size") << "clearRefer" << "Please draw 2~3 reference size shape!";
    QTest::newRow("rule unfinished") << "redrawParking" << "Please complete rule drawing!";
    QTest::newRow("empty rule name") << "emptyName" << "Rule name can't be empty!";
    QTest::newRow("repeated rule name") << "repeatName" << "Rule name can't repeat!";
    QTest::newRow("two over-speed rules on one lane") << "secondOverSpeed"
                                                      << "TrafficOverSpeed exist the same lane number!";
    QTest::newRow("two flow rules on one lane") << "flowSameLane" << "TrafficFlowState exist the same lane number!";
    // This message begins with the rule's own name, OverSpeed, while the ones about a shared lane
    // begin with the type name.
    QTest::newRow("missing lane") << "laneMissing" << "OverSpeed lane number is not exist!";
    QTest::newRow("no yellow line") << "noYellow" << "YellowLine need a lane which has a yellow line!";
    QTest::newRow("yellow line rule on a missing lane") << "yellowMissing" << "YellowLine lane number is not exist!";
    QTest::newRow("no lane number") << "laneNegative" << "TrafficOverSpeed need to draw a lane at least!";
    QTest::newRow("day start = end") << "day 6:00-6:00" << "Start time and end time can't be same!";
    // The profile's night starts at 18, so a day that runs until 19:00 overlaps it.
    QTest::newRow("day and night overlap") << "day 6:00-19:00" << "Bright and dim time can't intersect!";
    // Both spans cross midnight and share 23:00 to 5:00, so comparing start and end as plain
    // numbers would not be enough.
    QTest::newRow("both over midnight") << "day 22:00-6:00,night 23:00-5:00" << "Bright and dim time can't intersect!";
    QTest::newRow("shape over detect region") << "parkingOutside" << "Parking has shape over detect shape";
    QTest::newRow("profile passes") << "" << "";
    // Two rules on a lane clash only when they are of the same type, so a rule against fast
    // driving and one against slow driving may share lane 1.
    QTest::newRow("over and under speed share a lane") << "underSpeedLane1" << "";
    // The night ends at 7:30, the very minute the day begins. Spans that touch do not count as
    // overlapping.
    QTest::newRow("day within, night over midnight") << "day 7:30-17:00,night 20:00-7:30" << "";
    QTest::newRow("day over midnight, night within") << "day 20:00-8:00,night 8:00-20:00" << "";
    // Two is the lower end of the permitted two or three sizes.
    QTest::newRow("two reference sizes") << "clearRefer,twoRefer" << "";
}

void TestTrafficEventPage::checks()
{
    QFETCH(QString, edit);
    QFETCH(QString, message);
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* rules = child<QTableWidget>(page, "m_tblRulesWidget");
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    // Splits a span such as "7:30-17:00" at the dash and each half at the colon. The start becomes
    // 7 and 30, the end 17 and 0, and these numbers serve directly as indexes of the four boxes.
    auto setTimes = [&](const QString& prefix, const QString& span) {
        const QStringList parts = span.split(QLatin1Char('-'));
        const QStringList start = parts[0].split(QLatin1Char(':')), end = parts[1].split(QLatin1Char(':'));
        const QString p = prefix == QLatin1String("day") ? QStringLiteral("m_cmbDay") : QStringLiteral("m_cmbNight");
        child<QComboBox>(page, qPrintable(p + "StartHour"))->setCurrentIndex(start[0].toInt());
        child<QComboBox>(page, qPrintable(p + "StartMinute"))->setCurrentIndex(start[1].toInt());
        child<QComboBox>(page, qPrintable(p + "EndHour"))->setCurrentIndex(end[0].toInt());
        child<QComboBox>(page, qPrintable(p + "EndMinute"))->setCurrentIndex(end[1].toInt());
    };
    // Looks the row up anew at each call, by the rule's present name. It is meant for names that
    // are in the table, since rowOf() gives -1 for others.
    auto rule = [&](const QString& name) { return page->RuleTable()->ItemAt(rowOf(page, name)); };
    // SkipEmptyParts turns an empty edit into no steps at all, so the row that expects the
    // untouched profile to pass goes straight to the check.
    for (const QString& step : edit.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step == "addLane") {
            click(page, "m_btnAddLaneLine");
        } else if (step == "deleteLanes") {
            // The first row is deleted until none is left. The rows move up after each deletion,
            // so row 0 is right every time.
            while (page->LaneTable()->RowCount() > 0) {
                child<QTableWidget>(page, "m_tblLaneLineWidget")->setCurrentCell(0, 0);
                click(page, "m_btnDeleteLaneLine");
            }
        } else if (step == "redrawDetect") {
            tree->setCurrentItem(tree->topLevelItem(0));
            click(page, "m_btnRedrawDetect");
        } else if (step == "deleteDetect") {
            tree->setCurrentItem(tree->topLevelItem(0));
            click(page, "m_btnDeleteDetect");
        } else if (step == "redrawCalib") {
            click(page, "m_btnRedrawCalib");
        } else if (step == "deleteCalib") {
            click(page, "m_btnDeleteCalib");
        } else if (step == "addRefer") {
            // The profile already has three sizes and a fourth is not added, so the list is
            // cleared first. The add without any clicks in the view then leaves one shape
            // unfinished.
            click(page, "m_btnClearReferSize");
            click(page, "m_btnAddReferSize");
        } else if (step == "clearRefer") {
            click(page, "m_btnClearReferSize");
        } else if (step == "twoRefer") {
            auto* view = child<QWidget>(page, "m_videoWidget_ReferSize");
            for (const QPoint& at : {QPoint(40, 40), QPoint(200, 120)}) {
                click(page, "m_btnAddReferSize");
                ClickAt(view, at);
                PlaceAt(view, at + QPoint(60, 40));
            }
        } else if (step == "redrawParking") {
            rules->setCurrentCell(rowOf(page, "Parking"), 0);
            click(page, "m_btnReDrawRule");
        } else if (step == "emptyName") {
            rule("Jam")->SetName(QString());
        } else if (step == "repeatName") {
            rule("Jam")->SetName(QStringLiteral("Parking"));
        } else if (step == "secondOverSpeed") {
            // Type and lane are set on the rule directly, past the form, which makes just this one
            // conflict: a second rule of type 262 on the lane of OverSpeed.
            rule("Jam")->ruleType = 262;
            rule("Jam")->body->lane = 1;
        } else if (step == "flowSameLane") {
            rule("Flow3")->body->lane = 0;
        } else if (step == "laneMissing") {
            rule("OverSpeed")->body->lane = 5;
        } else if (step == "noYellow") {
            // The left line of lane 0 loads as yellow. Both sides are made white, so the
            // YellowLine rule loses the line it depends on.
            page->LaneTable()->LaneAt(0)->nLeftLineType = KapLaneLineWhiteSolid;
            page->LaneTable()->LaneAt(0)->nRightLineType = KapLaneLineWhiteDotted;
        } else if (step == "yellowMissing") {
            rule("YellowLine")->body->lane = 6;
        } else if (step == "laneNegative") {
            // A lane of -1 stands for no lane at all and gets another message than a lane number
            // that is not in the table.
            rule("OverSpeed")->body->lane = -1;
        } else if (step == "underSpeedLane1") {
            rule("Jam")->ruleType = 263;
            rule("Jam")->body->lane = 1;
        } else if (step == "parkingOutside") {
            rules->setCurrentCell(rowOf(page, "Parking"), 0);
            static_cast<QShapeRegion*>(rule("Parking")->shapes[1])
                ->SetPoints({QPoint(2, 2), QPoint(40, 2), QPoint(40, 40), QPoint(2, 40), QPoint(2, 2)});
        } else if (step.startsWith("day ") || step.startsWith("night ")) {
            // A step such as "day 6:00-19:00" is cut at the space into the prefix and the span.
            setTimes(step.section(QLatin1Char(' '), 0, 0), step.section(QLatin1Char(' '), 1));
        } else {
            // Catches a misspelt step in the data table, which would otherwise leave the
            // configuration unedited.
            QFAIL(qPrintable("unknown edit " + step));
        }
    }
    // The edits may have left messages of their own. From here on the list holds just what the
    // check says.
    m_messages.clear();
    const QMap<QString, QString> before = deviceTexts();
    QCOMPARE(page->CheckConfig(), message.isEmpty());
    // Exactly one message, or none: the check stops at the first problem.
    QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(m_messages.first().type, int(KapMessageWarning));
        // Save refuses with the same message and writes nothing.
        m_messages.clear();
        // The same configuration goes through the save button as well, which shows that the save
        // runs these checks before its first write.
        click(page, "m_btnSave");
        QCOMPARE(texts(), QStringList{message});
        QCOMPARE(deviceTexts(), before);
    }
}

// --- rule catalogue ---------------------------------------------------------------------------

void TestTrafficEventPage::newRuleDefaults_data()
{
    QTest::addColumn<int>("type");
    // The order of the list has to match the one built from the record in newRuleDefaults(), as
    // the two are compared position by position.
    QTest::addColumn<QList<int>>("values");   // lane, upper, lower, minDuration, parking, delay, report, sensitivity
    QTest::addColumn<int>("shapes");
    QTest::newRow("over speed") << 262 << QList<int>{0, 120, 0, 10, 0, 0, 0, 0} << 0;
    QTest::newRow("under speed") << 263 << QList<int>{0, 0, 60, 10, 0, 0, 0, 0} << 0;
    QTest::newRow("jam") << 27 << QList<int>{0, 0, 0, 0, 0, 2, 10, 0} << 0;
    QTest::newRow("retrograde") << 258 << QList<int>{0, 0, 0, 10, 0, 0, 0, 0} << 0;
    // The types with 2 shapes are those with a region of their own, which brings the mirror of the
    // detect region along. Those with 0 are tied to a lane or have no shape.
    QTest::newRow("parking") << 264 << QList<int>{0, 0, 0, 0, 10, 0, 0, 0} << 2;
    QTest::newRow("abnormal") << 19 << QList<int>{0, 0, 0, 65535, 0, 0, 0, 5} << 0;
    QTest::newRow("fire") << 12 << QList<int>{0, 0, 0, 5, 0, 0, 0, 5} << 2;
    QTest::newRow("throw") << 302 << QList<int>{0, 0, 0, 10, 0, 0, 0, 0} << 2;
    QTest::newRow("pedestrian") << 301 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << 2;
    QTest::newRow("flow") << 281 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << 0;
}

void TestTrafficEventPage::newRuleDefaults()
{
    QFETCH(int, type);
    QFETCH(QList<int>, values);
    QFETCH(int, shapes);
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // The new rule is added and made current, so the type chosen next applies to it and not to a
    // loaded rule.
    click(page, "m_btnAddRule");
    selectRuleType(page, type);
    KapRuleItem* item = page->RuleTable()->CurrentItem();
    QCOMPARE(item->ruleType, type);
    QCOMPARE(item->Name(), QStringLiteral("Rule1"));   // the name is kept over the type change
    const tagRuleRecord& b = *item->body;
    QCOMPARE((QList<int>{b.lane, b.speedUpperLimit, b.speedLowerLimit, b.minDuration, b.parkingAllowedTime,
                         b.delayTime, b.reportInterval, b.sensitivity}),
             values);
    QCOMPARE(b.ruleEnable, uint8_t(1));
    QCOMPARE(item->shapes.size(), shapes);
    // Each day's first section runs the whole day; the others are off.
    QCOMPARE(b.timeSections[0].enable, 1);
    QCOMPARE(b.timeSections[0].endHour, 23);
    QCOMPARE(b.timeSections[1].enable, 0);
    // The sections of all days lie in one array with KAP_SECTIONS_PER_DAY entries for each day.
    // Six times that number is therefore the first section of the seventh day.
    QCOMPARE(b.timeSections[6 * KAP_SECTIONS_PER_DAY].enable, 1);
    if (type == 19) {
        // The count is what shows that a type was set: the entry itself is 0, the same as in a
        // record that was merely cleared.
        QCOMPARE(b.detectTypeNum, 1);
        QCOMPARE(int(b.detectTypes[0]), 0);   // "Loss"
        QCOMPARE(QString::fromUtf8(b.objectTypes[0]), QStringLiteral("Unknown"));
    }
    if (shapes == 2) {
        // The region rule's own region is current, the mirror follows the detect region.
        QCOMPARE(page->RuleShapes()->GetCurShape(), item->shapes[1]);
        QVERIFY(qobject_cast<QShapeImitater*>(item->shapes[0])->GetTarget());
    }
    QVERIFY(m_messages.isEmpty());
}

void TestTrafficEventPage::typeOutsideCatalogueIsRefused()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Connected after the load, so it counts only the results of the refused type change.
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    const int rows = page->RuleTable()->RowCount();
    // Offered by the device but not a traffic rule: listed, not creatable.
    selectRuleType(page, 2);
    QCOMPARE(texts(), QStringList{"Can't create rule!"});
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    // Setting the type box back is itself a change of its index. A single result and a single
    // message show that this step back does not start a second attempt.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().first().value<KapSettingResult>(), KapPageError);
    // The row keeps its rule, and the type box shows it again.
    QCOMPARE(page->RuleTable()->ItemAt(0)->ruleType, 262);
    QCOMPARE(child<QComboBox>(page, "m_cmbRuleType")->currentText(), QStringLiteral("TrafficOverSpeed"));
    QCOMPARE(page->RuleTable()->RowCount(), rows);
}

// --- through the form --------------------------------------------------------------------------

void TestTrafficEventPage::drawLanesAndSetTypesInDialog()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* table = child<QTableWidget>(page, "m_tblLaneLineWidget");
    auto* view = child<QWidget>(page, "m_videoWidget_Lane");
    // Lane 2 deleted, a new lane takes its number again.
    table->setCurrentCell(1, 0);
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(table->rowCount(), 2);
    click(page, "m_btnAddLaneLine");
    QCOMPARE(table->rowCount(), 3);
    // The number set free is used again, but the row is a new one at the end: row 2 now holds the
    // lane with number 1. From here on, row and number differ.
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Lane2"));
    QCOMPARE(page->LaneTable()->LaneAt(2)->nLaneNumber, 1);
    // Two clicks per line, down the picture; while drawing, the row stays.
    auto* lane = static_cast<QShapeLane*>(page->LaneTable()->LaneAt(2)->pLaneShape);
    ClickAt(view, QPoint(300, 40));
    QVERIFY(page->LaneShapes()->IsCurShapeDrawing());
    // The lane is half drawn at this point, so the attempt to go to row 0 is turned back and both
    // the row and the current shape stay with it.
    table->setCurrentCell(0, 0);
    QCOMPARE(table->currentRow(), 2);
    QCOMPARE(page->LaneShapes()->GetCurShape(), static_cast<QIShapeBase*>(lane));
    PlaceAt(view, QPoint(300, 200));
    PlaceAt(view, QPoint(360, 40));
    PlaceAt(view, QPoint(360, 200));
    QTRY_COMPARE(lane->GetDrawState(), eDrawFinished);
    // A row change while drawing is refused; here the lane is done, so it goes.
    table->setCurrentCell(0, 0);
    QCOMPARE(page->LaneShapes()->GetCurShape(), page->LaneTable()->LaneAt(0)->pLaneShape);
    // The settings button works on the current lane, so the new one is chosen again after the
    // detour to row 0.
    table->setCurrentCell(2, 0);

    // The lane dialog: number 5, yellow right line.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop after the click on the settings button has opened the dialog.
        // It is queued beforehand because that click does not return until the dialog is closed,
        // and the dialog has to be filled and confirmed from within.
        auto* number = m_configDialog->findChild<QSpinBox*>(QStringLiteral("m_spLaneNumber"));
        auto* right = m_configDialog->findChild<QComboBox*>(QStringLiteral("m_cmbRightLineType"));
        QVERIFY(number && right);
        number->setValue(5);
        right->setCurrentIndex(right->findData(int(KapLaneLineYellow)));
        QTest::mouseClick(m_configDialog->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
    });
    click(page, "m_btnLaneConfig");
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Lane5"));
    // The dialog counts lanes from 1, so the 5 entered there is stored as 4.
    QCOMPARE(page->LaneTable()->LaneAt(2)->nLaneNumber, 4);
    QCOMPARE(page->LaneTable()->LaneAt(2)->nRightLineType, int(KapLaneLineYellow));

    // Eight lanes at most.
    while (table->rowCount() < 8) {
        click(page, "m_btnAddLaneLine");
        // Read after the add, so n runs from 4 to 8. The first lane gets its lines at x = 60 and
        // 65 and the last at 100 and 105, so no two lanes lie on each other. Each one is finished
        // before the next add.
        const int n = table->rowCount();
        ClickAt(view, QPoint(20 + 10 * n, 220));
        PlaceAt(view, QPoint(20 + 10 * n, 280));
        PlaceAt(view, QPoint(25 + 10 * n, 220));
        PlaceAt(view, QPoint(25 + 10 * n, 280));
    }
    click(page, "m_btnAddLaneLine");
    QCOMPARE(texts(), QStringList{"Outrun max lane number!"});
    QCOMPARE(table->rowCount(), 8);

    // Saved: the new lane with its number, type and points.
    m_messages.clear();
    QVERIFY(save(page));
    const QJsonArray lanes = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray();
    QCOMPARE(lanes.size(), 8);
    // The lanes are saved in table order, not sorted by number, so the lane with number 4 is at
    // index 2.
    const QJsonObject saved = lanes.at(2).toObject();
    QCOMPARE(saved.value("number").toInt(), 4);
    QCOMPARE(saved.value("rightLineType").toInt(), 3);
    QCOMPARE(saved.value("leftLine").toArray().size(), 2);
    // Nobody set a direction for this lane: a newly drawn one starts out with Straight alone.
    QCOMPARE(saved.value("directions").toArray(), QJsonArray{"Straight"});
}

void TestTrafficEventPage::calibrationSaveAndTest()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    child<QTabWidget>(page, "m_tabMainWidget")->setCurrentIndex(2);
    auto* view = child<QWidget>(page, "m_videoWidget_Calib");
    // Only the real lengths changed: the area is not modified, the test may run.
    child<QDoubleSpinBox>(page, "m_dspHorRealLength")->setValue(20.0);
    // The flag is about the drawn area. Lengths typed into the spin boxes leave it alone, so they
    // do not block the test button.
    QVERIFY(!page->IsCalibModified());
    // A new area: drawn, then the test needs a save first.
    click(page, "m_btnDeleteCalib");
    QVERIFY(!page->CalibArea());
    click(page, "m_btnAddCalib");
    QVERIFY(page->CalibArea());
    DrawRegion(view, {QPoint(60, 60), QPoint(400, 60), QPoint(440, 280), QPoint(30, 280)});
    QTRY_COMPARE(page->CalibArea()->GetDrawState(), eDrawFinished);
    QVERIFY(page->IsCalibModified());
    // With the drawn area not yet saved, the button only asks for a save. The device is not
    // called, as the count of one further down confirms.
    click(page, "m_btnTestCalib");
    QCOMPARE(texts(), QStringList{"Please save calibration first!"});
    m_messages.clear();
    click(page, "m_btnSaveCalib");
    QCOMPARE(texts(), QStringList{"Save Calibration Success!"});
    QCOMPARE(m_messages.first().type, int(KapMessageInformation));
    QVERIFY(!page->IsCalibModified());
    const QJsonObject area =
        Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("calibrateAreas").toArray().at(0).toObject();
    QCOMPARE(area.value("region").toArray().size(), 4);
    const QJsonArray staffs = area.value("staffs").toArray();
    // The vertical length comes first with kind 2 and keeps the 3.5 that was loaded, and the
    // horizontal one follows with kind 1 and the new value of 20.0.
    QCOMPARE(staffs.size(), 2);
    QCOMPARE(staffs[0].toObject().value("kind").toInt(), 2);
    QCOMPARE(staffs[0].toObject().value("length").toDouble(), 3.5);
    QCOMPARE(staffs[1].toObject().value("kind").toInt(), 1);
    QCOMPARE(staffs[1].toObject().value("length").toDouble(), 20.0);

    // The test staff: drawn with two clicks, measured by the device.
    m_messages.clear();
    click(page, "m_btnTestCalib");
    QVERIFY(page->TestStaff()->IsVisible());
    ClickAt(view, QPoint(100, 100));
    PlaceAt(view, QPoint(300, 100), Qt::RightButton);
    PlaceAt(view, QPoint(300, 100));
    // The measured length comes back as the name of the staff shape, which is how it appears in
    // the picture. The answer need not be there right after the last click, so the test waits for
    // it.
    QTRY_VERIFY(!page->TestStaff()->GetName().isEmpty());
    QVERIFY(page->TestStaff()->GetName().toDouble() > 0.0);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(m_device->Calls(ZQEmuFunction::AnalyseMethod).size(), size_t(1));

    // A measured length of 0: "0" and the modify-region warning.
    m_device->AddFault(ZQEmuFunction::AnalyseMethod, ZQEmuFaultKind::Refuse, "devVideoAnalyse.testCalibrateWithScreenPoints");
    // The device now refuses the measuring call, which ends in the plain failure message. An
    // answer that measures zero has a test of its own below.
    click(page, "m_btnTestCalib");
    ClickAt(view, QPoint(120, 150));
    PlaceAt(view, QPoint(320, 150), Qt::RightButton);
    PlaceAt(view, QPoint(320, 150));
    QTRY_COMPARE(texts(), QStringList{"Test Calibrate Failed!"});
}

void TestTrafficEventPage::calibrationTestMeasuringZero()
{
    // The same road camera, whose calibration test measures nothing.
    QTemporaryDir dir;
    // The device set up by init() is replaced before any page is made. The new one goes into the
    // same member, since the helpers and the page setup all work through m_device. release() takes
    // it out of its smart pointer, so that it outlives this statement.
    delete m_device;
    m_device = EmulatedDeviceFixture::WithMethodReply(QStringLiteral("traffic"),
                                                      QStringLiteral("devVideoAnalyse.testCalibrateWithScreenPoints"),
                                                      QStringLiteral("zero"), dir)
                   .release();
    QVERIFY(m_device);
    // The replacement did not pass through SetUpDevice(), so its login is checked here.
    QVERIFY(m_device->IsLoggedIn());

    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    child<QTabWidget>(page, "m_tabMainWidget")->setCurrentIndex(2);
    auto* view = child<QWidget>(page, "m_videoWidget_Calib");
    click(page, "m_btnTestCalib");
    ClickAt(view, QPoint(100, 100));
    PlaceAt(view, QPoint(300, 100), Qt::RightButton);
    PlaceAt(view, QPoint(300, 100));
    QTRY_COMPARE(texts(), QStringList{"Test Calibrate Failed! Please modify region!"});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // The zero is still shown at the staff, together with the warning, so the user sees what was
    // measured.
    QCOMPARE(page->TestStaff()->GetName(), QStringLiteral("0"));
}

void TestTrafficEventPage::saveCalibrationFailureIsWarning()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, "VideoAnalyseGlobal");
    click(page, "m_btnSaveCalib");
    QCOMPARE(texts(), QStringList{"Save Calibration Failed!"});
    // A warning here, whereas a refused write in the full save is reported as an error.
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // Without lanes it is refused before any write.
    m_messages.clear();
    while (page->LaneTable()->RowCount() > 0) {
        child<QTableWidget>(page, "m_tblLaneLineWidget")->setCurrentCell(0, 0);
        click(page, "m_btnDeleteLaneLine");
    }
    // The refused write from the first half is still on record. Without clearing, the check that
    // nothing was written would find it.
    m_device->ClearCalls();
    click(page, "m_btnSaveCalib");
    QCOMPARE(texts(), QStringList{"Please add lane line!"});
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
}

void TestTrafficEventPage::regionsAndReferSizesByMouse()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    auto* detectView = child<QWidget>(page, "m_videoWidget_Detect");
    child<QTabWidget>(page, "m_tabMainWidget")->setCurrentIndex(1);
    // The points are worked out from the size of the shapes' rectangle, so the test waits until
    // the tab just chosen has been laid out.
    QTRY_VERIFY(page->DetectShapes()->GetRect().height() > 100);
    KapRuleItem* parking = page->RuleTable()->ItemAt(3);
    auto* mirror = qobject_cast<QShapeImitater*>(parking->shapes[0]);
    // The detect region deleted: the region rules' mirrors go empty.
    tree->setCurrentItem(tree->topLevelItem(0));
    click(page, "m_btnDeleteDetect");
    QCOMPARE(tree->topLevelItemCount(), 0);
    // The mirror shape itself stays with the rule; only its target is gone. That is why the
    // pointer taken before the deletion can be used throughout.
    QVERIFY(!mirror->GetTarget());
    // Drawn again, with two exclude regions inside; the mirrors follow it.
    click(page, "m_btnAddDetect");
    DrawRegion(detectView, {at(page->DetectShapes(), 0.02, 0.02), at(page->DetectShapes(), 0.98, 0.02), at(page->DetectShapes(), 0.98, 0.98),
                            at(page->DetectShapes(), 0.02, 0.98)});
    QTRY_COMPARE(tree->topLevelItemCount(), 1);
    QVERIFY(mirror->GetTarget());
    click(page, "m_btnAddDetect");
    QCOMPARE(texts(), QStringList{"Only one detect region can be drawed!"});
    m_messages.clear();
    for (int i = 0; i < 2; ++i) {
        // Draws two triangles side by side: the first spans 0.1 to 0.3 of the width, the second
        // 0.4 to 0.6. They do not touch, and both lie inside the detect region.
        click(page, "m_btnAddExclude");
        DrawRegion(detectView, {at(page->DetectShapes(), 0.1 + 0.3 * i, 0.1), at(page->DetectShapes(), 0.3 + 0.3 * i, 0.1),
                                at(page->DetectShapes(), 0.3 + 0.3 * i, 0.3)});
    }
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Exclude Region2"));

    // Reference sizes: the second takes the first one's aspect ratio; a fourth is not added.
    child<QTabWidget>(page, "m_tabMainWidget")->setCurrentIndex(3);
    auto* referView = child<QWidget>(page, "m_videoWidget_ReferSize");
    click(page, "m_btnClearReferSize");
    QVERIFY(page->ReferShapeList().isEmpty());
    for (const QPoint& at : {QPoint(40, 40), QPoint(200, 100), QPoint(300, 150)}) {
        click(page, "m_btnAddReferSize");
        ClickAt(referView, at);
        // Each box is 80 by 40 pixels, the ratio of 2.0 that is checked below with some room for
        // whole pixels.
        PlaceAt(referView, at + QPoint(80, 40));
        QTRY_COMPARE(page->ReferShapeList().last()->GetDrawState(), eDrawFinished);
    }
    click(page, "m_btnAddReferSize");
    // The add button is clicked a fourth time, but the list stays at three.
    QCOMPARE(page->ReferShapeList().size(), 3);
    const QList<QShapeRectangular*> refer = page->ReferShapeList();
    QVERIFY(qAbs(double(refer[1]->GetWidth()) / refer[1]->GetHeight() - 2.0) < 0.1);

    // The parking rule's region may now reach past the new detect region: it goes.
    emit page->RuleTable()->RowWidget(3)->DelRuleItem(3);
    QVERIFY(save(page));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                   .at(0).toObject();
    QCOMPARE(module.value("excludeRegions").toArray().size(), 2);
    QCOMPARE(module.value("detectRegion").toArray().size(), 4);
    const QJsonArray boxes = module.value("sizeBoxes").toArray();
    QCOMPARE(boxes.size(), 3);
    // The three boxes are equal in size, so the first one is as large as maxSize and its scale is
    // 1.0.
    QCOMPARE(boxes[0].toObject().value("scale").toDouble(), 1.0);
    QVERIFY(module.value("maxSize").toObject().value("width").toDouble() > 0);
    QCOMPARE(module.value("measureMode").toInt(), 2);
}

void TestTrafficEventPage::rulesOfSeveralTypesLinkedToLanes()
{
    QKapTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    child<QTabWidget>(page, "m_tabMainWidget")->setCurrentIndex(4);
    auto* rules = child<QTableWidget>(page, "m_tblRulesWidget");
    auto* ruleView = child<QWidget>(page, "m_videoWidget_Rule");
    QTRY_VERIFY(page->RuleShapes()->GetRect().height() > 100);
    // An under-speed rule on lane 2 and a pedestrian region, drawn with the mouse.
    click(page, "m_btnAddRule");
    selectRuleType(page, 263);
    // The lane is set to 1 so that the new rule does not depend on the default lane. A saved lane
    // of 1 is looked for at the end.
    page->RuleTable()->CurrentItem()->body->lane = 1;
    click(page, "m_btnAddRule");
    selectRuleType(page, 301);
    KapRuleItem* walker = page->RuleTable()->CurrentItem();
    // Choosing a region type makes the rule's own region wait for drawing at once, with no further
    // button. The mouse clicks must not start before that.
    QTRY_COMPARE(walker->shapes[1]->GetDrawState(), eDrawWaiting);
    QCOMPARE(walker->Name(), QStringLiteral("Rule2"));
    DrawRegion(ruleView, {at(page->RuleShapes(), 0.3, 0.4), at(page->RuleShapes(), 0.6, 0.4), at(page->RuleShapes(), 0.6, 0.7), at(page->RuleShapes(), 0.3, 0.7)});
    QTRY_COMPARE(walker->shapes[1]->GetDrawState(), eDrawFinished);
    // Renamed through the name edit, row label follows.
    auto* name = child<QLineEdit>(page, "m_edtRuleName");
    // The whole name is selected so that typing replaces "Rule2" and does not add to it.
    name->selectAll();
    QTest::keyClicks(name, "Walkers");
    QCOMPARE(page->RuleTable()->RowWidget(rules->currentRow())->GetRuleName(),
             QStringLiteral("Walkers"));
    // Deleting row 0 renumbers the others.
    const int rows = rules->rowCount();
    // The row's delete signal is raised by hand, with its own index. The rule has to be gone when
    // the call returns, because the row count is compared right away.
    page->RuleTable()->RowWidget(0)->DelRuleItem(0);
    QCOMPARE(rules->rowCount(), rows - 1);
    QCOMPARE(page->RuleTable()->RowWidget(0)->GetIndex(), 0);
    QVERIFY(m_messages.isEmpty());

    QVERIFY(save(page));
    const QJsonArray saved = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    QStringList types;
    for (const QJsonValue& r : saved)
        types << r.toObject().value("type").toString();
    // Nine rows less the deleted OverSpeed leave eight. Flow1 and Flow3 go to their own
    // configuration, so six remain, with the two new rules last.
    QCOMPARE(types, QStringList({"TrafficRetrograde", "TrafficOverYellowLine", "TrafficParking", "TrafficJam",
                                 "TrafficUnderSpeed", "TrafficPedestrain"}));
    QCOMPARE(saved[4].toObject().value("lane").toInt(), 1);
    // Nobody entered the 60: it is the default lower limit that newRuleDefaults() expects for this
    // type.
    QCOMPARE(saved[4].toObject().value("speedLowerLimit").toInt(), 60);
    QCOMPARE(saved[5].toObject().value("name").toString(), QStringLiteral("Walkers"));
    QCOMPARE(saved[5].toObject().value("region").toArray().size(), 4);
}

// Makes a main() with an application object, which the widgets need. The .moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestTrafficEventPage)
#include "tst_trafficeventpage.moc"
