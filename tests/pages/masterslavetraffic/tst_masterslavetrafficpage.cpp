// The master-slave traffic page against the emulated road camera pair: the
// dispatch of every step by the channel's parity (an even channel is a master
// with the parking widget and the slave's calibration points, an odd one a
// slave with the plate widget and only its global and module records), the
// load failing at each step, load and save keeping every device text (stored
// values the page cannot show included), the all-or-nothing save, the zoom
// values and the slave's plate hint and detect region. The parking widget's
// editors are tested in tst_parkingwidget.
#include "MasterSlaveTrafficTestSupport.h"

#include "LumPlayer.h"
#include "QDrawWidget.h"
#include "QMasterDrawWidget.h"
#include "QObjectFilterWidget.h"
#include "QPTZDrawWidget.h"

#include <QSet>
#include <mutex>

namespace {
// Windows that painted a composed frame, noted on the GUI thread.
std::mutex g_paintedMutex;
// The pointers serve as identities and are not dereferenced. Access goes through g_paintedMutex.
QSet<QWidget*> g_painted;
void NotePainted(QWidget* window, uint64_t)
{
    std::lock_guard<std::mutex> lock(g_paintedMutex);
    g_painted.insert(window);
}
bool Painted(QWidget* window)
{
    // qWaitFor runs the event loop between the checks, which lets the awaited frame be painted.
    // The lock is taken inside the predicate: held across the wait, it would block NotePainted on
    // the same thread.
    return QTest::qWaitFor([window] {
        std::lock_guard<std::mutex> lock(g_paintedMutex);
        return g_painted.contains(window);
    }, 10000);
}
}  // namespace

// QObject has to be the first base for moc. The harness adds the device, the page and the
// gestures, and the slots below pass init and cleanup on to it.
class TestMasterSlaveTrafficPage : public QObject, public MasterSlaveTrafficHarness
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void parityDispatch_data();
    void parityDispatch();
    void loadFailsAtStep_data();
    void loadFailsAtStep();
    void loadAndSaveKeepsDeviceTexts_data();
    void loadAndSaveKeepsDeviceTexts();
    void refusedSaveLeavesDevice_data();
    void refusedSaveLeavesDevice();
    void keptContentSurvivesAnEdit();
    void zoomKeptUnlessChanged();
    void plateHint_data();
    void plateHint();
    void slaveDetectRegion();
    void tabsShowTheirMasterView();
};

// --- parity ----------------------------------------------------------------------------------

void TestMasterSlaveTrafficPage::parityDispatch_data()
{
    QTest::addColumn<int>("channel");
    // What the emulated device holds for the slave of each pair: two points for the pair 0 and 1,
    // one for the pair 2 and 3. A slave's own page expects none.
    QTest::addColumn<int>("calibPoints");   // points of the slave, read for a master
    QTest::newRow("channel 0: master of 1") << 0 << 2;
    QTest::newRow("channel 1: slave") << 1 << 0;
    QTest::newRow("channel 2: master of 3") << 2 << 1;
    QTest::newRow("channel 3: slave") << 3 << 0;
}

void TestMasterSlaveTrafficPage::parityDispatch()
{
    QFETCH(int, channel);
    QFETCH(int, calibPoints);
    const bool master = channel % 2 == 0;
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(channel);
    QVERIFY(page);
    auto* stack = child<QStackedWidget>(page, "m_stackedConfigWidget");
    // The cast gives both branches of the conditional one type; the two page classes are otherwise
    // unrelated pointers to the compiler.
    QCOMPARE(stack->currentWidget(), master ? static_cast<QWidget*>(page->ParkingPage()) : page->SlavePlatePage());

    // Reads: the configurations of the channel's kind, all of the channel itself.
    QStringList read;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::GetConfig)) {
        QCOMPARE(call.channel, channel);
        read << QString::fromStdString(call.name);
    }
    // Compares names, order and number of reads, so a repeated read or one of the other parity's
    // records fails as well.
    QCOMPARE(read, ConfigsOf(channel));
    QStringList caps;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::QueryCaps))
        caps << QString::fromStdString(call.name);
    QCOMPARE(caps.contains("capsManager.get&MasterSlaveTracker"), master);
    QVERIFY(caps.contains("devVideoAnalyse.getCaps"));
    QStringList methods;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::TrackerMethod))
        methods << QStringLiteral("%1@%2").arg(QString::fromStdString(call.name)).arg(call.channel);
    // The points belong to the slave, so a master asks on the next channel: for channel 2 the one
    // expected entry ends in "@3". A slave must make no tracker call at all.
    const QStringList expectedMethods =
        master ? QStringList{QStringLiteral("masterSlaveTracker.getCalibratePoints@%1").arg(channel + 1)} : QStringList();
    QCOMPARE(methods, expectedMethods);
    QCOMPARE(int(page->CalibPoints().count), calibPoints);
    // The table is part of the parking page, which exists on a slave too; there it must stay
    // empty.
    auto* calibTable = child<QTableWidget>(page->ParkingPage(), "m_tblCalibPointWidget");
    QCOMPARE(calibTable->rowCount(), calibPoints);

    // Live video: the pair on a master, the slave alone on a slave.
    QStringList plays;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::RealPlayStart))
        plays << QString::number(call.channel);
    // The order counts as well: the master's video is started before its slave's.
    const QStringList expectedPlays = master ? QStringList{QString::number(channel), QString::number(channel + 1)}
                                             : QStringList{QString::number(channel)};
    QCOMPARE(plays, expectedPlays);
    // The slave's controls do not wait for a master video it does not play.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(page, "m_btnSave")->isEnabled(), 10000);
    if (master) {
        // Row counts of the emulated content: channel 0 has three lanes and four rules, channel 2
        // has two lanes and one rule.
        QCOMPARE(page->ParkingPage()->LaneTable()->RowCount(), channel == 0 ? 3 : 2);
        QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), channel == 0 ? 4 : 1);
    } else {
        QVERIFY(page->SlavePlatePage()->DetectShape());
    }
}

// --- load failures ---------------------------------------------------------------------------

void TestMasterSlaveTrafficPage::loadFailsAtStep_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("step");
    const int caps = int(ZQEmuFunction::QueryCaps), get = int(ZQEmuFunction::GetConfig);
    using P = QIKapBaseConfigWidget;
    QTest::newRow("master: tracker caps") << 0 << caps << "capsManager.get&MasterSlaveTracker" << int(P::StepTrackerCaps);
    QTest::newRow("master: analyse caps") << 0 << caps << "devVideoAnalyse.getCaps" << int(P::StepAnalyseCaps);
    QTest::newRow("master: calibration points") << 0 << int(ZQEmuFunction::TrackerMethod)
                                                << "masterSlaveTracker.getCalibratePoints" << int(P::StepCalibPoints);
    // Runs parallel to kMasterConfigs: entry i is the step that reads name i. A change of order in
    // one needs the same change in the other.
    const int masterSteps[] = {P::StepTrackerGlobal, P::StepGlobal, P::StepModule, P::StepRule};
    for (int i = 0; i < kMasterConfigs.size(); ++i)
        QTest::addRow("master: %s", qPrintable(kMasterConfigs[i])) << 0 << get << kMasterConfigs[i] << masterSteps[i];
    QTest::newRow("slave: analyse caps") << 3 << caps << "devVideoAnalyse.getCaps" << int(P::StepAnalyseCaps);
    QTest::newRow("slave: VideoAnalyseGlobal") << 3 << get << "VideoAnalyseGlobal" << int(P::StepGlobal);
    QTest::newRow("slave: VideoAnalyseModule") << 3 << get << "VideoAnalyseModule" << int(P::StepModule);
    // A device without a "Traffic" scene fails the master's capabilities.
    QTest::newRow("master: no Traffic scene") << 0 << -1 << "" << int(P::StepSceneCaps);
}

void TestMasterSlaveTrafficPage::loadFailsAtStep()
{
    QFETCH(int, channel);
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, step);
    // Here the query itself succeeds and its content is what fails: the first scene is renamed to
    // "Normal", which leaves the page no "Traffic" scene to work with.
    if (function < 0) {
        QJsonObject caps = Json(m_device->CapsText("devVideoAnalyse.getCaps", channel));
        QJsonArray scenes = caps.value("scenes").toArray();
        QJsonObject scene = scenes.at(0).toObject();
        scene.insert("sceneName", "Normal");
        scenes.replace(0, scene);
        caps.insert("scenes", scenes);
        QVERIFY(m_device->SetCapsText("devVideoAnalyse.getCaps", channel, Text(caps)));
    } else {
        m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, name, ZQEMU_ALWAYS);
    }
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(channel);
    QVERIFY(page);
    QVERIFY(load(page));
    // One message in all, for the step that failed; later steps must not add their own.
    QCOMPARE(texts(), QStringList{Failed(step, true)});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    // Checked for masters and slaves alike: a failed load leaves neither rules on the parking page
    // nor a region on the slave page, even if earlier steps had succeeded.
    QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), 0);
    QVERIFY(!page->SlavePlatePage()->DetectShape());
}

// --- load and save ---------------------------------------------------------------------------

void TestMasterSlaveTrafficPage::loadAndSaveKeepsDeviceTexts_data()
{
    QTest::addColumn<int>("channel");
    // A keyword for the test, which changes the device content accordingly before the page is
    // made. Empty means the device's content as it is.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("loadMessages");
    QTest::newRow("master 0") << 0 << "" << QStringList();
    // Zoom type 7 (no item) and level 9 (off the slider) are written back as stored.
    QTest::newRow("master 2: zoom values outside the controls") << 2 << "" << QStringList();
    QTest::newRow("slave 1") << 1 << "" << QStringList();
    // A hint the list does not hold, written back as stored.
    QTest::newRow("slave 3: unknown hint") << 3 << "" << QStringList();
    QTest::newRow("slave 1: empty hint") << 1 << "emptyHint" << QStringList();
    QTest::newRow("slave 1: no module") << 1 << "noModule" << QStringList();
    // A rule of a type the widget cannot create: reported, kept in its place.
    QTest::newRow("master: rule of another type") << 0 << "otherType" << QStringList{"Can't create rule!"};
    QTest::newRow("master: lanes with every field") << 0 << "laneFields" << QStringList();
    QTest::newRow("master: no rules") << 0 << "noRules" << QStringList();
}

void TestMasterSlaveTrafficPage::loadAndSaveKeepsDeviceTexts()
{
    QFETCH(int, channel);
    QFETCH(QString, content);
    QFETCH(QStringList, loadMessages);
    if (content == "emptyHint")
        editDeviceText("VideoAnalyseGlobal", channel, [](QJsonObject& o) { o.insert("plateHints", QJsonArray{""}); });
    if (content == "noModule")
        QVERIFY(m_device->SetConfigText("VideoAnalyseModule", channel, "{}"));
    // The new rule is a copy of the first with another type, name and lane. It goes to index 1,
    // between known rules, so a save that moved it to the end would change the text.
    if (content == "otherType")
        editDeviceText("VideoAnalyseRule", channel, [](QJsonObject& o) {
            QJsonArray rules = o.value("rules").toArray();
            QJsonObject other = rules.at(0).toObject();
            other.insert("type", "TrafficYellowPlateInLane");
            other.insert("name", "YellowPlate");
            other.insert("lane", 2);
            rules.insert(1, other);
            o.insert("rules", rules);
        });
    // Gives the second lane directions, a downGoing value and a driveDirection, which have to
    // survive the trip through the page.
    if (content == "laneFields")
        editDeviceText("VideoAnalyseGlobal", channel, [](QJsonObject& o) {
            QJsonArray lanes = o.value("lanes").toArray();
            QJsonObject lane = lanes.at(1).toObject();
            lane.insert("directions", QJsonArray{"Straight", "TurnLeft", "TurnRight"});
            lane.insert("downGoing", "South");
            lane.insert("driveDirection", 1);
            lanes.replace(1, lane);
            o.insert("lanes", lanes);
        });
    if (content == "noRules")
        QVERIFY(m_device->SetConfigText("VideoAnalyseRule", channel, "{}"));
    // Taken after the content edits, so it is the state the page loads and has to give back.
    const QStringList before = deviceTexts(channel);
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(channel);
    QVERIFY(page);
    QVERIFY(load(page));
    QCOMPARE(texts(), loadMessages);
    // From here the recorder holds what the save reports, without the messages of the load.
    m_messages.clear();
    if (content == "noRules") {
        // One new rule of the first type is shown, its region to be drawn: the save waits for it.
        QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), 1);
        // The table has a row although the device has no rule, so its type is checked to be the
        // default one.
        QCOMPARE(page->ParkingPage()->RuleTable()->ItemAt(0)->ruleType, 258);
        QVERIFY(!save(page));
        QCOMPARE(texts(), QStringList{"Please complete rule drawing!"});
        m_messages.clear();
        showTab(page, 4);
        // Three points make the smallest closed area; the saved region below must have the same
        // three.
        DrawRegion(child<QWidget>(page, "m_videoWidget_Rule"), {{50, 50}, {200, 50}, {200, 180}});
        QVERIFY(save(page));
        const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", channel)).value("rules").toArray();
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules.at(0).toObject().value("name").toString(), QStringLiteral("Rule1"));
        QCOMPARE(rules.at(0).toObject().value("region").toArray().size(), 3);
        return;
    }
    if (content == "noModule") {
        // This case ends early, because an empty module text cannot come back unchanged: the save
        // adds a module.
        QVERIFY(!page->SlavePlatePage()->DetectShape());
        QVERIFY(save(page));
        // The page writes one module without a region; nothing else changes.
        QCOMPARE(Json(m_device->ConfigText("VideoAnalyseModule", channel)).value("modules").toArray().size(), 1);
        return;
    }
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});
    QCOMPARE(deviceTexts(channel), before);
    // Written: the channel's own configurations only.
    QStringList written;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::SetConfig)) {
        QCOMPARE(call.channel, channel);
        written << QString::fromStdString(call.name);
    }
    // Exactly one write for each configuration, in the order of ConfigsOf(). This relies on the
    // single save above.
    QCOMPARE(written, ConfigsOf(channel));
}

// Refuses one configuration at a time. A later one in the save order matters most: with
// VideoAnalyseRule refused, three others come before it and must still end up unchanged.
void TestMasterSlaveTrafficPage::refusedSaveLeavesDevice_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("refused");
    for (const QString& name : kMasterConfigs)
        QTest::addRow("master: %s refused", qPrintable(name)) << 0 << name;
    for (const QString& name : kSlaveConfigs)
        QTest::addRow("slave: %s refused", qPrintable(name)) << 1 << name;
}

void TestMasterSlaveTrafficPage::refusedSaveLeavesDevice()
{
    QFETCH(int, channel);
    QFETCH(QString, refused);
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(channel);
    QVERIFY(page);
    const QStringList before = deviceTexts(channel);
    // An edit of every configuration the channel writes.
    if (channel % 2 == 0) {
        // The zoom type belongs to MasterSlaveTrackerGlobal; the edits that follow change the
        // global, module and rule records in turn.
        choose(child<QComboBox>(page, "m_cmbZoomType"), 2);
        showTab(page, 1);
        // Channel 0 has three lanes, so row 2 is the last one. Deleting it changes
        // VideoAnalyseGlobal.
        selectRow(child<QTableWidget>(page, "m_tblLaneLineWidget"), 2);
        click(page, "m_btnDeleteLaneLine");
        showTab(page, 2);
        auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
        QTreeWidgetItem* exclude = tree->topLevelItem(0)->child(1);
        // A tree gets its mouse input through the viewport, and visualItemRect is in viewport
        // coordinates. The tab must already be shown for the rectangle to be usable.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(exclude).center());
        // Searched in the parking page, not in the whole page: the slave plate widget has a button
        // of the same name.
        click(page->ParkingPage(), "m_btnDeleteDetect");
        showTab(page, 4);
        auto* name = child<QLineEdit>(page, "m_edtRuleName");
        // End first, so that the typed letter is added to the name and does not depend on where
        // the cursor was.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "X");
    } else {
        // On a slave the hint changes the global record and the deleted region changes the module,
        // which are the two it writes.
        choose(child<QComboBox>(page, "m_cmbPlateHints"), 3);
        click(page->SlavePlatePage(), "m_btnDeleteDetect");
    }
    // Added after the load and the edits, so that the save is the first thing to meet it.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, refused);
    QVERIFY(!save(page));
    const int steps[] = {QIKapBaseConfigWidget::StepTrackerGlobal, QIKapBaseConfigWidget::StepGlobal,
                         QIKapBaseConfigWidget::StepModule, QIKapBaseConfigWidget::StepRule};
    // The lookup in kMasterConfigs serves slaves too: VideoAnalyseModule has index 2 there, which
    // is StepModule in the array.
    QCOMPARE(texts(), QStringList{Failed(steps[kMasterConfigs.indexOf(refused)], false)});
    QCOMPARE(deviceTexts(channel), before);
    // Accepted now: every configuration of the channel changed.
    m_messages.clear();
    m_device->ClearFaults();
    // Nothing is edited again before this save, so it also shows that the page kept the user's
    // edits after the refusal.
    QVERIFY(save(page));
    const QStringList after = deviceTexts(channel);
    for (const QString& name : ConfigsOf(channel)) {
        // deviceTexts() starts with the channel's own texts in the order of kMasterConfigs, so
        // this index is right for a slave as well, where ConfigsOf() has other positions.
        const int i = kMasterConfigs.indexOf(name);
        QVERIFY2(after.at(i) != before.at(i), qPrintable(name));
    }
}

// Content the page cannot show (a rule type, a lane's fields it does not
// edit, the stored hint) survives a save after an unrelated edit.
void TestMasterSlaveTrafficPage::keptContentSurvivesAnEdit()
{
    editDeviceText("VideoAnalyseRule", 0, [](QJsonObject& o) {
        QJsonArray rules = o.value("rules").toArray();
        QJsonObject other = rules.at(0).toObject();
        other.insert("type", "TrafficYellowPlateInLane");
        other.insert("name", "YellowPlate");
        // Index 2 puts the unknown rule in the middle of the list, so that both a lost rule and a
        // moved one would show.
        rules.insert(2, other);
        o.insert("rules", rules);
    });
    const QJsonArray rulesBefore = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    const QJsonArray lanesBefore = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray();
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(0);
    QVERIFY(page);
    QVERIFY(load(page));
    QCOMPARE(texts(), QStringList{"Can't create rule!"});
    m_messages.clear();
    // Five rules are stored and four are shown: the one that cannot be created gets no row. Rows
    // after it therefore no longer match the index in the stored array.
    QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), 4);
    // Unrelated edit: the first rule's name.
    showTab(page, 4);
    selectRow(child<QTableWidget>(page, "m_tblRulesWidget"), 0);
    auto* name = child<QLineEdit>(page, "m_edtRuleName");
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "X");
    QVERIFY(save(page));
    const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
    QCOMPARE(rules.size(), rulesBefore.size());
    QCOMPARE(rules.at(0).toObject().value("name").toString(), QStringLiteral("RetrogradeX"));
    QCOMPARE(rules.at(2), rulesBefore.at(2));
    // Starts at 1 because rule 0 was renamed; the others, the hidden one among them, must be equal
    // field by field.
    for (int i = 1; i < rules.size(); ++i)
        QCOMPARE(rules.at(i), rulesBefore.at(i));
    // The lanes are in another record than the edited rule, and the save writes that record too.
    QCOMPARE(Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray(), lanesBefore);
}

void TestMasterSlaveTrafficPage::zoomKeptUnlessChanged()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(2);
    QVERIFY(page);
    auto* zoomType = child<QComboBox>(page, "m_cmbZoomType");
    auto* level = child<QSlider>(page, "m_hsTrackZoomLevel");
    QCOMPARE(zoomType->count(), 3);
    // The stored type 7 matches none of the three items, so nothing is selected.
    QCOMPARE(zoomType->currentIndex(), -1);
    // The stored level 9 is beyond the slider, which shows 5 instead.
    QCOMPARE(level->value(), 5);
    // Only the level changes: the zoom type stays 7.
    level->setFocus();
    // One step down from the shown 5, not from the stored 9, so the level to be written is 4.
    QTest::keyClick(level, Qt::Key_Down);
    QVERIFY(save(page));
    QJsonObject tracker = Json(m_device->ConfigText("MasterSlaveTrackerGlobal", 2));
    QCOMPARE(tracker.value("zoomType").toInt(), 7);
    QCOMPARE(tracker.value("trackZoomLevel").toInt(), 4);
    // The zoom type chosen: its value is written.
    choose(zoomType, 2);
    // The level is not touched again; the 4 of the first save has to stay while the type goes from
    // 7 to 2.
    QVERIFY(save(page));
    tracker = Json(m_device->ConfigText("MasterSlaveTrackerGlobal", 2));
    QCOMPARE(tracker.value("zoomType").toInt(), 2);
    QCOMPARE(tracker.value("trackZoomLevel").toInt(), 4);
}

// --- the parking widget edited through its form ------------------------------------------------

// The device offers twelve exclude regions; the record holds ten.
void TestMasterSlaveTrafficPage::plateHint_data()
{
    QTest::addColumn<QString>("stored");     // "-" for no stored hint
    // The row in the box after the load, or -1 when the stored hint is not in the list.
    QTest::addColumn<int>("shown");          // current item
    QTest::addColumn<int>("picked");         // item the user picks (-1: none)
    QTest::addColumn<QString>("written");    // "-": as stored
    const QString zhe = QString::fromUtf8("\xe6\xb5\x99");
    QTest::newRow("stored hint in the list") << zhe << 10 << -1 << "-";
    QTest::newRow("unknown hint kept") << QString::fromUtf8("\xe6\xb8\xaf") << -1 << -1 << "-";
    QTest::newRow("empty hint kept") << "" << -1 << -1 << "-";
    // An unknown hint is kept until the user picks something. Here row 2 is picked, so its text
    // replaces the stored one.
    QTest::newRow("unknown hint replaced by the user") << QString::fromUtf8("\xe6\xb8\xaf") << -1 << 2
                                                        << PlateHintText(2);
    // With no stored hint the page shows row 0 and writes its text, although the user picked
    // nothing.
    QTest::newRow("no hint: the first item") << "-" << 0 << -1 << PlateHintText(0);
}

void TestMasterSlaveTrafficPage::plateHint()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QFETCH(int, picked);
    QFETCH(QString, written);
    editDeviceText("VideoAnalyseGlobal", 1, [&](QJsonObject& o) {
        if (stored == "-")
            o.remove("plateHints");
        else
            o.insert("plateHints", QJsonArray{stored});
    });
    // Read after the edit, so "as stored" means the prepared content and not the device's initial
    // text.
    const QString before = m_device->ConfigText("VideoAnalyseGlobal", 1);
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(1);
    QVERIFY(page);
    auto* hints = child<QComboBox>(page, "m_cmbPlateHints");
    QCOMPARE(hints->count(), PlateHintCount());
    QCOMPARE(hints->currentIndex(), shown);
    // Picked through the box as a user would, and left out for -1, so that an untouched box is
    // tested too.
    if (picked >= 0)
        choose(hints, picked);
    QVERIFY(save(page));
    const QString after = m_device->ConfigText("VideoAnalyseGlobal", 1);
    if (written == "-") {
        QCOMPARE(after, before);
        return;
    }
    const QJsonObject global = Json(after);
    // The whole array is compared: the new hint replaces the old one and is not added to it.
    QCOMPARE(global.value("plateHints").toArray(), QJsonArray{written});
    // The rest of the record is as the device sent it.
    QJsonObject rest = global;
    // The texts differ by the hint, so the key is taken out of both objects and the remaining
    // fields are compared as JSON.
    rest.remove("plateHints");
    QJsonObject restBefore = Json(before);
    restBefore.remove("plateHints");
    QCOMPARE(rest, restBefore);
}

void TestMasterSlaveTrafficPage::slaveDetectRegion()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(3);
    QVERIFY(page);
    QSlavePlateWidget* slave = page->SlavePlatePage();
    auto* view = child<QWidget>(slave, "m_videoWidget_Detect");
    QVERIFY(slave->DetectShape());
    // Add does nothing while a region exists; delete, add twice: one region.
    click(slave, "m_btnAddDetect");
    // The click on Add came while the loaded region was still there, so the count must not have
    // grown to 2.
    QCOMPARE(slave->DetectShapes()->GetShapeCount(), 1);
    click(slave, "m_btnDeleteDetect");
    QVERIFY(!slave->DetectShape());
    click(slave, "m_btnAddDetect");
    // The second click finds the region begun by the first, still without its points; that one
    // blocks another just as a finished one does.
    click(slave, "m_btnAddDetect");
    QCOMPARE(slave->DetectShapes()->GetShapeCount(), 1);
    // Unfinished: the check refuses the save.
    QVERIFY(!save(page));
    QCOMPARE(texts(), QStringList{"Please complete detection drawing!"});
    m_messages.clear();
    // Supplies the points of the region added above; three clicks give the three stored points
    // checked below.
    DrawRegion(view, {{40, 40}, {300, 40}, {300, 220}});
    QVERIFY(save(page));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 3)).value("modules").toArray()
                                   .at(0).toObject();
    QCOMPARE(module.value("detectRegion").toArray().size(), 3);
    // A field of the same module that has nothing to do with the region; deleting and redrawing
    // must leave it alone.
    QCOMPARE(module.value("sensitivity").toInt(), 5);
    // Reloaded: the region drawn.
    page->ShowConfigPage();
    // The condition first waits for the load to end and then tests the shape for null before
    // reading its points, since there may be no region while the page reloads.
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && slave->DetectShape()
                                 && slave->DetectShape()->GetPoints().size() >= 3, 20000);
}

// Each tab shows the master video in its own view (the object filter tab in
// the filter editor's); the slave video stays in the calibration widget.
void TestMasterSlaveTrafficPage::tabsShowTheirMasterView()
{
    // Installed before the page is made, so that the first frames of its two calibration videos
    // are noted.
    LumPlayer_SetPaintHook(&NotePainted);
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    QMasterSlaveCalibWidget* calib = page->ParkingPage()->GetCalibWidget();
    QVERIFY(Painted(calib->GetMasterVideoWidget()));
    QVERIFY(Painted(calib->GetSlaveVideoWidget()));
    QWidget* parking = page->ParkingPage();
    // In tab order from tab 1 to tab 4, so that tab t uses views[t - 1]. Tab 0 is the calibration
    // checked above. The lookups also make late tabs join, so the views exist before their tabs
    // are clicked.
    const QList<QWidget*> views = {
        child<QWidget>(parking, "m_videoWidget_Lane"), child<QWidget>(parking, "m_videoWidget_Detect"),
        child<QObjectFilterWidget>(parking, "m_widObjFilterConfig")->GetVideoWidget(),
        child<QWidget>(parking, "m_videoWidget_Rule")};
    for (int tab = 1; tab <= 4; ++tab) {
        {
            // Forgets earlier frames before the tab changes. Cleared after the click, the set
            // could lose the very frame being waited for; not cleared, an old frame could pass for
            // a new one.
            std::lock_guard<std::mutex> lock(g_paintedMutex);
            g_painted.clear();
        }
        showTab(page, tab);
        // The tab number is the failure text, because the four passes share this line.
        QVERIFY2(Painted(views[tab - 1]), qPrintable(QString::number(tab)));
    }
    LumPlayer_SetPaintHook(nullptr);
}

QTEST_MAIN(TestMasterSlaveTrafficPage)
#include "tst_masterslavetrafficpage.moc"
