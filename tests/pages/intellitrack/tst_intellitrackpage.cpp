// The intelli-track traffic page against the emulated intelli-track camera:
// the category kept on the device, the load of its five configurations and
// each step's failure, load and save keeping every device text (rules of
// types the fixed-camera sub-page cannot create included), the all-or-nothing
// save, the sub-page's checks with their messages, the free rule name, the
// sub-page edited through its real form, and the platform's device groups.
#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "PageFixture.h"
#include "QDrawWidget.h"
#include "QIPCTrafficEventWidget.h"
#include "QKapIntelliTrackTrafficEventConfigWidget.h"
#include "QKapSettingWidget.h"
#include "QSDTrafficEventWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeLane.h"
#include "RecordJson.h"
#include "ViewMouse.h"
#include "kwsdk.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <cstring>

namespace {

// The names serve as device config keys, as fault names and as data row labels. kSteps runs
// parallel to this list: index 3 is "VideoAnalyseRule" here and "rule configuration information"
// there, so an insertion or a swap has to be made in both.
const QStringList kConfigs{"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule",
                           "TrafficFlowStat"};
// The middle part of the page's messages, which the tests compare word for word: kSteps[3] gives
// "Load rule configuration information failed!" on load and "Save rule configuration information
// failed!" on save.
const char* const kSteps[] = {"scene configuration information", "global configuration information",
                              "module configuration information", "rule configuration information",
                              "traffic flow state configuration information"};

using RecordJson::Json;
using RecordJson::Text;
using namespace ViewMouse;

}  // namespace

// QtTest runs the private slots in the order they are declared, with X_data supplying the rows of
// X and init() and cleanup() around each row, so an edit to the device in one row does not reach
// the next. A QVERIFY or QCOMPARE that fails inside a helper returns from that helper alone; the
// calling test goes on, although it is already marked failed.
class TestIntelliTrackPage : public QObject, public PageFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsFixedCamera();
    void sceneModePicksCategory_data();
    void sceneModePicksCategory();
    void loadFailsAtStep_data();
    void loadFailsAtStep();
    void loadAndSaveKeepsDeviceTexts_data();
    void loadAndSaveKeepsDeviceTexts();
    void refusedSaveLeavesDevice_data();
    void refusedSaveLeavesDevice();
    void categorySwitchKeptOnDevice();
    void checks_data();
    void checks();
    void newRuleName_data();
    void newRuleName();
    void lanesEditedByMouseAndSaved();
    void calibrationTestNeedsSavedPage();
    void catalogueWithoutFireSmokeAbnormal();
    void platformDeviceGroups();

private:
    // makePage() stops before the load, for tests that expect messages or failures from it.
    // loadedPage() also loads, and returns null when that does not go as wanted.
    QKapIntelliTrackTrafficEventConfigWidget* makePage();
    bool load(QKapIntelliTrackTrafficEventConfigWidget* page);
    QKapIntelliTrackTrafficEventConfigWidget* loadedPage();
    bool save(QKapIntelliTrackTrafficEventConfigWidget* page);
    // The two sub-pages' forms share object names: the fixed camera's first.
    template <class T>
    T* child(QWidget* page, const char* name)
    {
        // For a widget that is not the intelli-track page the cast gives null, and the search
        // drops to a plain findChild on that widget.
        auto* itk = qobject_cast<QKapIntelliTrackTrafficEventConfigWidget*>(page);
        T* own = itk && itk->IPCPage() ? itk->IPCPage()->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!own && itk && itk->IPCPage()) {
            // Widgets of the tabs not chosen yet are found once they join.
            itk->IPCPage()->JoinLateTabs();
            // The search is repeated only after a miss, so finding a widget of a tab that has
            // already joined does not pull in the late tabs.
            own = itk->IPCPage()->findChild<T*>(QLatin1String(name));
        }
        // A name the fixed-camera sub-page lacks is searched in the whole page, the other sub-page
        // included. A null result therefore means that no such widget exists anywhere on the page,
        // which calibrationTestNeedsSavedPage relies on.
        return own ? own : page->findChild<T*>(QLatin1String(name));
    }
    void click(QWidget* page, const char* button);
    // The combo's item of that data, chosen by arrow keys.
    void choose(QComboBox* combo, const QVariant& data);
    void chooseRuleType(QKapIntelliTrackTrafficEventConfigWidget* page, const QString& text);
    void selectRow(QTableWidget* table, int row);
    void showTab(QWidget* page, int index);
    void rename(QWidget* page, const QString& name)
    {
        FormSteps::Retype(child<QLineEdit>(page, "m_edtRuleName"), name);
    }
    QMap<QString, QString> deviceTexts() const;
    // Has to run before the page loads, because the page shows what the device held at that
    // moment.
    void editDeviceRules(const std::function<void(QJsonArray&)>& edit);
};

void TestIntelliTrackPage::initTestCase()
{
    // Done once for the run, ahead of the first page built by a test.
    RegisterKapModuleWidgets();
}

void TestIntelliTrackPage::init()
{
    // Qt gives this warning when a slot named on_object_signal finds no object of that name; the
    // slot would then silently never be called. The pattern is dropped when a test function ends,
    // which is why it is set here and not in initTestCase().
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // When this fails, QtTest skips the test function for the row but still calls cleanup().
    QVERIFY(SetUpDevice(QStringLiteral("intellitrack"), QSize(1100, 800)));
}

void TestIntelliTrackPage::cleanup()
{
    TearDownDevice();
}

QKapIntelliTrackTrafficEventConfigWidget* TestIntelliTrackPage::makePage()
{
    // The page is a child of m_host, which deletes it, so the tests need no delete of their own
    // unless they want the page gone early.
    auto* page = new QKapIntelliTrackTrafficEventConfigWidget(m_host);
    return ShowOnDevice(page, 0, 2, QSize(1100, 800)) ? page : nullptr;
}

bool TestIntelliTrackPage::load(QKapIntelliTrackTrafficEventConfigWidget* page)
{
    auto* save = child<QPushButton>(page, "m_btnSave");
    // An enabled Save button is the sign that the load has ended. It also comes on after a failed
    // step, so true here does not mean that the five records arrived; loadFailsAtStep depends on
    // that.
    return LoadShown(page, [save] { return save->isEnabled(); });
}

QKapIntelliTrackTrafficEventConfigWidget* TestIntelliTrackPage::loadedPage()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    // Both a page that could not be shown and a load that went wrong end as null, so callers check
    // the pointer before they use it.
    return LoadedClean(page, [&] { return load(page); }) ? page : nullptr;
}

bool TestIntelliTrackPage::save(QKapIntelliTrackTrafficEventConfigWidget* page)
{
    // The last result reported during the click decides, and no result at all counts as a failure.
    // False covers a refusal by the page's checks as well as one by the device; tests tell them
    // apart by the message.
    const QList<KapSettingResult> results = ResultsOf(page, [&] { click(page, "m_btnSave"); });
    return !results.isEmpty() && results.last() == KapSaveSuccess;
}

void TestIntelliTrackPage::click(QWidget* page, const char* button)
{
    FormSteps::ClickButton(child<QPushButton>(page, button), button);
}

void TestIntelliTrackPage::choose(QComboBox* combo, const QVariant& data)
{
    QVERIFY(combo);
    // Rows are found by their data and not by their text, so the QVariant must have a type that
    // compares equal to the item's: an int for hours and directions, a string for the category.
    const int target = combo->findData(data);
    QVERIFY2(target >= 0, qPrintable(data.toString()));
    FormSteps::ChooseRow(combo, target);
}

void TestIntelliTrackPage::chooseRuleType(QKapIntelliTrackTrafficEventConfigWidget* page, const QString& text)
{
    auto* combo = child<QComboBox>(page, "m_cmbRuleType");
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // choose() takes the first row that carries this data, so two rule types with the same data
    // could not be told apart here.
    choose(combo, combo->itemData(index));
}

void TestIntelliTrackPage::selectRow(QTableWidget* table, int row)
{
    // The tab that holds the table first, by its tab.
    for (QWidget* w = table->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            // The tab that is already open is not clicked again, so a selection made there is not
            // disturbed by a needless tab click.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(table) && tabs->currentIndex() != i)
                    FormSteps::ClickTab(tabs, i);
            // The search ends at the innermost tab widget. A table inside nested tab widgets would
            // need the outer tab opened by the caller.
            break;
        }
    FormSteps::ClickRow(table, row);
    // Proves that the click landed on the row; otherwise later edits would go to a different lane
    // or rule without notice.
    QCOMPARE(table->currentRow(), row);
}

void TestIntelliTrackPage::showTab(QWidget* page, int index)
{
    auto* tabs = child<QTabWidget>(page, "m_tabMainWidget");
    FormSteps::ClickTab(tabs, index);
    // Catches a tab click that was not taken, before the test starts to use widgets that are still
    // hidden.
    QCOMPARE(tabs->tabBar()->currentIndex(), index);
}

QMap<QString, QString> TestIntelliTrackPage::deviceTexts() const
{
    // A snapshot of the raw texts of the five records. Two snapshots are equal only when the texts
    // match character for character, so a changed key order, a lost unknown field or a rewritten
    // number shows up as well.
    QMap<QString, QString> map;
    for (const QString& name : kConfigs)
        map.insert(name, m_device->ConfigText(name, 0));
    return map;
}

void TestIntelliTrackPage::editDeviceRules(const std::function<void(QJsonArray&)>& edit)
{
    // value() and toArray() return copies, so the change made by the callback reaches the device
    // only through the SetConfigText below.
    QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    edit(rules);
    // The record is built anew with "rules" as its single top-level key.
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, Text(QJsonObject{{"rules", rules}})));
}

// --- load ----------------------------------------------------------------------------------

void TestIntelliTrackPage::loadShowsFixedCamera()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* category = child<QComboBox>(page, "m_cmbCategory");
    // The text of entry 0 and the data of entry 1 are compared with the names the device record
    // uses for sceneMode.
    QCOMPARE(category->count(), 2);
    QCOMPARE(category->itemText(0), QStringLiteral("SingleScene"));
    QCOMPARE(category->itemData(1).toString(), QStringLiteral("MultiScene"));
    QCOMPARE(category->currentIndex(), 0);
    QCOMPARE(child<QStackedWidget>(page, "m_stackedConfigWidget")->currentWidget(), page->IPCPage());
    QCOMPARE(child<QTabWidget>(page, "m_tabMainWidget")->count(), 5);

    // Lanes by row, with the drive direction and the names of the current one.
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    QCOMPARE(lanes->rowCount(), 3);
    QCOMPARE(lanes->item(2, 0)->text(), QStringLiteral("Lane3"));
    // No row has been clicked yet, so these values belong to the row that the load itself made
    // current. The click on row 1 below must replace them.
    QCOMPARE(child<QLineEdit>(page, "m_edtUpGoing")->text(), QStringLiteral("North"));
    QCOMPARE(child<QComboBox>(page, "m_cmbDriveDirection")->currentText(), QStringLiteral("Approach"));
    selectRow(lanes, 1);
    QCOMPARE(child<QComboBox>(page, "m_cmbDriveDirection")->currentText(), QStringLiteral("Leave"));
    QCOMPARE(child<QLineEdit>(page, "m_edtDownGoing")->text(), QStringLiteral("Centre"));
    // The field takes 16 characters although 15 of them reach the device;
    // lanesEditedByMouseAndSaved shows the cut.
    QCOMPARE(child<QLineEdit>(page, "m_edtUpGoing")->maxLength(), 16);
    QCOMPARE(child<QLineEdit>(page, "m_edtRuleName")->maxLength(), 21);

    // Half-hour steps; the day starts at 6:30.
    auto* minutes = child<QComboBox>(page, "m_cmbDayStartMinute");
    // Two entries, 0 and 30. A device time between them has no entry of its own, the case that the
    // "minute15" row of loadAndSaveKeepsDeviceTexts covers.
    QCOMPARE(minutes->count(), 2);
    QCOMPARE(minutes->itemText(1), QStringLiteral("30"));
    QCOMPARE(minutes->currentData().toInt(), 30);
    QCOMPARE(child<QComboBox>(page, "m_cmbNightEndHour")->count(), 24);
    QCOMPARE(child<QComboBox>(page, "m_cmbNightEndHour")->itemText(23), QStringLiteral("23"));

    // The one child is the exclude region under the detect region; refusedSaveLeavesDevice deletes
    // it by clicking this item.
    QCOMPARE(child<QTreeWidget>(page, "m_trDetectRegion")->topLevelItem(0)->childCount(), 1);
    // The region tree and the rule table find and connect every widget they need.
    QCOMPARE(page->IPCPage()->RegionTree()->MissingFormWidgets(), QStringList());
    QCOMPARE(page->IPCPage()->RuleTable()->MissingFormWidgets(), QStringList());
    // Six rules of "VideoAnalyseRule", then the two flow rules.
    QCOMPARE(page->IPCPage()->RuleTable()->RowCount(), 8);
    // Row 5 is the last of the six analyse rules and row 7 the last of the two flow rules, so the
    // pair fixes both the order of the two sources and the order inside them.
    QCOMPARE(page->IPCPage()->RuleTable()->ItemAt(5)->Name(), QStringLiteral("CrossLane"));
    QCOMPARE(page->IPCPage()->RuleTable()->ItemAt(7)->Name(), QStringLiteral("Flow3"));
    // Live video of the page's channel.
    QCOMPARE(m_device->Calls(ZQEmuFunction::RealPlayStart).size(), size_t(1));
}

void TestIntelliTrackPage::sceneModePicksCategory_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("category");
    // Only the exact text "MultiScene" leads to category 1. A record without the key and a mode
    // the page does not know both fall back to category 0.
    QTest::newRow("single scene") << "SingleScene" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unknown") << "Panorama" << 0;
    QTest::newRow("multi-scene") << "MultiScene" << 1;
}

void TestIntelliTrackPage::sceneModePicksCategory()
{
    QFETCH(QString, mode);
    QFETCH(int, category);
    // The "empty" row writes a record without the sceneMode key, not a key with an empty value.
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0,
                                    mode.isEmpty() ? QStringLiteral("{}") : Text({{"sceneMode", mode}})));
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // The getter, the combo box and the stacked widget must agree. Combo rows and stack pages use
    // the same index, so one expected number serves the three of them.
    QCOMPARE(page->CurrentCategory(), category);
    QCOMPARE(child<QComboBox>(page, "m_cmbCategory")->currentIndex(), category);
    QCOMPARE(child<QStackedWidget>(page, "m_stackedConfigWidget")->currentIndex(), category);
    // Set from the load: nothing was emptied.
    QCOMPARE(page->IPCPage()->LaneTable()->RowCount(), category == 0 ? 3 : 0);
}

void TestIntelliTrackPage::loadFailsAtStep_data()
{
    // The emulator's function travels as an int, a type QtTest columns take without registration,
    // and is cast back in loadFailsAtStep.
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const int caps = int(ZQEmuFunction::QueryCaps), get = int(ZQEmuFunction::GetConfig);
    QTest::newRow("analyse caps") << caps << "devVideoAnalyse.getCaps" << "Load video analyse capability set failed!";
    QTest::newRow("split caps") << int(ZQEmuFunction::QueryIntelliCaps) << ""
                                << "Load split capability set failed!";
    // One row for each record. For i = 4 the refused read is "TrafficFlowStat" and the message
    // "Load traffic flow state configuration information failed!".
    for (int i = 0; i < kConfigs.size(); ++i)
        QTest::newRow(qPrintable(kConfigs[i])) << get << kConfigs[i]
                                               << QStringLiteral("Load %1 failed!").arg(kSteps[i]);
}

void TestIntelliTrackPage::loadFailsAtStep()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The fault stays for the whole test, so a repeated request would fail too. The save tests
    // pass a count of 1 instead, because there the second attempt has to succeed.
    m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, name, ZQEMU_ALWAYS);
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    // loadedPage() is no use here, since a warning is the expected outcome of this load.
    QVERIFY(page);
    QVERIFY(load(page));
    // Exactly one message: a failed step must not be followed by further complaints about data
    // that never came.
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // Holds for the last step too. When "TrafficFlowStat" is refused the analyse rules could
    // already be read, yet none of them may be listed.
    QCOMPARE(page->IPCPage()->RuleTable()->RowCount(), 0);
}

// --- save ----------------------------------------------------------------------------------

void TestIntelliTrackPage::loadAndSaveKeepsDeviceTexts_data()
{
    // A keyword that loadAndSaveKeepsDeviceTexts turns into an edit of the device before the page
    // exists. The second column holds the messages the load itself must give.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("loadMessages");
    QTest::newRow("profile") << "" << QStringList();
    // The sub-page cannot create a video-abnormality rule: reported, not
    // listed, and written back in its place.
    QTest::newRow("abnormality rule") << "abnormal" << QStringList{"Can't create rule!"};
    // Unlike the row above, this load gives no message, but the rule must be missing from the
    // table just the same.
    QTest::newRow("rule of a type the scene does not offer") << "unoffered" << QStringList();
    QTest::newRow("night end off the half hours") << "minute15" << QStringList();
    QTest::newRow("ten lanes, eight shown") << "tenLanes" << QStringList();
    // The category shares its record with a dome's scenes and tour: both written back.
    QTest::newRow("scenes and tour beside the category") << "domeScenes" << QStringList();
}

void TestIntelliTrackPage::loadAndSaveKeepsDeviceTexts()
{
    QFETCH(QString, content);
    QFETCH(QStringList, loadMessages);
    if (content == "abnormal" || content == "unoffered") {
        editDeviceRules([&content](QJsonArray& rules) {
            // toObject() returns a copy, so the original parking rule stays in the record next to
            // the altered one.
            QJsonObject rule = rules.at(3).toObject();   // the parking rule: a region of its own
            rule.insert("type", content == "abnormal" ? "VideoAbnormalDetection" : "TrafficPedestrain");
            rule.insert("name", "Kept");
            // Placed in the middle on purpose: at index 2 it has rules before and after it, so
            // writing it back at either end of the list would change the saved text.
            rules.insert(2, rule);
        });
        if (content == "unoffered") {
            QJsonObject caps = Json(m_device->CapsText("devVideoAnalyse.getCaps", 0));
            QJsonArray scenes = caps.value("scenes").toArray();
            QJsonObject scene = scenes.at(0).toObject();
            QJsonArray offered;
            // Copies the first scene's rule list without the entries whose ruleType is 301.
            for (const QJsonValue& entry : scene.value("ruleCaps").toArray())
                if (entry.toObject().value("ruleType").toInt() != 301)
                    offered.append(entry);
            // Qt's JSON containers are values, so each changed level is put back into its parent:
            // the list into the scene, the scene into the scenes, the scenes into the capability
            // set.
            scene.insert("ruleCaps", offered);
            scenes.replace(0, scene);
            caps.insert("scenes", scenes);
            QVERIFY(m_device->SetCapsText("devVideoAnalyse.getCaps", 0, Text(caps)));
        }
    } else if (content == "tenLanes") {
        QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
        QJsonArray lanes = global.value("lanes").toArray();
        // Adds seven copies of the third lane, numbered 3 to 9, which makes ten lanes with the
        // profile's three. The lane table shows eight of them.
        for (int n = 3; n < 10; ++n) {
            QJsonObject lane = lanes.at(2).toObject();
            lane.insert("number", n);
            lanes.append(lane);
        }
        global.insert("lanes", lanes);
        QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0, Text(global)));
    } else if (content == "domeScenes") {
        const QJsonObject scene{
            {"sceneMode", "SingleScene"},
            {"scenes", QJsonArray{QJsonObject{{"name", "NorthGate"}, {"sceneId", 1}},
                                  QJsonObject{{"name", "Bridge"}, {"sceneId", 3}}}},
            {"tours", QJsonArray{QJsonObject{{"sceneId", 3}, {"time", 20}}}}};
        QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(scene)));
    } else if (content == "minute15") {
        QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
        // 6:15 lies between the entries 0 and 30 of the minute combo, so the page cannot display
        // it and still has to write 15 back.
        global.insert("nightEnd", QJsonObject{{"hour", 6}, {"minute", 15}});
        QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0, Text(global)));
    }
    // Taken after the edits above, so it describes what the page is about to load.
    const QMap<QString, QString> before = deviceTexts();
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    QVERIFY(page);
    // Connected before the load because the result of a rule that cannot be created is emitted
    // during it.
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    QVERIFY(load(page));
    QTRY_VERIFY(child<QPushButton>(page, "m_btnSave")->isEnabled());
    QCOMPARE(texts(), loadMessages);
    if (!loadMessages.isEmpty()) {
        // The message and the emitted result report the same failure; both the user's view and the
        // signal's receivers are checked.
        QCOMPARE(m_messages.first().type, int(KapMessageError));
        QCOMPARE(results.first().first().value<KapSettingResult>(), KapPageError);
    }
    // The kept rule must not appear in the table in either of the two rows that add it. The other
    // rows have no such name, so the loop passes there without proving anything.
    for (int row = 0; row < page->IPCPage()->RuleTable()->RowCount(); ++row)
        QVERIFY(page->IPCPage()->RuleTable()->ItemAt(row)->Name() != QLatin1String("Kept"));
    QCOMPARE(page->IPCPage()->LaneTable()->RowCount(), content == "tenLanes" ? 8 : 3);
    m_messages.clear();
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    // The call log has not been cleared since the device was set up, so five writes also show that
    // loading wrote nothing. The five records are sent even though nothing was edited, which makes
    // the text comparison below meaningful.
    QCOMPARE(m_device->Calls(ZQEmuFunction::SetConfig).size(), size_t(5));
    QCOMPARE(deviceTexts(), before);
    // The plain profile has nothing hidden from the page, so there is nothing an unrelated edit
    // could lose.
    if (content.isEmpty())
        return;
    // An unrelated edit: the rule is renamed, what the page cannot show stays.
    selectRow(child<QTableWidget>(page, "m_tblRulesWidget"), 0);
    rename(page, "Faster");
    m_messages.clear();
    QVERIFY(save(page));
    const QString rules = m_device->ConfigText("VideoAnalyseRule", 0);
    QVERIFY(rules.contains("\"Faster\""));
    // Putting the old name back must give the old text exactly, so the rename is the only
    // difference. The quotes are part of the search, which keeps the replacement to whole string
    // values.
    QCOMPARE(QString(rules).replace("\"Faster\"", "\"OverSpeed\""), before.value("VideoAnalyseRule"));
    QCOMPARE(m_device->ConfigText("VideoAnalyseGlobal", 0), before.value("VideoAnalyseGlobal"));
}

void TestIntelliTrackPage::refusedSaveLeavesDevice_data()
{
    // An index and not a name, since the test needs the entry from both kConfigs and kSteps.
    QTest::addColumn<int>("failing");
    for (int i = 0; i < kConfigs.size(); ++i)
        QTest::newRow(qPrintable(kConfigs[i])) << i;
}

void TestIntelliTrackPage::refusedSaveLeavesDevice()
{
    QFETCH(int, failing);
    const QMap<QString, QString> before = deviceTexts();
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Edits in the global, module and rule records, through the controls.
    auto* up = child<QLineEdit>(page, "m_edtUpGoing");
    up->setFocus();
    // The cursor goes to the end first, so the typed letters append: "North" becomes "NorthBay",
    // the text looked for after the second save.
    QTest::keyClick(up, Qt::Key_End);
    QTest::keyClicks(up, "Bay");
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    showTab(page, 1);
    // The tab is opened before this, so that the item is on view when its rectangle is used for
    // the click.
    const QRect exclude = tree->visualItemRect(tree->topLevelItem(0)->child(0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, exclude.center());
    click(page, "m_btnDeleteDetect");
    showTab(page, 4);
    selectRow(child<QTableWidget>(page, "m_tblRulesWidget"), 1);
    rename(page, "Backwards");
    // Refuses one write of this record and then lets the next one through. It is added after the
    // load and the edits, so the save button's click is what uses it up.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kConfigs[failing], 1);
    m_messages.clear();
    QVERIFY(!save(page));
    // A single message that names the refused record; restoring the others must not add messages
    // of its own.
    QCOMPARE(texts(), QStringList{QStringLiteral("Save %1 failed!").arg(kSteps[failing])});
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    // All or nothing: a record that was accepted before the refused one must be back at its old
    // text. With "VideoAnalyseRule" refused, for example, "NorthBay" may not remain in the global
    // record.
    QCOMPARE(deviceTexts(), before);
    // The same save goes through once the device takes it.
    m_messages.clear();
    // No edit is repeated here, so the refused save must have left the form's values as the user
    // entered them.
    QVERIFY(save(page));
    QVERIFY(m_device->ConfigText("VideoAnalyseGlobal", 0).contains("\"NorthBay\""));
    QVERIFY(!m_device->ConfigText("VideoAnalyseModule", 0).contains("excludeRegions"));
    QVERIFY(m_device->ConfigText("VideoAnalyseRule", 0).contains("\"Backwards\""));
    // The scene record was not edited and has to come out of a successful save unchanged.
    QCOMPARE(m_device->ConfigText("IntelliTrackScene", 0), before.value("IntelliTrackScene"));
}

void TestIntelliTrackPage::categorySwitchKeptOnDevice()
{
    const QMap<QString, QString> before = deviceTexts();
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* category = child<QComboBox>(page, "m_cmbCategory");
    auto* stack = child<QStackedWidget>(page, "m_stackedConfigWidget");
    // There and back before a save: nothing is written, the fixed camera starts empty.
    m_device->ClearCalls();
    choose(category, "MultiScene");
    // Combo row and stack page move together on a switch made by the user, as they do on load.
    QCOMPARE(stack->currentIndex(), 1);
    choose(category, "SingleScene");
    QCOMPARE(stack->currentIndex(), 0);
    // A switch by the user empties the sub-page, in contrast to the category set from the load,
    // where the three lanes stay. Going back does not restore them.
    QCOMPARE(page->IPCPage()->LaneTable()->RowCount(), 0);
    // The call log shows that no write was tried. The text comparison below could not tell that
    // from a write of identical content.
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(deviceTexts(), before);

    // The speed-dome category starts without scenes: it needs one before it saves.
    choose(category, "MultiScene");
    QCOMPARE(page->SDPage()->Scenes()->RowCount(), 0);
    m_messages.clear();
    // The page's own check stops this save before the first write, hence the empty call log that
    // follows.
    QVERIFY(!save(page));
    QCOMPARE(texts(), QStringList{"It must include one scene at least!"});
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(deviceTexts(), before);

    // A page on a device that keeps the dome category opens on it.
    delete page;
    m_messages.clear();
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text({{"sceneMode", "MultiScene"}})));
    // A new page object takes the place of the deleted one. The pointers category and stack went
    // with the old page, so the stacked widget is looked up again below.
    page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->CurrentCategory(), 1);
    QCOMPARE(child<QStackedWidget>(page, "m_stackedConfigWidget")->currentIndex(), 1);
}

// --- checks ------------------------------------------------------------------------------------

void TestIntelliTrackPage::checks_data()
{
    // Steps are separated by commas and run in order; each is a word followed by its argument. An
    // empty message in the second column means that the save must succeed.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::newRow("lane unfinished") << "addLane" << "Please complete lane line drawing!";
    QTest::newRow("no lane") << "deleteLanes" << "Please add lane line!";
    QTest::newRow("no detect region") << "deleteDetect" << "Please draw detect region!";
    QTest::newRow("calibration unfinished") << "redrawCalib" << "Please complete calibration drawing!";
    QTest::newRow("no calibration") << "deleteCalib" << "Please draw calibration region!";
    // The trailing space matters: it separates row 0 from a name of zero length.
    QTest::newRow("empty rule name") << "name 0 " << "Rule name can't be empty!";
    QTest::newRow("repeated rule name") << "name 4 Parking" << "Rule name can't repeat!";
    // Lanes by row: deleting the last two rows leaves the over-speed rule's lane 1 missing.
    QTest::newRow("missing lane") << "deleteLane 2,deleteLane 1" << "OverSpeed lane number is not exist!";
    // The added rule is left on its default lane, which is enough for the clash with the profile's
    // own retrograde rule.
    QTest::newRow("two retrograde rules on one lane") << "add TrafficRetrograde"
                                                      << "TrafficRetrograde exist the same lane number!";
    QTest::newRow("day start = end") << "day 7:00-7:00" << "Start time and end time can't be same!";
    // Only the day is changed, so it is compared with the night times that came from the profile.
    QTest::newRow("day and night overlap") << "day 6:00-18:30" << "Bright and dim time can't intersect!";
    // Day runs 22:00 to 2:00 and night 3:00 to 1:00 on the next day, so 22:00 to 1:00 belongs to
    // both. Comparing the plain start and end numbers without the turn at midnight would not show
    // it.
    QTest::newRow("both over midnight") << "day 22:00-2:00,night 3:00-1:00" << "Bright and dim time can't intersect!";
    QTest::newRow("profile passes") << "" << "";
    // The counterpart of the retrograde row: two rules of this type may share a lane.
    QTest::newRow("two cross-lane rules on one lane") << "add TrafficCrossLane,add TrafficCrossLane" << "";
    // The yellow-line rule on row 1, whose lines are white, and a second one on row 0.
    QTest::newRow("yellow-line rules without a yellow line") << "device yellowLane,add TrafficOverYellowLine" << "";
    // Day ends at 18:00 where night starts, and night ends at 8:00 where day starts. Shared end
    // points are not an overlap.
    QTest::newRow("ends touch") << "day 8:00-18:00,night 18:00-8:00" << "";
}

void TestIntelliTrackPage::checks()
{
    QFETCH(QString, edit);
    QFETCH(QString, message);
    // Device edits are made before the page loads, and the loop below passes over such steps. This
    // one has to be the first step of the row, because only the start of the text is tested.
    if (edit.startsWith("device yellowLane"))
        editDeviceRules([](QJsonArray& rules) {
            QJsonObject yellow = rules.at(2).toObject();
            // Guards the fixed index 2: if the profile's rules are reordered, this check reports
            // it and the wrong rule is not changed.
            QCOMPARE(yellow.value("type").toString(), QStringLiteral("TrafficOverYellowLine"));
            yellow.insert("lane", 1);
            rules.replace(2, yellow);
        });
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    auto* rules = child<QTableWidget>(page, "m_tblRulesWidget");
    // Splits "18:30" at the colon and picks the combos by number: hour 18, minute 30. The combo
    // argument is the shared name prefix, such as "m_cmbDayStart".
    const auto setTime = [&](const QString& combo, const QString& time) {
        choose(child<QComboBox>(page, qPrintable(combo + "Hour")), time.section(':', 0, 0).toInt());
        choose(child<QComboBox>(page, qPrintable(combo + "Minute")), time.section(':', 1, 1).toInt());
    };
    // Empty parts are skipped, so an empty edit runs no step and the profile is saved as loaded.
    for (const QString& step : edit.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Everything after the first space, so "name 4 Parking" gives "4 Parking", which the name
        // step splits again into row and name.
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (step.startsWith("device ")) {
            continue;
        } else if (step == "addLane") {
            click(page, "m_btnAddLaneLine");
            // One click begins the lane and leaves its drawing unfinished.
            ClickAt(child<QWidget>(page, "m_videoWidget_Lane"), QPoint(300, 40));
        } else if (step == "deleteLanes") {
            // The rows below move up after each deletion, so row 0 is deleted until the table is
            // empty.
            while (lanes->rowCount() > 0) {
                selectRow(lanes, 0);
                click(page, "m_btnDeleteLaneLine");
            }
        } else if (step.startsWith("deleteLane ")) {
            // The row is counted at the time of the step. That is why the data deletes row 2
            // before row 1: in the other order the old row 2 would already have become row 1.
            selectRow(lanes, arg.toInt());
            click(page, "m_btnDeleteLaneLine");
        } else if (step == "deleteDetect") {
            showTab(page, 1);
            auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
            // The top-level item is the detect region itself; its child would be the exclude
            // region.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                              tree->visualItemRect(tree->topLevelItem(0)).center());
            click(page, "m_btnDeleteDetect");
        } else if (step == "redrawCalib" || step == "deleteCalib") {
            showTab(page, 2);
            click(page, step == "redrawCalib" ? "m_btnRedrawCalib" : "m_btnDeleteCalib");
        } else if (step.startsWith("name ")) {
            showTab(page, 4);
            selectRow(rules, arg.section(QLatin1Char(' '), 0, 0).toInt());
            rename(page, arg.section(QLatin1Char(' '), 1));
        } else if (step.startsWith("add ")) {
            showTab(page, 4);
            chooseRuleType(page, arg);
            click(page, "m_btnAddRule");
            // The new rule must become the current one under a generated name, so that a following
            // step or a save works on it.
            QCOMPARE(page->IPCPage()->RuleTable()->CurrentItem()->Name().left(4), QStringLiteral("Rule"));
        } else if (step.startsWith("day ") || step.startsWith("night ")) {
            const QString prefix = step.startsWith("day ") ? "m_cmbDay" : "m_cmbNight";
            setTime(prefix + "Start", arg.section(QLatin1Char('-'), 0, 0));
            setTime(prefix + "End", arg.section(QLatin1Char('-'), 1, 1));
        } else {
            // A misspelled step fails the row; otherwise it would be skipped and a row expecting
            // success could pass untested.
            QFAIL(qPrintable("unknown edit " + step));
        }
    }
    // The edits themselves must be silent, so that the one message compared further down can only
    // come from the save.
    QCOMPARE(texts(), QStringList());
    // Read after the device edit and the load, so it is the state that a refused save must leave
    // behind.
    const QMap<QString, QString> before = deviceTexts();
    const bool saved = save(page);
    if (message.isEmpty()) {
        QVERIFY(saved);
        QCOMPARE(texts(), QStringList{"Save Success!"});
        return;
    }
    // One warning, nothing written.
    QVERIFY(!saved);
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    QCOMPARE(deviceTexts(), before);
}

void TestIntelliTrackPage::newRuleName_data()
{
    // The number of rules the device allows, which also bounds the numbers tried for a free name.
    QTest::addColumn<int>("maxRules");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");
    // The lowest free number wins and not the one after the highest: with Rule1 and Rule3 taken
    // the result is Rule2.
    QTest::newRow("gap") << 4 << QStringList{"Rule1", "Rule3"} << "Rule2";
    QTest::newRow("gap after the first") << 8 << QStringList{"Rule2", "Rule3"} << "Rule1";
    // "rule1" does not occupy "Rule1", since names are compared with their case.
    QTest::newRow("case counts") << 4 << QStringList{"rule1", "Rule2"} << "Rule1";
    // With a limit of 4 and Rule1 to Rule4 in use there is no name left, and Rule5 is not offered.
    QTest::newRow("all taken") << 4 << QStringList{"Rule1", "Rule2", "Rule3", "Rule4"} << "";
}

void TestIntelliTrackPage::newRuleName()
{
    QFETCH(int, maxRules);
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    QVERIFY(SetMaxRules(0, maxRules));
    editDeviceRules([&names](QJsonArray& rules) {
        // Copied out before the array is emptied on the next line; the new rules are this one
        // under the names of the row.
        const QJsonObject parking = rules.at(3).toObject();
        rules = QJsonArray();
        for (const QString& name : names) {
            QJsonObject rule = parking;
            rule.insert("name", name);
            rules.append(rule);
        }
    });
    // Without flow rules the table holds exactly the rules written above. The profile's two would
    // otherwise be counted too, and the row count would not match.
    QVERIFY(m_device->SetConfigText("TrafficFlowStat", 0, "{}"));
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->IPCPage()->RuleTable()->RowCount(), names.size());
    // Asked directly first, then again through the Add button, so the button is shown to use the
    // same name.
    QCOMPARE(page->IPCPage()->NewRuleName(), expected);
    // With no free name there is nothing the Add button could be expected to create.
    if (expected.isEmpty())
        return;
    showTab(page, 4);
    click(page, "m_btnAddRule");
    QCOMPARE(page->IPCPage()->RuleTable()->CurrentItem()->Name(), expected);
}

// --- through the form --------------------------------------------------------------------------

void TestIntelliTrackPage::lanesEditedByMouseAndSaved()
{
    // The device's module names another object type: packing writes "Unknown".
    QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 0));
    QJsonArray modules = module.value("modules").toArray();
    QJsonObject first = modules.at(0).toObject();
    first.insert("objectType", "Vehicle");
    // The changed copy is put back level by level, as Qt's JSON values do not refer to their
    // parent.
    modules.replace(0, first);
    module.insert("modules", modules);
    QVERIFY(m_device->SetConfigText("VideoAnalyseModule", 0, Text(module)));
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    auto* view = child<QWidget>(page, "m_videoWidget_Lane");
    // Deleting the first of three lanes relabels the rest by row.
    selectRow(lanes, 0);
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(lanes->rowCount(), 2);
    // Labels come from the row, so the former Lane2 is now Lane1. Its own number and names stay
    // with it, which the saved record confirms at the end.
    QCOMPARE(lanes->item(0, 0)->text(), QStringLiteral("Lane1"));
    QCOMPARE(lanes->item(1, 0)->text(), QStringLiteral("Lane2"));
    // A new lane drawn with the mouse, leaving, with two names.
    click(page, "m_btnAddLaneLine");
    QCOMPARE(lanes->item(2, 0)->text(), QStringLiteral("Lane3"));
    DrawLane(view, 300);
    auto* lane = static_cast<QShapeLane*>(page->IPCPage()->LaneTable()->LaneAt(2)->pLaneShape);
    // Waits for the shape to report that its drawing is finished, since a save with an unfinished
    // lane is refused.
    QTRY_COMPARE(lane->GetDrawState(), eDrawFinished);
    // The direction and names go to the current lane, which is still the one just added.
    choose(child<QComboBox>(page, "m_cmbDriveDirection"), 1);
    auto* up = child<QLineEdit>(page, "m_edtUpGoing");
    up->setFocus();
    // Q is the 17th letter, so the field stops at P.
    QTest::keyClicks(up, "ABCDEFGHIJKLMNOPQ");   // 17th character refused
    QCOMPARE(up->text(), QStringLiteral("ABCDEFGHIJKLMNOP"));
    auto* down = child<QLineEdit>(page, "m_edtDownGoing");
    down->setFocus();
    QTest::keyClicks(down, "Out-bound");          // the hyphen is refused
    QCOMPARE(down->text(), QStringLiteral("Outbound"));
    // Row 0 shows its own values again.
    selectRow(lanes, 0);
    // This is the name of the lane that was second before the deletion; seeing it here shows that
    // the edits of the new lane did not spill over to row 0.
    QCOMPARE(up->text(), QStringLiteral("Harbour"));
    QCOMPARE(child<QComboBox>(page, "m_cmbDriveDirection")->currentData().toInt(), 1);

    // The rules still name rows 0..2 (the jam rule's lane 2 is the new lane).
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    const QJsonArray saved = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray();
    QCOMPARE(saved.size(), 3);
    const QJsonObject drawn = saved.at(2).toObject();
    QCOMPARE(drawn.value("number").toInt(), 0);       // a lane is known by its row
    QVERIFY(!drawn.contains("directions"));
    QCOMPARE(drawn.value("driveDirection").toInt(), 1);
    // 16 characters were typed, but the device's field holds 16 bytes including the closing zero,
    // so the P is dropped on saving.
    QCOMPARE(drawn.value("upGoing").toString(), QStringLiteral("ABCDEFGHIJKLMNO"));   // 15 bytes and the zero
    QCOMPARE(drawn.value("downGoing").toString(), QStringLiteral("Outbound"));
    QCOMPARE(drawn.value("leftLine").toArray().size(), 2);
    QCOMPARE(drawn.value("leftLineType").toInt(), 1);
    // The loaded lanes keep their own numbers and directions.
    QCOMPARE(saved.at(0).toObject().value("number").toInt(), 1);
    QCOMPARE(saved.at(0).toObject().value("upGoing").toString(), QStringLiteral("Harbour"));
    const QJsonObject savedModule = Json(m_device->ConfigText("VideoAnalyseModule", 0))
                                        .value("modules").toArray().at(0).toObject();
    // "Vehicle" was on the device and nobody edited the module, so the change comes from the save
    // alone.
    QCOMPARE(savedModule.value("objectType").toString(), QStringLiteral("Unknown"));
}

// No "Save Calibration" here: a new area is testable once a whole save
// reached the device; a refused save keeps it untestable.
void TestIntelliTrackPage::calibrationTestNeedsSavedPage()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Searches the whole page, both sub-pages included, and finds no such button.
    QVERIFY(!child<QPushButton>(page, "m_btnSaveCalib"));
    showTab(page, 2);
    auto* view = child<QWidget>(page, "m_videoWidget_Calib");
    // The loaded area is removed and a new one drawn, which is what marks the calibration as
    // modified.
    click(page, "m_btnDeleteCalib");
    click(page, "m_btnAddCalib");
    DrawRegion(view, {QPoint(60, 60), QPoint(400, 60), QPoint(440, 280), QPoint(30, 280)});
    QTRY_VERIFY(page->IPCPage()->IsCalibModified());
    click(page, "m_btnTestCalib");
    QCOMPARE(texts(), QStringList{"Please save calibration first!"});

    // The global write went through, the module write did not: all written back, still untestable.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, "VideoAnalyseModule", 1);
    m_messages.clear();
    QVERIFY(!save(page));
    // The mark may be cleared only by a save that went through completely, although the global
    // record with the area was accepted for a moment.
    QVERIFY(page->IPCPage()->IsCalibModified());
    m_messages.clear();
    click(page, "m_btnTestCalib");
    QCOMPARE(texts(), QStringList{"Please save calibration first!"});

    m_messages.clear();
    QVERIFY(save(page));
    // This save was complete, so the area on the device is the one on screen and can be tested.
    QVERIFY(!page->IPCPage()->IsCalibModified());
    // The region read back has the four corners drawn above, so the saved area is the new one.
    QCOMPARE(Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("calibrateAreas").toArray().at(0)
                 .toObject().value("region").toArray().size(), 4);
    // The test staff now goes to the device.
    m_messages.clear();
    click(page, "m_btnTestCalib");
    ClickAt(view, QPoint(100, 100));
    PlaceAt(view, QPoint(300, 100));
    PlaceAt(view, QPoint(300, 100));
    // The count covers the whole test, as the log is never cleared: the two earlier clicks on the
    // test button sent nothing to the device.
    QTRY_COMPARE(m_device->Calls(ZQEmuFunction::AnalyseMethod).size(), size_t(1));
    QVERIFY(m_messages.isEmpty());
}

void TestIntelliTrackPage::catalogueWithoutFireSmokeAbnormal()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    showTab(page, 4);
    // The number of rows before the attempt, to show that the refused type adds none.
    const int rows = page->IPCPage()->RuleTable()->RowCount();
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    // Listed, but not created here.
    chooseRuleType(page, "FireDetection");
    // Choosing the type is enough to bring the error; the Add button has not been clicked.
    QCOMPARE(texts(), QStringList{"Can't create rule!"});
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().first().value<KapSettingResult>(), KapPageError);
    QCOMPARE(page->IPCPage()->RuleTable()->RowCount(), rows);
    // A new over-speed rule has the traffic defaults: lane 1 (0 in the body), 120, 10.
    m_messages.clear();
    chooseRuleType(page, "TrafficOverSpeed");
    click(page, "m_btnAddRule");
    // The rule just added is the current one, so no row number is needed to reach it.
    const KapRuleItem* added = page->IPCPage()->RuleTable()->CurrentItem();
    QCOMPARE(added->ruleType, 262);
    QCOMPARE(added->body->lane, 0);
    QCOMPARE(added->body->speedUpperLimit, 120);
    QCOMPARE(added->body->minDuration, 10);
    QVERIFY(m_messages.isEmpty());
}

void TestIntelliTrackPage::platformDeviceGroups()
{
    KWHandle platform = 0;
    // These calls return 0 for success, so the group count further down is expected to give a
    // non-zero result until the groups are loaded.
    QCOMPARE(KWSDK_Create(1, &platform), 0);
    tagLoginInfo info;
    // The structure is filled with zeros first, so the fields not set below are defined and the
    // copied strings end properly.
    std::memset(&info, 0, sizeof info);
    std::strcpy(info.szServer, "platform");
    info.nPort = 9000;
    std::strcpy(info.szUser, "admin");
    std::strcpy(info.szPassword, "admin123");
    QCOMPARE(KWSDK_Login(platform, &info, 1000), 0);
    KWGroupCountRequest count;
    std::memset(&count, 0, sizeof count);
    std::strcpy(count.szGroupCode, "001");
    // The starting point: the platform session cannot count the groups yet. The same call succeeds
    // after the page has been opened, so the loading must have happened in between.
    QVERIFY(KWSDK_GetDGroupCount(platform, &count) != 0);

    // Through the host's widget and the factory: the groups are loaded.
    {
        // The inner block destroys the widget before the platform is logged out, so no page of it
        // outlives the session it was given.
        QKapSettingWidget widget;
        widget.SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QStringLiteral("KapSetting.qss"));
        // Handed over before the page exists; the widget has to pass the handle and the channel
        // ids on when it creates the page.
        widget.SetWebDeviceInfo(long(platform), {"D1001$1$0$0", "D1001$1$0$1"});
        long long ids[2] = {1000, 1001};
        widget.ShowKapSettingWidget(m_device->Login(), KapConfigType(14), 1, ids, 2);
        // The page may not exist on the first polls and then loads in the background, so its
        // existence, the end of the load and the Save button are polled together, for at most 20
        // seconds.
        QVERIFY(QTest::qWaitFor([&] {
            auto* page = widget.findChild<QKapIntelliTrackTrafficEventConfigWidget*>();
            return page && !page->IsLoadRunning() && page->findChild<QPushButton*>("m_btnSave")->isEnabled();
        }, 20000));
        QCOMPARE(texts(), QStringList());
        QCOMPARE(KWSDK_GetDGroupCount(platform, &count), 0);
        auto* page = widget.findChild<QKapIntelliTrackTrafficEventConfigWidget*>();
        QCOMPARE(page->PlatformHandle(), platform);
        // The page is expected on the second of the two channels, so its platform id must be the
        // second entry of the list as well.
        QCOMPARE(page->PlatformChannelId(), QStringLiteral("D1001$1$0$1"));
        // The handle is withdrawn while the widget still exists and before the logout ends the
        // session.
        widget.SetWebDeviceInfo(0, {});
        widget.CloseKapPlayRegion();
    }
    // The session ends but the handle is kept, which gives the second half a platform that no
    // longer answers.
    QCOMPARE(KWSDK_Logout(platform, 1000), 0);

    // A platform that does not answer is reported.
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    QVERIFY(page);
    // Called on a page that was shown but not loaded, so the warning below comes from this call
    // and not from a load step.
    page->SetWebDeviceInfo(long(platform), {"D1001$1$0$0"});
    QCOMPARE(texts(), QStringList{"Load device group information failed!"});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // Without channel ids nothing is asked.
    m_messages.clear();
    // The handle is still the one that failed above; the missing warning shows that an empty list
    // stops the request before it is made.
    page->SetWebDeviceInfo(long(platform), {});
    QVERIFY(m_messages.isEmpty());
    // Released last, because the calls above still pass the handle.
    KWSDK_Destroy(platform);
}

// QTEST_MAIN supplies main() with a QApplication, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestIntelliTrackPage)
#include "tst_intellitrackpage.moc"
