// The master-slave traffic page against the emulated road camera pair: the
// dispatch of every step by the channel's parity (an even channel is a master
// with the parking widget and the slave's calibration points, an odd one a
// slave with the plate widget and only its global and module records), the
// load failing at each step, load and save keeping every device text (stored
// values the page cannot show included), the all-or-nothing save, the parking
// widget edited through its real form (lanes, regions, the four rule types
// and their lane checks) and the slave's detect region and plate hint.
#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "KapPlateHints.h"
#include "QKapMasterSlaveTrafficEventConfigWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QMasterSlaveParkingWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeRegion.h"
#include "QSlavePlateWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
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
#include <QTreeWidget>
#include <QtTest>

#include <functional>

namespace {

const QStringList kMasterConfigs{"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule",
                                 "VideoAnalyseRule"};
const QStringList kSlaveConfigs{"VideoAnalyseGlobal", "VideoAnalyseModule"};

QStringList ConfigsOf(int channel)
{
    return channel % 2 == 0 ? kMasterConfigs : kSlaveConfigs;
}

QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString Text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString Failed(int step, bool loading)
{
    return QIKapBaseConfigWidget::StepText(step, loading) + QStringLiteral(" failed!");
}

}  // namespace

class TestMasterSlaveTrafficPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();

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
    void lanesEditedByMouseAndSaved();
    void regionsEditedByMouseAndSaved();
    void excludeRegionsStopAtRecordCapacity();
    void parkingRuleTypesAddedAndSaved_data();
    void parkingRuleTypesAddedAndSaved();
    void laneNumberChecks_data();
    void laneNumberChecks();
    void plateHint_data();
    void plateHint();
    void slaveDetectRegion();

private:
    QKapMasterSlaveTrafficEventConfigWidget* makePage(int channel);
    bool load(QKapMasterSlaveTrafficEventConfigWidget* page);
    QKapMasterSlaveTrafficEventConfigWidget* loadedPage(int channel);
    bool save(QKapMasterSlaveTrafficEventConfigWidget* page);
    template <class T>
    T* child(QWidget* page, const char* name) { return page->findChild<T*>(QLatin1String(name)); }
    void click(QWidget* page, const char* button);
    void choose(QComboBox* combo, int row);
    void chooseRuleType(QWidget* page, const QString& text);
    void showTab(QWidget* page, int index);
    void clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
    void placeAt(QWidget* view, const QPoint& pt);
    void drawLane(QWidget* view, int x);
    void drawRegion(QWidget* view, const QList<QPoint>& pts);
    void selectRow(QTableWidget* table, int row);
    QStringList texts() const;
    QStringList deviceTexts(int channel) const;
    void editDeviceText(const QString& name, int channel, const std::function<void(QJsonObject&)>& edit);

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    QList<KapMessageRecord> m_messages;
};

void TestMasterSlaveTrafficPage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    m_device = new EmulatedDeviceFixture(QStringLiteral("masterslave-traffic"));
    QVERIFY(m_device->IsLoggedIn());
    m_host = new QWidget;
    m_host->resize(1200, 860);
    m_host->show();
    m_ruleDialog = new QRuleConfigDialog(m_host);
    m_ruleDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    QVERIFY(m_ruleDialog->IsValid());
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestMasterSlaveTrafficPage::cleanup()
{
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
}

QKapMasterSlaveTrafficEventConfigWidget* TestMasterSlaveTrafficPage::makePage(int channel)
{
    auto* page = new QKapMasterSlaveTrafficEventConfigWidget(m_host);
    page->SetRuleConfigDialog(m_ruleDialog);
    page->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
    if (!page->CheckUI())
        return nullptr;
    const long long ids[4] = {1000, 1001, 1002, 1003};
    page->SetLoginInfo(m_device->Login(), channel, ids, 4);
    page->SetChannelCount(4);
    page->resize(1200, 860);
    page->show();
    return QTest::qWaitForWindowExposed(page) ? page : nullptr;
}

bool TestMasterSlaveTrafficPage::load(QKapMasterSlaveTrafficEventConfigWidget* page)
{
    auto* save = child<QPushButton>(page, "m_btnSave");
    const int before = m_messages.size();
    page->ShowConfigPage();
    return QTest::qWaitFor([&] { return !page->IsLoadRunning() && (save->isEnabled() || m_messages.size() > before); },
                           20000);
}

QKapMasterSlaveTrafficEventConfigWidget* TestMasterSlaveTrafficPage::loadedPage(int channel)
{
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(channel);
    if (!page || !load(page) || !m_messages.isEmpty()) {
        qWarning() << "load refused:" << texts();
        return nullptr;
    }
    return page;
}

bool TestMasterSlaveTrafficPage::save(QKapMasterSlaveTrafficEventConfigWidget* page)
{
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    return !results.isEmpty() && results.last().first().value<KapSettingResult>() == KapSaveSuccess;
}

void TestMasterSlaveTrafficPage::click(QWidget* page, const char* button)
{
    auto* b = child<QPushButton>(page, button);
    QVERIFY2(b, button);
    QTRY_VERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

void TestMasterSlaveTrafficPage::choose(QComboBox* combo, int row)
{
    QVERIFY(combo && row >= 0 && row < combo->count());
    // In the open list the keys move the highlight; Return takes the item.
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), row);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(combo->currentIndex(), row);
}

void TestMasterSlaveTrafficPage::chooseRuleType(QWidget* page, const QString& text)
{
    auto* combo = child<QComboBox>(page, "m_cmbRuleType");
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    choose(combo, index);
}

void TestMasterSlaveTrafficPage::showTab(QWidget* page, int index)
{
    QTabBar* bar = child<QTabWidget>(page, "m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(bar->currentIndex(), index);
}

void TestMasterSlaveTrafficPage::clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button)
{
    QTest::mousePress(view, button, Qt::NoModifier, pt);
    QTest::mouseRelease(view, button, Qt::NoModifier, pt);
}

void TestMasterSlaveTrafficPage::placeAt(QWidget* view, const QPoint& pt)
{
    QTest::mouseMove(view, pt + QPoint(1, 1));
    QTest::mouseMove(view, pt);
    clickAt(view, pt);
}

// A lane of two vertical lines, two clicks each, down the picture.
void TestMasterSlaveTrafficPage::drawLane(QWidget* view, int x)
{
    clickAt(view, QPoint(x, 40));
    placeAt(view, QPoint(x, 200));
    placeAt(view, QPoint(x + 50, 40));
    placeAt(view, QPoint(x + 50, 200));
}

void TestMasterSlaveTrafficPage::drawRegion(QWidget* view, const QList<QPoint>& pts)
{
    clickAt(view, pts.first());
    QTest::mouseMove(view, pts.first() + QPoint(3, 3));
    for (int i = 1; i < pts.size(); ++i)
        placeAt(view, pts[i]);
    clickAt(view, pts.last(), Qt::RightButton);
}

void TestMasterSlaveTrafficPage::selectRow(QTableWidget* table, int row)
{
    QTRY_VERIFY(table->isVisible());
    const QModelIndex index = table->model()->index(row, 0);
    table->scrollTo(index);
    QApplication::processEvents();
    if (QWidget* cell = table->cellWidget(row, 0))
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(cell->width() / 2, 4));
    else
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    QCOMPARE(table->currentRow(), row);
}

QStringList TestMasterSlaveTrafficPage::texts() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
}

// Every configuration of the pair the page may write, on the channel and its partner.
QStringList TestMasterSlaveTrafficPage::deviceTexts(int channel) const
{
    QStringList list;
    const int partner = channel % 2 == 0 ? channel + 1 : channel - 1;
    for (int c : {channel, partner})
        for (const QString& name : kMasterConfigs)
            list << m_device->ConfigText(name, c);
    return list;
}

void TestMasterSlaveTrafficPage::editDeviceText(const QString& name, int channel,
                                                const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject object = Json(m_device->ConfigText(name, channel));
    edit(object);
    QVERIFY(m_device->SetConfigText(name, channel, Text(object)));
}

// --- parity ----------------------------------------------------------------------------------

void TestMasterSlaveTrafficPage::parityDispatch_data()
{
    QTest::addColumn<int>("channel");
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
    QCOMPARE(stack->currentWidget(), master ? static_cast<QWidget*>(page->ParkingPage()) : page->SlavePlatePage());

    // Reads: the configurations of the channel's kind, all of the channel itself.
    QStringList read;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::GetConfig)) {
        QCOMPARE(call.channel, channel);
        read << QString::fromStdString(call.name);
    }
    QCOMPARE(read, ConfigsOf(channel));
    QStringList caps;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::QueryCaps))
        caps << QString::fromStdString(call.name);
    QCOMPARE(caps.contains("capsManager.get&MasterSlaveTracker"), master);
    QVERIFY(caps.contains("devVideoAnalyse.getCaps"));
    QStringList methods;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::TrackerMethod))
        methods << QStringLiteral("%1@%2").arg(QString::fromStdString(call.name)).arg(call.channel);
    const QStringList expectedMethods =
        master ? QStringList{QStringLiteral("masterSlaveTracker.getCalibratePoints@%1").arg(channel + 1)} : QStringList();
    QCOMPARE(methods, expectedMethods);
    QCOMPARE(int(page->CalibPoints().count), calibPoints);
    auto* calibTable = child<QTableWidget>(page->ParkingPage(), "m_tblCalibPointWidget");
    QCOMPARE(calibTable->rowCount(), calibPoints);

    // Live video: the pair on a master, the slave alone on a slave.
    QStringList plays;
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::RealPlayStart))
        plays << QString::number(call.channel);
    const QStringList expectedPlays = master ? QStringList{QString::number(channel), QString::number(channel + 1)}
                                             : QStringList{QString::number(channel)};
    QCOMPARE(plays, expectedPlays);
    // The slave's controls do not wait for a master video it does not play.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(page, "m_btnSave")->isEnabled(), 10000);
    if (master) {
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
    QCOMPARE(texts(), QStringList{Failed(step, true)});
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), 0);
    QVERIFY(!page->SlavePlatePage()->DetectShape());
}

// --- load and save ---------------------------------------------------------------------------

void TestMasterSlaveTrafficPage::loadAndSaveKeepsDeviceTexts_data()
{
    QTest::addColumn<int>("channel");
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
    const QStringList before = deviceTexts(channel);
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(channel);
    QVERIFY(page);
    QVERIFY(load(page));
    QCOMPARE(texts(), loadMessages);
    m_messages.clear();
    if (content == "noRules") {
        // One new rule of the first type is shown, its region to be drawn: the save waits for it.
        QCOMPARE(page->ParkingPage()->RuleTable()->RowCount(), 1);
        QCOMPARE(page->ParkingPage()->RuleTable()->ItemAt(0)->ruleType, 258);
        QVERIFY(!save(page));
        QCOMPARE(texts(), QStringList{"Please complete rule drawing!"});
        m_messages.clear();
        showTab(page, 4);
        drawRegion(child<QWidget>(page, "m_videoWidget_Rule"), {{50, 50}, {200, 50}, {200, 180}});
        QVERIFY(save(page));
        const QJsonArray rules = Json(m_device->ConfigText("VideoAnalyseRule", channel)).value("rules").toArray();
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules.at(0).toObject().value("name").toString(), QStringLiteral("Rule1"));
        QCOMPARE(rules.at(0).toObject().value("region").toArray().size(), 3);
        return;
    }
    if (content == "noModule") {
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
    QCOMPARE(written, ConfigsOf(channel));
}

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
        choose(child<QComboBox>(page, "m_cmbZoomType"), 2);
        showTab(page, 1);
        selectRow(child<QTableWidget>(page, "m_tblLaneLineWidget"), 2);
        click(page, "m_btnDeleteLaneLine");
        showTab(page, 2);
        auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
        QTreeWidgetItem* exclude = tree->topLevelItem(0)->child(1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(exclude).center());
        click(page->ParkingPage(), "m_btnDeleteDetect");
        showTab(page, 4);
        auto* name = child<QLineEdit>(page, "m_edtRuleName");
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "X");
    } else {
        choose(child<QComboBox>(page, "m_cmbPlateHints"), 3);
        click(page->SlavePlatePage(), "m_btnDeleteDetect");
    }
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, refused);
    QVERIFY(!save(page));
    const int steps[] = {QIKapBaseConfigWidget::StepTrackerGlobal, QIKapBaseConfigWidget::StepGlobal,
                         QIKapBaseConfigWidget::StepModule, QIKapBaseConfigWidget::StepRule};
    QCOMPARE(texts(), QStringList{Failed(steps[kMasterConfigs.indexOf(refused)], false)});
    QCOMPARE(deviceTexts(channel), before);
    // Accepted now: every configuration of the channel changed.
    m_messages.clear();
    m_device->ClearFaults();
    QVERIFY(save(page));
    const QStringList after = deviceTexts(channel);
    for (const QString& name : ConfigsOf(channel)) {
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
    for (int i = 1; i < rules.size(); ++i)
        QCOMPARE(rules.at(i), rulesBefore.at(i));
    QCOMPARE(Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray(), lanesBefore);
}

void TestMasterSlaveTrafficPage::zoomKeptUnlessChanged()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(2);
    QVERIFY(page);
    auto* zoomType = child<QComboBox>(page, "m_cmbZoomType");
    auto* level = child<QSlider>(page, "m_hsTrackZoomLevel");
    QCOMPARE(zoomType->count(), 3);
    QCOMPARE(zoomType->currentIndex(), -1);
    QCOMPARE(level->value(), 5);
    // Only the level changes: the zoom type stays 7.
    level->setFocus();
    QTest::keyClick(level, Qt::Key_Down);
    QVERIFY(save(page));
    QJsonObject tracker = Json(m_device->ConfigText("MasterSlaveTrackerGlobal", 2));
    QCOMPARE(tracker.value("zoomType").toInt(), 7);
    QCOMPARE(tracker.value("trackZoomLevel").toInt(), 4);
    // The zoom type chosen: its value is written.
    choose(zoomType, 2);
    QVERIFY(save(page));
    tracker = Json(m_device->ConfigText("MasterSlaveTrackerGlobal", 2));
    QCOMPARE(tracker.value("zoomType").toInt(), 2);
    QCOMPARE(tracker.value("trackZoomLevel").toInt(), 4);
}

// --- the parking widget edited through its form ------------------------------------------------

void TestMasterSlaveTrafficPage::lanesEditedByMouseAndSaved()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    const QJsonArray lanesBefore = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("lanes").toArray();
    showTab(page, 1);
    auto* table = child<QTableWidget>(page, "m_tblLaneLineWidget");
    auto* view = child<QWidget>(page, "m_videoWidget_Lane");
    QCOMPARE(table->rowCount(), 3);
    // Deleting the second lane renumbers the third.
    selectRow(table, 1);
    click(page, "m_btnDeleteLaneLine");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Lane2"));
    // A new lane drawn by mouse.
    click(page, "m_btnAddLaneLine");
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("Lane3"));
    drawLane(view, 120);
    QVERIFY(!page->ParkingPage()->LaneShapes()->IsCurShapeDrawing());
    QVERIFY(save(page));
    QCOMPARE(texts(), QStringList{"Save Success!"});

    const QJsonObject global = Json(m_device->ConfigText("VideoAnalyseGlobal", 0));
    QCOMPARE(global.value("sceneName").toString(), QStringLiteral("Traffic"));
    const QJsonArray lanes = global.value("lanes").toArray();
    QCOMPARE(lanes.size(), 3);
    // Loaded lanes keep every field the device sent; the new one has its lines only.
    QCOMPARE(lanes.at(0), lanesBefore.at(0));
    QCOMPARE(lanes.at(1), lanesBefore.at(2));
    const QJsonObject added = lanes.at(2).toObject();
    QCOMPARE(added.value("leftLine").toArray().size(), 2);
    QCOMPARE(added.value("rightLine").toArray().size(), 2);
    QCOMPARE(QStringList(added.keys()), (QStringList{"leftLine", "rightLine"}));

    // Reloaded: three lanes again.
    page->ShowConfigPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && table->rowCount() == 3, 20000);
}

void TestMasterSlaveTrafficPage::regionsEditedByMouseAndSaved()
{
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    showTab(page, 2);
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    auto* view = child<QWidget>(page->ParkingPage(), "m_videoWidget_Detect");
    QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
    // A second detect region is refused; the detect region redrawn drops its exclude regions.
    click(page->ParkingPage(), "m_btnAddDetect");
    QCOMPARE(texts(), QStringList{"Only one detect region can be drawed!"});
    m_messages.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    click(page->ParkingPage(), "m_btnRedrawDetect");
    QCOMPARE(tree->topLevelItem(0)->childCount(), 0);
    drawRegion(view, {{40, 40}, {400, 40}, {400, 260}, {40, 260}});
    click(page->ParkingPage(), "m_btnAddExclude");
    drawRegion(view, {{60, 60}, {120, 60}, {120, 120}, {60, 120}});
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Exclude Region1"));
    QVERIFY(save(page));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                   .at(0).toObject();
    QCOMPARE(module.value("detectRegion").toArray().size(), 4);
    QCOMPARE(module.value("excludeRegions").toArray().size(), 1);
    // The object filter the user left alone is written as the device sent it.
    QCOMPARE(module.value("minSize").toObject().value("width").toInt(), 600);
    QCOMPARE(module.value("maxSize").toObject().value("width").toInt(), 1600);
    page->ShowConfigPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && tree->topLevelItemCount() == 1
                                 && tree->topLevelItem(0)->childCount() == 1, 20000);
}

// The device offers twelve exclude regions; the record holds ten.
void TestMasterSlaveTrafficPage::excludeRegionsStopAtRecordCapacity()
{
    QJsonObject caps = Json(m_device->CapsText("devVideoAnalyse.getCaps", 0));
    caps.insert("maxExcludeRegions", 12);
    QVERIFY(m_device->SetCapsText("devVideoAnalyse.getCaps", 0, Text(caps)));
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    showTab(page, 2);
    auto* tree = child<QTreeWidget>(page, "m_trDetectRegion");
    auto* view = child<QWidget>(page->ParkingPage(), "m_videoWidget_Detect");
    for (int i = tree->topLevelItem(0)->childCount(); i < 10; ++i) {
        click(page->ParkingPage(), "m_btnAddExclude");
        drawRegion(view, {{60 + 20 * i, 60}, {70 + 20 * i, 60}, {70 + 20 * i, 70}});
    }
    QCOMPARE(tree->topLevelItem(0)->childCount(), 10);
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

void TestMasterSlaveTrafficPage::parkingRuleTypesAddedAndSaved_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("regionName");
    QTest::addColumn<QStringList>("fields");   // the type's own values of a new rule
    QTest::newRow("retrograde") << "TrafficRetrograde" << "Detect Region" << QStringList{};
    QTest::newRow("parking") << "TrafficParking" << "Detect Region"
                             << QStringList{"delayTime=30", "parkingAllowedTime=60"};
    QTest::newRow("over yellow line") << "TrafficOverYellowLine" << "Detect Region" << QStringList{};
    QTest::newRow("parking detection") << "ParkingDetection" << "Parking Region" << QStringList{"minDuration=10"};
}

void TestMasterSlaveTrafficPage::parkingRuleTypesAddedAndSaved()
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
    KapRuleItem* item = page->ParkingPage()->RuleTable()->ItemAt(4);
    QCOMPARE(QIKapBaseConfigWidget::RuleTypeText(item->ruleType), typeName);
    QCOMPARE(item->shapes.size(), 1);
    QCOMPARE(item->shapes.first()->GetName(), regionName);
    // The filter choice shows for the parking detection only.
    QCOMPARE(child<QWidget>(page, "m_widObjFilterBG")->isVisible(), typeName == "ParkingDetection");
    drawRegion(view, {{50, 50}, {200, 50}, {200, 180}, {50, 180}});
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
        QCOMPARE(added.value(kv[0]).toInt(), kv[1].toInt());
    }
    if (typeName == "ParkingDetection" || typeName == "TrafficParking")
        QCOMPARE(added.value("objectTypes").toArray().at(0).toString(), QStringLiteral("Vehicle"));
    // Reloaded: the rule is there with its region.
    page->ShowConfigPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && table->rowCount() == 5, 20000);
    QCOMPARE(page->ParkingPage()->RuleTable()->ItemAt(4)->Name(), QStringLiteral("Rule1"));
}

void TestMasterSlaveTrafficPage::laneNumberChecks_data()
{
    QTest::addColumn<QList<int>>("retrogradeLanes");   // lane numbers of retrograde rules
    QTest::addColumn<int>("lanes");                     // lanes left on the device
    QTest::addColumn<QString>("message");               // empty: the save passes
    QTest::newRow("lanes 0 and 0") << QList<int>{0, 0} << 3 << "TrafficRetrograde exist the same lane number!";
    QTest::newRow("lanes 0 and -1") << QList<int>{0, -1} << 3 << "";
    QTest::newRow("lane 3 of three") << QList<int>{3} << 3 << "Retrograde1 lane number is not exist!";
    QTest::newRow("lane 2 of three") << QList<int>{2} << 3 << "";
    QTest::newRow("yellow line without lanes") << QList<int>{-1} << 0
                                               << "TrafficOverYellowLine need to draw a lane at least!";
}

void TestMasterSlaveTrafficPage::laneNumberChecks()
{
    QFETCH(QList<int>, retrogradeLanes);
    QFETCH(int, lanes);
    QFETCH(QString, message);
    editDeviceText("VideoAnalyseRule", 0, [&](QJsonObject& o) {
        QJsonArray rules = o.value("rules").toArray();
        const QJsonObject retrograde = rules.at(0).toObject();
        rules.removeAt(0);
        for (int i = 0; i < retrogradeLanes.size(); ++i) {
            QJsonObject rule = retrograde;
            rule.insert("name", QStringLiteral("Retrograde%1").arg(i + 1));
            if (retrogradeLanes[i] == 0)
                rule.remove("lane");
            else
                rule.insert("lane", retrogradeLanes[i]);
            rules.append(rule);
        }
        o.insert("rules", rules);
    });
    if (lanes == 0)
        editDeviceText("VideoAnalyseGlobal", 0, [](QJsonObject& o) { o.remove("lanes"); });
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(0);
    QVERIFY(page);
    const QString rulesBefore = m_device->ConfigText("VideoAnalyseRule", 0);
    const bool saved = save(page);
    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(texts(), QStringList{message.isEmpty() ? QStringLiteral("Save Success!") : message});
    if (!saved)
        QCOMPARE(m_device->ConfigText("VideoAnalyseRule", 0), rulesBefore);
}

// --- the slave plate widget --------------------------------------------------------------------

void TestMasterSlaveTrafficPage::plateHint_data()
{
    QTest::addColumn<QString>("stored");     // "-" for no stored hint
    QTest::addColumn<int>("shown");          // current item
    QTest::addColumn<int>("picked");         // item the user picks (-1: none)
    QTest::addColumn<QString>("written");    // "-": as stored
    const QString zhe = QString::fromUtf8("\xe6\xb5\x99");
    QTest::newRow("stored hint in the list") << zhe << 10 << -1 << "-";
    QTest::newRow("unknown hint kept") << QString::fromUtf8("\xe6\xb8\xaf") << -1 << -1 << "-";
    QTest::newRow("empty hint kept") << "" << -1 << -1 << "-";
    QTest::newRow("unknown hint replaced by the user") << QString::fromUtf8("\xe6\xb8\xaf") << -1 << 2
                                                        << PlateHintText(2);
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
    const QString before = m_device->ConfigText("VideoAnalyseGlobal", 1);
    QKapMasterSlaveTrafficEventConfigWidget* page = loadedPage(1);
    QVERIFY(page);
    auto* hints = child<QComboBox>(page, "m_cmbPlateHints");
    QCOMPARE(hints->count(), PlateHintCount());
    QCOMPARE(hints->currentIndex(), shown);
    if (picked >= 0)
        choose(hints, picked);
    QVERIFY(save(page));
    const QString after = m_device->ConfigText("VideoAnalyseGlobal", 1);
    if (written == "-") {
        QCOMPARE(after, before);
        return;
    }
    const QJsonObject global = Json(after);
    QCOMPARE(global.value("plateHints").toArray(), QJsonArray{written});
    // The rest of the record is as the device sent it.
    QJsonObject rest = global;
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
    QCOMPARE(slave->DetectShapes()->GetShapeCount(), 1);
    click(slave, "m_btnDeleteDetect");
    QVERIFY(!slave->DetectShape());
    click(slave, "m_btnAddDetect");
    click(slave, "m_btnAddDetect");
    QCOMPARE(slave->DetectShapes()->GetShapeCount(), 1);
    // Unfinished: the check refuses the save.
    QVERIFY(!save(page));
    QCOMPARE(texts(), QStringList{"Please complete detection drawing!"});
    m_messages.clear();
    drawRegion(view, {{40, 40}, {300, 40}, {300, 220}});
    QVERIFY(save(page));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 3)).value("modules").toArray()
                                   .at(0).toObject();
    QCOMPARE(module.value("detectRegion").toArray().size(), 3);
    QCOMPARE(module.value("sensitivity").toInt(), 5);
    // Reloaded: the region drawn.
    page->ShowConfigPage();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsLoadRunning() && slave->DetectShape()
                                 && slave->DetectShape()->GetPoints().size() >= 3, 20000);
}

QTEST_MAIN(TestMasterSlaveTrafficPage)
#include "tst_masterslavetrafficpage.moc"
