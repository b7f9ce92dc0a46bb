// What the multi-scene page tests share: the emulated speed dome, the host
// widget with the rule dialog, the recorded messages, a loaded page and the
// clicks and drawings through its real form.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "PageFixture.h"
#include "QKapMultiSceneTrafficEventConfigWidget.h"
#include "RecordJson.h"
#include "ViewMouse.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QRuleConfigDialog;

namespace MultiSceneTest {
extern const QStringList kWritten;
extern const QString kTracker;
using RecordJson::Json;
using RecordJson::Text;
using namespace ViewMouse;
}  // namespace MultiSceneTest

class MultiScenePageFixture : public QObject, public PageFixture
{
protected:
    // Per test: a fresh device, host and recorder; false when the device refused the login.
    bool SetUp();
    void TearDown();

    QKapMultiSceneTrafficEventConfigWidget* makePage();
    QKapMultiSceneTrafficEventConfigWidget* loadedPage();
    bool load(QKapMultiSceneTrafficEventConfigWidget* page);
    bool save(QKapMultiSceneTrafficEventConfigWidget* page);
    template <class T>
    T* child(QWidget* page, const char* name)
    {
        if (T* found = page->findChild<T*>(QLatin1String(name)))
            return found;
        // Widgets of the tabs not chosen yet are found once they join.
        if (auto* multi = qobject_cast<QKapMultiSceneTrafficEventConfigWidget*>(page))
            multi->JoinLateTabs();
        return page->findChild<T*>(QLatin1String(name));
    }
    void click(QWidget* page, const char* button);
    void showTab(QWidget* page, int index);
    void selectScene(QWidget* page, int row);
    void editTourTime(QWidget* page);
    QStringList written() const;
    int trackerWrites() const;
    // A plate region on the current scene, calibrated.
    void calibratedPlate(QKapMultiSceneTrafficEventConfigWidget* page);
};
