/*
 * Drives a settings widget against an emulated device and checks which configuration page it puts
 * up, what it tells the host and how it tears down. A request made through show() first displays
 * the load page; waitInfoLoaded() then runs the event loop until the config page appears or the
 * failure hint is set. Depending on the test, pages come from the real factory or from makers that
 * record the requested type and return a QTestConfigPage. Message boxes are captured by a
 * recorder, and device calls are read back from the fixture. Setup and teardown run around each
 * data row, so faults, makers and messages must not leak from one row to the next.
 */
#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "KapPageMaker.h"
#include "RealPlayPlatformMode.h"
#include "QKapMessageBox.h"
#include "QKapIPCConfig.h"
#include "QKapSDConfig.h"
#include "QKapSettingWidget.h"
#include "QTestConfigPage.h"

#include <QComboBox>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>

namespace {
// The variable is read on each call, also when makeWidget() falls back to its default argument. If
// it is unset the result is an empty string, and the tests that compare paths or copy forms from
// this directory have nothing to work with.
QString styleDir()
{
    return QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR"));
}
}  // namespace

class TestSettingWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showBeforeStyleWarns();
    void loadingPageShowsHintAndAnimation();
    void detectsTypeFromDevice_data();
    void detectsTypeFromDevice();
    void refusedOrUnknownDevice_data();
    void refusedOrUnknownDevice();
    void deviceConfigPages_data();
    void deviceConfigPages();
    void factoryPages_data();
    void factoryPages();
    void channelCountUnreadable();
    void plateAnalyseModeIsOptional();
    void incompletePageForm();
    void sharedDialogChecks_data();
    void sharedDialogChecks();
    void alarmOutputsNeedCompleteRuleDialog();
    void pageResultsReachHost();
    void repeatedShowKeepsOnePage();
    void pageNeverDeletedWhileLoading_data();
    void pageNeverDeletedWhileLoading();
    void destroyedDuringDeviceTask();
    void messageBoxOfDestroyedWidget();
    void webDeviceInfo_data();
    void webDeviceInfo();
    void styleGroups();
    void missingStyleFileStillLoadsForm();

private:
    QKapSettingWidget* makeWidget(const QString& style = styleDir(), const QString& file = QStringLiteral("KapSetting.qss"));
    // Passing another directory makes the test pages look for their forms there;
    // incompletePageForm uses an empty one to provoke a form failure.
    void installTestPages(const QString& formDir = QStringLiteral(KAP_TEST_FORMS_DIR));
    bool waitInfoLoaded(QKapSettingWidget* widget);
    QWidget* currentPage(QKapSettingWidget* widget) const;
    QString hint(QKapSettingWidget* widget) const;
    void show(QKapSettingWidget* widget, int type, int channel = 0);

    // Has to outlive m_widget, because a task started by the widget may still be inside a device
    // call when the widget is destroyed.
    std::unique_ptr<EmulatedDeviceFixture> m_device;
    // Filled by the recorder that init() installs, in the order in which the messages are raised.
    QList<KapMessageRecord> m_messages;
    // Gets one entry per page made by a test maker, so comparing the whole list proves both the
    // type and that no second page was made. Pages from the real factory leave no trace here.
    QList<int> m_madeTypes;
    // Declared last and therefore destroyed first, ahead of the lists and the device that its
    // pages and tasks may still touch.
    std::unique_ptr<QKapSettingWidget> m_widget;
};

// Starts with the "general" profile, which detection does not recognise. Tests that need a
// detectable device replace the fixture before they make a widget.
void TestSettingWidget::init()
{
    m_device.reset(new EmulatedDeviceFixture(QStringLiteral("general")));
    m_messages.clear();
    m_madeTypes.clear();
    // The recorder captures this object and stays registered globally, which is why cleanup() has
    // to take it out again.
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

// The order matters: the widget goes first, while makers, recorder and device still exist for
// whatever it does on the way out. The device goes last.
void TestSettingWidget::cleanup()
{
    m_widget.reset();
    // The range 0 to 20 covers the types 1 to 18 that installTestPages() registers. A maker left
    // behind would make factoryPages see a QTestConfigPage instead of the real class.
    for (int type = 0; type <= 20; ++type)
        SetKapPageMaker(type, {});
    SetKapMessageRecorder({});
    m_device.reset();
    // Checked after the widget is gone so that pages deleted by its destructor are counted too.
    QCOMPARE(QTestConfigPage::s_deletedWhileLoading.load(), 0);
}

// The widget stays owned by m_widget; callers get a plain pointer that is valid until the next
// reset. The style has to be set before a page is requested, otherwise the request ends in a
// warning, as showBeforeStyleWarns demonstrates.
QKapSettingWidget* TestSettingWidget::makeWidget(const QString& style, const QString& file)
{
    m_widget.reset(new QKapSettingWidget);
    m_widget->resize(800, 600);
    m_widget->SetViewStyle(style, file);
    m_widget->show();
    return m_widget.get();
}

void TestSettingWidget::installTestPages(const QString& formDir)
{
    for (int type = 1; type <= 18; ++type) {
        // formDir is captured by value because the maker runs later, from the event loop, when the
        // argument of installTestPages() no longer exists. The type is noted before the page is
        // built, so a page that is later rejected still shows up in m_madeTypes.
        SetKapPageMaker(type, [this, type, formDir](QWidget* parent) -> QIKapBaseConfigWidget* {
            m_madeTypes.append(type);
            return new QTestConfigPage(parent, formDir);
        });
    }
}

QWidget* TestSettingWidget::currentPage(QKapSettingWidget* widget) const
{
    return widget->findChild<QStackedWidget*>(QStringLiteral("m_kapStackedWidget"))->currentWidget();
}

QString TestSettingWidget::hint(QKapSettingWidget* widget) const
{
    return widget->findChild<QLabel*>(QStringLiteral("m_labLoadHint"))->text();
}

// Returns true for success and for failure alike; it only says that loading has ended. Callers
// must still look at the page or the hint to tell which it was. The hint is compared exactly, so
// this literal has to equal the widget's text, and false means neither happened within 10 seconds.
bool TestSettingWidget::waitInfoLoaded(QKapSettingWidget* widget)
{
    return QTest::qWaitFor([&] {
        return currentPage(widget)->objectName() == QLatin1String("m_kapConfigPage")
            || hint(widget) == QLatin1String("Loading Device Infomation Falied!");
    }, 10000);
}

void TestSettingWidget::show(QKapSettingWidget* widget, int type, int channel)
{
    // Index 0 carries id 11 and index 1 carries id 12, so a page asked for ChannelId(1) must
    // answer 12. The array ends with this helper while pages are asked only after loading, so the
    // tests depend on the values outliving it.
    long long ids[2] = {11, 12};
    widget->ShowKapSettingWidget(m_device->Login(), KapConfigType(type), channel, ids, 2);
}

void TestSettingWidget::showBeforeStyleWarns()
{
    QKapSettingWidget widget;
    // Drops the calls recorded so far, so the empty list expected at the end speaks only about
    // this request.
    m_device->ClearCalls();
    widget.ShowKapSettingWidget(m_device->Login(), KapConfigDetect, 0, nullptr, 0);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, int(KapMessageWarning));
    QCOMPARE(m_messages[0].text, QStringLiteral("Load Ui failed!"));
    QCOMPARE(m_messages[0].parent, nullptr);
    // A short turn of the event loop gives any wrongly started task the chance to reach the device
    // before the calls are checked.
    QTest::qWait(20);
    QVERIFY(m_device->Calls().empty());
}

void TestSettingWidget::loadingPageShowsHintAndAnimation()
{
    QKapSettingWidget* widget = makeWidget();
    // The delay holds the channel query back, so the load page is still current when the next
    // lines inspect its hint and animation. Without it a fast answer could switch the page first.
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Delay,
                       QStringLiteral("devVideoAnalyse.factory.getCollect"), 1, 5000);
    // Type 25 has no page, so the test ends with an empty config page and depends on no page
    // class.
    show(widget, 25);
    QCOMPARE(currentPage(widget)->objectName(), QStringLiteral("m_kapLoadPage"));
    QCOMPARE(hint(widget), QStringLiteral("Loading Device Infomation..."));
    QMovie* movie = widget->findChild<QLabel*>(QStringLiteral("m_labLoadMovie"))->movie();
    QVERIFY(movie);
    QCOMPARE(movie->fileName(), styleDir() + QStringLiteral("/load.gif"));
    QVERIFY(movie->isValid());
    QVERIFY(movie->frameCount() > 1);
    QCOMPARE(movie->state(), QMovie::Running);
    QVERIFY(waitInfoLoaded(widget));
    // The animation must stop once loading ends, otherwise it would keep running behind the config
    // page.
    QCOMPARE(movie->state(), QMovie::NotRunning);
}

// Pairs an emulated profile with the one type that detection must pick. Profiles may share a type:
// both traffic rows give 10, while the master-slave variant of traffic gives 12 and plain
// master-slave gives 7.
void TestSettingWidget::detectsTypeFromDevice_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("type");
    QTest::newRow("traffic") << "traffic" << 10;
    QTest::newRow("traffic dome") << "traffic-dome" << 10;
    QTest::newRow("people counter") << "people-counter" << 13;
    QTest::newRow("master-slave traffic") << "masterslave-traffic" << 12;
    QTest::newRow("master-slave") << "masterslave" << 7;
    QTest::newRow("multi-scene") << "multiscene" << 11;
    QTest::newRow("intelli-track speed dome") << "intellitrack-dome" << 4;
    QTest::newRow("plate") << "plate" << 8;
    QTest::newRow("face") << "face" << 2;
}

void TestSettingWidget::detectsTypeFromDevice()
{
    QFETCH(QString, profile);
    QFETCH(int, type);
    // Replaces the fixture from init() before any widget exists, so no widget holds a login of the
    // old one.
    m_device.reset(new EmulatedDeviceFixture(profile));
    QVERIFY(m_device->IsLoggedIn());
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    show(widget, KapConfigDetect);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(m_madeTypes, QList<int>({type}));
    const auto states = m_device->Calls(ZQEmuFunction::QueryDevState);
    // Detection may ask for the device state just once, with command 15 and a wait time of 1000; a
    // repeated query would fail here.
    QCOMPARE(int(states.size()), 1);
    QCOMPARE(states[0].command, 15);
    QCOMPARE(states[0].waitTime, 1000);
    if (auto* page = widget->findChild<QTestConfigPage*>()) {
        // The page gets the device's analysable channel count and the host's channel.
        QVERIFY(page->isVisible());
        QVERIFY(page->ChannelCount() >= 1);
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"))->count(), page->ChannelCount());
        QCOMPARE(page->ChannelId(1), 12LL);
        page->ClosePlayRegion();
    } else {
        // Pages that need the shared dialogs fail their checks while a dialog's form is incomplete.
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text, QStringLiteral("Load Ui failed!"));
    }
}

void TestSettingWidget::refusedOrUnknownDevice_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("stateFault");
    QTest::newRow("refused device type") << "storage" << false;
    QTest::newRow("type not in the table") << "general" << false;
    QTest::newRow("state query refused") << "traffic" << true;
}

// Covers three ways for detection to fail, all with the same visible result: the hint changes, the
// load page stays, and the host gets neither a message box nor a result signal.
void TestSettingWidget::refusedOrUnknownDevice()
{
    QFETCH(QString, profile);
    QFETCH(bool, stateFault);
    m_device.reset(new EmulatedDeviceFixture(profile));
    // The "traffic" profile is normally detected as type 10, so in this row the refused query
    // alone causes the failure.
    if (stateFault)
        m_device->AddFault(ZQEmuFunction::QueryDevState, ZQEmuFaultKind::Refuse);
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    QSignalSpy results(widget, &QKapSettingWidget::ReturnKapSettingResult);
    show(widget, KapConfigDetect);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(hint(widget), QStringLiteral("Loading Device Infomation Falied!"));
    QCOMPARE(currentPage(widget)->objectName(), QStringLiteral("m_kapLoadPage"));
    QVERIFY(m_madeTypes.isEmpty());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(results.size(), 0);
    // Detection failed before the channel count was asked for.
    QVERIFY(m_device->Calls(ZQEmuFunction::QueryCaps).empty());
}

// Types 15 and 20 share one class, so the class name alone cannot tell them apart; the test also
// compares configType().
void TestSettingWidget::deviceConfigPages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::newRow("smart IPC") << 15 << "QKapIPCConfig";
    QTest::newRow("speed dome") << 19 << "QKapSDConfig";
    QTest::newRow("network camera") << 20 << "QKapIPCConfig";
}

void TestSettingWidget::deviceConfigPages()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    QKapSettingWidget* widget = makeWidget();
    // The number set by the host ends up in the page's channel box, which is expected to hold 3
    // entries further down.
    widget->SetChannelNum(3);
    QSignalSpy results(widget, &QKapSettingWidget::ReturnKapSettingResult);
    m_device->ClearCalls();
    show(widget, type, 1);
    QVERIFY(waitInfoLoaded(widget));
    auto* page = widget->findChild<QKapDeviceConfigPage*>();
    QVERIFY(page);
    // The config page becomes current before the device page has finished its own reads, so its
    // labels and boxes can be compared only after this wait.
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    QVERIFY(page->isVisible());
    QCOMPARE(page->parentWidget()->objectName(), QStringLiteral("m_kapConfigPage"));
    QCOMPARE(page->configType(), type);
    QCOMPARE(page->channel(), 1);
    QCOMPARE(page->stylePath(), styleDir());
    QVERIFY(!page->styleSheet().isEmpty());
    QVERIFY(!page->dialogStyle().isEmpty());
    // The frame itself never asks the device here: the page's own reads come first.
    const auto calls = m_device->Calls();
    QVERIFY(!calls.empty());
    QCOMPARE(calls.front().function, ZQEmuFunction::QueryDevState);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("m_labDeviceType"))->text(), QStringLiteral("ZQ-IPC-General"));
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"))->count(), 3);

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnSave")), Qt::LeftButton);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnBack")), Qt::LeftButton);
    // Both results are expected directly after the clicks, without a wait, so the signals have to
    // arrive synchronously and in click order.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapSaveSuccess);
    QCOMPARE(results[1][0].value<KapSettingResult>(), KapReturnBack);

    // A new show replaces the page.
    show(widget, type, 0);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(widget->findChildren<QKapDeviceConfigPage*>().size(), 1);
}

void TestSettingWidget::factoryPages_data()
{
    // The page class of each configuration type that has a page in this module;
    // every other type (no factory row, or a row whose page is not built) has none.
    const QMap<int, QString> pages = {
        {1, QStringLiteral("QKapConfigWidget")},
        {2, QStringLiteral("QKapFaceConfigWidget")},
        {4, QStringLiteral("QKapIntelliTrackSDConfigWidget")},
        {16, QStringLiteral("QKapFaceDetectionConfigWidget")},
        {17, QStringLiteral("QKapFaceRecognitionConfigWidget")},
        {13, QStringLiteral("QKapPeopleCounterConfigWidget")},
        {7, QStringLiteral("QKapMasterSlaveConfigWidget")},
        {8, QStringLiteral("QKapPlateConfigWidget")},
        {9, QStringLiteral("QKapPlatePicConfigWidget")},
        {10, QStringLiteral("QKapTrafficEventConfigWidget")},
        {11, QStringLiteral("QKapMultiSceneTrafficEventConfigWidget")},
        {12, QStringLiteral("QKapMasterSlaveTrafficEventConfigWidget")},
        {14, QStringLiteral("QKapIntelliTrackTrafficEventConfigWidget")},
        {18, QStringLiteral("QKapATMConfigWidget")},
    };
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pageClass");
    // Types missing from the map get an empty class name from value(), which the test reads as "no
    // page": 3, 5, 6, 21 and 25. Types 15, 19 and 20 are left out because deviceConfigPages covers
    // them.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 21, 25})
        QTest::newRow(qPrintable(QString::number(type))) << type << pages.value(type);
}

// No test makers are installed here, so the pages are those of the real factory. The config page
// becomes current even for a type without a page; type 3, for example, ends with that page empty
// and no message.
void TestSettingWidget::factoryPages()
{
    QFETCH(int, type);
    QFETCH(QString, pageClass);
    QKapSettingWidget* widget = makeWidget();
    show(widget, type);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(currentPage(widget)->objectName(), QStringLiteral("m_kapConfigPage"));
    const QList<QIKapBaseConfigWidget*> shown = widget->findChildren<QIKapBaseConfigWidget*>();
    if (pageClass.isEmpty()) {
        // No page: nothing is shown and nothing is said (the host sees no page).
        QVERIFY(shown.isEmpty());
        QVERIFY(m_messages.isEmpty());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(QString::fromLatin1(shown.first()->metaObject()->className()), pageClass);
}

// Type 9 is passed explicitly, so detection plays no part. Two capability queries fail in
// different ways, one refused and one unanswered, and loading has to stop before a page is made.
void TestSettingWidget::channelCountUnreadable()
{
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, QStringLiteral("devVideoAnalyse.factory.getCollect"));
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::NoAnswer,
                       QStringLiteral("intelli.getVideoAnalyseDeviceChannels"));
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    show(widget, 9);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(hint(widget), QStringLiteral("Loading Device Infomation Falied!"));
    QVERIFY(m_madeTypes.isEmpty());
}

// In contrast to the channel count, a refused analyse mode must not stop the plate page. The query
// is expected as the second capability call, made for channel -1 rather than for the channel
// shown.
void TestSettingWidget::plateAnalyseModeIsOptional()
{
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, QStringLiteral("intelli.getCaps.AnalyseMode"));
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    show(widget, 8);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(currentPage(widget)->objectName(), QStringLiteral("m_kapConfigPage"));
    QCOMPARE(m_madeTypes, QList<int>({8}));
    const auto caps = m_device->Calls(ZQEmuFunction::QueryCaps);
    QVERIFY(caps.size() >= 2);
    QCOMPARE(QString::fromStdString(caps[1].name), QStringLiteral("intelli.getCaps.AnalyseMode"));
    QCOMPARE(caps[1].channel, -1);
}

void TestSettingWidget::incompletePageForm()
{
    // Must live until loading has ended, since the directory is removed when this object is
    // destroyed.
    QTemporaryDir empty;
    installTestPages(empty.path());
    QKapSettingWidget* widget = makeWidget();
    show(widget, 9);
    QVERIFY(waitInfoLoaded(widget));
    // The maker did run, so the page was built and then discarded because its form was missing.
    // What remains is one warning and a config page without a child page.
    QCOMPARE(m_madeTypes, QList<int>({9}));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, int(KapMessageWarning));
    QCOMPARE(m_messages[0].text, QStringLiteral("Load Ui failed!"));
    QCOMPARE(currentPage(widget)->objectName(), QStringLiteral("m_kapConfigPage"));
    QVERIFY(widget->findChildren<QTestConfigPage*>().isEmpty());
}

// Only the frame's own form and the message box form are copied. The test pages read their forms
// from KAP_TEST_FORMS_DIR, so a missing page can only come from the shared dialogs. Type 9 needs
// neither dialog and is shown; type 10 is made but rejected with one warning.
void TestSettingWidget::sharedDialogChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    // A style directory without the shared dialogs' forms: only types that
    // need neither dialog get their page.
    QTest::newRow("plate picture") << 9 << true;
    QTest::newRow("face detection") << 16 << true;
    QTest::newRow("general needs the rule dialog") << 1 << false;
    QTest::newRow("people counter needs the configuration dialog") << 13 << false;
    QTest::newRow("traffic event needs both") << 10 << false;
}

void TestSettingWidget::sharedDialogChecks()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    for (const char* file : {"QKapSettingWidget.ui", "QKapMessageBox.ui"})
        QVERIFY(QFile::copy(styleDir() + QLatin1Char('/') + QLatin1String(file), dir.filePath(QLatin1String(file))));
    installTestPages();
    QKapSettingWidget* widget = makeWidget(dir.path());
    show(widget, type);
    QVERIFY(waitInfoLoaded(widget));
    QCOMPARE(m_madeTypes, QList<int>({type}));
    QCOMPARE(currentPage(widget)->objectName(), QStringLiteral("m_kapConfigPage"));
    auto* page = widget->findChild<QTestConfigPage*>();
    QCOMPARE(page != nullptr, shown);
    if (shown) {
        QVERIFY(m_messages.isEmpty());
        page->ClosePlayRegion();
    } else {
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].text, QStringLiteral("Load Ui failed!"));
    }
}

// Builds the widget by hand because makeWidget() would set the style at once, and the port number
// has to arrive before that. The 3 is dropped, so the page later reports 0.
void TestSettingWidget::alarmOutputsNeedCompleteRuleDialog()
{
    m_widget.reset(new QKapSettingWidget);
    // Before the style is set the rule dialog has no form: nothing is stored.
    m_widget->SetAlarmOutPortNum(3);
    m_widget->SetViewStyle(styleDir(), QStringLiteral("KapSetting.qss"));
    show(m_widget.get(), KapConfigIPC);
    QVERIFY(waitInfoLoaded(m_widget.get()));
    auto* page = m_widget->findChild<QKapDeviceConfigPage*>();
    QVERIFY(page);
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("m_labAlarmOut"))->text(), QStringLiteral("0"));
}

void TestSettingWidget::pageResultsReachHost()
{
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    QSignalSpy results(widget, &QKapSettingWidget::ReturnKapSettingResult);
    show(widget, 9);
    QVERIFY(waitInfoLoaded(widget));
    auto* page = widget->findChild<QTestConfigPage*>();
    QVERIFY(page);
    // The page goes on loading after it is shown; the clicks wait until it has recorded
    // StartVideo.
    QVERIFY(QTest::qWaitFor([&] { return page->m_calls.contains(QStringLiteral("StartVideo")); }, 10000));
    QTest::mouseClick(page->m_btnSave, Qt::LeftButton);
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("m_btnBack")), Qt::LeftButton);
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapSaveSuccess);
    QCOMPARE(results[1][0].value<KapSettingResult>(), KapReturnBack);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QStringLiteral("Save Success!"));
    // No check follows these two calls; with a live page they only have to return.
    widget->CloseKapPlayRegion();
    widget->CloseKapVideo();
}

void TestSettingWidget::repeatedShowKeepsOnePage()
{
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    // The host switches twice before the event loop runs: only the last request shows.
    show(widget, 9);
    // Sleeps without running the event loop: the task of the first request may finish, but its
    // result cannot be delivered before the second request is made.
    QThread::msleep(20);
    show(widget, 16);
    QVERIFY(waitInfoLoaded(widget));
    // Leaves time for a late result of the first request, which would add a 9 to m_madeTypes or a
    // second page.
    QTest::qWait(50);
    QCOMPARE(m_madeTypes, QList<int>({16}));
    const auto pages = widget->findChildren<QTestConfigPage*>();
    QCOMPARE(pages.size(), 1);
    pages[0]->ClosePlayRegion();
}

// Names the three ways a page can be removed: a new request, a new style, and destruction of the
// widget.
void TestSettingWidget::pageNeverDeletedWhileLoading_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("show again") << "show";
    QTest::newRow("new style") << "style";
    QTest::newRow("widget destroyed") << "destroy";
}

// Holds a page load inside its task and then removes the page. The removal has to cancel the load
// and wait for it to end; deleting the page earlier would raise s_deletedWhileLoading.
void TestSettingWidget::pageNeverDeletedWhileLoading()
{
    QFETCH(QString, action);
    installTestPages();
    QKapSettingWidget* widget = makeWidget();
    show(widget, 9);
    QVERIFY(waitInfoLoaded(widget));
    auto* page = widget->findChild<QTestConfigPage*>();
    QVERIFY(page);
    // The page's next load is still inside its task when the page goes.
    QVERIFY(QTest::qWaitFor([&] { return page->m_calls.contains(QStringLiteral("StartVideo")); }, 10000));
    page->HoldLoad();
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    // Selecting the second channel starts another load, which stops at the hold set just before.
    // This needs at least two entries in the box.
    combo->setCurrentIndex(1);
    QVERIFY(page->WaitUntilLoadHeld(5000));
    // Copied before the page is removed; copies of a QFuture share their state, so the thread sees
    // the cancellation without asking the page.
    const QFuture<bool> future = page->LoadFuture();
    // The main thread is blocked while it removes the page, so another thread has to let the load
    // go. It does so only after the cancellation is visible, which proves that the removal cancels
    // first. If nothing cancelled the load, this loop would not end.
    std::thread release([page, future] {
        while (!future.isCanceled())
            std::this_thread::yield();
        page->ReleaseLoad();
    });
    if (action == QLatin1String("show"))
        show(widget, 9);
    else if (action == QLatin1String("style"))
        widget->SetViewStyle(styleDir(), QStringLiteral("KapSetting.qss"));
    else
        m_widget.reset();
    // Joined before the counter is read, and before the captured page pointer goes out of use.
    release.join();
    QCOMPARE(QTestConfigPage::s_deletedWhileLoading.load(), 0);
    if (action == QLatin1String("show"))
        QVERIFY(waitInfoLoaded(m_widget.get()));
}

// Destroys the widget while its task sits in a delayed device call. Returning from the reset
// without a crash is the main result; the final check confirms that the query really reached the
// device.
void TestSettingWidget::destroyedDuringDeviceTask()
{
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Delay,
                       QStringLiteral("devVideoAnalyse.factory.getCollect"), 1, 50000);
    QKapSettingWidget* widget = makeWidget();
    show(widget, 9);
    QVERIFY(currentPage(widget)->objectName() == QLatin1String("m_kapLoadPage"));
    // Wait until the task is inside the delayed call (it has taken its fault):
    // on a busy machine the pool may not have started it yet.
    QTRY_COMPARE_WITH_TIMEOUT(ZQEmu_PendingFaults(), 0, 30000);
    // The task still uses the widget's device accessor: destruction waits for it.
    m_widget.reset();
    QVERIFY(!m_device->Calls(ZQEmuFunction::QueryCaps).empty());
}

// The global message box belongs to the widget that was shown, so the pointer has to be null once
// that widget is gone. Otherwise a later message would use a dangling pointer.
void TestSettingWidget::messageBoxOfDestroyedWidget()
{
    QKapSettingWidget* widget = makeWidget();
    show(widget, 25);
    QVERIFY(g_pKapMessageBox);
    QCOMPARE(g_pKapMessageBox->parentWidget(), widget);
    QVERIFY(waitInfoLoaded(widget));
    m_widget.reset();
    QCOMPARE(g_pKapMessageBox, nullptr);
}

// Only a non-zero handle together with a non-empty list gives 1. The handles are written as 0L and
// 5L because the column type is long and Qt Test wants the exact type.
void TestSettingWidget::webDeviceInfo_data()
{
    QTest::addColumn<long>("handle");
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("flag");
    QTest::newRow("no platform") << 0L << QStringList() << 0;
    QTest::newRow("handle, empty list") << 5L << QStringList() << 0;
    QTest::newRow("handle and devices") << 5L << QStringList({"D1001"}) << 1;
    QTest::newRow("devices without handle") << 0L << QStringList({"D1001"}) << 0;
}

void TestSettingWidget::webDeviceInfo()
{
    QFETCH(long, handle);
    QFETCH(QStringList, devices);
    QFETCH(int, flag);
    QKapSettingWidget widget;
    // Starts from 7, a value that no row expects, so a call that leaves the flag untouched cannot
    // pass for one that writes 0.
    g_bPlatformPtz = 7;
    widget.SetWebDeviceInfo(handle, devices);
    QCOMPARE(g_bPlatformPtz, flag);
    // The flag is global and outlives the widget, so it is put back for the tests that follow.
    g_bPlatformPtz = 0;
}

// Traces three groups to their users: KapSetting joins A and B for the frame, KapSmartIPCConfig
// gives C to the page, and DeviceRuleConfig gives A to the page's dialogs.
void TestSettingWidget::styleGroups()
{
    QTemporaryDir dir;
    for (const char* form : {"QKapSettingWidget.ui", "QKapMessageBox.ui", "load.gif"})
        QVERIFY(QFile::copy(styleDir() + QLatin1Char('/') + QLatin1String(form), dir.filePath(QLatin1String(form))));
    QFile file(dir.filePath(QStringLiteral("test.qss")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("/*A*/\nQWidget#x { border-image: url(%1/a.png); } /* %1 */\n/*End Style*/\n"
               "/*B*/\nQLabel#y { color: red; } /* %2 */\n/*End Style*/\n"
               "/*C*/\nQLabel#z { color: blue; }\n/*End Style*/\n"
               "/*KapSetting=A,B*/\n/*KapSmartIPCConfig=C*/\n/*DeviceRuleConfig=A*/\n");
    // Closing flushes the text to disk before the widget opens the same file.
    file.close();

    QKapSettingWidget* widget = makeWidget(dir.path(), QStringLiteral("test.qss"));
    // Both %1 markers become the directory, even the one inside the comment, while the %2 from
    // section B stays. That only works if the directory is filled in once, after joining; filled
    // in per section, B's lowest marker would be %2 and would be replaced as well.
    const QString a = QStringLiteral("QWidget#x { border-image: url(%1/a.png); } /* %1 */\n").replace(QLatin1String("%1"), dir.path());
    QCOMPARE(widget->styleSheet(), a + QStringLiteral("QLabel#y { color: red; } /* %2 */\n"));
    show(widget, KapConfigIPC);
    QVERIFY(waitInfoLoaded(widget));
    auto* page = widget->findChild<QKapDeviceConfigPage*>();
    QVERIFY(page);
    QCOMPARE(page->styleSheet(), QStringLiteral("QLabel#z { color: blue; }\n"));
    QCOMPARE(page->dialogStyle(), a);
    QCOMPARE(page->stylePath(), dir.path());
}

// A missing style file only leaves the style sheets empty. The forms come from the directory
// itself, so the page still loads and no warning is raised.
void TestSettingWidget::missingStyleFileStillLoadsForm()
{
    QKapSettingWidget* widget = makeWidget(styleDir(), QStringLiteral("no-such-file.qss"));
    QCOMPARE(widget->styleSheet(), QString());
    show(widget, KapConfigSD);
    QVERIFY(waitInfoLoaded(widget));
    QVERIFY(m_messages.isEmpty());
    auto* page = widget->findChild<QKapDeviceConfigPage*>();
    QVERIFY(page);
    QCOMPARE(page->styleSheet(), QString());
}

// Creates a full QApplication, which the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestSettingWidget)
#include "tst_settingwidget.moc"
