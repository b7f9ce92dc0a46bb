// Alarm linkage editor: alarm outputs, record, tour, snapshot, PTZ, voice and
// the simple notifications of one rule. It edits a working copy of the rule's
// alarm handling record and writes it back only on SaveAlarmMessage().
#pragma once

#include "AlarmRecords.h"

#include <QButtonGroup>
#include <QStringList>
#include <QWidget>

namespace Ui {
class AlarmMessageForm;
}

class QAlarmMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QAlarmMessageWidget(QWidget* parent = nullptr);
    ~QAlarmMessageWidget() override;

    // Per page; the pointed-to data must outlive the editor's use.
    void SetLinkCaps(tagLinkCaps* caps);
    void SetTourSplitCaps(tagTourSplitCaps* caps);
    void SetVoiceFiles(QStringList* files);
    // A negative alarmOutNum keeps the current number of outputs.
    void SetAlarmOutAndChannelNum(int alarmOutNum, int channelNum);

    // Per rule, in this order: the record (copied into the working copy),
    // the strips the rule offers, the record's values.
    void SetAlarmMessage(tagAlarmMessageInfo* info);
    void InitLinkWidgets();
    void ShowAlarmMessage();
    // At OK: the controls into the working copy, then the copy into the record.
    void SaveAlarmMessage();

    const tagAlarmMessageInfo& WorkingCopy() const { return m_stuAlarmMessage; }
    int CurrentChannelsSet() const { return m_nCurChannelsSet; }
    // Text of a tour split code, or an empty text for a code not offered.
    static QString SplitText(int code);

public slots:
    void ChannelsSetCheckBoxClicked(int id);

private:
    Ui::AlarmMessageForm* ui;
    void InitChannelsSetGroup();
    void ShowChannelsSet(int id, bool show);
    QWidget* ChannelsSetPanel(int id) const;
    void InitTourSplitCombo();
    void InitVoiceFileCombo();
    void UnpackTourChannels();
    void PackTourChannels();

    QButtonGroup m_btgChannelsSet;
    int m_nCurChannelsSet = -1;
    tagLinkCaps* m_pLinkCaps = nullptr;
    tagTourSplitCaps* m_pTourSplitCaps = nullptr;
    QStringList* m_pVoiceFiles = nullptr;
    int m_nAlarmOutNum = 0;
    int m_nChannelNum = 0;
    tagAlarmMessageInfo* m_pAlarmMessage = nullptr;
    tagAlarmMessageInfo m_stuAlarmMessage;
};
