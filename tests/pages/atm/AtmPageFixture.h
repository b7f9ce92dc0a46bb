// A general analytics page on a logged-in emulated device, built from the
// real forms, with the device's texts and the page's results at hand.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "PageHarness.h"
#include "KapMessage.h"
#include "MessageLog.h"
#include "KapModuleWidgets.h"
#include "QATMConfigWidget.h"
#include "QFaceConfigWidget.h"
#include "QKapConfigWidget.h"
#include "QRuleConfigDialog.h"
#include "ViewMouse.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>

// Puts a real analytics page on an emulated device and lets a test drive it by widget names. A
// test builds the page, loads it, works its controls through click and showTab, and then compares
// the device's configuration texts. Those texts come in the order of this array, and the tests
// index them by it: 1 is the module text, 2 the rule text.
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
        // A missing button ends this at once with false. Otherwise the load counts as over when it
        // no longer runs and either Save is enabled or log holds a message, so log has to be empty
        // on entry: an older message would satisfy that half too early.
        return save && QTest::qWaitFor([&] { return !page->IsLoadRunning() && (save->isEnabled() || !log.isEmpty()); },
                                       20000);
    }
    QATMConfigWidget* atm() const { return page->AtmPage(); }
    QFaceConfigWidget* face() const { return page->FacePage(); }
    template <class T>
    T* find(QObject* root, const char* name) const
    {
        // Null when no child has both this name and type T.
        return root->findChild<T*>(QLatin1String(name));
    }
    void click(QObject* root, const char* button) const
    {
        FormSteps::ClickButton(find<QPushButton>(root, button), button);
    }
    void showTab(QWidget* sub, int index) const { FormSteps::ClickTab(find<QTabWidget>(sub, "m_tabMainWidget"), index); }
    QStringList texts() const { return this->ConfigTexts(kAnalyseConfigs); }
};

using ViewMouse::DrawPoints;
