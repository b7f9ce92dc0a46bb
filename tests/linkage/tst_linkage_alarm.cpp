// Alarm linkage editor and its channel panels, built from the compiled-in
// forms and driven by clicks; voice files from the emulated device.
#include "DeviceSdkAdapter.h"
#include "EmulatedDeviceFixture.h"
#include "QAlarmMessageWidget.h"
#include "QChannelsSetWidget.h"
#include "QPtzLinkView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Clicks near the left edge at half height, where a check box draws its indicator, so the hit does
// not depend on the length of the label. A failed QVERIFY in here records the failure but returns
// only from this helper, not from the test that called it.
void clickBox(QAbstractButton* box)
{
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Maps a capability number, as used in the test tables, to its field in the caps. It returns a
// reference so that capsOf can assign through it. A number without a case of its own, such as 11,
// ends at timeSection, so a new number needs its case here first.
int32_t& capWord(tagLinkCaps& caps, int word)
{
    switch (word) {
    case 1: return caps.record;
    case 2: return caps.alarmOut;
    case 3: return caps.ptzLink;
    case 4: return caps.snapshot;
    case 5: return caps.mail;
    case 6: return caps.beep;
    case 7: return caps.dejitter;
    case 8: return caps.tip;
    case 9: return caps.tour;
    case 10: return caps.mms;
    case 13: return caps.message;
    case 16: return caps.voice;
    default: return caps.timeSection;
    }
}

// Starts from all zeros and sets just the listed capabilities: capsOf({1, 9}) turns on record and
// tour and leaves the rest at 0.
tagLinkCaps capsOf(const QList<int>& words)
{
    tagLinkCaps caps = {};
    for (int w : words)
        capWord(caps, w) = 1;
    return caps;
}

const QList<int> kAllWords = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 16};

// Every validity byte, in record order of the kinds.
QList<int> validity(const tagAlarmMessageInfo& a)
{
    // The flags are flattened into one list of 22 values. The order has to stay in step with
    // expectedValidity, because the two lists are compared position by position.
    QList<int> v;
    for (uint8_t b : a.recordValid) v << b;
    for (uint8_t b : a.alarmOutValid) v << b;
    for (uint8_t b : a.ptzLinkValid) v << b;
    for (uint8_t b : a.tourValid) v << b;
    v << a.tourExValid;
    for (uint8_t b : a.snapshotValid) v << b;
    v << a.tipValid << a.mailValid << a.messageValid << a.beepValid;
    for (uint8_t b : a.voiceValid) v << b;
    v << a.dejitterValid << a.mmsValid;
    return v;
}

// Builds the list that validity() should return after a save with these capabilities. One
// capability can stand for several bytes: {1, 9} gives three ones for record, five zeros, four
// ones for tour (the last is tourExValid) and ten zeros.
QList<int> expectedValidity(const QList<int>& words)
{
    auto on = [&](int w) { return words.contains(w) ? 1 : 0; };
    QList<int> v;
    v << on(1) << on(1) << on(1) << on(2) << on(2) << on(2) << on(3) << on(3);
    v << on(9) << on(9) << on(9) << on(9) << on(4) << on(4);
    v << on(8) << on(5) << on(13) << on(6) << on(16) << on(16) << on(7) << on(10);
    return v;
}

// A zeroed record whose three times are then raised to values that the spin boxes can show; a
// dejitterTime of 0, for example, would lie below that box's minimum of 5. The memset also clears
// any padding, which matters to the tests that compare whole records with memcmp.
std::unique_ptr<tagAlarmMessageInfo> newRecord()
{
    auto r = std::make_unique<tagAlarmMessageInfo>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    r->recordLatch = 10;
    r->alarmOutLatch = 10;
    r->dejitterTime = 5;
    return r;
}

}  // namespace

// The editor is given the addresses of m_caps, m_split and m_voices, so these are members that
// outlive it, and a test may still fill them after makeEditor as long as it does so before
// InitLinkWidgets. QtTest uses one object for all test functions: m_split and m_voices keep what
// an earlier test put there unless a test sets them again.
class TestLinkageAlarm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelSize_data();
    void panelSize();
    void panelMaskByHand();
    void panelMaskWords_data();
    void panelMaskWords();
    void panelWithoutMask();
    void panel512Channels();

    void stripsForCaps_data();
    void stripsForCaps();
    void validityOnSave_data();
    void validityOnSave();
    void panelsOpenOneAtATime();
    void channelMaskAndCancel();
    void tourLists();
    void tourCountClamped();
    void tourSplitBox();
    void voiceFiles();
    void voiceFilesFromDevice();
    void rangesAndCaplessSave();

private:
    QAlarmMessageWidget* makeEditor(const tagLinkCaps& caps, int outputs, int channels);
    template <class T>
    T* part(const char* name) { return m_editor->findChild<T*>(name); }

    QAlarmMessageWidget* m_editor = nullptr;
    tagLinkCaps m_caps = {};
    tagTourSplitCaps m_split = {};
    QStringList m_voices;
};

// Qt warns from connectSlotsByName when a slot named on_object_signal finds no matching child,
// which is how a renamed form widget shows up. The rule lasts only for the current test function,
// so it is set anew before each one.
void TestLinkageAlarm::init()
{
    QTest::failOnWarning(QRegularExpression("connectSlotsByName"));
}

// Runs after each test function and each data row, also when the test failed half way. The pointer
// is reset because the panel tests make no editor, and their cleanup must not delete the previous
// one again.
void TestLinkageAlarm::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
}

// Shows the window before anything else, since the clicks need it on screen, and returns null if
// it never appears; callers check that with QVERIFY. m_editor is already set by then, so cleanup
// frees it in that case too. The setters only hand over data: a test goes on with SetAlarmMessage,
// InitLinkWidgets and ShowAlarmMessage, in that order.
QAlarmMessageWidget* TestLinkageAlarm::makeEditor(const tagLinkCaps& caps, int outputs, int channels)
{
    m_caps = caps;
    m_editor = new QAlarmMessageWidget;
    m_editor->resize(551, 496);
    m_editor->show();
    if (!QTest::qWaitForWindowExposed(m_editor))
        return nullptr;
    m_editor->SetLinkCaps(&m_caps);
    m_editor->SetTourSplitCaps(&m_split);
    m_editor->SetVoiceFiles(&m_voices);
    m_editor->SetAlarmOutAndChannelNum(outputs, channels);
    return m_editor;
}

// The height is 70 plus 30 for each full ten of boxes, and 40 without boxes. So 9 boxes give 70,
// while 10 already give 100 although they fill just one row.
void TestLinkageAlarm::panelSize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("height");
    QTest::newRow("16") << 16 << 100;
    QTest::newRow("10") << 10 << 100;
    QTest::newRow("9") << 9 << 70;
    QTest::newRow("none") << 0 << 40;
}

void TestLinkageAlarm::panelSize()
{
    QFETCH(int, count);
    QFETCH(int, height);
    QChannelsSetWidget panel;
    QCOMPARE(panel.width(), 551);
    panel.SetChannelNum(count);
    QCOMPARE(panel.GetHeight(), height);
    QCOMPARE(panel.ChannelBoxCount(), count);
    for (int i = 0; i < count; ++i) {
        // Ten boxes to a row, 50 apart across and 30 apart down: box 15 sits at x = 20 + 5 * 50 =
        // 270 and y = 40 + 30 = 70. Indexes start at 0 and labels at 1, so it reads 16.
        QCOMPARE(panel.ChannelBox(i)->geometry(), QRect(20 + (i % 10) * 50, 40 + (i / 10) * 30, 41, 16));
        QCOMPARE(panel.ChannelBox(i)->text(), QString::number(i + 1));
    }
}

// The panel works on the caller's array itself: each click changes mask at once, without a save
// call.
void TestLinkageAlarm::panelMaskByHand()
{
    QChannelsSetWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetChannelNum(16);
    quint32 mask[KAP_MASK_WORDS] = {};
    mask[0] = 0xFFFF0000u;   // bits of channels without a box stay as they are
    panel.SetChannelMask(mask, KAP_MASK_WORDS);
    panel.ShowChannelMask();
    auto* all = panel.findChild<QCheckBox*>("m_ckSelectAll");
    QVERIFY(!all->isChecked());
    // Select-all must stay off until the last of the 16 boxes is checked, hence the check before
    // each click.
    for (int i = 0; i < 16; ++i) {
        QVERIFY(!all->isChecked());
        clickBox(panel.ChannelBox(i));
    }
    QVERIFY(all->isChecked());
    QCOMPARE(mask[0], 0xFFFFFFFFu);
    clickBox(panel.ChannelBox(6));
    QVERIFY(!all->isChecked());
    // Box 6 is bit 6 of word 0, which leaves 0xFFFFFFBF. Losing one channel also has to take
    // select-all off.
    QCOMPARE(mask[0], 0xFFFFFFFFu & ~(1u << 6));
    clickBox(all);
    QCOMPARE(mask[0], 0xFFFFFFFFu);
    QVERIFY(panel.ChannelBox(6)->isChecked());
    clickBox(all);
    // Clearing all channels touches just the 16 bits that have a box; the upper half keeps its
    // preset ones.
    QCOMPARE(mask[0], 0xFFFF0000u);
    QVERIFY(!panel.ChannelBox(15)->isChecked());
}

void TestLinkageAlarm::panelMaskWords_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("checked");
    QTest::newRow("one word") << 1 << false;
    QTest::newRow("two words") << 2 << true;
}

// The word count limits how much of the array is read. Box 40 is bit 8 of the second word (32 +
// 8), so with one word it stays unchecked although the bit is set in memory.
void TestLinkageAlarm::panelMaskWords()
{
    QFETCH(int, words);
    QFETCH(bool, checked);
    QChannelsSetWidget panel;
    panel.SetChannelNum(48);
    quint32 mask[2] = {0, 1u << 8};   // bit 40: channel 41
    panel.ShowChannelMask(mask, words);
    QCOMPARE(panel.ChannelBox(40)->isChecked(), checked);
    QVERIFY(!panel.ChannelBox(39)->isChecked());
}

// Before SetChannelMask a box still toggles by itself, but there is nothing to store it in:
// select-all does not follow and does not check the other boxes, and showing the absent mask
// clears the box that was clicked.
void TestLinkageAlarm::panelWithoutMask()
{
    QChannelsSetWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetChannelNum(4);
    clickBox(panel.ChannelBox(2));
    QVERIFY(panel.ChannelBox(2)->isChecked());
    QVERIFY(!panel.findChild<QCheckBox*>("m_ckSelectAll")->isChecked());
    clickBox(panel.findChild<QCheckBox*>("m_ckSelectAll"));
    QVERIFY(!panel.ChannelBox(0)->isChecked());
    panel.ShowChannelMask();
    QVERIFY(!panel.ChannelBox(2)->isChecked());
}

void TestLinkageAlarm::panel512Channels()
{
    QChannelsSetWidget panel;
    panel.resize(551, 40);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetChannelNum(KAP_MASK_CHANNELS);
    // 512 boxes hold 51 full tens, so the height is 70 + 1530 = 1600.
    QCOMPARE(panel.GetHeight(), 70 + 30 * 51);
    quint32 mask[KAP_MASK_WORDS] = {};
    panel.SetChannelMask(mask, KAP_MASK_WORDS);
    panel.ShowChannelMask();
    clickBox(panel.findChild<QCheckBox*>("m_ckSelectAll"));
    for (quint32 w : mask)
        QCOMPARE(w, 0xFFFFFFFFu);
    clickBox(panel.ChannelBox(511));
    // Box 511 is the last bit of the last word: 511 / 32 = 15 and 511 % 32 = 31, so clearing it
    // leaves 0x7FFFFFFF.
    QCOMPARE(mask[15], 0x7FFFFFFFu);
    QVERIFY(!panel.findChild<QCheckBox*>("m_ckSelectAll")->isChecked());
    clickBox(panel.ChannelBox(511));
    QVERIFY(panel.findChild<QCheckBox*>("m_ckSelectAll")->isChecked());
}

// These rows also feed validityOnSave, so a combination added here is tested for its visible
// strips and for its saved flags.
void TestLinkageAlarm::stripsForCaps_data()
{
    QTest::addColumn<QList<int>>("words");
    QTest::newRow("alarm output only") << QList<int>{2};
    QTest::newRow("record and tour") << QList<int>{1, 9};
    QTest::newRow("notifications") << QList<int>{5, 6, 7, 8, 10, 13};
    QTest::newRow("PTZ and voice") << QList<int>{3, 16};
    QTest::newRow("everything") << kAllWords;
    QTest::newRow("nothing") << QList<int>{};
}

void TestLinkageAlarm::stripsForCaps()
{
    QFETCH(QList<int>, words);
    QVERIFY(makeEditor(capsOf(words), 4, 16));
    auto rec = newRecord();
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    const QList<QPair<int, const char*>> shown = {
        {1, "m_widRecordBG"}, {2, "m_widAlarmOutBG"}, {3, "m_widPtzLinkBG"}, {4, "m_widSnapshotBG"},
        {5, "m_ckMailEnable"}, {6, "m_ckBeepEnable"}, {7, "m_labDejitter"}, {7, "m_spDejitter"},
        {7, "m_labDejitterSecond"}, {8, "m_ckTipEnable"}, {9, "m_widTourBG"}, {10, "m_ckMMSEnable"},
        {13, "m_ckMessageEnable"}, {16, "m_widVoiceBG"}};
    // A widget must be shown exactly when its capability is listed. isHidden is used because it
    // reports the widget's own state, whereas isVisible would also depend on its parents.
    // Capability 7 appears three times since it governs a spin box and two labels.
    for (const auto& s : shown)
        QVERIFY2(part<QWidget>(s.second)->isHidden() != words.contains(s.first), s.second);
    // The strip around the single options stays even when no capability is set.
    QVERIFY(!part<QWidget>("m_widOtherBG")->isHidden());
    // Every panel starts closed.
    for (const char* panel : {"m_widAlarmOutChlSet", "m_widRecordChlSet", "m_widTourChlSet",
                              "m_widSnapeshotChlSet", "m_widPtzLinkChlSet"})
        QVERIFY2(part<QWidget>(panel)->isHidden(), panel);
    // The alarm output panel is sized by the number of outputs (4) and the others by the number of
    // channels (16). A panel whose capability is missing gets no boxes at all.
    QCOMPARE(part<QChannelsSetWidget>("m_widAlarmOutChlSet")->ChannelBoxCount(), words.contains(2) ? 4 : 0);
    QCOMPARE(part<QChannelsSetWidget>("m_widRecordChlSet")->ChannelBoxCount(), words.contains(1) ? 16 : 0);
    QCOMPARE(part<QPtzLinkView>("m_widPtzLinkChlSet")->LinkWidgets().size(), words.contains(3) ? 16 : 0);
}

void TestLinkageAlarm::validityOnSave_data()
{
    stripsForCaps_data();
}

void TestLinkageAlarm::validityOnSave()
{
    QFETCH(QList<int>, words);
    QVERIFY(makeEditor(capsOf(words), 4, 16));
    auto rec = newRecord();
    // The fill starts at recordValid and covers 22 bytes, as many as validity() lists, so it
    // relies on the validity bytes lying next to each other in the record. With these set
    // beforehand, the save has to clear the flags of missing capabilities and not merely set those
    // of present ones.
    std::memset(rec->recordValid, 1, 22);   // stale flags of every kind
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    m_editor->SaveAlarmMessage();
    QCOMPARE(validity(*rec), expectedValidity(words));
    QCOMPARE(rec->channelCount, 16);
    QCOMPARE(rec->alarmOutCount, 4);
}

void TestLinkageAlarm::panelsOpenOneAtATime()
{
    QVERIFY(makeEditor(capsOf(kAllWords), 4, 16));
    auto rec = newRecord();
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    for (const char* box : {"m_ckAlarmOutChlSet", "m_ckRecordChlSet", "m_ckTourChlSet",
                            "m_ckSnapshotChlSet", "m_ckPtzLinkChlSet"})
        QCOMPARE(part<QCheckBox>(box)->property("SetChannel").toBool(), true);

    clickBox(part<QCheckBox>("m_ckRecordChlSet"));
    QVERIFY(!part<QWidget>("m_widRecordChlSet")->isHidden());
    // CurrentChannelsSet gives the number of the open panel, 1 for record and 2 for tour, or -1
    // when none is open. Opening a second panel closes the first and unchecks its box; clicking
    // the box of the open panel closes it.
    QCOMPARE(m_editor->CurrentChannelsSet(), 1);
    clickBox(part<QCheckBox>("m_ckTourChlSet"));
    QVERIFY(part<QWidget>("m_widRecordChlSet")->isHidden());
    QVERIFY(!part<QCheckBox>("m_ckRecordChlSet")->isChecked());
    QVERIFY(!part<QWidget>("m_widTourChlSet")->isHidden());
    QCOMPARE(m_editor->CurrentChannelsSet(), 2);
    clickBox(part<QCheckBox>("m_ckTourChlSet"));
    QVERIFY(part<QWidget>("m_widTourChlSet")->isHidden());
    QCOMPARE(m_editor->CurrentChannelsSet(), -1);

    clickBox(part<QCheckBox>("m_ckPtzLinkChlSet"));
    auto* ptz = part<QPtzLinkView>("m_widPtzLinkChlSet");
    QVERIFY(!ptz->isHidden());
    QCOMPARE(ptz->height(), ptz->GetViewHeight());
    clickBox(part<QCheckBox>("m_ckAlarmOutChlSet"));
    QVERIFY(ptz->isHidden());
    auto* outputs = part<QChannelsSetWidget>("m_widAlarmOutChlSet");
    QVERIFY(!outputs->isHidden());
    // Four outputs need a single row of boxes: 40 + 30 = 70.
    QCOMPARE(outputs->minimumHeight(), 70);
}

// With 40 channels the masks reach into their second word, so a mix-up of word and bit shows.
// Edits live in the editor's working copy until SaveAlarmMessage writes them to the record that
// was passed to SetAlarmMessage; that record must therefore live until the save.
void TestLinkageAlarm::channelMaskAndCancel()
{
    QVERIFY(makeEditor(capsOf(kAllWords), 4, 40));
    auto rec = newRecord();
    rec->snapshotMask[1] = 1u << 7;   // channel 40
    const auto before = std::make_unique<tagAlarmMessageInfo>(*rec);
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    QVERIFY(part<QChannelsSetWidget>("m_widSnapeshotChlSet")->ChannelBox(39)->isChecked());

    clickBox(part<QCheckBox>("m_ckRecordChlSet"));
    auto* record = part<QChannelsSetWidget>("m_widRecordChlSet");
    clickBox(record->ChannelBox(33));
    clickBox(part<QCheckBox>("m_ckRecordEnable"));
    // Box 33 is bit 1 of word 1 (32 + 1). The click is in the working copy at once, with no save
    // so far.
    QCOMPARE(m_editor->WorkingCopy().recordMask[1], 1u << 1);
    // Cancel: nothing reached the rule's record.
    QCOMPARE(std::memcmp(rec.get(), before.get(), sizeof *rec), 0);

    m_editor->SaveAlarmMessage();
    QCOMPARE(rec->recordMask[1], 1u << 1);
    QCOMPARE(rec->recordEnable, 1);
    // The snapshot channel was shown but not clicked, and must come through the save unchanged.
    QCOMPARE(rec->snapshotMask[1], 1u << 7);
    QCOMPARE(rec->ptzLinkCount, 40);
}

void TestLinkageAlarm::tourLists()
{
    QVERIFY(makeEditor(capsOf(kAllWords), 4, 64));
    // Filled after makeEditor: the editor has the address of m_split and reads it when the widgets
    // are initialised and shown.
    m_split.count = 1;
    m_split.codes[0] = 4;
    auto rec = newRecord();
    rec->tourMask[0] = 1u;
    rec->tourMask[1] = 1u << 1;   // channels 0 and 33
    rec->tourEnable = 1;
    rec->tourSplit = 4;
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    m_editor->SaveAlarmMessage();
    // The record held only the plain tour fields. A save also writes the extended ones from them:
    // bits 0 and 33 of the mask become a list of two channel numbers.
    QCOMPARE(rec->tourExPresent, 1);
    QCOMPARE(rec->tourExEnable, 1);
    QCOMPARE(rec->tourExSplit, 4);
    QCOMPARE(rec->tourExChannelCount, 2);
    QCOMPARE(rec->tourExChannels[0], 0);
    QCOMPARE(rec->tourExChannels[1], 33);

    // Loading an extended list: numbers beyond 512 channels are ignored.
    auto ext = newRecord();
    ext->tourExValid = 1;
    ext->tourExPresent = 1;
    ext->tourExEnable = 1;
    ext->tourExSplit = 4;
    ext->tourExChannelCount = 2;
    ext->tourExChannels[0] = 5;
    ext->tourExChannels[1] = 700;
    m_editor->SetAlarmMessage(ext.get());
    m_editor->ShowAlarmMessage();
    // In the other direction the list becomes a mask: 5 sets bit 5 of word 0, and 700 sets no bit
    // in any word.
    QCOMPARE(m_editor->WorkingCopy().tourMask[0], 1u << 5);
    for (int w = 1; w < KAP_MASK_WORDS; ++w)
        QCOMPARE(m_editor->WorkingCopy().tourMask[w], 0u);
    QVERIFY(part<QCheckBox>("m_ckTourEnable")->isChecked());
    QVERIFY(part<QChannelsSetWidget>("m_widTourChlSet")->ChannelBox(5)->isChecked());
    QCOMPARE(part<QComboBox>("m_cmbTourSplit")->currentData().toInt(), 4);
}

void TestLinkageAlarm::tourCountClamped()
{
    QVERIFY(makeEditor(capsOf(kAllWords), 4, 16));
    auto ext = newRecord();
    ext->tourExValid = 1;
    ext->tourExPresent = 1;
    ext->tourExChannelCount = 100000;   // far beyond the list and the record
    for (int i = 0; i < KAP_MAX_TOUR_CHANNELS; ++i)
        ext->tourExChannels[i] = 3;
    ext->voicePath[0] = 7;   // would read as channel 7 past the list
    m_editor->SetAlarmMessage(ext.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    // The repeated 3s all set the same bit, so the mask is 8. Bit 7 would mean that reading went
    // on into voicePath.
    QCOMPARE(m_editor->WorkingCopy().tourMask[0], 1u << 3);
}

void TestLinkageAlarm::tourSplitBox()
{
    QVERIFY(makeEditor(capsOf(kAllWords), 4, 16));
    m_split.count = 4;
    m_split.codes[0] = 1;
    m_split.codes[1] = 7;   // not offered
    m_split.codes[2] = 1003;
    m_split.codes[3] = 3004;
    auto rec = newRecord();
    rec->tourSplit = 1003;
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    auto* box = part<QComboBox>("m_cmbTourSplit");
    // Three of the four codes get an item. The items follow the order of the codes, so 3004 comes
    // last although 7 was left out before it.
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QString("1 Win"));
    QCOMPARE(box->itemText(2), QString("Composite Win 4"));
    QCOMPARE(box->currentText(), QString("3 Win In 1 Win"));

    rec->tourSplit = 9;   // listed nowhere: no selection, saved as 0
    m_editor->SetAlarmMessage(rec.get());
    m_editor->ShowAlarmMessage();
    QCOMPARE(box->currentIndex(), -1);
    m_editor->SaveAlarmMessage();
    QCOMPARE(rec->tourSplit, 0);
}

void TestLinkageAlarm::voiceFiles()
{
    QVERIFY(makeEditor(capsOf({16}), 0, 1));
    QString longPath = QStringLiteral("/a");
    // U+00E9 takes two bytes in UTF-8, so the path is 2 + 2000 bytes long, more than the field
    // holds.
    for (int i = 0; i < 1000; ++i)
        longPath += QChar(0xE9);
    m_voices = {QStringLiteral("C:\\Audio\\alarm.wav"), QStringLiteral("/mnt/sd/warn.wav"), longPath};
    auto rec = newRecord();
    std::strcpy(rec->voicePath, "/mnt/sd/warn.wav");
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    auto* box = part<QComboBox>("m_cmbVoiceFile");
    // One item for the default voice and three for the files. An item shows just the part after
    // the last separator, be it a slash or a backslash.
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->itemText(0), QString("Default Voice"));
    QCOMPARE(box->itemText(1), QString("alarm.wav"));
    QCOMPARE(box->currentText(), QString("warn.wav"));

    // A path longer than the field is cut before a whole character and ends in NUL.
    box->setCurrentIndex(3);
    m_editor->SaveAlarmMessage();
    QCOMPARE(std::strlen(rec->voicePath), size_t(1694));
    // 1694 bytes are the two of "/a" and 846 characters of two bytes. A cut in the middle of a
    // character would decode to a replacement character and fail here.
    QCOMPARE(QString::fromUtf8(rec->voicePath), longPath.left(2 + 846));

    // Item 0 stands for no file: it is saved as an empty path, and an empty path selects it again
    // when shown.
    box->setCurrentIndex(0);
    m_editor->SaveAlarmMessage();
    QCOMPARE(rec->voicePath[0], '\0');
    m_editor->ShowAlarmMessage();
    QCOMPARE(box->currentIndex(), 0);
}

void TestLinkageAlarm::voiceFilesFromDevice()
{
    EmulatedDeviceFixture device;
    QVERIFY(device.IsLoggedIn());
    // Declared after the fixture, so it is destroyed first, while the emulated device still
    // exists.
    DeviceSdkAdapter adapter;
    QVERIFY(adapter.QueryAudioFiles(device.Login(), m_voices, 3000));
    QVERIFY(!m_voices.isEmpty());
    const QStringList files = m_voices;
    QVERIFY(makeEditor(capsOf({16}), 0, 1));
    m_voices = files;
    auto rec = newRecord();
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    auto* box = part<QComboBox>("m_cmbVoiceFile");
    QCOMPARE(box->count(), files.size() + 1);
    // The full path is kept as item data and is what gets saved; the text is only the short name.
    // Item 0 is the default voice, so the first file of the device is item 1.
    QCOMPARE(box->itemData(1).toString(), files.first());
    QVERIFY(!box->itemText(1).contains('\\'));
    QVERIFY(!box->itemText(1).contains('/'));
    box->setCurrentIndex(1);
    m_editor->SaveAlarmMessage();
    QCOMPARE(QString::fromUtf8(rec->voicePath), files.first());
}

void TestLinkageAlarm::rangesAndCaplessSave()
{
    QVERIFY(makeEditor(capsOf(kAllWords), 4, 16));
    QCOMPARE(part<QSpinBox>("m_spAlarmOutLatch")->minimum(), 1);
    QCOMPARE(part<QSpinBox>("m_spAlarmOutLatch")->maximum(), 300);
    QCOMPARE(part<QSpinBox>("m_spRecordLatch")->maximum(), 300);
    QCOMPARE(part<QSpinBox>("m_spDejitter")->minimum(), 5);
    QCOMPARE(part<QSpinBox>("m_spDejitter")->maximum(), 600);

    auto rec = newRecord();
    m_editor->SetAlarmMessage(rec.get());
    m_editor->InitLinkWidgets();
    m_editor->ShowAlarmMessage();
    QCOMPARE(part<QSpinBox>("m_spRecordLatch")->value(), 10);
    QCOMPARE(part<QSpinBox>("m_spDejitter")->value(), 5);
    part<QSpinBox>("m_spDejitter")->setValue(42);

    // Without link capabilities a save writes nothing.
    m_editor->SetLinkCaps(nullptr);
    const auto before = std::make_unique<tagAlarmMessageInfo>(*rec);
    m_editor->SaveAlarmMessage();
    // The save is refused as a whole: even the edited dejitter time does not reach the record.
    QCOMPARE(std::memcmp(rec.get(), before.get(), sizeof *rec), 0);
    m_editor->SetLinkCaps(&m_caps);
    // The edit was not lost by the refused save. Once the capabilities are back, the same 42 is
    // written.
    m_editor->SaveAlarmMessage();
    QCOMPARE(rec->dejitterTime, 42);
}

// Supplies a main with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLinkageAlarm)
#include "tst_linkage_alarm.moc"
