// The speed-dome sub-page of the intelli-track traffic page against channel 1
// of the emulated intelli-track camera (a dome with three preset scenes):
// the scenes and their content shown per scene, load and save keeping every
// device text (a scene without calibration and rules no scene takes
// included), each refused save step leaving the device as it was, editing
// several scenes with the mouse through the real form (the dome recalls each
// scene's preset) and reading them back, the sub-page's checks with their
// messages (and none when silent), presets of new and deleted scenes, the
// flow-rule limit of a scene and a form that lacks a widget.
#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "PageFixture.h"
#include "QKapIntelliTrackTrafficEventConfigWidget.h"
#include "QRuleConfigDialog.h"
#include "QSDTrafficEventWidget.h"
#include "QShapeLane.h"
#include "RecordJson.h"
#include "ViewMouse.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

constexpr int kDome = 1;   // the profile's speed-dome channel
const QStringList kConfigs{"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule",
                           "TrafficFlowStat"};
const char* const kSteps[] = {"scene configuration information", "global configuration information",
                              "module configuration information", "rule configuration information",
                              "traffic flow state configuration information"};
enum Tab { TabScene, TabLane, TabDetect, TabCalib, TabRefer, TabRule, TabParam };

using RecordJson::Json;
using RecordJson::Text;
using namespace ViewMouse;

}  // namespace

class TestSDTrafficPage : public QObject, public PageFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsScenes();
    void loadAndSaveKeepsDeviceTexts_data();
    void loadAndSaveKeepsDeviceTexts();
    void refusedSaveLeavesDevice_data();
    void refusedSaveLeavesDevice();
    void scenesEditedByMouseAndReadBack();
    void checks_data();
    void checks();
    void ruleLimits_data();
    void ruleLimits();
    void calibrationTestWaitsForSave();
    void presetsOfNewAndDeletedScenes();
    void ptzPadMovesTheDome();
    void ninthFlowRuleOfSceneFailsLoad();
    void scenesNotMatchingGlobalOpenEmpty();
    void formLackingWidget();

private:
    QKapIntelliTrackTrafficEventConfigWidget* makePage(const QString& styleDir = QString());
    bool load(QKapIntelliTrackTrafficEventConfigWidget* page);
    QKapIntelliTrackTrafficEventConfigWidget* loadedPage();
    bool save(QKapIntelliTrackTrafficEventConfigWidget* page);
    // Widgets of the speed-dome sub-page (the fixed-camera one has the same names).
    template <class T>
    T* child(const char* name) const
    {
        if (!m_sd)
            return nullptr;
        if (T* found = m_sd->findChild<T*>(QLatin1String(name)))
            return found;
        // Widgets of the tabs not chosen yet are found once they join.
        m_sd->JoinLateTabs();
        return m_sd->findChild<T*>(QLatin1String(name));
    }
    void click(const char* button);
    void choose(QComboBox* combo, int row);
    void selectRow(QTableWidget* table, int row);
    void showTab(int index);
    void rename(const QString& name) { FormSteps::Retype(child<QLineEdit>("m_edtRuleName"), name); }
    void renameScene(int row, const QString& name);
    void editEveryScene();
    void editRules(const std::function<void(QJsonArray&)>& edit);
    QMap<QString, QString> deviceTexts() const;
    int panOfDome() const;

    QSDTrafficEventWidget* m_sd = nullptr;
};

void TestSDTrafficPage::initTestCase()
{
    RegisterKapModuleWidgets();
}

void TestSDTrafficPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QVERIFY(SetUpDevice(QStringLiteral("intellitrack"), QSize(1100, 800)));
}

void TestSDTrafficPage::cleanup()
{
    m_sd = nullptr;
    TearDownDevice();
}

QKapIntelliTrackTrafficEventConfigWidget* TestSDTrafficPage::makePage(const QString& styleDir)
{
    auto* page = new QKapIntelliTrackTrafficEventConfigWidget(m_host);
    const bool shown = ShowOnDevice(page, kDome, 2, QSize(1100, 800), styleDir);
    m_sd = page->SDPage();
    return shown ? page : nullptr;
}

bool TestSDTrafficPage::load(QKapIntelliTrackTrafficEventConfigWidget* page)
{
    auto* save = page->findChild<QPushButton*>(QStringLiteral("m_btnSave"));
    return LoadShown(page, [save] { return save->isEnabled(); });
}

QKapIntelliTrackTrafficEventConfigWidget* TestSDTrafficPage::loadedPage()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    return LoadedClean(page, [&] { return load(page); }) ? page : nullptr;
}

bool TestSDTrafficPage::save(QKapIntelliTrackTrafficEventConfigWidget* page)
{
    const QList<KapSettingResult> results = ResultsOf(page, [page] {
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
    });
    return !results.isEmpty() && results.last() == KapSaveSuccess;
}

void TestSDTrafficPage::click(const char* button)
{
    FormSteps::ClickButton(child<QPushButton>(button), button);
}

void TestSDTrafficPage::choose(QComboBox* combo, int row)
{
    FormSteps::ChooseRow(combo, row);
}

void TestSDTrafficPage::showTab(int index)
{
    auto* tabs = child<QTabWidget>("m_tabMainWidget");
    FormSteps::ClickTab(tabs, index);
    QCOMPARE(tabs->tabBar()->currentIndex(), index);
}

void TestSDTrafficPage::selectRow(QTableWidget* table, int row)
{
    FormSteps::ClickRow(table, row);
}

// The scene's cell edited in place: double click, the name typed, Return.
void TestSDTrafficPage::renameScene(int row, const QString& name)
{
    showTab(TabScene);
    auto* table = child<QTableWidget>("m_tblSceneWidget");
    selectRow(table, row);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, name);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(table->item(row, 0)->text(), name);
}

void TestSDTrafficPage::editRules(const std::function<void(QJsonArray&)>& edit)
{
    QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", kDome)).value("rules").toArray();
    edit(rules);
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", kDome, Text(QJsonObject{{"rules", rules}})));
}

QMap<QString, QString> TestSDTrafficPage::deviceTexts() const
{
    QMap<QString, QString> map;
    for (const QString& name : kConfigs)
        map.insert(name, m_device->ConfigText(name, kDome));
    return map;
}

int TestSDTrafficPage::panOfDome() const
{
    ZQEmuPtzPosition position;
    return ZQEmu_GetPtzPosition(m_device->Login(), kDome, &position) ? position.pan : -1;
}

// --- load ----------------------------------------------------------------------------------

void TestSDTrafficPage::loadShowsScenes()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->CurrentCategory(), 1);
    QCOMPARE(page->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget"))->currentWidget(),
             static_cast<QWidget*>(m_sd));
    QCOMPARE(child<QTabWidget>("m_tabMainWidget")->count(), 7);
    auto* scenes = child<QTableWidget>("m_tblSceneWidget");
    QCOMPARE(scenes->rowCount(), 3);
    QCOMPARE(scenes->item(2, 0)->text(), QStringLiteral("Exit"));
    QCOMPARE(scenes->currentRow(), 0);
    for (const char* box : {"m_cmbScene_Lane", "m_cmbScene_Detect", "m_cmbScene_Calib", "m_cmbScene_ReferSize",
                            "m_cmbScene_Rule", "m_cmbScene_Param"}) {
        QCOMPARE(child<QComboBox>(box)->count(), 3);
        QCOMPARE(child<QComboBox>(box)->currentText(), QStringLiteral("North"));
    }
    // The first scene's preset is recalled on the dome.
    QCOMPARE(panOfDome(), 900);
    // Scene 1: two lanes, its calibration lengths, its region, its rules with its flow rule.
    QCOMPARE(child<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 2);
    QCOMPARE(child<QLineEdit>("m_edtUpGoing")->text(), QStringLiteral("North"));
    QCOMPARE(child<QLineEdit>("m_edtUpGoing")->maxLength(), 16);
    QCOMPARE(child<QDoubleSpinBox>("m_dspVerRealLength")->value(), 7.5);
    QCOMPARE(child<QDoubleSpinBox>("m_dspHorRealLength")->value(), 3.5);
    QCOMPARE(child<QTreeWidget>("m_trDetectRegion")->topLevelItem(0)->childCount(), 1);
    KapRuleTable* rules = m_sd->RuleTable();
    QCOMPARE(rules->RowCount(), 3);
    QCOMPARE(rules->ItemAt(0)->Name(), QStringLiteral("NorthSpeed"));
    QCOMPARE(rules->ItemAt(2)->Name(), QStringLiteral("NorthFlow"));
    QCOMPARE(child<QComboBox>("m_cmbDayStartHour")->currentData().toInt(), 6);
    QCOMPARE(child<QComboBox>("m_cmbNightStartMinute")->currentData().toInt(), 30);
    QCOMPARE(child<QComboBox>("m_cmbNightStartMinute")->count(), 2);
    QCOMPARE(child<QComboBox>("m_cmbDriveDirection")->itemText(1), QStringLiteral("Leave"));
    // A scene name takes ten characters at most.
    renameScene(0, QStringLiteral("NorthGate1"));
    QTest::keyClick(scenes, Qt::Key_F2);
    auto* editor = scenes->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->maxLength(), 10);
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(child<QComboBox>("m_cmbScene_Param")->itemText(0), QStringLiteral("NorthGate1"));
    // Every widget of the sub-page's editors is on the form.
    QCOMPARE(rules->MissingFormWidgets(), QStringList());
}

// --- save ----------------------------------------------------------------------------------

void TestSDTrafficPage::loadAndSaveKeepsDeviceTexts_data()
{
    QTest::addColumn<QString>("content");
    // Scene 3 has no calibration: never shown, it is written back as read,
    // with the scenes around it.
    QTest::newRow("profile") << "";
    // A rule type the sub-page cannot show in scene 2 and a rule of a scene
    // the dome does not have: both written back in their places.
    QTest::newRow("rules the page cannot show") << "unshown";
    // Scene 2 read without calibration: written back so, and scene 3 after it too.
    QTest::newRow("middle scene without calibration") << "uncalibrated";
}

void TestSDTrafficPage::loadAndSaveKeepsDeviceTexts()
{
    QFETCH(QString, content);
    if (content == "unshown")
        editRules([](QJsonArray& rules) {
            QJsonObject abnormal = rules.at(1).toObject();
            abnormal.insert("type", "VideoAbnormalDetection");
            abnormal.insert("name", "Kept");
            abnormal.insert("sceneId", 2);
            rules.insert(3, abnormal);
            QJsonObject stray = rules.at(0).toObject();
            stray.insert("name", "Stray");
            stray.insert("sceneId", 7);
            rules.append(stray);
        });
    if (content == "uncalibrated") {
        QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", kDome));
        QJsonArray others = global.value("otherScenes").toArray();
        QJsonObject second = others.at(0).toObject();
        second.remove("calibrateAreas");
        others.replace(0, second);
        global.insert("otherScenes", others);
        QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", kDome, Text(global)));
    }
    const QMap<QString, QString> before = deviceTexts();
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    QCOMPARE(m_device->Calls(ZQEmuFunction::SetConfig).size(), size_t(5));
    QCOMPARE(deviceTexts(), before);
    if (content.isEmpty())
        return;
    // Scene 2 shown (when it can be left again), then an unrelated edit in
    // scene 1: what the page cannot show stays.
    if (content == "unshown") {
        selectRow(child<QTableWidget>("m_tblSceneWidget"), 1);
        QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 2);
        for (int row = 0; row < m_sd->RuleTable()->RowCount(); ++row)
            QVERIFY(m_sd->RuleTable()->ItemAt(row)->Name() != QLatin1String("Kept"));
        selectRow(child<QTableWidget>("m_tblSceneWidget"), 0);
    }
    showTab(TabRule);
    selectRow(child<QTableWidget>("m_tblRulesWidget"), 0);
    rename("Faster");
    m_messages.clear();
    QVERIFY(save(page));
    const QString rules = m_device->ConfigText("VideoAnalyseRule", kDome);
    QVERIFY(rules.contains("\"Faster\""));
    QCOMPARE(QString(rules).replace("\"Faster\"", "\"NorthSpeed\""), before.value("VideoAnalyseRule"));
    QCOMPARE(m_device->ConfigText("VideoAnalyseGlobal", kDome), before.value("VideoAnalyseGlobal"));
}

void TestSDTrafficPage::refusedSaveLeavesDevice_data()
{
    QTest::addColumn<int>("failing");
    for (int i = 0; i < kConfigs.size(); ++i)
        QTest::newRow(qPrintable(kConfigs[i])) << i;
}

void TestSDTrafficPage::refusedSaveLeavesDevice()
{
    QFETCH(int, failing);
    const QMap<QString, QString> before = deviceTexts();
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Edits of every configuration: a scene renamed (scenes), a time (global),
    // an exclude region deleted (module), a rule renamed (rules) and the flow
    // rule renamed (flow).
    renameScene(0, QStringLiteral("Northern"));
    showTab(TabParam);
    choose(child<QComboBox>("m_cmbDayStartHour"), 7);
    showTab(TabDetect);
    auto* tree = child<QTreeWidget>("m_trDetectRegion");
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)->child(0)).center());
    click("m_btnDeleteDetect");
    showTab(TabRule);
    auto* rules = child<QTableWidget>("m_tblRulesWidget");
    selectRow(rules, 0);
    rename("Faster");
    selectRow(rules, 2);
    rename("Counted");
    QVERIFY(texts().isEmpty());
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kConfigs[failing]);
    QVERIFY(!save(page));
    QCOMPARE(texts(), QStringList{QStringLiteral("Save %1 failed!").arg(kSteps[failing])});
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    QCOMPARE(deviceTexts(), before);
    // Taken now: every configuration holds its edit.
    m_messages.clear();
    m_device->ClearFaults();
    QVERIFY(save(page));
    const QMap<QString, QString> saved = deviceTexts();
    for (const QString& name : kConfigs)
        QVERIFY2(saved.value(name) != before.value(name), qPrintable(name));
}

// --- per-scene editing ------------------------------------------------------------------------

// Edits in every scene through the form: scene 1 a third lane, scene 2 an
// exclude region and a rule renamed and one added, scene 3 its calibration
// (it cannot be left without one); scene 1 is current again at the end.
void TestSDTrafficPage::editEveryScene()
{
    auto* scenes = child<QTableWidget>("m_tblSceneWidget");
    auto* lanes = child<QTableWidget>("m_tblLaneLineWidget");
    // Scene 1: a third lane drawn.
    showTab(TabLane);
    click("m_btnAddLaneLine");
    auto* laneView = child<QWidget>("m_videoWidget_Lane");
    ClickAt(laneView, QPoint(300, 40));
    PlaceAt(laneView, QPoint(300, 200));
    PlaceAt(laneView, QPoint(350, 40));
    PlaceAt(laneView, QPoint(350, 200));
    QCOMPARE(lanes->rowCount(), 3);
    QTRY_COMPARE(static_cast<QShapeLane*>(m_sd->LaneTable()->LaneAt(2)->pLaneShape)->GetDrawState(), eDrawFinished);

    // Scene 2 from the scene table: the dome goes to preset 2, the tabs show scene 2.
    showTab(TabScene);
    selectRow(scenes, 1);
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 2);
    QCOMPARE(panOfDome(), 1800);
    QCOMPARE(lanes->rowCount(), 1);
    QCOMPARE(child<QComboBox>("m_cmbScene_Rule")->currentText(), QStringLiteral("Bridge"));
    // An exclude region drawn in its detect region, its rule renamed.
    showTab(TabDetect);
    auto* tree = child<QTreeWidget>("m_trDetectRegion");
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    click("m_btnAddExclude");
    DrawRegion(child<QWidget>("m_videoWidget_Detect"), {QPoint(150, 150), QPoint(220, 150), QPoint(220, 220)});
    QCOMPARE(tree->topLevelItem(0)->childCount(), 1);
    showTab(TabRule);
    QCOMPARE(m_sd->RuleTable()->ItemAt(0)->Name(), QStringLiteral("BridgeWrong"));
    selectRow(child<QTableWidget>("m_tblRulesWidget"), 0);
    rename("BridgeBack");
    // A rule added and made a pedestrian rule, its region drawn inside the scene's detect region.
    click("m_btnAddRule");
    QCOMPARE(m_sd->RuleTable()->RowCount(), 3);
    QCOMPARE(m_sd->RuleTable()->CurrentItem()->Name(), QStringLiteral("Rule1"));
    auto* types = child<QComboBox>("m_cmbRuleType");
    choose(types, types->findText(QStringLiteral("TrafficPedestrain")));
    QCOMPARE(m_sd->RuleTable()->CurrentItem()->ruleType, 301);
    KapRuleItem* walkers = m_sd->RuleTable()->CurrentItem();
    QTRY_COMPARE(walkers->shapes[1]->GetDrawState(), eDrawWaiting);
    QTRY_VERIFY(m_sd->RuleShapes()->GetRect().height() > 100);
    const QRect picture = m_sd->RuleShapes()->GetRect();
    const auto at = [&picture](double fx, double fy) {
        return picture.topLeft() + QPoint(int(picture.width() * fx), int(picture.height() * fy));
    };
    DrawRegion(child<QWidget>("m_videoWidget_Rule"), {at(0.3, 0.4), at(0.6, 0.4), at(0.6, 0.7), at(0.3, 0.7)});
    QTRY_COMPARE(walkers->shapes[1]->GetDrawState(), eDrawFinished);

    // Scene 3 from the lane tab's scene box: preset 3; it has no calibration,
    // so it cannot be left until one is drawn.
    showTab(TabLane);
    choose(child<QComboBox>("m_cmbScene_Lane"), 2);
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 3);
    QCOMPARE(panOfDome(), 2700);
    QCOMPARE(lanes->rowCount(), 2);
    QVERIFY(texts().isEmpty());
    choose(child<QComboBox>("m_cmbScene_Lane"), 0);
    QCOMPARE(texts(), QStringList{"Please draw calibration region!"});
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 3);
    QCOMPARE(child<QComboBox>("m_cmbScene_Calib")->currentText(), QStringLiteral("Exit"));
    m_messages.clear();
    showTab(TabCalib);
    click("m_btnAddCalib");
    DrawRegion(child<QWidget>("m_videoWidget_Calib"),
                {QPoint(100, 100), QPoint(300, 100), QPoint(320, 250), QPoint(80, 250)});
    auto* vertical = child<QDoubleSpinBox>("m_dspVerRealLength");
    vertical->setFocus();
    QTest::keyClick(vertical, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(vertical, "6.25");
    QTest::keyClick(vertical, Qt::Key_Return);
    choose(child<QComboBox>("m_cmbScene_Calib"), 0);
    QVERIFY(texts().isEmpty());
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 1);
    QCOMPARE(lanes->rowCount(), 3);
}

void TestSDTrafficPage::scenesEditedByMouseAndReadBack()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* scenes = child<QTableWidget>("m_tblSceneWidget");
    auto* lanes = child<QTableWidget>("m_tblLaneLineWidget");
    editEveryScene();
    if (QTest::currentTestFailed())
        return;

    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    const QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", kDome));
    QCOMPARE(global.value("lanes").toArray().size(), 3);
    const QJsonArray others = global.value("otherScenes").toArray();
    QCOMPARE(others.size(), 2);
    QCOMPARE(others.at(1).toObject().value("calibrateAreas").toArray().size(), 1);
    const QJsonArray staffs =
        others.at(1).toObject().value("calibrateAreas").toArray().at(0).toObject().value("staffs").toArray();
    QCOMPARE(staffs.at(0).toObject().value("length").toDouble(), 6.25);
    const QJsonArray modules = Json(m_device->ConfigText("VideoAnalyseModule", kDome)).value("modules").toArray();
    QCOMPARE(modules.at(1).toObject().value("sceneId").toInt(), 2);
    QCOMPARE(modules.at(1).toObject().value("excludeRegions").toArray().size(), 1);
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", kDome)).value("rules").toArray();
    QCOMPARE(rules.at(2).toObject().value("name").toString(), QStringLiteral("BridgeBack"));
    QCOMPARE(rules.at(2).toObject().value("sceneId").toInt(), 2);
    const QJsonObject drawn = rules.at(3).toObject();
    QCOMPARE(drawn.value("type").toString(), QStringLiteral("TrafficPedestrain"));
    QCOMPARE(drawn.value("sceneId").toInt(), 2);
    QCOMPARE(drawn.value("region").toArray().size(), 4);

    // A new page reads each scene's own data back.
    delete page;
    m_messages.clear();
    page = loadedPage();
    QVERIFY(page);
    scenes = child<QTableWidget>("m_tblSceneWidget");
    lanes = child<QTableWidget>("m_tblLaneLineWidget");
    QCOMPARE(lanes->rowCount(), 3);
    selectRow(scenes, 1);
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 2);
    QCOMPARE(child<QTreeWidget>("m_trDetectRegion")->topLevelItem(0)->childCount(), 1);
    QCOMPARE(m_sd->RuleTable()->ItemAt(0)->Name(), QStringLiteral("BridgeBack"));
    QCOMPARE(m_sd->RuleTable()->ItemAt(1)->Name(), QStringLiteral("Rule1"));
    selectRow(scenes, 2);
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 3);
    QCOMPARE(child<QDoubleSpinBox>("m_dspVerRealLength")->value(), 6.25);
    QVERIFY(texts().isEmpty());
}

// --- checks ------------------------------------------------------------------------------------

void TestSDTrafficPage::checks_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("silentRefuses");   // the silent check of every scene refuses too
    QTest::newRow("no scene") << "deleteScenes" << "It must include one scene at least!" << false;
    QTest::newRow("repeated scene name") << "sceneName Bridge" << "Scene name can't repeat!" << true;
    QTest::newRow("lane of a rule deleted") << "deleteLane 1" << "NorthSpeed lane number is not exist!" << true;
    QTest::newRow("day and night intersect") << "night 5-7" << "Bright and dim time can't intersect!" << true;
    QTest::newRow("same start and end") << "night 6-6" << "Start time and end time can't be same!" << true;
    QTest::newRow("reference sizes cleared") << "clearRefer" << "Please draw 2~3 reference size shape!" << true;
    QTest::newRow("detect region deleted") << "deleteDetect" << "Please draw detect region!" << true;
    // Scene 2 read without rules (its flow rule gone too), then shown.
    QTest::newRow("scene without rules") << "noRules" << "It must include one rule at least!" << true;
}

void TestSDTrafficPage::checks()
{
    QFETCH(QString, edit);
    QFETCH(QString, message);
    QFETCH(bool, silentRefuses);
    if (edit == "noRules") {
        editRules([](QJsonArray& rules) {
            for (int i = rules.size() - 1; i >= 0; --i)
                if (rules.at(i).toObject().value("sceneId").toInt() == 2)
                    rules.removeAt(i);
        });
        QJsonObject flow = Json(m_device->ConfigText("TrafficFlowStat", kDome));
        QJsonArray entries = flow.value("sceneEntries").toArray();
        entries.removeLast();
        flow.insert("sceneEntries", entries);
        QVERIFY(m_device->SetConfigText("TrafficFlowStat", kDome, Text(flow)));
    }
    const QMap<QString, QString> before = deviceTexts();
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    const QString arg = edit.section(QLatin1Char(' '), 1);
    if (edit == "noRules") {
        selectRow(child<QTableWidget>("m_tblSceneWidget"), 1);
        QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 2);
        QCOMPARE(m_sd->RuleTable()->RowCount(), 0);
    } else if (edit == "deleteScenes") {
        while (child<QTableWidget>("m_tblSceneWidget")->rowCount() > 0)
            click("m_btnDeleteScene");
    } else if (edit.startsWith("sceneName ")) {
        renameScene(0, arg);
    } else if (edit.startsWith("deleteLane ")) {
        showTab(TabLane);
        selectRow(child<QTableWidget>("m_tblLaneLineWidget"), arg.toInt());
        click("m_btnDeleteLaneLine");
    } else if (edit.startsWith("night ")) {
        showTab(TabParam);
        choose(child<QComboBox>("m_cmbNightStartHour"), arg.section('-', 0, 0).toInt());
        choose(child<QComboBox>("m_cmbNightStartMinute"), 0);
        choose(child<QComboBox>("m_cmbNightEndHour"), arg.section('-', 1, 1).toInt());
        choose(child<QComboBox>("m_cmbNightEndMinute"), 0);
    } else if (edit == "clearRefer") {
        showTab(TabRefer);
        click("m_btnClearReferSize");
    } else if (edit == "deleteDetect") {
        showTab(TabDetect);
        auto* tree = child<QTreeWidget>("m_trDetectRegion");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(tree->topLevelItem(0)).center());
        click("m_btnDeleteDetect");
    }
    QCOMPARE(texts(), QStringList());
    // Silent: no message box, whatever the result.
    QCOMPARE(m_sd->CheckScene(-1, true), !silentRefuses);
    QCOMPARE(texts(), QStringList());
    QVERIFY(!save(page));
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    QCOMPARE(deviceTexts(), before);
}

// --- rule limits ---------------------------------------------------------------------------------

void TestSDTrafficPage::ruleLimits_data()
{
    QTest::addColumn<int>("extraRules");   // copies of a rule added to scene 3 on the device
    QTest::addColumn<int>("maxRules");     // the device's rule limit of a scene
    QTest::addColumn<QString>("message");
    // Seven rules (flow rules included), 25 more: 32 in all scenes.
    QTest::newRow("32 rules in all scenes") << 25 << 32 << "Outrun max rule number!";
    QTest::newRow("scene at its own limit") << 0 << 3 << "Outrun max rule number at the current scene!";
    QTest::newRow("room left") << 24 << 32 << "";
}

void TestSDTrafficPage::ruleLimits()
{
    QFETCH(int, extraRules);
    QFETCH(int, maxRules);
    QFETCH(QString, message);
    editRules([extraRules](QJsonArray& rules) {
        const QJsonObject exitCross = rules.last().toObject();
        for (int i = 0; i < extraRules; ++i) {
            QJsonObject copy = exitCross;
            copy.insert("name", QStringLiteral("More%1").arg(i));
            rules.append(copy);
        }
    });
    QVERIFY(SetMaxRules(kDome, maxRules));
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    showTab(TabRule);
    click("m_btnAddRule");
    QCOMPARE(texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(m_sd->RuleTable()->RowCount(), message.isEmpty() ? 4 : 3);
    if (!message.isEmpty())
        return;
    // The added rule made a jam rule: no jam proportion (the traffic page's 1), scene 1's.
    auto* types = child<QComboBox>("m_cmbRuleType");
    choose(types, types->findText(QStringLiteral("TrafficJam")));
    rename("NewJam");
    QVERIFY(save(page));
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", kDome)).value("rules").toArray();
    QCOMPARE(rules.size(), 30);   // the two flow rules are in "TrafficFlowStat"
    const QJsonObject jam = rules.at(2).toObject();
    QCOMPARE(jam.value("name").toString(), QStringLiteral("NewJam"));
    QCOMPARE(jam.value("type").toString(), QStringLiteral("TrafficJam"));
    QCOMPARE(jam.value("sceneId").toInt(), 1);
    QVERIFY(!jam.contains("jamLineMargin"));
    QCOMPARE(jam.value("delayTime").toInt(), 2);
}

// --- calibration test ----------------------------------------------------------------------------

// A redrawn calibration is tested only after a save; the mark is per scene.
void TestSDTrafficPage::calibrationTestWaitsForSave()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    showTab(TabCalib);
    auto* view = child<QWidget>("m_videoWidget_Calib");
    click("m_btnDeleteCalib");
    click("m_btnAddCalib");
    DrawRegion(view, {QPoint(60, 60), QPoint(400, 60), QPoint(440, 280), QPoint(30, 280)});
    QTRY_VERIFY(m_sd->IsCalibModified());
    click("m_btnTestCalib");
    QCOMPARE(texts(), QStringList{"Please save calibration first!"});
    // Scene 2's calibration came from the device: testable; scene 1 keeps its mark.
    m_messages.clear();
    choose(child<QComboBox>("m_cmbScene_Calib"), 1);
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 2);
    QVERIFY(!m_sd->IsCalibModified());
    choose(child<QComboBox>("m_cmbScene_Calib"), 0);
    QVERIFY(m_sd->IsCalibModified());
    QVERIFY(texts().isEmpty());

    QVERIFY(save(page));
    QVERIFY(!m_sd->IsCalibModified());
    // The test staff now goes to the device, with the dome page's wait.
    m_messages.clear();
    m_device->ClearCalls();
    click("m_btnTestCalib");
    ClickAt(view, QPoint(100, 100));
    PlaceAt(view, QPoint(300, 100));
    PlaceAt(view, QPoint(300, 100));
    QTRY_COMPARE(m_device->Calls(ZQEmuFunction::AnalyseMethod).size(), size_t(1));
    const ZQEmuCall call = m_device->Calls(ZQEmuFunction::AnalyseMethod).front();
    QCOMPARE(call.name, std::string("devVideoAnalyse.testCalibrateWithScreenPoints"));
    QCOMPARE(call.channel, kDome);
    QCOMPARE(call.waitTime, 1000);
    QVERIFY(m_messages.isEmpty());
}

// --- presets -------------------------------------------------------------------------------------

void TestSDTrafficPage::presetsOfNewAndDeletedScenes()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* scenes = child<QTableWidget>("m_tblSceneWidget");
    // Three scenes at most.
    click("m_btnAddScene");
    QCOMPARE(texts(), QStringList{"Outrun max scene number!"});
    QCOMPARE(scenes->rowCount(), 3);
    m_messages.clear();
    // Deleting scenes 3 and 2 clears their presets; a new scene takes preset 2 and the present view.
    selectRow(scenes, 2);
    click("m_btnDeleteScene");
    selectRow(scenes, 1);
    click("m_btnDeleteScene");
    QCOMPARE(scenes->rowCount(), 1);
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 1);
    ZQEmuPtzPosition stored;
    QVERIFY(!ZQEmu_GetPreset(m_device->Login(), kDome, 2, &stored));
    QVERIFY(!ZQEmu_GetPreset(m_device->Login(), kDome, 3, &stored));
    QVERIFY(ZQEmu_SetPtzPosition(m_device->Login(), kDome, ZQEmuPtzPosition{1234, 200, 3}));
    click("m_btnAddScene");
    QVERIFY(texts().isEmpty());
    QCOMPARE(scenes->rowCount(), 2);
    QCOMPARE(scenes->item(1, 0)->text(), QStringLiteral("Scene1"));
    QCOMPARE(m_sd->Scenes()->CurrentSceneId(), 2);
    QVERIFY(ZQEmu_GetPreset(m_device->Login(), kDome, 2, &stored));
    QCOMPARE(stored.pan, 1234);
    // The new scene starts empty on every tab.
    QCOMPARE(child<QTableWidget>("m_tblLaneLineWidget")->rowCount(), 0);
    QCOMPARE(m_sd->RuleTable()->RowCount(), 0);
    QCOMPARE(child<QTreeWidget>("m_trDetectRegion")->topLevelItemCount(), 0);
    QCOMPARE(child<QComboBox>("m_cmbScene_Param")->currentText(), QStringLiteral("Scene1"));
    // It cannot be saved before it has its calibration.
    QVERIFY(!save(page));
    QCOMPARE(texts(), QStringList{"Please draw calibration region!"});
    // A refused preset is reported; the scene table keeps its rows.
    m_messages.clear();
    m_device->AddFault(ZQEmuFunction::PtzControl, ZQEmuFaultKind::Refuse, QString(), ZQEMU_ALWAYS);
    click("m_btnSaveScene");
    QCOMPARE(texts(), QStringList{"Set preset failed!"});
    QCOMPARE(scenes->rowCount(), 2);
}

void TestSDTrafficPage::ptzPadMovesTheDome()
{
    QKapIntelliTrackTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* speed = child<QSlider>("m_hsSpeed");
    QCOMPARE(speed->minimum(), 1);
    QCOMPARE(speed->maximum(), 8);
    QCOMPARE(speed->value(), 4);
    QTest::keyClick(speed, Qt::Key_Right);
    QCOMPARE(speed->value(), 5);
    m_device->ClearCalls();
    // Held, then let go: the dome of the page's channel moves, then stops.
    auto* right = child<QPushButton>("m_btnPTZRight");
    QTest::mousePress(right, Qt::LeftButton);
    QTest::mouseRelease(right, Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::PtzControl);
    QVERIFY(calls.size() >= 2);
    QCOMPARE(calls.front().channel, kDome);
    QVERIFY(!calls.front().stop);
    QVERIFY(calls.back().stop);
}

void TestSDTrafficPage::ninthFlowRuleOfSceneFailsLoad()
{
    QJsonObject flow = Json(m_device->ConfigText("TrafficFlowStat", kDome));
    QJsonArray entries = flow.value("sceneEntries").toArray();
    const QJsonObject first = entries.at(0).toObject();
    for (int lane = 1; lane < 9; ++lane) {
        QJsonObject entry = first;
        entry.insert("lane", lane);
        entries.append(entry);
    }
    flow.insert("sceneEntries", entries);
    QVERIFY(m_device->SetConfigText("TrafficFlowStat", kDome, Text(flow)));
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    QVERIFY(page);
    QVERIFY(load(page));
    QCOMPARE(texts(), QStringList{"Load scene rule information failed!"});
}

// Three scenes but one further scene in the global record: the multi-scene
// error, and the page opens without scenes.
void TestSDTrafficPage::scenesNotMatchingGlobalOpenEmpty()
{
    QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", kDome));
    QJsonArray others = global.value("otherScenes").toArray();
    others.removeLast();
    global.insert("otherScenes", others);
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", kDome, Text(global)));
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage();
    QVERIFY(page);
    QVERIFY(load(page));
    QTRY_VERIFY(page->findChild<QPushButton*>(QStringLiteral("m_btnSave"))->isEnabled());
    QCOMPARE(texts(), QStringList{"Multi-scene information error! Please reconfigure!"});
    QCOMPARE(page->CurrentCategory(), 1);
    QCOMPARE(child<QTableWidget>("m_tblSceneWidget")->rowCount(), 0);
    QCOMPARE(child<QComboBox>("m_cmbScene_Rule")->count(), 0);
    QCOMPARE(m_sd->RuleTable()->RowCount(), 0);
}

// A style directory whose sub-page form lacks a widget: the page is not
// valid once the form is built (when its category first shows), nothing crashes.
void TestSDTrafficPage::formLackingWidget()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir style(qEnvironmentVariable("KAP_STYLE_DIR"));
    for (const QString& file : style.entryList({"*.ui", "*.qss"}, QDir::Files))
        QVERIFY(QFile::copy(style.filePath(file), dir.filePath(file)));
    QFile form(dir.filePath("QSDTrafficEventWidget.ui"));
    QVERIFY(form.open(QIODevice::ReadOnly));
    QByteArray text = form.readAll();
    form.close();
    QVERIFY(text.contains("name=\"m_cmbScene_Rule\""));
    text.replace("name=\"m_cmbScene_Rule\"", "name=\"m_cmbSceneRenamed\"");
    QVERIFY(form.open(QIODevice::WriteOnly | QIODevice::Truncate));
    form.write(text);
    form.close();
    QKapIntelliTrackTrafficEventConfigWidget* page = makePage(dir.path());
    QVERIFY(page);
    QVERIFY(m_sd);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // The dome device keeps the speed-dome category: the load shows it.
    page->ShowConfigPage();
    QTRY_VERIFY(!page->IsLoadRunning() && page->CurrentCategory() == 1 && !page->CheckUI());
    QVERIFY(!m_sd->IsValid());
    // Every operation of the sub-page is safe on it.
    m_sd->Refresh();
    m_sd->ResetTabs();
    m_sd->ShowContent();
    m_sd->ShowVideo();
    QVERIFY(!m_sd->CheckContent());
    QVERIFY(!m_sd->CheckScene(-1, true));
    m_sd->PackContent();
    m_sd->ClearContent();
    QVERIFY(texts().isEmpty());
}

QTEST_MAIN(TestSDTrafficPage)
#include "tst_sdtrafficpage.moc"
