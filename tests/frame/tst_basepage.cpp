#include "EmulatedDeviceFixture.h"
#include "KapMessage.h"
#include "QTestConfigPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <thread>

class TestBasePage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadShowsPageInOrder();
    void endedLoadShownAtOnceAndOnce();
    void loadFailsAtStep_data();
    void loadFailsAtStep();
    void sceneStepFailureContinues();
    void progressDialogsFollowSteps();
    void cancelledLoadReportsNothing();
    void channelSwitchRefusedWhileLoading();
    void channelSelectorDrivesReload();
    void channelIdentifiers();
    void noChannelsStillLoadsChannel();
    void applySaveBack_data();
    void applySaveBack();
    void failedSaveWritesBackWhatItWrote_data();
    void failedSaveWritesBackWhatItWrote();
    void refusedCheckWritesNothing();
    void backDuringLoad();
    void videoStateLocksControls();

private:
    QTestConfigPage* makePage(int channelCount = 4, int channel = 0);
    bool waitLoaded(QTestConfigPage* page);

    EmulatedDeviceFixture* m_device = nullptr;
    QWidget* m_host = nullptr;
    QList<KapMessageRecord> m_messages;
};

void TestBasePage::init()
{
    m_device = new EmulatedDeviceFixture(QStringLiteral("general"));
    QVERIFY(m_device->IsLoggedIn());
    m_host = new QWidget;
    m_messages.clear();
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
}

void TestBasePage::cleanup()
{
    for (auto* page : m_host->findChildren<QTestConfigPage*>()) {
        page->ReleaseLoad();
        page->ClosePlayRegion();
    }
    delete m_host;
    m_host = nullptr;
    delete m_device;
    m_device = nullptr;
    SetKapMessageRecorder({});
    QCOMPARE(QTestConfigPage::s_deletedWhileLoading.load(), 0);
}

QTestConfigPage* TestBasePage::makePage(int channelCount, int channel)
{
    auto* page = new QTestConfigPage(m_host, QStringLiteral(KAP_TEST_FORMS_DIR));
    page->SetViewStyle(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR")), QString());
    if (!page->CheckUI())
        return nullptr;
    const long long ids[4] = {101, 102, 103, 104};
    page->SetLoginInfo(m_device->Login(), channel, ids, 4);
    page->SetChannelCount(channelCount);
    return page;
}

// A load has ended when its completion ran or its failure was reported.
bool TestBasePage::waitLoaded(QTestConfigPage* page)
{
    const int before = m_messages.size();
    const int shown = page->m_calls.count(QStringLiteral("StartVideo"));
    return QTest::qWaitFor([&] {
        return !page->IsLoadRunning() && !page->LoadTimerActive()
            && (m_messages.size() > before || page->m_calls.count(QStringLiteral("StartVideo")) > shown);
    }, 10000);
}

void TestBasePage::loadShowsPageInOrder()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->m_calls, QStringList({"ClearConfigUI", "ResetView", "InitCapability", "ShowCapability",
                                         "ShowConfig", "StartVideo"}));
    QVERIFY(page->m_loadOffGuiThread.load());
    QCOMPARE(page->m_labConfig->text(), QStringLiteral("mode 0, 4 analysable channels"));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(page->m_btnSave->isEnabled());
    QVERIFY(page->m_edtMode->isEnabled());
    QVERIFY(page->IsReady());
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    QCOMPARE(combo->count(), 4);
    QCOMPARE(combo->itemText(0), QStringLiteral("Channel1"));
    QCOMPARE(combo->itemText(3), QStringLiteral("Channel4"));
    QCOMPARE(combo->itemData(3).toInt(), 3);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(page->LoadProgressDialog()->isHidden());
    // Every device request of the load ran off the GUI thread.
    for (const ZQEmuCall& call : m_device->Calls(ZQEmuFunction::QueryCaps))
        QVERIFY(call.thread != std::this_thread::get_id());
}

void TestBasePage::endedLoadShownAtOnceAndOnce()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    const QStringList shown({"ClearConfigUI", "ResetView", "InitCapability", "ShowCapability", "ShowConfig",
                             "StartVideo"});
    // A task still running is left to its notice.
    page->HoldLoad();
    page->ShowConfigPage();
    QVERIFY(page->WaitUntilLoadHeld(5000));
    page->ShowEndedLoad();
    QVERIFY(!page->m_calls.contains(QStringLiteral("ShowConfig")));
    page->ReleaseLoad();
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->m_calls, shown);

    // A task that has ended is shown at once, before its notice reaches the
    // event loop; the notice then shows nothing a second time.
    page->m_calls.clear();
    page->ShowConfigPage();
    page->LoadFuture().waitForFinished();
    QVERIFY(!page->m_calls.contains(QStringLiteral("ShowConfig")));
    page->ShowEndedLoad();
    QCOMPARE(page->m_calls, shown);
    QVERIFY(page->m_btnSave->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return !page->IsLoadRunning() && !page->LoadTimerActive(); }, 5000));
    QTest::qWait(20);
    QCOMPARE(page->m_calls, shown);
    QVERIFY(m_messages.isEmpty());
}

void TestBasePage::loadFailsAtStep_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("capability refused") << int(ZQEmuFunction::QueryCaps) << "devVideoAnalyse.factory.getCollect"
                                        << int(ZQEmuFaultKind::Refuse) << "Load device capability set failed!";
    QTest::newRow("analyse mode unanswered") << int(ZQEmuFunction::QueryCaps) << "intelli.getCaps.AnalyseMode"
                                             << int(ZQEmuFaultKind::NoAnswer)
                                             << "Load device analyse mode capability set failed!";
    QTest::newRow("configuration malformed") << int(ZQEmuFunction::GetConfig) << "intelli.getCaps.AnalyseMode"
                                             << int(ZQEmuFaultKind::MalformedText)
                                             << "Load global configuration information failed!";
}

void TestBasePage::loadFailsAtStep()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, kind);
    QFETCH(QString, message);
    m_device->AddFault(ZQEmuFunction(function), ZQEmuFaultKind(kind), name);
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, int(KapMessageWarning));
    QCOMPARE(m_messages[0].text, message);
    QCOMPARE(m_messages[0].parent, m_host);
    QVERIFY(!page->m_calls.contains(QStringLiteral("ShowConfig")));
    // The controls stay locked, but the user can leave or pick another channel.
    QVERIFY(!page->m_btnSave->isEnabled());
    QVERIFY(page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"))->isEnabled());
    QVERIFY(page->findChild<QPushButton*>(QStringLiteral("m_btnBack"))->isEnabled());
    QVERIFY(page->findChild<QLabel*>(QStringLiteral("m_labChlList"))->isEnabled());
    QVERIFY(page->LoadProgressDialog()->isHidden());
    QVERIFY(page->IsReady());
}

void TestBasePage::sceneStepFailureContinues()
{
    m_device->AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse,
                       QStringLiteral("intelli.getVideoAnalyseDeviceChannels"));
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->m_bReadScene = true;
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    QVERIFY(QTest::qWaitFor([&] { return page->m_calls.contains(QStringLiteral("StartVideo")); }, 5000));
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].type, int(KapMessageWarning));
    QCOMPARE(m_messages[0].text, QStringLiteral("Multi-scene information error! Please reconfigure!"));
    QVERIFY(page->m_calls.contains(QStringLiteral("ShowConfig")));
    QVERIFY(page->m_btnSave->isEnabled());
}

void TestBasePage::progressDialogsFollowSteps()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    // Neither dialog is built before it is needed.
    QVERIFY(m_host->findChildren<QProgressDialog*>().isEmpty());
    page->HoldLoad();
    page->ShowConfigPage();
    QVERIFY(page->WaitUntilLoadHeld(5000));
    // The poll shows the step the task reported, as the load dialog's label and value.
    QVERIFY(QTest::qWaitFor([&] { return m_host->findChildren<QProgressDialog*>().size() == 1; }, 5000));
    QProgressDialog* load = page->LoadProgressDialog();
    QCOMPARE(m_host->findChildren<QProgressDialog*>(), QList<QProgressDialog*>({load}));
    QVERIFY(QTest::qWaitFor([&] { return load->labelText() == QLatin1String("Load device capability set..."); }, 5000));
    QCOMPARE(load->value(), 1);
    QCOMPARE(load->maximum(), 4);
    QVERIFY(load->isVisible());
    QVERIFY(load->isModal());
    page->ReleaseLoad();
    QVERIFY(waitLoaded(page));
    QVERIFY(load->isHidden());

    // A save reports its steps at once, on the GUI thread.
    QTest::mouseClick(page->m_btnSave, Qt::LeftButton);
    QCOMPARE(page->m_saveProgress, QStringList({"Save global configuration information... 1"}));
    QVERIFY(page->SaveProgressDialog()->isHidden());
    // The save dialog, built by the save, over the same parent and without a cancel button.
    QCOMPARE(page->SaveProgressDialog()->parentWidget(), m_host);
    QVERIFY(!page->SaveProgressDialog()->findChild<QPushButton*>());
    QCOMPARE(m_host->findChildren<QProgressDialog*>().size(), 2);
}

void TestBasePage::cancelledLoadReportsNothing()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->HoldLoad();
    page->ShowConfigPage();
    QVERIFY(page->WaitUntilLoadHeld(5000));
    const QFuture<bool> future = page->LoadFuture();
    // The held task goes on only once the poll has asked it to cancel.
    std::thread release([page, future] {
        while (!future.isCanceled())
            std::this_thread::yield();
        page->ReleaseLoad();
    });
    page->LoadProgressDialog()->cancel();
    QVERIFY(QTest::qWaitFor([&] { return !page->LoadTimerActive(); }, 5000));
    release.join();
    QVERIFY(!page->IsLoadRunning());
    QTest::qWait(50);
    QVERIFY(!page->m_calls.contains(QStringLiteral("InitCapability")));
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!page->m_btnSave->isEnabled());
}

void TestBasePage::channelSwitchRefusedWhileLoading()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    page->HoldLoad();
    page->ShowConfigPage();
    QVERIFY(page->WaitUntilLoadHeld(5000));
    combo->setCurrentIndex(2);
    QCOMPARE(page->Channel(), 0);
    page->ReleaseLoad();
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->m_loadedChannels, QList<int>({0}));
    QCOMPARE(page->m_labConfig->text(), QStringLiteral("mode 0, 4 analysable channels"));
}

void TestBasePage::channelSelectorDrivesReload()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    // A user's key press on the selector reaches the slot connected by name.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(page->Channel(), 1);
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->m_loadedChannels, QList<int>({0, 1}));
    QVERIFY(m_device->Calls(ZQEmuFunction::QueryCaps).back().channel == 1);
    // A cleared selector does nothing.
    combo->setCurrentIndex(-1);
    QCOMPARE(page->Channel(), 1);
    QVERIFY(!page->IsLoadRunning());
    QCOMPARE(page->m_loadedChannels.size(), 2);
}

void TestBasePage::channelIdentifiers()
{
    QTestConfigPage page(nullptr, QStringLiteral(KAP_TEST_FORMS_DIR));
    QVector<long long> ids(300);
    for (int i = 0; i < ids.size(); ++i)
        ids[i] = 1000000000000LL + i;
    page.SetLoginInfo(-5, 3, ids.constData(), ids.size());
    QCOMPARE(page.LoginHandle(), -5LL);
    QCOMPARE(page.Channel(), 3);
    QCOMPARE(page.ChannelId(0), ids[0]);
    QCOMPARE(page.ChannelId(255), ids[255]);
    QCOMPARE(page.ChannelId(256), 0LL);
    page.SetLoginInfo(7, 1, nullptr, 4);   // a null table with a count keeps the table
    QCOMPARE(page.LoginHandle(), 7LL);
    QCOMPARE(page.ChannelId(255), ids[255]);
    const long long two[2] = {5, 6};
    page.SetLoginInfo(7, 1, two, 2);
    QCOMPARE(page.ChannelId(1), 6LL);
    QCOMPARE(page.ChannelId(2), 0LL);
}

void TestBasePage::noChannelsStillLoadsChannel()
{
    QTestConfigPage* page = makePage(0, 2);
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"))->count(), 0);
    QCOMPARE(page->m_loadedChannels, QList<int>({2}));
}

void TestBasePage::failedSaveWritesBackWhatItWrote_data()
{
    QTest::addColumn<bool>("rollbackFails");
    QTest::newRow("rolled back") << false;
    QTest::newRow("rollback refused too") << true;
}

void TestBasePage::failedSaveWritesBackWhatItWrote()
{
    QFETCH(bool, rollbackFails);
    const QString name = QStringLiteral("intelli.getCaps.AnalyseMode");
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->m_bSaveTwoSteps = true;
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    const QString before = m_device->ConfigText(name, -1);
    QVERIFY(!before.isEmpty());
    page->m_edtMode->setText(QStringLiteral("2"));
    // The first write goes through, the second is refused, then the rollback write.
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Delay, name, 1, 0);
    m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, name);
    if (rollbackFails)
        m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, name);

    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    QTest::mouseClick(page->m_btnApply, Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapApplyFailed);
    QCOMPARE(int(m_device->Calls(ZQEmuFunction::SetConfig).size()), 3);
    QStringList texts;
    for (const KapMessageRecord& message : qAsConst(m_messages)) {
        QCOMPARE(message.type, int(KapMessageWarning) + (&message == &m_messages.last() ? 1 : 0));
        texts << message.text;
    }
    QStringList expected{QStringLiteral("Save mode of channel 0 failed!")};
    if (rollbackFails)
        expected << QStringLiteral("Restore intelli.getCaps.AnalyseMode failed!");
    else
        QCOMPARE(m_device->ConfigText(name, -1), before);
    // The page's own failure box comes last.
    QCOMPARE(texts.mid(0, expected.size()), expected);
    QCOMPARE(texts.size(), expected.size() + 1);
}

void TestBasePage::applySaveBack_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("refuseWrite");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("messageType");
    QTest::addColumn<QString>("message");
    QTest::newRow("apply") << "m_btnApply" << false << 0 << 1 << "Save Success!";
    QTest::newRow("save") << "m_btnSave" << false << 2 << 1 << "Save Success!";
    QTest::newRow("apply refused") << "m_btnApply" << true << 1 << 3 << "Save global configuration information failed!";
    QTest::newRow("save refused") << "m_btnSave" << true << 3 << 3 << "Save global configuration information failed!";
    QTest::newRow("back") << "m_btnBack" << false << 4 << 0 << "";
}

void TestBasePage::applySaveBack()
{
    QFETCH(QString, button);
    QFETCH(bool, refuseWrite);
    QFETCH(int, result);
    QFETCH(int, messageType);
    QFETCH(QString, message);
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    page->m_edtMode->setText(QStringLiteral("2"));
    if (refuseWrite)
        m_device->AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, QStringLiteral("intelli.getCaps.AnalyseMode"));

    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    QTest::mouseClick(page->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapSettingResult(result));
    if (messageType) {
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages[0].type, messageType);
        QCOMPARE(m_messages[0].text, message);
        QCOMPARE(m_messages[0].parent, m_host);
        QVERIFY(page->SaveProgressDialog()->isHidden());
    } else {
        QVERIFY(m_messages.isEmpty());
    }
    const QString written = m_device->ConfigText(QStringLiteral("intelli.getCaps.AnalyseMode"), -1);
    const bool wrote = button != QLatin1String("m_btnBack") && !refuseWrite;
    QCOMPARE(written.contains(QLatin1String("2")), wrote);
}

void TestBasePage::refusedCheckWritesNothing()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    page->m_bAcceptConfig = false;
    m_device->ClearCalls();
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    QTest::mouseClick(page->m_btnApply, Qt::LeftButton);
    QTest::mouseClick(page->m_btnSave, Qt::LeftButton);
    QCOMPARE(results.size(), 0);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(page->m_calls.count(QStringLiteral("CheckConfig")), 2);
    QVERIFY(!page->m_calls.contains(QStringLiteral("PackConfig")));
    QVERIFY(m_device->Calls(ZQEmuFunction::SetConfig).empty());
    QVERIFY(page->SaveProgressDialog()->isHidden());
}

void TestBasePage::backDuringLoad()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->HoldLoad();
    page->ShowConfigPage();
    QVERIFY(page->WaitUntilLoadHeld(5000));
    QSignalSpy results(page, &QIKapBaseConfigWidget::KapConfigResult);
    auto* back = page->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0][0].value<KapSettingResult>(), KapReturnBack);
    // Apply and Save are locked while the page loads.
    QVERIFY(!page->m_btnApply->isEnabled());
    QVERIFY(!page->m_btnSave->isEnabled());
    page->ReleaseLoad();
    QVERIFY(waitLoaded(page));
}

void TestBasePage::videoStateLocksControls()
{
    QTestConfigPage* page = makePage();
    QVERIFY(page);
    page->ShowConfigPage();
    QVERIFY(waitLoaded(page));
    page->VideoCurrentStateChanged(1, false);
    QVERIFY(!page->m_btnSave->isEnabled());
    QVERIFY(page->findChild<QComboBox*>(QStringLiteral("m_cmbChls"))->isEnabled());
    QVERIFY(page->findChild<QPushButton*>(QStringLiteral("m_btnBack"))->isEnabled());
    page->VideoCurrentStateChanged(1, true);
    QVERIFY(page->m_btnSave->isEnabled());
}

QTEST_MAIN(TestBasePage)
#include "tst_basepage.moc"
