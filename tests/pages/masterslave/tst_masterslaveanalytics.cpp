// The master's analytics on the master-slave page, from its real form with
// the shared rule dialog against the emulated master-slave device: the scene
// calibration drawn with the mouse and tested by the device, the detect and
// exclude regions, the object filter's calibration check, the eleven rule
// types, the scene's widgets, the page's fit in the demo window, and the
// whole page saved and read again. Results are read from the device's texts
// and the messages shown.
#include "EmulatedDeviceFixture.h"
#include "FrameWidgets.h"
#include "KapCalibrationTree.h"
#include "KapMessage.h"
#include "KapRegionTree.h"
#include "KapRuleTable.h"
#include "MasterSlavePageWidgets.h"
#include "QDrawWidget.h"
#include "QIShapeBase.h"
#include "QKapMasterSlaveConfigWidget.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"
#include "QRuleItemWidget.h"
#include "QShapeOperator.h"
#include "RecordJson.h"
#include "RuleWidgets.h"
#include "ViewMouse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The order is part of the tests: texts() returns its list in this order, refusedSaveKeepsDevice
// uses the position as its step number, and unshownContentSurvives counts on position 0 being the
// text that the zoom type is saved in. A new name belongs at the end unless those places change
// too.
const QStringList kConfigs = {"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule",
                              "VideoAnalyseRule"};

using RecordJson::Json;

// Compact form without line breaks, as editDevice hands it to the device in place of the text it
// read.
QString Compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Points on a circle around the view's picture centre: a region through them
// never crosses itself.
QList<QPoint> Circle(const QRect& picture, int count, double scale = 0.3)
{
    const QPoint c = picture.center();
    // The radius follows the shorter side, so the circle stays inside the picture for a scale
    // below 0.5. With a picture of 800 x 600 and the default 0.3 it is 180 pixels; the 0.45 used
    // for the detect region gives 270.
    const double r = std::min(picture.width(), picture.height()) * scale;
    QList<QPoint> points;
    for (int i = 0; i < count; ++i) {
        // The angles run once round without repeating the first point, so the shape is closed by
        // the view and not by a doubled corner. Three points lie at 0, 120 and 240 degrees.
        const double a = 2 * M_PI * i / count;
        points << c + QPoint(int(r * std::cos(a)), int(r * std::sin(a)));
    }
    return points;
}

}  // namespace

// Each test starts on a fresh emulated device from init(), opens the page with open(), drives it
// with real mouse and key events, and then compares the recorded messages and the device's texts.
// Device edits that the page is to load must come before open(). The page, host and dialog are
// shared through the members, so the helpers work on whichever page was opened last.
class TestMasterSlaveAnalytics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void calibrationByMouse();
    void calibrationTestMeasuringZero();
    void calibrationAreasStopAtRecord();
    void regionsByMouse();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added, with init() and cleanup() around every row.
    void actualSizeFilterNeedsCalibration_data();
    void actualSizeFilterNeedsCalibration();
    void ruleTypes_data();
    void ruleTypes();
    void oneVideoAbnormalityRule();
    void customFilterAndBack();
    void sceneChangeShowsSceneWidgets();
    void pageFitsDemoWindow();
    void refusedSaveKeepsDevice_data();
    void refusedSaveKeepsDevice();
    void unshownContentSurvives();
    void savedPageReloads();

private:
    // Returns false when the form's check fails, when the page is not ready in time, or when it
    // showed a message while loading. Tests wrap it in QVERIFY, since the helpers use m_page
    // without a null check.
    bool open(int channel = 0);
    void closePage();
    template <class T>
    T* child(const char* name) const
    {
        // The name must be that of the widget in the form, and T must fit its class, or findChild
        // passes it over. The result is null if the widget is not found even after the late tabs
        // have joined.
        if (T* found = m_page->findChild<T*>(QLatin1String(name)))
            return found;
        // The widgets of tabs not chosen yet are found once they join.
        m_page->JoinLateTabs();
        return m_page->findChild<T*>(QLatin1String(name));
    }
    void click(const char* name) const;
    void showTab(int index) const;
    static QRect picture(QShapeOperator* shapes);
    static void clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
    // Left clicks at each point, then a right click to end.
    static void draw(QDrawWidget* view, const QList<QPoint>& points);
    static void selectItem(QTreeWidget* tree, QTreeWidgetItem* item);
    void selectRow(int row) const;
    void deleteRow(int row);
    void addStaffs(int vertical, int horizontal, const QRect& area);
    void editDevice(const QString& name, const std::function<void(QJsonObject&)>& edit);
    QStringList texts() const;
    QStringList messages() const;
    QJsonArray savedRules() const;

    // Declared before the dialog and page pointers, but the order of destruction is set by
    // cleanup(), not by the order of these members.
    std::unique_ptr<EmulatedDeviceFixture> m_device;
    // Made by the first open() of a test and kept by closePage(), so a page opened again in the
    // same test gets the same dialog. The page is given a plain pointer, and this member stays the
    // owner.
    std::unique_ptr<QRuleConfigDialog> m_dialog;
    // Owns the page as its Qt parent, and is itself owned by this class through closePage().
    // m_page is only a view into it and must be cleared together with it.
    QWidget* m_host = nullptr;
    QKapMasterSlaveConfigWidget* m_page = nullptr;
    // Grows with each message until a test clears it. Since the tests compare the whole list, they
    // clear it before the next step whose messages they check, and that also shows that no extra
    // message came up.
    QList<KapMessageRecord> m_messages;
    // Results sent by the page's KapConfigResult signal, in order. They are cleared in init()
    // only, so a test looks at the last one.
    QList<KapSettingResult> m_results;
};

// Runs once, before the first page is built: the registrations have to be in place by the time
// open() constructs the form.
void TestMasterSlaveAnalytics::initTestCase()
{
    RegisterFrameWidgets();
    RegisterRuleWidgets();
    RegisterMasterSlavePageWidgets();
}

// A new device for every test and data row, so what one test saves is not seen by the next. The
// recorder captures this object and stays set until cleanup() replaces it.
void TestMasterSlaveAnalytics::init()
{
    m_device = std::make_unique<EmulatedDeviceFixture>(QStringLiteral("masterslave"));
    QVERIFY(m_device->IsLoggedIn());
    m_messages.clear();
    m_results.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestMasterSlaveAnalytics::cleanup()
{
    // The page goes first, because it holds a plain pointer to the dialog and the login of the
    // device. Only then are the dialog and the device released, and the recorder is taken off last
    // so that messages shown during closing still have a place to go.
    closePage();
    m_dialog.reset();
    m_device.reset();
    SetKapMessageRecorder({});
}

void TestMasterSlaveAnalytics::closePage()
{
    // Works without an open page too, as in cleanup() after savedPageReloads or after a failed
    // start: the null check skips the call and deleting a null host does nothing. Play is closed
    // while the page still exists; deleting the host then deletes the page as its child.
    if (m_page)
        m_page->ClosePlayRegion();
    delete m_host;
    m_host = nullptr;
    m_page = nullptr;
}

bool TestMasterSlaveAnalytics::open(int channel)
{
    // Qt prints a warning with this text when a slot named on_object_signal finds no match in the
    // form. Turning it into a failure catches a renamed widget whose slot would otherwise silently
    // stay unconnected.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // Empty when the variable is not set; the page and the dialog are given the same value.
    const QString style = qEnvironmentVariable("KAP_STYLE_DIR");
    if (!m_dialog) {
        m_dialog = std::make_unique<QRuleConfigDialog>();
        m_dialog->SetViewStyle(style, QString());
    }
    m_host = new QWidget;
    m_host->resize(1280, 860);
    m_page = new QKapMasterSlaveConfigWidget(m_host);
    m_page->SetViewStyle(style, QString());
    m_page->SetRuleConfigDialog(m_dialog.get());
    // The host is the context object, so the connection ends with it and a page that was closed
    // adds nothing to m_results.
    QObject::connect(m_page, &QIKapBaseConfigWidget::KapConfigResult, m_host,
                     [this](KapSettingResult r) { m_results << r; });
    // The host is left in place on failure; cleanup() deletes it through closePage().
    if (!m_page->CheckUI())
        return false;
    // One id per channel, four in all, matching the count passed to SetLoginInfo and
    // SetChannelCount. Login and channels are set before ShowConfigPage(), which starts the
    // loading.
    const long long ids[4] = {1000, 1001, 1002, 1003};
    m_page->SetLoginInfo(m_device->Login(), channel, ids, 4);
    m_page->SetChannelCount(4);
    m_page->resize(1280, 860);
    m_host->show();
    m_page->ShowConfigPage();
    // A busy machine can hold back the first frames; the page's controls are
    // enabled once its videos play.
    auto* save = child<QPushButton>("m_btnSave");
    // Three things must hold together: the load has ended, Save is enabled, and the rule table has
    // a row. The list of messages is looked at only after that, so a message shown late in the
    // loading still makes open() return false.
    return QTest::qWaitFor([&] {
        return !m_page->IsLoadRunning() && save->isEnabled() && m_page->RuleTable()->RowCount() > 0;
    }, 20000) && m_messages.isEmpty();
}

// Waits for the button instead of clicking at once, because a mouse event sent to a disabled
// widget does nothing. A failed check in a helper like this marks the test as failed but returns
// from the helper alone; the calling test goes on to its next line.
void TestMasterSlaveAnalytics::click(const char* name) const
{
    auto* button = child<QPushButton>(name);
    QVERIFY2(button, name);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 20000);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the middle of the tab as a user would, rather than setting the index. The tests use 1 for
// the detect and exclude regions, 2 for the calibration and the jitter, and 4 for the rules.
void TestMasterSlaveAnalytics::showTab(int index) const
{
    QTabBar* bar = child<QTabWidget>("m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The rectangle that the drawing points are computed from, in the view's coordinates. Tests wait
// until it is higher than 100 pixels before using it, since points taken from an empty rectangle
// would all fall together.
QRect TestMasterSlaveAnalytics::picture(QShapeOperator* shapes)
{
    return shapes->GetRect();
}

void TestMasterSlaveAnalytics::clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button)
{
    // The page locks its controls while live video stalls (a busy machine).
    QTRY_VERIFY_WITH_TIMEOUT(view->isEnabled(), 20000);
    ViewMouse::PlaceAt(view, pt, button);
}

void TestMasterSlaveAnalytics::draw(QDrawWidget* view, const QList<QPoint>& points)
{
    // A click the view dropped while it was locked for a moment (live video
    // stalling on a busy machine) is made again: each point must add one.
    QIShapeBase* shape = view->GetShapeOperator()->GetCurShape();
    const auto drawing = [&] {
        return shape && (shape->GetDrawState() == eDrawWaiting || shape->GetDrawState() == eDrawDrawing);
    };
    for (const QPoint& pt : points) {
        // A click counts once the shape has more points than before, or once it is no longer being
        // drawn, as when its last point completes it. The test of drawing() comes first, so with
        // no current shape the points pointer is not followed and each point is clicked just once.
        for (int attempt = 0; attempt < 5; ++attempt) {
            const qsizetype before = shape ? shape->GetPoints().size() : 0;
            clickAt(view, pt);
            if (!drawing() || shape->GetPoints().size() > before)
                break;
        }
    }
    // The ending right click is made at least once, even if the last left click has already
    // finished the shape, and is repeated only while the shape is still being drawn.
    for (int attempt = 0; attempt < 5 && (attempt == 0 || drawing()); ++attempt)
        clickAt(view, points.last(), Qt::RightButton);
}

void TestMasterSlaveAnalytics::selectItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QTRY_VERIFY_WITH_TIMEOUT(tree->isEnabled(), 20000);
    // visualItemRect is in the viewport's coordinates and may lie outside the visible part, so the
    // item is scrolled into view first and the click goes to the viewport, not to the tree itself.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    QCOMPARE(tree->currentItem(), item);
}

void TestMasterSlaveAnalytics::selectRow(int row) const
{
    auto* table = child<QTableWidget>("m_tblRulesWidget");
    // A row is covered by its own QRuleItemWidget, so the click is aimed at that widget's label,
    // where a user would hit the row.
    QRuleItemWidget* widget = m_page->RuleTable()->RowWidget(row);
    QTRY_VERIFY_WITH_TIMEOUT(table->isEnabled(), 20000);
    table->scrollToItem(table->item(row, 0));
    table->scrollTo(table->model()->index(row, 0));
    QTest::mouseClick(widget->findChild<QLabel*>("m_labRuleName"), Qt::LeftButton);
    if (table->currentRow() != row)   // the label passes the click on to its row
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, 0)).center());
    QCOMPARE(table->currentRow(), row);
}

// The button is looked up inside the row's widget because every row has one of the same name, and
// child() would return the first it finds. It does not check that the row went, since the page may
// refuse: the last remaining rule stays.
void TestMasterSlaveAnalytics::deleteRow(int row)
{
    QRuleItemWidget* widget = m_page->RuleTable()->RowWidget(row);
    QVERIFY(widget);
    QTRY_VERIFY_WITH_TIMEOUT(widget->isEnabled(), 20000);
    QTest::mouseClick(widget->findChild<QPushButton*>("m_btnDelRule"), Qt::LeftButton);
}

// Staffs of the current area, drawn inside the given rectangle.
void TestMasterSlaveAnalytics::addStaffs(int vertical, int horizontal, const QRect& r)
{
    auto* view = child<QDrawWidget>("m_videoWidget_Calib");
    for (int i = 0; i < vertical; ++i) {
        click("m_btnAddVerStaff");
        // The staffs stand at one, two and three quarters of the width: in an area from x 100 with
        // width 200 they are at 150, 200 and 250. A fourth would fall on the right edge, so at
        // most three are asked for in one call.
        const int x = r.left() + r.width() * (i + 1) / 4;
        draw(view, {QPoint(x, r.top() + 4), QPoint(x, r.bottom() - 4)});
    }
    for (int i = 0; i < horizontal; ++i) {
        click("m_btnAddHorStaff");
        // Placed 2 pixels above the bottom, below the ends of the vertical staffs, which stop 4
        // pixels above it, so that the two kinds do not cross. The position does not depend on i;
        // callers ask for one at most.
        draw(view, {QPoint(r.left() + 4, r.bottom() - 2), QPoint(r.right() - 4, r.bottom() - 2)});
    }
}

// Reads the text of channel 0, lets the caller change the object in place, and writes it back
// straight to the device without going through the page. The tests call it before open(), so that
// the page loads the changed text.
void TestMasterSlaveAnalytics::editDevice(const QString& name, const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject text = Json(m_device->ConfigText(name, 0));
    edit(text);
    QVERIFY(m_device->SetConfigText(name, 0, Compact(text)));
}

// A snapshot of channel 0 in the order of kConfigs. Comparing two of them is a comparison of exact
// text, so even a changed key order or number format would count as a write.
QStringList TestMasterSlaveAnalytics::texts() const
{
    QStringList list;
    for (const QString& name : kConfigs)
        list << m_device->ConfigText(name, 0);
    return list;
}

QStringList TestMasterSlaveAnalytics::messages() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
}

QJsonArray TestMasterSlaveAnalytics::savedRules() const
{
    // Gives an empty array when the text has no rules. This is what the device holds, which
    // differs from the page's rule table until a save.
    return Json(m_device->ConfigText("VideoAnalyseRule", 0)).value("rules").toArray();
}

// --- calibration ------------------------------------------------------------------------

void TestMasterSlaveAnalytics::calibrationByMouse()
{
    QVERIFY(open());
    showTab(2);
    auto* tree = child<QTreeWidget>("m_trCalibDetail");
    auto* view = child<QDrawWidget>("m_videoWidget_Calib");
    QShapeOperator* shapes = m_page->CalibShapes();
    QTRY_VERIFY(picture(shapes).height() > 100);
    const QRect pic = picture(shapes);
    // The emulated device starts with one calibrated area that has four staffs. The later counts
    // and names build on it.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Region1"));
    QCOMPARE(tree->topLevelItem(0)->childCount(), 4);
    // The real lengths show the current area's and are locked once it has a staff of their kind.
    auto* verLength = child<QDoubleSpinBox>("m_dspVerRealLength");
    auto* horLength = child<QDoubleSpinBox>("m_dspHorRealLength");
    QCOMPARE(verLength->value(), 1.75);
    QCOMPARE(horLength->value(), 3.5);
    // isEnabledTo the parent looks at the widget's own state and ignores a disabled ancestor.
    // Without that, a page locked for a moment by stalling video would look the same as a length
    // locked by its staff.
    const auto locked = [](QWidget* w) { return !w->isEnabledTo(w->parentWidget()); };
    QVERIFY(locked(verLength) && locked(horLength));

    // The stored calibration tested at once: the device measures the staff drawn.
    selectItem(tree, tree->topLevelItem(0));
    click("m_btnTestVerCalib");
    // The button makes a new staff the current shape. It is kept here because the measured length
    // is written into its name, which is how the answer of the device is seen.
    QIShapeBase* testStaff = shapes->GetCurShape();
    QVERIFY(testStaff && testStaff->IsVisible());
    draw(view, {pic.center() + QPoint(0, -60), pic.center() + QPoint(0, 60)});
    // The answer may come after the drawing has ended, so the name is waited for. It must be a
    // number above zero, as the calibration loaded is a usable one.
    QTRY_VERIFY(!testStaff->GetName().isEmpty());
    QVERIFY(testStaff->GetName().toDouble() > 0.0);
    QVERIFY(m_messages.isEmpty());
    // Finishing the staff sends one request, not one for every click.
    QCOMPARE(m_device->Calls(ZQEmuFunction::AnalyseMethod).size(), size_t(1));

    // A second area with its staffs; a fourth vertical and a second horizontal staff are refused silently.
    click("m_btnAddCalib");
    const QRect area(pic.left() + 20, pic.top() + 20, pic.width() / 3, pic.height() / 3);
    draw(view, {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()});
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* second = tree->topLevelItem(1);
    QCOMPARE(second->text(0), QStringLiteral("Region2"));
    // A new area starts with real lengths of 1.0, not those of the area shown before, and with no
    // staffs its lengths can still be edited.
    QCOMPARE(verLength->value(), 1.0);
    QVERIFY(!locked(verLength) && !locked(horLength));
    QTRY_VERIFY_WITH_TIMEOUT(verLength->isEnabled(), 20000);
    // The value is typed before the staffs are drawn, because the first vertical staff locks the
    // field. Enter commits the text. The horizontal length is left at 1.0, so the saved staffs
    // show later which length went to which kind.
    verLength->setFocus();
    verLength->selectAll();
    QTest::keyClicks(verLength, QStringLiteral("2.5"));
    QTest::keyClick(verLength, Qt::Key_Enter);
    QCOMPARE(verLength->value(), 2.5);
    // Three vertical and one horizontal staff reach the limits of an area, so the two add clicks
    // further down leave the count at 4.
    addStaffs(3, 1, area);
    QCOMPARE(second->childCount(), 4);
    QVERIFY(locked(verLength) && locked(horLength));
    selectItem(tree, second);
    click("m_btnAddVerStaff");
    click("m_btnAddHorStaff");
    QCOMPARE(second->childCount(), 4);
    QVERIFY(m_messages.isEmpty());

    // Drawn since the last save: the test asks for the save first.
    click("m_btnTestVerCalib");
    QCOMPARE(messages(), QStringList("Please save calibration first!"));
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));

    // The second of three vertical staffs deleted: the third is renumbered.
    m_messages.clear();
    // The children stand in the order drawn: three vertical staffs, then the horizontal one, so
    // index 1 is the second vertical. After its removal the former third takes that place and the
    // name that goes with it.
    selectItem(tree, second->child(1));
    click("m_btnDeleteCalib");
    QCOMPARE(second->childCount(), 3);
    QCOMPARE(second->child(1)->text(0), QStringLiteral("Vertical Staff2"));
    selectItem(tree, second);
    // The new staff is appended after the horizontal one, at index 3, while its number continues
    // the vertical count. Order in the tree and number in the name are therefore separate things.
    addStaffs(1, 0, area);
    QCOMPARE(second->child(3)->text(0), QStringLiteral("Vertical Staff3"));

    // A refused calibration save is a warning and writes nothing.
    const QString global = m_device->ConfigText("VideoAnalyseGlobal", 0);
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, "VideoAnalyseGlobal");
    click("m_btnSaveCalib");
    QCOMPARE(messages(), QStringList("Save Calibration Failed!"));
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    QCOMPARE(m_device->ConfigText("VideoAnalyseGlobal", 0), global);

    m_messages.clear();
    // The same save again, with no ClearFaults() in between: the refusal is expected to have been
    // used up by the first attempt, and the page must still hold the drawn area.
    click("m_btnSaveCalib");
    QCOMPARE(messages(), QStringList("Save Calibration Success!"));
    QCOMPARE(m_messages.first().type, int(KapMessageInformation));
    const QJsonArray areas = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("calibrateAreas").toArray();
    QCOMPARE(areas.size(), 2);
    // The loaded area, which was not edited, comes back with the same content, so adding a second
    // area does not alter the first.
    QCOMPARE(areas[0].toObject(), Json(global).value("calibrateAreas").toArray().at(0).toObject());
    const QJsonObject saved = areas[1].toObject();
    QCOMPARE(saved.value("region").toArray().size(), 4);
    QStringList kinds;
    for (const QJsonValue& staff : saved.value("staffs").toArray())
        kinds << QString::number(staff.toObject().value("kind").toInt());
    // The staffs are saved in tree order. Here that is vertical, vertical, horizontal, vertical,
    // after one was deleted and one added, so kind 2 is vertical and 1 horizontal. Index 0 then
    // carries the typed 2.5 and index 2 the untouched 1.0.
    QCOMPARE(kinds, QStringList({"2", "2", "1", "2"}));
    QCOMPARE(saved.value("staffs").toArray().at(0).toObject().value("length").toDouble(), 2.5);
    QCOMPARE(saved.value("staffs").toArray().at(2).toObject().value("length").toDouble(), 1.0);

    // Saved: the test runs; a failed call is a warning.
    m_messages.clear();
    // The fault names the method as well as the function, so other calls of AnalyseMethod are not
    // meant by it. It is set after the save, just before the test that is to fail.
    m_device->AddFault(ZQEmuFunction::AnalyseMethod, ZQEmuFaultKind::Refuse,
                       "devVideoAnalyse.testCalibrateWithScreenPoints");
    selectItem(tree, second);
    click("m_btnTestHorCalib");
    draw(view, {area.topLeft() + QPoint(5, 10), area.topRight() + QPoint(-5, 10)});
    QTRY_COMPARE(messages(), QStringList("Test Calibrate Failed!"));
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
}

void TestMasterSlaveAnalytics::calibrationTestMeasuringZero()
{
    // The same device, whose calibration test measures nothing.
    QTemporaryDir dir;
    std::unique_ptr<EmulatedDeviceFixture> zero = EmulatedDeviceFixture::WithMethodReply(
        QStringLiteral("masterslave"), QStringLiteral("devVideoAnalyse.testCalibrateWithScreenPoints"),
        QStringLiteral("zero"), dir);
    QVERIFY(zero);
    // Replaces the device made by init() before the page is opened, so that the page logs in to
    // this one. The move releases the first fixture.
    m_device = std::move(zero);
    QVERIFY(m_device->IsLoggedIn());

    QVERIFY(open());
    showTab(2);
    QShapeOperator* shapes = m_page->CalibShapes();
    QTRY_VERIFY(picture(shapes).height() > 100);
    click("m_btnTestVerCalib");
    QIShapeBase* testStaff = shapes->GetCurShape();
    QVERIFY(testStaff);
    const QPoint c = picture(shapes).center();
    draw(child<QDrawWidget>("m_videoWidget_Calib"), {c + QPoint(0, -50), c + QPoint(0, 50)});
    // The call itself succeeds here and only the length is zero, so the message asks for another
    // staff; it differs from the one shown when the call is refused. The zero is still written
    // into the staff's name.
    QTRY_COMPARE(messages(), QStringList("Test Calibrate Failed! Please modify staff!"));
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    QCOMPARE(testStaff->GetName(), QStringLiteral("0"));
}

// The scene offers 12 areas, the page's global record holds 10: the add
// button stops at 10, and all 10 are written.
void TestMasterSlaveAnalytics::calibrationAreasStopAtRecord()
{
    QVERIFY(open());
    showTab(2);
    auto* tree = child<QTreeWidget>("m_trCalibDetail");
    auto* view = child<QDrawWidget>("m_videoWidget_Calib");
    QTRY_VERIFY(picture(m_page->CalibShapes()).height() > 100);
    const QRect pic = picture(m_page->CalibShapes());
    // Nine new areas join the one loaded, which makes 10.
    for (int i = 1; i < 10; ++i) {
        click("m_btnAddCalib");
        const int w = pic.width() / 5, h = pic.height() / 3;
        // A grid of five columns: area 1 goes to column 1 of row 0, area 5 to column 0 of row 1,
        // area 9 to column 4 of row 1. The 4 pixel offset and the 8 pixels taken off the size keep
        // a gap between neighbours, so clicks for one area do not land on the edge of another.
        const QRect area(pic.left() + 4 + (i % 5) * w, pic.top() + 4 + (i / 5) * h, w - 8, h - 8);
        draw(view, {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()});
        // Each new area gets the full set of staffs, so the save has to carry the largest number
        // of areas and of staffs together.
        addStaffs(3, 1, area);
    }
    QCOMPARE(tree->topLevelItemCount(), 10);
    QVERIFY(m_messages.isEmpty());
    // At the limit the button still reacts: it shows the message and adds no item. No drawing is
    // started, so the save that follows has no unfinished area.
    click("m_btnAddCalib");
    QCOMPARE(messages(), QStringList("Outrun max calib number!"));
    QCOMPARE(tree->topLevelItemCount(), 10);
    m_messages.clear();
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    const QJsonArray areas = Json(m_device->ConfigText("VideoAnalyseGlobal", 0)).value("calibrateAreas").toArray();
    // Ten areas with four staffs each must reach the device. A count alone would miss staffs
    // dropped from the later areas, hence the loop.
    QCOMPARE(areas.size(), 10);
    for (const QJsonValue& area : areas)
        QCOMPARE(area.toObject().value("staffs").toArray().size(), 4);
}

// --- regions and the object filter ---------------------------------------------------------

void TestMasterSlaveAnalytics::regionsByMouse()
{
    QVERIFY(open());
    showTab(1);
    auto* tree = child<QTreeWidget>("m_trDetectRegion");
    auto* view = child<QDrawWidget>("m_videoWidget_Detect");
    QShapeOperator* shapes = m_page->DetectShapes();
    QTRY_VERIFY(picture(shapes).height() > 100);
    const QRect pic = picture(shapes);
    // The detect region is the one top item, and the exclude regions are its children; the device
    // starts with two of them.
    QCOMPARE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* detect = tree->topLevelItem(0);
    QCOMPARE(detect->text(0), QStringLiteral("Detect Region"));
    QCOMPARE(detect->childCount(), 2);

    click("m_btnAddDetect");
    QCOMPARE(messages(), QStringList("Only one detect region can be drawed!"));
    QCOMPARE(m_messages.first().type, int(KapMessageWarning));
    m_messages.clear();

    // With an exclude region current, a new one still goes under the detect
    // region; the device offers 12, the record holds 10.
    selectItem(tree, detect->child(1));
    // Eight new regions on top of the two loaded make 10. The index starts at 2, so it is also the
    // position the new child takes under the detect region.
    for (int i = 2; i < 10; ++i) {
        click("m_btnAddExclude");
        // Inside the detect region, apart from the loaded exclude regions.
        const int w = pic.width() / 5;
        // Four columns, with rows 50 pixels apart and regions 30 high: region 2 is at column 2 of
        // row 0, region 4 at column 0 of row 1, region 9 at column 1 of row 2. Three corners are
        // drawn, giving a triangle, which is enough for a region.
        const QRect r(pic.left() + 30 + (i % 4) * w, pic.top() + pic.height() / 3 + (i / 4) * 50, w - 30, 30);
        draw(view, {r.topLeft(), r.topRight(), r.bottomRight()});
    }
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(detect->childCount(), 10);
    QCOMPARE(detect->child(9)->text(0), QStringLiteral("Exclude Region10"));
    QVERIFY(m_messages.isEmpty());
    click("m_btnAddExclude");
    QCOMPARE(messages(), QStringList("Outrun max exclude region number!"));
    QCOMPARE(detect->childCount(), 10);
    m_messages.clear();
    // Apply writes to the device just as Save does and reports with the same message; the device
    // text is read straight after it.
    click("m_btnApply");
    QCOMPARE(messages(), QStringList("Save Success!"));
    QCOMPARE(Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray().at(0).toObject()
                 .value("excludeRegions").toArray().size(), 10);

    // The first exclude region deleted: the others are renumbered, items and shapes.
    selectItem(tree, detect->child(0));
    click("m_btnDeleteDetect");
    QCOMPARE(detect->childCount(), 9);
    QCOMPARE(detect->child(0)->text(0), QStringLiteral("Exclude Region1"));
    QCOMPARE(m_page->RegionTree()->ParentShape()->GetChildren().size(), 9);
    // The tree items and the drawn shapes are kept separately, so the renumbering is checked on
    // both. A stale shape name would show on the video while the tree looked right.
    QCOMPARE(m_page->RegionTree()->ParentShape()->GetChildren().at(0)->GetName(), QStringLiteral("Exclude Region1"));

    // The detect region redrawn: its exclude regions go.
    selectItem(tree, detect);
    // The children go as soon as redrawing starts, before the first point is set.
    click("m_btnRedrawDetect");
    QCOMPARE(detect->childCount(), 0);
    // Six points, so that the saved corner count below can come only from this drawing.
    draw(view, Circle(pic, 6, 0.45));
    m_messages.clear();
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    const QJsonObject module = Json(m_device->ConfigText("VideoAnalyseModule", 0)).value("modules").toArray()
                                   .at(0).toObject();
    // With no exclude regions left the key is dropped from the text, rather than written as an
    // empty array.
    QVERIFY(!module.contains("excludeRegions"));
    QCOMPARE(module.value("detectRegion").toArray().size(), 6);
}

void TestMasterSlaveAnalytics::actualSizeFilterNeedsCalibration_data()
{
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<int>("globalMode");     // measure mode of the module's filter
    QTest::addColumn<int>("ruleMode");       // the same of the first rule's own filter, -1: none
    QTest::addColumn<QString>("message");    // empty: saved
    // Each row combines three inputs: whether an area exists, and the measure modes of the two
    // filters, where 1 is the actual size and 0 is pixels. The refusals are expected just where a
    // filter uses the actual size and there is no area.
    QTest::newRow("actual size, no area") << false << 1 << -1
                                          << "The object filter adopts the actual size. Please set calibration area first!";
    QTest::newRow("pixels, no area") << false << 0 << -1 << "";
    QTest::newRow("actual size, an area") << true << 1 << -1 << "";
    QTest::newRow("rule's own in actual size, no area")
        << false << 0 << 1 << "Gate customized object filter adopts the actual size. Please set calibration area first!";
    QTest::newRow("rule's own in actual size, an area") << true << 0 << 1 << "";
}

void TestMasterSlaveAnalytics::actualSizeFilterNeedsCalibration()
{
    QFETCH(bool, calibrated);
    QFETCH(int, globalMode);
    QFETCH(int, ruleMode);
    QFETCH(QString, message);
    editDevice("VideoAnalyseModule", [&](QJsonObject& text) {
        QJsonArray modules = text.value("modules").toArray();
        QJsonObject module = modules.at(0).toObject();
        // The value and its matching "valid" flag are written together, as are the sizes and
        // theirs. The filter also has to be switched on by size, so that its measure mode has
        // something to act on.
        module.insert("measureModeValid", true);
        module.insert("measureMode", globalMode);
        module.insert("sizeValid", true);
        module.insert("bySize", true);
        module.insert("minSize", QJsonObject{{"width", 1}, {"height", 1}});
        module.insert("maxSize", QJsonObject{{"width", 3}, {"height", 3}});
        modules.replace(0, module);
        text.insert("modules", modules);
    });
    editDevice("VideoAnalyseRule", [&](QJsonObject& text) {
        QJsonArray rules;
        for (const QJsonValue& rule : text.value("rules").toArray()) {
            // Without an area the move detection rule would be refused first.
            if (calibrated || rule.toObject().value("type").toString() != QLatin1String("MoveDetection"))
                rules.append(rule);
        }
        if (ruleMode >= 0) {
            // The first rule is the one named Gate, which is why that name stands at the start of
            // the expected message.
            QJsonObject first = rules.at(0).toObject();
            first.insert("customFilterEnable", true);
            first.insert("customFilter", QJsonObject{{"measureModeValid", true}, {"measureMode", ruleMode},
                                                     {"sizeValid", true}, {"bySize", true}});
            rules.replace(0, first);
        }
        text.insert("rules", rules);
    });
    // The key is removed altogether, so the page loads with no calibrated area.
    if (!calibrated)
        editDevice("VideoAnalyseGlobal", [](QJsonObject& text) { text.remove("calibrateAreas"); });
    QVERIFY(open());
    // Taken after loading and before the edit, so a difference found later comes from the Save
    // alone.
    const QStringList before = texts();
    // An unrelated edit, so that a Save writes something.
    auto* zoom = child<QComboBox>("m_cmbZoomType");
    QTRY_VERIFY_WITH_TIMEOUT(zoom->isEnabled(), 20000);
    // A key press on a closed combo box moves the selection by one. Going up when the last entry
    // is chosen makes sure that the value does change, whatever the device had stored.
    QTest::keyClick(zoom, zoom->currentIndex() + 1 < zoom->count() ? Qt::Key_Down : Qt::Key_Up);
    click("m_btnSave");
    if (message.isEmpty()) {
        QCOMPARE(messages(), QStringList("Save Success!"));
        QVERIFY(texts() != before);
    } else {
        QCOMPARE(messages(), QStringList(message));
        QCOMPARE(m_messages.first().type, int(KapMessageWarning));
        // The refusal has to come before the first write: even the zoom type, which has nothing to
        // do with the filter, must not have reached the device.
        QCOMPARE(texts(), before);
    }
}

// --- rules -----------------------------------------------------------------------------

void TestMasterSlaveAnalytics::ruleTypes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaults");     // beside name, enable, schedule, alarm handling and shapes
    QTest::addColumn<QStringList>("shapes");   // names, in order
    QTest::addColumn<bool>("ownFilter");       // the global/custom filter choice shows
    const QString tp = QStringLiteral(R"("triggerPositions":[0])");
    // Builds one data row; the key doubles as the row's name in the test output. The defaults are
    // passed without braces so that shared parts such as the object type can be joined in front of
    // them, and the parts bring their own commas.
    auto row = [](int code, const char* key, const QString& defaults, const QStringList& shapes, bool own) {
        QTest::newRow(key) << code << QString::fromLatin1(key) << "{" + defaults + "}" << shapes << own;
    };
    const QString human = QStringLiteral(R"("objectTypes":["Human"],)");
    const QString unknown = QStringLiteral(R"("objectTypes":["Unknown"],)");
    row(2, "CrossLineDetection", human + R"("direction":2,)" + tp, {"Cross Line"}, true);
    row(3, "CrossRegionDetection",
        human + R"("direction":2,"actions":[0],"minTargets":2,"maxTargets":5,"minDuration":5,"reportInterval":10)",
        {"Cross Region"}, true);
    row(5, "LeftDetection", unknown + R"("minDuration":6,)" + tp, {"Left Region"}, true);
    row(7, "WanderDetection", human + R"("minDuration":5,"reportInterval":10,)" + tp, {"Wander Region"}, true);
    row(8, "Preservation", unknown + R"("minDuration":6)", {"Preservation Region"}, false);
    row(9, "MoveDetection", human + R"("sensitivity":5,"minDuration":3,"detectTypes":[1],)" + tp, {"Move Region"},
        true);
    // The one type without shapes: nothing is drawn for it, and the test skips the check of its
    // points.
    row(19, "VideoAbnormalDetection", unknown + R"("sensitivity":5,"detectTypes":[1],"minDuration":65535)", {},
        false);
    // Two shapes: the region is drawn first, and the direction line by the loop over the further
    // shapes.
    row(275, "RetrogradeDetection", human + R"("sensitivity":5,)" + tp, {"Retrograde Region", "Direction Line"},
        true);
    row(277, "TakenAwayDetection", unknown + R"("minDuration":6,)" + tp, {"Taken Away Region"}, true);
    row(278, "ParkingDetection", R"("objectTypes":["Vehicle"],"minDuration":10,)" + tp, {"Parking Region"}, true);
    row(287, "CrossFenceDetection", human + R"("direction":2,)" + tp, {"Up Stairs Line", "Down Stairs Line"}, true);
}

// Each type added with its defaults, seen in the rule dialog, drawn, renamed,
// saved; then retyped (name and enable kept) and deleted again.
void TestMasterSlaveAnalytics::ruleTypes()
{
    QFETCH(int, code);
    QFETCH(QString, key);
    QFETCH(QString, defaults);
    QFETCH(QStringList, shapes);
    QFETCH(bool, ownFilter);
    QVERIFY(open());
    showTab(4);
    KapRuleTable* rules = m_page->RuleTable();
    auto* type = child<QComboBox>("m_cmbRuleType");
    auto* view = child<QDrawWidget>("m_videoWidget_Rule");
    QTRY_VERIFY(picture(m_page->RuleShapes()).height() > 100);
    // The device's rules before the test. The other rules are compared with this list after the
    // save, and the whole of it again after the new rule is deleted.
    QJsonArray expected = savedRules();
    if (code == 19) {
        // One video abnormality rule at most: the loaded one goes first.
        QCOMPARE(rules->ItemAt(3)->ruleType, 19);
        // Row and array index are both 3, as the table lists the loaded rules in the order they
        // are stored. The rule is removed from both, so that the later comparison by index stays
        // in step.
        deleteRow(3);
        expected.removeAt(3);
    }
    const int loaded = rules->RowCount();
    click("m_btnAddRule");
    QCOMPARE(rules->RowCount(), loaded + 1);
    QCOMPARE(rules->CurrentItem()->Name(), QStringLiteral("Rule1"));
    // A new rule already has a type. The type is changed only if it is not the one wanted, so that
    // one row of the data also checks the rule as it was added.
    if (rules->CurrentItem()->ruleType != code) {
        QVERIFY(type->findText(key) >= 0);
        type->setCurrentIndex(type->findText(key));
    }
    // Read from the table after the type has been chosen, not before, so that it is the item with
    // the shapes of the new type. The same is done again after the retyping below.
    KapRuleItem* item = rules->CurrentItem();
    QCOMPARE(item->ruleType, code);
    QStringList names;
    for (QIShapeBase* shape : std::as_const(item->shapes))
        names << shape->GetName();
    QCOMPARE(names, shapes);
    const QRect pic = picture(m_page->RuleShapes());
    if (!shapes.isEmpty()) {
        // Types 2 and 287 have a line as their first shape and get three points; the others with
        // shapes have a region and get five corners. The same rule decides further down which key
        // and count are expected in the saved text.
        const bool line = code == 2 || code == 287;
        draw(view, Circle(pic, line ? 3 : 5));
    }
    for (int i = 1; i < item->shapes.size(); ++i) {
        m_page->RuleShapes()->SetCurShape(item->shapes.at(i));
        click("m_btnReDrawRule");
        draw(view, {pic.center() + QPoint(-30, 8 * i), pic.center() + QPoint(30, 8 * i)});
    }
    // isVisibleTo tells whether the choice would show when the page does, so the answer does not
    // depend on the window being in front.
    QCOMPARE(child<QWidget>("m_widObjFilterBG")->isVisibleTo(m_page), ownFilter);

    // The rule dialog shows this rule, with the scene's lists; OK keeps its values.
    bool accepted = false;
    // Pressed once the dialog runs (the click may wait for the button first).
    QTimer press;
    connect(&press, &QTimer::timeout, m_dialog.get(), [&] {
        // The timer starts before the click, so it may fire while the button is still being waited
        // for; it then does nothing and tries again 20 ms later.
        if (QApplication::activeModalWidget() != m_dialog.get())
            return;
        press.stop();
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("m_btnOK"), Qt::LeftButton);
        accepted = m_dialog->result() == QDialog::Accepted;
        // If OK did not close the dialog it is rejected, since otherwise the click below would
        // never return. The test then fails on the accepted flag instead of hanging.
        if (m_dialog->isVisible())
            m_dialog->reject();
    });
    press.start(20);
    click("m_btnRuleConfig");
    QVERIFY(accepted);

    auto* name = child<QLineEdit>("m_edtRuleName");
    QTRY_VERIFY_WITH_TIMEOUT(name->isEnabled(), 20000);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Renamed"));
    // The row's label follows the typing at once, before the save. The new rule is the last row.
    QCOMPARE(rules->RowWidget(rules->RowCount() - 1)->findChild<QLabel*>("m_labRuleName")->text(),
             QStringLiteral("Renamed"));
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    QJsonArray saved = savedRules();
    QCOMPARE(saved.size(), loaded + 1);
    QJsonObject rule = saved.last().toObject();
    QCOMPARE(rule.value("type").toString(), key);
    QCOMPARE(rule.value("name").toString(), QStringLiteral("Renamed"));
    QCOMPARE(rule.value("enable").toBool(), true);
    QVERIFY(rule.contains("timeSections"));
    if (!shapes.isEmpty())
        QCOMPARE(rule.value(code == 2 || code == 287 ? "line" : "region").toArray().size(),
                 code == 2 || code == 287 ? 3 : 5);
    // What remains after these keys are taken out must equal the defaults exactly, so an
    // unexpected extra field fails as well as a missing one. For type 2 that leaves the object
    // types, the direction and the trigger positions.
    for (const char* k : {"type", "name", "enable", "timeSections", "eventHandler", "region", "line", "secondLine",
                          "directionLine"})
        rule.remove(QLatin1String(k));
    QCOMPARE(rule, Json(defaults));
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(saved.at(i).toObject(), expected.at(i).toObject());

    // Retyped: the name and enable state stay, the new type's shapes are empty.
    m_messages.clear();
    // The other type must differ from the one under test, or nothing would change; both candidates
    // have a single shape.
    const QString other = code == 2 ? QStringLiteral("CrossRegionDetection") : QStringLiteral("CrossLineDetection");
    type->setCurrentIndex(type->findText(other));
    item = rules->CurrentItem();
    QCOMPARE(item->Name(), QStringLiteral("Renamed"));
    QCOMPARE(item->shapes.size(), 1);
    QVERIFY(item->shapes.first()->GetPoints().isEmpty());
    // Three points are valid for either type, as a line or as a triangle.
    draw(view, Circle(pic, 3));
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    rule = savedRules().last().toObject();
    QCOMPARE(rule.value("type").toString(), other);
    QCOMPARE(rule.value("name").toString(), QStringLiteral("Renamed"));
    QCOMPARE(rule.value("enable").toBool(), true);

    // Deleted: the device's rules are those before it.
    m_messages.clear();
    deleteRow(rules->RowCount() - 1);
    QCOMPARE(rules->RowCount(), loaded);
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    // The whole array is compared, so the round of adding, retyping and deleting leaves no trace
    // in the device's rules.
    QCOMPARE(savedRules(), expected);
}

void TestMasterSlaveAnalytics::oneVideoAbnormalityRule()
{
    QVERIFY(open());
    showTab(4);
    KapRuleTable* rules = m_page->RuleTable();
    auto* type = child<QComboBox>("m_cmbRuleType");
    // While the loaded one exists, other rules do not offer the type; it does.
    QCOMPARE(rules->CurrentItem()->Name(), QStringLiteral("Gate"));
    // Ten types are listed here: the eleven of the rule test without this one. The loaded rule
    // that has the type must still find it in its own list, or its box could not show what it is.
    QCOMPARE(type->findText("VideoAbnormalDetection"), -1);
    QCOMPARE(type->count(), 10);
    selectRow(3);
    QCOMPARE(rules->CurrentItem()->ruleType, 19);
    QVERIFY(type->findText("VideoAbnormalDetection") >= 0);
    QVERIFY(m_page->RuleShapes()->GetShapeCount() == 0);
    // Deleted, the type is offered again; the last rule cannot go.
    deleteRow(3);
    QVERIFY(type->findText("VideoAbnormalDetection") >= 0);
    // Row 0 is deleted again and again, as the rows below move up, until one is left. No message
    // may appear on the way; only the attempt on the last rule is refused.
    while (rules->RowCount() > 1)
        deleteRow(0);
    QVERIFY(m_messages.isEmpty());
    deleteRow(0);
    QCOMPARE(messages(), QStringList("It must include one rule at least!"));
    QCOMPARE(rules->RowCount(), 1);
}

// A rule's own filter: chosen, edited on the custom page, left by its title
// (the back control): the rule keeps it, and the Save writes it.
void TestMasterSlaveAnalytics::customFilterAndBack()
{
    QVERIFY(open());
    showTab(4);
    auto* stack = child<QStackedWidget>("m_stackedRuleWidget");
    auto* custom = child<QRadioButton>("m_rdCustomObjFilter");
    QCOMPARE(m_page->RuleTable()->CurrentItem()->Name(), QStringLiteral("Gate"));
    QTRY_VERIFY_WITH_TIMEOUT(custom->isEnabled(), 20000);
    // The click goes near the left edge, onto the round indicator. A radio button reacts only on
    // its indicator and text, so the middle of a wide one may be empty space.
    QTest::mouseClick(custom, Qt::LeftButton, Qt::NoModifier, QPoint(5, custom->height() / 2));
    // Choosing the rule's own filter moves the stack to page 1 by itself; page 0 holds the rule.
    QCOMPARE(stack->currentIndex(), 1);
    auto* filter = child<QObjectFilterWidget>("m_widCustomObjFilterConfig");
    // Searched inside the rule's own filter widget, so that the click reaches the title of this
    // filter and not that of another widget with the same form.
    auto* title = filter->findChild<QLabel*>("m_labObjTitle");
    QVERIFY(title);
    QTRY_VERIFY_WITH_TIMEOUT(title->isEnabled(), 20000);
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(custom->isChecked());
    QVERIFY(m_messages.isEmpty());
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    QCOMPARE(savedRules().at(0).toObject().value("customFilterEnable").toBool(), true);
    // Back to the global filter: written as off.
    m_messages.clear();
    auto* global = child<QRadioButton>("m_rdGlobalObjFilter");
    QTest::mouseClick(global, Qt::LeftButton, Qt::NoModifier, QPoint(5, global->height() / 2));
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    // Passes when the key is written as false and also when it is left out, since a missing value
    // reads as false.
    QVERIFY(!savedRules().at(0).toObject().value("customFilterEnable").toBool());
}

// --- the page ------------------------------------------------------------------------------

void TestMasterSlaveAnalytics::sceneChangeShowsSceneWidgets()
{
    QVERIFY(open());
    showTab(2);
    // isHidden looks at the widget's own state, so a control on a tab that is not in front does
    // not count as hidden. That lets the checks tell controls taken away by the scene from those
    // merely out of view.
    QVERIFY(!child<QSpinBox>("m_spJitter")->isHidden());
    QVERIFY(!child<QComboBox>("m_cmbDetectBalance")->isHidden());
    const QStringList before = texts();
    auto* scenes = child<QComboBox>("m_cmbSceneType");
    QTRY_VERIFY_WITH_TIMEOUT(scenes->isEnabled(), 20000);
    QTest::keyClick(scenes, Qt::Key_Down);
    QCOMPARE(scenes->currentData().toString(), QStringLiteral("Indoor"));
    // The indoor scene has no jitter, de-jitter or detection balance.
    QVERIFY(child<QSpinBox>("m_spJitter")->isHidden());
    QVERIFY(child<QLabel>("m_labJitter")->isHidden());
    QVERIFY(child<QCheckBox>("m_ckDejitter")->isHidden());
    QVERIFY(child<QComboBox>("m_cmbDetectBalance")->isHidden());
    // The change of scene drops the areas and regions of the old one and leaves a single default
    // rule, whose type is the only one on offer.
    QCOMPARE(child<QTreeWidget>("m_trCalibDetail")->topLevelItemCount(), 0);
    QCOMPARE(child<QTreeWidget>("m_trDetectRegion")->topLevelItemCount(), 0);
    QCOMPARE(m_page->RuleTable()->RowCount(), 1);
    QCOMPARE(m_page->RuleTable()->CurrentItem()->ruleType, 3);
    QCOMPARE(m_page->RuleTable()->CurrentItem()->Name(), QStringLiteral("Rule1"));
    QCOMPARE(child<QComboBox>("m_cmbRuleType")->count(), 1);
    // All this happens on the page alone; the device is not written without a save.
    QCOMPARE(texts(), before);
    QVERIFY(m_messages.isEmpty());
}

// In the demo's window the tab content scrolls; Apply, Save and Back stay in view on every tab.
void TestMasterSlaveAnalytics::pageFitsDemoWindow()
{
    QVERIFY(open());
    // The room the demo's 1280 x 860 window leaves below its device and configuration rows.
    m_page->resize(1280, 640);
    auto* tabs = child<QTabWidget>("m_tabMainWidget");
    for (int tab = 0; tab < tabs->count(); ++tab) {
        showTab(tab);
        // Lets the layout settle after the tab change, so that the positions read below are those
        // of the new tab.
        QCoreApplication::processEvents();
        for (const char* name : {"m_btnApply", "m_btnSave", "m_btnBack"}) {
            auto* button = child<QPushButton>(name);
            // The button may sit several parents deep, so its corner is mapped to the page's
            // coordinates before the two rectangles are compared.
            const QRect inPage(button->mapTo(m_page, QPoint(0, 0)), button->size());
            QVERIFY2(m_page->rect().contains(inPage), name);
        }
        // The tab content is not squeezed below its size: it scrolls.
        QVERIFY(tabs->height() >= tabs->minimumSizeHint().height());
    }
    auto* scroll = child<QScrollArea>("m_scrollMain");
    QVERIFY(scroll && scroll->isAncestorOf(tabs));
}

void TestMasterSlaveAnalytics::refusedSaveKeepsDevice_data()
{
    QTest::addColumn<int>("step");
    // One row for each configuration, named after it, so the refusal is tried at every write of
    // the Save.
    for (int step = 0; step < kConfigs.size(); ++step)
        QTest::addRow("%s refused", qPrintable(kConfigs.at(step))) << step;
}

// Edits in every configuration, a Save refused at one of its writes: the device is as it was.
void TestMasterSlaveAnalytics::refusedSaveKeepsDevice()
{
    QFETCH(int, step);
    QVERIFY(open());
    const QStringList before = texts();
    auto* zoom = child<QComboBox>("m_cmbZoomType");
    QTRY_VERIFY_WITH_TIMEOUT(zoom->isEnabled(), 20000);
    // The four edits touch one configuration each: the zoom type, the jitter, an exclude region
    // and the name of a rule. The check at the end that every text has changed depends on this, so
    // an edit taken out here would break it.
    QTest::keyClick(zoom, zoom->currentIndex() + 1 < zoom->count() ? Qt::Key_Down : Qt::Key_Up);
    showTab(2);
    auto* jitter = child<QSpinBox>("m_spJitter");
    QTRY_VERIFY_WITH_TIMEOUT(jitter->isEnabled(), 20000);
    QTest::keyClick(jitter, Qt::Key_Up);
    showTab(1);
    auto* tree = child<QTreeWidget>("m_trDetectRegion");
    selectItem(tree, tree->topLevelItem(0)->child(1));
    click("m_btnDeleteDetect");
    showTab(4);
    auto* name = child<QLineEdit>("m_edtRuleName");
    QTRY_VERIFY_WITH_TIMEOUT(name->isEnabled(), 20000);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("X"));
    // Set only now, after loading and editing, so that the Save is what meets the refusal.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kConfigs.at(step));
    click("m_btnSave");
    // One message for the whole Save, of the error type, and not one for each configuration.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().type, int(KapMessageError));
    QCOMPARE(m_results.last(), KapSaveFailed);
    // Whichever write was refused, none of the other three may leave its edit on the device. For
    // step 2, for example, the new zoom type must not be found there although its own write was
    // not the refused one.
    QCOMPARE(texts(), before);
    // Taken now: every edit is written.
    m_messages.clear();
    m_device->ClearFaults();
    // Nothing is edited again in between, so the page must have kept the user's changes through
    // the failed save.
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    const QStringList after = texts();
    for (int i = 0; i < kConfigs.size(); ++i)
        QVERIFY2(after.at(i) != before.at(i), qPrintable(kConfigs.at(i)));
    QCOMPARE(savedRules().at(0).toObject().value("name").toString(), QStringLiteral("GateX"));
}

// Rules of types the page cannot show, and calibration areas beyond what it
// lets the user add, survive a Save after an unrelated edit.
void TestMasterSlaveAnalytics::unshownContentSurvives()
{
    editDevice("VideoAnalyseRule", [](QJsonObject& text) {
        QJsonArray rules = text.value("rules").toArray();
        // Put between known rules and, below, at the end, so that a save which collected foreign
        // rules in one place would change the order and be noticed.
        rules.insert(1, QJsonObject{{"type", "FireDetection"}, {"name", "Fire"}, {"enable", true},
                                    {"region", QJsonArray{QJsonObject{{"x", 100}, {"y", 100}},
                                                          QJsonObject{{"x", 900}, {"y", 100}},
                                                          QJsonObject{{"x", 900}, {"y", 900}}}}});
        rules.append(QJsonObject{{"type", "ClimbDetection"}, {"name", "Climb"}});
        text.insert("rules", rules);
    });
    editDevice("VideoAnalyseGlobal", [](QJsonObject& text) {
        QJsonArray areas = text.value("calibrateAreas").toArray();
        // Copies of the first area fill the list up to 12, two more than the page lets the user
        // add.
        while (areas.size() < 12)
            areas.append(areas.at(0));
        text.insert("calibrateAreas", areas);
    });
    const QStringList before = texts();
    QVERIFY(open());
    // Both foreign rules have a row, next to the four known ones.
    QCOMPARE(m_page->RuleTable()->RowCount(), 6);
    QCOMPARE(child<QTreeWidget>("m_trCalibDetail")->topLevelItemCount(), 12);
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    // A save with nothing edited still reports success, and the texts must be equal character for
    // character.
    QCOMPARE(texts(), before);
    m_messages.clear();
    auto* zoom = child<QComboBox>("m_cmbZoomType");
    QTRY_VERIFY_WITH_TIMEOUT(zoom->isEnabled(), 20000);
    QTest::keyClick(zoom, zoom->currentIndex() + 1 < zoom->count() ? Qt::Key_Down : Qt::Key_Up);
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    const QStringList after = texts();
    // The zoom type belongs to the first configuration alone, so that text changes while the other
    // three, with the foreign rules and the 12 areas, stay as they were.
    QVERIFY(after.at(0) != before.at(0));
    QCOMPARE(after.mid(1), before.mid(1));
}

// A saved page shows what it wrote when opened again, and writes it back unchanged.
void TestMasterSlaveAnalytics::savedPageReloads()
{
    QVERIFY(open());
    showTab(1);
    auto* tree = child<QTreeWidget>("m_trDetectRegion");
    // One of the two loaded exclude regions goes, which is why one child is expected after
    // reopening.
    selectItem(tree, tree->topLevelItem(0)->child(0));
    click("m_btnDeleteDetect");
    showTab(2);
    auto* jitter = child<QSpinBox>("m_spJitter");
    QTRY_VERIFY_WITH_TIMEOUT(jitter->isEnabled(), 20000);
    QTest::keyClick(jitter, Qt::Key_Up);
    // Read back from the control rather than computed, so the test does not depend on its step or
    // on the stored value.
    const int jitterValue = jitter->value();
    showTab(4);
    selectRow(1);
    auto* name = child<QLineEdit>("m_edtRuleName");
    QTRY_VERIFY_WITH_TIMEOUT(name->isEnabled(), 20000);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Hall"));
    // Row 2 is switched off while row 1 is the selected and renamed one, so the reloaded page
    // shows whether the name and the state each went to the right rule.
    QCheckBox* enable = m_page->RuleTable()->RowWidget(2)->findChild<QCheckBox*>("m_ckRuleEnable");
    QTRY_VERIFY_WITH_TIMEOUT(enable->isEnabled(), 20000);
    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(5, enable->height() / 2));
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    const QStringList saved = texts();

    closePage();
    // Has to be empty before the page is opened again, because open() counts a message left in the
    // list as a failed load.
    m_messages.clear();
    QVERIFY(open());
    QCOMPARE(child<QTreeWidget>("m_trDetectRegion")->topLevelItem(0)->childCount(), 1);
    QCOMPARE(child<QSpinBox>("m_spJitter")->value(), jitterValue);
    QCOMPARE(m_page->RuleTable()->ItemAt(1)->Name(), QStringLiteral("Hall"));
    QVERIFY(!m_page->RuleTable()->IsRowEnabled(2));
    QVERIFY(m_page->RuleTable()->IsRowEnabled(1));
    // Saved again without an edit: what the page reads from its own output must give the same
    // text, so repeated saves do not drift.
    click("m_btnSave");
    QCOMPARE(messages(), QStringList("Save Success!"));
    QCOMPARE(texts(), saved);
}

// Supplies main() with the application object that widgets need before they can be created.
QTEST_MAIN(TestMasterSlaveAnalytics)
#include "tst_masterslaveanalytics.moc"
