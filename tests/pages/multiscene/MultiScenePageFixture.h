// What the multi-scene page tests share: the emulated speed dome, the host
// widget with the rule dialog, the recorded messages, a loaded page and the
// clicks and drawings through its real form.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "QKapMultiSceneTrafficEventConfigWidget.h"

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
// A point at a fraction of a view's drawing area.
QPoint At(const QRect& r, double fx, double fy);
QJsonObject Json(const QString& text);
QString Text(const QJsonObject& object);
}  // namespace MultiSceneTest

class MultiScenePageFixture : public QObject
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
    QStringList texts() const;
    QStringList written() const;
    int trackerWrites() const;
    void clickAt(QWidget* view, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
    void drawRegion(QWidget* view, const QList<QPoint>& pts);
    // A lane: its left line, then its right line, two clicks each.
    void drawLane(QWidget* view, const QRect& r, double left, double right);
    // A plate region on the current scene, calibrated.
    void calibratedPlate(QKapMultiSceneTrafficEventConfigWidget* page);

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    QList<KapMessageRecord> m_messages;
};
