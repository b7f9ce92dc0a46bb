// The checks every analytics page shares, run on each page as a host opens
// it: through the exported widget, against the emulated device of the page's
// profile, with host channel ids of 1000 and above. Edits go through the
// page's controls; results are read from the device's texts and the messages.
//  - Apply, then a Save refused at one of its writes: every device text is
//    what the Apply left (the Apply is the new baseline, never undone); the
//    same Save once the device takes it writes the new edit.
//  - "Save Calibration" (traffic) and the self-tracking box (master-slave,
//    master-slave traffic) write on their own: a refused Save after them keeps what they wrote.
//  - Host ids 1000+: every page opens with live video in its views.
// "Load then Save with no edit keeps every text" is checked in each page's own
// tests (general, ATM, master-slave, plate, plate picture, traffic, face,
// intelli-track, intelli-track speed dome, master-slave traffic).
#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "LumPlayer.h"
#include "MessageLog.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapSettingWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

QString StyleDir()
{
    return qEnvironmentVariable("KAP_STYLE_DIR");
}

// The configurations each page writes on the channel, in its order.
QStringList WrittenConfigs(int type, int channel)
{
    switch (type) {
    case 2:
        return {"VideoAnalyseModule", "VideoAnalyseRule"};
    case 16:
        return {"VideoAnalyseModule"};
    case 17:
        return {"VideoAnalyseRule"};
    case 7:
        return {"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};
    case 12:
        // A master channel (even) writes the tracker and its analytics, a slave its global and module records.
        if (channel % 2 == 0)
            return {"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};
        return {"VideoAnalyseGlobal", "VideoAnalyseModule"};
    case 9:
        return {"VideoAnalyseGlobal", "VideoAnalyseModule"};
    case 10:
        return {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule", "TrafficFlowStat"};
    case 4:
        return {"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseRule"};
    case 11:
        return {"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseCalibrate", "VideoAnalyseRule"};
    case 14:
        return {"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule",
                "TrafficFlowStat"};
    case 15:
        return {"VideoAnalyseGlobal", "VideoAnalyseRule"};
    default:
        return {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};
    }
}

QString StepFailure(const QString& name)
{
    static const QMap<QString, QString> steps = {
        {"MasterSlaveTrackerGlobal", "master-slave global configuration information"},
        {"VideoAnalyseGlobal", "global configuration information"},
        {"VideoAnalyseModule", "module configuration information"},
        {"VideoAnalyseRule", "rule configuration information"},
        {"TrafficFlowStat", "traffic flow state configuration information"},
        {"IntelliTrackScene", "scene configuration information"},
        {"VideoAnalyseCalibrate", "global configuration information"},
    };
    return QStringLiteral("Save %1 failed!").arg(steps.value(name));
}

// Windows that painted a composed frame, noted on the GUI thread.
std::mutex g_paintedMutex;
QSet<QWidget*> g_painted;
void NotePainted(QWidget* window, uint64_t)
{
    std::lock_guard<std::mutex> lock(g_paintedMutex);
    g_painted.insert(window);
}

// The exported widget as a host shows it, on a device of a profile.
struct HostedPage {
    EmulatedDeviceFixture device;
    QKapSettingWidget widget;
    QList<KapMessageRecord> messages;
    QList<KapSettingResult> results;
    int channel = 0;

    explicit HostedPage(const QString& profile) : device(profile)
    {
        SetKapMessageRecorder([this](const KapMessageRecord& r) { messages.append(r); });
        QObject::connect(&widget, &QKapSettingWidget::ReturnKapSettingResult, &widget,
                         [this](KapSettingResult r) { results << r; });
        widget.resize(1280, 860);
        widget.SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
        widget.show();
    }
    ~HostedPage()
    {
        widget.CloseKapPlayRegion();
        SetKapMessageRecorder({});
    }

    // Shows the page of the type on the channel, the host's ids counting up
    // from 1000, and waits until its load has been shown.
    bool Open(int type, int chl)
    {
        channel = chl;
        long long ids[8];
        for (int i = 0; i < 8; ++i)
            ids[i] = 1000 + i;
        // The smart network camera type shows the module's own page, as the demo's --module-page.
        widget.SetModulePageForType(KapConfigSmartIPC, type == KapConfigSmartIPC);
        widget.ShowKapSettingWidget(device.Login(), KapConfigType(type), chl, ids, 8);
        return QTest::qWaitFor([&] {
            QIKapBaseConfigWidget* p = page();
            QPushButton* save = p ? find<QPushButton>("m_btnSave") : nullptr;
            return p && !p->IsLoadRunning() && save && save->isEnabled();
        }, 20000) && messages.isEmpty();
    }
    QIKapBaseConfigWidget* page() const { return widget.findChild<QIKapBaseConfigWidget*>(); }
    template <class T>
    T* find(const char* name) const
    {
        QIKapBaseConfigWidget* p = page();
        if (!p)
            return nullptr;
        // A page with a stack of sub-pages (intelli-track): the shown one's widgets first.
        if (auto* stack = p->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget")))
            if (T* shown = stack->currentWidget() ? stack->currentWidget()->findChild<T*>(QLatin1String(name)) : nullptr)
                return shown;
        return p->findChild<T*>(QLatin1String(name));
    }
    void click(const char* name) const
    {
        QPushButton* button = find<QPushButton>(name);
        QVERIFY2(button, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void showTab(int index) const
    {
        QTabBar* bar = find<QTabWidget>("m_tabMainWidget")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
    QStringList texts(const QStringList& names) const
    {
        QStringList list;
        for (const QString& name : names)
            list << device.ConfigText(name, channel);
        return list;
    }
    QStringList messageTexts() const { return MessageTexts(messages); }
};

// The next (or, at the end, the previous) item of a combo, by key.
void StepCombo(QComboBox* combo)
{
    QVERIFY(combo && combo->count() > 1);
    // A busy machine can hold back the first frames; the page locks its
    // controls until live video plays again.
    QTRY_VERIFY_WITH_TIMEOUT(combo->isEnabled(), 20000);
    const int before = combo->currentIndex();
    QTest::keyClick(combo, before + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(combo->currentIndex() != before);
}

// One edit of the page's first written configuration (the ATM device's face
// channel: its module and rule), as a user makes it.
void Edit(HostedPage& h, int type)
{
    switch (type) {
    case 2:
    case 16:
    case 17: {
        // The face pages: sensitivity (module) and similarity (rule), where the page has them.
        auto* sensitivity = h.find<QSlider>("m_hsSensitivity");
        auto* similarity = h.find<QSpinBox>("m_spSimilarity");
        QVERIFY(sensitivity || similarity);
        if (sensitivity)
            QTest::keyClick(sensitivity, sensitivity->value() < sensitivity->maximum() ? Qt::Key_Up : Qt::Key_Down);
        if (similarity)
            QTest::keyClick(similarity, similarity->value() < similarity->maximum() ? Qt::Key_Up : Qt::Key_Down);
        break;
    }
    case 13: {
        // The camera angle (global) and the record interval (rule).
        auto* angle = h.find<QSpinBox>("m_spCameraAngle");
        auto* interval = h.find<QSpinBox>("m_spRecordInterval");
        QVERIFY(angle && interval);
        QTest::keyClick(angle, angle->value() < angle->maximum() ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(interval, interval->value() < interval->maximum() ? Qt::Key_Up : Qt::Key_Down);
        break;
    }
    case 1: {
        auto* jitter = h.find<QSpinBox>("m_spJitter");
        QVERIFY(jitter);
        QTRY_VERIFY_WITH_TIMEOUT(jitter->isEnabled(), 20000);
        const int before = jitter->value();
        QTest::keyClick(jitter, before < jitter->maximum() ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY(jitter->value() != before);
        break;
    }
    case 7:
        StepCombo(h.find<QComboBox>("m_cmbZoomType"));
        break;
    case 8:
    case 9:
        StepCombo(h.find<QComboBox>("m_cmbPlateHints"));
        break;
    case 12:
        // The master's zoom type (tracker record), the slave's plate hint (global record).
        StepCombo(h.find<QComboBox>(h.channel % 2 == 0 ? "m_cmbZoomType" : "m_cmbPlateHints"));
        break;
    case 10:
        h.showTab(5);   // the day/night tab
        StepCombo(h.find<QComboBox>("m_cmbDayStartHour"));
        break;
    case 4:
    case 11: {
        // The dwell time of the first tour position (on the tour tab).
        h.showTab(2);
        auto* time = h.find<QSpinBox>("m_spDurationTime");
        QVERIFY(time);
        const int before = time->value();
        QTest::keyClick(time, before < time->maximum() ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY(time->value() != before);
        break;
    }
    case 14:
        // The speed dome (channel 1) has the times of its current scene on its parameter tab.
        if (h.channel == 1)
            h.showTab(6);
        StepCombo(h.find<QComboBox>("m_cmbDayStartHour"));
        break;
    case 15:
        if (h.channel % 2 == 0) {
            // The last calibration area deleted: the global configuration changes.
            h.showTab(0);
            auto* tree = h.find<QTreeWidget>("m_trCalibDetail");
            QVERIFY(tree && tree->topLevelItemCount() > 1);
            QTreeWidgetItem* area = tree->topLevelItem(tree->topLevelItemCount() - 1);
            tree->scrollToItem(area);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                              tree->visualItemRect(area).center());
            QCOMPARE(tree->currentItem(), area);
            h.click("m_btnDeleteCalib");
            break;
        }
        [[fallthrough]];   // the face channel: its rule's name and enable
    case 18: {
        auto* name = h.find<QLineEdit>("m_edtFaceName");
        auto* contour = h.find<QCheckBox>(type == 18 ? "m_ckContourATrack" : "m_ckFaceEnable");
        QVERIFY(name && contour);
        QTRY_VERIFY_WITH_TIMEOUT(name->isEnabled() && contour->isEnabled(), 20000);
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, "X");
        QTest::mouseClick(contour, Qt::LeftButton, Qt::NoModifier, QPoint(5, contour->height() / 2));
        break;
    }
    default:
        QFAIL("no edit for this type");
    }
}

struct PageRow {
    const char* name;
    int type;
    const char* profile;
    int channel;
};

const PageRow kPages[] = {
    {"general", 1, "general", 0},     {"master-slave", 7, "masterslave", 0}, {"plate", 8, "plate", 0},
    {"plate picture", 9, "plate", 0}, {"traffic event", 10, "traffic", 0},  {"ATM (face channel)", 18, "atm", 1},
    {"multi-scene traffic", 11, "multiscene", 0},
    {"intelli-track speed dome", 4, "intellitrack-dome", 0},
    {"face", 2, "face", 0},           {"face detection", 16, "face", 0},     {"face recognition", 17, "face", 0},
    {"people counter", 13, "people-counter", 0},
    {"smart camera", 15, "smartipc", 0},   {"smart camera (face channel)", 15, "smartipc", 1},
    {"intelli-track (fixed camera)", 14, "intellitrack", 0},
    {"intelli-track (speed dome)", 14, "intellitrack", 1},
    {"master-slave traffic (master)", 12, "masterslave-traffic", 0},
    {"master-slave traffic (slave)", 12, "masterslave-traffic", 1},
};

}  // namespace

class TestPageFamily : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    }

    void refusedSaveAfterApplyKeepsTheApply_data();
    void refusedSaveAfterApplyKeepsTheApply();
    void ownWritesAreTheBaseline_data();
    void ownWritesAreTheBaseline();
    void hostIdsAreNoPlayers_data();
    void hostIdsAreNoPlayers();
};

// A row per write step of each page: the "second write" rows are the Apply
// then refused Save case; a refused first write leaves the Apply as well.
// Pages that write two configurations or more have a second-write row (the
// face detection and face recognition pages write one each).
// The edits change the first written configuration (on the ATM page's face
// channel the module and the rule), so a rollback to the loaded texts shows.
void TestPageFamily::refusedSaveAfterApplyKeepsTheApply_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("refusedStep");
    for (const PageRow& page : kPages) {
        const QStringList names = WrittenConfigs(page.type, page.channel);
        for (int step = 0; step < names.size(); ++step)
            QTest::addRow("%s, write %d (%s) refused", page.name, step + 1, qPrintable(names.at(step)))
                << page.type << QString::fromLatin1(page.profile) << page.channel << step;
    }
}

void TestPageFamily::refusedSaveAfterApplyKeepsTheApply()
{
    QFETCH(int, type);
    QFETCH(QString, profile);
    QFETCH(int, channel);
    QFETCH(int, refusedStep);
    const QStringList names = WrittenConfigs(type, channel);
    HostedPage h(profile);
    QVERIFY(h.Open(type, channel));
    const QStringList loaded = h.texts(names);

    Edit(h, type);
    h.click("m_btnApply");
    QCOMPARE(h.messageTexts(), QStringList("Save Success!"));
    QCOMPARE(h.results, QList<KapSettingResult>{KapApplySuccess});
    const QStringList applied = h.texts(names);
    QVERIFY(applied != loaded);

    h.messages.clear();
    Edit(h, type);
    h.device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, names.at(refusedStep));
    h.click("m_btnSave");
    QCOMPARE(h.messageTexts(), QStringList(StepFailure(names.at(refusedStep))));
    QCOMPARE(h.messages.first().type, int(KapMessageError));
    QCOMPARE(h.results.last(), KapSaveFailed);
    QCOMPARE(h.texts(names), applied);

    // The device takes the same Save now: the second edit is written.
    h.messages.clear();
    h.device.ClearFaults();
    h.click("m_btnSave");
    QCOMPARE(h.messageTexts(), QStringList("Save Success!"));
    QCOMPARE(h.results.last(), KapSaveSuccess);
    const QStringList saved = h.texts(names);
    // The face channels edit their rule only; the intelli-track page's first
    // configuration (its category) is not what its edit changes.
    QVERIFY(saved.first() != applied.first() || type == 18 || type == 14 || (type == 15 && channel % 2 == 1));
    QVERIFY(saved != applied);
}

// A page's own write outside Save becomes the baseline of its configuration.
void TestPageFamily::ownWritesAreTheBaseline_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("channel");
    QTest::newRow("traffic: Save Calibration") << 10 << "traffic" << 0;
    // Channel 2 tracks by preset: the box switches it to self tracking.
    QTest::newRow("master-slave: self tracking") << 7 << "masterslave" << 2;
    QTest::newRow("master-slave traffic: self tracking") << 12 << "masterslave-traffic" << 0;
}

void TestPageFamily::ownWritesAreTheBaseline()
{
    QFETCH(int, type);
    QFETCH(QString, profile);
    QFETCH(int, channel);
    const QStringList names = WrittenConfigs(type, channel);
    HostedPage h(profile);
    QVERIFY(h.Open(type, channel));
    const QStringList loaded = h.texts(names);
    if (type == 10) {
        h.showTab(2);
        auto* length = h.find<QDoubleSpinBox>("m_dspHorRealLength");
        QVERIFY(length);
        QTest::keyClick(length, Qt::Key_Up);
        h.click("m_btnSaveCalib");
        QCOMPARE(h.messageTexts(), QStringList("Save Calibration Success!"));
    } else {
        auto* box = h.find<QCheckBox>("m_ckSlaveSelfTrackEnable");
        QVERIFY(box && !box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        QVERIFY(box->isChecked());
        QVERIFY(h.messages.isEmpty());
        QVERIFY(h.device.ConfigText(names.first(), channel).contains(QLatin1String("\"trackMode\":5")));
    }
    const QStringList written = h.texts(names);
    QVERIFY(written.first() != loaded.first());

    h.messages.clear();
    h.device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, names.at(1));
    h.click("m_btnSave");
    QCOMPARE(h.messageTexts(), QStringList(StepFailure(names.at(1))));
    QCOMPARE(h.results, QList<KapSettingResult>{KapSaveFailed});
    QCOMPARE(h.texts(names), written);
}

void TestPageFamily::hostIdsAreNoPlayers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("plays");   // real plays the page starts (channel, channel + 1, ...)
    for (const PageRow& page : kPages)
        QTest::newRow(page.name) << page.type << QString::fromLatin1(page.profile) << page.channel
                                 << (page.type == 7 || (page.type == 12 && page.channel % 2 == 0) ? 2
                                     : page.type == 9 || page.type == 17                             ? 0
                                                                                                     : 1);
    QTest::newRow("ATM") << 18 << "atm" << 0 << 1;
}

void TestPageFamily::hostIdsAreNoPlayers()
{
    QFETCH(int, type);
    QFETCH(QString, profile);
    QFETCH(int, channel);
    QFETCH(int, plays);
    {
        std::lock_guard<std::mutex> lock(g_paintedMutex);
        g_painted.clear();
    }
    LumPlayer_SetPaintHook(&NotePainted);
    HostedPage h(profile);
    QVERIFY(h.Open(type, channel));
    QStringList started;
    for (const ZQEmuCall& call : h.device.Calls(ZQEmuFunction::RealPlayStart)) {
        QVERIFY(call.result);
        started << QString::number(call.channel);
    }
    QStringList expected;
    // The smart camera shows its first channel's picture on every channel.
    const int first = type == 15 ? 0 : channel;
    for (int i = 0; i < plays; ++i)
        expected << QString::number(first + i);
    QCOMPARE(started, expected);
    if (plays == 0) {
        LumPlayer_SetPaintHook(nullptr);
        QSKIP("the page shows no live video (plate picture, face recognition); it opened with the host's ids");
    }
    // The shown view of the page paints the frames of its own player.
    QIKapBaseConfigWidget* page = h.page();
    const bool painted = QTest::qWaitFor([&] {
        std::lock_guard<std::mutex> lock(g_paintedMutex);
        for (QWidget* window : qAsConst(g_painted)) {
            if (page->isAncestorOf(window))
                return true;
        }
        return false;
    }, 10000);
    LumPlayer_SetPaintHook(nullptr);
    QVERIFY(painted);
}

QTEST_MAIN(TestPageFamily)
#include "tst_pagefamily.moc"
