/*
 * Drives a configuration page with a plate hint box and an analyse mode box against an emulated
 * device, and checks what it shows and what it writes. The fixture builds a harness with a
 * logged-in device and a host widget, then puts the page into that host and checks its UI. A test
 * prepares device content or a fault, opens the page on a channel, uses its boxes and buttons, and
 * reads the recorded messages and device texts. Content and faults have to be in place before
 * Open(), because the page takes its values from the device there.
 */
#include "PlatePageTestSupport.h"

#include "KapModuleWidgets.h"

#include "QKapPlatePicConfigWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>

class TestPlatePicPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();

    void loadSaveKeepsDeviceTexts_data();
    void loadSaveKeepsDeviceTexts();
    void storedValues_data();
    void storedValues();
    void faults_data();
    void faults();
    void hintChosenInItsList();

private:
    // Finds a part of the page by object name and type. Both must match the form, otherwise
    // findChild returns null.
    template <class T>
    T* child(const char* name) { return m_page->findChild<T*>(QLatin1String(name)); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    std::unique_ptr<PlatePageHarness> m_h;
    // Not owned here: the page is made with the harness's host as parent, and the pointer is
    // dropped after the harness in cleanup().
    QKapPlatePicConfigWidget* m_page = nullptr;
};

void TestPlatePicPage::init()
{
    // QtTest calls init() before each data row, so faults, messages and edited device texts of one
    // row do not reach the next.
    m_h.reset(new PlatePageHarness);
    QVERIFY(m_h->device->IsLoggedIn());
    m_page = new QKapPlatePicConfigWidget(m_h->host.get());
    m_page->SetViewStyle(PlateStyleDir(), QString());
    QVERIFY(m_page->CheckUI());
}

void TestPlatePicPage::cleanup()
{
    m_h.reset();
    m_page = nullptr;
}

void TestPlatePicPage::loadSaveKeepsDeviceTexts_data()
{
    QTest::addColumn<int>("channel");
    QTest::newRow("channel 1") << 0;
    QTest::newRow("channel 2") << 1;
}

void TestPlatePicPage::loadSaveKeepsDeviceTexts()
{
    QFETCH(int, channel);
    // Taken before the page opens, so the comparison at the end covers the load as well as the
    // save.
    const QStringList before = m_h->Texts(channel);
    QVERIFY(m_h->Open(m_page, channel));
    QCOMPARE(child<QComboBox>("m_cmbPlateHints")->count(), 31);
    // The channel index doubles as the expected mode: the device holds mode 0 on channel 0 and
    // mode 1 on channel 1.
    QCOMPARE(child<QComboBox>("m_cmbPlateAnalyseMode")->currentData().toInt(), channel);
    click("m_btnSave");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});
    QCOMPARE(m_h->Writes(QStringLiteral("VideoAnalyseGlobal")), 1);
    QCOMPARE(m_h->Writes(QStringLiteral("VideoAnalyseModule")), 1);
    QCOMPARE(m_h->Reads(QStringLiteral("VideoAnalyseRule")), 0);
    QCOMPARE(m_h->Texts(channel), before);
}

void TestPlatePicPage::hintChosenInItsList()
{
    // The popup of each box is a plain list view (the style sheet's item rules reach its rows).
    QVERIFY(m_h->Open(m_page, 0));
    auto* hints = child<QComboBox>("m_cmbPlateHints");
    // A known starting row: from row 0 one Key_Down reaches row 1, whatever hint the device had
    // stored.
    hints->setCurrentIndex(0);
    QTest::mouseClick(hints, Qt::LeftButton);
    QAbstractItemView* list = hints->view();
    QTRY_VERIFY(list->isVisible());
    // Compares the exact class. The view Qt gives a combo box by default is a subclass of
    // QListView with its own meta object, so a cast would accept it and this check does not.
    QCOMPARE(list->metaObject(), &QListView::staticMetaObject);
    QCOMPARE(list->model()->rowCount(), 31);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(hints->currentIndex(), 1);
    click("m_btnSave");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});
    const QJsonArray saved = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0).value(QStringLiteral("plateHints")).toArray();
    QCOMPARE(saved.first().toString(), QString(QChar(0x6CAA)));
    for (const char* name : {"m_cmbChls", "m_cmbPlateAnalyseMode"}) {
        auto* combo = child<QComboBox>(name);
        QTest::mouseClick(combo, Qt::LeftButton);
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(combo->view()->metaObject(), &QListView::staticMetaObject);
        // Closed by hand because nothing is chosen here; no popup is left open when the next box
        // is clicked.
        combo->hidePopup();
    }
}

void TestPlatePicPage::storedValues_data()
{
    QTest::addColumn<QString>("modules");     // the device's module text
    QTest::addColumn<QJsonValue>("hints");    // its plateHints (undefined: none)
    // The shown values are row indexes; -1 means that the box has no current item.
    QTest::addColumn<int>("shownMode");
    QTest::addColumn<int>("shownHint");
    QTest::addColumn<int>("pickMode");        // -1: no pick
    QTest::addColumn<QString>("savedModules");
    QTest::addColumn<QJsonValue>("savedHints");
    const QString zhe(QChar(0x6D59));
    const QString jing(QChar(0x4EAC));
    // Mode 7 and hint "AB" have no item, so both boxes show -1, and the save must return the
    // stored values instead of a default.
    QTest::newRow("unknown mode and hint kept")
        << R"({"modules":[{"analyseMode":7,"analyseModeValid":true}]})" << QJsonValue(QJsonArray{"AB"}) << -1 << -1
        << -1 << R"({"modules":[{"analyseMode":7,"analyseModeValid":true}]})" << QJsonValue(QJsonArray{"AB"});
    // Row 0 of both boxes is shown and saved. Mode 0 appears in the saved text as a missing
    // analyseMode key, next to analyseModeValid.
    QTest::newRow("no module: page defaults") << "{}" << QJsonValue(QJsonValue::Undefined) << 0 << 0 << -1
                                             << R"({"modules":[{"analyseModeValid":true}]})"
                                             << QJsonValue(QJsonArray{jing});
    // Without analyseModeValid the stored mode 1 does not count: row 0 is shown, and the save
    // drops analyseMode but keeps detectRegion.
    QTest::newRow("mode not set: car head")
        << R"({"modules":[{"analyseMode":1,"detectRegion":[{"x":5,"y":6}]}]})" << QJsonValue(QJsonArray{zhe}) << 0 << 10
        << -1 << R"({"modules":[{"analyseModeValid":true,"detectRegion":[{"x":5,"y":6}]}]})"
        << QJsonValue(QJsonArray{zhe});
    // The page edits the first module. The second keeps its analyseMode and gains no
    // analyseModeValid.
    QTest::newRow("car tail picked, other modules kept")
        << R"({"modules":[{"analyseModeValid":true},{"analyseMode":1}]})" << QJsonValue(QJsonArray{zhe}) << 0 << 10 << 1
        << R"({"modules":[{"analyseMode":1,"analyseModeValid":true},{"analyseMode":1}]})"
        << QJsonValue(QJsonArray{zhe});
}

void TestPlatePicPage::storedValues()
{
    QFETCH(QString, modules);
    QFETCH(QJsonValue, hints);
    QFETCH(int, shownMode);
    QFETCH(int, shownHint);
    QFETCH(int, pickMode);
    QFETCH(QString, savedModules);
    QFETCH(QJsonValue, savedHints);
    QVERIFY(m_h->device->SetConfigText(QStringLiteral("VideoAnalyseModule"), 0, modules));
    // Starts from the device's own record and replaces just plateHints, so lanes and nearDistance
    // hold real content for the checks at the end.
    QJsonObject global = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0);
    global.remove(QStringLiteral("plateHints"));
    if (!hints.isUndefined())
        global.insert(QStringLiteral("plateHints"), hints);
    QVERIFY(m_h->device->SetConfigText(QStringLiteral("VideoAnalyseGlobal"), 0, TextOf(global)));
    QVERIFY(m_h->Open(m_page, 0));
    QCOMPARE(child<QComboBox>("m_cmbPlateAnalyseMode")->currentIndex(), shownMode);
    QCOMPARE(child<QComboBox>("m_cmbPlateHints")->currentIndex(), shownHint);
    if (pickMode >= 0)
        child<QComboBox>("m_cmbPlateAnalyseMode")->setCurrentIndex(pickMode);
    click("m_btnApply");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});
    // A text comparison, so key order and left-out keys count too.
    QCOMPARE(m_h->device->ConfigText(QStringLiteral("VideoAnalyseModule"), 0), savedModules);
    const QJsonObject saved = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0);
    QCOMPARE(saved.value(QStringLiteral("plateHints")), savedHints);
    // The rest of the global record is written back as it came.
    QCOMPARE(saved.value(QStringLiteral("lanes")), global.value(QStringLiteral("lanes")));
    QCOMPARE(saved.value(QStringLiteral("nearDistance")), global.value(QStringLiteral("nearDistance")));
}

void TestPlatePicPage::faults_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("load global") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseGlobal"
                                 << "Load global configuration information failed!";
    QTest::newRow("load module") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseModule"
                                 << "Load module configuration information failed!";
    QTest::newRow("save global") << int(ZQEmuFunction::SetConfig) << "VideoAnalyseGlobal"
                                 << "Save global configuration information failed!";
    QTest::newRow("save module") << int(ZQEmuFunction::SetConfig) << "VideoAnalyseModule"
                                 << "Save module configuration information failed!";
}

void TestPlatePicPage::faults()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QStringList before = m_h->Texts(0);
    // Set before Open() so that a GetConfig fault meets the load. A SetConfig fault lets the load
    // pass and shows up at the save.
    m_h->device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, name);
    QVERIFY(m_h->Open(m_page, 0));
    if (function == int(ZQEmuFunction::GetConfig)) {
        // A refused read gives exactly one message, and the disabled save button keeps a
        // half-loaded page from being written.
        QCOMPARE(m_h->MessageTexts(), QStringList{message});
        QCOMPARE(m_h->messages[0].type, int(KapMessageWarning));
        QVERIFY(!child<QPushButton>("m_btnSave")->isEnabled());
        return;
    }
    // Sets a value of both records, so the save carries edited content and not just a round trip
    // of what was loaded.
    child<QComboBox>("m_cmbPlateHints")->setCurrentIndex(0);
    child<QComboBox>("m_cmbPlateAnalyseMode")->setCurrentIndex(1);
    click("m_btnSave");
    QVERIFY(m_h->MessageTexts().contains(message));
    QVERIFY(!m_h->MessageTexts().contains(QStringLiteral("Save Success!")));
    // Holds for both save rows: whichever of the two records is refused, the device texts must be
    // the ones from before the save.
    QCOMPARE(m_h->Texts(0), before);
}

// The class with Q_OBJECT sits in a .cpp, so its moc output is included below it; otherwise its
// meta object would be missing at link time.
QTEST_MAIN(TestPlatePicPage)
#include "tst_platepage_pic.moc"
