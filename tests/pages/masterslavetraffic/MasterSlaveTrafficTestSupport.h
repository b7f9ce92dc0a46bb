// The harness of the master-slave traffic page's tests: a logged-in road
// camera pair, a host with the shared rule dialog, the message recorder, the
// page made and loaded as the factory does, and the mouse and key gestures
// a user makes on its form.
#pragma once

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

inline const QStringList kMasterConfigs{"MasterSlaveTrackerGlobal", "VideoAnalyseGlobal", "VideoAnalyseModule",
                                 "VideoAnalyseRule"};
inline const QStringList kSlaveConfigs{"VideoAnalyseGlobal", "VideoAnalyseModule"};

inline QStringList ConfigsOf(int channel)
{
    return channel % 2 == 0 ? kMasterConfigs : kSlaveConfigs;
}

inline QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

inline QString Text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline QString Failed(int step, bool loading)
{
    return QIKapBaseConfigWidget::StepText(step, loading) + QStringLiteral(" failed!");
}


class MasterSlaveTrafficHarness
{
protected:
    // Of the test's init() and cleanup().
    void SetUp();
    void TearDown();

    QKapMasterSlaveTrafficEventConfigWidget* makePage(int channel);
    bool load(QKapMasterSlaveTrafficEventConfigWidget* page);
    QKapMasterSlaveTrafficEventConfigWidget* loadedPage(int channel);
    bool save(QKapMasterSlaveTrafficEventConfigWidget* page);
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

inline void MasterSlaveTrafficHarness::SetUp()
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

inline void MasterSlaveTrafficHarness::TearDown()
{
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
}

inline QKapMasterSlaveTrafficEventConfigWidget* MasterSlaveTrafficHarness::makePage(int channel)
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

inline bool MasterSlaveTrafficHarness::load(QKapMasterSlaveTrafficEventConfigWidget* page)
{
    auto* save = child<QPushButton>(page, "m_btnSave");
    const int before = m_messages.size();
    page->ShowConfigPage();
    return QTest::qWaitFor([&] { return !page->IsLoadRunning() && (save->isEnabled() || m_messages.size() > before); },
                           20000);
}

inline QKapMasterSlaveTrafficEventConfigWidget* MasterSlaveTrafficHarness::loadedPage(int channel)
{
    QKapMasterSlaveTrafficEventConfigWidget* page = makePage(channel);
    if (!page || !load(page) || !m_messages.isEmpty()) {
        qWarning() << "load refused:" << texts();
        return nullptr;
    }
    return page;
}

inline bool MasterSlaveTrafficHarness::save(QKapMasterSlaveTrafficEventConfigWidget* page)
{
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    click(page, "m_btnSave");
    return !results.isEmpty() && results.last().first().value<KapSettingResult>() == KapSaveSuccess;
}

inline void MasterSlaveTrafficHarness::click(QWidget* page, const char* button)
{
    auto* b = child<QPushButton>(page, button);
    QVERIFY2(b, button);
    QTRY_VERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void MasterSlaveTrafficHarness::choose(QComboBox* combo, int row)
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

inline void MasterSlaveTrafficHarness::chooseRuleType(QWidget* page, const QString& text)
{
    auto* combo = child<QComboBox>(page, "m_cmbRuleType");
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    choose(combo, index);
}

inline void MasterSlaveTrafficHarness::showTab(QWidget* page, int index)
{
    QTabBar* bar = child<QTabWidget>(page, "m_tabMainWidget")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(bar->currentIndex(), index);
}

inline void MasterSlaveTrafficHarness::clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button)
{
    QTest::mousePress(view, button, Qt::NoModifier, pt);
    QTest::mouseRelease(view, button, Qt::NoModifier, pt);
}

inline void MasterSlaveTrafficHarness::placeAt(QWidget* view, const QPoint& pt)
{
    QTest::mouseMove(view, pt + QPoint(1, 1));
    QTest::mouseMove(view, pt);
    clickAt(view, pt);
}

// A lane of two vertical lines, two clicks each, down the picture.
inline void MasterSlaveTrafficHarness::drawLane(QWidget* view, int x)
{
    clickAt(view, QPoint(x, 40));
    placeAt(view, QPoint(x, 200));
    placeAt(view, QPoint(x + 50, 40));
    placeAt(view, QPoint(x + 50, 200));
}

inline void MasterSlaveTrafficHarness::drawRegion(QWidget* view, const QList<QPoint>& pts)
{
    clickAt(view, pts.first());
    QTest::mouseMove(view, pts.first() + QPoint(3, 3));
    for (int i = 1; i < pts.size(); ++i)
        placeAt(view, pts[i]);
    clickAt(view, pts.last(), Qt::RightButton);
}

inline void MasterSlaveTrafficHarness::selectRow(QTableWidget* table, int row)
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

inline QStringList MasterSlaveTrafficHarness::texts() const
{
    QStringList list;
    for (const KapMessageRecord& r : m_messages)
        list << r.text;
    return list;
}

// Every configuration of the pair the page may write, on the channel and its partner.
inline QStringList MasterSlaveTrafficHarness::deviceTexts(int channel) const
{
    QStringList list;
    const int partner = channel % 2 == 0 ? channel + 1 : channel - 1;
    for (int c : {channel, partner})
        for (const QString& name : kMasterConfigs)
            list << m_device->ConfigText(name, c);
    return list;
}

inline void MasterSlaveTrafficHarness::editDeviceText(const QString& name, int channel,
                                                const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject object = Json(m_device->ConfigText(name, channel));
    edit(object);
    QVERIFY(m_device->SetConfigText(name, channel, Text(object)));
}

