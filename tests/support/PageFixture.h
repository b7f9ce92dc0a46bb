// The fixture of the page tests that make their pages themselves, a test at
// a time: a logged-in emulated device, a shown host window with the shared
// rule dialog, the messages the pages show (recorded), and the steps that
// make a page on the device, load it and read what a save reported.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "KapSettingTypes.h"
#include "MessageLog.h"
#include "QIKapBaseConfigWidget.h"
#include "QRuleConfigDialog.h"
#include "RecordJson.h"

#include <QList>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <functional>

class PageFixture
{
protected:
    // Per test: the device of the profile, the host of that size with the
    // dialog, and the recorder; false when the device refused the login or the
    // dialog its form.
    bool SetUpDevice(const QString& profile, const QSize& hostSize)
    {
        m_device = new EmulatedDeviceFixture(profile);
        if (!m_device->IsLoggedIn())
            return false;
        m_host = new QWidget;
        m_host->resize(hostSize);
        m_host->show();
        m_ruleDialog = new QRuleConfigDialog(m_host);
        m_ruleDialog->SetViewStyle(qEnvironmentVariable("KAP_STYLE_DIR"), QString());
        RecordMessages(m_messages);
        return m_ruleDialog->IsValid();
    }

    // The host (with its pages and the dialog) and the device gone, the recorder off.
    void TearDownDevice()
    {
        delete m_host;
        m_host = nullptr;
        delete m_device;
        m_device = nullptr;
        SetKapMessageRecorder({});
    }

    // The page given the dialog and the style (the test's own when empty),
    // its form checked, logged in on the channel with count (at most 4) host
    // ids from firstHostId, sized and shown; false when its form fails the check.
    template <class Page>
    bool ShowOnDevice(Page* page, int channel, int count, const QSize& size, const QString& styleDir = QString(),
                      long long firstHostId = 1000)
    {
        page->SetRuleConfigDialog(m_ruleDialog);
        page->SetViewStyle(styleDir.isEmpty() ? qEnvironmentVariable("KAP_STYLE_DIR") : styleDir, QString());
        if (!page->CheckUI())
            return false;
        const long long ids[4] = {firstHostId, firstHostId + 1, firstHostId + 2, firstHostId + 3};
        page->SetLoginInfo(m_device->Login(), channel, ids, count);
        page->SetChannelCount(count);
        page->resize(size);
        page->show();
        return true;
    }

    // The page's configuration shown; waits until its load ended with ready()
    // true or a message shown.
    bool LoadShown(QIKapBaseConfigWidget* page, const std::function<bool()>& ready, int timeoutMs = 15000)
    {
        const int before = m_messages.size();
        page->ShowConfigPage();
        return QTest::qWaitFor([&] { return !page->IsLoadRunning() && (ready() || m_messages.size() > before); },
                               timeoutMs);
    }

    // True when the made page is exposed and load() ends with no message;
    // otherwise warns with the messages shown.
    bool LoadedClean(QWidget* page, const std::function<bool()>& load)
    {
        if (page && QTest::qWaitForWindowExposed(page) && load() && m_messages.isEmpty())
            return true;
        qWarning() << "load refused:" << texts();
        return false;
    }

    // What the page reported while the step (a click of its save button) ran.
    static QList<KapSettingResult> ResultsOf(QIKapBaseConfigWidget* page, const std::function<void()>& step)
    {
        QSignalSpy spy(page, &QIKapBaseConfigWidget::KapConfigResult);
        step();
        QList<KapSettingResult> results;
        for (const QList<QVariant>& args : spy)
            results << args.first().value<KapSettingResult>();
        return results;
    }

    QStringList texts() const { return MessageTexts(m_messages); }

    // The device's analyse capabilities on the channel changed to allow that many rules.
    bool SetMaxRules(int channel, int maxRules)
    {
        QJsonObject caps = RecordJson::Json(m_device->CapsText("devVideoAnalyse.getCaps", channel));
        caps.insert("maxRules", maxRules);
        return m_device->SetCapsText("devVideoAnalyse.getCaps", channel, RecordJson::Text(caps));
    }

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QRuleConfigDialog* m_ruleDialog = nullptr;
    QList<KapMessageRecord> m_messages;
};
