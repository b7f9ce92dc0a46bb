// The master-slave calibration widget from its real form against the emulated
// master-slave device: point conversions, the point table and its device
// calls, calibration, the self-tracking switch, presets and the region zoom.
#include "DeviceSdkAdapter.h"
#include "EmulatedDeviceFixture.h"
#include "FrameWidgets.h"
#include "KapMessage.h"
#include "MasterSlavePageWidgets.h"
#include "QMasterDrawWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QPTZDrawWidget.h"
#include "QShapeDot.h"
#include "QShapeRectangular.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QtTest>

#include <cstring>
#include <memory>

// Each test builds the widget against a fresh emulated device, drives it with mouse clicks or
// direct calls, then checks both what the widget shows and what the device recorded. init() starts
// the device and a message recorder, and makeWidget() loads points, capabilities and tracker
// settings and then empties the call log, so later call counts cover only the test's own actions.
// Channel 0 carries the tracker settings, while the points, PTZ moves and tracker methods go to
// channel 1. Failures are provoked with AddFault, and the resulting message boxes are read back
// through messages().
class TestMasterSlaveCalib : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void conversions_data();
    void conversions();
    void loadedPointsAndGoTo();
    void addPoint_data();
    void addPoint();
    void removeAndRenumber_data();
    void removeAndRenumber();
    void otherRowWhileAdding();
    void calibrateNeedsThreeFinishedPoints_data();
    void calibrateNeedsThreeFinishedPoints();
    void trackModeShownAndSwitched_data();
    void trackModeShownAndSwitched();
    void selfTrackingWhileAdding();
    void typesFromCapabilities();
    void ptzSpeed_data();
    void ptzSpeed();
    void presetsAndMaxZoom_data();
    void presetsAndMaxZoom();
    void regionWithoutSizeTakesNoZoom_data();
    void regionWithoutSizeTakesNoZoom();
    void fullScreenAndBack();

private:
    // Builds the widget for the pair (0, 1) with the device's points and the
    // tracker record of channel 0 (tracking mode as given).
    void makeWidget(int trackMode = 5, bool withPoints = true);
    QStringList rowTexts() const;
    // Gives null when no child has both this name and this type. Most tests use the result
    // unchecked, so a renamed form object or a changed widget class ends in a null access rather
    // than a failed comparison.
    template <class T>
    T* child(const char* name) const { return m_widget->findChild<T*>(QLatin1String(name)); }
    QStringList messages(int type) const;

    // Declared before the widget so that implicit destruction also takes the widget first, the
    // same order as cleanup().
    std::unique_ptr<EmulatedDeviceFixture> m_device;
    std::unique_ptr<QMasterSlaveCalibWidget> m_widget;
    // Filled by the recorder that init() installs, in the order the messages appear. Tests clear
    // it in mid-run when only the messages of the next click matter.
    QList<KapMessageRecord> m_messages;
};

// Runs once, before the first data row, so the form's custom widget classes are registered by the
// time makeWidget() builds a widget.
void TestMasterSlaveCalib::initTestCase()
{
    RegisterFrameWidgets();
    RegisterMasterSlavePageWidgets();
}

// Qt Test calls this before every data row, not just every test function. Faults, removed points
// and changed settings from one row therefore never reach the next.
void TestMasterSlaveCalib::init()
{
    m_device = std::make_unique<EmulatedDeviceFixture>(QStringLiteral("masterslave"));
    QVERIFY(m_device->IsLoggedIn());
    m_messages.clear();
    // The recorder captures this and writes to m_messages, so cleanup() has to take it out again.
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestMasterSlaveCalib::cleanup()
{
    // The widget works with the device's login handle, so it goes first while that handle still
    // exists. The recorder is removed last and still catches anything reported during the
    // teardown.
    m_widget.reset();
    m_device.reset();
    SetKapMessageRecorder({});
}

// With withPoints false the widget still gets a points record, but a zeroed one, so the table
// starts empty. The order matters: device info first, then capabilities, points and tracker
// settings, and only then the display.
void TestMasterSlaveCalib::makeWidget(int trackMode, bool withPoints)
{
    // A slot without its signal is a fault of the form or of a slot name.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // The warning check above must already be active here, because slots are connected by name
    // while the form is being set up. Qt Test drops the check at the end of each test function, so
    // it is set again for every widget.
    m_widget = std::make_unique<QMasterSlaveCalibWidget>();
    m_widget->SetViewStyle(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")), QString());
    QVERIFY(m_widget->CheckUiValid());
    // Channel 0, channel 1 and PTZ speed 4. ptzSpeed() relies on this 4 as the value that stays
    // when a later speed is not taken.
    m_widget->SetDeviceInfo(m_device->Login(), 0, 1, 4);
    DeviceSdkAdapter adapter;
    CalibPointsRecord points{};
    if (withPoints)
        QVERIFY(adapter.GetCalibratePoints(m_device->Login(), 1, &points, 3000));
    // This record is freed when makeWidget() returns, yet typesFromCapabilities() switches the
    // camera type afterwards. ShowTrackerCaps() therefore has to take over what it needs during
    // the call.
    auto caps = std::make_unique<MasterSlaveTrackerCapsRecord>();
    int error = 0;
    QCOMPARE(adapter.GetDevCaps(m_device->Login(), "capsManager.get&MasterSlaveTracker", 0, caps.get(),
                                int(sizeof(*caps)), &error, 1000), 1);
    MasterSlaveTrackerGlobalRecord tracker{};
    QCOMPARE(adapter.GetDevConfig(m_device->Login(), "MasterSlaveTrackerGlobal", 0, &tracker,
                                  int(sizeof(tracker)), &error, 1000), 1);
    // Changes only the record handed to the widget. The device keeps the mode of its own profile,
    // so a test must not expect the stored settings to match trackMode.
    tracker.trackMode = trackMode;
    m_widget->ShowTrackerCaps(caps.get());
    m_widget->SetCalibPoints(points);
    m_widget->SetTrackerGlobal(tracker);
    m_widget->ShowTrackerConfig();
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    // Drops the calls made by the setup itself. Tests can then expect exact counts, such as a
    // single move after a single click.
    m_device->ClearCalls();
}

// Reads column 0 of every row from top to bottom. Each row needs an item there, also a row still
// being added, which shows only its number.
QStringList TestMasterSlaveCalib::rowTexts() const
{
    QStringList texts;
    auto* table = child<QTableWidget>("m_tblCalibPointWidget");
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 0)->text();
    return texts;
}

// Keeps the order of appearance and leaves out other types, so comparing with a one-entry list
// also proves that no second message of that type came up.
QStringList TestMasterSlaveCalib::messages(int type) const
{
    QStringList texts;
    for (const KapMessageRecord& r : m_messages) {
        if (r.type == type)
            texts << r.text;
    }
    return texts;
}

// --- conversions ---------------------------------------------------------------

void TestMasterSlaveCalib::conversions_data()
{
    QTest::addColumn<QSize>("view");
    QTest::addColumn<QRect>("region");        // corners as drawn; null: the whole view
    QTest::addColumn<QPoint>("widget");       // point in the shown view
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QPoint>("wholeView");    // the same point in the whole view
    QTest::newRow("whole view, centre") << QSize(704, 528) << QRect() << QPoint(352, 264)
                                        << QPoint(4096, 4096) << QPoint(352, 264);
    // The far edge maps to 8191, the last device coordinate, and not to 8192.
    QTest::newRow("whole view, corner") << QSize(704, 528) << QRect() << QPoint(704, 528)
                                        << QPoint(8191, 8191) << QPoint(704, 528);
    // The region is 352 wide in a view of 704, so the factor is 2. Point (100, 0) lies at 100 +
    // 100/2 = 150 and 50 + 0 = 50 in the whole view. On the device scale 150 of 704 gives 1745,
    // and 50 of 528 gives a little under 776, so the result is rounded and not cut off.
    QTest::newRow("zoom x2") << QSize(704, 528) << QRect(QPoint(100, 50), QPoint(452, 314))
                             << QPoint(100, 0) << QPoint(1745, 776) << QPoint(150, 50);
    // The same region with its corners swapped must give the same numbers, so the conversion has
    // to order the corners before using them.
    QTest::newRow("zoom x2, drawn right to left")
        << QSize(704, 528) << QRect(QPoint(452, 314), QPoint(100, 50)) << QPoint(100, 0)
        << QPoint(1745, 776) << QPoint(150, 50);
    // The region is 88 by 72, a quarter of the view each way. Point (176, 144) becomes 88 + 44 =
    // 132 and 72 + 36 = 108, which is 3/8 of 352 and of 288, hence 3072 on both axes.
    QTest::newRow("zoom x4, form view") << QSize(352, 288) << QRect(QPoint(88, 72), QPoint(176, 144))
                                        << QPoint(176, 144) << QPoint(3072, 3072) << QPoint(132, 108);
    // A rectangle without height has no zoom factor: points stay as they are.
    QTest::newRow("flat region") << QSize(704, 528) << QRect(QPoint(100, 50), QPoint(300, 50))
                                 << QPoint(120, 60) << QPoint(120, 60) << QPoint(120, 60);
}

void TestMasterSlaveCalib::conversions()
{
    QFETCH(QSize, view);
    QFETCH(QRect, region);
    QFETCH(QPoint, widget);
    QFETCH(QPoint, device);
    QFETCH(QPoint, wholeView);
    makeWidget();
    QMasterDrawWidget* master = m_widget->GetMasterVideoWidget();
    // The fixed size makes the expected numbers independent of the form's layout and of the
    // screen.
    master->setFixedSize(view);
    QShapeRectangular* rect = master->GetShowRectShape();
    // QRect::right() and bottom() return exactly the corner given to the two-point constructor,
    // also when the corners are swapped. That is why the corners are passed on instead of width
    // and height, which QRect counts one larger.
    if (region.isNull())
        rect->SetRectPoints(0, 0, view.width(), view.height());
    else
        rect->SetRectPoints(region.left(), region.top(), region.right(), region.bottom());
    QCOMPARE(m_widget->WidgetToDevicePoint(widget), device);
    QCOMPARE(m_widget->MapFromRegionView(widget), wholeView);
    // The reverse direction is checked with the result of the forward one, so each row proves a
    // round trip.
    QCOMPARE(m_widget->MapToRegionView(wholeView), widget);
    // The drawing widget's own zoomed conversion agrees (the track test uses it).
    if (!region.isNull() && region.height() != 1) {
        // QRect counts a rectangle whose top equals its bottom as height 1, so the condition above
        // leaves out the flat region. Mode 5 turns a view point into a device point;
        // fullScreenAndBack() uses mode 0 for the way back.
        QList<QPoint> points{widget};
        master->ConvertPoints(&points, 5);
        QCOMPARE(points.first(), device);
    }
}

// --- the point table -------------------------------------------------------------

void TestMasterSlaveCalib::loadedPointsAndGoTo()
{
    makeWidget();
    QCOMPARE(rowTexts(), QStringList({"Calib Point1 X:1200 Y:2400 Az:300 El:120",
                                      "Calib Point2 X:4096 Y:4096 Az:900 El:200",
                                      "Calib Point3 X:6800 Y:3000 Az:1500 El:150"}));
    // Each point's cross sits on its picture spot; only the current one shows.
    auto* table = child<QTableWidget>("m_tblCalibPointWidget");
    QCOMPARE(table->currentRow(), 0);
    // The form's view is 352 by 288, so device point (4096, 4096), the middle of the scale, lands
    // at (176, 144).
    QCOMPARE(m_widget->PointRecord(1)->dot->GetPoints(), QList<QPoint>({QPoint(176, 144)}));
    QVERIFY(m_widget->PointRecord(0)->dot->IsVisible());
    QVERIFY(!m_widget->PointRecord(1)->dot->IsVisible());
    QCOMPARE(m_widget->GetMasterShapeOperator()->GetCurShape(), m_widget->PointRecord(0)->dot);

    // Choosing a point turns the slave onto it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(2, 0)).center());
    QCOMPARE(table->currentRow(), 2);
    QVERIFY(m_widget->PointRecord(2)->dot->IsVisible());
    QVERIFY(!m_widget->PointRecord(0)->dot->IsVisible());
    // The call shows what was asked for: channel 1 with the azimuth 1500 and elevation 150 of the
    // third row. The position read back below shows that the emulated dome really went there.
    const auto moves = m_device->Calls(ZQEmuFunction::PtzControlEx);
    QCOMPARE(int(moves.size()), 1);
    QCOMPARE(moves[0].channel, 1);
    QCOMPARE(QList<int>({moves[0].param[0], moves[0].param[1], moves[0].param[2]}),
             QList<int>({1500, 150, 128}));
    ZQEmuPtzPosition now;
    QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 1, &now));
    QCOMPARE(QPoint(now.pan, now.tilt), QPoint(1500, 150));
}

void TestMasterSlaveCalib::addPoint_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("stored") << false;
    QTest::newRow("refused") << true;
}

void TestMasterSlaveCalib::addPoint()
{
    QFETCH(bool, refused);
    // An empty table makes the added row the first one, so its number and its record index 0 are
    // known.
    makeWidget(5, false);
    auto* add = child<QPushButton>("m_btnAddCalibPoint");
    // One button does both steps: the first click opens a row without coordinates and changes the
    // text to Complete, the next click sends the point.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(add->text(), QStringLiteral("Complete"));
    QCOMPARE(rowTexts(), QStringList({"Calib Point1"}));
    // Complete before the cross is placed.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(messages(KapMessageWarning), QStringList({"Please draw master calibrate point!"}));
    QVERIFY(m_device->Calls(ZQEmuFunction::TrackerMethod).empty());

    // The middle of the 352 by 288 view, which has to reach the device as (4096, 4096).
    QTest::mouseClick(m_widget->GetMasterVideoWidget(), Qt::LeftButton, {}, QPoint(176, 144));
    QCOMPARE(m_widget->PointRecord(0)->dot->GetPoints(), QList<QPoint>({QPoint(176, 144)}));
    // The fault names one method, so other tracker methods would still be answered.
    if (refused)
        m_device->AddFault(ZQEmuFunction::TrackerMethod, ZQEmuFaultKind::Refuse,
                           QStringLiteral("masterSlaveTracker.addCalibratePoint"));
    // Removes the warning about the missing cross, so that the checks below see only what the
    // second Complete causes.
    m_messages.clear();
    QTest::mouseClick(add, Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::TrackerMethod);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(calls[0].name), QStringLiteral("masterSlaveTracker.addCalibratePoint"));
    QCOMPARE(calls[0].channel, 1);
    QCOMPARE(calls[0].waitTime, 3000);
    TrackerPointPair sent{};
    std::memcpy(&sent, calls[0].input.data() + 8, sizeof(sent));   // after the size and flag fields
    // The second pair goes out as -1, -1 because the widget does not know the slave's direction.
    // The device fills it in, as the row text at the end shows.
    QCOMPARE(QList<int>({sent.firstX, sent.firstY, sent.secondX, sent.secondY}),
             QList<int>({4096, 4096, -1, -1}));
    if (refused) {
        QCOMPARE(messages(KapMessageWarning), QStringList({"Add calibrate points failed!"}));
        // After a refusal the row stays open and the button keeps its Complete text, so the user
        // can try again without placing the cross anew.
        QVERIFY(m_widget->IsAddingPoint());
        QCOMPARE(rowTexts(), QStringList({"Calib Point1"}));
        QCOMPARE(add->text(), QStringLiteral("Complete"));
        return;
    }
    // The device answers with the slave's own position (the profile's pan 0, tilt 80).
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!m_widget->IsAddingPoint());
    QCOMPARE(add->text(), QStringLiteral("Add Calib"));
    QCOMPARE(rowTexts(), QStringList({"Calib Point1 X:4096 Y:4096 Az:0 El:80"}));
    QVERIFY(m_widget->PointRecord(0)->confirmed);
}

void TestMasterSlaveCalib::removeAndRenumber_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("removed") << false;
    QTest::newRow("refused") << true;
}

void TestMasterSlaveCalib::removeAndRenumber()
{
    QFETCH(bool, refused);
    makeWidget();
    if (refused)
        m_device->AddFault(ZQEmuFunction::TrackerMethod, ZQEmuFaultKind::Refuse,
                           QStringLiteral("masterSlaveTracker.removeCalibratePoint"));
    // The first row is current after loading, so this removes the point at (1200, 2400).
    QTest::mouseClick(child<QPushButton>("m_btnDeleteCalibPoint"), Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::TrackerMethod);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(QString::fromStdString(calls[0].name), QStringLiteral("masterSlaveTracker.removeCalibratePoint"));
    QCOMPARE(calls[0].channel, 1);
    // The device is told which point to remove by its coordinates and not by a row number. They
    // are two 16-bit values at offsets 4 and 6 of the input, unlike the add call, whose pairs
    // start at offset 8.
    short x = 0, y = 0;
    std::memcpy(&x, calls[0].input.data() + 4, 2);
    std::memcpy(&y, calls[0].input.data() + 6, 2);
    QCOMPARE(QPoint(x, y), QPoint(1200, 2400));
    if (refused) {
        QCOMPARE(messages(KapMessageWarning), QStringList({"Remove calibrate point failed!"}));
        QCOMPARE(rowTexts().size(), 3);
        return;
    }
    QCOMPARE(rowTexts(), QStringList({"Calib Point1 X:4096 Y:4096 Az:900 El:200",
                                      "Calib Point2 X:6800 Y:3000 Az:1500 El:150"}));
    // The cross has to leave the drawing together with its row, or it would stay on the picture
    // without a point.
    QCOMPARE(m_widget->GetMasterShapeOperator()->GetShapeCount(), 2);
    // A pending row goes without a device call, and the rows are numbered again.
    QTest::mouseClick(child<QPushButton>("m_btnAddCalibPoint"), Qt::LeftButton);
    QCOMPARE(rowTexts().last(), QStringLiteral("Calib Point3"));
    m_device->ClearCalls();
    QTest::mouseClick(child<QPushButton>("m_btnDeleteCalibPoint"), Qt::LeftButton);
    QVERIFY(m_device->Calls(ZQEmuFunction::TrackerMethod).empty());
    QCOMPARE(rowTexts().size(), 2);
    QVERIFY(!m_widget->IsAddingPoint());
}

void TestMasterSlaveCalib::otherRowWhileAdding()
{
    makeWidget();
    QTest::mouseClick(child<QPushButton>("m_btnAddCalibPoint"), Qt::LeftButton);
    auto* table = child<QTableWidget>("m_tblCalibPointWidget");
    // Three points are loaded in rows 0 to 2, so the row being added is row 3.
    QCOMPARE(table->currentRow(), 3);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 0)).center());
    QCOMPARE(messages(KapMessageWarning), QStringList({"Please complete calibrate point config!"}));
    QCOMPARE(table->currentRow(), 3);
    // A table keeps its current cell and its selection separately, so both must be put back when
    // the click is turned down.
    QCOMPARE(table->selectedItems(), QList<QTableWidgetItem*>({table->item(3, 0)}));
    QVERIFY(m_widget->IsAddingPoint());
}

void TestMasterSlaveCalib::calibrateNeedsThreeFinishedPoints_data()
{
    QTest::addColumn<int>("removed");       // stored points removed first (of 3)
    QTest::addColumn<bool>("pending");      // a row being added
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");
    QTest::newRow("two points") << 1 << false << false << "Please calibrate three points at least!";
    // Two finished rows and one open row make three rows in the table. The calibration must still
    // be refused, so rows cannot simply be counted.
    QTest::newRow("two points and a row being added")
        << 1 << true << false << "Please calibrate three points at least!";
    QTest::newRow("three points") << 0 << false << false << "Calibrate success!";
    QTest::newRow("three points, refused") << 0 << false << true << "Calibrate failed!";
}

void TestMasterSlaveCalib::calibrateNeedsThreeFinishedPoints()
{
    QFETCH(int, removed);
    QFETCH(bool, pending);
    QFETCH(bool, refused);
    QFETCH(QString, message);
    makeWidget();
    for (int i = 0; i < removed; ++i)
        QTest::mouseClick(child<QPushButton>("m_btnDeleteCalibPoint"), Qt::LeftButton);
    if (pending)
        QTest::mouseClick(child<QPushButton>("m_btnAddCalibPoint"), Qt::LeftButton);
    if (refused)
        m_device->AddFault(ZQEmuFunction::TrackerMethod, ZQEmuFaultKind::Refuse,
                           QStringLiteral("masterSlaveTracker.calibrate"));
    // The removals above are tracker method calls too and would otherwise be counted as
    // calibration calls.
    m_device->ClearCalls();
    m_messages.clear();
    // With a row being added the button is disabled: the click goes to the slot.
    QMetaObject::invokeMethod(m_widget.get(), "on_m_btnCalibrate_clicked");
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, message);
    // The widget itself stops the calibration below three finished points, so with a point removed
    // the device must see no call at all.
    const bool sent = removed == 0;
    QCOMPARE(m_messages[0].type, sent && !refused ? int(KapMessageInformation) : int(KapMessageWarning));
    if (!sent)
        QCOMPARE(m_messages[0].parent, nullptr);
    const auto calls = m_device->Calls(ZQEmuFunction::TrackerMethod);
    QCOMPARE(int(calls.size()), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(QString::fromStdString(calls[0].name), QStringLiteral("masterSlaveTracker.calibrate"));
        QCOMPARE(calls[0].channel, 1);
        // Calibration gets 10000 as its wait time, against 3000 for adding a point.
        QCOMPARE(calls[0].waitTime, 10000);
    }
}

// --- tracking mode ---------------------------------------------------------------

void TestMasterSlaveCalib::trackModeShownAndSwitched_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("modeAfter");
    // Unchecking returns to the restore mode. Here that is 5 as well, so the mode does not change,
    // nothing is written and the box ends up checked again.
    QTest::newRow("self tracking: unchecking with restore mode 5 sends nothing") << 5 << false << 5;
    QTest::newRow("auto object tracking: checking writes mode 5") << 2 << false << 5;
    QTest::newRow("mix tracking: write refused") << 4 << true << 4;
}

void TestMasterSlaveCalib::trackModeShownAndSwitched()
{
    QFETCH(int, mode);
    QFETCH(bool, refused);
    QFETCH(int, modeAfter);
    makeWidget(mode);
    m_widget->SetRestoreTrackMode(5);
    auto* box = child<QCheckBox>("m_ckSlaveSelfTrackEnable");
    const bool self = mode == 5;
    QCOMPARE(box->isChecked(), self);
    // Only mode 5 opens the point table, the add button and the slave's controls. The point track
    // button is enabled in each of the modes tried here.
    QCOMPARE(child<QPushButton>("m_btnAddCalibPoint")->isEnabled(), self);
    QCOMPARE(child<QTableWidget>("m_tblCalibPointWidget")->isEnabled(), self);
    QCOMPARE(child<QWidget>("m_widOperateBG_Slave")->isEnabled(), self);
    QVERIFY(child<QPushButton>("m_btnPointTrack")->isEnabled());
    // Taken before the click, since the refused case has to leave the stored text exactly as it
    // was.
    const QString before = m_device->ConfigText(QStringLiteral("MasterSlaveTrackerGlobal"), 0);
    if (refused)
        m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse,
                           QStringLiteral("MasterSlaveTrackerGlobal"));

    QTest::mouseClick(box, Qt::LeftButton);
    const auto writes = m_device->Calls(ZQEmuFunction::SetConfig);
    QCOMPARE(int(writes.size()), self ? 0 : 1);
    // After a refused write both the mode and the record must still hold the old value. With mode
    // 4 the box goes back to unchecked, although the click had checked it.
    QCOMPARE(m_widget->TrackMode(), modeAfter);
    QCOMPARE(m_widget->TrackerGlobal().trackMode, modeAfter);
    QCOMPARE(box->isChecked(), modeAfter == 5);
    if (self) {
        QVERIFY(m_messages.isEmpty());
        return;
    }
    QCOMPARE(QString::fromStdString(writes[0].name), QStringLiteral("MasterSlaveTrackerGlobal"));
    QCOMPARE(writes[0].channel, 0);
    QCOMPARE(writes[0].waitTime, 7000);
    const QString after = m_device->ConfigText(QStringLiteral("MasterSlaveTrackerGlobal"), 0);
    if (refused) {
        QCOMPARE(messages(KapMessageWarning), QStringList({"Tracking mode config failed!"}));
        QCOMPARE(after, before);
        QVERIFY(!child<QPushButton>("m_btnAddCalibPoint")->isEnabled());
    } else {
        QVERIFY(m_messages.isEmpty());
        QVERIFY(after.contains(QLatin1String("\"trackMode\":5")));
        QVERIFY(child<QPushButton>("m_btnAddCalibPoint")->isEnabled());
    }
}

void TestMasterSlaveCalib::selfTrackingWhileAdding()
{
    makeWidget(5);
    // Mode 2 differs from the current 5, so unchecking would normally cause a write. That makes
    // the empty SetConfig list below proof that the open row stopped it.
    m_widget->SetRestoreTrackMode(2);
    QTest::mouseClick(child<QPushButton>("m_btnAddCalibPoint"), Qt::LeftButton);
    auto* box = child<QCheckBox>("m_ckSlaveSelfTrackEnable");
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(messages(KapMessageWarning), QStringList({"Please complete calibrate!"}));
    QVERIFY(box->isChecked());
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
}

void TestMasterSlaveCalib::typesFromCapabilities()
{
    makeWidget();
    auto* cameras = child<QComboBox>("m_cmbCameraType");
    auto* scenes = child<QComboBox>("m_cmbCameraSceneType");
    auto* domes = child<QComboBox>("m_cmbDomeType");
    QCOMPARE(cameras->count(), 2);
    QCOMPARE(cameras->currentText(), QStringLiteral("Fixed Camera"));
    QCOMPARE(scenes->count(), 2);
    // The comparison uses the item data rather than the shown text. The same names come back in
    // the packed record below.
    QCOMPARE(scenes->itemData(1).toString(), QStringLiteral("Wide Lens"));
    QCOMPARE(scenes->currentData().toString(), QStringLiteral("Usual Lens"));
    QCOMPARE(domes->count(), 2);   // one item per dome type
    QCOMPARE(domes->currentText(), QStringLiteral("Speed Dome"));

    // The scene list belongs to the chosen camera type, so this replaces the two lens entries with
    // the single Ceiling entry.
    cameras->setCurrentIndex(1);
    QCOMPARE(scenes->count(), 1);
    QCOMPARE(scenes->itemData(0).toString(), QStringLiteral("Ceiling"));
    MasterSlaveTrackerGlobalRecord packed{};
    m_widget->PackTrackerGlobal(&packed);
    QCOMPARE(packed.cameraTypeNum, 1);
    // QByteArray copies up to the first zero byte, so this compares the text and not the addresses
    // or the unused rest of the field.
    QCOMPARE(QByteArray(packed.cameraTypes[0].cameraType), QByteArray("Fisheye Camera"));
    QCOMPARE(QByteArray(packed.cameraTypes[0].sceneType), QByteArray("Ceiling"));
    QCOMPARE(packed.domeTypeNum, 1);
    QCOMPARE(QByteArray(packed.domeTypes[0].domeType), QByteArray("Speed Dome"));
    QCOMPARE(QByteArray(packed.domeTypes[0].value), QByteArray("SD-30X"));   // kept as loaded
    QCOMPARE(packed.trackMode, 5);
}

// --- PTZ -------------------------------------------------------------------------------

void TestMasterSlaveCalib::ptzSpeed_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("used");
    QTest::newRow("in range") << 6 << 6;
    QTest::newRow("0 keeps the slider") << 0 << 4;
    QTest::newRow("9 keeps the slider") << 9 << 4;
}

void TestMasterSlaveCalib::ptzSpeed()
{
    QFETCH(int, given);
    QFETCH(int, used);
    makeWidget();
    // A second call on a finished widget, so the slider already stands at the 4 from makeWidget().
    // Values 0 and 9 must leave it there.
    m_widget->SetDeviceInfo(m_device->Login(), 0, 1, given);
    QCOMPARE(child<QSlider>("m_hsSpeed")->value(), used);
    m_device->ClearCalls();
    QPushButton* up = child<QPushButton>("m_btnPTZUp");
    // Pressing starts the movement and releasing stops it, so one press and release gives two
    // calls that differ in the stop flag.
    QTest::mousePress(up, Qt::LeftButton);
    QTest::mouseRelease(up, Qt::LeftButton);
    const auto calls = m_device->Calls(ZQEmuFunction::PtzControl);
    QCOMPARE(int(calls.size()), 2);
    QCOMPARE(calls[0].channel, 1);
    QCOMPARE(calls[0].command, int(ZQNET_PTZ_UP));
    QCOMPARE(calls[0].param[1], used);
    QVERIFY(!calls[0].stop);
    QVERIFY(calls[1].stop);
}

void TestMasterSlaveCalib::presetsAndMaxZoom_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("message");
    QTest::newRow("set preset") << "m_btnSetPresetID" << int(ZQEmuFunction::PtzControl) << "Set Preset Failed!";
    QTest::newRow("goto preset") << "m_btnGotoPresetID" << int(ZQEmuFunction::PtzControl) << "Goto Preset Failed!";
    QTest::newRow("mark max zoom") << "m_btnMarkMaxZoom" << int(ZQEmuFunction::TrackerMethod) << "Mark Max Zoom Failed!";
}

void TestMasterSlaveCalib::presetsAndMaxZoom()
{
    QFETCH(QString, button);
    QFETCH(int, function);
    QFETCH(QString, message);
    makeWidget();
    auto* target = child<QPushButton>(button.toLatin1().constData());
    // The name comes from the data table, so a mistyped entry fails here instead of crashing on
    // the click.
    QVERIFY(target);
    // Preset 1 of the slave is stored where the dome looks and recalled from there.
    ZQEmu_SetPtzPosition(m_device->Login(), 1, ZQEmuPtzPosition{2000, 400, 10, false});
    QTest::mouseClick(target, Qt::LeftButton);
    QVERIFY(m_messages.isEmpty());
    auto calls = m_device->Calls(ZQEmuFunction(function));
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].channel, 1);
    if (button == QLatin1String("m_btnSetPresetID")) {
        ZQEmuPtzPosition preset;
        QVERIFY(ZQEmu_GetPreset(m_device->Login(), 1, 1, &preset));
        QCOMPARE(QPoint(preset.pan, preset.tilt), QPoint(2000, 400));
    } else if (button == QLatin1String("m_btnGotoPresetID")) {
        ZQEmuPtzPosition now;
        QVERIFY(ZQEmu_GetPtzPosition(m_device->Login(), 1, &now));
        QCOMPARE(QPoint(now.pan, now.tilt), QPoint(300, 120));   // the profile's preset 1
    } else {
        QCOMPARE(QString::fromStdString(calls[0].name), QStringLiteral("masterSlaveTracker.markSceneMaxZoom"));
        QCOMPARE(calls[0].waitTime, 3000);
    }
    // Added only after the successful click, so one widget shows both outcomes. No method name is
    // given, and the message list was empty until now, so the failure text must be its only
    // warning.
    m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(messages(KapMessageWarning), QStringList({message}));
}

// --- region zoom ---------------------------------------------------------------------

void TestMasterSlaveCalib::regionWithoutSizeTakesNoZoom_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    // From and to are the same point, so the region has no extent to compute a zoom factor from.
    // The second row has a region of 150 by 120 and fails for want of a picture instead.
    QTest::newRow("no width or height") << QPoint(100, 100) << QPoint(100, 100);
    // Without a video the picture has no size yet.
    QTest::newRow("no picture yet") << QPoint(50, 40) << QPoint(200, 160);
}

void TestMasterSlaveCalib::regionWithoutSizeTakesNoZoom()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    makeWidget();
    QTest::mouseClick(child<QPushButton>("m_btnShowRegion"), Qt::LeftButton);
    // Mode 2 is active while a region is being drawn; the widget is back in mode 1 once the
    // drawing has ended.
    QCOMPARE(m_widget->MasterShapeMode(), 2);
    QMasterDrawWidget* master = m_widget->GetMasterVideoWidget();
    // First corner, second corner, then the click that finishes it.
    QTest::mouseClick(master, Qt::LeftButton, {}, from);
    QTest::mouseMove(master, to);
    QTest::mouseClick(master, Qt::LeftButton, {}, to);
    // Back to the whole view, the points shown again where they were.
    QVERIFY(!m_widget->IsRegionView());
    QCOMPARE(m_widget->MasterShapeMode(), 1);
    // The whole view runs from (0, 0) to the full width and height, not to the last pixel, as
    // conversions() also assumes.
    QCOMPARE(master->GetShowRectShape()->GetRectPoints(),
             QList<QPoint>({QPoint(0, 0), QPoint(master->width(), master->height())}));
    QCOMPARE(m_widget->PointRecord(1)->dot->GetPoints(), QList<QPoint>({QPoint(176, 144)}));
    // The two buttons exclude each other: in the whole view only the one that starts a region can
    // be used.
    QVERIFY(child<QPushButton>("m_btnShowRegion")->isEnabled());
    QVERIFY(!child<QPushButton>("m_btnOverallView")->isEnabled());
}

void TestMasterSlaveCalib::fullScreenAndBack()
{
    makeWidget();
    QMasterDrawWidget* master = m_widget->GetMasterVideoWidget();
    const QSize formSize = master->size();
    QPushButton* button = child<QPushButton>("m_btnFullScreenOper");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(m_widget->isFullScreen());
    // Two 4:3 views side by side; the crosses keep their picture spots.
    QCOMPARE(master->width() * 3, master->height() * 4);
    QCOMPARE(m_widget->GetSlaveVideoWidget()->size(), master->size());
    const QPoint big = m_widget->PointRecord(0)->dot->GetPoints().first();
    // The full-screen size depends on the screen, so the expected spot is computed from the first
    // point's device coordinates instead of being written down.
    QList<QPoint> expected{QPoint(1200, 2400)};
    master->ConvertPoints(&expected, 0);
    QCOMPARE(big, expected.first());
    // The slave's aim mark has to move to the new middle. The master's size can be used because
    // both views were just found equal.
    QCOMPARE(m_widget->SlaveAimDot()->GetPoints().first(),
             QPoint(master->width() / 2, master->height() / 2));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!m_widget->isFullScreen());
    QCOMPARE(master->size(), formSize);
    // Back at 352 by 288, 1200 gives 51.6 and 2400 gives 84.4, rounded to (52, 84). Computing from
    // the device coordinates keeps rounding from adding up over size changes.
    QCOMPARE(m_widget->PointRecord(0)->dot->GetPoints(), QList<QPoint>({QPoint(52, 84)}));
    QCOMPARE(master->GetShowRectShape()->GetRectPoints(),
             QList<QPoint>({QPoint(0, 0), QPoint(formSize.width(), formSize.height())}));
}

// Supplies main() with the application object that widgets need. The moc file below has to be
// included because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMasterSlaveCalib)
#include "tst_masterslavecalib.moc"
