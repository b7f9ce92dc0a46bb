// The multi-scene traffic page against the emulated speed dome: the tracker
// work mode switched while the page is open and restored on every way it
// goes; a load and save that keeps every device text; each refused save step
// leaving the device as it was; the scene consistency error; scenes on PTZ
// presets through the table and the PTZ pad; the tour; lanes and rules per
// scene through the real form (the plate region and the rule checks are in
// tst_multisceneregions).
#include "KapModuleWidgets.h"
#include "MultiScenePageFixture.h"
#include "QDrawWidget.h"
#include "QKapSettingWidget.h"
#include "QPTZDrawWidget.h"
#include "QShapeImitater.h"
#include "QShapeRegion.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace MultiSceneTest;

// The tests read the page's state through Editors() and the device's state through m_device, so
// that what is shown and what is stored are checked apart. Scenes are named by id, which starts at
// 1, while table rows start at 0: scene 2 is row 1.
class TestMultiScenePage : public MultiScenePageFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    // When the device refuses the login, this check fails and Qt Test does not run the test
    // function.
    void init() { QVERIFY(SetUp()); }
    void cleanup() { TearDown(); }

    void loadShowsSceneOne();
    void loadAndSaveKeepsDeviceTexts();
    void workMode_data();
    void workMode();
    void workModeBackWhenHostShowsAnotherType();
    void refusedSaveStepKeepsDevice_data();
    void refusedSaveStepKeepsDevice();
    void inconsistentScenesOpenEmpty_data();
    void inconsistentScenesOpenEmpty();
    void scenesOnPresets();
    void tenScenesAtMost();
    void ptzPadMovesTheDome();
    void sceneNameChecks();
    void tourRowsFollowScenes();
    void tourEntryOfUnknownSceneKeepsItsId();
    void keptRulesSurviveAnEdit();
    void lanesAndRulesPerScene();
    void ruleLimitPerScene_data();
    void ruleLimitPerScene();
    void laneNumberChecks();
};

void TestMultiScenePage::loadShowsSceneOne()
{
    // Set before the page is built, because Qt prints this warning while a form connects its slots
    // by name.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* scenes = child<QTableWidget>(page, "m_tblSceneWidget");
    QCOMPARE(scenes->rowCount(), 3);
    QCOMPARE(scenes->item(1, 0)->text(), QStringLiteral("Crossing"));
    QCOMPARE(scenes->currentRow(), 0);
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 1);
    // All three scene boxes must list the same scenes and stand on the current one.
    for (const char* box : {"m_cmbScene_Lane", "m_cmbScene_Plate", "m_cmbScene_Rule"}) {
        QCOMPARE(child<QComboBox>(page, box)->count(), 3);
        QCOMPARE(child<QComboBox>(page, box)->currentText(), QStringLiteral("NorthGate"));
    }
    // Four positions for three scenes: a scene can be visited more than once in a tour.
    QCOMPARE(child<QTableWidget>(page, "m_tblTourPosWidget")->rowCount(), 4);
    QCOMPARE(child<QTableWidget>(page, "m_tblLaneLineWidget")->rowCount(), 2);
    QCOMPARE(child<QTableWidget>(page, "m_tblLaneLineWidget")->item(1, 0)->text(), QStringLiteral("Lane2"));
    // The item's data is compared, as this is the type's number and need not equal its index in
    // the box.
    QCOMPARE(child<QComboBox>(page, "m_cmbLeftLineType")->currentData().toInt(), 3);
    // Only the rules of the current scene are listed; the device holds seven in all.
    QCOMPARE(page->Editors().rules.RowCount(), 3);
    QCOMPARE(page->Editors().rules.ItemAt(1)->Name(), QStringLiteral("Parking"));
    QCOMPARE(page->PlateShapes()->GetShapes()->size(), 1);
    QVERIFY(page->IsPlateCalibrated(1));
    QCOMPARE(child<QComboBox>(page, "m_cmbPlateHints")->currentText(), QString::fromUtf8("京"));
    QCOMPARE(child<QSlider>(page, "m_hsSpeed")->value(), 4);
    // Going to scene 1's preset made the dome look there.
    ZQEmuPtzPosition position;
    // Asked of the device and not of the page, so a preset call that never arrived would show
    // here.
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 0, &position));
    QCOMPARE(position.pan, 900);
    QCOMPARE(position.zoom, 4);
}

// Texts are compared as strings, so a key that is added, dropped or written in another way fails
// even if its meaning is the same.
void TestMultiScenePage::loadAndSaveKeepsDeviceTexts()
{
    // The camera's category shares the scenes' record: written back as read.
    QJsonObject scenes = Json(m_device->ConfigText("IntelliTrackScene", 0));
    scenes.insert("sceneMode", "MultiScene");
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(scenes)));
    // Taken after the scene mode was inserted, so that this key is part of what must survive.
    const QStringList before = written();
    // Kept apart from the other texts: the tracker record differs while the page is open and can
    // be compared only once the page is gone.
    const QString tracker = m_device->ConfigText(kTracker, 0);
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList("Save Success!"));
    QCOMPARE(written(), before);
    // Visiting the other scenes and saving again changes nothing either.
    selectScene(page, 2);
    selectScene(page, 1);
    QVERIFY2(save(page), qPrintable(texts().join('|')));
    QCOMPARE(written(), before);
    // Deleting the page puts the work mode back, so the delete must come before the comparison.
    delete page;
    QCOMPARE(m_device->ConfigText(kTracker, 0), tracker);
}

void TestMultiScenePage::workMode_data()
{
    QTest::addColumn<bool>("alreadyFive");
    QTest::addColumn<QString>("close");
    // Two start modes times three ways to close give six rows, named for instance "mode 5, host".
    for (bool five : {false, true})
        for (const char* close : {"delete", "back", "host"})
            QTest::addRow("%s, %s", five ? "mode 5" : "mode 2", close) << five << QString::fromLatin1(close);
}

// Counts the writes of the tracker record. From mode 2 there is one when the page opens and a
// second when it goes; a dome already in mode 5 gets none at either point.
void TestMultiScenePage::workMode()
{
    QFETCH(bool, alreadyFive);
    QFETCH(QString, close);
    // Set before the page is made. The second key shows that the rest of the record is left alone
    // as well.
    if (alreadyFive)
        QVERIFY(m_device->SetConfigText(kTracker, 0, QStringLiteral("{\"trackMode\":5,\"zoomType\":1}")));
    const QString before = m_device->ConfigText(kTracker, 0);
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(trackerWrites(), alreadyFive ? 0 : 1);
    QVERIFY(m_device->ConfigText(kTracker, 0).contains(QLatin1String("\"trackMode\":5")));
    // The page is still deleted below after Back was clicked. The total of two writes then shows
    // that the mode was restored once and not a second time.
    if (close == QLatin1String("back")) {
        QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
        click(page, "m_btnBack");
        QCOMPARE(results.size(), 1);
    } else if (close == QLatin1String("host")) {
        delete m_host;
        // The page goes together with its host. Both pointers are cleared so that neither is
        // deleted twice; deleting the null page below does nothing.
        m_host = nullptr;
        page = nullptr;
    }
    delete page;
    QCOMPARE(trackerWrites(), alreadyFive ? 0 : 2);
    QCOMPARE(m_device->ConfigText(kTracker, 0), before);
}

void TestMultiScenePage::workModeBackWhenHostShowsAnotherType()
{
    const QString before = m_device->ConfigText(kTracker, 0);
    QKapSettingWidget widget(m_host);
    widget.resize(1200, 800);
    widget.SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QStringLiteral("KapSetting.qss"));
    widget.show();
    long long ids[1] = {1000};
    widget.ShowKapSettingWidget(m_device->Login(), KapConfigType(11), 0, ids, 1);
    // The page is looked up on each turn, since it may not exist yet. Waiting for the write too
    // makes sure that the mode was switched before the test goes on.
    QVERIFY(QTest::qWaitFor([&] {
        auto* page = widget.findChild<QKapMultiSceneTrafficEventConfigWidget*>();
        return page && !page->IsLoadRunning() && trackerWrites() == 1;
    }, 15000));
    QVERIFY(m_device->ConfigText(kTracker, 0).contains(QLatin1String("\"trackMode\":5")));
    widget.ShowKapSettingWidget(m_device->Login(), KapConfigType(1), 0, ids, 1);
    // Checked without waiting: the old page must be gone, and the mode restored, by the time the
    // call that shows the other type returns.
    QVERIFY(!widget.findChild<QKapMultiSceneTrafficEventConfigWidget*>());
    QCOMPARE(trackerWrites(), 2);
    QCOMPARE(m_device->ConfigText(kTracker, 0), before);
    widget.CloseKapPlayRegion();
}

void TestMultiScenePage::refusedSaveStepKeepsDevice_data()
{
    // The step is an index into kWritten; steps 1 and 2 expect the same message.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("scenes") << 0 << "Save scene configuration information failed!";
    QTest::newRow("global") << 1 << "Save global configuration information failed!";
    QTest::newRow("calibration") << 2 << "Save global configuration information failed!";
    QTest::newRow("rules") << 3 << "Save rule configuration information failed!";
}

// Refuses one of the four writes and expects the device as it was before. For step 3 the earlier
// texts may already have been written, so the comparison also covers putting those back.
void TestMultiScenePage::refusedSaveStepKeepsDevice()
{
    QFETCH(int, step);
    QFETCH(QString, message);
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Taken before the edits, which change the page only and reach the device with the save.
    const QStringList before = written();
    // Edits of every written configuration: tour, a lane's type, a rule's name.
    showTab(page, 2);
    editTourTime(page);
    showTab(page, 1);
    QTest::keyClick(child<QComboBox>(page, "m_cmbLeftLineType"), Qt::Key_Up);
    showTab(page, 4);
    QTest::keyClicks(child<QLineEdit>(page, "m_edtRuleName"), "X");
    // The refusal is bound to one configuration name, so the writes of the other three still go
    // through.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kWritten.at(step));
    // The spy must exist before the click, or the result signal would be lost.
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList(message));
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    QCOMPARE(results.first().first().value<KapSettingResult>(), KapSaveFailed);
    QCOMPARE(written(), before);
    // The writes ran on a pool thread.
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        if (kWritten.contains(QString::fromStdString(call.name)))
            QVERIFY(call.thread != m_device->Calls(ZQEmuFunction::Login).front().thread);
    m_device->ClearFaults();
    m_messages.clear();
    // The edits must still be in the page after the refusal: this save writes them without their
    // being entered again.
    QVERIFY(save(page));
    const QStringList saved = written();
    // Index 2, the calibration, is left out because none of the edits touched it.
    for (int i : {0, 1, 3})
        QVERIFY(saved.at(i) != before.at(i));
}

void TestMultiScenePage::inconsistentScenesOpenEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Scene 1 is described by the top level of this record and each further scene by an entry in
    // otherScenes. Scenes 2 and 3 would need one each, but the text has no such list.
    QTest::newRow("one further scene for three") << "VideoAnalyseGlobal" << "{\"sceneName\":\"Traffic\"}";
    // The entry of scene 2 has no sceneIndex, which counts as 0 where its place is 1. Scene 3 with
    // index 2 is consistent.
    QTest::newRow("calibration of scene 2 at index 0")
        << "VideoAnalyseCalibrate"
        << "{\"entries\":[{\"sceneId\":1,\"valid\":1,\"regionFlag\":1},{\"sceneId\":2,\"valid\":1,\"regionFlag\":1},"
           "{\"sceneId\":3,\"sceneIndex\":2,\"valid\":1,\"regionFlag\":1}]}";
}

void TestMultiScenePage::inconsistentScenesOpenEmpty()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QVERIFY(m_device->SetConfigText(name, 0, text));
    QKapMultiSceneTrafficEventConfigWidget* page = makePage();
    // loadedPage() is not used because it demands a clean load, and here a message is expected.
    QVERIFY(page && load(page));
    QCOMPARE(texts(), QStringList("Multi-scene information error! Please reconfigure!"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 0);
    QCOMPARE(child<QTableWidget>(page, "m_tblTourPosWidget")->rowCount(), 0);
    // With no scene left, -1 stands for no current scene.
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), -1);
    // The user rebuilds the scenes: the page works on.
    m_messages.clear();
    click(page, "m_btnAddScene");
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->item(0, 0)->text(), QStringLiteral("Scene1"));
    // The ids of the rejected scenes are free again, so the first new scene gets id 1.
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 1);
}

// --- scenes and presets ------------------------------------------------------------------------

void TestMultiScenePage::scenesOnPresets()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* table = child<QTableWidget>(page, "m_tblSceneWidget");
    // A new scene takes the first free id and name, and stores the present view as its preset.
    QVERIFY(ZQEmu_SetPtzPosition(m_device->Login(), 0, ZQEmuPtzPosition{1234, 200, 3}));
    // The dome was moved before the click, so that the stored preset can be told from the loaded
    // ones by its pan of 1234.
    click(page, "m_btnAddScene");
    QCOMPARE(table->rowCount(), 4);
    // Name and id are chosen apart: ids 1 to 3 are taken, which gives 4, while no loaded scene is
    // called Scene1.
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Scene1"));
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 4);
    ZQEmuPtzPosition stored;
    // The preset has the number of the scene's id, here 4.
    QVERIFY(ZQEmu_GetPreset(m_device->Login(), 0, 4, &stored));
    QCOMPARE(stored.pan, 1234);
    // Its plate region must be calibrated before the scene can be left.
    selectScene(page, 1);
    QCOMPARE(texts(), QStringList("Please complete calibration!"));
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 4);
    // The click had moved the selection to row 1; after the refusal the table must be back on row
    // 3, in step with the current scene.
    QCOMPARE(table->currentRow(), 3);
    m_messages.clear();
    calibratedPlate(page);
    // Choosing scene 2 sends the dome to preset 2.
    selectScene(page, 1);
    // Holds only because calibratedPlate() removes its own success message.
    QVERIFY(texts().isEmpty());
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 2);
    ZQEmuPtzPosition position;
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 0, &position));
    QCOMPARE(position.pan, 1800);
    QCOMPARE(child<QComboBox>(page, "m_cmbScene_Rule")->currentText(), QStringLiteral("Crossing"));
    // Deleting it clears preset 2; a new scene gets id 2 again.
    click(page, "m_btnDeleteScene");
    QCOMPARE(table->rowCount(), 3);
    // The call fails when no preset is stored under that number.
    QVERIFY(!ZQEmu_GetPreset(m_device->Login(), 0, 2, &stored));
    QVERIFY(page->Editors().scenes.CurrentSceneId() != 2);
    click(page, "m_btnAddScene");
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 2);
    // The new scene is appended as the last row although its id is lower than that of the scene
    // above it. Scene1 is in use by then, so the next free name is Scene2.
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Scene2"));
    // A refused preset: the scene stays, with the message, and Save Scene says so too.
    m_device->AddFault(ZQEmuFunction::PtzControl, ZQEmuFaultKind::Refuse, QString(), ZQEMU_ALWAYS);
    // The refusal was set to last until ClearFaults(), so repeated preset commands fail as well.
    click(page, "m_btnSaveScene");
    QCOMPARE(texts(), QStringList("Set preset failed!"));
    m_device->ClearFaults();
    // The scene added last has had no plate calibration in this test, and the save is expected to
    // fail even with the device accepting commands again.
    QVERIFY(save(page) == false);
}

void TestMultiScenePage::tenScenesAtMost()
{
    // A dome with ten scenes (each with its calibrated plate region).
    QJsonArray scenes, others, entries;
    // Builds records that agree with each other: ten scenes, nine further entries for ids 2 to 10,
    // and ten calibrations.
    for (int id = 1; id <= 10; ++id) {
        scenes.append(QJsonObject{{"sceneId", id}, {"name", QStringLiteral("S%1").arg(id)}});
        if (id > 1)
            others.append(QJsonObject{{"sceneName", "Traffic"}});
        QJsonObject entry{{"sceneId", id}, {"valid", 1}, {"regionFlag", 1},
                          {"region", QJsonArray{QJsonObject{{"x", 100}, {"y", 100}}, QJsonObject{{"x", 900}, {"y", 100}},
                                                QJsonObject{{"x", 900}, {"y", 900}}, QJsonObject{{"x", 100}, {"y", 900}}}}};
        // For scene 1 the index is 0 and the key is left out; scene 10 gets 9.
        if (id > 1)
            entry.insert("sceneIndex", id - 1);
        entries.append(entry);
    }
    // All the records are replaced before the page loads. Had one kept its three scenes, the page
    // would report the scene information error and open empty.
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(QJsonObject{{"scenes", scenes}})));
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0,
                                    Text(QJsonObject{{"sceneName", "Traffic"}, {"otherScenes", others}})));
    QVERIFY(m_device->SetConfigText("VideoAnalyseCalibrate", 0, Text(QJsonObject{{"entries", entries}})));
    // No rules at all, since these scenes have no lanes that a rule could refer to.
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, QStringLiteral("{}")));
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 10);
    click(page, "m_btnAddScene");
    QCOMPARE(texts(), QStringList("Outrun max scene number!"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 10);
}

void TestMultiScenePage::ptzPadMovesTheDome()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Loading already sent the dome to a preset. Clearing the calls leaves only those made by the
    // pad below.
    m_device->ClearCalls();
    // The plate tab's slider follows the scene tab's, and its pad steers the same dome.
    auto* speed = child<QSlider>(page, "m_hsSpeed");
    QTest::keyClick(speed, Qt::Key_Right);
    // The slider starts at 4, so one key step gives 5 on both tabs.
    QCOMPARE(child<QSlider>(page, "m_hsSpeed_Plate")->value(), 5);
    showTab(page, 3);
    auto* right = child<QPushButton>(page, "m_btnPTZRight_Plate");
    QTest::mousePress(right, Qt::LeftButton);
    QTest::mouseRelease(right, Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::PtzControl);
    // The size is checked first, as front() and back() need a list that is not empty. More than
    // two calls are allowed, as long as the first starts the movement and the last stops it.
    QVERIFY(calls.size() >= 2);
    QVERIFY(!calls.front().stop);
    QVERIFY(calls.back().stop);
}

void TestMultiScenePage::sceneNameChecks()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* table = child<QTableWidget>(page, "m_tblSceneWidget");
    // Rename scene 1 like scene 2 through the table's editor.
    table->setFocus();
    // The key opens the editor on the current cell, which is scene 1's name after the load; the
    // table needs the focus for it.
    QTest::keyClick(table, Qt::Key_F2);
    // The line edit is a child of the table only while a cell is being edited, so it is looked up
    // after the key.
    auto* editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Crossing");
    QTest::keyClick(editor, Qt::Key_Return);
    // The new name must reach the scene boxes of the other tabs. The check retries, so it also
    // allows for an update that comes a little later.
    QTRY_COMPARE(child<QComboBox>(page, "m_cmbScene_Lane")->itemText(0), QStringLiteral("Crossing"));
    selectScene(page, 2);
    QCOMPARE(texts(), QStringList("Scene name can't repeat!"));
    // The scene change is refused: row 0 is selected again although row 2 was clicked.
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 1);
    m_messages.clear();
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList("Scene name can't repeat!"));
    // A repeated name stops the save before it begins, so no result is sent. A refusal by the
    // device, in contrast, reports KapSaveFailed.
    QCOMPARE(results.size(), 0);
}

// --- tour ------------------------------------------------------------------------------------

void TestMultiScenePage::tourRowsFollowScenes()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    auto* tour = child<QTableWidget>(page, "m_tblTourPosWidget");
    QCOMPARE(tour->currentRow(), 0);
    // Choosing the third position makes its scene current.
    showTab(page, 2);
    // The rectangle is in viewport coordinates, and the offset of two pixels moves the click off
    // the edge and into row 2.
    QTest::mouseClick(tour->viewport(), Qt::LeftButton, Qt::NoModifier, tour->visualRect(tour->model()->index(2, 0)).topLeft() + QPoint(2, 2));
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 3);
    // Deleting scene 2 removes its position; the others are numbered 1, 2, 3.
    selectScene(page, 1);
    click(page, "m_btnDeleteScene");
    QCOMPARE(tour->rowCount(), 3);
    // The last of the four positions moved up from row 3 to row 2, and its own index, which starts
    // at 0, must follow.
    QCOMPARE(page->Editors().tour.RowWidget(2)->GetCurrentScene()->strSceneName, QStringLiteral("NorthGate"));
    QCOMPARE(page->Editors().tour.RowWidget(2)->GetIndex(), 2);
    // New positions start at 10; the eleventh is refused.
    showTab(page, 2);
    // Three positions are left after the deletion, so seven more reach the limit of ten.
    for (int i = 0; i < 7; ++i)
        click(page, "m_btnAddTourPos");
    QCOMPARE(tour->rowCount(), 10);
    QCOMPARE(page->Editors().tour.RowWidget(9)->GetDuration(), 10);
    click(page, "m_btnAddTourPos");
    QCOMPARE(texts(), QStringList("Outrun max tour count!"));
    QVERIFY(save(page));
    const QJsonArray tours = Json(m_device->ConfigText("IntelliTrackScene", 0)).value("tours").toArray();
    QCOMPARE(tours.size(), 10);
    // The loaded first position keeps its 30, while the last one has the starting value of 10.
    QCOMPARE(tours.at(0).toObject().value("time").toInt(), 30);
    QCOMPARE(tours.at(9).toObject().value("time").toInt(), 10);
    // The delete button removes the position chosen.
    QTest::mouseClick(tour->viewport(), Qt::LeftButton, Qt::NoModifier, tour->visualRect(tour->model()->index(2, 0)).topLeft() + QPoint(2, 2));
    click(page, "m_btnDeleteTourPos");
    QCOMPARE(tour->rowCount(), 9);
}

void TestMultiScenePage::tourEntryOfUnknownSceneKeepsItsId()
{
    QJsonObject scenes = Json(m_device->ConfigText("IntelliTrackScene", 0));
    QJsonArray tours = scenes.value("tours").toArray();
    // No scene has id 7, so the page cannot match this position to any entry of its scene list.
    tours.append(QJsonObject{{"sceneId", 7}, {"time", 45}});
    scenes.insert("tours", tours);
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(scenes)));
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // The added entry is the fifth, in row 4; an index of -1 means that no scene is chosen there.
    QCOMPARE(page->Editors().tour.RowWidget(4)->GetCurrentSceneIndex(), -1);
    showTab(page, 2);
    // Changes the first position only, from 30 to 31. This makes the page write the tour anew, and
    // the entry of scene 7 must come through that with both of its values.
    editTourTime(page);
    QVERIFY(save(page));
    const QJsonArray saved = Json(m_device->ConfigText("IntelliTrackScene", 0)).value("tours").toArray();
    QCOMPARE(saved.size(), 5);
    QCOMPARE(saved.at(4).toObject(), (QJsonObject{{"sceneId", 7}, {"time", 45}}));
    QCOMPARE(saved.at(0).toObject().value("time").toInt(), 31);
}

// --- rules and lanes ---------------------------------------------------------------------------

void TestMultiScenePage::keptRulesSurviveAnEdit()
{
    // A rule of a scene the page does not have, beside the flow rule of scene 2.
    QJsonObject rules = Json(m_device->ConfigText("VideoAnalyseRule", 0));
    QJsonArray list = rules.value("rules").toArray();
    // A copy of a real rule with another scene and name, so that nothing but the scene id sets it
    // apart.
    QJsonObject stray = list.at(0).toObject();
    stray.insert("sceneId", 9);
    stray.insert("name", "Stray");
    list.append(stray);
    rules.insert("rules", list);
    QVERIFY(m_device->SetConfigText("VideoAnalyseRule", 0, Text(rules)));
    // Read back from the device after the change, so both sides of the last comparison come from
    // the same place.
    const QString before = m_device->ConfigText("VideoAnalyseRule", 0);
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    selectScene(page, 1);
    QCOMPARE(page->Editors().rules.RowCount(), 2);   // the flow rule is not shown
    showTab(page, 2);
    // An edit away from the rules, so the save has something to write while the rule text must
    // stay the same. The rules not shown must also keep their places in the list.
    editTourTime(page);
    QVERIFY(save(page));
    QCOMPARE(m_device->ConfigText("VideoAnalyseRule", 0), before);
}

void TestMultiScenePage::lanesAndRulesPerScene()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // Scene 3 has one lane: one drawn by mouse joins it, the other scenes keep theirs.
    showTab(page, 1);
    auto* box = child<QComboBox>(page, "m_cmbScene_Lane");
    box->setFocus();
    // Each key press is a scene change of its own: the first goes to scene 2, the second to scene
    // 3.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 3);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    QCOMPARE(lanes->rowCount(), 1);
    click(page, "m_btnAddLaneLine");
    QCOMPARE(lanes->rowCount(), 2);
    auto* view = child<QDrawWidget>(page, "m_videoWidget_Lane");
    DrawLane(view, page->Editors().opLane.GetRect(), 0.2, 0.6);
    // The lane must be complete before the test goes on, since leaving the tab or scene with a
    // half-drawn one is not what is tested here.
    QVERIFY(page->Editors().lanes.Check(true));
    QTest::keyClick(child<QComboBox>(page, "m_cmbRightLineType"), Qt::Key_Down);
    // A rule in scene 3: the first offered type, named Rule1 here.
    showTab(page, 4);
    // The count before the click is also the row of the new rule.
    const int before = page->Editors().rules.RowCount();
    click(page, "m_btnAddRule");
    QCOMPARE(page->Editors().rules.RowCount(), before + 1);
    QCOMPARE(page->Editors().rules.ItemAt(before)->Name(), QStringLiteral("Rule1"));
    QCOMPARE(page->Editors().rules.ItemAt(before)->ruleType, 23);
    // Its lane follower shows the scene's first lane; its first line is being drawn.
    QCOMPARE(page->Editors().rules.ItemAt(before)->shapes.size(), 4);
    // The pointers are compared: the follower has to refer to the very shape of the lane and not
    // to one that merely looks the same.
    QCOMPARE(qobject_cast<QShapeImitater*>(page->Editors().rules.ItemAt(before)->shapes.first())->GetTarget(),
             page->Editors().lanes.LaneAt(0)->pLaneShape);
    QVERIFY(page->Editors().opRule.IsCurShapeDrawing());
    QCOMPARE(page->Editors().opRule.GetCurShape(), page->Editors().rules.ItemAt(before)->shapes.at(1));
    // Another type replaces it, keeping the name: a parking rule with its defaults and region.
    auto* type = child<QComboBox>(page, "m_cmbRuleType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QTest::keyClick(type, Qt::Key_Down);
    // The item is fetched again by row each time, because choosing a type replaces it and an older
    // pointer would not be valid to use.
    QCOMPARE(page->Editors().rules.ItemAt(before)->ruleType, 264);
    QCOMPARE(page->Editors().rules.ItemAt(before)->Name(), QStringLiteral("Rule1"));
    click(page, "m_btnReDrawRule");
    const auto onRule = [page](double fx, double fy) { return At(page->Editors().opRule.GetRect(), fx, fy); };
    // Four clicks in fractions of the drawing area, so the region fits whatever size the view has.
    DrawRegion(child<QDrawWidget>(page, "m_videoWidget_Rule"),
               {onRule(0.2, 0.2), onRule(0.7, 0.2), onRule(0.7, 0.7), onRule(0.2, 0.7)});
    m_messages.clear();
    QVERIFY(save(page));
    const QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    const QJsonArray others = global.value("otherScenes").toArray();
    QCOMPARE(others.size(), 2);
    QCOMPARE(global.value("lanes").toArray().size(), 2);
    // The list begins with scene 2, so scene 3, which got the second lane, is at index 1. Scene 2
    // still has its single lane.
    QCOMPARE(others.at(0).toObject().value("lanes").toArray().size(), 1);
    const QJsonArray added = others.at(1).toObject().value("lanes").toArray();
    QCOMPARE(added.size(), 2);
    // This value comes from the key press on the right line's box after the lane was drawn.
    QCOMPARE(added.at(1).toObject().value("rightLineType").toInt(), 2);
    QCOMPARE(added.at(1).toObject().value("leftLine").toArray().size(), 2);
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    // Seven loaded rules and the new one, which is appended at index 7 with the id of its scene.
    QCOMPARE(rules.size(), 8);
    const QJsonObject parking = rules.at(7).toObject();
    QCOMPARE(parking.value("type").toString(), QStringLiteral("TrafficParking"));
    QCOMPARE(parking.value("name").toString(), QStringLiteral("Rule1"));
    QCOMPARE(parking.value("sceneId").toInt(), 3);
    QCOMPARE(parking.value("delayTime").toInt(), 30);
    QCOMPARE(parking.value("parkingAllowedTime").toInt(), 60);
    QCOMPARE(parking.value("region").toArray().size(), 4);
}

void TestMultiScenePage::ruleLimitPerScene_data()
{
    QTest::addColumn<int>("maxRules");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("said");
    // Scene 1 holds three rules.
    QTest::newRow("scene full") << 3 << 3 << QStringList{QStringLiteral("Outrun max rule number at the current scene!")};
    // An empty list means that no message at all may appear.
    QTest::newRow("room for one") << 4 << 4 << QStringList();
}

void TestMultiScenePage::ruleLimitPerScene()
{
    QFETCH(int, maxRules);
    QFETCH(int, rows);
    QFETCH(QStringList, said);
    // The limit is set before the page loads.
    QVERIFY(SetMaxRules(0, maxRules));
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    showTab(page, 4);
    QCOMPARE(page->Editors().rules.RowCount(), 3);
    click(page, "m_btnAddRule");
    // With a limit of 3 the count stays at 3 and the message appears; with 4 the rule is added
    // silently.
    QCOMPARE(page->Editors().rules.RowCount(), rows);
    QCOMPARE(texts(), said);
}

void TestMultiScenePage::laneNumberChecks()
{
    QKapMultiSceneTrafficEventConfigWidget* page = loadedPage();
    QVERIFY(page);
    // The cross-lane rule of scene 1 uses lane 2: deleting that lane is refused at the next scene change.
    showTab(page, 1);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    // Row 1 is the second lane, the one used by the cross-lane rule.
    QTest::mouseClick(lanes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      lanes->visualItemRect(lanes->item(1, 0)).center());
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(lanes->rowCount(), 1);
    selectScene(page, 1);
    QCOMPARE(texts(), QStringList("CrossLane lane number is not exist!"));
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 1);
    // Scene 2's over-yellow-line rule needs a lane of its scene.
    m_messages.clear();
    showTab(page, 1);
    click(page, "m_btnAddLaneLine");
    // A second lane exists again, so the rule's lane number is valid and the scene can be left.
    DrawLane(child<QDrawWidget>(page, "m_videoWidget_Lane"), page->Editors().opLane.GetRect(), 0.6, 0.8);
    selectScene(page, 1);
    // On failure the messages are printed, which tells which check held the scene back.
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join('|')));
    QCOMPARE(page->Editors().scenes.CurrentSceneId(), 2);
    // Scene 2's U-turn rule follows its lane; deleting the lane detaches it.
    KapRuleItem* uturn = page->Editors().rules.ItemAt(0);
    QCOMPARE(uturn->ruleType, 23);
    QCOMPARE(uturn->shapes.size(), 4);
    auto* follower = qobject_cast<QShapeImitater*>(uturn->shapes.first());
    QVERIFY(follower);
    // The target is tested before the deletion, so that the null result below is known to come
    // from it.
    QCOMPARE(follower->GetTarget(), page->Editors().lanes.LaneAt(0)->pLaneShape);
    QCOMPARE(page->Editors().opRule.GetCurShape(), uturn->shapes.at(1));
    showTab(page, 1);
    click(page, "m_btnDeleteLaneLine");
    // The rule and its follower remain after the lane is gone; only the reference to the lane's
    // shape is cleared, so the follower does not point to a deleted shape.
    QVERIFY(!follower->GetTarget());
    click(page, "m_btnSave");
    // The U-turn rule comes first in the table: its lane is gone.
    QCOMPARE(texts(), QStringList("Uturn lane number is not exist!"));
}

QTEST_MAIN(TestMultiScenePage)
#include "tst_multiscenepage.moc"
