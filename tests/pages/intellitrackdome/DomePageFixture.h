// The fixture of the intelli-track speed dome page's tests: a logged-in
// parking dome, a host window with the shared rule dialog, the recorded
// messages, and the steps a user takes on the page (tabs, rows, buttons,
// mouse drawing), with the device texts and calls to read the results from.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "KapDomeScenes.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QDrawWidget.h"
#include "PageFixture.h"
#include "QIntelliTrackParkingWidget.h"
#include "QKapIntelliTrackSDConfigWidget.h"
#include "QRadioItemWidget.h"
#include "QRuleConfigDialog.h"
#include "QShapeImitater.h"
#include "RecordJson.h"
#include "ViewMouse.h"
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

using RecordJson::Json;
using RecordJson::Text;
using namespace ViewMouse;

}  // namespace DomeTest

class DomePageFixture : public QObject, public PageFixture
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
    QStringList written() const;
    QList<int> presetCalls(int command) const;
    void setRules(const QJsonArray& rules);
    QJsonObject profileRule(const QString& name) const;
};
