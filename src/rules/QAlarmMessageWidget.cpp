/*
 * Moves one rule's alarm linkage settings between a record and the form's controls, by way of
 * m_stuAlarmMessage. SetAlarmMessage() copies the record in, InitLinkWidgets() shows the strips
 * the caps offer and refills the combos, ShowAlarmMessage() fills the controls, and
 * SaveAlarmMessage() collects them. The channel panels hold pointers into the masks of the working
 * copy, so their clicks change it at once, while check boxes, spin boxes and combos are read only
 * at the save. InitLinkWidgets() has to run before ShowAlarmMessage(), which finds combo entries
 * by their data and needs the rebuilt channel boxes.
 */
#include "QAlarmMessageWidget.h"
#include "ui_QAlarmMessageWidget.h"

#include <QFileInfo>

#include <cstring>

QAlarmMessageWidget::QAlarmMessageWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::AlarmMessageForm)
{
    // With the copy all zero, WorkingCopy() or a show before the first SetAlarmMessage() sees
    // empty masks and disabled switches.
    std::memset(static_cast<void*>(&m_stuAlarmMessage), 0, sizeof m_stuAlarmMessage);
    ui->setupUi(this);
    for (QCheckBox* box : {ui->m_ckAlarmOutChlSet, ui->m_ckRecordChlSet, ui->m_ckTourChlSet, ui->m_ckSnapshotChlSet,
                           ui->m_ckPtzLinkChlSet})
        box->setProperty("SetChannel", true);
    InitChannelsSetGroup();
}

QAlarmMessageWidget::~QAlarmMessageWidget()
{
    delete ui;
}

// An unlisted code yields an empty text, which InitTourSplitCombo() takes as the sign to leave it
// out, so a new split code needs a case here before it can be selected.
QString QAlarmMessageWidget::SplitText(int code)
{
    switch (code) {
    case 1: return tr("1 Win");
    case 2: return tr("2 Win");
    case 4: return tr("4 Win");
    case 6: return tr("6 Win");
    case 8: return tr("8 Win");
    case 9: return tr("9 Win");
    case 12: return tr("12 Win");
    case 16: return tr("16 Win");
    case 20: return tr("20 Win");
    case 25: return tr("25 Win");
    case 36: return tr("36 Win");
    case 64: return tr("64 Win");
    case 144: return tr("144 Win");
    case 1001: return tr("1 Win In 1 Win");
    case 1003: return tr("3 Win In 1 Win");
    case 2000: return tr("Free Win");
    case 3001: return tr("Composite Win 1");
    case 3004: return tr("Composite Win 4");
    default: return QString();
    }
}

// Only the pointer is kept. While it is null, InitLinkWidgets() and SaveAlarmMessage() return at
// once and the rule's record stays untouched.
void QAlarmMessageWidget::SetLinkCaps(tagLinkCaps* caps)
{
    m_pLinkCaps = caps;
}

void QAlarmMessageWidget::SetTourSplitCaps(tagTourSplitCaps* caps)
{
    m_pTourSplitCaps = caps;
}

void QAlarmMessageWidget::SetVoiceFiles(QStringList* files)
{
    m_pVoiceFiles = files;
}

// The numbers reach the panels only at the next InitLinkWidgets(), which builds the boxes from
// them; SaveAlarmMessage() also stores them as the record's counts.
void QAlarmMessageWidget::SetAlarmOutAndChannelNum(int alarmOutNum, int channelNum)
{
    if (alarmOutNum >= 0)
        m_nAlarmOutNum = alarmOutNum;
    m_nChannelNum = channelNum;
}

// The address is remembered for the write-back. The working copy is overwritten in place, so mask
// pointers already held by the panels stay valid, but the controls show the new values only after
// ShowAlarmMessage(). With null the copy is zeroed and a later save has no record to write to.
void QAlarmMessageWidget::SetAlarmMessage(tagAlarmMessageInfo* info)
{
    m_pAlarmMessage = info;
    if (info)
        m_stuAlarmMessage = *info;
    else
        std::memset(static_cast<void*>(&m_stuAlarmMessage), 0, sizeof m_stuAlarmMessage);
}

// The ids given here are the same ones ChannelsSetPanel() maps to panels, so both must change
// together.
void QAlarmMessageWidget::InitChannelsSetGroup()
{
    // An exclusive group would not let the user uncheck the open box, and folding a panel away
    // needs that. ChannelsSetCheckBoxClicked() keeps a single panel open instead.
    m_btgChannelsSet.setExclusive(false);
    m_btgChannelsSet.addButton(ui->m_ckAlarmOutChlSet, 0);
    m_btgChannelsSet.addButton(ui->m_ckRecordChlSet, 1);
    m_btgChannelsSet.addButton(ui->m_ckTourChlSet, 2);
    m_btgChannelsSet.addButton(ui->m_ckSnapshotChlSet, 3);
    m_btgChannelsSet.addButton(ui->m_ckPtzLinkChlSet, 4);
    // idClicked comes from clicks, not from setChecked(), so the handler and ShowAlarmMessage()
    // can change the boxes without calling it again.
    connect(&m_btgChannelsSet, &QButtonGroup::idClicked, this,
            &QAlarmMessageWidget::ChannelsSetCheckBoxClicked);
}

QWidget* QAlarmMessageWidget::ChannelsSetPanel(int id) const
{
    switch (id) {
    case 0: return ui->m_widAlarmOutChlSet;
    case 1: return ui->m_widRecordChlSet;
    case 2: return ui->m_widTourChlSet;
    case 3: return ui->m_widSnapeshotChlSet;
    case 4: return ui->m_widPtzLinkChlSet;
    default: return nullptr;
    }
}

// The id -1 addresses all five panels; any other id without a panel is ignored.
void QAlarmMessageWidget::ShowChannelsSet(int id, bool show)
{
    if (id == -1) {
        for (int i = 0; i < 5; ++i)
            ChannelsSetPanel(i)->setVisible(show);
    } else if (QWidget* panel = ChannelsSetPanel(id)) {
        panel->setVisible(show);
    }
}

// Keeps at most one channel panel unfolded. With panel 1 open, a click on box 3 unchecks box 1,
// hides its panel, shows panel 3 and stores 3; a second click on box 3 hides that panel and stores
// -1.
void QAlarmMessageWidget::ChannelsSetCheckBoxClicked(int id)
{
    QAbstractButton* box = m_btgChannelsSet.button(id);
    if (!box)
        return;
    if (m_nCurChannelsSet >= 0 && m_nCurChannelsSet != id) {
        m_btgChannelsSet.button(m_nCurChannelsSet)->setChecked(false);
        ShowChannelsSet(m_nCurChannelsSet, false);
    }
    const bool open = box->isChecked();
    ShowChannelsSet(id, open);
    m_nCurChannelsSet = open ? id : -1;
}

void QAlarmMessageWidget::InitTourSplitCombo()
{
    ui->m_cmbTourSplit->clear();
    if (!m_pTourSplitCaps || m_pTourSplitCaps->count <= 0)
        return;
    // The count comes with the caps, so it is limited to the size of the codes array before
    // indexing.
    const int count = qMin(m_pTourSplitCaps->count, KAP_MAX_TOUR_SPLITS);
    for (int i = 0; i < count; ++i) {
        const int code = m_pTourSplitCaps->codes[i];
        const QString text = SplitText(code);
        // The code travels as item data, because the position in the box shifts whenever an
        // unknown code is skipped.
        if (!text.isEmpty())
            ui->m_cmbTourSplit->addItem(text, code);
    }
}

void QAlarmMessageWidget::InitVoiceFileCombo()
{
    ui->m_cmbVoiceFile->clear();
    if (!m_pVoiceFiles)
        return;
    ui->m_cmbVoiceFile->addItem(tr("Default Voice"), QString());
    // Devices may list paths with either separator; the name is the last part.
    for (const QString& path : *m_pVoiceFiles) {
        // The later of the two separators wins: in "a\b/c.wav" they stand at 1 and 3, so the text
        // is "c.wav". The full path stays in the item data, which keeps files of the same name in
        // different folders apart.
        const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        ui->m_cmbVoiceFile->addItem(cut >= 0 ? path.mid(cut + 1) : QFileInfo(path).fileName(), path);
    }
}

void QAlarmMessageWidget::InitLinkWidgets()
{
    if (!m_pLinkCaps)
        return;
    InitTourSplitCombo();
    InitVoiceFileCombo();

    // One row per strip that uses the plain channel panel. The alarm output strip counts outputs,
    // the other three count channels.
    struct Strip {
        bool offered;
        QWidget* background;
        QChannelsSetWidget* panel;
        int boxes;
    };
    const tagLinkCaps& caps = *m_pLinkCaps;
    const Strip strips[] = {
        {caps.alarmOut != 0, ui->m_widAlarmOutBG, ui->m_widAlarmOutChlSet, m_nAlarmOutNum},
        {caps.record != 0, ui->m_widRecordBG, ui->m_widRecordChlSet, m_nChannelNum},
        {caps.tour != 0, ui->m_widTourBG, ui->m_widTourChlSet, m_nChannelNum},
        {caps.snapshot != 0, ui->m_widSnapshotBG, ui->m_widSnapeshotChlSet, m_nChannelNum},
    };
    for (const Strip& s : strips) {
        s.background->setVisible(s.offered);
        s.panel->setVisible(s.offered);
        // Must precede GetHeight(), which returns the height worked out while the boxes are built.
        // The rebuilt boxes are unchecked, and a strip that is not offered gets none.
        s.panel->SetChannelNum(s.offered ? s.boxes : 0);
        s.panel->setMinimumHeight(s.panel->GetHeight());
    }

    // The PTZ strip is handled apart because its panel edits links instead of a channel mask and
    // has its own count and height calls.
    const bool ptz = caps.ptzLink != 0;
    ui->m_widPtzLinkBG->setVisible(ptz);
    ui->m_widPtzLinkChlSet->setVisible(ptz);
    ui->m_widPtzLinkChlSet->SetLinkChannelCount(ptz ? m_nChannelNum : 0);
    ui->m_widPtzLinkChlSet->setFixedHeight(ui->m_widPtzLinkChlSet->GetViewHeight());

    ui->m_widVoiceBG->setVisible(caps.voice != 0);
    ui->m_ckMessageEnable->setVisible(caps.message != 0);
    ui->m_ckMailEnable->setVisible(caps.mail != 0);
    ui->m_ckBeepEnable->setVisible(caps.beep != 0);
    ui->m_ckTipEnable->setVisible(caps.tip != 0);
    ui->m_ckMMSEnable->setVisible(caps.mms != 0);
    ui->m_labDejitter->setVisible(caps.dejitter != 0);
    ui->m_spDejitter->setVisible(caps.dejitter != 0);
    ui->m_labDejitterSecond->setVisible(caps.dejitter != 0);
}

// Turns the tour channel list into bits of tourMask, the form the panel edits. Channel 37 becomes
// bit 5 of word 1; bits already set stay set.
void QAlarmMessageWidget::UnpackTourChannels()
{
    tagAlarmMessageInfo& a = m_stuAlarmMessage;
    a.tourEnable = a.tourExEnable;
    a.tourSplit = a.tourExSplit;
    // The device's count is clamped to the list it stands for.
    const int count = qBound(0, a.tourExChannelCount, KAP_MAX_TOUR_CHANNELS);
    for (int i = 0; i < count; ++i) {
        const int c = a.tourExChannels[i];
        // A channel number outside the mask would index past its words, so it is skipped.
        if (c >= 0 && c < KAP_MASK_CHANNELS)
            a.tourMask[c / 32] |= 1u << (c % 32);
    }
}

// Reverse of UnpackTourChannels(): bits 0 and 37 give the list 0, 37 with a count of 2. The list
// comes out in ascending order and stops at KAP_MAX_TOUR_CHANNELS; entries behind the count are
// not cleared, so readers must go by tourExChannelCount.
void QAlarmMessageWidget::PackTourChannels()
{
    tagAlarmMessageInfo& a = m_stuAlarmMessage;
    a.tourExPresent = 1;
    a.tourExEnable = a.tourEnable;
    a.tourExSplit = a.tourSplit;
    int count = 0;
    for (int c = 0; c < KAP_MASK_CHANNELS && count < KAP_MAX_TOUR_CHANNELS; ++c)
        if (a.tourMask[c / 32] & (1u << (c % 32)))
            a.tourExChannels[count++] = c;
    a.tourExChannelCount = count;
}

void QAlarmMessageWidget::ShowAlarmMessage()
{
    tagAlarmMessageInfo& a = m_stuAlarmMessage;
    for (QAbstractButton* box : m_btgChannelsSet.buttons())
        box->setChecked(false);
    // Unchecking the boxes above does not run the click handler, so the panels and the stored id
    // are reset by hand.
    ShowChannelsSet(-1, false);
    m_nCurChannelsSet = -1;

    ui->m_ckAlarmOutEnable->setChecked(a.alarmOutEnable != 0);
    ui->m_spAlarmOutLatch->setValue(a.alarmOutLatch);
    // The panel receives the address of the working copy's mask and writes clicks straight into
    // it, which is why SaveAlarmMessage() never asks the panels for their masks.
    ui->m_widAlarmOutChlSet->SetChannelMask(a.alarmOutMask, KAP_MASK_WORDS);
    ui->m_widAlarmOutChlSet->ShowChannelMask();

    ui->m_ckRecordEnable->setChecked(a.recordEnable != 0);
    ui->m_spRecordLatch->setValue(a.recordLatch);
    ui->m_widRecordChlSet->SetChannelMask(a.recordMask, KAP_MASK_WORDS);
    ui->m_widRecordChlSet->ShowChannelMask();

    // Has to come before the tour controls are filled, since it replaces the switch and the split
    // and adds to the mask they show.
    if (a.tourExValid != 0 && a.tourExPresent > 0)
        UnpackTourChannels();
    ui->m_ckTourEnable->setChecked(a.tourEnable != 0);
    // For a split code that is not in the box findData() gives -1, which clears the selection; a
    // save then stores 0.
    ui->m_cmbTourSplit->setCurrentIndex(ui->m_cmbTourSplit->findData(int(a.tourSplit)));
    ui->m_widTourChlSet->SetChannelMask(a.tourMask, KAP_MASK_WORDS);
    ui->m_widTourChlSet->ShowChannelMask();

    ui->m_ckSnapshotEnable->setChecked(a.snapshotEnable != 0);
    ui->m_widSnapeshotChlSet->SetChannelMask(a.snapshotMask, KAP_MASK_WORDS);
    ui->m_widSnapeshotChlSet->ShowChannelMask();

    ui->m_ckPtzLinkEnable->setChecked(a.ptzLinkEnable != 0);
    ui->m_widPtzLinkChlSet->SetLinks(a.ptzLinks, a.ptzLinkCount);
    ui->m_widPtzLinkChlSet->ShowLinks();

    ui->m_ckVoiceEnable->setChecked(a.voiceEnable != 0);
    // The length is bounded by the field, so a path that fills it without a terminator is still
    // read within its limits.
    const QString voice = QString::fromUtf8(a.voicePath, int(strnlen(a.voicePath, sizeof a.voicePath)));
    ui->m_cmbVoiceFile->setCurrentIndex(ui->m_cmbVoiceFile->findData(voice));

    ui->m_ckMessageEnable->setChecked(a.messageEnable != 0);
    ui->m_ckMailEnable->setChecked(a.mailEnable != 0);
    ui->m_ckBeepEnable->setChecked(a.beepEnable != 0);
    ui->m_ckTipEnable->setChecked(a.tipEnable != 0);
    ui->m_ckMMSEnable->setChecked(a.mmsEnable != 0);
    ui->m_spDejitter->setValue(a.dejitterTime);
}

namespace {
// Copies the UTF-8 form of text into field: at most size - 1 bytes, cut
// before a character that would not fit, zero-filled to the end.
void copyPath(const QString& text, char* field, size_t size)
{
    const QByteArray bytes = text.toUtf8();
    // One byte is kept for the terminator, so size must be at least 1. With size 5 and "abcé"
    // (five bytes) n starts at 4, byte 4 is the second half of "é", n drops to 3, and only "abc"
    // is copied.
    size_t n = qMin(size_t(bytes.size()), size - 1);
    while (n > 0 && n < size_t(bytes.size()) && (uchar(bytes.at(int(n))) & 0xC0) == 0x80)
        --n;
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), n);
}
}  // namespace

// Collects the controls into the working copy in three steps: validity flags from the caps, values
// from the controls, then the tour list, PTZ links and voice path.
void QAlarmMessageWidget::SaveAlarmMessage()
{
    if (!m_pLinkCaps)
        return;
    const tagLinkCaps& caps = *m_pLinkCaps;
    tagAlarmMessageInfo& a = m_stuAlarmMessage;
    a.channelCount = m_nChannelNum;
    a.alarmOutCount = m_nAlarmOutNum;

    // Reduces a cap word to 0 or 1 before it is used as a fill byte; a raw 256 would reach
    // memset() as 0 and read as not offered.
    auto flag = [](int32_t word) -> uint8_t { return word != 0 ? 1 : 0; };
    std::memset(a.recordValid, flag(caps.record), sizeof a.recordValid);
    std::memset(a.alarmOutValid, flag(caps.alarmOut), sizeof a.alarmOutValid);
    std::memset(a.ptzLinkValid, flag(caps.ptzLink), sizeof a.ptzLinkValid);
    std::memset(a.tourValid, flag(caps.tour), sizeof a.tourValid);
    a.tourExValid = flag(caps.tour);
    std::memset(a.snapshotValid, flag(caps.snapshot), sizeof a.snapshotValid);
    a.tipValid = flag(caps.tip);
    a.mailValid = flag(caps.mail);
    a.messageValid = flag(caps.message);
    a.beepValid = flag(caps.beep);
    std::memset(a.voiceValid, flag(caps.voice), sizeof a.voiceValid);
    a.dejitterValid = flag(caps.dejitter);
    a.mmsValid = flag(caps.mms);

    // Controls hidden by InitLinkWidgets() are read as well. ShowAlarmMessage() has filled them
    // regardless of the caps, so it must have run for this rule, or values of the former one would
    // be stored.
    a.alarmOutEnable = ui->m_ckAlarmOutEnable->isChecked() ? 1 : 0;
    a.alarmOutLatch = ui->m_spAlarmOutLatch->value();
    a.recordEnable = ui->m_ckRecordEnable->isChecked() ? 1 : 0;
    a.recordLatch = ui->m_spRecordLatch->value();
    a.tourEnable = ui->m_ckTourEnable->isChecked() ? 1 : 0;
    a.tourSplit = ui->m_cmbTourSplit->currentIndex() >= 0 ? ui->m_cmbTourSplit->currentData().toInt() : 0;
    a.snapshotEnable = ui->m_ckSnapshotEnable->isChecked() ? 1 : 0;
    a.ptzLinkEnable = ui->m_ckPtzLinkEnable->isChecked() ? 1 : 0;
    a.voiceEnable = ui->m_ckVoiceEnable->isChecked() ? 1 : 0;
    a.messageEnable = ui->m_ckMessageEnable->isChecked() ? 1 : 0;
    a.mailEnable = ui->m_ckMailEnable->isChecked() ? 1 : 0;
    a.beepEnable = ui->m_ckBeepEnable->isChecked() ? 1 : 0;
    a.tipEnable = ui->m_ckTipEnable->isChecked() ? 1 : 0;
    a.mmsEnable = ui->m_ckMMSEnable->isChecked() ? 1 : 0;
    a.dejitterTime = ui->m_spDejitter->value();

    // Copies tourEnable and tourSplit into the tourEx fields, so it has to follow their assignment
    // above.
    PackTourChannels();
    int linkCount = a.ptzLinkCount;
    ui->m_widPtzLinkChlSet->SaveLinks(a.ptzLinks, &linkCount);
    a.ptzLinkCount = linkCount;

    const QString voice =
        ui->m_cmbVoiceFile->currentIndex() >= 0 ? ui->m_cmbVoiceFile->currentData().toString() : QString();
    copyPath(voice, a.voicePath, sizeof a.voicePath);

    // The single place where the rule's record is written, in one assignment after everything has
    // been collected.
    if (m_pAlarmMessage)
        *m_pAlarmMessage = a;
}
