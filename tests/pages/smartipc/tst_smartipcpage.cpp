// The smart network camera page as a host opens it (the exported widget with
// the module's own page for the type), against the emulated smart camera:
// channel parity picks the sub-page, the face rule's enable and name, the
// device content the page does not show, the rule catalogue's limits, and
// the load's and save's faults with their messages.
#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapSettingWidget.h"
#include "QShapeDRectangular.h"
#include "QShapeOperator.h"
#include "QSmartIPCNormalWidget.h"
#include "ViewMouse.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QStringList kConfigs{"VideoAnalyseGlobal", "VideoAnalyseRule"};

struct HostedPage;
QSmartIPCNormalWidget* normal(const HostedPage& h);

struct HostedPage {
    EmulatedDeviceFixture device{QStringLiteral("smartipc")};
    QKapSettingWidget widget;
    QStringList messages;
    int channel = 0;

    HostedPage()
    {
        SetKapMessageRecorder([this](const KapMessageRecord& r) { messages << r.text; });
        widget.resize(1280, 860);
        widget.SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QStringLiteral("KapSetting.qss"));
        widget.SetModulePageForType(KapConfigSmartIPC, true);
        widget.show();
    }
    ~HostedPage()
    {
        widget.CloseKapPlayRegion();
        SetKapMessageRecorder({});
    }
    // Opens the page on the channel and waits for the end of its load (shown, or a message).
    bool Open(int chl)
    {
        channel = chl;
        long long ids[4] = {1000, 1001, 1002, 1003};
        widget.ShowKapSettingWidget(device.Login(), KapConfigSmartIPC, chl, ids, 4);
        return WaitLoaded();
    }
    bool WaitLoaded()
    {
        return QTest::qWaitFor([&] {
            QIKapBaseConfigWidget* p = page();
            QPushButton* save = find<QPushButton>("m_btnSave");
            return !messages.isEmpty() || (p && !p->IsLoadRunning() && save && save->isEnabled());
        }, 20000);
    }
    QIKapBaseConfigWidget* page() const { return widget.findChild<QIKapBaseConfigWidget*>(); }
    template <class T>
    T* find(const char* name) const
    {
        QIKapBaseConfigWidget* p = page();
        return p ? p->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void click(const char* name) const
    {
        QPushButton* button = find<QPushButton>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The rule tab, chosen on the tab bar (it joins the tabs when first chosen).
    void showRuleTab() const
    {
        QTabBar* bar = find<QTabWidget>("m_tabMainWidget")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(bar->count() - 1).center());
    }
    QString shownSubPage() const
    {
        auto* stack = find<QStackedWidget>("m_stackedConfigWidget");
        return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
    }
    QStringList texts() const
    {
        QStringList list;
        for (const QString& name : kConfigs)
            list << device.ConfigText(name, channel);
        return list;
    }
};

QSmartIPCNormalWidget* normal(const HostedPage& h)
{
    return h.page() ? h.page()->findChild<QSmartIPCNormalWidget*>() : nullptr;
}

}  // namespace

class TestSmartIPCPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName"))); }

    void loadThenSaveKeepsEveryText_data();
    void loadThenSaveKeepsEveryText();
    void channelParityPicksTheSubPage();
    void faceRuleEnableAndName();
    void faceRuleMadeWhenTheDeviceHasNone();
    void noFaceRuleInTheScene();
    void ruleDialogOnEachSubPage_data();
    void ruleDialogOnEachSubPage();
    void ruleTypesFollowTheirLimits();
    void sizeFilterShownFromTheDevice();
    void fourRulesPerType();
    void calibrationTestAfterASave();
    void loadFaults_data();
    void loadFaults();
};

// Channel 3 holds two face rules: the second is written back as it was.
void TestSmartIPCPage::loadThenSaveKeepsEveryText_data()
{
    QTest::addColumn<int>("channel");
    QTest::newRow("analytics channel") << 0;
    QTest::newRow("face channel") << 1;
    QTest::newRow("face channel with two face rules") << 3;
}

void TestSmartIPCPage::loadThenSaveKeepsEveryText()
{
    QFETCH(int, channel);
    HostedPage h;
    QVERIFY(h.Open(channel));
    QVERIFY(h.messages.isEmpty());
    const QStringList loaded = h.texts();
    h.device.ClearCalls();
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    QCOMPARE(h.texts(), loaded);
    // Both configurations are written on every channel; the module configuration never.
    QStringList written;
    for (const ZQEmuCall& call : h.device.Calls(ZQEmuFunction::SetConfig))
        written << QString::fromStdString(call.name);
    QCOMPARE(written, kConfigs);
}

void TestSmartIPCPage::channelParityPicksTheSubPage()
{
    HostedPage h;
    QVERIFY(h.Open(0));
    QCOMPARE(h.shownSubPage(), QStringLiteral("m_pgNormal"));
    // The editors found every widget they look for in the camera's form
    // (which has no object filter widgets and no detect region).
    QSmartIPCNormalWidget* sub = normal(h);
    QVERIFY(sub);
    QCOMPARE(sub->RuleTable()->MissingFormWidgets(), QStringList());
    QCOMPARE(sub->CalibrationTree()->MissingFormWidgets(), QStringList());
    h.showRuleTab();
    auto* rules = h.find<QTableWidget>("m_tblRulesWidget");
    QVERIFY(rules);
    // The cross line, cross region and video abnormal rules; the parking rule is not shown.
    QCOMPARE(rules->rowCount(), 3);
    auto* channels = h.find<QComboBox>("m_cmbChls");
    QVERIFY(channels);
    for (int next : {1, 2}) {
        h.channel = next;
        QTest::keyClick(channels, Qt::Key_Down);
        QVERIFY(h.WaitLoaded());
        QVERIFY(h.messages.isEmpty());
        QCOMPARE(h.shownSubPage(), next % 2 ? QStringLiteral("m_pgFace") : QStringLiteral("m_pgNormal"));
    }
    // Back on an analytics channel its own rules are read, not added to the old ones.
    QCOMPARE(rules->rowCount(), 8);
}

void TestSmartIPCPage::faceRuleEnableAndName()
{
    HostedPage h;
    QVERIFY(h.Open(3));
    auto* enable = h.find<QCheckBox>("m_ckFaceEnable");
    auto* name = h.find<QLineEdit>("m_edtFaceName");
    QVERIFY(enable && name);
    QVERIFY(enable->isChecked());
    QCOMPARE(name->text(), QStringLiteral("FaceDetection"));
    const QString global = h.device.ConfigText("VideoAnalyseGlobal", 3);
    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(5, enable->height() / 2));
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "_Door!");   // "!" is not a word character
    QCOMPARE(name->text(), QStringLiteral("FaceDetection_Door"));
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    const QJsonArray rules =
        QJsonDocument::fromJson(h.device.ConfigText("VideoAnalyseRule", 3).toUtf8()).object().value("rules").toArray();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).toObject().value("name").toString(), QStringLiteral("FaceDetection_Door"));
    QVERIFY(!rules.at(0).toObject().value("enable").toBool());
    // The second face rule stays as the device had it.
    QCOMPARE(rules.at(1).toObject().value("name").toString(), QStringLiteral("SecondFace"));
    QVERIFY(rules.at(1).toObject().value("enable").toBool());
    QCOMPARE(h.device.ConfigText("VideoAnalyseGlobal", 3), global);
}

void TestSmartIPCPage::faceRuleMadeWhenTheDeviceHasNone()
{
    HostedPage h;
    QVERIFY(h.device.SetConfigText("VideoAnalyseRule", 1, QStringLiteral("{}")));
    QVERIFY(h.Open(1));
    QVERIFY(h.messages.isEmpty());
    QVERIFY(h.find<QCheckBox>("m_ckFaceEnable")->isChecked());
    QCOMPARE(h.find<QLineEdit>("m_edtFaceName")->text(), QStringLiteral("FaceDetection"));
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    const QString rules = h.device.ConfigText("VideoAnalyseRule", 1);
    QVERIFY2(rules.contains(QLatin1String("\"type\":\"FaceDetection\"")), qPrintable(rules));
    QVERIFY2(rules.contains(QLatin1String("\"faceDetectValue\":60")), qPrintable(rules));
}

// The face channel's scene offers no face detection rule: one warning, no
// rule shown, and the device's rules are written back as they were.
void TestSmartIPCPage::noFaceRuleInTheScene()
{
    HostedPage h;
    QVERIFY(h.device.SetCapsText("devVideoAnalyse.getCaps", 1, h.device.CapsText("devVideoAnalyse.getCaps", 0)));
    QVERIFY(h.Open(1));
    QVERIFY(QTest::qWaitFor([&] { return h.page() && !h.page()->IsLoadRunning(); }, 5000));
    QTest::qWait(50);
    QCOMPARE(h.messages, QStringList("Rule is not exist!"));
    QVERIFY(!h.find<QCheckBox>("m_ckFaceEnable")->isChecked());
    QVERIFY(h.find<QLineEdit>("m_edtFaceName")->text().isEmpty());
    const QStringList loaded = h.texts();
    h.messages.clear();
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    QCOMPARE(h.texts(), loaded);
}

void TestSmartIPCPage::ruleDialogOnEachSubPage_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("analytics rule") << 0 << "m_btnRuleConfig" << "m_listObjectTypeWidget"
                                    << QStringList{"Human", "Vehicle"};
    QTest::newRow("face rule") << 1 << "m_btnFaceConfig" << "m_listFaceTypeWidget" << QStringList{"Normal"};
}

// The shared rule dialog opens on the current rule with the scene's names;
// accepted, it writes its alarm part (for the camera's one channel) into that
// rule only.
void TestSmartIPCPage::ruleDialogOnEachSubPage()
{
    QFETCH(int, channel);
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(QStringList, offered);
    HostedPage h;
    QVERIFY(h.Open(channel));
    if (channel % 2 == 0)
        h.showRuleTab();
    const QStringList loaded = h.texts();
    QStringList shown;
    bool opened = false;
    QTimer::singleShot(0, &h.widget, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        opened = dialog != nullptr;
        if (!dialog)
            return;
        if (auto* names = dialog->findChild<QListWidget*>(list))
            for (int i = 0; i < names->count(); ++i)
                shown << names->item(i)->data(Qt::UserRole).toString();
        QTest::mouseClick(dialog->findChild<QPushButton*>("m_btnOK"), Qt::LeftButton);
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->reject();
    });
    h.click(button.toLatin1().constData());
    QVERIFY(opened);
    QCOMPARE(shown, offered);
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    QCOMPARE(h.texts().first(), loaded.first());
    // The dialog's alarm part was told of the camera's one channel.
    const QJsonArray rules =
        QJsonDocument::fromJson(h.texts().last().toUtf8()).object().value("rules").toArray();
    const QJsonArray before =
        QJsonDocument::fromJson(loaded.last().toUtf8()).object().value("rules").toArray();
    QCOMPARE(rules.size(), before.size());
    const QJsonObject rule = rules.at(0).toObject();
    QCOMPARE(rule.value("name"), before.at(0).toObject().value("name"));
    QCOMPARE(rule.value("eventHandler").toObject().value("channelCount").toInt(), 1);
    for (int i = 1; i < rules.size(); ++i)
        QCOMPARE(rules.at(i), before.at(i));
}

// The channel holds a video abnormal rule: a new rule cannot be one, its own row keeps the type.
void TestSmartIPCPage::ruleTypesFollowTheirLimits()
{
    HostedPage h;
    QVERIFY(h.Open(0));
    h.showRuleTab();
    auto* rules = h.find<QTableWidget>("m_tblRulesWidget");
    auto* types = h.find<QComboBox>("m_cmbRuleType");
    QVERIFY(rules && types);
    const QString abnormal = QIKapBaseConfigWidget::RuleTypeText(19);
    const QString heatMap = QIKapBaseConfigWidget::RuleTypeText(351);
    const QString fight = QIKapBaseConfigWidget::RuleTypeText(14);
    rules->setCurrentCell(2, 0);
    QVERIFY(types->findText(abnormal) >= 0);
    h.click("m_btnAddRule");
    QCOMPARE(rules->rowCount(), 4);
    QCOMPARE(types->findText(abnormal), -1);
    QVERIFY(types->findText(heatMap) >= 0);
    // A type of the scene that this camera's catalogue does not make is not offered.
    QCOMPARE(types->findText(fight), -1);

    // The new rule becomes a heat map (no shape, no object type), chosen with the keys.
    const int target = types->findText(heatMap);
    while (types->currentIndex() < target)
        QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(types->currentText(), heatMap);
    QCOMPARE(normal(h)->RuleShapes()->GetShapeCount(), 0);
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    const QJsonArray saved =
        QJsonDocument::fromJson(h.device.ConfigText("VideoAnalyseRule", 0).toUtf8()).object().value("rules").toArray();
    QCOMPARE(saved.size(), 5);   // the three shown, the new one, the parking rule kept
    QJsonObject made;
    for (const QJsonValue& v : saved)
        if (v.toObject().value("type").toString() == QLatin1String("HeatMap"))
            made = v.toObject();
    QCOMPARE(made.value("enable").toBool(), true);
    QVERIFY(!made.contains("objectTypes"));
    QVERIFY(!made.value("name").toString().isEmpty());
    // One heat map per channel: a further new rule cannot be one.
    h.messages.clear();
    h.click("m_btnAddRule");
    QCOMPARE(rules->rowCount(), 5);
    QCOMPARE(types->findText(heatMap), -1);
}

// Channel 2 holds four cross line rules and two left and two taken-away
// object rules (one limit for both): a new rule can be none of these types,
// while each existing rule keeps its own type in its box.
void TestSmartIPCPage::fourRulesPerType()
{
    HostedPage h;
    QVERIFY(h.Open(2));
    h.showRuleTab();
    auto* rules = h.find<QTableWidget>("m_tblRulesWidget");
    auto* types = h.find<QComboBox>("m_cmbRuleType");
    QVERIFY(rules && types);
    QCOMPARE(rules->rowCount(), 8);
    const QString line = QIKapBaseConfigWidget::RuleTypeText(2);
    const QString left = QIKapBaseConfigWidget::RuleTypeText(5);
    const QString taken = QIKapBaseConfigWidget::RuleTypeText(277);
    QVERIFY(types->findText(line) >= 0);   // the first row is a cross line rule
    QCOMPARE(types->findText(left), -1);
    h.click("m_btnAddRule");
    QCOMPARE(rules->rowCount(), 9);
    QVERIFY(h.messages.isEmpty());
    for (const QString& type : {line, left, taken})
        QVERIFY2(types->findText(type) < 0, qPrintable(type));
    QCOMPARE(types->currentText(), QIKapBaseConfigWidget::RuleTypeText(3));
}

// The cross line rule's size filter (frame 4095 x 4095, largest 1200 x 2000,
// smallest 200 x 400) over the rule view, after the rule's own line.
void TestSmartIPCPage::sizeFilterShownFromTheDevice()
{
    HostedPage h;
    QVERIFY(h.Open(0));
    h.showRuleTab();
    auto* normal = h.page()->findChild<QSmartIPCNormalWidget*>();
    QVERIFY(normal);
    QShapeOperator* shapes = normal->RuleShapes();
    QCOMPARE(shapes->GetShapeCount(), 2);
    auto* filter = qobject_cast<QShapeDRectangular*>(shapes->GetShape(1));
    QVERIFY(filter);
    QCOMPARE(filter->GetName(), QStringLiteral("Size Filter"));
    const QList<QPoint> outer = filter->GetRectPoints();
    const QList<QPoint> inner = filter->GetInnerRect()->GetRectPoints();
    QVERIFY(outer.size() >= 2 && inner.size() >= 2);
    auto* view = h.find<QWidget>("m_videoWidget_Rule");
    QVERIFY(view && view->width() > 0);
    const double wide = qAbs(outer.at(1).x() - outer.at(0).x()) / double(view->width());
    const double narrow = qAbs(inner.at(1).x() - inner.at(0).x()) / double(view->width());
    QVERIFY2(qAbs(wide - 1200.0 / 4095) < 0.02, qPrintable(QString::number(wide)));
    QVERIFY2(qAbs(narrow - 200.0 / 4095) < 0.02, qPrintable(QString::number(narrow)));
    // The rule with the video abnormal type has no shape at all.
    auto* rules = h.find<QTableWidget>("m_tblRulesWidget");
    rules->setCurrentCell(2, 0);
    QCOMPARE(shapes->GetShapeCount(), 0);
}

// A calibration edit makes the test wait for a save; the page's save (the
// global configuration only carries the calibration) lets it run.
void TestSmartIPCPage::calibrationTestAfterASave()
{
    HostedPage h;
    QVERIFY(h.Open(0));
    auto* tree = h.find<QTreeWidget>("m_trCalibDetail");
    QVERIFY(tree && tree->topLevelItemCount() == 3);
    QTreeWidgetItem* last = tree->topLevelItem(2);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(last).center());
    h.click("m_btnDeleteCalib");
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* first = tree->topLevelItem(0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(first).center());
    h.click("m_btnTestVerCalib");
    QCOMPARE(h.messages, QStringList("Please save configuration first!"));

    h.messages.clear();
    const QString before = h.device.ConfigText("VideoAnalyseGlobal", 0);
    h.click("m_btnSave");
    QCOMPARE(h.messages, QStringList("Save Success!"));
    const QString after = h.device.ConfigText("VideoAnalyseGlobal", 0);
    QVERIFY(after != before);
    // The scene options stay as the device had them.
    QVERIFY(after.contains(QLatin1String("\"jitter\":10")));
    QVERIFY(after.contains(QLatin1String("\"sceneName\":\"Normal\"")));

    h.messages.clear();
    h.device.ClearCalls();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(first).center());
    h.click("m_btnTestVerCalib");
    QVERIFY(h.messages.isEmpty());
    auto* view = h.find<QWidget>("m_videoWidget_Calib");
    QVERIFY(view);
    ViewMouse::PlaceAt(view, QPoint(100, 120));
    ViewMouse::PlaceAt(view, QPoint(100, 220));
    ViewMouse::PlaceAt(view, QPoint(105, 225), Qt::RightButton);
    bool tested = false;
    for (const ZQEmuCall& call : h.device.Calls(ZQEmuFunction::AnalyseMethod))
        tested = tested || call.name == "devVideoAnalyse.testCalibrateWithScreenPoints";
    QVERIFY(tested);
}

void TestSmartIPCPage::loadFaults_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("analytics capabilities") << int(ZQEmuFunction::QueryCaps) << "devVideoAnalyse.getCaps"
                                           << "Load video analyse capability set failed!";
    // Not answered: the page loads, its rule dialog offers the time schedule only.
    QTest::newRow("alarm capabilities") << int(ZQEmuFunction::QueryCaps) << "eventManager.getCaps" << "";
    QTest::newRow("global") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseGlobal"
                            << "Load global configuration information failed!";
    QTest::newRow("rules") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseRule"
                           << "Load rule configuration information failed!";
}

void TestSmartIPCPage::loadFaults()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(QString, message);
    HostedPage h;
    h.device.AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, name);
    h.Open(0);
    QCOMPARE(h.messages, message.isEmpty() ? QStringList() : QStringList(message));
}

QTEST_MAIN(TestSmartIPCPage)
#include "tst_smartipcpage.moc"
