// The real-time channel list against the emulated analytics server (and the
// emulated video platform): load and save of the remote devices and channel
// sources, refused writes and failed reads, the assignment of local and
// platform channels with the mouse, stream addresses, the local device
// editor and its limit, restore default and the platform session.
#include "ChannelsTestSupport.h"

#include "QKapChannelsConfigWidget.h"
#include "QKapChannelsWebRealWidget.h"
#include "kwsdk_testcontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolBox>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ChannelsTest;

namespace {
// Both names select a configuration text on the emulated device. A "VideoAnalyseSource" text
// exists per analysis channel and is read with channel 0 to 7, while "RemoteDevice" is one text
// for the whole device and is read with channel -1.
const QString kSource = QStringLiteral("VideoAnalyseSource");
const QString kRemote = QStringLiteral("RemoteDevice");
const QString kProfile = QStringLiteral("realtime-server");
// Must match the channel count of the "realtime-server" profile: Texts() and the check in
// localAssignment() loop up to it, and the expected lists in the data rows have eight entries.
constexpr int kChannels = 8;

// Drives one real-time list the way a user would. It takes a device that is already running, so a
// test declares the fixture first and the list is then destroyed before the device. Faults and
// replaced texts that should affect the load have to be in place before Load() is called.
struct RealTime {
    explicit RealTime(EmulatedDeviceFixture& device, bool platform = false)
    {
        list = std::make_unique<QKapChannelsWebRealWidget>();
        // The platform login is handed over before the device login and before Load(). The struct
        // starts zeroed, and qstrncpy cuts and terminates each text within its field.
        if (platform) {
            tagLoginInfo login{};
            qstrncpy(login.szServer, "platform", sizeof login.szServer);
            qstrncpy(login.szUser, "admin", sizeof login.szUser);
            qstrncpy(login.szPassword, "admin123", sizeof login.szPassword);
            list->SetWebLoginInfo(&login);
        }
        list->SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
        list->SetDeviceInfo(device.Login(), QStringLiteral("Server"));
        list->resize(1000, 700);
        // The list has to be shown at a real size: isVisible() stays false for children of a
        // hidden widget, and the mouse helpers need items with a laid out position.
        list->show();
        // findChild() matches the object name and gives null when nothing fits, so renaming one of
        // these widgets breaks the tests at the first use of the pointer.
        channels = Tree("m_trAnalysisChannels");
        local = Tree("m_trLclRemoteDevices");
        web = Tree("m_trWebRemoteDevices");
        stream = list->findChild<QComboBox*>(QStringLiteral("m_cmbStreamType"));
    }
    QTreeWidget* Tree(const char* name) const { return list->findChild<QTreeWidget*>(QLatin1String(name)); }
    void Load() { list->ShowChannelsInfo(); }
    // A failed QVERIFY here returns from Click() and not from the calling test. The test is marked
    // as failed but carries on with its next line.
    void Click(const char* button)
    {
        auto* btn = list->findChild<QPushButton*>(QLatin1String(button));
        QVERIFY(btn);
        QTest::mouseClick(btn, Qt::LeftButton);
    }
    // Indexes count from 0 while the labels in the tree count from 1, so Channel(2) is the item
    // "3:...". The root item must exist, which takes a load that got as far as filling the tree.
    QTreeWidgetItem* Channel(int i) const { return channels->topLevelItem(0)->child(i); }
    // Index of the current channel; -1 for the root, -2 for none.
    int Current() const { return CurrentChild(channels); }
    // Any negative index picks the root, which lets the data rows use -1 for it, the same value
    // that Current() reports.
    void MakeCurrent(int channel) { ClickItem(channels, channel < 0 ? channels->topLevelItem(0) : Channel(channel)); }
    // Selects items of a remote device tree: {device} or {device, channel}.
    void Select(QTreeWidget* tree, const QList<QList<int>>& items)
    {
        // The clicks below hold Ctrl so that several items can be selected together. Starting from
        // an empty selection keeps earlier picks out of the result; an empty list of paths
        // therefore just clears the tree.
        tree->clearSelection();
        for (const QList<int>& path : items) {
            // The first number picks the device, later ones go down a level each: {1, 3} is the
            // fourth channel of the second device. Children must already be there, which on the
            // platform tree means the group and device were opened before.
            QTreeWidgetItem* item = tree->topLevelItem(path.at(0));
            for (int i = 1; i < path.size(); ++i)
                item = item->child(path.at(i));
            QCoreApplication::processEvents();
            ClickItem(tree, item, Qt::ControlModifier);
        }
    }
    void DoubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
    {
        QCoreApplication::processEvents();   // lays out items that were just opened
        // visualItemRect() is given in viewport coordinates, so the item is scrolled into view
        // first and the events go to viewport() instead of the tree itself.
        tree->scrollToItem(item);
        // What a user's double click sends: press, release, double click, release.
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    std::unique_ptr<QKapChannelsWebRealWidget> list;
    // These pointers are borrowed: the widgets belong to list and must not be deleted or used
    // after it is gone.
    QTreeWidget* channels = nullptr;
    QTreeWidget* local = nullptr;
    QTreeWidget* web = nullptr;
    QComboBox* stream = nullptr;
};

// The remote device text comes first, so the source of channel c sits at index c + 1: before.at(1)
// is channel 0 and before.at(5) is channel 4. Tests take it before and after a save and compare
// the two.
QStringList Texts(const EmulatedDeviceFixture& device)
{
    QStringList texts{device.ConfigText(kRemote, -1)};
    for (int c = 0; c < kChannels; ++c)
        texts.append(device.ConfigText(kSource, c));
    return texts;
}

// Text that does not parse gives an empty object instead of an error. Lookups then return defaults
// such as an empty string, 0 or false, so a check that expects a false value also passes on broken
// text.
QJsonObject Json(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Reads the stored text and not the tree, so it also returns devices that the list does not show,
// such as "OldGate" and "Spare". The stored order is kept, and several tests compare it.
QStringList DeviceNames(const EmulatedDeviceFixture& device)
{
    QStringList names;
    for (const QJsonValue& d : Json(device.ConfigText(kRemote, -1)).value(QLatin1String("devices")).toArray())
        names.append(d.toObject().value(QLatin1String("displayName")).toString());
    return names;
}

// Lists the channels in the order of the calls, repeats included. Refused calls count as well:
// refusedWrites() expects channel 0 here although its write was turned down. Calls made before the
// last ClearCalls() are not seen.
QList<int> Written(const EmulatedDeviceFixture& device, const QString& name)
{
    QList<int> channels;
    for (const ZQEmuCall& call : device.Calls(ZQEmuFunction::SetConfig)) {
        if (QString::fromStdString(call.name) == name)
            channels.append(call.channel);
    }
    return channels;
}

// A "RemoteDevice" text of count enabled local devices D0, D1, ...
QString LocalDevices(int count)
{
    QJsonArray devices;
    // Each device gets its own name and port, so device 1 is "D1" on port 1001. They are enabled
    // because the list leaves out disabled ones, and the tests count what it shows.
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("D%1").arg(i);
        devices.append(QJsonObject{{"channelCount", 1}, {"displayName", name}, {"enable", 1}, {"ip", "10.0.0.1"},
                                   {"name", name}, {"port", 1000 + i}, {"recordSize", 1000}});
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"devices", devices}}).toJson(QJsonDocument::Compact));
}

// Runs fill on the remote device editor once it is open (modal).
void WhenEditorOpens(std::function<void(QDialog*)> fill)
{
    // Call this before the click that opens the editor. That click does not return while the modal
    // dialog is open, so the timer has to be running already and fires from the dialog's own event
    // loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, fill] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before fill runs, since fill may process events and a further tick would start
        // it a second time on the same dialog. The timer has no parent, so it also has to delete
        // itself.
        poll->stop();
        poll->deleteLater();
        fill(dialog);
    });
    poll->start(5);
}

// Fills the open remote device editor with a new device and accepts it.
void AcceptNewDevice(const QString& name, const QString& ip)
{
    // The texts are captured by value because the lambda runs after this function has returned. It
    // ends with a click on OK; without that the dialog would stay open and the test would hang in
    // the click that opened it.
    WhenEditorOpens([name, ip](QDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("m_edtDevName")), name);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("m_edtDevIP")), ip);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("m_edtUserName")), QStringLiteral("admin"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
    });
}
}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the test of the same name. Tests share no state: each one builds its own
// message log, device and list, acts through mouse or keyboard, and then compares the trees, the
// log or the texts stored on the device.
class TestChannelsRealTime : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsDevicesAndChannels();
    void loadThenSaveKeepsEveryText_data();
    void loadThenSaveKeepsEveryText();
    void refusedWrites_data();
    void refusedWrites();
    void unrelatedEditKeepsWhatListCannotShow();
    void localAssignment_data();
    void localAssignment();
    void release_data();
    void release();
    void deviceLimit();
    void deletedDeviceReleased();
    void editLocalDevice();
    void detailEditsAndClose();
    void platformPageChoosesSource();
    void platformBinding();
    void loadFailures_data();
    void loadFailures();
    void failedLoadReportsFailureOnBothLists_data();
    void failedLoadReportsFailureOnBothLists();
    void remoteDeviceCapacity();
    void restoreDefault_data();
    void restoreDefault();
    void platformSessionEndsWithList();
};

void TestChannelsRealTime::loadShowsDevicesAndChannels()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    QVERIFY(log.Records().isEmpty());
    // The normal page: no tool box, local devices only; disabled ones are not listed.
    QVERIFY(!r.list->findChild<QToolBox*>(QStringLiteral("m_tbRemoteDevice"))->isVisible());
    QCOMPARE(r.local->topLevelItemCount(), 2);
    QCOMPARE(r.local->topLevelItem(0)->text(0), QStringLiteral("Lobby"));
    QCOMPARE(r.local->topLevelItem(1)->childCount(), 4);
    QCOMPARE(r.local->topLevelItem(1)->child(3)->text(0), QStringLiteral("Channel4"));
    // Channel 3 is bound to a device that is missing from the local tree, so its label has to come
    // from the stored source. Channel 5 has a source too, but it names a device that is not listed
    // and the channel shows as "None".
    QCOMPARE(ChildTexts(r.channels),
             (QStringList{"1:[Lobby]Channel1", "2:[Lobby]Channel2", "3:[North Gate NVR]Channel2", "4:[Warehouse]Channel4",
                          "5:None", "6:None", "7:None", "8:None"}));
    QCOMPARE(r.Current(), 0);
    QCOMPARE(r.list->findChild<QLineEdit*>(QStringLiteral("m_edtDeviceIP"))->text(), QStringLiteral("192.168.1.201"));
    QCOMPARE(r.list->findChild<QLabel*>(QStringLiteral("m_labDeviceSource"))->text(), QStringLiteral("KAP Device"));
    r.MakeCurrent(2);
    QCOMPARE(r.list->findChild<QLabel*>(QStringLiteral("m_labDeviceSource"))->text(), QStringLiteral("Web"));
    // The data of the combo box entry is compared, not its position: 2 is the stream number that
    // is also stored as streamType.
    QCOMPARE(r.stream->currentData().toInt(), 2);
    // No password is shown anywhere in the list.
    for (QLineEdit* edit : r.list->findChildren<QLineEdit*>())
        QVERIFY(!edit->text().contains(QLatin1String("123")));
}

void TestChannelsRealTime::loadThenSaveKeepsEveryText_data()
{
    QTest::addColumn<bool>("platform");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // The result codes are cast to int because the column is declared as int and the signal
    // argument is read back with toInt().
    QTest::newRow("normal, Save") << false << QStringLiteral("m_btnSave") << int(KapSaveSuccess);
    QTest::newRow("normal, Apply") << false << QStringLiteral("m_btnApply") << int(KapApplySuccess);
    QTest::newRow("platform, Save") << true << QStringLiteral("m_btnSave") << int(KapSaveSuccess);
}

void TestChannelsRealTime::loadThenSaveKeepsEveryText()
{
    QFETCH(bool, platform);
    QFETCH(QString, button);
    QFETCH(int, result);
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    // Taken before the list exists, so a change made by loading alone would show up in the final
    // comparison as well.
    const QStringList before = Texts(device);
    RealTime r(device, platform);
    r.Load();
    QSignalSpy results(r.list.get(), &QKapChannelsListWidget::KapChlConfigResult);
    r.Click(button.toLatin1().constData());
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).toInt(), result);
    // The calls are not cleared after the load, so this also proves that loading writes nothing.
    // The save sends the remote devices once and then each channel once, in ascending order.
    QCOMPARE(Written(device, kRemote), QList<int>{-1});
    QCOMPARE(Written(device, kSource), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Disabled devices and a source naming no listed device included.
    QCOMPARE(Texts(device), before);
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsRealTime::refusedWrites_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("sources");
    // A refused device text stops the save before any source goes out. A refused source does not
    // stop it: the remaining channels are still tried, and the result is reported as incomplete.
    QTest::newRow("RemoteDevice") << kRemote << QStringList{"3:Update remote device information failed!"}
                                  << QList<int>{};
    QTest::newRow("one channel") << kSource << QStringList{"3:Update analysis channel information incomplete!"}
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void TestChannelsRealTime::refusedWrites()
{
    QFETCH(QString, refused);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, sources);
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    // An edit that would change channel 8 and the remote devices.
    r.Select(r.local, {{0, 0}});
    // Channel 1 of Lobby is already bound to the first analysis channel. Assigning it to the
    // eighth releases it there first, so the edit changes both index 0 and index 7, and the
    // refused write at index 0 would have altered its text.
    r.MakeCurrent(7);
    r.Click("m_btnSetChlDev");
    const QStringList before = Texts(device);
    device.ClearCalls();
    // No repeat count is given, and the checks below rely on the fault hitting one write: channel
    // 0 is refused while channel 7 gets through.
    device.AddFault(ZQEmuFunction::SetConfig, ZQEmuFaultKind::Refuse, refused);
    QSignalSpy results(r.list.get(), &QKapChannelsListWidget::KapChlConfigResult);
    r.Click("m_btnSave");
    QCOMPARE(results.at(0).at(0).toInt(), int(KapSaveFailed));
    QCOMPARE(log.Lines(), messages);
    QCOMPARE(Written(device, kSource), sources);
    if (refused == kRemote) {
        QCOMPARE(Texts(device), before);   // no source was sent
    } else {
        // The refused first channel keeps its text, the others were written.
        QCOMPARE(device.ConfigText(kSource, 0), before.at(1));
        QVERIFY(device.ConfigText(kSource, 7).contains(QLatin1String("\"remoteDevice\":\"Lobby\"")));
    }
}

void TestChannelsRealTime::unrelatedEditKeepsWhatListCannotShow()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    const QStringList before = Texts(device);
    RealTime r(device);
    r.Load();
    r.Select(r.local, {{1, 1}});
    // Index 6 is analysis channel 7. The second channel of Warehouse is bound to it, which is
    // stored with the zero-based remoteChannel 1.
    r.MakeCurrent(6);
    r.Click("m_btnSetChlDev");
    r.Click("m_btnApply");
    QVERIFY(log.Records().isEmpty());
    QCOMPARE(device.ConfigText(kSource, 6),
             QStringLiteral("{\"enable\":true,\"remoteChannel\":1,\"remoteDevice\":\"Warehouse\",\"streamType\":1}"));
    // The source naming a device that is not listed, and the devices set aside.
    QCOMPARE(device.ConfigText(kSource, 4), before.at(5));
    QCOMPARE(device.ConfigText(kRemote, -1), before.at(0));
}

void TestChannelsRealTime::localAssignment_data()
{
    QTest::addColumn<QList<QList<int>>>("selection");   // local tree items
    QTest::addColumn<int>("current");                   // -1: the root
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentAfter");
    // The state after loading the profile. The other rows are best read as changes against this
    // list.
    const QStringList loaded{"1:[Lobby]Channel1", "2:[Lobby]Channel2", "3:[North Gate NVR]Channel2",
                             "4:[Warehouse]Channel4", "5:None", "6:None", "7:None", "8:None"};
    // Four channels of Warehouse start at index 6: Channel1 and Channel2 fill 6 and 7, then
    // Channel3 and Channel4 wrap to 0 and 1 and replace Lobby. The old binding at index 3 is
    // released. The current channel moves to the one after the last filled, index 2.
    QTest::newRow("wraps from the last channel")
        << QList<QList<int>>{{1}} << 6
        << QStringList{"1:[Warehouse]Channel3", "2:[Warehouse]Channel4", "3:[North Gate NVR]Channel2", "4:None",
                       "5:None", "6:None", "7:[Warehouse]Channel1", "8:[Warehouse]Channel2"}
        << 2;
    // With the root current, bound channels are left alone. Warehouse is released from index 3
    // first, which makes that channel free, so indexes 3 to 6 are filled and 7 stays empty. The
    // root remains current.
    QTest::newRow("root fills unbound channels")
        << QList<QList<int>>{{1}} << -1
        << QStringList{"1:[Lobby]Channel1", "2:[Lobby]Channel2", "3:[North Gate NVR]Channel2", "4:[Warehouse]Channel1",
                       "5:[Warehouse]Channel2", "6:[Warehouse]Channel3", "7:[Warehouse]Channel4", "8:None"}
        << -1;
    // Lobby has two channels. Selecting the device together with its first channel still yields
    // two bindings, at indexes 4 and 5, and the current channel becomes 6.
    QTest::newRow("device and one of its channels, once")
        << QList<QList<int>>{{0}, {0, 0}} << 4
        << QStringList{"1:None", "2:None", "3:[North Gate NVR]Channel2", "4:[Warehouse]Channel4",
                       "5:[Lobby]Channel1", "6:[Lobby]Channel2", "7:None", "8:None"}
        << 6;
    // Channel4 of Warehouse leaves index 3 and lands on index 7. That is the last channel, so the
    // current one wraps round to 0.
    QTest::newRow("bound elsewhere, released first")
        << QList<QList<int>>{{1, 3}} << 7
        << QStringList{"1:[Lobby]Channel1", "2:[Lobby]Channel2", "3:[North Gate NVR]Channel2", "4:None", "5:None",
                       "6:None", "7:None", "8:[Warehouse]Channel4"}
        << 0;
    // Without a selection the button changes no binding and does not move the current channel.
    QTest::newRow("nothing selected") << QList<QList<int>>{} << 3 << loaded << 3;
}

void TestChannelsRealTime::localAssignment()
{
    QFETCH(QList<QList<int>>, selection);
    QFETCH(int, current);
    QFETCH(QStringList, texts);
    QFETCH(int, currentAfter);
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    r.Select(r.local, selection);
    r.MakeCurrent(current);
    r.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(r.channels), texts);
    QCOMPARE(r.Current(), currentAfter);
    r.Click("m_btnSave");
    QVERIFY(log.Records().isEmpty());
    // What the tree shows is what the device now holds.
    for (int c = 0; c < kChannels; ++c) {
        // For "None" it is enough that the source is not enabled; it may still name a device. For
        // a bound channel the device name must appear in brackets, so a source without a name
        // gives "[]" and fails. The remote channel number is not compared.
        const QJsonObject source = Json(device.ConfigText(kSource, c));
        const QString shown = texts.at(c);
        if (shown.endsWith(QLatin1String("None")))
            QVERIFY2(!source.value(QLatin1String("enable")).toBool(), qPrintable(shown));
        else
            QVERIFY2(shown.contains(QLatin1Char('[') + source.value(QLatin1String("remoteDevice")).toString() + QLatin1Char(']')),
                     qPrintable(shown));
    }
}

void TestChannelsRealTime::release_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("root releases all") << -1 << QStringList{"1:None", "2:None", "3:None", "4:None", "5:None", "6:None",
                                                            "7:None", "8:None"}
                                       << -1;
    // After index 3 is released the search for a bound channel goes on upwards. Indexes 4 to 7 are
    // empty, so it wraps and stops at 0.
    QTest::newRow("next bound channel becomes current")
        << 3 << QStringList{"1:[Lobby]Channel1", "2:[Lobby]Channel2", "3:[North Gate NVR]Channel2", "4:None", "5:None",
                            "6:None", "7:None", "8:None"}
        << 0;
}

void TestChannelsRealTime::release()
{
    QFETCH(int, current);
    QFETCH(QStringList, texts);
    QFETCH(int, currentAfter);
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    r.MakeCurrent(current);
    r.Click("m_btnRemoveChlDev");
    QCOMPARE(ChildTexts(r.channels), texts);
    QCOMPARE(r.Current(), currentAfter);
    r.Click("m_btnSave");
    if (current < 0) {
        // The platform device lost its last channel: it is not written any more.
        QCOMPARE(DeviceNames(device), (QStringList{"Lobby", "Warehouse", "OldGate", "Spare"}));
    }
}

void TestChannelsRealTime::deviceLimit()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    // 8 analysis channels: local devices stay below 96 - 8 = 88.
    QVERIFY(device.SetConfigText(kRemote, -1, LocalDevices(86)));
    RealTime r(device);
    r.Load();
    QCOMPARE(r.local->topLevelItemCount(), 86);
    AcceptNewDevice(QStringLiteral("Added"), QStringLiteral("10.0.0.2"));
    r.Click("m_btnAddLclRemoteDevice");
    QCOMPARE(r.local->topLevelItemCount(), 87);
    QCOMPARE(r.local->currentItem()->text(0), QStringLiteral("Added"));
    AcceptNewDevice(QStringLiteral("Last"), QStringLiteral("10.0.0.3"));
    r.Click("m_btnAddLclRemoteDevice");
    QCOMPARE(r.local->topLevelItemCount(), 88);
    QVERIFY(log.Records().isEmpty());
    // No helper is waiting this time. At the limit the click must give the message without opening
    // the editor, because an open dialog would have nobody to close it.
    r.Click("m_btnAddLclRemoteDevice");
    QCOMPARE(log.Lines(), QStringList{"2:Out of Max Remote Devices Count!"});
    QCOMPARE(r.local->topLevelItemCount(), 88);
    r.Click("m_btnSave");
    QCOMPARE(DeviceNames(device).size(), 88);
    QCOMPARE(DeviceNames(device).last(), QStringLiteral("Last"));
}

void TestChannelsRealTime::deletedDeviceReleased()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    // A channel is clicked on purpose: the delete button removes the whole device that it belongs
    // to, and both analysis channels bound to that device are released.
    ClickItem(r.local, r.local->topLevelItem(0)->child(1));   // a channel of Lobby
    r.Click("m_btnDelLclRemoteDevice");
    QCOMPARE(r.local->topLevelItemCount(), 1);
    QCOMPARE(ChildTexts(r.channels).mid(0, 4),
             (QStringList{"1:None", "2:None", "3:[North Gate NVR]Channel2", "4:[Warehouse]Channel4"}));
    r.Click("m_btnSave");
    QCOMPARE(DeviceNames(device), (QStringList{"Warehouse", "North Gate NVR", "OldGate", "Spare"}));
    // Releasing drops the device and its channel from the source, but the chosen stream type
    // stays.
    QCOMPARE(device.ConfigText(kSource, 0), QStringLiteral("{\"streamType\":1}"));
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsRealTime::editLocalDevice()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    bool nameLocked = false;
    QPoint at;
    // Capturing by reference works here because the lambda runs inside DoubleClick() below, while
    // these locals still exist. Position and lock state are recorded in it since the dialog is
    // closed by the time they are checked.
    WhenEditorOpens([&](QDialog* dialog) {
        at = dialog->pos();
        nameLocked = !dialog->findChild<QLineEdit*>(QStringLiteral("m_edtDevName"))->isEnabled();
        auto* ip = dialog->findChild<QLineEdit*>(QStringLiteral("m_edtDevIP"));
        // Typing inserts at the cursor, so the old address is selected first in order to be
        // replaced.
        ip->selectAll();
        QTest::keyClicks(ip, QStringLiteral("192.168.1.211"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
    });
    r.DoubleClick(r.local, r.local->topLevelItem(0));
    QVERIFY(nameLocked);
    // The editor opens just below the add button.
    auto* add = r.list->findChild<QPushButton*>(QStringLiteral("m_btnAddLclRemoteDevice"));
    QCOMPARE(at, add->mapToGlobal(QPoint(0, add->height())));
    // The detail of the current channel (bound to Lobby) shows the new address.
    QCOMPARE(r.list->findChild<QLineEdit*>(QStringLiteral("m_edtDeviceIP"))->text(), QStringLiteral("192.168.1.211"));
    QCOMPARE(r.local->topLevelItem(0)->childCount(), 2);
    r.Click("m_btnSave");
    QVERIFY(log.Records().isEmpty());
    const QJsonObject lobby = Json(device.ConfigText(kRemote, -1)).value(QLatin1String("devices")).toArray().at(0).toObject();
    QCOMPARE(lobby.value(QLatin1String("ip")).toString(), QStringLiteral("192.168.1.211"));
    // The password was not touched in the editor and must survive the save unchanged.
    QCOMPARE(lobby.value(QLatin1String("password")).toString(), QStringLiteral("lobby123"));
}

void TestChannelsRealTime::detailEditsAndClose()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    auto* enable = r.list->findChild<QCheckBox*>(QStringLiteral("m_ckKAPEnable"));
    QVERIFY(enable->isChecked());
    // A check box reacts to its box and text, not to the empty space behind them. A click in the
    // centre of a wide check box could miss, hence the fixed x near the left edge.
    QTest::mouseClick(enable, Qt::LeftButton, Qt::NoModifier, QPoint(8, enable->height() / 2));   // the box
    QVERIFY(!enable->isChecked());
    r.stream->setFocus();
    // One step down takes the stream of the first channel from 1 to 2, which the stored text at
    // the end confirms.
    QTest::keyClick(r.stream, Qt::Key_Down);
    // The root shows no detail and locks it.
    r.MakeCurrent(-1);
    // The check box shows unchecked and locked for the root, whatever the channel holds. The edits
    // made before the change of item must still reach the device on Apply.
    QVERIFY(!enable->isEnabled() && !r.stream->isEnabled() && !enable->isChecked());
    QSignalSpy results(r.list.get(), &QKapChannelsListWidget::KapChlConfigResult);
    r.Click("m_btnApply");
    r.Click("m_btnClose");
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(1).at(0).toInt(), int(KapReturnBack));
    // The switched off enable and the remote channel 0 appear in the stored text as absent keys.
    QCOMPARE(device.ConfigText(kSource, 0), QStringLiteral("{\"remoteDevice\":\"Lobby\",\"streamType\":2}"));
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsRealTime::platformPageChoosesSource()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device, true);
    r.Load();
    auto* box = r.list->findChild<QToolBox*>(QStringLiteral("m_tbRemoteDevice"));
    QCOMPARE(box->currentWidget()->objectName(), QStringLiteral("m_pgWebRemoteDevice"));
    // This is the object name that Qt itself gives to the tab buttons of a QToolBox. They come in
    // page order: 0 is the platform page and 1 the local page.
    const QList<QAbstractButton*> tabs = box->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton"));
    QCOMPARE(tabs.size(), 2);
    // A local selection made on the local page ...
    QTest::mouseClick(tabs.at(1), Qt::LeftButton);
    QCOMPARE(box->currentWidget()->objectName(), QStringLiteral("m_pgLclRemoteDevice"));
    r.Select(r.local, {{1, 0}});
    // ... is ignored while the platform page is current.
    QTest::mouseClick(tabs.at(0), Qt::LeftButton);
    // The selection in the local tree still exists at this point; the page that is current decides
    // which tree the button reads.
    r.MakeCurrent(5);
    r.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(r.channels).at(5), QStringLiteral("6:None"));
    // Back on the local page it is used.
    QTest::mouseClick(tabs.at(1), Qt::LeftButton);
    r.MakeCurrent(5);
    r.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(r.channels).at(5), QStringLiteral("6:[Warehouse]Channel1"));
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsRealTime::platformBinding()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device, true);
    r.Load();
    QVERIFY(r.list->findChild<QToolBox*>(QStringLiteral("m_tbRemoteDevice"))->isVisible());
    QCOMPARE(r.web->topLevelItemCount(), 3);   // North Gate, Empty Area, Parking Dome
    QTreeWidgetItem* group = r.web->topLevelItem(0);
    // A group whose devices were never opened binds nothing.
    r.Select(r.web, {{0}});
    r.MakeCurrent(4);
    r.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(r.channels).at(4), QStringLiteral("5:None"));
    // Children of the platform tree are fetched on opening: the double click on the group brings
    // in its device, the next one on the device its two channels. Only then can the path {0, 0, 1}
    // be selected.
    r.DoubleClick(r.web, group);
    QCOMPARE(group->childCount(), 1);
    QVERIFY(group->isExpanded());
    r.DoubleClick(r.web, group->child(0));
    QCOMPARE(group->child(0)->childCount(), 2);
    // Channel "Gate Exit" (D1001$1$0$1) to analysis channel 5 (stream type 0 -> main stream).
    r.Select(r.web, {{0, 0, 1}});
    r.MakeCurrent(4);
    r.Click("m_btnSetChlDev");
    QCOMPARE(ChildTexts(r.channels).at(4), QStringLiteral("5:[North Gate NVR]Channel2"));
    QCOMPARE(ChildTexts(r.channels).at(2), QStringLiteral("3:None"));   // released first
    // The stream change moves the address to the extra stream field.
    r.MakeCurrent(4);
    r.stream->setFocus();
    QTest::keyClick(r.stream, Qt::Key_Down);
    QCOMPARE(r.stream->currentData().toInt(), 2);
    r.Click("m_btnSave");
    QVERIFY(log.Records().isEmpty());
    const QJsonObject source = Json(device.ConfigText(kSource, 4));
    QCOMPARE(source.value(QLatin1String("deviceDetails")).toInt(), 1);
    QCOMPARE(source.value(QLatin1String("remoteChannel")).toInt(), 1);
    const QJsonObject input = source.value(QLatin1String("device")).toObject().value(QLatin1String("videoInputs")).toArray().at(0).toObject();
    // The channel id D1001$1$0$1 appears in the query with its $ signs encoded as %24, and
    // substream carries the stream number 2 that was just chosen. The address sits in one field at
    // a time, so the main stream field must be gone.
    QCOMPARE(input.value(QLatin1String("extraStreamUrl")).toString(),
             QStringLiteral("rtsp://platform:9090/kws/monitor/param?cameraid=D1001%241%240%241&substream=2&trackID=701"));
    QVERIFY(!input.contains(QLatin1String("mainStreamUrl")));
    // One record per platform device.
    QCOMPARE(DeviceNames(device), (QStringList{"Lobby", "Warehouse", "North Gate NVR", "OldGate", "Spare"}));
    // Being shown in the platform tree is not enough to be stored: no channel is bound to this
    // device, so it gets no record.
    QVERIFY(!device.ConfigText(kRemote, -1).contains(QLatin1String("Parking")));

    // A second channel of the same device shares the record; unbinding the
    // last channel removes it.
    r.Select(r.web, {{0, 0, 0}});
    // The first platform channel goes to index 5 while index 4 still holds the second, so two
    // bindings point to one device. Removing index 4 must leave the shared record in place, and
    // removing index 5 then takes it away.
    r.MakeCurrent(5);
    r.Click("m_btnSetChlDev");
    r.MakeCurrent(4);
    r.Click("m_btnRemoveChlDev");
    r.Click("m_btnSave");
    QCOMPARE(DeviceNames(device).count(QStringLiteral("North Gate NVR")), 1);
    // The new binding was saved without touching the stream, so its address is in the main stream
    // field with substream=1.
    QVERIFY(Json(device.ConfigText(kSource, 5)).value(QLatin1String("device")).toObject().value(QLatin1String("videoInputs")).toArray().at(0).toObject().value(QLatin1String("mainStreamUrl")).toString().contains(QLatin1String("cameraid=D1001%241%240%240&substream=1")));
    r.MakeCurrent(5);
    r.Click("m_btnRemoveChlDev");
    r.Click("m_btnSave");
    QVERIFY(!DeviceNames(device).contains(QStringLiteral("North Gate NVR")));
    QVERIFY(log.Records().isEmpty());
}

void TestChannelsRealTime::loadFailures_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("times");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("items");   // analysis channel items
    QTest::addColumn<QList<int>>("sources");   // written on Save
    // The load and the later save each report the failure, with the same text and a different
    // number in front. No channel items appear and nothing is sent.
    QTest::newRow("capability") << int(ZQEmuFunction::QueryCaps) << QString() << ZQEMU_ALWAYS
                                << QStringList{"2:Get device capability set failed!", "3:Get device capability set failed!"}
                                << 0 << QList<int>{};
    // Refused once, during the load. The device would answer again by the time of the save, which
    // still fails: a list that never read the remote devices must not write them.
    QTest::newRow("RemoteDevice") << int(ZQEmuFunction::GetConfig) << kRemote << 1
                                  << QStringList{"2:Get remote device information failed!",
                                                 "3:Get remote device information failed!"}
                                  << 0 << QList<int>{};
    // The refused read is that of channel 0. The tree still shows eight items, and the save
    // succeeds but leaves out channel 0, whose stored text the list never saw.
    QTest::newRow("one channel") << int(ZQEmuFunction::GetConfig) << kSource << 1
                                 << QStringList{"2:Get analysis channel information incomplete!"} << 8
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7};
}

void TestChannelsRealTime::loadFailures()
{
    QFETCH(int, function);
    QFETCH(QString, name);
    QFETCH(int, times);
    QFETCH(QStringList, messages);
    QFETCH(int, items);
    QFETCH(QList<int>, sources);
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    const QStringList before = Texts(device);
    device.AddFault(ZQEmuFunction(function), ZQEmuFaultKind::Refuse, name, times);
    RealTime r(device);
    r.Load();
    // After a failed load the tree may have no root item, so it is checked before its children are
    // counted.
    QCOMPARE(r.channels->topLevelItem(0) ? r.channels->topLevelItem(0)->childCount() : 0, items);
    QSignalSpy results(r.list.get(), &QKapChannelsListWidget::KapChlConfigResult);
    r.Click("m_btnSave");
    QCOMPARE(log.Lines(), messages);
    QCOMPARE(results.at(0).at(0).toInt(), items ? int(KapSaveSuccess) : int(KapSaveFailed));
    QCOMPARE(Written(device, kSource), sources);
    // Nothing the list did not read was overwritten.
    QCOMPARE(Texts(device), before);
}

void TestChannelsRealTime::failedLoadReportsFailureOnBothLists_data()
{
    QTest::addColumn<QString>("profile");
    QTest::newRow("real-time list") << kProfile;
    QTest::newRow("file list") << QStringLiteral("file-analyser");
}

void TestChannelsRealTime::failedLoadReportsFailureOnBothLists()
{
    QFETCH(QString, profile);
    MessageLog log;
    EmulatedDeviceFixture device(profile);
    // Both queries are refused whatever the profile, so one test body serves the real-time list
    // and the file list.
    device.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, QStringLiteral("devVideoAnalyse.factory.getCollect"));
    device.AddFault(ZQEmuFunction::QueryCaps, ZQEmuFaultKind::Refuse, QStringLiteral("intelli.getVideoAnalyseDeviceChannels"));
    QKapChannelsConfigWidget widget;
    widget.SetViewStyle(StyleDir(), QStringLiteral("KapSetting.qss"));
    widget.ShowKapChannelsConfig(device.Login(), QStringLiteral("Analyser"));
    widget.resize(1000, 700);
    widget.show();
    QSignalSpy results(&widget, &QKapChannelsConfigWidget::KapChlConfigResult);
    // Drops the calls made while loading, so the check for SetConfig covers the two clicks alone.
    device.ClearCalls();
    // The order matters to the checks below: the first result belongs to Apply and the second to
    // Save.
    for (const char* button : {"m_btnApply", "m_btnSave"})
        QTest::mouseClick(widget.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(0).at(0).toInt(), int(KapApplyFailed));
    QCOMPARE(results.at(1).at(0).toInt(), int(KapSaveFailed));
    QVERIFY(device.Calls(ZQEmuFunction::SetConfig).empty());
    QCOMPARE(log.Lines().first(), QStringLiteral("2:Get device capability set failed!"));
}

void TestChannelsRealTime::remoteDeviceCapacity()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    QVERIFY(device.SetConfigText(kRemote, -1, LocalDevices(300)));
    RealTime r(device);
    r.Load();
    QVERIFY(log.Records().isEmpty());
    // The list takes the first 256 of the 300 devices, D0 to D255, and a save stores just those.
    // The limit of 88 tested in deviceLimit() applies to adding a device, not to loading.
    QCOMPARE(r.local->topLevelItemCount(), 256);
    QCOMPARE(r.local->topLevelItem(255)->text(0), QStringLiteral("D255"));
    r.Click("m_btnSave");
    QCOMPARE(DeviceNames(device).size(), 256);
}

void TestChannelsRealTime::restoreDefault_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("message");
    QTest::newRow("done") << false << QStringLiteral("1:Restore Default Success!");
    QTest::newRow("refused") << true << QStringLiteral("2:Restore Default Failed!");
}

void TestChannelsRealTime::restoreDefault()
{
    QFETCH(bool, refused);
    QFETCH(QString, message);
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    RealTime r(device);
    r.Load();
    if (refused)
        device.AddFault(ZQEmuFunction::ControlDevice, ZQEmuFaultKind::Refuse);
    r.Click("m_btnRestoreDefault");
    QCOMPARE(log.Lines(), QStringList{message});
}

void TestChannelsRealTime::platformSessionEndsWithList()
{
    MessageLog log;
    EmulatedDeviceFixture device(kProfile);
    // Sessions are counted against this starting value, so the test does not depend on the count
    // being zero. The inner block ends the life of the list before the last comparison, while the
    // device is still running.
    const int before = KWSDK_Test_InstanceCount();
    {
        RealTime r(device, true);
        r.Load();
        QCOMPARE(KWSDK_Test_InstanceCount(), before + 1);
    }
    QCOMPARE(KWSDK_Test_InstanceCount(), before);
}

// QTEST_MAIN creates the application object that the widgets need and runs the slots. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestChannelsRealTime)
#include "tst_channelsrealtime.moc"
