// The file analysis channel list against the emulated file analyser: loading
// media files and channel sources, assigning and releasing files with the
// mouse, the enable check box, and Apply/Save with their failures.
#include "ChannelsTestSupport.h"

#include "QKapChannelsFilesWidget.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace ChannelsTest;

namespace {
const QString kSource = QStringLiteral("VideoAnalyseSource");

// A file list wired to the emulated device, with its inner widgets looked up by object name.
// Construction shows the list but leaves loading to Load, so a test can put faults or stored texts
// on the device first. The raw pointers refer to children of the list and are valid as long as it
// lives.
struct Channels {
    explicit Channels(EmulatedDeviceFixture& device)
    {
        list = std::make_unique<QKapChannelsFilesWidget>();
        // The style is set before the lookups below because the form comes from the style
        // directory; without the form there are no named widgets to find.
        list->SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
        list->SetDeviceInfo(device.Login(), QStringLiteral("Analyser"));
        list->resize(820, 560);
        list->show();
        media = list->findChild<QTreeWidget*>(QStringLiteral("m_trMediaFiles"));
        channels = list->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
        enable = list->findChild<QCheckBox*>(QStringLiteral("m_ckKAPEnable"));
        fileName = list->findChild<QLineEdit*>(QStringLiteral("m_edtFileName"));
        filePath = list->findChild<QLineEdit*>(QStringLiteral("m_edtFilePath"));
    }
    void Load() { list->ShowChannelsInfo(); }
    void Click(const char* button)
    {
        QTest::mouseClick(list->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    // The index is 0-based, while the item texts number the channels from 1: Channel(0) shows a
    // text such as "1:None".
    QTreeWidgetItem* Channel(int i) const { return channels->topLevelItem(0)->child(i); }
    // Index of the current channel; -1 for the root, -2 for none.
    int Current() const { return CurrentChild(channels); }
    // Control-click toggles an item, so the old selection is cleared first and each row should be
    // given once; a repeated row would be switched off again.
    void SelectFiles(const QList<int>& files)
    {
        media->clearSelection();
        for (int f : files)
            ClickItem(media, media->topLevelItem(f), Qt::ControlModifier);
    }
    // A negative channel clicks the root item, which stands for the device as a whole. Going
    // through a real click means a disabled item cannot be made current this way.
    void MakeCurrent(int channel)
    {
        ClickItem(channels, channel < 0 ? channels->topLevelItem(0) : Channel(channel));
    }

    std::unique_ptr<QKapChannelsFilesWidget> list;
    QTreeWidget* media = nullptr;
    QTreeWidget* channels = nullptr;
    QCheckBox* enable = nullptr;
    QLineEdit* fileName = nullptr;
    QLineEdit* filePath = nullptr;
};

QStringList SourceTexts(const EmulatedDeviceFixture& device, int count)
{
    QStringList texts;
    for (int c = 0; c < count; ++c)
        texts.append(device.ConfigText(kSource, c));
    return texts;
}

// Channel numbers of the source writes since the last ClearCalls, in the order they were made. A
// write the device refuses is in the log too, so this tells what was attempted, not what was
// stored.
QList<int> WrittenChannels(const EmulatedDeviceFixture& device)
{
    QList<int> channels;
    for (const ZQEmuCall& call : device.Calls(ZQEmuFunction::SetConfig)) {
        if (call.name == "VideoAnalyseSource")
            channels.append(call.channel);
    }
    return channels;
}
}  // namespace

class TestChannelsFiles : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsFilesAndChannels();
    void assign_data();
    void assign();
    void remove_data();
    void remove();
    void loadFailures_data();
    void loadFailures();
    void unreadChannelIsNotWritten();
    void refusedChannelLeavesOthersWritten_data();
    void refusedChannelLeavesOthersWritten();
    void loadThenSaveKeepsEveryText_data();
    void loadThenSaveKeepsEveryText();
    void unmatchedPathKeptUnlessReassigned();
    void noChannels();
    void channelCountBeyondCapacity();
};

void TestChannelsFiles::loadShowsFilesAndChannels()
{
    // The recorder is in place before any loading so that the check at the end covers every
    // message of the test.
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    QVERIFY(device.IsLoggedIn());
    Channels ui(device);
    QVERIFY(ui.list->CheckUiValid());
    QVERIFY(ui.list->styleSheet().contains(QLatin1String("QPushButton")));
    ui.Load();

    // The mp4 recording is of another kind: not listed.
    QCOMPARE(ui.media->topLevelItemCount(), 2);
    QCOMPARE(ui.media->topLevelItem(0)->text(0), QStringLiteral("lobby_20261230_0800.mp4"));
    QCOMPARE(ui.media->topLevelItem(1)->toolTip(0), QStringLiteral("gate_20261230_0900.mp4"));
    QCOMPARE(ui.channels->topLevelItem(0)->text(0), QStringLiteral("Analyser"));
    // Channel 2's path names no media file, channel 4's file is of the other kind.
    QCOMPARE(ChildTexts(ui.channels),
             QStringList({"1:lobby_20261230_0800.mp4", "2:None", "3:None", "4:None"}));
    QCOMPARE(ui.Channel(0)->toolTip(0), QStringLiteral("1:lobby_20261230_0800.mp4"));
    QCOMPARE(ui.Channel(1)->toolTip(0), QString());
    // Loading makes the first channel current by itself, and the detail area must already show its
    // file before anything is clicked.
    QCOMPARE(ui.Current(), 0);
    QVERIFY(ui.enable->isEnabled());
    QVERIFY(ui.enable->isChecked());
    QCOMPARE(ui.fileName->text(), QStringLiteral("lobby_20261230_0800.mp4"));
    QCOMPARE(ui.filePath->text(), QStringLiteral("D:\\Record\\lobby_20261230_0800.mp4"));

    // The root has no source of its own, so the detail area must be emptied and the check box
    // disabled, although a channel with analysis switched on was shown just before.
    ui.MakeCurrent(-1);
    QVERIFY(!ui.enable->isEnabled());
    QVERIFY(!ui.enable->isChecked());
    QVERIFY(ui.filePath->text().isEmpty());
    QVERIFY(log.Records().isEmpty());
}

// Files go to the channels in turn, starting at the current one and wrapping after the last.
// Afterwards the channel following the last one filled becomes current.
void TestChannelsFiles::assign_data()
{
    QTest::addColumn<QList<int>>("stored");     // file of each channel before the load, -1 none
    QTest::addColumn<int>("current");           // channel made current, -1 the device
    QTest::addColumn<QList<int>>("selected");   // media files selected
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentAfter");

    // Starting at index 2, f0 goes to index 2, f1 to 3 and f2 wraps to 0; the next index, 1,
    // becomes current.
    QTest::newRow("current channel in the middle wraps around")
        << QList<int>{-1, -1, -1, -1} << 2 << QList<int>{0, 1, 2}
        << QStringList{"1:f2.mp4", "2:None", "3:f0.mp4", "4:f1.mp4"} << 1;
    // Six files meet four channels: f0 to f3 fill indexes 1, 2, 3 and 0, while f4 and f5 are
    // dropped. The walk has then come round to its start, so index 1 stays current.
    QTest::newRow("more files than channels keeps the current channel")
        << QList<int>{-1, -1, -1, -1} << 1 << QList<int>{0, 1, 2, 3, 4, 5}
        << QStringList{"1:f3.mp4", "2:f0.mp4", "3:f1.mp4", "4:f2.mp4"} << 1;
    // With the root current nothing is overwritten: index 1 keeps f4, so f0 and f1 go to indexes 0
    // and 2, and the root stays current.
    QTest::newRow("device current fills only free channels")
        << QList<int>{-1, 4, -1, -1} << -1 << QList<int>{0, 1}
        << QStringList{"1:f0.mp4", "2:f4.mp4", "3:f1.mp4", "4:None"} << -1;
    // A file belongs to one channel at a time, so giving f0 to index 2 takes it away from index 0.
    QTest::newRow("reassigning releases the first channel")
        << QList<int>{0, -1, -1, -1} << 2 << QList<int>{0}
        << QStringList{"1:None", "2:None", "3:f0.mp4", "4:None"} << 3;
    // f2 displaces f3 at the last channel, the other assignment is untouched, and the step onwards
    // wraps to index 0.
    QTest::newRow("replacing a channel's file")
        << QList<int>{1, -1, -1, 3} << 3 << QList<int>{2}
        << QStringList{"1:f1.mp4", "2:None", "3:None", "4:f2.mp4"} << 0;
}

void TestChannelsFiles::assign()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, current);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, texts);
    QFETCH(int, currentAfter);
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    UseMediaFiles(device, 6);
    // The sources are stored before the list loads them; an empty object stands for a channel
    // without a file.
    for (int c = 0; c < stored.size(); ++c)
        QVERIFY(device.SetConfigText(kSource, c, stored[c] < 0 ? QStringLiteral("{}") : SourceText(stored[c])));
    Channels ui(device);
    ui.Load();
    // The device holds seven files, six numbered ones and one of another kind, which must be left
    // out.
    QCOMPARE(ui.media->topLevelItemCount(), 6);

    ui.MakeCurrent(current);
    ui.SelectFiles(selected);
    ui.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(ui.channels), texts);
    QCOMPARE(ui.Current(), currentAfter);
    if (currentAfter >= 0) {
        // The detail area shows the channel now current.
        const QString text = texts[currentAfter];
        // A channel with a file is expected to have analysis switched on, whether the file was
        // stored before or just assigned, and an empty one to have it off.
        const bool hasFile = !text.endsWith(QLatin1String("None"));
        QCOMPARE(ui.enable->isChecked(), hasFile);
        QCOMPARE(ui.fileName->text(), hasFile ? text.section(QLatin1Char(':'), 1) : QString());
    }

    // Saved: assigned channels analyse their file, released ones nothing.
    QSignalSpy results(ui.list.get(), &QKapChannelsFilesWidget::KapChlConfigResult);
    ui.Click("m_btnSave");
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).value<KapSettingResult>(), KapSaveSuccess);
    for (int c = 0; c < texts.size(); ++c) {
        // Everything after the first colon is the file name: "3:f0.mp4" gives "f0.mp4". Its second
        // character is the file number used for the expected text, which works for the
        // single-digit names used here.
        const QString file = texts[c].section(QLatin1Char(':'), 1);
        if (file == QLatin1String("None"))
            QVERIFY2(!device.ConfigText(kSource, c).contains(QLatin1String("filePath")), qPrintable(device.ConfigText(kSource, c)));
        else
            QCOMPARE(device.ConfigText(kSource, c), SourceText(file.mid(1, 1).toInt()));
    }
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsFiles::remove_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentAfter");

    // Index 3 is released and the search for the next channel with a file wraps round to index 0.
    QTest::newRow("next channel with a file becomes current, wrapping")
        << QList<int>{0, -1, -1, 3} << 3 << QStringList{"1:f0.mp4", "2:None", "3:None", "4:None"} << 0;
    // With nowhere to go, the current item stays on the channel just released.
    QTest::newRow("no other channel has a file")
        << QList<int>{-1, 1, -1, -1} << 1 << QStringList{"1:None", "2:None", "3:None", "4:None"} << 1;
    // Removing at the root empties all channels at once and leaves the root current.
    QTest::newRow("device current releases every channel")
        << QList<int>{0, 1, 2, -1} << -1 << QStringList{"1:None", "2:None", "3:None", "4:None"} << -1;
}

void TestChannelsFiles::remove()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, current);
    QFETCH(QStringList, texts);
    QFETCH(int, currentAfter);
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    UseMediaFiles(device, 4);
    for (int c = 0; c < stored.size(); ++c)
        QVERIFY(device.SetConfigText(kSource, c, stored[c] < 0 ? QStringLiteral("{}") : SourceText(stored[c])));
    Channels ui(device);
    ui.Load();
    ui.MakeCurrent(current);
    ui.Click("m_btnRemoveChlDev");
    QCOMPARE(ChildTexts(ui.channels), texts);
    QCOMPARE(ui.Current(), currentAfter);
    // Only the row in which the same channel stays current gets here. No change of the current
    // item refreshes the detail area in that case, so the removal itself must clear it.
    if (currentAfter == current && current >= 0) {
        QVERIFY(!ui.enable->isChecked());
        QVERIFY(ui.fileName->text().isEmpty());
    }
}

// The rows separate failures that stop the load from one that does not: without the channel count
// or the media files both trees stay empty, while an unreadable source still leaves a usable list.
// The function is carried as an int and cast back in loadFailures.
void TestChannelsFiles::loadFailures_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("mediaItems");
    QTest::addColumn<int>("channelItems");

    QTest::newRow("channel count")
        << int(ZQEmuFunction::QueryCaps) << QString() << 2
        << QStringLiteral("2:Get device capability set failed!") << 0 << 0;
    QTest::newRow("media files")
        << int(ZQEmuFunction::FindFileStart) << QString() << 1
        << QStringLiteral("2:Get media file list failed!") << 0 << 0;
    // The single fault hits one source read. The first channel, which would otherwise show its
    // lobby file, appears as None, and the channels after it are still listed.
    QTest::newRow("one channel source")
        << int(ZQEmuFunction::GetConfig) << kSource << 1
        << QStringLiteral("2:Get analysis channel information incomplete!") << 2 << 1;
}

void TestChannelsFiles::loadFailures()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, times);
    QFETCH(QString, message);
    QFETCH(int, mediaItems);
    QFETCH(int, channelItems);
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    // The fault has to be in place before Load, since the reads it must hit happen there.
    device.AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, name, times);
    Channels ui(device);
    ui.Load();
    // One failure gives exactly one message, with no follow-up messages from later steps.
    QCOMPARE(log.Lines(), QStringList{message});
    QCOMPARE(ui.media->topLevelItemCount(), mediaItems);
    // The tree has at most one top-level item, the device; 0 means that not even the root was
    // made.
    QCOMPARE(ui.channels->topLevelItemCount(), channelItems);
    if (channelItems)
        QCOMPARE(ChildTexts(ui.channels), QStringList({"1:None", "2:None", "3:None", "4:None"}));
}

// A source that could not be read must not be replaced by defaults on the device. The test loads
// one such channel, tries to edit it, applies, and then compares its stored text with what was
// there before.
void TestChannelsFiles::unreadChannelIsNotWritten()
{
    // Channel 3's text does not parse: it is shown empty and never written;
    // every other channel is.
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    QVERIFY(device.SetConfigText(kSource, 2, QStringLiteral("{\"enable\":5}")));
    Channels ui(device);
    ui.Load();
    QCOMPARE(log.Lines(), QStringList{"2:Get analysis channel information incomplete!"});
    QCOMPARE(ChildTexts(ui.channels),
             QStringList({"1:lobby_20261230_0800.mp4", "2:None", "3:None", "4:None"}));
    // The disabled item is what keeps clicks and assignments away from this channel.
    QVERIFY(!(ui.Channel(2)->flags() & Qt::ItemIsEnabled));

    // It cannot be edited: the second file passes it by.
    ui.MakeCurrent(1);
    // The lobby file moves from index 0 to index 1. The second file's turn falls on the unreadable
    // index 2, which takes nothing, so that file appears nowhere and the current item moves on to
    // index 3.
    ui.SelectFiles({0, 1});
    ui.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(ui.channels),
             QStringList({"1:None", "2:lobby_20261230_0800.mp4", "3:None", "4:None"}));
    QCOMPARE(ui.Current(), 3);
    ui.MakeCurrent(2);   // a click does not reach it
    QCOMPARE(ui.Current(), 3);

    // Clearing the log here limits WrittenChannels to the writes of the Apply below.
    device.ClearCalls();
    QSignalSpy results(ui.list.get(), &QKapChannelsFilesWidget::KapChlConfigResult);
    ui.Click("m_btnApply");
    QCOMPARE(results.size(), 1);
    // Leaving out the unreadable channel does not count as a failure: the three writes that were
    // made succeeded.
    QCOMPARE(results.at(0).at(0).value<KapSettingResult>(), KapApplySuccess);
    QCOMPARE(WrittenChannels(device), QList<int>({0, 1, 3}));
    QCOMPARE(device.ConfigText(kSource, 2), QStringLiteral("{\"enable\":5}"));
}

// The refusal falls on the first, a middle and the last write, so that both stopping early and
// losing the failure behind later successes would show.
void TestChannelsFiles::refusedChannelLeavesOthersWritten_data()
{
    QTest::addColumn<int>("refused");          // 0-based write the device refuses
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    QTest::newRow("first write, Save") << 0 << QStringLiteral("m_btnSave") << int(KapSaveFailed);
    QTest::newRow("third write, Save") << 2 << QStringLiteral("m_btnSave") << int(KapSaveFailed);
    QTest::newRow("last write, Apply") << 3 << QStringLiteral("m_btnApply") << int(KapApplyFailed);
}

void TestChannelsFiles::refusedChannelLeavesOthersWritten()
{
    QFETCH(int, refused);
    QFETCH(QString, button);
    QFETCH(int, result);
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    Channels ui(device);
    ui.Load();
    // Kept from before the edit, because the refused channel must still hold this text afterwards.
    const QStringList before = SourceTexts(device, 4);
    // Every channel gets edited: the device-wide remove releases them all.
    ui.MakeCurrent(-1);
    ui.Click("m_btnRemoveChlDev");
    // What a released channel is stored as: neither an enable member nor a path remains, just the
    // two types.
    const QString released = QStringLiteral("{\"fileType\":1,\"sourceType\":1}");

    device.ClearCalls();
    // Faults are used up in the order they were added. Delays of 0 let the first writes through
    // unharmed and so move the refusal to the wanted one: with refused at 2, writes 0 and 1 use up
    // the delays, write 2 is refused and write 3 goes through.
    if (refused > 0)
        device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Delay, kSource, refused, 0);
    // One refusal only, so that the second Save further down meets no fault.
    device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, kSource, 1);
    QSignalSpy results(ui.list.get(), &QKapChannelsFilesWidget::KapChlConfigResult);
    ui.Click(button.toLatin1().constData());
    // The channels after the refused one are still written, none is undone,
    // and the failure is shown once.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), result);
    QCOMPARE(log.Lines(), QStringList{"3:Update analysis channel information incomplete!"});
    // The log also contains the refused attempt, so all four channels appear, in ascending order.
    QCOMPARE(WrittenChannels(device), QList<int>({0, 1, 2, 3}));
    QStringList expected(4, released);
    // Three channels hold the released text and the refused one its earlier text, which shows that
    // nothing was rolled back and nothing skipped.
    expected[refused] = before[refused];
    QCOMPARE(SourceTexts(device, 4), expected);

    // The next Save writes the refused channel as well.
    log.Clear();
    ui.Click("m_btnSave");
    // The spy still holds the result of the first click, so the second Save is found at index 1.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(1).at(0).value<KapSettingResult>(), KapSaveSuccess);
    QVERIFY(log.Records().isEmpty());
    QCOMPARE(SourceTexts(device, 4), QStringList(4, released));
}

void TestChannelsFiles::loadThenSaveKeepsEveryText_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Apply") << QStringLiteral("m_btnApply") << int(KapApplySuccess);
    QTest::newRow("Save") << QStringLiteral("m_btnSave") << int(KapSaveSuccess);
}

// Loading and writing back without an edit must reproduce the stored texts character for
// character. This includes the sources whose path matches no listed media file: they are shown as
// None, yet their path must survive.
void TestChannelsFiles::loadThenSaveKeepsEveryText()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    // Read before the list exists, so the comparison is against what the device held originally.
    const QStringList before = SourceTexts(device, 4);
    Channels ui(device);
    ui.Load();
    device.ClearCalls();
    QSignalSpy results(ui.list.get(), &QKapChannelsFilesWidget::KapChlConfigResult);
    ui.Click(button.toLatin1().constData());
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), result);
    // All four channels are written although nothing was edited. Without this check the unchanged
    // texts could also mean that no write took place.
    QCOMPARE(WrittenChannels(device), QList<int>({0, 1, 2, 3}));
    QCOMPARE(SourceTexts(device, 4), before);
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsFiles::unmatchedPathKeptUnlessReassigned()
{
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    Channels ui(device);
    ui.Load();
    // Channel 2 names a file the device no longer lists: switching analysis on
    // keeps its path.
    ui.MakeCurrent(1);
    // The channel starts with analysis off, so the click below switches it on.
    QVERIFY(!ui.enable->isChecked());
    // A check box reacts to clicks on its indicator and label, not on empty space to their right.
    // The click therefore goes near the left edge instead of the centre of a possibly much wider
    // widget.
    QTest::mouseClick(ui.enable, Qt::LeftButton, Qt::NoModifier, QPoint(8, ui.enable->height() / 2));
    ui.Click("m_btnApply");
    QCOMPARE(device.ConfigText(kSource, 1),
             QStringLiteral("{\"enable\":true,\"filePath\":\"D:\\\\Record\\\\archive_20261201_0700.mp4\","
                            "\"fileType\":1,\"sourceType\":1}"));
    // Releasing it clears the path.
    ui.Click("m_btnRemoveChlDev");
    ui.Click("m_btnApply");
    // The channel was switched on a moment ago, so this also shows that releasing it drops the
    // enable member together with the path.
    QCOMPARE(device.ConfigText(kSource, 1), QStringLiteral("{\"fileType\":1,\"sourceType\":1}"));
}

// A device that reports no analysis channels is a valid case, not an error: the media files are
// listed, each button still works, and no message appears.
void TestChannelsFiles::noChannels()
{
    MessageLog log;
    EmulatedDeviceFixture device(QStringLiteral("file-analyser"));
    // The capability answers, but without a channel count, which has to be taken as zero channels.
    QVERIFY(device.SetCapsText(QStringLiteral("devVideoAnalyse.factory.getCollect"), 0, QStringLiteral("{}")));
    Channels ui(device);
    ui.Load();
    QCOMPARE(ui.media->topLevelItemCount(), 2);
    QCOMPARE(ui.channels->topLevelItem(0)->childCount(), 0);
    // A file is selected and the root made current so that assigning and removing really run, with
    // no channel to walk over.
    ui.SelectFiles({0});
    ui.MakeCurrent(-1);
    ui.Click("m_btnSetChlDev");
    ui.Click("m_btnRemoveChlDev");
    device.ClearCalls();
    QSignalSpy results(ui.list.get(), &QKapChannelsFilesWidget::KapChlConfigResult);
    ui.Click("m_btnApply");
    ui.Click("m_btnClose");
    // Apply and Close give one result each, in that order; Apply reports success even though there
    // was nothing to write.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(0).at(0).value<KapSettingResult>(), KapApplySuccess);
    QCOMPARE(results.at(1).at(0).value<KapSettingResult>(), KapReturnBack);
    QVERIFY(WrittenChannels(device).isEmpty());
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsFiles::channelCountBeyondCapacity()
{
    // A file analyser with the most video channels a device has, every one
    // analysing a file, that claims 40,000 analysis channels: the list walks
    // no more than its capacity, in reads, items and writes.
    const int capacity = QKapChannelsFilesWidget::MaxAnalyseChannels;
    // The changed profile is written to a temporary directory, which is removed at the end of the
    // test, so the profile the other tests load stays as it is.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile source(QString::fromStdString(ZQEmu_DevicesDir()) + QStringLiteral("/file-analyser.json"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QJsonObject profile = QJsonDocument::fromJson(source.readAll()).object();
    // toObject returns a copy, so every nested object changed here has to be inserted into its
    // parent again; otherwise the profile would keep the old values.
    QJsonObject identity = profile.value(QStringLiteral("identity")).toObject();
    identity.insert(QStringLiteral("channels"), 256);
    profile.insert(QStringLiteral("identity"), identity);
    QJsonObject caps = profile.value(QStringLiteral("caps")).toObject();
    caps.insert(QStringLiteral("devVideoAnalyse.factory.getCollect"),
                QJsonObject{{"*", QJsonObject{{"channels", 40000}}}});
    profile.insert(QStringLiteral("caps"), caps);
    QJsonObject configs = profile.value(QStringLiteral("configs")).toObject();
    // The first channel's source serves as the model for all channels, so each one has a file to
    // show and to write.
    const QJsonObject lobby = configs.value(kSource).toObject().value(QStringLiteral("0")).toObject();
    // The new object replaces the per-channel entries as a whole, leaving one shared entry under
    // "*".
    configs.insert(kSource, QJsonObject{{"*", lobby}});
    profile.insert(QStringLiteral("configs"), configs);
    QFile big(dir.filePath(QStringLiteral("many-channels.json")));
    QVERIFY(big.open(QIODevice::WriteOnly));
    big.write(QJsonDocument(profile).toJson());
    // Closing flushes the text to disk before the fixture opens the file by its path.
    big.close();

    MessageLog log;
    EmulatedDeviceFixture device(big.fileName());
    QVERIFY(device.IsLoggedIn());
    Channels ui(device);
    // Building and showing the list may already have called the device; the count below is to
    // cover the load alone.
    device.ClearCalls();
    QElapsedTimer clock;
    clock.start();
    ui.Load();
    // The load runs on the GUI thread, one synchronous read per channel. With
    // 256 reads it ends within 5 s even in a sanitizer build under load (about
    // 0.6 s there alone, 2 ms a read); the 40,000 reads of the unbounded walk
    // took 106 s there.
    const qint64 loadMs = clock.elapsed();
    QVERIFY2(loadMs < 5000, qPrintable(QStringLiteral("load took %1 ms").arg(loadMs)));
    int reads = 0;
    for (const ZQEmuCall& call : device.Calls(ZQEmuFunction::GetConfig))
        reads += call.name == "VideoAnalyseSource";
    // The comparison is for equality, so a list that stops short of its capacity fails just as one
    // that goes beyond it.
    QCOMPARE(reads, capacity);
    QCOMPARE(ui.channels->topLevelItemCount(), 1);
    QCOMPARE(ui.channels->topLevelItem(0)->childCount(), capacity);
    // The last item has index capacity - 1 but carries the number capacity, as the texts count
    // from 1. Its file name shows that the last source was really read.
    QCOMPARE(ui.Channel(capacity - 1)->text(0), QStringLiteral("%1:lobby_20261230_0800.mp4").arg(capacity));
    QVERIFY(log.Records().isEmpty());

    device.ClearCalls();
    ui.Click("m_btnApply");
    const QList<int> writes = WrittenChannels(device);
    QCOMPARE(writes.size(), capacity);
    // Together with the count this shows that the writes also end at the last listed channel and
    // do not follow the 40,000 the device claims.
    QCOMPARE(writes.last(), capacity - 1);
    QVERIFY(log.Records().isEmpty());
}

QTEST_MAIN(TestChannelsFiles)
#include "tst_channelsfiles.moc"
