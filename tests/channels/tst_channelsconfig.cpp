// The exported channel widget: the list it shows for each analyse mode, one
// list per show, a list whose form is missing, the relay of the list's results
// and the module-wide message dialog it owns.
#include "ChannelsTestSupport.h"

#include "KapMessage.h"
#include "QKapChannelsConfigWidget.h"
#include "QKapChannelsFilesWidget.h"
#include "QKapChannelsWebRealWidget.h"
#include "QKapMessageBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace ChannelsTest;

namespace {
const QString kMode = QStringLiteral("intelli.getCaps.AnalyseMode");

// findChildren searches the whole child tree, hidden widgets included, so a list left behind by an
// earlier show would be counted.
int FileLists(const QWidget& widget)
{
    return int(widget.findChildren<QKapChannelsFilesWidget*>().size());
}

int RealTimeLists(const QWidget& widget)
{
    return int(widget.findChildren<QKapChannelsWebRealWidget*>().size());
}

int SourceReads(const EmulatedDeviceFixture& device)
{
    int reads = 0;
    // The log holds reads of every configuration name; the comparison adds 1 for a channel source
    // and 0 for anything else.
    for (const ZQEmuCall& call : device.Calls(ZQEmuFunction::GetConfig))
        reads += call.name == "VideoAnalyseSource";
    return reads;
}
}  // namespace

class TestChannelsConfig : public QObject
{
    Q_OBJECT
private slots:
    void modeChoosesList_data();
    void modeChoosesList();
    void twoShowsLeaveOneList();
    void listWithoutForm();
    void resultsRelayed_data();
    void resultsRelayed();
    void messageDialogForgottenWithWidget();
};

// Each row gives the capability text and how many lists of each kind must result. Four source
// reads mean one per channel of the emulated device.
void TestChannelsConfig::modeChoosesList_data()
{
    QTest::addColumn<QString>("modeText");     // empty: the device does not answer
    QTest::addColumn<int>("fileLists");
    QTest::addColumn<int>("realTimeLists");
    QTest::addColumn<int>("sourceReads");

    // A device that does not answer analyses in real time.
    QTest::newRow("no answer") << QString() << 0 << 1 << 4;
    // An object without a mode member has to behave as mode 0.
    QTest::newRow("mode 0") << QStringLiteral("{}") << 0 << 1 << 4;
    QTest::newRow("mode 1") << QStringLiteral("{\"mode\":1}") << 1 << 0 << 4;
    QTest::newRow("mode 2") << QStringLiteral("{\"mode\":2}") << 1 << 0 << 4;
    // With no list to fill, not even the channel sources may be read.
    QTest::newRow("mode 3") << QStringLiteral("{\"mode\":3}") << 0 << 0 << 0;
}

void TestChannelsConfig::modeChoosesList()
{
    QFETCH(QString, modeText);
    QFETCH(int, fileLists);
    QFETCH(int, realTimeLists);
    QFETCH(int, sourceReads);
    MessageLog log;
    // The device is built anew for each row, so a fault or capability text set for one row does
    // not reach the next.
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    if (modeText.isEmpty())
        device.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::NoAnswer, kMode);
    else
        QVERIFY(device.SetCapsText(kMode, -1, modeText));
    QKapChannelsConfigWidget widget;
    widget.SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("Analyser"));
    QCOMPARE(FileLists(widget), fileLists);
    QCOMPARE(RealTimeLists(widget), realTimeLists);
    QCOMPARE(SourceReads(device), sourceReads);
    if (fileLists || realTimeLists) {
        // Both kinds of list are expected to name their channel tree alike, so one lookup serves
        // either mode.
        auto* tree = widget.findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
        QVERIFY(tree);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Analyser"));
        QCOMPARE(tree->topLevelItem(0)->childCount(), 4);
    }
    QVERIFY(log.Records().isEmpty());
    // The module-wide pointer must refer to the dialog inside this very widget, in mode 3 as well,
    // where no list is made.
    QCOMPARE(g_pKapMessageBox, widget.findChild<QKapMessageBox*>());
    QVERIFY(g_pKapMessageBox->IsValid());
    QVERIFY(g_pKapMessageBox->styleSheet().contains(QLatin1String("QKapMessageBox")));
}

void TestChannelsConfig::twoShowsLeaveOneList()
{
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    QKapChannelsConfigWidget widget;
    widget.SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("First"));
    // QPointer becomes null once its object is destroyed. The check after the second show
    // therefore proves that the first list is already deleted when the call returns, not just
    // hidden or waiting for deletion.
    QPointer<QKapChannelsFilesWidget> first = widget.findChild<QKapChannelsFilesWidget*>();
    QVERIFY(first);
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("Second"));
    QVERIFY(!first);
    QCOMPARE(FileLists(widget), 1);
    auto* tree = widget.findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Second"));

    // A mode that shows nothing leaves no list behind.
    QVERIFY(device.SetCapsText(kMode, -1, QStringLiteral("{\"mode\":3}")));
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("Third"));
    QCOMPARE(FileLists(widget), 0);
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsConfig::listWithoutForm()
{
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    // An existing but empty style directory makes the form fail to load while the path itself
    // stays valid.
    QTemporaryDir emptyStyle;
    QKapChannelsConfigWidget widget;
    widget.SetViewStyle(emptyStyle.path(), QStringLiteral("KapSetting.qss"));
    QSignalSpy results(&widget, &QKapChannelsConfigWidget::KapChlConfigResult);
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("Analyser"));
    QCOMPARE(log.Lines(), QStringList{"2:Load UI failed!"});
    // The list stays, empty: it was given no device and read nothing.
    QCOMPARE(FileLists(widget), 1);
    QVERIFY(!widget.findChild<QKapChannelsFilesWidget*>()->CheckUiValid());
    QCOMPARE(SourceReads(device), 0);
    // The failure is reported through the message log alone; no result may reach the host widget's
    // signal.
    QVERIFY(results.isEmpty());
}

// The rows pair a button with the result it must cause. Apply and Save also run with refused
// writes, and each has its own failure code.
void TestChannelsConfig::resultsRelayed_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<int>("result");
    QTest::newRow("Apply") << QStringLiteral("m_btnApply") << false << int(KapApplySuccess);
    QTest::newRow("Apply failed") << QStringLiteral("m_btnApply") << true << int(KapApplyFailed);
    QTest::newRow("Save") << QStringLiteral("m_btnSave") << false << int(KapSaveSuccess);
    QTest::newRow("Save failed") << QStringLiteral("m_btnSave") << true << int(KapSaveFailed);
    QTest::newRow("Close") << QStringLiteral("m_btnClose") << false << int(KapReturnBack);
}

void TestChannelsConfig::resultsRelayed()
{
    QFETCH(QString, button);
    QFETCH(bool, writeFails);
    QFETCH(int, result);
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    QKapChannelsConfigWidget widget;
    widget.SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("Analyser"));
    // The simulated click needs a visible, laid-out button, so the widget gets a size and is shown
    // first.
    widget.resize(820, 560);
    widget.show();
    if (writeFails)
        device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, QStringLiteral("VideoAnalyseSource"));
    // The spy starts after the list is loaded, so it counts just what the click causes.
    QSignalSpy results(&widget, &QKapChannelsConfigWidget::KapChlConfigResult);
    auto* btn = widget.findChild<QKapChannelsFilesWidget*>()->findChild<QPushButton*>(button);
    QVERIFY(btn && btn->isVisible());
    QTest::mouseClick(btn, Qt::LeftButton);
    // Exactly one result may come through, even when the write is refused; a second would point to
    // a doubled connection or one result per channel.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), result);
    QCOMPARE(log.Lines(), writeFails ? QStringList{"3:Update analysis channel information incomplete!"}
                                     : QStringList());
}

// The widget lives on the heap so that it can be destroyed in the middle of the test and the
// global pointer examined afterwards. The pointer must be reset to null, as otherwise later code
// would use a deleted dialog.
void TestChannelsConfig::messageDialogForgottenWithWidget()
{
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    auto* widget = new QKapChannelsConfigWidget;
    widget->SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
    widget->ShowKapChannelsConfig(device.Login(), QStringLiteral("Analyser"));
    QVERIFY(g_pKapMessageBox);
    delete widget;
    QCOMPARE(g_pKapMessageBox, nullptr);
}

// QTEST_MAIN supplies main with the application object that widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestChannelsConfig)
#include "tst_channelsconfig.moc"
