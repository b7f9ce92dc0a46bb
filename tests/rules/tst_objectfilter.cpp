// Object filter on its real form, drawn with the mouse over its video view:
// pixel, metric and calibrated-pixel measure, the record each fills, the
// refusals with their exact warnings, measure and tab switching.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <cstring>
#include <memory>

#include "DialogTestSupport.h"
#include "KapModuleWidgets.h"
#include "QDrawWidget.h"
#include "QObjectFilterWidget.h"
#include "QShapeDRectangular.h"
#include "QShapeOperator.h"
#include "QShapeRatio.h"
#include "RuleRecords.h"

using namespace DialogTest;

namespace {

// The three flags decide which entries the measure mode box offers. All other capabilities stay
// zero.
std::unique_ptr<tagSceneCaps> MakeCaps(bool pixel, bool metric, bool calibrated)
{
    auto caps = std::make_unique<tagSceneCaps>();
    *caps = tagSceneCaps{};
    caps->supportPixelMode = pixel;
    caps->supportMetricMode = metric;
    caps->supportCalibratedPixelMode = calibrated;
    return caps;
}

// Builds a zeroed record with just the mode set. Tests that read the form back often pass a mode
// other than the expected one, so a value that was never written shows up as a mismatch.
tagObjectFilterInfo EmptyFilter(int mode)
{
    tagObjectFilterInfo filter;
    // Clearing the raw bytes also zeroes the box arrays and padding. This is fine as long as the
    // record stays a plain struct without members such as QString.
    std::memset(&filter, 0, sizeof(filter));
    filter.measureMode = uint8_t(mode);
    return filter;
}

// Device coordinates of view pixels, as the view converts them.
QList<QPoint> ToDevice(QDrawWidget* view, QList<QPoint> points)
{
    // ConvertPoints() changes the list in place. The list is taken by value, so the caller's
    // points stay in view pixels.
    view->ConvertPoints(&points, 1);
    return points;
}

// Converts both corners first and subtracts afterwards, so rounding acts on the corners and not on
// the length. The absolute values make the order of the corners irrelevant.
QSizeF DeviceSize(QDrawWidget* view, const QPoint& a, const QPoint& b)
{
    const QList<QPoint> d = ToDevice(view, {a, b});
    return QSizeF(std::abs(d[1].x() - d[0].x()), std::abs(d[1].y() - d[0].y()));
}

} // namespace

// Each test gets its own shown form with all three measure modes and starts in pixel mode on the
// size page. Checks inside helper methods return from the helper alone, so after a failed helper
// check the test body still runs on.
class TestObjectFilter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void looks();
    void measureModes_data();
    void measureModes();
    void pixelSizeDrawn();
    void pixelAreaAndRatioDrawn();
    void calibratedPixel();
    void metricChecks_data();
    void metricChecks();
    void recordToShapesAndBack();
    void switchMeasureMode();
    void tabChange();
    void drawButtonWithoutCurrentShape();
    void uncheckDropsUnfinishedShape();
    void partButtons_data();
    void partButtons();
    void backControl();

private:
    void SelectMode(int mode);
    void ClickTab(QWidget* page);
    // Draws the current waiting shape from a to b with the mouse.
    void DrawRect(const QPoint& a, const QPoint& b);
    // Clicks a check box on its indicator (a wide box is not hit in its middle).
    void ClickCheck(const char* name)
    {
        QCheckBox* box = Check(name);
        // A control on a page that is not in front is not visible, so tests have to switch to the
        // tab of a part before they click its check box.
        QVERIFY(box && box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    QPushButton* Button(const char* name) { return m_filter->findChild<QPushButton*>(name); }
    QCheckBox* Check(const char* name) { return m_filter->findChild<QCheckBox*>(name); }
    QDoubleSpinBox* Spin(const char* name) { return m_filter->findChild<QDoubleSpinBox*>(name); }
    QShapeOperator* Editor() { return m_filter->GetShapeOperator(); }

    // Parent of m_filter. The other raw widget pointers belong to the form below it and become
    // invalid together with it.
    std::unique_ptr<QWidget> m_host;
    QObjectFilterWidget* m_filter = nullptr;
    QDrawWidget* m_view = nullptr;
    QTabWidget* m_tabs = nullptr;
    // Kept as a member because the form receives the raw pointer. It stays alive until the next
    // init() replaces it, which is after the form has been deleted.
    std::unique_ptr<tagSceneCaps> m_caps;
    std::unique_ptr<MessageLog> m_log;
};

void TestObjectFilter::initTestCase()
{
    RegisterKapModuleWidgets();
    // Typed numbers use '.' whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
}

void TestObjectFilter::init()
{
    // The log is created before the form and dropped after it, so messages raised while the form
    // is built or destroyed are recorded too.
    m_log = std::make_unique<MessageLog>();
    m_host = std::make_unique<QWidget>();
    m_filter = new QObjectFilterWidget(m_host.get());
    m_filter->SetViewStyle(StyleDir(), QString());
    QVERIFY(m_filter->IsValid());
    m_caps = MakeCaps(true, true, true);
    m_filter->InitMeasureMode(true, m_caps.get());
    m_filter->SetObjectFilter(EmptyFilter(0));
    m_filter->ShowObjectFilter();
    // Tests click at real positions, so the form needs its full size and an exposed window before
    // the first mouse event is sent.
    m_host->resize(m_filter->sizeHint());
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_view = m_filter->GetVideoWidget();
    m_tabs = m_filter->findChild<QTabWidget*>("m_tabFilterWidget");
    // Mouse positions in the tests are view pixels, and the expected rectangles are worked out for
    // exactly this size. A different view size would make those numbers meaningless.
    QCOMPARE(m_view->size(), QSize(352, 288));
}

void TestObjectFilter::cleanup()
{
    // m_filter, m_view and m_tabs dangle from here until the next init() assigns them again.
    m_host.reset();
    m_log.reset();
}

void TestObjectFilter::SelectMode(int mode)
{
    auto* combo = m_filter->findChild<QComboBox*>("m_cmbMeasureMode");
    // Searches by item data, because the position of a mode depends on the capabilities: with
    // metric alone, mode 1 sits at index 0.
    combo->setCurrentIndex(combo->findData(mode));
    QCOMPARE(combo->currentData().toInt(), mode);
}

// Clicks the tab itself instead of setting the page, so the change runs as it does for a user.
// Whether the page really changed is left to the caller, since tabChange() expects one click to be
// refused.
void TestObjectFilter::ClickTab(QWidget* page)
{
    QTabBar* bar = m_tabs->tabBar();
    // The index is looked up from the page because tabs can be missing. A page without a tab gives
    // -1 and stops here.
    const int index = m_tabs->indexOf(page);
    QVERIFY(index >= 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Drawing takes two clicks and no dragging: the first click sets one corner, the move with no
// button held stretches the shape, and the second click finishes it. A shape must already be
// waiting, which the check boxes and draw buttons arrange.
void TestObjectFilter::DrawRect(const QPoint& a, const QPoint& b)
{
    SendMouse(m_view, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_view, QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    SendMouse(m_view, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    SendMouse(m_view, QEvent::MouseButtonPress, b, Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_view, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
}

void TestObjectFilter::looks()
{
    auto* title = m_filter->findChild<QLabel*>("m_labObjTitle");
    auto* radios = m_filter->findChild<QWidget*>("m_widObjRadioBG");
    auto* global = m_filter->findChild<QRadioButton*>("m_rdGlobal");
    auto* custom = m_filter->findChild<QRadioButton*>("m_rdCustom");
    QCOMPARE(title->text(), QString("Measure Mode"));
    QVERIFY(!radios->isVisibleTo(m_filter));
    QVERIFY(global->isChecked());
    // The radio button of the other look is not merely unchecked but not checkable at all.
    // SetRuleDetail(true) swaps the two roles.
    QVERIFY(!custom->isCheckable());

    m_filter->SetRuleDetail(true);
    QCOMPARE(title->text(), QString("Rule Detail"));
    QVERIFY(radios->isVisibleTo(m_filter));
    QVERIFY(custom->isChecked());
    QVERIFY(!global->isCheckable());

    QCOMPARE(Check("m_ckPlayPauseObjFilter")->property("PlayPause").toBool(), true);
    QCOMPARE(m_filter->GetPlayPauseCheckBox(), Check("m_ckPlayPauseObjFilter"));
    QCOMPARE(Spin("m_dspMinWidth")->decimals(), 2);
    QCOMPARE(Spin("m_dspMaxHeight")->maximum(), 10.0);
    QCOMPARE(Spin("m_dspMinArea")->decimals(), 3);
    QCOMPARE(Spin("m_dspMaxArea")->minimum(), 0.001);

    // Without the complex filter the area and ratio parts have no tab, and
    // the size part offers filtering by area instead.
    QCOMPARE(m_tabs->count(), 3);
    QCOMPARE(m_tabs->tabText(1), QString("Area"));
    QCOMPARE(m_tabs->tabText(2), QString("Ratio"));
    QVERIFY(!m_filter->findChild<QRadioButton*>("m_rdArea")->isVisibleTo(m_filter));
    // The form can be set up again while it is in use: the first argument false takes the tab
    // count from 3 to 1, leaving the size part alone.
    m_filter->InitMeasureMode(false, m_caps.get());
    QCOMPARE(m_tabs->count(), 1);
    QVERIFY(m_filter->findChild<QRadioButton*>("m_rdArea")->isVisibleTo(m_filter));

    QObjectFilterWidget missing;
    missing.SetViewStyle(QDir::tempPath() + "/no-such-style-dir", "QWidget{}");
    QVERIFY(!missing.IsValid());
    QVERIFY(missing.styleSheet().isEmpty());
}

void TestObjectFilter::measureModes_data()
{
    QTest::addColumn<bool>("pixel");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("all") << true << true << true << QStringList{"Pixel", "Metric", "Calibrated Pixel"};
    QTest::newRow("no calibrated pixel") << true << true << false << QStringList{"Pixel", "Metric"};
    // The first entry carries mode 1 here, so the test sees that the record takes the value of the
    // item and not its index.
    QTest::newRow("metric only") << false << true << false << QStringList{"Metric"};
    QTest::newRow("none") << false << false << false << QStringList{};
}

void TestObjectFilter::measureModes()
{
    QFETCH(bool, pixel);
    QFETCH(bool, metric);
    QFETCH(bool, calibrated);
    QFETCH(QStringList, items);
    auto caps = MakeCaps(pixel, metric, calibrated);
    m_filter->InitMeasureMode(true, caps.get());
    auto* combo = m_filter->findChild<QComboBox*>("m_cmbMeasureMode");
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    QCOMPARE(texts, items);

    // Mode 2 is not the result of any row, so the value compared below must have been written by
    // GetObjectFilter().
    tagObjectFilterInfo out = EmptyFilter(2);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(out.measureModeValid, uint8_t(1));
    // With no mode on offer the box has no current item, and 0 is expected in the record.
    QCOMPARE(int(out.measureMode), items.isEmpty() ? 0 : combo->itemData(0).toInt());
}

void TestObjectFilter::pixelSizeDrawn()
{
    // Switching the size part on starts the drawing of its first rectangle.
    ClickCheck("m_ckSizeEnable");
    QCOMPARE(m_filter->GetSizeShapes().size(), 1);
    QShapeDRectangular* shape = m_filter->GetSizeShapes().first();
    // The cast gives both sides the base class pointer type, since QCOMPARE needs matching types.
    QCOMPARE(Editor()->GetCurShape(), static_cast<QIShapeBase*>(shape));
    QCOMPARE(shape->GetDrawState(), eDrawWaiting);

    m_log->Clear();
    // A part that is switched on with its rectangle still waiting must not pass, and exactly one
    // message is expected for it.
    QVERIFY(!m_filter->CheckObjectFilter());
    QCOMPARE(m_log->Texts(), QStringList{"Please complete object filter drawing!"});

    DrawRect(QPoint(100, 100), QPoint(200, 180));
    QCOMPARE(shape->GetDrawState(), eDrawFinished);
    m_log->Clear();
    QVERIFY(m_filter->CheckObjectFilter());
    QVERIFY(m_log->Records().isEmpty());

    tagObjectFilterInfo out = EmptyFilter(1);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(int(out.measureMode), 0);
    QCOMPARE(out.sizeValid, uint8_t(1));
    QCOMPARE(out.bySize, uint8_t(1));
    QCOMPARE(out.sizeBoxNum, 1);
    QCOMPARE(out.sizeBoxes[0].scale, 1.0f);
    const QSizeF outer = DeviceSize(m_view, QPoint(100, 100), QPoint(200, 180));
    // The inner rectangle lies 10 view pixels inside the outer one on each side: 100 to 200
    // becomes 110 to 190, and 100 to 180 becomes 110 to 170. The outer gives the maximum size and
    // the inner the minimum.
    const QSizeF inner = DeviceSize(m_view, QPoint(110, 110), QPoint(190, 170));
    QCOMPARE(double(out.maxSize.width), outer.width());
    QCOMPARE(double(out.maxSize.height), outer.height());
    QCOMPARE(double(out.minSize.width), inner.width());
    QCOMPARE(double(out.minSize.height), inner.height());
    const QList<QPoint> centre = ToDevice(m_view, {QPoint(150, 140)});
    // One device unit is allowed, because the centre may be rounded at a different point than in
    // the conversion of (150, 140) above.
    QVERIFY(std::abs(out.sizeBoxes[0].center.x - centre[0].x()) <= 1);
    QVERIFY(std::abs(out.sizeBoxes[0].center.y - centre[0].y()) <= 1);
    // Filter type by length is the form's first choice.
    QCOMPARE(out.filterTypeValid, uint8_t(1));

    // In pixel mode the draw button restarts the one rectangle.
    QTest::mouseClick(Button("m_btnDrawSize"), Qt::LeftButton);
    QCOMPARE(m_filter->GetSizeShapes().size(), 1);
    QCOMPARE(shape->GetDrawState(), eDrawWaiting);
}

void TestObjectFilter::pixelAreaAndRatioDrawn()
{
    ClickTab(m_filter->findChild<QWidget*>("m_areaFilterWidget"));
    ClickCheck("m_ckAreaEnable");
    QCOMPARE(m_filter->GetAreaShapes().size(), 1);
    DrawRect(QPoint(50, 60), QPoint(150, 160));

    ClickTab(m_filter->findChild<QWidget*>("m_ratioFilterWidget"));
    // The finished area rectangle still belongs to the form. The editor holds just the shapes of
    // the page in front, and the ratio page has none yet.
    QCOMPARE(Editor()->GetShapeCount(), 0);
    ClickCheck("m_ckRatioEnable");
    QVERIFY(m_filter->GetRatioShape());
    DrawRect(QPoint(100, 100), QPoint(145, 200));
    QShapeRatio* ratio = m_filter->GetRatioShape();
    // The drawn box is 45 wide and 100 high. Half of 45 is 22 in whole pixels, so both bars are
    // centred on x 122: the vertical one spans 122 - 10 to 122 + 10, the horizontal one 122 - 22
    // to 122 + 22. That is why it ends at 144 and not at 145.
    QCOMPARE(ratio->GetVerBar()->GetRectPoints(), QList<QPoint>({QPoint(112, 100), QPoint(132, 200)}));
    QCOMPARE(ratio->GetHorBar()->GetRectPoints(), QList<QPoint>({QPoint(100, 140), QPoint(144, 160)}));
    QVERIFY(m_filter->CheckObjectFilter());

    tagObjectFilterInfo out = EmptyFilter(0);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(out.byArea, uint8_t(1));
    QCOMPARE(out.areaBoxNum, 1);
    const QSizeF areaOuter = DeviceSize(m_view, QPoint(50, 60), QPoint(150, 160));
    const QSizeF areaInner = DeviceSize(m_view, QPoint(60, 70), QPoint(140, 150));
    QCOMPARE(double(out.maxAreaSize.width), areaOuter.width());
    QCOMPARE(double(out.minAreaSize.height), areaInner.height());
    // The area comes from the sides after conversion to device units, so it has to be compared
    // with a product of converted sides and not with converted pixel areas.
    QCOMPARE(double(out.maxArea), areaOuter.width() * areaOuter.height());
    QCOMPARE(double(out.minArea), areaInner.width() * areaInner.height());

    QCOMPARE(out.byRatio, uint8_t(1));
    QCOMPARE(out.ratioBoxNum, 1);
    const QSizeF vertical = DeviceSize(m_view, QPoint(112, 100), QPoint(132, 200));
    const QSizeF horizontal = DeviceSize(m_view, QPoint(100, 140), QPoint(144, 160));
    QCOMPARE(double(out.minRatioSize.width), vertical.width());
    QCOMPARE(double(out.maxRatioSize.height), horizontal.height());
    // Each ratio is width by height: the tall bar gives the lower limit and the flat bar the upper
    // one. Device units may scale both axes differently, so the value need not be the 20 / 100
    // seen in pixels.
    QCOMPARE(out.minRatio, vertical.width() / vertical.height());
    QCOMPARE(out.maxRatio, horizontal.width() / horizontal.height());
    QVERIFY(out.minRatio < 1.0 && out.maxRatio > 1.0);
    QCOMPARE(out.ratioBoxes[0].scale, 1.0f);
    // No size part drawn: nothing of it is written.
    QCOMPARE(out.sizeBoxNum, 0);
    QCOMPARE(out.bySize, uint8_t(0));
}

void TestObjectFilter::calibratedPixel()
{
    // The mode has to be chosen before the part is switched on, because changing it unchecks the
    // parts and removes their shapes.
    SelectMode(2);
    ClickCheck("m_ckSizeEnable");
    DrawRect(QPoint(40, 40), QPoint(100, 80));
    m_log->Clear();
    QVERIFY(!m_filter->CheckObjectFilter());
    QCOMPARE(m_log->Texts(), QStringList{"Please draw 2~3 filter shape in size!"});

    // Further rectangles keep the reference's proportions.
    QTest::mouseClick(Button("m_btnDrawSize"), Qt::LeftButton);
    QCOMPARE(m_filter->GetSizeShapes().size(), 2);
    // The mouse spans 120 by 150, but the reference is 60 by 40. The width is kept and the height
    // follows the proportion 3 to 2, which gives 120 by 80.
    DrawRect(QPoint(150, 100), QPoint(270, 250));
    QShapeDRectangular* second = m_filter->GetSizeShapes().at(1);
    QCOMPARE(second->GetDrawState(), eDrawFinished);
    QCOMPARE(second->GetWidth(), 120);
    QCOMPARE(second->GetHeight(), 80);
    m_log->Clear();
    QVERIFY(m_filter->CheckObjectFilter());

    tagObjectFilterInfo out = EmptyFilter(0);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(int(out.measureMode), 2);
    QCOMPARE(out.sizeBoxNum, 2);
    QCOMPARE(out.sizeBoxes[0].scale, 1.0f);
    // The scale is the width relative to the first rectangle, 120 / 60 or about 2, taken in device
    // units. The lower corner is (270, 180) and not the mouse position, because the height was
    // fitted to 80.
    const double expected = DeviceSize(m_view, QPoint(150, 100), QPoint(270, 180)).width()
        / DeviceSize(m_view, QPoint(40, 40), QPoint(100, 80)).width();
    QVERIFY(std::abs(out.sizeBoxes[1].scale - expected) < 1e-4);

    // A third one, then the button restarts the current rectangle.
    QTest::mouseClick(Button("m_btnDrawSize"), Qt::LeftButton);
    DrawRect(QPoint(20, 150), QPoint(80, 250));
    QCOMPARE(m_filter->GetSizeShapes().size(), 3);
    // Three is the upper limit, so this click adds no fourth rectangle but puts the current one
    // back to waiting.
    QTest::mouseClick(Button("m_btnDrawSize"), Qt::LeftButton);
    QCOMPARE(m_filter->GetSizeShapes().size(), 3);
    QVERIFY(Editor()->IsCurShapeDrawing());

    // The area part needs two rectangles as well.
    DrawRect(QPoint(20, 150), QPoint(80, 250));
    ClickTab(m_filter->findChild<QWidget*>("m_areaFilterWidget"));
    ClickCheck("m_ckAreaEnable");
    DrawRect(QPoint(50, 50), QPoint(120, 120));
    m_log->Clear();
    QVERIFY(!m_filter->CheckObjectFilter());
    QCOMPARE(m_log->Texts(), QStringList{"Please draw 2~3 filter shape in area!"});
}

void TestObjectFilter::metricChecks_data()
{
    QTest::addColumn<QString>("minWidth");
    QTest::addColumn<QString>("maxWidth");
    QTest::addColumn<QString>("minHeight");
    QTest::addColumn<QString>("maxHeight");
    QTest::addColumn<QString>("minArea");
    QTest::addColumn<QString>("maxArea");
    QTest::addColumn<bool>("sizeOn");
    QTest::addColumn<bool>("areaOn");
    QTest::addColumn<QString>("warning");
    QTest::newRow("valid") << "0.5" << "2" << "1" << "3" << "0.2" << "5" << true << true << QString();
    // The columns are texts because the values are typed into the spin boxes key by key. The
    // maximum must be strictly larger than the minimum, so equal values fail in the next row.
    QTest::newRow("width equal") << "2" << "2" << "1" << "3" << "0.2" << "5" << true << true
                                 << "Max width must more than min width!";
    // The same equal widths pass once the size part is off: limits of a part that is not in use
    // are not checked.
    QTest::newRow("width equal, size off") << "2" << "2" << "1" << "3" << "0.2" << "5" << false << true
                                           << QString();
    QTest::newRow("height below") << "0.5" << "2" << "4" << "3" << "0.2" << "5" << true << true
                                  << "Max height must more than min height!";
    // Width and height are both wrong here, yet a single warning about the height is expected,
    // which fixes the order of the checks.
    QTest::newRow("height before width") << "3" << "2" << "4" << "3" << "0.2" << "5" << true << false
                                         << "Max height must more than min height!";
    QTest::newRow("area below") << "0.5" << "2" << "1" << "3" << "7" << "5" << true << true
                                << "Max area must more than min area!";
    // The counterpart for the area: 7 and 5 are the wrong way round, but the part is off and the
    // check passes.
    QTest::newRow("area below, area off") << "0.5" << "2" << "1" << "3" << "7" << "5" << true << false
                                          << QString();
}

void TestObjectFilter::metricChecks()
{
    QFETCH(QString, minWidth);
    QFETCH(QString, maxWidth);
    QFETCH(QString, minHeight);
    QFETCH(QString, maxHeight);
    QFETCH(QString, minArea);
    QFETCH(QString, maxArea);
    QFETCH(bool, sizeOn);
    QFETCH(bool, areaOn);
    QFETCH(QString, warning);

    SelectMode(1);
    QVERIFY(m_filter->findChild<QWidget*>("m_widMetricSize")->isVisible());
    QVERIFY(!Button("m_btnDrawSize")->isVisible());
    // Selects the old text, types over it and confirms with Return, as a user would. The
    // comparison at the end makes sure that the range and decimals of the spin box accepted the
    // number unchanged.
    auto type = [this](const char* name, const QString& text) {
        QDoubleSpinBox* spin = Spin(name);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(spin->value(), text.toDouble());
    };
    type("m_dspMinWidth", minWidth);
    type("m_dspMaxWidth", maxWidth);
    type("m_dspMinHeight", minHeight);
    type("m_dspMaxHeight", maxHeight);
    type("m_dspMinArea", minArea);
    type("m_dspMaxArea", maxArea);
    // The size page is in front after init(), so its check box can be clicked directly. The area
    // check box becomes visible once its tab has been chosen.
    if (sizeOn)
        ClickCheck("m_ckSizeEnable");
    if (areaOn) {
        ClickTab(m_filter->findChild<QWidget*>("m_areaFilterWidget"));
        ClickCheck("m_ckAreaEnable");
    }
    QVERIFY(m_filter->GetSizeShapes().isEmpty());   // metric values are typed, not drawn

    m_log->Clear();
    QCOMPARE(m_filter->CheckObjectFilter(), warning.isEmpty());
    QCOMPARE(m_log->Texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!warning.isEmpty()) {
        QCOMPARE(m_log->Records().first().type, int(KapMessageWarning));
        // These warnings come without a parent widget.
        QCOMPARE(m_log->Records().first().parent, nullptr);
    }

    tagObjectFilterInfo out = EmptyFilter(0);
    // A leftover count is planted on purpose: in metric mode nothing is drawn, and the stale 3
    // must be replaced by 0.
    out.sizeBoxNum = 3;
    m_filter->GetObjectFilter(&out);
    QCOMPARE(int(out.measureMode), 1);
    QCOMPARE(out.sizeBoxNum, 0);
    // The typed limits reach the record in every row, also when the check has failed or the part
    // is off. The enable flags alone tell whether a part is in use.
    QCOMPARE(out.maxSize.width, maxWidth.toFloat());
    QCOMPARE(out.minSize.height, minHeight.toFloat());
    QCOMPARE(out.maxArea, maxArea.toFloat());
    QCOMPARE(out.bySize, uint8_t(sizeOn));
    QCOMPARE(out.byArea, uint8_t(areaOn));
}

void TestObjectFilter::recordToShapesAndBack()
{
    // Calibrated pixel record: a reference box and one twice as large.
    tagObjectFilterInfo in = EmptyFilter(2);
    in.bySize = 1;
    // Filter type 2 belongs to the width and height radio button, which is checked below together
    // with the length button being off.
    in.filterType = 2;
    in.sizeBoxNum = 2;
    in.maxSize = tagFilterSize{1000.0f, 800.0f};
    in.minSize = tagFilterSize{500.0f, 400.0f};
    // The sizes above belong to scale 1. The second box has scale 2, so it stands for a maximum of
    // 2000 by 1600 around its centre (5000, 5000).
    in.sizeBoxes[0] = tagCalibrateBox{{2000, 2000}, 1.0f};
    in.sizeBoxes[1] = tagCalibrateBox{{5000, 5000}, 2.0f};
    in.byRatio = 1;
    in.ratioBoxNum = 1;
    in.ratioBoxes[0] = tagCalibrateBox{{4000, 4000}, 1.0f};
    in.minRatioSize = tagFilterSize{500.0f, 2000.0f};
    in.maxRatioSize = tagFilterSize{2000.0f, 500.0f};
    m_filter->SetObjectFilter(in);
    m_filter->ShowObjectFilter();

    QCOMPARE(m_filter->findChild<QComboBox*>("m_cmbMeasureMode")->currentData().toInt(), 2);
    QVERIFY(m_filter->findChild<QRadioButton*>("m_rdWidthHeight")->isChecked());
    QVERIFY(!m_filter->findChild<QRadioButton*>("m_rdLength")->isChecked());
    QVERIFY(Check("m_ckSizeEnable")->isChecked());
    QCOMPARE(m_filter->GetSizeShapes().size(), 2);
    // The ratio shape exists as well but is not counted, because the editor gets the shapes of the
    // current page and not those of all parts.
    QCOMPARE(Editor()->GetShapeCount(), 2);   // the size page is shown
    QVERIFY(m_filter->GetRatioShape());
    QVERIFY(m_log->Records().isEmpty());        // showing started no drawing

    tagObjectFilterInfo out = EmptyFilter(0);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(out.sizeBoxNum, 2);
    QCOMPARE(int(out.filterType), 2);
    QCOMPARE(out.sizeBoxes[0].scale, 1.0f);
    // The boxes pass through whole view pixels on the way, so positions, sizes and scales come
    // back slightly changed. The margins allow for that rounding.
    QVERIFY(std::abs(out.sizeBoxes[1].scale - 2.0f) < 0.01f);
    QVERIFY(std::abs(out.maxSize.width - 1000.0f) <= 50.0f);
    QVERIFY(std::abs(out.minSize.height - 400.0f) <= 50.0f);
    QVERIFY(std::abs(out.sizeBoxes[1].center.x - 5000) <= 30);
    QCOMPARE(out.ratioBoxNum, 1);
    // 500 / 2000 gives 0.25 for the lower limit, and 2000 / 500 gives 4 for the upper one.
    QVERIFY(std::abs(out.minRatio - 0.25) < 0.02);
    QVERIFY(std::abs(out.maxRatio - 4.0) < 0.3);

    // A part switched on without boxes shows no shape and starts no drawing.
    tagObjectFilterInfo bare = EmptyFilter(0);
    bare.bySize = 1;
    bare.byArea = 1;
    bare.byRatio = 1;
    m_filter->SetObjectFilter(bare);
    m_filter->ShowObjectFilter();
    QVERIFY(Check("m_ckSizeEnable")->isChecked());
    QVERIFY(m_filter->GetSizeShapes().isEmpty());
    QVERIFY(m_filter->GetAreaShapes().isEmpty());
    QVERIFY(!m_filter->GetRatioShape());
    QCOMPARE(Editor()->GetShapeCount(), 0);
    QVERIFY(!Editor()->GetCurShape());

    // At most ten boxes are shown, whatever the count says.
    in.sizeBoxNum = 12;
    for (int i = 0; i < KAP_MAX_CALIBRATE_BOXES; ++i)
        in.sizeBoxes[i] = tagCalibrateBox{{1000 + 500 * i, 3000}, 1.0f};
    m_filter->SetObjectFilter(in);
    m_filter->ShowObjectFilter();
    QCOMPARE(m_filter->GetSizeShapes().size(), KAP_MAX_CALIBRATE_BOXES);
}

void TestObjectFilter::switchMeasureMode()
{
    ClickCheck("m_ckSizeEnable");
    DrawRect(QPoint(100, 100), QPoint(200, 180));
    QCOMPARE(m_filter->GetSizeShapes().size(), 1);

    // Typed and drawn values do not carry over into each other: leaving pixel mode unchecks the
    // part and removes its rectangle from both the form and the editor.
    SelectMode(1);
    QVERIFY(!Check("m_ckSizeEnable")->isChecked());
    QVERIFY(m_filter->GetSizeShapes().isEmpty());
    QCOMPARE(Editor()->GetShapeCount(), 0);
    // (on the area page, which is not shown now)
    QVERIFY(!m_filter->findChild<QWidget*>("m_widMetricArea")->isHidden());
    QVERIFY(Button("m_btnClearArea")->isHidden());

    // Going back does not bring the earlier rectangle back. All three parts start again switched
    // off and empty.
    SelectMode(0);
    QVERIFY(!Check("m_ckSizeEnable")->isChecked());
    QVERIFY(!Check("m_ckAreaEnable")->isChecked());
    QVERIFY(!Check("m_ckRatioEnable")->isChecked());
    QVERIFY(m_filter->GetSizeShapes().isEmpty());
    QVERIFY(m_filter->GetAreaShapes().isEmpty());
    QVERIFY(!m_filter->GetRatioShape());
    QVERIFY(!m_filter->findChild<QWidget*>("m_widMetricSize")->isVisibleTo(m_filter));
    QVERIFY(Button("m_btnDrawSize")->isVisibleTo(m_filter));

    tagObjectFilterInfo out = EmptyFilter(1);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(out.sizeBoxNum, 0);
    QCOMPARE(out.bySize, uint8_t(0));
}

void TestObjectFilter::tabChange()
{
    QWidget* sizePage = m_filter->findChild<QWidget*>("m_sizeFilterWidget");
    QWidget* areaPage = m_filter->findChild<QWidget*>("m_areaFilterWidget");
    ClickCheck("m_ckSizeEnable");
    DrawRect(QPoint(100, 100), QPoint(200, 180));
    // Remembered to show later that the very same object returns to the editor, not a copy made
    // from its coordinates.
    QIShapeBase* sizeShape = m_filter->GetSizeShapes().first();

    // The tab slot puts the page's shapes into the editor.
    ClickTab(areaPage);
    QCOMPARE(m_tabs->currentWidget(), areaPage);
    QCOMPARE(Editor()->GetShapeCount(), 0);
    ClickCheck("m_ckAreaEnable");
    QIShapeBase* areaShape = m_filter->GetAreaShapes().first();
    QCOMPARE(Editor()->GetShape(0), areaShape);

    // Half drawn: the tab snaps back with a warning.
    SendMouse(m_view, QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(areaShape->GetDrawState(), eDrawDrawing);
    m_log->Clear();
    ClickTab(sizePage);
    QCOMPARE(m_tabs->currentWidget(), areaPage);
    QCOMPARE(m_log->Texts(), QStringList{"Please complete drawing!"});
    // After the refusal the editor must still hold the area rectangle, so that the drawing can go
    // on where it stopped.
    QCOMPARE(Editor()->GetShape(0), areaShape);

    // The rest of the two-click sequence follows by hand. DrawRect() would begin with another
    // press at the first corner, which has already been set above.
    SendMouse(m_view, QEvent::MouseButtonRelease, QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
    SendMouse(m_view, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    SendMouse(m_view, QEvent::MouseButtonPress, QPoint(90, 90), Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_view, QEvent::MouseButtonRelease, QPoint(90, 90), Qt::LeftButton, Qt::NoButton);
    m_log->Clear();
    ClickTab(sizePage);
    QCOMPARE(m_tabs->currentWidget(), sizePage);
    QVERIFY(m_log->Records().isEmpty());
    QCOMPARE(Editor()->GetShapeCount(), 1);
    QCOMPARE(Editor()->GetShape(0), sizeShape);
    // The shape is not just listed again but also current, so the draw button of the size page has
    // something to work on.
    QCOMPARE(Editor()->GetCurShape(), sizeShape);
}

// Without a current shape the draw button has nothing to restart. In pixel mode, with three
// calibrated rectangles and in the ratio part, the click must leave everything as it was.
void TestObjectFilter::drawButtonWithoutCurrentShape()
{
    ClickCheck("m_ckSizeEnable");
    DrawRect(QPoint(100, 100), QPoint(200, 180));
    QShapeDRectangular* shape = m_filter->GetSizeShapes().first();
    Editor()->SetCurShape(nullptr);
    for (int mode : {0, 2}) {
        if (mode == 2) {
            // Three finished rectangles and no current one.
            SelectMode(2);
            ClickCheck("m_ckSizeEnable");
            DrawRect(QPoint(20, 20), QPoint(80, 60));
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(Button("m_btnDrawSize"), Qt::LeftButton);
                // Both are 60 by 40 like the reference, side by side from x 100 and x 160. With
                // three rectangles the limit is reached, so the button has no room to add one.
                DrawRect(QPoint(100 + 60 * i, 150), QPoint(160 + 60 * i, 190));
            }
            QCOMPARE(m_filter->GetSizeShapes().size(), 3);
            shape = m_filter->GetSizeShapes().first();
            Editor()->SetCurShape(nullptr);
        }
        // The states are recorded before and after the click, so a restart of any rectangle in the
        // list would be noticed, not just of the first.
        QList<eDrawState> states;
        for (QShapeDRectangular* s : m_filter->GetSizeShapes())
            states.append(s->GetDrawState());
        QTest::mouseClick(Button("m_btnDrawSize"), Qt::LeftButton);
        QList<eDrawState> after;
        for (QShapeDRectangular* s : m_filter->GetSizeShapes())
            after.append(s->GetDrawState());
        QCOMPARE(after, states);
        QVERIFY(!Editor()->GetCurShape());
        QVERIFY(!shape->GetPoints().isEmpty());
    }
    // The ratio part alike.
    ClickTab(m_filter->findChild<QWidget*>("m_ratioFilterWidget"));
    ClickCheck("m_ckRatioEnable");
    DrawRect(QPoint(100, 100), QPoint(160, 200));
    Editor()->SetCurShape(nullptr);
    QTest::mouseClick(Button("m_btnDrawRatio"), Qt::LeftButton);
    QVERIFY(!Editor()->GetCurShape());
}

void TestObjectFilter::uncheckDropsUnfinishedShape()
{
    ClickCheck("m_ckSizeEnable");
    QCOMPARE(m_filter->GetSizeShapes().size(), 1);
    // The second click switches the part off again. The rectangle was still waiting for its first
    // corner, so it disappears with it.
    ClickCheck("m_ckSizeEnable");
    QVERIFY(m_filter->GetSizeShapes().isEmpty());
    QCOMPARE(Editor()->GetShapeCount(), 0);

    // A finished rectangle stays and is still written, only the part is off.
    ClickCheck("m_ckSizeEnable");
    DrawRect(QPoint(100, 100), QPoint(200, 180));
    ClickCheck("m_ckSizeEnable");
    QCOMPARE(m_filter->GetSizeShapes().size(), 1);
    tagObjectFilterInfo out = EmptyFilter(0);
    m_filter->GetObjectFilter(&out);
    QCOMPARE(out.bySize, uint8_t(0));
    // Flag and boxes are independent in the record: the part is written as off, and its finished
    // rectangle is kept for later.
    QCOMPARE(out.sizeBoxNum, 1);

    // The clear button drops the rectangles (and starts anew while on).
    QTest::mouseClick(Button("m_btnClearSize"), Qt::LeftButton);
    QVERIFY(m_filter->GetSizeShapes().isEmpty());
    ClickCheck("m_ckSizeEnable");
    DrawRect(QPoint(100, 100), QPoint(200, 180));
    QTest::mouseClick(Button("m_btnClearSize"), Qt::LeftButton);
    QCOMPARE(m_filter->GetSizeShapes().size(), 1);
    QCOMPARE(m_filter->GetSizeShapes().first()->GetDrawState(), eDrawWaiting);
}

void TestObjectFilter::partButtons_data()
{
    // The columns hold object names from the form. They are looked up as they are, so renaming a
    // control in the form has to be repeated here.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("clear");
    QTest::newRow("size") << "m_sizeFilterWidget" << "m_ckSizeEnable" << "m_btnDrawSize" << "m_btnClearSize";
    QTest::newRow("area") << "m_areaFilterWidget" << "m_ckAreaEnable" << "m_btnDrawArea" << "m_btnClearArea";
    QTest::newRow("ratio") << "m_ratioFilterWidget" << "m_ckRatioEnable" << "m_btnDrawRatio" << "m_btnClearRatio";
}

// Every part's check box, draw and clear button reach their slots.
void TestObjectFilter::partButtons()
{
    QFETCH(QString, page);
    QFETCH(QString, check);
    QFETCH(QString, draw);
    QFETCH(QString, clear);
    // Collects the shapes of the part afresh on each call. The buttons remove and create shapes,
    // so a list kept from an earlier step could hold deleted ones. A part without shapes gives an
    // empty list.
    auto shapes = [this, &page]() -> QList<QIShapeBase*> {
        QList<QIShapeBase*> list;
        if (page == "m_sizeFilterWidget") {
            for (QShapeDRectangular* s : m_filter->GetSizeShapes())
                list.append(s);
        } else if (page == "m_areaFilterWidget") {
            for (QShapeDRectangular* s : m_filter->GetAreaShapes())
                list.append(s);
        } else if (m_filter->GetRatioShape()) {
            list.append(m_filter->GetRatioShape());
        }
        return list;
    };
    // The byte array stays in a variable because ClickCheck() takes a plain pointer into it, which
    // a temporary would not keep valid for the later calls.
    const QByteArray checkName = check.toLatin1();
    ClickTab(m_filter->findChild<QWidget*>(page));
    QCOMPARE(m_tabs->currentWidget()->objectName(), page);

    ClickCheck(checkName.constData());
    QCOMPARE(shapes().size(), 1);
    DrawRect(QPoint(100, 100), QPoint(160, 200));
    QCOMPARE(shapes().first()->GetDrawState(), eDrawFinished);

    // Clear while on: the drawing starts anew.
    QTest::mouseClick(m_filter->findChild<QPushButton*>(clear), Qt::LeftButton);
    QCOMPARE(shapes().size(), 1);
    QCOMPARE(shapes().first()->GetDrawState(), eDrawWaiting);
    // Starting anew also means that the points of the finished drawing are gone, not just that the
    // state is set back.
    QVERIFY(shapes().first()->GetPoints().isEmpty());

    // Off while waiting drops it; draw brings a new one.
    ClickCheck(checkName.constData());
    QVERIFY(shapes().isEmpty());
    QCOMPARE(Editor()->GetShapeCount(), 0);
    // The part has just been switched off, so the draw button creates a waiting shape and makes it
    // current without the check box being ticked first.
    QTest::mouseClick(m_filter->findChild<QPushButton*>(draw), Qt::LeftButton);
    QCOMPARE(shapes().size(), 1);
    QCOMPARE(Editor()->GetCurShape(), shapes().first());
    QVERIFY(Editor()->IsCurShapeDrawing());
}

void TestObjectFilter::backControl()
{
    m_filter->SetRuleDetail(true);
    // The signal carries one bool. The title sends true after a passed check, and the global radio
    // button sends false.
    QSignalSpy spy(m_filter, &QObjectFilterWidget::BackControlClicked);
    auto* title = m_filter->findChild<QLabel*>("m_labObjTitle");
    // The position is relative to the title label, which is also the widget that receives the
    // click.
    const QPoint inside = title->rect().center();

    // The right button does nothing.
    QTest::mouseClick(title, Qt::RightButton, {}, inside);
    QCOMPARE(spy.count(), 0);

    // While a rectangle is drawn: warning, no signal.
    ClickCheck("m_ckSizeEnable");
    // Just the press is sent, so the rectangle stays half drawn and both ways out, the title and
    // the radio button, must be refused.
    SendMouse(m_view, QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
    m_log->Clear();
    QTest::mouseClick(title, Qt::LeftButton, {}, inside);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_log->Texts(), QStringList{"Please complete drawing!"});
    m_log->Clear();
    QTest::mouseClick(m_filter->findChild<QRadioButton*>("m_rdGlobal"), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_log->Texts(), QStringList{"Please complete drawing!"});

    // Finished: the title leaves the rule look with a passed check.
    SendMouse(m_view, QEvent::MouseButtonRelease, QPoint(30, 30), Qt::LeftButton, Qt::NoButton);
    DrawRect(QPoint(30, 30), QPoint(120, 120));
    QTest::mouseClick(title, Qt::LeftButton, {}, inside);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);

    // Choosing the global filter leaves it with false.
    m_filter->SetRuleDetail(false);
    // Turning the look off and on again puts the radio buttons back, with the custom one checked,
    // so the next click on the global one is a real change.
    m_filter->SetRuleDetail(true);
    QTest::mouseClick(m_filter->findChild<QRadioButton*>("m_rdGlobal"), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    // The spy keeps earlier signals, so the second one is at index 1.
    QCOMPARE(spy.at(1).at(0).toBool(), false);
}

// Creates a QApplication, which the widgets and the mouse events need, and runs the test functions
// in the order in which they are declared.
QTEST_MAIN(TestObjectFilter)
#include "tst_objectfilter.moc"
