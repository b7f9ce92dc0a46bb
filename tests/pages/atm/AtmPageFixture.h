// A general analytics page on a logged-in emulated device, built from the
// real forms, with the device's texts and the page's results at hand.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "PageHarness.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QATMConfigWidget.h"
#include "QFaceConfigWidget.h"
#include "QKapConfigWidget.h"
#include "QRuleConfigDialog.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>

inline const char* const kAnalyseConfigs[] = {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};

template <class Page = QKapConfigWidget>
struct OpenPage : PageHarness<Page> {
    using PageHarness<Page>::page;
    using PageHarness<Page>::channel;
    using PageHarness<Page>::device;
    using PageHarness<Page>::results;
    using PageHarness<Page>::host;
    using PageHarness<Page>::dialog;

    explicit OpenPage(int chl = 0, const std::function<void(EmulatedDeviceFixture&)>& before = {},
                      const QString& profile = QStringLiteral("atm"))
        : PageHarness<Page>(profile, chl, before, 201)
    {
    }

    // Starts the load and waits for its end (shown, or a message).
    bool Load(const QList<KapMessageRecord>& log)
    {
        page->ShowConfigPage();
        QPushButton* save = find<QPushButton>(page, "m_btnSave");
        return save && QTest::qWaitFor([&] { return !page->IsLoadRunning() && (save->isEnabled() || !log.isEmpty()); },
                                       20000);
    }
    QATMConfigWidget* atm() const { return page->AtmPage(); }
    QFaceConfigWidget* face() const { return page->FacePage(); }
    template <class T>
    T* find(QObject* root, const char* name) const
    {
        return root->findChild<T*>(QLatin1String(name));
    }
    void click(QObject* root, const char* button) const
    {
        QPushButton* b = find<QPushButton>(root, button);
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void showTab(QWidget* sub, int index) const
    {
        QTabBar* bar = find<QTabWidget>(sub, "m_tabMainWidget")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }
    QStringList texts() const
    {
        QStringList list;
        for (const char* name : kAnalyseConfigs)
            list << device.ConfigText(QLatin1String(name), channel);
        return list;
    }
};

// Left clicks at each point (moving there first), then a right click to end.
inline void DrawPoints(QWidget* view, const QList<QPoint>& points, bool finish = true)
{
    for (const QPoint& pt : points) {
        QTest::mouseMove(view, pt);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pt);
    }
    if (finish)
        QTest::mouseClick(view, Qt::RightButton, Qt::NoModifier, points.last());
}

inline QStringList MessageTexts(const QList<KapMessageRecord>& log)
{
    QStringList list;
    for (const KapMessageRecord& r : log)
        list << r.text;
    return list;
}
