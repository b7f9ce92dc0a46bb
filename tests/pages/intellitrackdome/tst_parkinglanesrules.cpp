// The lanes and rules of the intelli-track speed dome page's scenes through
// the real form: lanes and rules per scene, the lane-number checks, rules
// following a deleted lane, two scenes packed, and the rules the page cannot
// show kept in their places.
#include "DomePageFixture.h"

using namespace DomeTest;

class TestParkingLanesRules : public DomePageFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }

    void lanesAndRulesPerScene();
    void checkLaneNumbers_data();
    void checkLaneNumbers();
    void laneDeleteMovesRuleLinks();
    void packingTwoScenes();
    void lanePackingIsWhole();
    void rulesThePageCannotShowAreKept();
};

// --- lanes and rules ---------------------------------------------------------------------------

void TestParkingLanesRules::lanesAndRulesPerScene()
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
    QCOMPARE(parking->Editors().scenes.CurrentSceneId(), 3);
    auto* lanes = child<QTableWidget>(page, "m_tblLaneLineWidget");
    QCOMPARE(lanes->rowCount(), 2);
    click(page, "m_btnAddLaneLine");
    QCOMPARE(lanes->rowCount(), 3);
    QCOMPARE(lanes->item(2, 0)->text(), QStringLiteral("Lane3"));
    DrawLane(child<QDrawWidget>(page, "m_videoWidget_Lane"), parking->Editors().opLane.GetRect(), 0.7, 0.9);
    QVERIFY(parking->Editors().lanes.Check(true));
    QCOMPARE(child<QComboBox>(page, "m_cmbLeftLineType")->currentData().toInt(), 1);
    QTest::keyClick(child<QComboBox>(page, "m_cmbRightLineType"), Qt::Key_Down);
    // A rule in scene 3: the first type (U-turn), retyped to parking and drawn.
    showTab(page, 3);
    const int before = parking->Editors().rules.RowCount();
    QCOMPARE(before, 2);
    click(page, "m_btnAddRule");
    QCOMPARE(parking->Editors().rules.RowCount(), before + 1);
    KapRuleItem* added = parking->Editors().rules.ItemAt(before);
    QCOMPARE(added->ruleType, 23);
    QCOMPARE(added->Name(), QStringLiteral("Rule1"));
    QCOMPARE(added->shapes.size(), 4);
    auto* type = child<QComboBox>(page, "m_cmbRuleType");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);
    QTest::keyClick(type, Qt::Key_Down);
    added = parking->Editors().rules.ItemAt(before);
    QCOMPARE(added->ruleType, 264);
    QCOMPARE(added->Name(), QStringLiteral("Rule1"));
    click(page, "m_btnReDrawRule");
    const auto onRule = [parking](double fx, double fy) { return At(parking->Editors().opRule.GetRect(), fx, fy); };
    DrawRegion(child<QDrawWidget>(page, "m_videoWidget_Rule"),
               {onRule(0.2, 0.2), onRule(0.7, 0.2), onRule(0.7, 0.7), onRule(0.2, 0.7)});
    // Scene 1 still has its own two lanes and two rules.
    selectScene(page, 0);
    QVERIFY2(texts().isEmpty(), qPrintable(texts().join('|')));
    QCOMPARE(lanes->rowCount(), 2);
    QCOMPARE(parking->Editors().rules.RowCount(), 2);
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

void TestParkingLanesRules::checkLaneNumbers_data()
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

void TestParkingLanesRules::checkLaneNumbers()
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
    QCOMPARE(page->ParkingPage()->Editors().rules.RowCount(), rules.size());
    click(page, "m_btnSave");
    QCOMPARE(texts(), QStringList(message));
    // The same check guards leaving the scene.
    m_messages.clear();
    selectScene(page, 1);
    const bool refused = message != QLatin1String("Save Success!");
    QCOMPARE(texts(), refused ? QStringList(message) : QStringList());
    QCOMPARE(page->ParkingPage()->Editors().scenes.CurrentSceneId(), refused ? 1 : 2);
}

void TestParkingLanesRules::laneDeleteMovesRuleLinks()
{
    // Scene 1: the U-turn rule on lane 1 (the second lane), the retrograde rule on lane 0.
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    KapRuleItem* uturn = parking->Editors().rules.ItemAt(0);
    QCOMPARE(uturn->body->lane, 1);
    QIShapeBase* second = parking->Editors().lanes.LaneAt(1)->pLaneShape;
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
    QCOMPARE(parking->Editors().rules.ItemAt(1)->body->lane, -1);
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

void TestParkingLanesRules::packingTwoScenes()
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
    QCOMPARE(page->ParkingPage()->Editors().lanes.RowCount(), 1);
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
void TestParkingLanesRules::lanePackingIsWhole()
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

void TestParkingLanesRules::rulesThePageCannotShowAreKept()
{
    // Scene 2 holds a cross-lane rule (a type this page cannot show) between
    // its parking rule and scene 3's rules; a rule names scene 7, which the dome lacks.
    const QString before = m_device->ConfigText("VideoAnalyseRule", 0);
    QKapIntelliTrackSDConfigWidget* page = loadedPage();
    QVERIFY(page);
    QIntelliTrackParkingWidget* parking = page->ParkingPage();
    selectScene(page, 1);
    QCOMPARE(parking->Editors().rules.RowCount(), 1);
    QCOMPARE(parking->Editors().rules.ItemAt(0)->Name(), QStringLiteral("Parking"));
    // The rules after it were loaded.
    selectScene(page, 2);
    QCOMPARE(parking->Editors().rules.RowCount(), 2);
    QCOMPARE(parking->Editors().rules.ItemAt(0)->Name(), QStringLiteral("OverYellow"));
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

QTEST_MAIN(TestParkingLanesRules)
#include "tst_parkinglanesrules.moc"
