// What the plate page tests share: the plate device, a host widget for the
// page, the message recorder, waiting for a load, and the device texts.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "MessageLog.h"
#include "QIKapBaseConfigWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QtTest>

#include <memory>

inline QString PlateStyleDir()
{
    return QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR"));
}

// Text that is not valid JSON, or whose top level is an array, gives an empty object rather than
// an error.
inline QJsonObject JsonOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// QJsonObject keeps its keys sorted, so equal objects give equal text whatever order their keys
// were inserted in.
inline QString TextOf(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

struct PlatePageHarness {
    std::unique_ptr<EmulatedDeviceFixture> device;
    std::unique_ptr<QWidget> host;
    QList<KapMessageRecord> messages;
    const QStringList names = {"VideoAnalyseGlobal", "VideoAnalyseModule", "VideoAnalyseRule"};

    PlatePageHarness()
        : device(new EmulatedDeviceFixture(QStringLiteral("plate")))
        , host(new QWidget)
    {
        // The recorder captures this, so it must be cleared before messages is destroyed.
        SetKapMessageRecorder([this](const KapMessageRecord& r) { messages.append(r); });
        host->resize(1000, 700);
    }
    ~PlatePageHarness()
    {
        // Finds pages at any depth, but only below host, so a page must be parented there to be
        // closed here.
        for (auto* page : host->findChildren<QIKapBaseConfigWidget*>())
            page->ClosePlayRegion();
        // Deletes the pages while the device behind their login still exists; the recorder goes
        // last, so messages sent during teardown still have a list to land in.
        host.reset();
        device.reset();
        SetKapMessageRecorder({});
    }

    // Shows the page on the channel and waits until its load has been shown
    // or reported as failed.
    bool Open(QIKapBaseConfigWidget* page, int channel)
    {
        const long long ids[2] = {0, 0};
        page->SetLoginInfo(device->Login(), channel, ids, 2);
        page->SetChannelCount(2);
        host->show();
        page->resize(host->size());
        page->show();
        if (!QTest::qWaitForWindowExposed(host.get()))
            return false;
        return Load(page, [page] { page->ShowConfigPage(); });
    }
    // Runs start and waits up to 20 seconds for the load to end with Save enabled or a new message
    // recorded; false means a timeout.
    template <class F>
    bool Load(QIKapBaseConfigWidget* page, F start)
    {
        auto* save = page->findChild<QPushButton*>(QStringLiteral("m_btnSave"));
        // Counted before start, so a message sent during the call itself also ends the wait.
        const int before = messages.size();
        start();
        return QTest::qWaitFor([&] {
            return !page->IsLoadRunning() && (save->isEnabled() || messages.size() > before);
        }, 20000);
    }
    QStringList Texts(int channel) const
    {
        QStringList texts;
        for (const QString& name : names)
            texts << device->ConfigText(name, channel);
        return texts;
    }
    QJsonObject Json(const QString& name, int channel) const
    {
        return JsonOf(device->ConfigText(name, channel));
    }
    int Writes(const QString& name) const
    {
        int n = 0;
        // Adds 1 only for a successful call: three writes with one refused count as 2.
        for (const ZQEmuCall& call : device->Calls(ZQEmuFunction::SetConfig))
            n += QString::fromStdString(call.name) == name && call.result;
        return n;
    }
    int Reads(const QString& name) const
    {
        int n = 0;
        // Unlike Writes, failed calls count too.
        for (const ZQEmuCall& call : device->Calls(ZQEmuFunction::GetConfig))
            n += QString::fromStdString(call.name) == name;
        return n;
    }
    // The :: is needed because this member hides the free function of the same name.
    QStringList MessageTexts() const { return ::MessageTexts(messages); }
};
