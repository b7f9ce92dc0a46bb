// The fixture of the face and people-counter page tests: a logged-in
// emulated camera, a host window of 1000 x 700, the recorded messages, and a
// page of the test's kind opened on a channel and loaded.
#pragma once

#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "MessageLog.h"

#include <QPushButton>
#include <QWidget>
#include <QtTest>

#include <memory>

template <class Page>
class FacePageFixture
{
protected:
    // Per test: the device of the profile, the (hidden) host and the recorder.
    void SetUp(const QString& profile)
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
        m_device.reset(new EmulatedDeviceFixture(profile));
        QVERIFY(m_device->IsLoggedIn());
        m_host.reset(new QWidget);
        m_host->resize(1000, 700);
        RecordMessages(m_messages);
    }

    // The page's play region closed, host, page and device gone, the recorder off.
    void TearDown()
    {
        if (m_page)
            m_page->ClosePlayRegion();
        m_host.reset();
        m_page = nullptr;
        m_device.reset();
        m_messages.clear();
        SetKapMessageRecorder({});
    }

    // The page (made on the host) styled, checked, logged in on the channel
    // with count host ids, shown in the host and loaded; false when its form
    // fails the check, the host is not exposed or the load does not end.
    bool Open(Page* page, int channel, int count)
    {
        m_page = page;
        m_page->SetViewStyle(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")), QString());
        if (!m_page->CheckUI())
            return false;
        const long long ids[2] = {1000, 1001};
        m_page->SetLoginInfo(m_device->Login(), channel, ids, count);
        m_page->SetChannelCount(count);
        m_host->show();
        m_page->resize(m_host->size());
        m_page->show();
        if (!QTest::qWaitForWindowExposed(m_host.get()))
            return false;
        auto* save = child<QPushButton>("m_btnSave");
        m_page->ShowConfigPage();
        return QTest::qWaitFor(
            [&] { return !m_page->IsLoadRunning() && (save->isEnabled() || !m_messages.isEmpty()); }, 20000);
    }

    template <class T>
    T* child(const char* name) const { return m_page->template findChild<T*>(QLatin1String(name)); }
    void click(const char* name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QStringList MessageTexts() const { return ::MessageTexts(m_messages); }

    std::unique_ptr<EmulatedDeviceFixture> m_device;
    std::unique_ptr<QWidget> m_host;
    Page* m_page = nullptr;
    QList<KapMessageRecord> m_messages;
};
