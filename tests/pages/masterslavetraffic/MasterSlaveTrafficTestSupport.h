// The harness of the master-slave traffic page's tests: a logged-in road
// camera pair, a host with the shared rule dialog, the message recorder, the
// page made and loaded as the factory does, and the mouse and key gestures
// a user makes on its form.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "KapPlateHints.h"
#include "PageFixture.h"
#include "QKapMasterSlaveTrafficEventConfigWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QMasterSlaveParkingWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeRegion.h"
#include "QSlavePlateWidget.h"
#include "RecordJson.h"
#include "ViewMouse.h"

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

// The order is part of the contract: tests compare it with the order of the page's reads and
// writes, and use an index into this list for deviceTexts() and for their arrays of steps.
inline const QStringList kMasterConfigs{"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule",
                                 "VideoAnalyseRule"};
// Both names also occur in kMasterConfigs, so kMasterConfigs.indexOf() works for a slave's names
// too.
inline const QStringList kSlaveConfigs{"VideoAnalyseGlobal", "VideoAnalyseModule"};

inline QStringList ConfigsOf(int channel)
{
    return channel % 2 == 0 ? kMasterConfigs : kSlaveConfigs;
}

using RecordJson::Json;
using RecordJson::Text;
using namespace ViewMouse;

// Takes the wording from the page's own step text, so an expected message names the step and does
// not repeat its text. The flag selects the load or the save wording.
inline QString Failed(int step, bool loading)
{
    return QIKapBaseConfigWidget::StepText(step, loading) + QStringLiteral(" failed!");
}


// Helpers that return a value report failure as null or false, because QVERIFY expands to a plain
// return. The void ones check for themselves, and a failed check there leaves the helper but not
// the calling test.
class MasterSlaveTrafficHarness : public PageFixture
{
protected:
    // Of the test's init() and cleanup().
    void SetUp();
    void TearDown();

    QKapMasterSlaveTrafficEventConfigWidget* makePage(int channel);
    bool load(QKapMasterSlaveTrafficEventConfigWidget* page);
    QKapMasterSlaveTrafficEventConfigWidget* loadedPage(int channel);
    bool save(QKapMasterSlaveTrafficEventConfigWidget* page);
    // Searches twice. A miss makes the parking widget join its late tabs before the second search,
    // so looking up a name can change the page. The widget passed in may be the parking widget
    // itself or a parent of it; null means the name is in neither search.
    template <class T>
    T* child(QWidget* page, const char* name)
    {
        if (T* found = page->findChild<T*>(QLatin1String(name)))
            return found;
        // The parking widget's tabs not chosen yet are found once they join.
        auto* parking = qobject_cast<QMasterSlaveParkingWidget*>(page);
        if (!parking)
            parking = page->findChild<QMasterSlaveParkingWidget*>();
        if (!parking)
            return nullptr;
        parking->JoinLateTabs();
        return page->findChild<T*>(QLatin1String(name));
    }
    void click(QWidget* page, const char* button);
    void choose(QComboBox* combo, int row);
    void chooseRuleType(QWidget* page, const QString& text);
    void showTab(QWidget* page, int index);
    void selectRow(QTableWidget* table, int row);
    QStringList deviceTexts(int channel) const;
    void editDeviceText(const QString& name, int channel, const std::function<void(QJsonObject&)>& edit);
};

inline void MasterSlaveTrafficHarness::SetUp()
{
    // Turns Qt's warning about a slot name that matches no object into a test failure. It is set
    // in each SetUp() because the rule lasts for one test function.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    QVERIFY(SetUpDevice(QStringLiteral("masterslave-traffic"), QSize(1200, 860)));
}

inline void MasterSlaveTrafficHarness::TearDown()
{
    TearDownDevice();
}

inline QKapMasterSlaveTrafficEventConfigWidget* MasterSlaveTrafficHarness::makePage(int channel)
{
    auto* page = new QKapMasterSlaveTrafficEventConfigWidget(m_host);
    if (!ShowOnDevice(page, channel, 4, QSize(1200, 860)))
        return nullptr;
    // Waits for the window to be exposed, since the mouse gestures and paint checks need it on
    // screen. The configuration load is left to load().
    return QTest::qWaitForWindowExposed(page) ? page : nullptr;
}

// True does not mean that the device accepted every step: loadFailsAtStep() expects true as well
// and then reads the message.
inline bool MasterSlaveTrafficHarness::load(QKapMasterSlaveTrafficEventConfigWidget* page)
{
    auto* save = child<QPushButton>(page, "m_btnSave");
    return LoadShown(page, [save] { return save->isEnabled(); }, 20000);
}

// For tests that expect an undisturbed load. Those that expect load messages call makePage() and
// load() themselves.
inline QKapMasterSlaveTrafficEventConfigWidget* MasterSlaveTrafficHarness::loadedPage(int channel)
{
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(channel);
    return LoadedClean(page, [&] { return load(page); }) ? page : nullptr;
}

inline bool MasterSlaveTrafficHarness::save(QKapMasterSlaveTrafficEventConfigWidget* page)
{
    const QList<KapSettingResult> results = ResultsOf(page, [&] { click(page, "m_btnSave"); });
    // The last reported result decides; no result at all counts as a failed save.
    return !results.isEmpty() && results.last() == KapSaveSuccess;
}

inline void MasterSlaveTrafficHarness::click(QWidget* page, const char* button)
{
    auto* b = child<QPushButton>(page, button);
    QVERIFY2(b, button);
    // Polls, because a button may become enabled some time after the load.
    QTRY_VERIFY(b->isEnabled());
    FormSteps::ClickButton(b, button);
}

inline void MasterSlaveTrafficHarness::choose(QComboBox* combo, int row)
{
    FormSteps::ChooseRow(combo, row);
    QCOMPARE(combo->currentIndex(), row);
}

inline void MasterSlaveTrafficHarness::chooseRuleType(QWidget* page, const QString& text)
{
    auto* combo = child<QComboBox>(page, "m_cmbRuleType");
    const int index = combo->findText(text);
    // findText returns -1 for an unknown text; it is stopped here, with the text in the failure,
    // before it is used as a row.
    QVERIFY2(index >= 0, qPrintable(text));
    choose(combo, index);
}

inline void MasterSlaveTrafficHarness::showTab(QWidget* page, int index)
{
    auto* tabs = child<QTabWidget>(page, "m_tabMainWidget");
    FormSteps::ClickTab(tabs, index);
    QCOMPARE(tabs->tabBar()->currentIndex(), index);
}

inline void MasterSlaveTrafficHarness::selectRow(QTableWidget* table, int row)
{
    FormSteps::ClickRow(table, row);
    QCOMPARE(table->currentRow(), row);
}

// Every configuration of the pair the page may write, on the channel and its partner.
inline QStringList MasterSlaveTrafficHarness::deviceTexts(int channel) const
{
    QStringList list;
    // Pairs are (0,1), (2,3) and so on: channel 2 gives partner 3, and channel 3 gives partner 2.
    const int partner = channel % 2 == 0 ? channel + 1 : channel - 1;
    // The channel's own four texts come first, in the order of kMasterConfigs, then the partner's
    // four. Index 2 is therefore the channel's VideoAnalyseModule. A slave is listed with all four
    // names too, so a stray write would show.
    for (int c : {channel, partner})
        for (const QString& name : kMasterConfigs)
            list << m_device->ConfigText(name, c);
    return list;
}

inline void MasterSlaveTrafficHarness::editDeviceText(const QString& name, int channel,
                                                const std::function<void(QJsonObject&)>& edit)
{
    // Reads, edits and writes back the whole record, so fields the callback leaves alone stay.
    // Call it before the page loads and before taking a text to compare with.
    QJsonObject object = Json(m_device->ConfigText(name, channel));
    edit(object);
    QVERIFY(m_device->SetConfigText(name, channel, Text(object)));
}

