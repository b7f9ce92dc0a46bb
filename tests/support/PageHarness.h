// A configuration page on a logged-in emulated device: built from the real
// forms with the shared rule dialog, in a shown host window of the demo's
// size, given four host channel ids, with the results it reports recorded.
// Page tests derive their fixtures from it.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapModuleWidgets.h"
#include "KapSettingTypes.h"
#include "QIKapBaseConfigWidget.h"
#include "QRuleConfigDialog.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

template <class Page>
struct PageHarness {
    EmulatedDeviceFixture device;
    QWidget host;
    QRuleConfigDialog dialog;
    Page* page = nullptr;
    int channel = 0;
    QList<KapSettingResult> results;

    // before runs on the device before the page logs in (faults, texts).
    PageHarness(const QString& profile, int chl, const std::function<void(EmulatedDeviceFixture&)>& before,
                long long firstHostId)
        : device(profile), channel(chl)
    {
        if (before)
            before(device);
        RegisterKapModuleWidgets();
        const QString style = qEnvironmentVariable("KAP_STYLE_DIR");
        dialog.SetViewStyle(style, QString());
        page = new Page(&host);
        page->SetRuleConfigDialog(&dialog);
        page->SetViewStyle(style, QString());
        QObject::connect(page, &QIKapBaseConfigWidget::KapConfigResult, &host,
                         [this](KapSettingResult r) { results << r; });
        const long long ids[4] = {firstHostId, firstHostId + 1, firstHostId + 2, firstHostId + 3};
        page->SetChannelCount(4);
        page->SetLoginInfo(device.Login(), channel, ids, 4);
        host.resize(1280, 860);
        page->resize(1280, 860);
        host.show();
    }
    ~PageHarness()
    {
        page->CancelLoad();
        delete page;
    }
    PageHarness(const PageHarness&) = delete;
    PageHarness& operator=(const PageHarness&) = delete;

    // The device's texts of the named configurations on the page's channel.
    template <class Names>
    QStringList ConfigTexts(const Names& names) const
    {
        QStringList list;
        for (const char* name : names)
            list << device.ConfigText(QLatin1String(name), channel);
        return list;
    }
};
