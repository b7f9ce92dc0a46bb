// The intelli-track speed dome page (type 4) against the emulated parking
// dome: load and save keeping every device text; each refused save step
// leaving the device as it was; the multi-scene consistency error; a scene
// type other than "Traffic"; the category and the scene choice; scenes on PTZ
// presets with their call log and messages; renames and the tour.
#include "DomePageFixture.h"

using namespace DomeTest;

// QtTest runs init before and cleanup after every test function and every data row, so each one
// gets its own device setup. A test that needs other device contents writes them with
// SetConfigText before it makes the page, because the page takes them over while loading. The
// expected numbers rest on the emulated dome's starting record: scenes 1 MainStreet, 2 SchoolGate
// and 3 Market in rows 0 to 2, and a tour of four positions.
class TestIntelliTrackDome : public DomePageFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }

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
};

// --- load and save ------------------------------------------------------------------------

void TestIntelliTrackDome::loadShowsFirstScene()
{
    // Has to be set before the page is built: Qt gives this warning while a form connects its
    // on_... slots, and an earlier warning would not fail the test.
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
    QCOMPARE(parking->Editors().scenes.CurrentSceneId(), 1);
    for (const char* box : {"m_cmbScene_Lane", "m_cmbScene_Rule"})
        QCOMPARE(child<QComboBox>(page, box)->currentText(), QStringLiteral("MainStreet"));
    QCOMPARE(child<QTableWidget>(page, "m_tblTourPosWidget")->rowCount(), 4);
    // The chosen scene is the record's (scene 2), not the current one.
    QCOMPARE(child<QTableWidget>(page, "m_tblSingleSceneWidget")->rowCount(), 3);
    // Rows count from 0 and scene ids from 1, so row 1 is scene 2.
    QCOMPARE(parking->Choice()->ChosenRow(), 1);
    QCOMPARE(child<QTableWidget>(page, "m_tblLaneLineWidget")->rowCount(), 2);
    QCOMPARE(child<QComboBox>(page, "m_cmbLeftLineType")->currentData().toInt(), 3);
    QCOMPARE(parking->Editors().rules.RowCount(), 2);
    QCOMPARE(parking->Editors().rules.ItemAt(0)->Name(), QStringLiteral("Uturn"));
    // The U-turn rule on lane 1 shows the second lane.
    auto* follower = qobject_cast<QShapeImitater*>(parking->Editors().rules.ItemAt(0)->shapes.first());
    QVERIFY(follower);
    // Compares pointers, not geometry: the rule's shape must follow the very shape object of the
    // lane editor. Lane numbers count from 0 here, so lane 1 is LaneAt(1), the second one.
    QCOMPARE(follower->GetTarget(), parking->Editors().lanes.LaneAt(1)->pLaneShape);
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
    // Read before the page exists, so a write made during loading would show up as a difference
    // too.
    const QStringList before = written();
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList("Save Success!"));
    QCOMPARE(written(), before);
    // Visiting the other scenes and saving again changes nothing either.
    selectScene(page, 2);
    // Ends on row 1, so the second save runs with scene 2 current, while the first ran with the
    // scene shown after loading.
    selectScene(page, 1);
    m_messages.clear();
    QVERIFY(save(page));
    QCOMPARE(written(), before);
    // The waits of the writes: 7000 ms for the scenes and the global, 10000 ms for the rules.
    QMap<QString, int> waits;
    // insert replaces an earlier entry, so the map holds the wait of the last write of each name.
    // A configuration that was never written would read as 0 and fail the comparisons below.
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig))
        waits.insert(QString::fromStdString(call.name), call.waitTime);
    QCOMPARE(waits.value("IntelliTrackScene"), 7000);
    QCOMPARE(waits.value("VideoAnalyseGlobal"), 7000);
    QCOMPARE(waits.value("VideoAnalyseRule"), 10000);
}

void TestIntelliTrackDome::refusedSaveStepKeepsDevice_data()
{
    // The step is an index into kWritten, so these rows must stay in its order: 0
    // IntelliTrackScene, 1 VideoAnalyseGlobal, 2 VideoAnalyseRule.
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
    // The fault names one configuration only. The other two carry none, so the later comparison
    // with the old texts also demands that neither of them keeps a new text after the failed save.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kWritten.at(step));
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    // Clicks directly instead of calling save, which expects a success. The spy has to exist
    // before the click to catch the result.
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList(message));
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    QCOMPARE(results.first().first().value<KapSettingResult>(), KapSaveFailed);
    QCOMPARE(written(), before);
    m_device->ClearFaults();
    m_messages.clear();
    // The edits are still on the page after the failure, so a plain second save must succeed. Each
    // of the three texts must then differ from before, which proves that every configuration
    // really had an edit pending when the save was refused.
    QVERIFY(save(page));
    const QStringList saved = written();
    for (int i = 0; i < kWritten.size(); ++i)
        QVERIFY2(saved.at(i) != before.at(i), qPrintable(kWritten.at(i)));
}

void TestIntelliTrackDome::sceneConsistency_data()
{
    // The global holds one scene of its own besides otherScenes, so its total is otherScenes + 1.
    // With 1 other scene it has 2 against the record's 3, which is the error; 2 others make 3 and
    // agree, and 3 others make 4, where the surplus is accepted.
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
    // Only 0 changes the record; 3 is the number of scenes it already has. A data row with another
    // count would need the scenes built here. The tours go together with the scenes they show.
    if (scenes == 0) {
        record.remove("scenes");
        record.remove("tours");
    }
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(record)));
    const QString rules = m_device->ConfigText("VideoAnalyseRule", 0);
    QKapIntelliTrackSDConfigWidget* page = makePage();
    // Loads without the LoadedClean check of loadedPage, since the row that disagrees expects an
    // error message at this point.
    QVERIFY(page && load(page));
    QCOMPARE(texts(), agree ? QStringList() : QStringList("Multi-scene information error! Please reconfigure!"));
    // After the error the table stays empty, although the record still lists three scenes.
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), agree ? scenes : 0);
    if (agree)
        return;
    // The user rebuilds the scenes; the rules the page could not place are written back as read.
    m_messages.clear();
    click(page, "m_btnAddScene");
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->item(0, 0)->text(), QStringLiteral("Scene1"));
    QCOMPARE(page->ParkingPage()->Editors().rules.RowCount(), 0);
    QVERIFY(save(page));
    // The rule editor shows no rows, yet the saved text must equal the one read before the page
    // was made. Saving just the editor's contents would wipe the device's rules here.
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
    // Traffic offers two categories; with this scene type FullScene joins them as the third entry,
    // and the scene table stays empty.
    QCOMPARE(category->count(), 3);
    QCOMPARE(category->itemData(2).toString(), QStringLiteral("FullScene"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 0);
    // Drops the calls made so far, so the check after the loop sees only what the two buttons
    // cause.
    m_device->ClearCalls();
    for (const char* button : {"m_btnApply", "m_btnSave"}) {
        m_messages.clear();
        // A new spy for each button keeps the expected count at 1 in both passes.
        QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
        click(page, button);
        QCOMPARE(texts(), QStringList("Only the scene type Traffic can be configured: nothing was saved!"));
        QCOMPARE(m_messages.first().type, int(KapMessageWarning));
        QCOMPARE(results.size(), 1);
        // QByteArray makes this a comparison of the text; two plain char pointers would be
        // compared by address.
        QCOMPARE(results.first().first().value<KapSettingResult>(),
                 QByteArray(button) == "m_btnApply" ? KapApplyFailed : KapSaveFailed);
    }
    // Stronger than unchanged texts: no write may even be attempted.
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
    // Key_Up moves from MultiScene at index 1 to SingleScene at index 0, as a user's key press
    // would, without setting the index from code.
    QTest::keyClick(category, Qt::Key_Up);
    QCOMPARE(page->ParkingPage()->SceneMode(), QStringLiteral("SingleScene"));
    QCOMPARE(child<QTabWidget>(page, "m_tabMainWidget")->tabText(2), QStringLiteral("Scene Choice"));
    // The third tab holds a stack of two pages: 0 is the scene choice, 1 is the tour.
    QCOMPARE(child<QStackedWidget>(page, "m_stackedTourWidget")->currentIndex(), 0);
    // Picking the third scene's row makes it current; its radio button chooses it.
    showTab(page, 2);
    auto* choice = child<QTableWidget>(page, "m_tblSingleSceneWidget");
    selectRow(choice, 2);
    QCOMPARE(page->ParkingPage()->Editors().scenes.CurrentSceneId(), 3);
    auto* row = dynamic_cast<QRadioItemWidget*>(choice->cellWidget(2, 0));
    QVERIFY(row);
    // Aims near the left edge, at the radio button's indicator, because a click in the middle of a
    // wide button can miss the area that reacts.
    QTest::mouseClick(row->GetRadioButton(), Qt::LeftButton, Qt::NoModifier, QPoint(4, row->GetRadioButton()->height() / 2));
    QCOMPARE(page->ParkingPage()->Choice()->ChosenRow(), 2);
    // Tracking off.
    QTest::mouseClick(child<QCheckBox>(page, "m_ckTrackEnable"), Qt::LeftButton, Qt::NoModifier, QPoint(4, 8));
    QVERIFY(save(page));
    const QJsonObject saved = Json(m_device->ConfigText("IntelliTrackScene", 0));
    QCOMPARE(saved.value("sceneMode").toString(), QStringLiteral("SingleScene"));
    QCOMPARE(saved.value("chosenSceneId").toInt(), 3);
    // Tracking switched off is stored by leaving the key out, not by writing false.
    QVERIFY(!saved.contains("enable"));
    // The tour survives the change to SingleScene: all four positions are still saved.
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
    // Id and name are counted separately. Ids 1 to 3 are taken, so the id is 4, but no scene is
    // called Scene1 yet, so that name is free.
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Scene1"));
    QCOMPARE(parking->Editors().scenes.CurrentSceneId(), 4);
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_SET), QList<int>{4});
    ZQEmuPtzPosition stored;
    QVERIFY(ZQEmu_GetPreset(m_device->Login(), 0, 4, &stored));
    QCOMPARE(stored.pan, 1234);
    QCOMPARE(child<QTableWidget>(page, "m_tblSingleSceneWidget")->rowCount(), 4);
    // The scene lists inside the tour rows must grow along with the table.
    QCOMPARE(parking->Editors().tour.RowWidget(0)->findChild<QComboBox*>()->count(), 4);
    // Choosing scene 2 sends the dome to preset 2.
    selectScene(page, 1);
    QVERIFY(texts().isEmpty());
    // Adding the scene already recalled its new preset 4; the 2 comes from the row just chosen.
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_GOTO), (QList<int>{4, 2}));
    ZQEmuPtzPosition position;
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 0, &position));
    QCOMPARE(position.pan, 1800);
    // Deleting it clears preset 2; the next new scene gets id 2 and the name Scene2.
    click(page, "m_btnDeleteScene");
    QCOMPARE(presetCalls(ZQNET_PTZ_PRESET_REMOVE), QList<int>{2});
    QVERIFY(!ZQEmu_GetPreset(m_device->Login(), 0, 2, &stored));
    click(page, "m_btnAddScene");
    QCOMPARE(parking->Editors().scenes.CurrentSceneId(), 2);
    // The new scene is appended as row 3 although its id is 2, so the row order need not follow
    // the ids. Scene1 still exists, hence Scene2.
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("Scene2"));
    QVERIFY(texts().isEmpty());
}

void TestIntelliTrackDome::presetFailures()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    // ZQEMU_ALWAYS keeps the fault in force for all three clicks below.
    m_device->AddFault(ZQEmuFunction::PtzControl, ZQEmuFaultKind::Refuse, QString(), ZQEMU_ALWAYS);
    click(page, "m_btnAddScene");
    // Storing the preset is tried before going to it, and the messages follow that order. The
    // scene is kept although both calls were refused.
    QCOMPARE(texts(), (QStringList{"Set preset failed! Please save scene again!", "Go to preset failed!"}));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 4);
    m_messages.clear();
    click(page, "m_btnSaveScene");
    QCOMPARE(texts(), QStringList("Set preset failed!"));
    m_messages.clear();
    click(page, "m_btnDeleteScene");
    // Here the recall is refused first and the removal second. The row disappears all the same, so
    // a dome that refuses PTZ commands can't block the deletion.
    QCOMPARE(texts(), (QStringList{"Go to preset failed!", "Remove preset failed!"}));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 3);
    // Covers the messages of the delete click, as the list was cleared just before it.
    for (const KapMessageRecord& r : m_messages)
        QCOMPARE(r.type, int(KapMessageWarning));
}

void TestIntelliTrackDome::tenScenesAtMost()
{
    QJsonArray scenes, others;
    for (int id = 1; id <= 10; ++id) {
        scenes.append(QJsonObject{{"sceneId", id}, {"name", QStringLiteral("S%1").arg(id)}});
        // The global's own sceneName stands for the first scene, so ten scenes need nine others;
        // one fewer would raise the multi-scene error on loading.
        if (id > 1)
            others.append(QJsonObject{{"sceneName", "Traffic"}});
    }
    QVERIFY(m_device->SetConfigText("IntelliTrackScene", 0, Text(QJsonObject{{"scenes", scenes}})));
    QVERIFY(m_device->SetConfigText("VideoAnalyseGlobal", 0,
                                    Text(QJsonObject{{"sceneName", "Traffic"}, {"otherScenes", others}})));
    // The record was replaced, so the rules that belonged to the former scenes are emptied too.
    setRules({});
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 10);
    m_device->ClearCalls();
    click(page, "m_btnAddScene");
    QCOMPARE(texts(), QStringList("Outrun max scene number!"));
    QCOMPARE(child<QTableWidget>(page, "m_tblSceneWidget")->rowCount(), 10);
    // The limit has to stop the click before the dome is touched: an eleventh preset must not be
    // stored.
    QVERIFY(presetCalls(ZQNET_PTZ_PRESET_SET).isEmpty());
}

void TestIntelliTrackDome::renameFollowsEverywhere()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    auto* table = child<QTableWidget>(page, "m_tblSceneWidget");
    table->setFocus();
    // F2 opens the editor on the table's current cell, the first scene's name. The editor is a
    // line edit below the table, which is why findChild can reach it.
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    // Without selecting the old name first, the typed text could be added to it instead of
    // replacing it.
    editor->selectAll();
    QTest::keyClicks(editor, "Harbour");
    QTest::keyClick(editor, Qt::Key_Return);
    // QTRY_COMPARE keeps the event loop running until the new name arrives or the time runs out;
    // the plain comparisons that follow build on that.
    QTRY_COMPARE(child<QComboBox>(page, "m_cmbScene_Lane")->itemText(0), QStringLiteral("Harbour"));
    QCOMPARE(child<QComboBox>(page, "m_cmbScene_Rule")->itemText(0), QStringLiteral("Harbour"));
    auto* choice = dynamic_cast<QRadioItemWidget*>(child<QTableWidget>(page, "m_tblSingleSceneWidget")->cellWidget(0, 0));
    QVERIFY(choice);
    QVERIFY(choice->findChild<QLabel*>());
    QCOMPARE(choice->findChild<QLabel*>()->text(), QStringLiteral("Harbour"));
    for (int row = 0; row < parking->Editors().tour.RowCount(); ++row)
        QCOMPARE(parking->Editors().tour.RowWidget(row)->findChild<QComboBox*>()->itemText(0), QStringLiteral("Harbour"));
    // A name taken by another scene is refused when the scene is left.
    editor = nullptr;
    QTest::keyClick(table, Qt::Key_F2);
    editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Market");
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell itself accepts the duplicate, since the name is checked only on the way to another
    // scene.
    QTRY_COMPARE(table->item(0, 0)->text(), QStringLiteral("Market"));
    selectScene(page, 1);
    QCOMPARE(texts(), QStringList("Scene name can't repeat!"));
    // The refused change leaves scene 1 current, so the user stays where the name can be
    // corrected.
    QCOMPARE(parking->Editors().scenes.CurrentSceneId(), 1);
}

void TestIntelliTrackDome::deleteSceneRenumbersTour()
{
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    // Positions 2 and 4 show scene 2: deleting it leaves positions "1", "2" (scenes 1 and 3).
    selectScene(page, 1);
    click(page, "m_btnDeleteScene");
    // The tour showed scenes 1, 2, 3, 2. Both positions of scene 2 go, not just the first, which
    // leaves 1, 3.
    QCOMPARE(parking->Editors().tour.RowCount(), 2);
    QCOMPARE(parking->Editors().tour.RowWidget(1)->GetCurrentScene()->strSceneName, QStringLiteral("Market"));
    // The remaining rows are renumbered: Market moves from index 2 to 1, and its label counts from
    // 1 and so reads "2".
    QCOMPARE(parking->Editors().tour.RowWidget(1)->GetIndex(), 1);
    QCOMPARE(parking->Editors().tour.RowWidget(1)->findChild<QLabel*>()->text(), QStringLiteral("2"));
    // The scene choice had scene 2 chosen: the first row is chosen now.
    QCOMPARE(parking->Choice()->ChosenRow(), 0);
    QVERIFY(save(page));
    const QJsonObject saved = Json(m_device->ConfigText("IntelliTrackScene", 0));
    // The record stores the scene's id, not the row: row 0 is saved as 1.
    QCOMPARE(saved.value("chosenSceneId").toInt(), 1);
    QCOMPARE(saved.value("tours").toArray().size(), 2);
    QCOMPARE(saved.value("scenes").toArray().size(), 2);
    // Scene 2's rules went with it.
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    // Checked in the saved text, not in the editor, so a rule left behind for the deleted scene
    // would be found on the device.
    for (const QJsonValue& rule : rules)
        QVERIFY(rule.toObject().value("sceneId").toInt() != 2);
}

// Supplies main with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestIntelliTrackDome)
#include "tst_intellitrackdome.moc"
