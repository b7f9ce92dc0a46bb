// The master-slave traffic page's parking widget edited through its real
// form on the master channel: lanes drawn, deleted and renumbered with every
// loaded lane field kept, the detect region and its exclude regions (at most
// what the record holds), each parking rule type added with its region and
// defaults, and the lane checks of the retrograde and over-yellow-line rules.
#include "MasterSlaveTrafficTestSupport.h"

// Qt Test calls init() and cleanup() around each test function and each data row, so every row has
// its own SetUp() and TearDown(). The slots ending in _data are not tests themselves: they fill
// the table from which the slot of the same name fetches its values.
class TestParkingWidget : public QObject, public MasterSlaveTrafficHarness
{
    Q_OBJECT
private slots:
    // Runs once before the first init(), so the widget classes are registered by the time a page
    // is built.
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void lanesEditedByMouseAndSaved();
    void regionsEditedByMouseAndSaved();
    void excludeRegionsStopAtRecordCapacity();
    void parkingRuleTypesAddedAndSaved_data();
    void parkingRuleTypesAddedAndSaved();
    void laneNumberChecks_data();
    void laneNumberChecks();
};

// Table rows and elements of the saved lanes array go together. Of the loaded lanes 0, 1 and 2,
// deleting row 1 leaves the old 0 and 2 at indices 0 and 1, and the lane drawn afterwards lands at
// index 2.
void TestParkingWidget::lanesEditedByMouseAndSaved()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    // Read before any edit, because the save replaces this text and the old elements are compared
    // below.
    const QJsonArray lanesBefore = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray();
    showTab(page, 1);
    auto* table = child<QTableWidget>(page, "m_tblLaneLineWidget");
    auto* view = child<QWidget>(page, "m_videoWidget_Lane");
    QCOMPARE(table->rowCount(), 3);
    // Deleting the second lane renumbers the third.
    selectRow(table, 1);
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(table->rowCount(), 2);
    // The name is the row plus one: the lane that was in row 2 now sits in row 1 and must read
    // Lane2.
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Lane2"));
    // A new lane drawn by mouse.
    click(page, "m_btnAddLaneLine");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Lane3"));
    DrawLane(view, 120);
    // The mouse steps must have finished the lane; otherwise the save would meet a shape still
    // being drawn.
    QVERIFY(!page->ParkingPage()->LaneShapes()->IsCurShapeDrawing());
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});

    const QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    QCOMPARE(global.value("sceneName").toString(), QStringLiteral("Traffic"));
    const QJsonArray lanes = global.value("lanes").toArray();
    QCOMPARE(lanes.size(), 3);
    // Loaded lanes keep every field the device sent; the new one has its lines only.
    QCOMPARE(lanes.at(0), lanesBefore.at(0));
    // Whole objects are compared, so losing or adding a single field of the moved lane fails here.
    QCOMPARE(lanes.at(1), lanesBefore.at(2));
    const QJsonObject added = lanes.at(2).toObject();
    QCOMPARE(added.value("leftLine").toArray().size(), 2);
    QCOMPARE(added.value("rightLine").toArray().size(), 2);
    // keys() returns the names sorted, so the expected list is in alphabetical order. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(QStringList(added.keys()), (QStringList{"leftLine", "rightLine"}));

    // Reloaded: three lanes again.
    page->ShowConfigPage();
    // The table already has three rows before the reload, so the row count alone would prove
    // nothing; the load must have ended as well.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && table->rowCount() == 3, 20000);
}


void TestParkingWidget::regionsEditedByMouseAndSaved()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    showTab(page, 2);
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    auto* view = child<QWidget>(page->ParkingPage(), "m_videoWidget_Detect");
    // The detect region is the one top-level item and its exclude regions are the children, so
    // childCount() counts the exclude regions.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    // A second detect region is refused; the detect region redrawn drops its exclude regions.
    click(page->ParkingPage(), "m_btnAddDetect");
    QCOMPARE(texts(), QStringList{"Only one detect region can be drawed!"});
    m_messages.clear();
    // visualItemRect() gives viewport coordinates, hence the click goes to the viewport and not to
    // the tree itself. It picks the detect region before the redraw button is used.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    click(page->ParkingPage(), "m_btnRedrawDetect");
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    DrawRegion(view, {{40, 40}, {400, 40}, {400, 260}, {40, 260}});
    click(page->ParkingPage(), "m_btnAddExclude");
    DrawRegion(view, {{60, 60}, {120, 60}, {120, 120}, {60, 120}});
    // The two loaded exclude regions went with the old detect region, so numbering starts at 1
    // again.
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Exclude Region1"));
    QVERIFY(save(page));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                   .at(0).toObject();
    // One saved point for each corner drawn: four corners, four points.
    QCOMPARE(module.value("detectRegion").toArray().size(), 4);
    QCOMPARE(module.value("excludeRegions").toArray().size(), 1);
    // The object filter the user left alone is written as the device sent it.
    QCOMPARE(module.value("minSize").toObject().value("width").toInt(), 600);
    QCOMPARE(module.value("maxSize").toObject().value("width").toInt(), 1600);
    page->ShowConfigPage();
    // The count is tested first because topLevelItem(0) is null while the tree is empty; && then
    // stops before the pointer is used.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && tree->topLevelItemCount() == 1
                                 && tree->topLevelItem(0)->childCount() == 1, 20000);
}


void TestParkingWidget::excludeRegionsStopAtRecordCapacity()
{
    QJsonObject caps = Json(m_device->CapsText("devVideoAnalyse.getCaps", 0));
    // A device limit above ten makes sure that the refusal at the eleventh region does not come
    // from the capabilities. The text is changed before the page loads.
    caps.insert("maxExcludeRegions", 12);
    QVERIFY(m_device->SetCapsText("devVideoAnalyse.getCaps", 0, Text(caps)));
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    showTab(page, 2);
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    auto* view = child<QWidget>(page->ParkingPage(), "m_videoWidget_Detect");
    // Starts at the number already loaded: with two regions there, i runs from 2 to 9 and eight
    // are added.
    for (int i = tree->topLevelItem(0)->childCount(); i < 10; ++i) {
        click(page->ParkingPage(), "m_btnAddExclude");
        // Triangles ten pixels wide, set twenty apart so that no two overlap: i = 2 spans x 100 to
        // 110, i = 3 spans 120 to 130, and i = 9 ends at 250.
        DrawRegion(view, {{60 + 20 * i, 60}, {70 + 20 * i, 60}, {70 + 20 * i, 70}});
    }
    QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
    // None of the regions up to the tenth may raise a message; only the next click does.
    QVERIFY(m_messages.isEmpty());
    click(page->ParkingPage(), "m_btnAddExclude");
    QCOMPARE(texts(), QStringList{"Outrun max exclude region number!"});
    QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
    m_messages.clear();
    QVERIFY(save(page));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                   .at(0).toObject();
    QCOMPARE(module.value("excludeRegions").toArray().size(), 10);
}


void TestParkingWidget::parkingRuleTypesAddedAndSaved_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("regionName");
    // Each entry is "key=value" as it should stand in the saved rule; an empty list checks no
    // values.
    QTest::addColumn<QStringList>("fields");   // the type's own values of a new rule
    QTest::newRow("retrograde") << "TrafficRetrograde" << "Detect Region" << QStringList{};
    QTest::newRow("parking") << "TrafficParking" << "Detect Region"
                             << QStringList{"delayTime=30", "parkingAllowedTime=60"};
    QTest::newRow("over yellow line") << "TrafficOverYellowLine" << "Detect Region" << QStringList{};
    QTest::newRow("parking detection") << "ParkingDetection" << "Parking Region" << QStringList{"minDuration=10"};
}


void TestParkingWidget::parkingRuleTypesAddedAndSaved()
{
    QFETCH(QString, typeName);
    QFETCH(QString, regionName);
    QFETCH(QStringList, fields);
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    showTab(page, 4);
    auto* table = child<QTableWidget>(page, "m_tblRulesWidget");
    auto* view = child<QWidget>(page, "m_videoWidget_Rule");
    QCOMPARE(table->rowCount(), 4);
    click(page, "m_btnAddRule");
    QCOMPARE(table->rowCount(), 5);
    QCOMPARE(child<QLineEdit>(page, "m_edtRuleName")->text(), QStringLiteral("Rule1"));
    chooseRuleType(page, typeName);
    // Fetched after the type was chosen, so the checks see the item as that choice left it. Row 4
    // is the new rule, behind the four loaded ones.
    KapRuleItem* item = page->ParkingPage()->RuleTable()->ItemAt(4);
    QCOMPARE(QIKapBaseConfigWidget::RuleTypeText(item->ruleType), typeName);
    QCOMPARE(item->shapes.size(), 1);
    QCOMPARE(item->shapes.first()->GetName(), regionName);
    // The filter choice shows for the parking detection only.
    QCOMPARE(child<QWidget>(page, "m_widObjFilterBG")->isVisible(), typeName == "ParkingDetection");
    DrawRegion(view, {{50, 50}, {200, 50}, {200, 180}, {50, 180}});
    QVERIFY(!page->ParkingPage()->RuleShapes()->IsCurShapeDrawing());
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});

    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    QCOMPARE(rules.size(), 5);
    const QJsonObject added = rules.at(4).toObject();
    QCOMPARE(added.value("type").toString(), typeName);
    QCOMPARE(added.value("name").toString(), QStringLiteral("Rule1"));
    QCOMPARE(added.value("region").toArray().size(), 4);
    for (const QString& field : fields) {
        const QStringList kv = field.split('=');
        // "delayTime=30" splits into the key delayTime and the number 30. A key absent from the
        // rule reads as 0, which fails against every number listed.
        QCOMPARE(added.value(kv[0]).toInt(), kv[1].toInt());
    }
    if (typeName == "ParkingDetection" || typeName == "TrafficParking")
        QCOMPARE(added.value("objectTypes").toArray().at(0).toString(), QStringLiteral("Vehicle"));
    // Reloaded: the rule is there with its region.
    page->ShowConfigPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && table->rowCount() == 5, 20000);
    QCOMPARE(page->ParkingPage()->RuleTable()->ItemAt(4)->Name(), QStringLiteral("Rule1"));
}


void TestParkingWidget::laneNumberChecks_data()
{
    // An entry of 0 is put on the device as a rule without a lane key; other numbers are written
    // out.
    QTest::addColumn<QList<int>>("retrogradeLanes");   // lane numbers of retrograde rules
    QTest::addColumn<int>("lanes");                     // lanes left on the device
    QTest::addColumn<QString>("message");               // empty: the save passes
    QTest::newRow("lanes 0 and 0") << QList<int>{0, 0} << 3 << "TrafficRetrograde exist the same lane number!";
    // Only equal lane numbers clash. A rule at -1 names no lane, so it passes beside one at 0.
    QTest::newRow("lanes 0 and -1") << QList<int>{0, -1} << 3 << "";
    // Lane numbers count from 0: three lanes are 0, 1 and 2, so 3 is the first that does not
    // exist, while 2 in the next row is accepted.
    QTest::newRow("lane 3 of three") << QList<int>{3} << 3 << "Retrograde1 lane number is not exist!";
    QTest::newRow("lane 2 of three") << QList<int>{2} << 3 << "";
    // The retrograde rule is set to -1 so that it raises no lane message of its own and the yellow
    // line check is the one that answers.
    QTest::newRow("yellow line without lanes") << QList<int>{-1} << 0
                                               << "TrafficOverYellowLine need to draw a lane at least!";
}


void TestParkingWidget::laneNumberChecks()
{
    QFETCH(QList<int>, retrogradeLanes);
    QFETCH(int, lanes);
    QFETCH(QString, message);
    // The first loaded rule serves as the template. It is taken out and its copies are appended
    // behind the other rules, so the row alone decides which retrograde lanes exist.
    editDeviceText("VideoAnalyseRule", 0, [&](QJsonObject& o) {
        QJsonArray rules = o.value("rules").toArray();
        const QJsonObject retrograde = rules.at(0).toObject();
        rules.removeAt(0);
        for (int i = 0; i < retrogradeLanes.size(); ++i) {
            QJsonObject rule = retrograde;
            // Names count from 1, which is why the row with lane 3 expects "Retrograde1" in its
            // message.
            rule.insert("name", QStringLiteral("Retrograde%1").arg(i + 1));
            if (retrogradeLanes[i] == 0)
                rule.remove("lane");
            else
                rule.insert("lane", retrogradeLanes[i]);
            rules.append(rule);
        }
        o.insert("rules", rules);
    });
    // The other rows use 3, the number of lanes the device starts with, and need no edit.
    if (lanes == 0)
        editDeviceText("VideoAnalyseGlobal", 0, [](QJsonObject& o) { o.remove("lanes"); });
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    // Taken after the edits above, so it is the text that a refused save must leave unchanged.
    const QString rulesBefore = m_device->ConfigText("VideoAnalyseRule", 0);
    const bool saved = save(page);
    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(texts(), QStringList{message.isEmpty() ? QStringLiteral("Save Success!") : message});
    if (!saved)
        QCOMPARE(m_device->ConfigText("VideoAnalyseRule", 0), rulesBefore);
}

// --- the slave plate widget --------------------------------------------------------------------

QTEST_MAIN(TestParkingWidget)
#include "tst_parkingwidget.moc"
