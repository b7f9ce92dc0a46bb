// The intelli-track speed dome page (type 4) against the emulated parking
// dome: load and save keeping every device text; each refused save step
// leaving the device as it was; the multi-scene consistency error; a scene
// type other than "Traffic"; the category; scenes on PTZ presets with their
// call log and messages; the scene choice and the tour; lanes and rules per
// scene through the real form; the lane-number checks; rules following a
// deleted lane; two scenes packed; rules the page cannot show kept.
#include "EmulatedDeviceFixture.h"
#include "KapDomeScenes.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QDrawWidget.h"
#include "QIntelliTrackParkingWidget.h"
#include "QKapIntelliTrackSDConfigWidget.h"
#include "QRadioItemWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeImitater.h"
#include "ZQNetRecords.h"
#include "zqconfigsdk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

const QStringList kWritten{"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseRule"};

QPoint At(const QRect& r, double fx, double fy)
{
    return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
}

QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString Text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace

class TestIntelliTrackDome : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsFirstScene();
    void loadAndSaveKeepsDeviceTexts();
    void refusedSaveStepKeepsDevice_data();
    void refusedSaveStepKeepsDevice();
    void sceneConsistency_data();
    void sceneConsistency();
    void otherSceneTypeSavesNothing();
    void categoryAndSceneChoice();
    void scenesOnPresets();
    void presetFailures();
    void tenScenesAtMost();
    void renameFollowsEverywhere();
    void deleteSceneRenumbersTour();
    void lanesAndRulesPerScene();
    void checkLaneNumbers_data();
    void checkLaneNumbers();
    void laneDeleteMovesRuleLinks();
    void packingTwoScenes();
    void lanePackingIsWhole();
    void rulesThePageCannotShowAreKept();

private:
    QKapIntelliTrackSDConfigWidget* makePage();
    QKapIntelliTrackSDConfigWidget* loadedPage();
    bool load(QKapIntelliTrackSDConfigWidget* page);
    bool save(QKapIntelliTrackSDConfigWidget* page);
    template <class T>
    T* child(QWidget* page, const char* name) { return page->findChild<T*>(QLatin1String(name)); }
    void click(QWidget* page, const char* button);
    void showTab(QWidget* page, int index);
    void selectScene(QWidget* page, int row);
    void selectRow(QTableWidget* table, int row);
    void editTourTime(QWidget* page);
    QStringList texts() const;
    QStringList written() const;
    QList<int> presetCalls(int command) const;
    void clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
    void drawRegion(QWidget* view, const QList<QPoint>& pts);
    void drawLane(QWidget* view, const QRect& r, double left, double right);
    void setRules(const QJsonArray& rules);
    QJsonObject profileRule(const QString& name) const;

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    QList<KapMessageRecord> m_messages;
};

void TestIntelliTrackDome::initTestCase()
{
    RegisterKapModuleWidgets();
}

void TestIntelliTrackDome::init()
{
    m_device = new EmulatedDeviceFixture(QStringLiteral("intellitrack-dome"));
    QVERIFY(m_device->IsLoggedIn());
    m_host = new QWidget;
    m_host->resize(1200, 800);
    m_host->show();
    m_ruleDialog = new QRuleConfigDialog(m_host);
    m_ruleDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    QVERIFY(m_ruleDialog->IsValid());
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestIntelliTrackDome::cleanup()
{
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
}

QKapIntelliTrackSDConfigWidget* TestIntelliTrackDome::makePage()
{
    auto* page = new QKapIntelliTrackSDConfigWidget(m_host);
    page->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    if (!page->CheckUI())
        return nullptr;
    page->SetRuleConfigDialog(m_ruleDialog);
    const long long ids[1] = {1000};
    page->SetLoginInfo(m_device->Login(), 0, ids, 1);
    page->SetChannelCount(1);
    page->resize(1200, 800);
    page->show();
    return page;
}

bool TestIntelliTrackDome::load(QKapIntelliTrackSDConfigWidget* page)
{
    const int before = m_messages.size();
    auto* save = child<QPushButton>(page, "m_btnSave");
    page->ShowConfigPage();
    return QTest::qWaitFor([&] {
        return !page->IsLoadRunning() && (m_messages.size() > before || save->isEnabled());
    }, 15000);
}

QKapIntelliTrackSDConfigWidget* TestIntelliTrackDome::loadedPage()
{
    QKapIntelliTrackSDConfigWidget* page = makePage();
    if (!page || !QTest::qWaitForWindowExposed(page) || !load(page) || !m_messages.isEmpty()) {
        qWarning() << "load refused:" << texts();
        return nullptr;
    }
    return page;
}

bool TestIntelliTrackDome::save(QKapIntelliTrackSDConfigWidget* page)
{
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    const bool ok = results.size() == 1 && results.first().first().value<KapSettingResult>() == KapSaveSuccess;
    if (!ok)
        qWarning() << "save refused:" << results.size() << texts();
    return ok;
}

void TestIntelliTrackDome::click(QWidget* page, const char* button)
{
    auto* b = child<QPushButton>(page, button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestIntelliTrackDome::showTab(QWidget* page, int index)
{
    QTabBar* bar = child<QTabWidget>(page, "m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void TestIntelliTrackDome::selectRow(QTableWidget* table, int row)
{
    const QRect rect = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.topLeft() + QPoint(2, 2));
}

void TestIntelliTrackDome::selectScene(QWidget* page, int row)
{
    showTab(page, 0);
    selectRow(child<QTableWidget>(page, "m_tblSceneWidget"), row);
}

void TestIntelliTrackDome::editTourTime(QWidget* page)
{
    showTab(page, 2);
    auto* time = child<QSpinBox>(page, "m_spDurationTime");
    QVERIFY(time);
    const int before = time->value();
    QTest::keyClick(time, Qt::Key_Up);
    QCOMPARE(time->value(), before + 1);
}

QStringList TestIntelliTrackDome::texts() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
}

QStringList TestIntelliTrackDome::written() const
{
    QStringList list;
    for (const QString& name : kWritten)
        list << m_device->ConfigText(name, 0);
    return list;
}

QList<int> TestIntelliTrackDome::presetCalls(int command) const
{
    QList<int> presets;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::PtzControl))
        if (call.command == command)
            presets << call.param[1];
    return presets;
}

void TestIntelliTrackDome::clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button)
{
    QTest::mousePress(view, button, Qt::NoModifier, pt);
    QTest::mouseRelease(view, button, Qt::NoModifier, pt);
}

void TestIntelliTrackDome::drawRegion(QWidget* view, const QList<QPoint>& pts)
{
    clickAt(view, pts.first());
    QTest::mouseMove(view, pts.first() + QPoint(3, 3));
    for (int i = 1; i < pts.size(); ++i) {
        QTest::mouseMove(view, pts[i] + QPoint(1, 1));
        QTest::mouseMove(view, pts[i]);
        clickAt(view, pts[i]);
    }
    clickAt(view, pts.last(), Qt::RightButton);
}

void TestIntelliTrackDome::drawLane(QWidget* view, const QRect& r, double left, double right)
{
    const QList<QPoint> pts{At(r, left, 0.1), At(r, left, 0.9), At(r, right, 0.1), At(r, right, 0.9)};
    clickAt(view, pts[0]);
    for (int i = 1; i < pts.size(); ++i) {
        QTest::mouseMove(view, pts[i] + QPoint(1, 1));
        QTest::mouseMove(view, pts[i]);
        clickAt(view, pts[i]);
    }
}

void TestIntelliTrackDome::setRules(const QJsonArray& rules)
{
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, Text(QJsonObject{{"rules", rules}})));
}

QJsonObject TestIntelliTrackDome::profileRule(const QString& name) const
{
    for (const QJsonValue& rule : Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray())
        if (rule.toObject().value("name").toString() == name)
            return rule.toObject();
    return {};
}

// --- load and save ------------------------------------------------------------------------

void TestIntelliTrackDome::loadShowsFirstScene()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    QVERIFY(child<QCheckBox>(page, "m_ckTrackEnable")->isChecked());
    QCOMPARE(child<QComboBox>(page, "m_cmbSceneType")->count(), 2);
    QCOMPARE(child<QComboBox>(page, "m_cmbSceneType")->currentData().toString(), QStringLiteral("Traffic"));
    auto* category = child<QComboBox>(page, "m_cmbCategory");
    QCOMPARE(category->count(), 2);
    QCOMPARE(category->currentData().toString(), QStringLiteral("MultiScene"));
    auto* tabs = child<QTabWidget>(page, "m_tabMainWidget");
    QCOMPARE(tabs->tabText(2), QStringLiteral("Tour Configuration"));
    QCOMPARE(child<QStackedWidget>(page, "m_stackedTourWidget")->currentIndex(), 1);
    auto* scenes = child<QTableWidget>(page, "m_tblSceneWidget");
    QCOMPARE(scenes->rowCount(), 3);
    QCOMPARE(scenes->item(1, 0)->text(), QStringLiteral("SchoolGate"));
    QCOMPARE(parking->Scenes()->CurrentSceneId(), 1);
    for (const char* box : {"m_cmbScene_Lane", "m_cmbScene_Rule"})
        QCOMPARE(child<QComboBox>(page, box)->currentText(), QStringLiteral("MainStreet"));
    QCOMPARE(child<QTableWidget>(page, "m_tblTourPosWidget")->rowCount(), 4);
    // The chosen scene is the record's (scene 2), not the current one.
    QCOMPARE(child<QTableWidget>(page, "m_tblSingleSceneWidget")->rowCount(), 3);
    QCOMPARE(parking->Choice()->ChosenRow(), 1);
    QCOMPARE(child<QTableWidget>(page, "m_tblLaneLineWidget")->rowCount(), 2);
    QCOMPARE(child<QComboBox>(page, "m_cmbLeftLineType")->currentData().toInt(), 3);
    QCOMPARE(parking->RuleTable()->RowCount(), 2);
    QCOMPARE(parking->RuleTable()->ItemAt(0)->Name(), QStringLiteral("Uturn"));
    // The U-turn rule on lane 1 shows the second lane.
    auto* follower = qobject_cast<QShapeImitater*>(parking->RuleTable()->ItemAt(0)->shapes.first());
    QVERIFY(follower);
    QCOMPARE(follower->GetTarget(), parking->LaneTable()->LaneAt(1)->pLaneShape);
    QCOMPARE(child<QComboBox>(page, "m_cmbPlateHints")->currentText(), QString::fromUtf8("京"));
    QCOMPARE(child<QSlider>(page, "m_hsSpeed")->value(), 4);
    // Scene 1's preset was recalled: the dome looks there.
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_GOTO), QList<int>{1});
    ZQEmuPtzPosition position;
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 0, &position));
    QCOMPARE(position.pan, 900);
    QCOMPARE(position.zoom, 4);
}

void TestIntelliTrackDome::loadAndSaveKeepsDeviceTexts()
{
    const QStringList before = written();
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList("Save Success!"));
    QCOMPARE(written(), before);
    // Visiting the other scenes and saving again changes nothing either.
    selectScene(page, 2);
    selectScene(page, 1);
    m_messages.clear();
    QVERIFY(save(page));
    QCOMPARE(written(), before);
    // The waits of the writes: 7000 ms for the scenes and the global, 10000 ms for the rules.
    QMap<QString, int> waits;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        waits.insert(QString::fromStdString(call.name), call.waitTime);
    QCOMPARE(waits.value("IntelliTrackScene"), 7000);
    QCOMPARE(waits.value("VideoAnalyseGlobal"), 7000);
    QCOMPARE(waits.value("VideoAnalyseRule"), 10000);
}

void TestIntelliTrackDome::refusedSaveStepKeepsDevice_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("scenes") << 0 << "Save scene configuration information failed!";
    QTest::newRow("global") << 1 << "Save global configuration information failed!";
    QTest::newRow("rules") << 2 << "Save rule configuration information failed!";
}

void TestIntelliTrackDome::refusedSaveStepKeepsDevice()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    const QStringList before = written();
    // An edit of every written configuration: tour time, a lane's type, a rule's name.
    editTourTime(page);
    showTab(page, 1);
    QTest::keyClick(child<QComboBox>(page, "m_cmbLeftLineType"), Qt::Key_Up);
    showTab(page, 3);
    QTest::keyClicks(child<QLineEdit>(page, "m_edtRuleName"), "X");
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kWritten.at(step));
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList(message));
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    QCOMPARE(results.first().first().value<KapSettingResult>(), KapSaveFailed);
    QCOMPARE(written(), before);
    m_device->ClearFaults();
    m_messages.clear();
    QVERIFY(save(page));
    const QStringList saved = written();
    for (int i = 0; i < kWritten.size(); ++i)
        QVERIFY2(saved.at(i) != before.at(i), qPrintable(kWritten.at(i)));
}

void TestIntelliTrackDome::sceneConsistency_data()
{
    QTest::addColumn<int>("otherScenes");
    QTest::addColumn<int>("scenes");
    QTest::addColumn<bool>("agree");
    QTest::newRow("three scenes, two in the global") << 1 << 3 << false;
    QTest::newRow("three scenes, three in the global") << 2 << 3 << true;
    QTest::newRow("three scenes, four in the global") << 3 << 3 << true;
    QTest::newRow("no scene, whatever the global") << 0 << 0 << true;
}

void TestIntelliTrackDome::sceneConsistency()
{
    QFETCH(int, otherScenes);
    QFETCH(int, scenes);
    QFETCH(bool, agree);
    QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    QJsonArray others;
    for (int i = 0; i < otherScenes; ++i)
        others.append(QJsonObject{{"sceneName", "Traffic"}});
    global.insert("otherScenes", others);
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0, Text(global)));
    QJsonObject record = Json(m_device->ConfigText("IntelliTrackScene", 0));
    if (scenes == 0) {
        record.remove("scenes");
        record.remove("tours");
    }
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(record)));
    const QString rules = m_device->ConfigText("VideoAnalyseRule", 0);
    QKapIntelliTrackSDConfigWidget* page = makePage();
    QVERIFY(page && load(page));
    QCOMPARE(texts(), agree ? QStringList() : QStringList("Multi-scene information error! Please reconfigure!"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), agree ? scenes : 0);
    if (agree)
        return;
    // The user rebuilds the scenes; the rules the page could not place are written back as read.
    m_messages.clear();
    click(page, "m_btnAddScene");
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->item(0, 0)->text(), QStringLiteral("Scene1"));
    QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), 0);
    QVERIFY(save(page));
    QCOMPARE(m_device->ConfigText("VideoAnalyseRule", 0), rules);
}

void TestIntelliTrackDome::otherSceneTypeSavesNothing()
{
    QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    global.insert("sceneName", "Normal");
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0, Text(global)));
    const QStringList before = written();
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* category = child<QComboBox>(page, "m_cmbCategory");
    QCOMPARE(category->count(), 3);
    QCOMPARE(category->itemData(2).toString(), QStringLiteral("FullScene"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 0);
    m_device->ClearCalls();
    for (const char* button : {"m_btnApply", "m_btnSave"}) {
        m_messages.clear();
        QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
        click(page, button);
        QCOMPARE(texts(), QStringList("Only the scene type Traffic can be configured: nothing was saved!"));
        QCOMPARE(m_messages.first().type, int(KapMessageWarning));
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.first().first().value<KapSettingResult>(),
                 QByteArray(button) == "m_btnApply" ? KapApplyFailed : KapSaveFailed);
    }
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(written(), before);
}

void TestIntelliTrackDome::categoryAndSceneChoice()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    // The first category switches the dome's third tab to the scene choice at once.
    auto* category = child<QComboBox>(page, "m_cmbCategory");
    category->setFocus();
    QTest::keyClick(category, Qt::Key_Up);
    QCOMPARE(page->ParkingPage()->SceneMode(), QStringLiteral("SingleScene"));
    QCOMPARE(child<QTabWidget>(page, "m_tabMainWidget")->tabText(2), QStringLiteral("Scene Choice"));
    QCOMPARE(child<QStackedWidget>(page, "m_stackedTourWidget")->currentIndex(), 0);
    // Picking the third scene's row makes it current; its radio button chooses it.
    showTab(page, 2);
    auto* choice = child<QTableWidget>(page, "m_tblSingleSceneWidget");
    selectRow(choice, 2);
    QCOMPARE(page->ParkingPage()->Scenes()->CurrentSceneId(), 3);
    auto* row = dynamic_cast<QRadioItemWidget*>(choice->cellWidget(2, 0));
    QVERIFY(row);
    QTest::mouseClick(row->GetRadioButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, row->GetRadioButton()->height() / 2));
    QCOMPARE(page->ParkingPage()->Choice()->ChosenRow(), 2);
    // Tracking off.
    QTest::mouseClick(child<QCheckBox>(page, "m_ckTrackEnable"), Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
    QVERIFY(save(page));
    const QJsonObject saved = Json(m_device->ConfigText("IntelliTrackScene", 0));
    QCOMPARE(saved.value("sceneMode").toString(), QStringLiteral("SingleScene"));
    QCOMPARE(saved.value("chosenSceneId").toInt(), 3);
    QVERIFY(!saved.contains("enable"));
    QCOMPARE(saved.value("tours").toArray().size(), 4);
}

// --- scenes and presets ------------------------------------------------------------------------

void TestIntelliTrackDome::scenesOnPresets()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    auto* table = child<QTableWidget>(page, "m_tblSceneWidget");
    m_device->ClearCalls();
    // A new scene takes the smallest free id and name and stores the present view as its preset.
    QVERIFY(ZQEmu_SetPtzPosition(m_device->Login(), 0, ZQEmuPtzPosition{1234, 200, 3}));
    click(page, "m_btnAddScene");
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Scene1"));
    QCOMPARE(parking->Scenes()->CurrentSceneId(), 4);
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_SET), QList<int>{4});
    ZQEmuPtzPosition stored;
    QVERIFY(ZQEmu_GetPreset(m_device->Login(), 0, 4, &stored));
    QCOMPARE(stored.pan, 1234);
    QCOMPARE(child<QTableWidget>(page, "m_tblSingleSceneWidget")->rowCount(), 4);
    QCOMPARE(parking->Tour()->RowWidget(0)->findChild<QComboBox*>()->count(), 4);
    // Choosing scene 2 sends the dome to preset 2.
    selectScene(page, 1);
    QVERIFY(texts().isEmpty());
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_GOTO), (QList<int>{4, 2}));
    ZQEmuPtzPosition position;
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 0, &position));
    QCOMPARE(position.pan, 1800);
    // Deleting it clears preset 2; the next new scene gets id 2 and the name Scene2.
    click(page, "m_btnDeleteScene");
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_REMOVE), QList<int>{2});
    QVERIFY(!ZQEmu_GetPreset(m_device->Login(), 0, 2, &stored));
    click(page, "m_btnAddScene");
    QCOMPARE(parking->Scenes()->CurrentSceneId(), 2);
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Scene2"));
    QVERIFY(texts().isEmpty());
}

void TestIntelliTrackDome::presetFailures()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    m_device->AddFault(ZQEmuFunction::PtzControl, ZQEmuFaultKind::Refuse, QString(), ZQEMU_ALWAYS);
    click(page, "m_btnAddScene");
    QCOMPARE(texts(), (QStringList{"Set preset failed! Please save scene again!", "Go to preset failed!"}));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 4);
    m_messages.clear();
    click(page, "m_btnSaveScene");
    QCOMPARE(texts(), QStringList("Set preset failed!"));
    m_messages.clear();
    click(page, "m_btnDeleteScene");
    QCOMPARE(texts(), (QStringList{"Go to preset failed!", "Remove preset failed!"}));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 3);
    for (const KapMessageRecord& r : m_messages)
        QCOMPARE(r.type, int(KapMessageWarning));
}

void TestIntelliTrackDome::tenScenesAtMost()
{
    QJsonArray scenes, others;
    for (int id = 1; id <= 10; ++id) {
        scenes.append(QJsonObject{{"sceneId", id}, {"name", QStringLiteral("S%1").arg(id)}});
        if (id > 1)
            others.append(QJsonObject{{"sceneName", "Traffic"}});
    }
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(QJsonObject{{"scenes", scenes}})));
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0,
                                    Text(QJsonObject{{"sceneName", "Traffic"}, {"otherScenes", others}})));
    setRules({});
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 10);
    m_device->ClearCalls();
    click(page, "m_btnAddScene");
    QCOMPARE(texts(), QStringList("Outrun max scene number!"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 10);
    QVERIFY(presetCalls(ZQNET_PTZ_PRESET_SET).isEmpty());
}

void TestIntelliTrackDome::renameFollowsEverywhere()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    auto* table = child<QTableWidget>(page, "m_tblSceneWidget");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Harbour");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(child<QComboBox>(page, "m_cmbScene_Lane")->itemText(0), QStringLiteral("Harbour"));
    QCOMPARE(child<QComboBox>(page, "m_cmbScene_Rule")->itemText(0), QStringLiteral("Harbour"));
    auto* choice = dynamic_cast<QRadioItemWidget*>(child<QTableWidget>(page, "m_tblSingleSceneWidget")->cellWidget(0, 0));
    QVERIFY(choice);
    QVERIFY(choice->findChild<QLabel*>());
    QCOMPARE(choice->findChild<QLabel*>()->text(), QStringLiteral("Harbour"));
    for (int row = 0; row < parking->Tour()->RowCount(); ++row)
        QCOMPARE(parking->Tour()->RowWidget(row)->findChild<QComboBox*>()->itemText(0), QStringLiteral("Harbour"));
    // A name taken by another scene is refused when the scene is left.
    editor = nullptr;
    QTest::keyClick(table, Qt::Key_F2);
    editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Market");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(table->item(0, 0)->text(), QStringLiteral("Market"));
    selectScene(page, 1);
    QCOMPARE(texts(), QStringList("Scene name can't repeat!"));
    QCOMPARE(parking->Scenes()->CurrentSceneId(), 1);
}

void TestIntelliTrackDome::deleteSceneRenumbersTour()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    // Positions 2 and 4 show scene 2: deleting it leaves positions "1", "2" (scenes 1 and 3).
    selectScene(page, 1);
    click(page, "m_btnDeleteScene");
    QCOMPARE(parking->Tour()->RowCount(), 2);
    QCOMPARE(parking->Tour()->RowWidget(1)->GetCurrentScene()->strSceneName, QStringLiteral("Market"));
    QCOMPARE(parking->Tour()->RowWidget(1)->GetIndex(), 1);
    QCOMPARE(parking->Tour()->RowWidget(1)->findChild<QLabel*>()->text(), QStringLiteral("2"));
    // The scene choice had scene 2 chosen: the first row is chosen now.
    QCOMPARE(parking->Choice()->ChosenRow(), 0);
    QVERIFY(save(page));
    const QJsonObject saved = Json(m_device->ConfigText("IntelliTrackScene", 0));
    QCOMPARE(saved.value("chosenSceneId").toInt(), 1);
    QCOMPARE(saved.value("tours").toArray().size(), 2);
    QCOMPARE(saved.value("scenes").toArray().size(), 2);
    // Scene 2's rules went with it.
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    for (const QJsonValue& rule : rules)
        QVERIFY(rule.toObject().value("sceneId").toInt() != 2);
}

// --- lanes and rules ---------------------------------------------------------------------------

void TestIntelliTrackDome::lanesAndRulesPerScene()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    // Scene 3 through the lanes tab's box: one lane drawn by mouse joins its two.
    showTab(page, 1);
    auto* box = child<QComboBox>(page, "m_cmbScene_Lane");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(parking->Scenes()->CurrentSceneId(), 3);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    QCOMPARE(lanes->rowCount(), 2);
    click(page, "m_btnAddLaneLine");
    QCOMPARE(lanes->rowCount(), 3);
    QCOMPARE(lanes->item(2, 0)->text(), QStringLiteral("Lane3"));
    drawLane(child<QDrawWidget>(page, "m_videoWidget_Lane"), parking->LaneShapes()->GetRect(), 0.7, 0.9);
    QVERIFY(parking->LaneTable()->Check(true));
    QCOMPARE(child<QComboBox>(page, "m_cmbLeftLineType")->currentData().toInt(), 1);
    QTest::keyClick(child<QComboBox>(page, "m_cmbRightLineType"), Qt::Key_Down);
    // A rule in scene 3: the first type (U-turn), retyped to parking and drawn.
    showTab(page, 3);
    const int before = parking->RuleTable()->RowCount();
    QCOMPARE(before, 2);
    click(page, "m_btnAddRule");
    QCOMPARE(parking->RuleTable()->RowCount(), before + 1);
    KapRuleItem* added = parking->RuleTable()->ItemAt(before);
    QCOMPARE(added->ruleType, 23);
    QCOMPARE(added->Name(), QStringLiteral("Rule1"));
    QCOMPARE(added->shapes.size(), 4);
    auto* type = child<QComboBox>(page, "m_cmbRuleType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QTest::keyClick(type, Qt::Key_Down);
    added = parking->RuleTable()->ItemAt(before);
    QCOMPARE(added->ruleType, 264);
    QCOMPARE(added->Name(), QStringLiteral("Rule1"));
    click(page, "m_btnReDrawRule");
    const auto onRule = [parking](double fx, double fy) { return At(parking->RuleShapes()->GetRect(), fx, fy); };
    drawRegion(child<QDrawWidget>(page, "m_videoWidget_Rule"),
               {onRule(0.2, 0.2), onRule(0.7, 0.2), onRule(0.7, 0.7), onRule(0.2, 0.7)});
    // Scene 1 still has its own two lanes and two rules.
    selectScene(page, 0);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join('|')));
    QCOMPARE(lanes->rowCount(), 2);
    QCOMPARE(parking->RuleTable()->RowCount(), 2);
    QVERIFY(save(page));
    const QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    const QJsonArray others = global.value("otherScenes").toArray();
    QCOMPARE(others.size(), 2);
    const QJsonArray third = others.at(1).toObject().value("lanes").toArray();
    QCOMPARE(third.size(), 3);
    QCOMPARE(third.at(2).toObject().value("rightLineType").toInt(), 2);
    QCOMPARE(third.at(2).toObject().value("leftLine").toArray().size(), 2);
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    QCOMPARE(rules.size(), 8);
    // Scene 3's rules follow scenes 1 and 2; the rule of no scene stays last.
    const QJsonObject parkingRule = rules.at(6).toObject();
    QCOMPARE(parkingRule.value("type").toString(), QStringLiteral("TrafficParking"));
    QCOMPARE(parkingRule.value("name").toString(), QStringLiteral("Rule1"));
    QCOMPARE(parkingRule.value("sceneId").toInt(), 3);
    QCOMPARE(parkingRule.value("delayTime").toInt(), 30);
    QCOMPARE(parkingRule.value("parkingAllowedTime").toInt(), 60);
    QCOMPARE(parkingRule.value("region").toArray().size(), 4);
    QCOMPARE(rules.at(7).toObject().value("name").toString(), QStringLiteral("OldParking"));
}

void TestIntelliTrackDome::checkLaneNumbers_data()
{
    // Scene 1 has two lanes (numbers 0 and 1) unless a row says it has none.
    QTest::addColumn<QStringList>("rules");     // type:lane per rule of scene 1
    QTest::addColumn<bool>("noLanes");
    QTest::addColumn<QString>("message");
    QTest::newRow("U-turn past the last lane") << QStringList{"TrafficUturn:2"} << false
                                               << "R1 lane number is not exist!";
    QTest::newRow("two U-turns on one lane") << QStringList{"TrafficUturn:0", "TrafficUturn:0"} << false
                                             << "TrafficUturn exist the same lane number!";
    QTest::newRow("two retrogrades on one lane") << QStringList{"TrafficRetrograde:1", "TrafficUturn:1", "TrafficRetrograde:1"}
                                                 << false << "TrafficRetrograde exist the same lane number!";
    QTest::newRow("U-turn and retrograde share a lane") << QStringList{"TrafficUturn:1", "TrafficRetrograde:1"} << false
                                                        << "Save Success!";
    QTest::newRow("one rule per lane") << QStringList{"TrafficUturn:0", "TrafficUturn:1"} << false << "Save Success!";
    QTest::newRow("over yellow line without lanes") << QStringList{"TrafficOverYellowLine:0"} << true
                                                    << "TrafficOverYellowLine need to draw a lane at least!";
    QTest::newRow("over yellow line with lanes") << QStringList{"TrafficOverYellowLine:0"} << false << "Save Success!";
    QTest::newRow("parking needs no lane") << QStringList{"TrafficParking:5"} << true << "Save Success!";
    QTest::newRow("first refusal by type order") << QStringList{"TrafficRetrograde:3", "TrafficUturn:3"} << false
                                                 << "R1 lane number is not exist!";
}

void TestIntelliTrackDome::checkLaneNumbers()
{
    QFETCH(QStringList, rules);
    QFETCH(bool, noLanes);
    QFETCH(QString, message);
    const QMap<QString, QString> templates{{"TrafficUturn", "Uturn"}, {"TrafficRetrograde", "Retrograde"},
                                           {"TrafficOverYellowLine", "OverYellow"}, {"TrafficParking", "Parking"}};
    QJsonArray list;
    for (int i = 0; i < rules.size(); ++i) {
        const QStringList parts = rules.at(i).split(':');
        QJsonObject rule = profileRule(templates.value(parts.at(0)));
        QVERIFY(!rule.isEmpty());
        rule.insert("name", QStringLiteral("R%1").arg(i + 1));
        rule.insert("sceneId", 1);
        rule.remove("lane");
        if (parts.at(1).toInt() != 0)
            rule.insert("lane", parts.at(1).toInt());
        list.append(rule);
    }
    setRules(list);
    if (noLanes) {
        QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
        global.remove("lanes");
        QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0, Text(global)));
    }
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), rules.size());
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList(message));
    // The same check guards leaving the scene.
    m_messages.clear();
    selectScene(page, 1);
    const bool refused = message != QLatin1String("Save Success!");
    QCOMPARE(texts(), refused ? QStringList(message) : QStringList());
    QCOMPARE(page->ParkingPage()->Scenes()->CurrentSceneId(), refused ? 1 : 2);
}

void TestIntelliTrackDome::laneDeleteMovesRuleLinks()
{
    // Scene 1: the U-turn rule on lane 1 (the second lane), the retrograde rule on lane 0.
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    KapRuleItem* uturn = parking->RuleTable()->ItemAt(0);
    QCOMPARE(uturn->body->lane, 1);
    QIShapeBase* second = parking->LaneTable()->LaneAt(1)->pLaneShape;
    // Deleting the first lane: the U-turn rule keeps its physical lane (now number 0).
    showTab(page, 1);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    selectRow(lanes, 0);
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(lanes->rowCount(), 1);
    QCOMPARE(lanes->item(0, 0)->text(), QStringLiteral("Lane1"));
    QCOMPARE(uturn->body->lane, 0);
    auto* follower = qobject_cast<QShapeImitater*>(uturn->shapes.first());
    QVERIFY(follower);
    QCOMPARE(follower->GetTarget(), second);
    // The retrograde rule was on the deleted lane: it points at no lane and fails the check.
    QCOMPARE(parking->RuleTable()->ItemAt(1)->body->lane, -1);
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList("Retrograde lane number is not exist!"));
    // Deleting the last lane too: the U-turn rule now points at no lane.
    m_messages.clear();
    showTab(page, 1);
    selectRow(lanes, 0);
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(uturn->body->lane, -1);
    QVERIFY(!follower->GetTarget());
    QVERIFY(!parking->CheckLaneNumbers(true));
    QVERIFY(texts().isEmpty());
}

void TestIntelliTrackDome::packingTwoScenes()
{
    // Scenes 3 and 2, in this order, with their lanes and a rule each.
    QJsonObject lane = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray().at(0).toObject();
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0,
        Text(QJsonObject{{"sceneMode", "MultiScene"},
                         {"scenes", QJsonArray{QJsonObject{{"sceneId", 3}, {"name", "Three"}},
                                               QJsonObject{{"sceneId", 2}, {"name", "Two"}}}}})));
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0,
        Text(QJsonObject{{"sceneName", "Traffic"}, {"lanes", QJsonArray{lane}},
                         {"otherScenes", QJsonArray{QJsonObject{{"sceneName", "Traffic"}, {"lanes", QJsonArray{lane, lane}}}}}})));
    QJsonObject ruleOfThree = profileRule("Parking");
    ruleOfThree.insert("sceneId", 3);
    ruleOfThree.insert("name", "ParkThree");
    QJsonObject ruleOfTwo = profileRule("Retrograde");
    ruleOfTwo.insert("sceneId", 2);
    ruleOfTwo.insert("name", "BackTwo");
    setRules({ruleOfThree, ruleOfTwo});
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(page->ParkingPage()->LaneTable()->RowCount(), 1);
    // The plate hint changes for both scenes.
    showTab(page, 3);
    auto* hints = child<QComboBox>(page, "m_cmbPlateHints");
    hints->setFocus();
    QTest::keyClick(hints, Qt::Key_Down);
    const QString hint = hints->currentText();
    QVERIFY(hint != QString::fromUtf8("京"));
    QVERIFY(save(page));
    const QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    QCOMPARE(global.value("sceneName").toString(), QStringLiteral("Traffic"));
    QCOMPARE(global.value("lanes").toArray().size(), 1);
    QCOMPARE(global.value("plateHints").toArray(), QJsonArray{hint});
    const QJsonArray others = global.value("otherScenes").toArray();
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.at(0).toObject().value("sceneName").toString(), QStringLiteral("Traffic"));
    QCOMPARE(others.at(0).toObject().value("lanes").toArray().size(), 2);
    QCOMPARE(others.at(0).toObject().value("plateHints").toArray(), QJsonArray{hint});
    // The rules of scene 2 come first.
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).toObject().value("name").toString(), QStringLiteral("BackTwo"));
    QCOMPARE(rules.at(1).toObject().value("name").toString(), QStringLiteral("ParkThree"));
}

// The scene model alone: lanes are packed for every scene or for none.
void TestIntelliTrackDome::lanePackingIsWhole()
{
    IntelliTrackSceneRecord scenes;
    auto global = std::make_unique<AnalyseGlobalRecord>();
    int reserved = 0;
    const QByteArray sceneText = m_device->ConfigText("IntelliTrackScene", 0).toUtf8();
    const QByteArray globalText = m_device->ConfigText("VideoAnalyseGlobal", 0).toUtf8();
    QVERIFY(ZQConfig_Parse("IntelliTrackScene", sceneText.constData(), &scenes, int(sizeof(scenes)), &reserved));
    QVERIFY(ZQConfig_Parse("VideoAnalyseGlobal", globalText.constData(), global.get(), int(sizeof(*global)),
                           &reserved));
    KapDomeScenes model;
    model.Read(scenes, *global, KapRuleBuffer());
    const char hint[KAP_PLATE_HINT_LEN] = "A";
    const auto packed = [&global] {
        std::vector<char> text(524288);
        return ZQConfig_Pack("VideoAnalyseGlobal", global.get(), int(sizeof(*global)), text.data(), int(text.size()))
            ? QByteArray(text.data()) : QByteArray();
    };
    const QByteArray before = packed();
    // Scene 9 has no lanes in the model: nothing is written, not even scene 1's.
    QVERIFY(!model.PackLanes({1, 2, 9}, hint, global.get()));
    QCOMPARE(packed(), before);
    // Scenes 3 and 1: scene 3's two lanes at the top, scene 1's two in the further scene.
    QVERIFY(model.PackLanes({3, 1}, hint, global.get()));
    QCOMPARE(global->laneNum, 2);
    QCOMPARE(global->otherSceneNum, 1);
    QCOMPARE(global->otherScenes[0].laneNum, 2);
    QCOMPARE(global->lanes[1].leftLineType, 3);
    QCOMPARE(QByteArray(global->otherScenes[0].plateHints[0]), QByteArray("A"));
}

void TestIntelliTrackDome::rulesThePageCannotShowAreKept()
{
    // Scene 2 holds a cross-lane rule (a type this page cannot show) between
    // its parking rule and scene 3's rules; a rule names scene 7, which the dome lacks.
    const QString before = m_device->ConfigText("VideoAnalyseRule", 0);
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    selectScene(page, 1);
    QCOMPARE(parking->RuleTable()->RowCount(), 1);
    QCOMPARE(parking->RuleTable()->ItemAt(0)->Name(), QStringLiteral("Parking"));
    // The rules after it were loaded.
    selectScene(page, 2);
    QCOMPARE(parking->RuleTable()->RowCount(), 2);
    QCOMPARE(parking->RuleTable()->ItemAt(0)->Name(), QStringLiteral("OverYellow"));
    // An unrelated edit: every rule comes back as it was.
    editTourTime(page);
    QVERIFY(save(page));
    QCOMPARE(m_device->ConfigText("VideoAnalyseRule", 0), before);
    // A rename of scene 2's parking rule changes it alone, in its place.
    selectScene(page, 1);
    showTab(page, 3);
    QTest::keyClicks(child<QLineEdit>(page, "m_edtRuleName"), "X");
    QVERIFY(save(page));
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    QCOMPARE(rules.size(), 7);
    QCOMPARE(rules.at(2).toObject().value("name").toString(), QStringLiteral("ParkingX"));
    QCOMPARE(rules.at(3).toObject().value("type").toString(), QStringLiteral("TrafficCrossLane"));
    QCOMPARE(rules.at(6).toObject().value("sceneId").toInt(), 7);
}

QTEST_MAIN(TestIntelliTrackDome)
#include "tst_intellitrackdome.moc"
