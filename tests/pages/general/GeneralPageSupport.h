// The general analytics page on a logged-in emulated device (the "general" profile unless named), shown with the
// shared rule dialog, and the helpers its tests drive it with.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "FormSteps.h"
#include "PageHarness.h"
#include "KapMessage.h"
#include "MessageLog.h"
#include "KapModuleWidgets.h"
#include "QATMConfigWidget.h"
#include "QDrawWidget.h"
#include "QFaceConfigWidget.h"
#include "QKapConfigWidget.h"
#include "QKapVideoOperator.h"
#include "QNormalConfigWidget.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"
#include "QRuleItemWidget.h"
#include "ViewMouse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace GeneralPageTest {

const char* const kConfigs[] = {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};

// One page on a logged-in device, shown and loaded.
struct OpenPage : PageHarness<QKapConfigWidget> {
    explicit OpenPage(const std::function<void(EmulatedDeviceFixture&)>& before = {},
                      const QString& profile = QStringLiteral("general"), int chl = 0)
        : PageHarness(profile, chl, before, 101)
    {
    }

    QNormalConfigWidget* normal() const { return page->NormalPage(); }
    template <class T>
    T* find(const char* name) const
    {
        // The ATM and face sub-pages use some of the normal sub-page's names.
        if (T* inNormal = normal()->findChild<T*>(QLatin1String(name)))
            return inNormal;
        if (T* inPage = page->findChild<T*>(QLatin1String(name)))
            return inPage;
        // Widgets of the tabs not chosen yet are found once they join.
        normal()->JoinLateTabs();
        return normal()->findChild<T*>(QLatin1String(name));
    }
    void click(const char* button) const { FormSteps::ClickButton(find<QPushButton>(button), button); }
    void showTab(int index) const { FormSteps::ClickTab(find<QTabWidget>("m_tabMainWidget"), index); }
    QStringList texts() const { return ConfigTexts(kConfigs); }
};

inline bool Load(OpenPage& p, QList<KapMessageRecord>& log)
{
    p.page->ShowConfigPage();
    return QTest::qWaitFor([&] {
        return !p.page->IsLoadRunning()
            && (p.normal()->RuleTable()->RowCount() > 0 || !log.isEmpty());
    }, 20000);
}

using ViewMouse::DrawPoints;

}  // namespace GeneralPageTest
