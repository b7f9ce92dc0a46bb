/*
 * Drives the plate configuration page through its real widgets and checks what ends up in the
 * device's stored JSON texts and in the messages shown. A test usually edits the stored records
 * first, opens a channel, acts with mouse, keys or combo boxes, clicks Save and reads the records
 * back through the harness. The harness, the dialog, the page and the analyse mode are members
 * rebuilt by init() for every test row, so no row sees another's edits. A newly added shape takes
 * points only after a draw pass, hence the repeated sequence of Add button, pass() and drawLine().
 */
#include "PlatePageTestSupport.h"

#include "KapModuleWidgets.h"

#include "KapPlateHints.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPlateConfigWidget.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRegion.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QRawFont>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {
const QString kZhe = QString(QChar(0x6D59));   // the stored hint of channel 0
}

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. init() and cleanup() run around every single row, not just around every function.
class TestPlatePage : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first init(), so the registration is done by the time makePage() loads
    // a form.
    void initTestCase() { RegisterKapModuleWidgets(); }
    void init();
    void cleanup();

    void hintList();
    void hintsHaveAFont();
    void storedHint_data();
    void storedHint();
    void distances_data();
    void distances();
    void loadShowsDevice();
    void formLoadedAgain();
    void preLineAndLanesByMouse();
    void savesPreLineInEveryLane();
    void deletedLaneTakesItsFields_data();
    void deletedLaneTakesItsFields();
    void checkOrder_data();
    void checkOrder();
    void analyseModeLeavesRulesAlone();
    void loadSaveKeepsDeviceTexts_data();
    void loadSaveKeepsDeviceTexts();
    void scheduleRewritesOnlyRecognitionRule();
    void missingRuleCreatedWithDefaults();
    void loadFaults_data();
    void loadFaults();
    void saveFaults_data();
    void saveFaults();

private:
    QKapPlateConfigWidget* makePage();
    // True does not mean that every read succeeded: loadFaults() expects true with a refused read
    // and finds the fault in the messages. Stored records have to be edited before this call for
    // the page to show them.
    bool open(int channel) { return m_h->Open(m_page, channel); }
    // The name and T must both match a widget of the form; findChild gives null otherwise, and the
    // callers use the result directly.
    template <class T>
    T* child(const char* name) { return m_page->findChild<T*>(QLatin1String(name)); }
    // Sends a press and a release through the button's own event handling, so a disabled button
    // does not react, just as for a user.
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    // Chooses a tab by its tab bar, as the user does (the detect tab's
    // widgets join the page when it is first chosen).
    void showTab(int index);
    // One draw pass of an editor, as the player makes: an empty shape that
    // is current starts being drawn.
    static void pass(QShapeOperator* op);
    // Clicks the points in turn. Two points complete a pre-line and four complete a lane (two
    // lines of two points); a region also needs a right click afterwards.
    void drawLine(QDrawWidget* view, const QList<QPoint>& pts);
    // Changes the stored global record of a channel in place: reads it, lets edit alter the object
    // and writes the whole object back, so keys that edit leaves alone survive.
    void setGlobal(int channel, const std::function<void(QJsonObject&)>& edit);

    std::unique_ptr<PlatePageHarness> m_h;
    std::unique_ptr<QConfigDialog> m_dialog;
    // Plain pointer that this class never deletes; the page is constructed on the harness's host
    // widget.
    QKapPlateConfigWidget* m_page = nullptr;
    // The page holds the address of this variable, so a test can set it after init() and before
    // open(). With 0 the page reads and saves the rule record; the tests that use 1 or 2 expect no
    // write to it.
    int m_nAnalyseMode = 0;
};

// The order matters: makePage() uses the harness's host and the dialog, so both must exist first.
// A failed check returns at once, and QTest then skips the test function for that row.
void TestPlatePage::init()
{
    m_h.reset(new PlatePageHarness);
    QVERIFY(m_h->device->IsLoggedIn());
    m_dialog.reset(new QConfigDialog);
    m_dialog->SetViewStyle(PlateStyleDir(), QString());
    QVERIFY(m_dialog->IsValid());
    m_nAnalyseMode = 0;
    m_page = makePage();
    QVERIFY(m_page);
}

void TestPlatePage::cleanup()
{
    // The harness, on whose host the page was built, goes before the dialog, because the page was
    // handed a raw pointer to that dialog.
    m_h.reset();
    m_dialog.reset();
    m_page = nullptr;
}

// Returns null when the form did not load properly, which init() turns into a failed check. The
// style is set before CheckUI() because it is what brings in the form.
QKapPlateConfigWidget* TestPlatePage::makePage()
{
    auto* page = new QKapPlateConfigWidget(m_h->host.get());
    page->SetViewStyle(PlateStyleDir(), QString());
    if (!page->CheckUI())
        return nullptr;
    page->SetTimeConfigDialog(m_dialog.get());
    page->SetAnalyseModeRef(&m_nAnalyseMode);
    return page;
}

void TestPlatePage::pass(QShapeOperator* op)
{
    // The pixels are thrown away; the call matters for the change of state it causes in the
    // operator. The image is declared before the painter so that the painter is destroyed first,
    // as QPainter requires of its device.
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    // Draw() takes its drawing target as an integer, so the painter's address is passed through
    // qintptr, which is wide enough to hold a pointer.
    op->Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
}

void TestPlatePage::drawLine(QDrawWidget* view, const QList<QPoint>& pts)
{
    // The list must hold at least one point, since first() may not be called on an empty list.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pts.first());
    for (int i = 1; i < pts.size(); ++i) {
        // The pointer goes to a spot one pixel off and then onto the point itself, so the last
        // move before the click is a real change of position that ends exactly on the point.
        QTest::mouseMove(view, pts[i] + QPoint(1, 1));
        QTest::mouseMove(view, pts[i]);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pts[i]);
    }
}

void TestPlatePage::setGlobal(int channel, const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject global = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), channel);
    edit(global);
    // A failed QVERIFY in a helper marks the test as failed but returns from the helper alone; the
    // calling test carries on to its next line.
    QVERIFY(m_h->device->SetConfigText(QStringLiteral("VideoAnalyseGlobal"), channel, TextOf(global)));
}

void TestPlatePage::hintList()
{
    QComboBox combo;
    // This leftover entry shows that filling clears the combo first: without clearing, the first
    // round would count 32 items instead of 31, and the second round 63.
    combo.addItem(QStringLiteral("stale"));
    for (int fill = 0; fill < 2; ++fill) {
        FillPlateHints(&combo);
        QCOMPARE(combo.count(), 31);
        QCOMPARE(combo.currentIndex(), 0);
    }
    QCOMPARE(combo.itemText(0), QString(QChar(0x4EAC)));
    QCOMPARE(combo.itemText(10), kZhe);
    // U+6D59 is 0110 110101 011001 in binary, which UTF-8 packs into the three bytes E6 B5 99.
    QCOMPARE(combo.itemText(10).toUtf8(), QByteArray("\xE6\xB5\x99"));
    QCOMPARE(combo.itemText(30), QString(QChar(0x65B0)));
    // The items carry no user data, so the text is what a stored hint can be matched by.
    QVERIFY(!combo.itemData(5).isValid());
    // A stored hint is matched by its UTF-8 text.
    ShowPlateHint(&combo, "\xE6\xB5\x99", 1);
    QCOMPARE(combo.currentIndex(), 10);
}

void TestPlatePage::hintsHaveAFont()
{
    // The hint combo draws the province characters with whatever font has
    // them; without one each shows as an empty box. The set-up script
    // installs one.
    QString missing;
    // Starts with every hint character and lets each font family strike out those it can draw.
    // What is left at the end is drawn by no family, so the coverage may be spread over several
    // fonts.
    for (int i = 0; i < PlateHintCount(); ++i)
        missing += PlateHintText(i);
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : families) {
        const QRawFont raw = QRawFont::fromFont(QFont(family), QFontDatabase::SimplifiedChinese);
        QString left;
        for (const QChar c : std::as_const(missing)) {
            // A family that yields no valid raw font strikes out nothing.
            if (!raw.isValid() || !raw.supportsCharacter(c))
                left += c;
        }
        // Replaced after the inner loop, because that loop is still iterating over the old string.
        missing = left;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no font for %1 (families: %2)")
                                               .arg(missing, families.join(QLatin1Char(',')))));
}

void TestPlatePage::storedHint_data()
{
    // A QJsonValue column can tell a missing key (Undefined) from an array that holds an empty
    // string, and the two rows expect different results.
    QTest::addColumn<QJsonValue>("stored");     // the device's plateHints (undefined: none)
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("pick");              // item the user picks, -1 none
    QTest::addColumn<QJsonValue>("saved");
    const QString jing(QChar(0x4EAC));
    const QString yu(QChar(0x6E1D));
    QTest::newRow("known") << QJsonValue(QJsonArray{kZhe}) << 10 << -1 << QJsonValue(QJsonArray{kZhe});
    // A hint that is not in the list shows as index -1, nothing selected. Saving without a pick
    // must then leave the stored text as it was instead of replacing it with a listed one.
    QTest::newRow("unknown kept") << QJsonValue(QJsonArray{"AB"}) << -1 << -1 << QJsonValue(QJsonArray{"AB"});
    QTest::newRow("empty kept") << QJsonValue(QJsonArray{""}) << -1 << -1 << QJsonValue(QJsonArray{""});
    // The page edits the first hint alone: picking item 3 turns the first entry into the new
    // character, while the second entry "AB" stays in the array.
    QTest::newRow("second hint kept") << QJsonValue(QJsonArray{kZhe, "AB"}) << 10 << 3
                                      << QJsonValue(QJsonArray{yu, "AB"});
    QTest::newRow("unknown replaced") << QJsonValue(QJsonArray{"AB"}) << -1 << 3 << QJsonValue(QJsonArray{yu});
    // With no key stored the combo stands on item 0, and saving writes that character although the
    // user picked nothing.
    QTest::newRow("none: first province") << QJsonValue(QJsonValue::Undefined) << 0 << -1
                                          << QJsonValue(QJsonArray{jing});
}

void TestPlatePage::storedHint()
{
    QFETCH(QJsonValue, stored);
    QFETCH(int, shown);
    QFETCH(int, pick);
    QFETCH(QJsonValue, saved);
    setGlobal(0, [&](QJsonObject& g) {
        // The key is removed in every row, so the Undefined row really leaves the record without
        // it.
        g.remove(QStringLiteral("plateHints"));
        if (!stored.isUndefined())
            g.insert(QStringLiteral("plateHints"), stored);
    });
    QVERIFY(open(0));
    auto* hints = child<QComboBox>("m_cmbPlateHints");
    QCOMPARE(hints->count(), 31);
    QCOMPARE(hints->currentIndex(), shown);
    if (pick >= 0)
        hints->setCurrentIndex(pick);
    click("m_btnSave");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});
    QCOMPARE(m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0).value(QStringLiteral("plateHints")), saved);
}

void TestPlatePage::showTab(int index)
{
    QTabBar* bar = child<QTabWidget>("m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    // Confirms that the click landed on the wanted tab; the widget lookups that follow depend on
    // it.
    QCOMPARE(child<QTabWidget>("m_tabMainWidget")->currentIndex(), index);
}

void TestPlatePage::distances_data()
{
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("stored");
    // Distances are stored in hundredths, and these values punish truncation: 0.29 * 100 is
    // 28.999999999999996 in double arithmetic, which a plain cast to int makes 28 instead of 29.
    // 0.57, 1.15 and 2.55 also fall just below the whole number; 2.50 is exact.
    QTest::newRow("0.29") << 0.29 << 29;
    QTest::newRow("0.57") << 0.57 << 57;
    QTest::newRow("1.15") << 1.15 << 115;
    QTest::newRow("2.55") << 2.55 << 255;
    QTest::newRow("2.50") << 2.50 << 250;
}

void TestPlatePage::distances()
{
    QFETCH(double, shown);
    QFETCH(int, stored);
    QCOMPARE(QKapPlateConfigWidget::DistanceToStored(shown), stored);
    // QCOMPARE on doubles allows a tiny relative difference, so this asks for the same distance
    // and not for identical bits.
    QCOMPARE(QKapPlateConfigWidget::StoredToDistance(stored), shown);
    // Stored near distance shown; far distance entered and stored.
    setGlobal(0, [&](QJsonObject& g) { g.insert(QStringLiteral("nearDistance"), stored); });
    QVERIFY(open(0));
    // Needed before the spin boxes are looked up, because they are not yet children of the page
    // until this tab has been chosen.
    showTab(1);
    QCOMPARE(child<QDoubleSpinBox>("m_dspNearDistance")->value(), shown);
    auto* far = child<QDoubleSpinBox>("m_dspFarDistance");
    far->clear();
    // Typed as keys with two decimals, such as "2.50", so the spin box's own parsing is tested
    // along with the conversion on saving.
    QTest::keyClicks(far, QString::number(shown, 'f', 2));
    QCOMPARE(far->value(), shown);
    click("m_btnSave");
    const QJsonObject global = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0);
    QCOMPARE(global.value(QStringLiteral("nearDistance")).toInt(), stored);
    QCOMPARE(global.value(QStringLiteral("farDistance")).toInt(), stored);
}

void TestPlatePage::loadShowsDevice()
{
    QVERIFY(open(0));
    auto* list = child<QListWidget>("m_listLaneLineWidget");
    // One row for the pre-line plus one for each of the three lanes. Rows and shapes share their
    // order: row 0 is the pre-line and row n is lane n.
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->item(0)->text(), QStringLiteral("PreLine"));
    QCOMPARE(list->item(3)->text(), QStringLiteral("Lane3"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(m_page->PreLineCount(), 1);
    QCOMPARE(m_page->LaneCount(), 3);
    QCOMPARE(m_page->LaneOperator()->GetShapeCount(), 4);
    QCOMPARE(m_page->LaneOperator()->GetCurShape()->GetName(), QStringLiteral("PreLine"));
    QVERIFY(m_page->DetectRegion());
    QCOMPARE(m_page->DetectRegion()->GetName(), QStringLiteral("Detect Region"));
    QCOMPARE(m_page->DetectRegion()->GetMaxPointNum(), 10);   // the device's region limit
    QCOMPARE(child<QComboBox>("m_cmbPlateHints")->currentText(), kZhe);
    QCOMPARE(child<QComboBox>("m_cmbPlateAnalyseMode")->currentText(), QStringLiteral("car head"));
    QVERIFY(child<QPushButton>("m_btnTimeSetting")->isVisible());
    QCOMPARE(QByteArray(m_page->RecognitionRule().ruleName), QByteArray("PlateRecognition"));
    QCOMPARE(m_page->RecognitionRule().timeSections[0].beginHour, 6);
    // A row picked in the list makes its shape current, and the shape the row.
    list->setCurrentRow(2);
    QCOMPARE(m_page->LaneOperator()->GetCurShape()->GetName(), QStringLiteral("Lane2"));
    m_page->LaneOperator()->SetCurShape(m_page->LaneOperator()->GetShape(3));
    QCOMPARE(list->currentRow(), 3);
    // The tab picks the view that shows the video; the region can be drawn anew.
    auto* tabs = child<QTabWidget>("m_tabMainWidget");
    showTab(1);
    QCOMPARE(child<QDoubleSpinBox>("m_dspCameraHeight")->value(), 6.5);
    QCOMPARE(child<QDoubleSpinBox>("m_dspNearDistance")->value(), 11.5);
    click("m_btnRedrawDetect");
    // Redraw empties the existing region and starts drawing without an explicit pass() in between,
    // unlike the Add buttons.
    QVERIFY(m_page->DetectRegion()->GetPoints().isEmpty());
    QVERIFY(m_page->DetectOperator()->IsCurShapeDrawing());
    // The schedule button opens the shared dialog on its schedule page.
    m_dialog->SetConfigMode(1);
    bool shown = false;
    // Queued before the click because the click does not return while the dialog is open. The
    // timer fires in the dialog's own event loop, notes that it is visible and closes it; without
    // this the test would hang.
    QTimer::singleShot(0, m_dialog.get(), [&] {
        shown = m_dialog->isVisible();
        m_dialog->reject();
    });
    click("m_btnTimeSetting");
    QVERIFY(shown);
    // The mode was set to 1 beforehand, so a 0 here must come from the button's handler.
    QCOMPARE(m_dialog->GetConfigMode(), 0);
    QVERIFY(m_h->MessageTexts().isEmpty());
    // Channel 1 reads the car tail and two lanes.
    QVERIFY(m_h->Load(m_page, [&] { child<QComboBox>("m_cmbChls")->setCurrentIndex(1); }));
    // Loading another channel also brings the page back to the first tab.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(list->count(), 3);
    QCOMPARE(m_page->LaneOperator()->GetShapeCount(), 3);
    QCOMPARE(child<QComboBox>("m_cmbPlateAnalyseMode")->currentText(), QStringLiteral("car tail"));
}

void TestPlatePage::formLoadedAgain()
{
    // A second style replaces the form; the page works on the new one.
    m_page->SetViewStyle(PlateStyleDir(), QString());
    QVERIFY(m_page->CheckUI());
    // A single list widget means that the first form was removed and not merely covered; otherwise
    // the lookup by name could find a widget of the old form.
    QCOMPARE(m_page->findChildren<QListWidget*>().size(), 1);
    QVERIFY(open(0));
    QCOMPARE(child<QListWidget>("m_listLaneLineWidget")->count(), 4);
    auto* view = child<QDrawWidget>("m_videoWidget_Lane");
    // The view of the new form must be joined to the page's lane operator, or the mouse clicks
    // below would draw nothing.
    QCOMPARE(view->GetShapeOperator(), m_page->LaneOperator());
    click("m_btnAddLaneLine");
    pass(m_page->LaneOperator());
    drawLine(view, {{40, 40}, {30, 200}, {120, 40}, {130, 200}});
    QCOMPARE(m_page->LaneOperator()->GetCurShape()->GetDrawState(), eDrawFinished);
    QCOMPARE(m_page->LaneCount(), 4);
}

void TestPlatePage::preLineAndLanesByMouse()
{
    setGlobal(0, [](QJsonObject& g) { g.remove(QStringLiteral("lanes")); });
    QVERIFY(open(0));
    auto* list = child<QListWidget>("m_listLaneLineWidget");
    auto* view = child<QDrawWidget>("m_videoWidget_Lane");
    // The pre-line has no record of its own: it is stored inside the lanes, so removing them
    // empties the whole list.
    QCOMPARE(list->count(), 0);
    QShapeOperator* op = m_page->LaneOperator();

    click("m_btnAddLaneLine");
    pass(op);
    drawLine(view, {{40, 40}, {30, 200}, {120, 40}, {130, 200}});
    QCOMPARE(op->GetCurShape()->GetDrawState(), eDrawFinished);
    // The pre-line is added after a lane and still takes row 0, which moves the lane down to row
    // 1.
    click("m_btnAddPreLine");
    // While the pre-line is drawn, the list keeps its row.
    pass(op);
    // One click leaves the line unfinished, which is the state the next steps need.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(20, 150));
    QVERIFY(op->IsCurShapeDrawing());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(list->item(0)->isSelected());
    click("m_btnAddLaneLine");   // ignored while drawing
    QCOMPARE(list->count(), 2);
    drawLine(view, {{20, 150}, {300, 150}});
    QCOMPARE(list->item(0)->text(), QStringLiteral("PreLine"));
    QVERIFY(!op->IsCurShapeDrawing());

    click("m_btnAddPreLine");
    // The comparison covers the complete list of messages, so it also shows that the Add click
    // ignored during drawing raised none.
    QCOMPARE(m_h->MessageTexts(), QStringList{"Outrun max preline number!"});
    QCOMPARE(m_h->messages[0].type, int(KapMessageWarning));
    for (int lane = 2; lane <= 8; ++lane) {
        click("m_btnAddLaneLine");
        pass(op);
        // Keeps the lanes apart: lane 2 spans x 140 to 155, lane 3 starts at 160, and lane 8 ends
        // at 275. With the lane drawn earlier this makes eight.
        const int x = 20 * lane + 100;
        drawLine(view, {{x, 40}, {x, 200}, {x + 15, 40}, {x + 15, 200}});
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Lane%1").arg(lane));
    }
    click("m_btnAddLaneLine");
    QCOMPARE(m_h->MessageTexts().last(), QStringLiteral("Outrun max lane number!"));
    // Eight lanes and the pre-line; the refused ninth lane left neither a row nor a shape behind.
    QCOMPARE(list->count(), 9);
    QCOMPARE(op->GetShapeCount(), 9);

    // Deleting the second lane renumbers the ones after it.
    list->setCurrentRow(3);
    // The pointer is kept across the deletion of the lane before it, to show that the same shape
    // object is renamed from Lane3 to Lane2 and not replaced by a new one.
    QIShapeBase* third = op->GetCurShape();
    QCOMPARE(third->GetName(), QStringLiteral("Lane3"));
    list->setCurrentRow(2);
    click("m_btnDeleteLaneLine");
    QCOMPARE(list->count(), 8);
    QCOMPARE(m_page->LaneCount(), 7);
    QCOMPARE(list->item(2)->text(), QStringLiteral("Lane2"));
    QCOMPARE(third->GetName(), QStringLiteral("Lane2"));
    QCOMPARE(op->GetShapeCount(), 8);
    // Redraw empties the current shape and draws it anew.
    list->setCurrentRow(0);
    click("m_btnRedrawLaneLine");
    QVERIFY(op->IsCurShapeDrawing());
    drawLine(view, {{25, 160}, {310, 160}});
    list->setCurrentRow(0);
    click("m_btnDeleteLaneLine");
    QCOMPARE(m_page->PreLineCount(), 0);
    // Without a pre-line the lanes move up one row, so row 0 is now the first lane, whose name
    // does not change.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Lane1"));
}

void TestPlatePage::savesPreLineInEveryLane()
{
    // Both records start as empty objects, so whatever is checked after saving was put there by
    // the page and not carried over from the device.
    for (const char* name : {"VideoAnalyseGlobal", "VideoAnalyseModule"})
        QVERIFY(m_h->device->SetConfigText(QLatin1String(name), 0, QStringLiteral("{}")));
    QVERIFY(open(0));
    QShapeOperator* op = m_page->LaneOperator();
    auto* view = child<QDrawWidget>("m_videoWidget_Lane");
    click("m_btnAddPreLine");
    pass(op);
    drawLine(view, {{20, 150}, {300, 150}});
    for (int lane = 0; lane < 3; ++lane) {
        click("m_btnAddLaneLine");
        pass(op);
        // The lanes start at x 40, 100 and 160 and are 50 wide, so neighbours are 10 apart.
        const int x = 60 * lane + 40;
        drawLine(view, {{x, 40}, {x, 200}, {x + 50, 40}, {x + 50, 200}});
    }
    child<QTabWidget>("m_tabMainWidget")->setCurrentIndex(1);
    auto* detect = child<QDrawWidget>("m_videoWidget_Detect");
    click("m_btnAddDetect");
    pass(m_page->DetectOperator());
    drawLine(detect, {{30, 30}, {300, 30}, {300, 200}, {30, 200}});
    // The right click ends the region. Its number of points is open, so unlike a lane it does not
    // finish by itself after the fourth click.
    QTest::mouseClick(detect, Qt::RightButton, Qt::NoModifier, QPoint(30, 200));
    QCOMPARE(m_page->DetectRegion()->GetDrawState(), eDrawFinished);
    click("m_btnSave");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});

    // Gives the expected JSON for points drawn in a view, using that view's own conversion to
    // device coordinates. The points come in by value because ConvertPoints() changes the list in
    // place.
    auto device = [&](QDrawWidget* v, QList<QPoint> pts) {
        v->ConvertPoints(&pts, 1);
        QJsonArray out;
        for (const QPoint& p : pts)
            out.append(QJsonObject{{"x", p.x()}, {"y", p.y()}});
        return out;
    };
    const QJsonObject global = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0);
    QCOMPARE(global.value(QStringLiteral("sceneName")).toString(), QStringLiteral("Traffic"));
    const QJsonArray lanes = global.value(QStringLiteral("lanes")).toArray();
    QCOMPARE(lanes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject lane = lanes[i].toObject();
        // The line was drawn once, yet each lane must carry its own full copy of it together with
        // the valid flag.
        QCOMPARE(lane.value(QStringLiteral("preLineValid")).toBool(), true);
        QCOMPARE(lane.value(QStringLiteral("preLine")).toArray(), device(view, {{20, 150}, {300, 150}}));
        const int x = 60 * i + 40;
        const QJsonArray left = lane.value(QStringLiteral("leftLine")).toArray();
        const QJsonArray right = lane.value(QStringLiteral("rightLine")).toArray();
        QCOMPARE(left.size(), 2);
        QCOMPARE(right.size(), 2);
        // Which drawn line is the left one is the lane shape's business.
        const bool leftFirst = left[0].toObject().value(QStringLiteral("x")).toInt()
            < right[0].toObject().value(QStringLiteral("x")).toInt();
        // Holds the first point of each side, ordered by x. For the second lane these are the
        // converted points (100, 40) and (150, 40); the lower ends are not compared.
        const QJsonArray tops = leftFirst ? QJsonArray({left[0], right[0]}) : QJsonArray({right[0], left[0]});
        QCOMPARE(tops, device(view, {{x, 40}, {x + 50, 40}}));
    }
    const QJsonObject module = m_h->Json(QStringLiteral("VideoAnalyseModule"), 0)
                                   .value(QStringLiteral("modules")).toArray().first().toObject();
    QCOMPARE(module.value(QStringLiteral("detectRegion")).toArray(),
             device(detect, {{30, 30}, {300, 30}, {300, 200}, {30, 200}}));
    QCOMPARE(module.value(QStringLiteral("analyseModeValid")).toBool(), true);
}

void TestPlatePage::deletedLaneTakesItsFields_data()
{
    QTest::addColumn<int>("deleted");   // 1-based lane deleted through the list
    QTest::newRow("first lane") << 1;
    QTest::newRow("second lane") << 2;
    QTest::newRow("third lane") << 3;
}

// Checks that deleting a lane removes its own stored record and not just the last one. If the page
// matched lanes to records merely by position at save time, the remaining lanes would end up with
// a neighbour's fields.
void TestPlatePage::deletedLaneTakesItsFields()
{
    QFETCH(int, deleted);
    // Lanes 101 to 103 with fields the page does not edit, each its own.
    QJsonArray stored;
    setGlobal(0, [&stored](QJsonObject& global) {
        stored = global.value(QStringLiteral("lanes")).toArray();
        QCOMPARE(stored.size(), 3);
        for (int i = 0; i < stored.size(); ++i) {
            QJsonObject lane = stored[i].toObject();
            // Numbers 101 to 103 differ from the positions 1 to 3, so any renumbering on save
            // would show. Deleting the second lane must leave 101 and 103.
            lane.insert(QStringLiteral("number"), 101 + i);
            lane.insert(QStringLiteral("leftLineType"), i + 1);
            lane.insert(QStringLiteral("directions"), QJsonArray{i == 1 ? "TurnLeft" : "Straight"});
            stored[i] = lane;
        }
        global.insert(QStringLiteral("lanes"), stored);
    });
    QVERIFY(open(0));
    auto* list = child<QListWidget>("m_listLaneLineWidget");
    QCOMPARE(list->count(), 4);
    // The lane number serves directly as the row because row 0 holds the pre-line; in the stored
    // array the same lane sits at deleted - 1.
    QListWidgetItem* item = list->item(deleted);
    QCOMPARE(item->text(), QStringLiteral("Lane%1").arg(deleted));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    QCOMPARE(list->currentRow(), deleted);
    click("m_btnDeleteLaneLine");
    QCOMPARE(list->count(), 3);
    click("m_btnSave");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});

    // The kept lanes are written whole, lines and fields together, in order.
    QJsonArray expected = stored;
    expected.removeAt(deleted - 1);
    const QJsonArray saved = m_h->Json(QStringLiteral("VideoAnalyseGlobal"), 0).value(QStringLiteral("lanes")).toArray();
    QCOMPARE(saved, expected);
}

void TestPlatePage::checkOrder_data()
{
    QTest::addColumn<QStringList>("breaks");
    QTest::addColumn<QString>("message");
    // Each row breaks one or more conditions, and the message belongs to the one checked first.
    // Together the rows fix the order: lane drawing, pre-line, lanes, detect drawing, region.
    QTest::newRow("lane drawing") << QStringList{"laneDrawing", "noPreLine", "noRegion"} << "Please complete drawing!";
    QTest::newRow("no pre-line") << QStringList{"noPreLine", "noLanes", "noRegion"} << "Please add preline!";
    QTest::newRow("no lane") << QStringList{"noLanes", "detectDrawing"} << "Please add lane line!";
    QTest::newRow("detect drawing") << QStringList{"detectDrawing"} << "Please complete detection drawing!";
    QTest::newRow("no region") << QStringList{"noRegion"} << "Please draw detect region!";
}

void TestPlatePage::checkOrder()
{
    QFETCH(QStringList, breaks);
    QFETCH(QString, message);
    QVERIFY(open(0));
    const QStringList before = m_h->Texts(0);
    auto* list = child<QListWidget>("m_listLaneLineWidget");
    // Deletions come before any unfinished drawing is begun, since the list and the Add button do
    // not respond normally while a lane shape is being drawn.
    if (breaks.contains("noPreLine")) {
        list->setCurrentRow(0);
        click("m_btnDeleteLaneLine");
    }
    if (breaks.contains("noLanes")) {
        while (m_page->LaneCount() > 0) {
            // Deletes from the end of the list, so a pre-line in row 0 is left standing for the
            // rows that break only the lanes.
            list->setCurrentRow(list->count() - 1);
            click("m_btnDeleteLaneLine");
        }
    }
    if (breaks.contains("noRegion") || breaks.contains("detectDrawing")) {
        showTab(1);
        click("m_btnDeleteDetect");
    }
    // The device's region is already gone at this point. A new one gets a single click and stays
    // unfinished, so the drawing message must win over the one for a missing region.
    if (breaks.contains("detectDrawing")) {
        click("m_btnAddDetect");
        pass(m_page->DetectOperator());
        QTest::mouseClick(child<QDrawWidget>("m_videoWidget_Detect"), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    }
    if (breaks.contains("laneDrawing")) {
        click("m_btnAddLaneLine");
        pass(m_page->LaneOperator());
        QTest::mouseClick(child<QDrawWidget>("m_videoWidget_Lane"), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    }
    // Drops the calls made while loading, so the check below sees just those caused by the two
    // buttons.
    m_h->device->ClearCalls();
    for (const char* button : {"m_btnApply", "m_btnSave"}) {
        m_h->messages.clear();
        click(button);
        QCOMPARE(m_h->MessageTexts(), QStringList{message});
        QCOMPARE(m_h->messages[0].type, int(KapMessageWarning));
    }
    // Looks at the calls as well as the texts: writing back an identical record would leave the
    // texts equal and go unnoticed otherwise.
    QVERIFY(m_h->device->Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(m_h->Texts(0), before);
}

void TestPlatePage::analyseModeLeavesRulesAlone()
{
    // Takes effect because the page reads the mode through the address it was given; it has to be
    // set before open().
    m_nAnalyseMode = 2;
    const QStringList before = m_h->Texts(0);
    QVERIFY(open(0));
    QVERIFY(!child<QPushButton>("m_btnTimeSetting")->isVisible());
    QCOMPARE(m_h->Reads(QStringLiteral("VideoAnalyseRule")), 0);
    child<QComboBox>("m_cmbPlateAnalyseMode")->setCurrentIndex(1);
    click("m_btnSave");
    QCOMPARE(m_h->MessageTexts(), QStringList{"Save Success!"});
    QCOMPARE(m_h->Writes(QStringLiteral("VideoAnalyseGlobal")), 1);
    QCOMPARE(m_h->Writes(QStringLiteral("VideoAnalyseModule")), 1);
    // The total equals the two writes counted above, so no other record was written.
    QCOMPARE(m_h->device->Calls(ZQEmuFunction::SetConfig).size(), std::size_t(2));
    const QStringList after = m_h->Texts(0);
    QCOMPARE(after[0], before[0]);
    // The combo changes one record only. The global record is written too, yet its text stays the
    // same, so saving an unedited record must reproduce it exactly.
    QVERIFY(after[1] != before[1]);
    QCOMPARE(after[2], before[2]);
}

void TestPlatePage::loadSaveKeepsDeviceTexts_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("trafficLanes");
    QTest::newRow("channel 1, recognition rule") << 0 << 0 << false;
    QTest::newRow("channel 2, car tail") << 1 << 1 << false;
    QTest::newRow("channel 1, analyse mode set") << 0 << 2 << false;
    // Lane fields the traffic pages set, and lanes past the page's eight.
    QTest::newRow("channel 1, traffic lanes") << 0 << 0 << true;
}

void TestPlatePage::loadSaveKeepsDeviceTexts()
{
    QFETCH(int, channel);
    QFETCH(int, mode);
    QFETCH(bool, trafficLanes);
    m_nAnalyseMode = mode;
    if (trafficLanes) {
        setGlobal(channel, [](QJsonObject& global) {
            QJsonArray lanes = global.value(QStringLiteral("lanes")).toArray();
            QVERIFY(!lanes.isEmpty());
            const QJsonObject first = lanes.first().toObject();
            // Fills up with copies of the first lane to ten, two more than the page can show. The
            // two extra lanes must still be there after saving.
            while (lanes.size() < 10)
                lanes.append(first);
            for (int i = 0; i < lanes.size(); ++i) {
                QJsonObject lane = lanes[i].toObject();
                lane.insert(QStringLiteral("number"), i + 1);
                lane.insert(QStringLiteral("leftLineType"), 2);
                lane.insert(QStringLiteral("directions"), QJsonArray{QStringLiteral("Straight")});
                lanes[i] = lane;
            }
            global.insert(QStringLiteral("lanes"), lanes);
        });
    }
    if (channel == 1) {
        // With a recognition rule there as well, nothing is added either.
        QJsonObject rules = m_h->Json(QStringLiteral("VideoAnalyseRule"), 1);
        QJsonArray list = rules.value(QStringLiteral("rules")).toArray();
        list.append(QJsonObject{{"type", "CrossLineDetection"}, {"name", "Plate"}});
        rules.insert(QStringLiteral("rules"), list);
        QVERIFY(m_h->device->SetConfigText(QStringLiteral("VideoAnalyseRule"), 1, TextOf(rules)));
    }
    const QStringList before = m_h->Texts(channel);
    // Without this, two empty texts would compare equal at the end and the test would pass without
    // checking anything.
    for (const QString& text : before)
        QVERIFY(!text.isEmpty());
    QVERIFY(open(channel));
    for (const char* button : {"m_btnApply", "m_btnSave"})
        click(button);
    QCOMPARE(m_h->MessageTexts(), QStringList({"Save Success!", "Save Success!"}));
    // Apply and Save each write the record once. The second write starts from whatever the first
    // left in the page, so a change that appears only on repeated saving is caught as well.
    QCOMPARE(m_h->Writes(QStringLiteral("VideoAnalyseGlobal")), 2);
    QCOMPARE(m_h->Writes(QStringLiteral("VideoAnalyseRule")), mode == 0 ? 2 : 0);
    QCOMPARE(m_h->Texts(channel), before);
}

void TestPlatePage::scheduleRewritesOnlyRecognitionRule()
{
    QVERIFY(open(0));
    const QJsonArray before = m_h->Json(QStringLiteral("VideoAnalyseRule"), 0).value(QStringLiteral("rules")).toArray();
    QCOMPARE(before.size(), 3);
    // The schedule dialog edits the page's copy of the rule in place.
    auto& rule = const_cast<tagRuleRecord&>(m_page->RecognitionRule());
    // The sections lie in one flat array, day after day, so this index is the first section of the
    // second day. That is days[1][0] in the JSON compared below.
    rule.timeSections[KAP_SECTIONS_PER_DAY].beginHour = 8;
    click("m_btnSave");
    const QJsonArray after = m_h->Json(QStringLiteral("VideoAnalyseRule"), 0).value(QStringLiteral("rules")).toArray();
    QCOMPARE(after.size(), 3);
    QCOMPARE(after[0], before[0]);
    QCOMPARE(after[2], before[2]);
    // Qt's JSON objects and arrays are values: reading a nested one yields a copy. Each level
    // therefore has to be put back into its parent after the change, from the section up to the
    // rule.
    QJsonObject expected = before[1].toObject();
    QJsonObject week = expected.value(QStringLiteral("timeSections")).toObject();
    QJsonArray days = week.value(QStringLiteral("days")).toArray();
    QJsonArray monday = days[1].toArray();
    QJsonObject first = monday[0].toObject();
    first.insert(QStringLiteral("beginHour"), 8);
    monday[0] = first;
    days[1] = monday;
    week.insert(QStringLiteral("days"), days);
    expected.insert(QStringLiteral("timeSections"), week);
    QCOMPARE(after[1].toObject(), expected);
}

void TestPlatePage::missingRuleCreatedWithDefaults()
{
    const QJsonArray before = m_h->Json(QStringLiteral("VideoAnalyseRule"), 1).value(QStringLiteral("rules")).toArray();
    QCOMPARE(before.size(), 1);
    QVERIFY(open(1));
    // This channel has no recognition rule, so the page fills its copy with defaults at load; the
    // device gets the rule only on saving.
    QCOMPARE(QByteArray(m_page->RecognitionRule().ruleName), QByteArray("Rule1"));
    click("m_btnSave");
    const QJsonArray after = m_h->Json(QStringLiteral("VideoAnalyseRule"), 1).value(QStringLiteral("rules")).toArray();
    QCOMPARE(after.size(), 2);
    QCOMPARE(after[0], before[0]);
    const QJsonObject added = after[1].toObject();
    QCOMPARE(added.value(QStringLiteral("type")).toString(), QStringLiteral("CrossLineDetection"));
    QCOMPARE(added.value(QStringLiteral("name")).toString(), QStringLiteral("Rule1"));
    QCOMPARE(added.value(QStringLiteral("enable")).toBool(), true);
    const QJsonArray days = added.value(QStringLiteral("timeSections")).toObject().value(QStringLiteral("days")).toArray();
    QCOMPARE(days.size(), 7);
    // The object has no begin keys, and the disabled sections have no enable key either. The
    // comparison is exact, so a saved section that spelled out those values would fail.
    const QJsonObject allDay({{"endHour", 23}, {"endMinute", 59}, {"endSecond", 59}});
    QJsonObject enabled = allDay;
    enabled.insert(QStringLiteral("enable"), 1);
    for (const QJsonValue& day : days) {
        const QJsonArray sections = day.toArray();
        QCOMPARE(sections.size(), KAP_SECTIONS_PER_DAY);
        // Only the first section of each day is switched on. The tenth one stands for the rest,
        // with the same times but not enabled.
        QCOMPARE(sections[0].toObject(), enabled);
        QCOMPARE(sections[9].toObject(), allDay);
    }
    const QJsonObject handler = added.value(QStringLiteral("eventHandler")).toObject();
    QCOMPARE(handler.value(QStringLiteral("recordLatch")).toInt(), 10);
    QCOMPARE(handler.value(QStringLiteral("dejitterTime")).toInt(), 5);
}

void TestPlatePage::loadFaults_data()
{
    // The emulator's enum values travel as int columns and are cast back in loadFaults(), which
    // spares registering the enums as metatypes.
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("capabilities refused") << int(ZQEmuFunction::QueryCaps) << "devVideoAnalyse.getCaps"
                                          << int(ZQEmuFaultKind::Refuse) << "Load video analyse capability set failed!";
    QTest::newRow("global unanswered") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseGlobal"
                                       << int(ZQEmuFaultKind::NoAnswer) << "Load global configuration information failed!";
    QTest::newRow("module malformed") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseModule"
                                      << int(ZQEmuFaultKind::MalformedText)
                                      << "Load module configuration information failed!";
    QTest::newRow("rules refused") << int(ZQEmuFunction::GetConfig) << "VideoAnalyseRule"
                                   << int(ZQEmuFaultKind::Refuse) << "Load rule configuration information failed!";
}

void TestPlatePage::loadFaults()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, message);
    // Set before open(), since the fault has to hit the reads made while loading.
    m_h->device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind(kind), name);
    QVERIFY(open(0));
    QCOMPARE(m_h->MessageTexts(), QStringList{message});
    QCOMPARE(m_h->messages[0].type, int(KapMessageWarning));
    // The list stays empty whichever read fails, even when the lanes themselves could be read, and
    // Save is disabled so that an incomplete load cannot be written over the device's records.
    QCOMPARE(child<QListWidget>("m_listLaneLineWidget")->count(), 0);
    QVERIFY(!child<QPushButton>("m_btnSave")->isEnabled());
}

void TestPlatePage::saveFaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("global") << "VideoAnalyseGlobal" << "Save global configuration information failed!";
    QTest::newRow("module") << "VideoAnalyseModule" << "Save module configuration information failed!";
    QTest::newRow("rules") << "VideoAnalyseRule" << "Save rule configuration information failed!";
}

void TestPlatePage::saveFaults()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(open(0));
    const QStringList before = m_h->Texts(0);
    // An edit in every record, so that each write changes its text.
    child<QComboBox>("m_cmbPlateHints")->setCurrentIndex(0);
    child<QComboBox>("m_cmbPlateAnalyseMode")->setCurrentIndex(1);
    const_cast<tagRuleRecord&>(m_page->RecognitionRule()).timeSections[0].beginHour = 9;
    // Added after open(), so loading is undisturbed and the refusal meets the first write of the
    // named record.
    m_h->device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, name);
    // Created after loading, so the single result counted below belongs to the save.
    QSignalSpy results(m_page, &QIKapBaseConfigWidget::KapConfigResult);
    click("m_btnSave");
    // Tests for the message among others, because this test does not fix how many messages a
    // failed save shows, only that none of them reports success.
    QVERIFY(m_h->MessageTexts().contains(message));
    QVERIFY(!m_h->MessageTexts().contains(QStringLiteral("Save Success!")));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].toInt(), int(KapSaveFailed));
    // All or nothing: what was written before the failure is written back.
    QCOMPARE(m_h->Texts(0), before);
}

// Creates the application object that the widgets need and then runs the slots. The moc include
// after it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPlatePage)
#include "tst_platepage.moc"
