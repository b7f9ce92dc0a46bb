// The fixture of the intelli-track speed dome page's tests: a logged-in
// parking dome, a host window with the shared rule dialog, the recorded
// messages, and the steps a user takes on the page (tabs, rows, buttons,
// mouse drawing), with the device texts and calls to read the results from.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapDomeScenes.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QDrawWidget.h"
#include "QIntelliTrackParkingWidget.h"
#include "QKapIntelliTrackSDConfigWidget.h"
#include "QRadioItemWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeImitater.h"
#include "ZQNetRecords.h"
#include "zqconfigsdk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace DomeTest {

inline const QStringList kWritten{"IntelliTrackScene", "VideoAnalyseGlobal", "VideoAnalyseRule"};

inline QPoint At(const QRect& r, double fx, double fy)
{
    return QPoint(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
}

inline QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

inline QString Text(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

}  // namespace DomeTest

class DomePageFixture : public QObject
{
protected:
    // Called by the test classes' own initTestCase, init and cleanup slots.
    void InitTestCase();
    void Init();
    void Cleanup();

    QKapIntelliTrackSDConfigWidget* makePage();
    QKapIntelliTrackSDConfigWidget* loadedPage();
    bool load(QKapIntelliTrackSDConfigWidget* page);
    bool save(QKapIntelliTrackSDConfigWidget* page);
    template <class T>
    T* child(QWidget* page, const char* name)
    {
        if (T* found = page->findChild<T*>(QLatin1String(name)))
            return found;
        // Widgets of the tabs not chosen yet are found once they join.
        auto* dome = qobject_cast<QKapIntelliTrackSDConfigWidget*>(page);
        if (dome && dome->ParkingPage())
            dome->ParkingPage()->JoinLateTabs();
        return page->findChild<T*>(QLatin1String(name));
    }
    void click(QWidget* page, const char* button);
    void showTab(QWidget* page, int index);
    void selectScene(QWidget* page, int row);
    void selectRow(QTableWidget* table, int row);
    void editTourTime(QWidget* page);
    QStringList texts() const;
    QStringList written() const;
    QList<int> presetCalls(int command) const;
    void clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
    void drawRegion(QWidget* view, const QList<QPoint>& pts);
    void drawLane(QWidget* view, const QRect& r, double left, double right);
    void setRules(const QJsonArray& rules);
    QJsonObject profileRule(const QString& name) const;

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    QList<KapMessageRecord> m_messages;
};
