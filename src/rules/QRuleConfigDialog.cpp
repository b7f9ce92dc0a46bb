/*
 * Hosts three editors on the tabs of a form loaded at run time and passes the page's records on to
 * them. InitUI must succeed first, because a setter passes nothing on while its editor is missing
 * and does not repeat the call later. For each rule the setters hand over the records,
 * InitRuleConfig fills the editors, and on_m_btnOK_clicked checks them all and then saves them.
 * The link capabilities decide which pages have a tab, but a page without a tab is still loaded,
 * checked and saved.
 */
#include "QRuleConfigDialog.h"

#include <QTabWidget>

#include <cstring>

#include "QAlarmMessageWidget.h"
#include "QRuleParamConfigWidget.h"
#include "QTimeSettingWidget.h"

QRuleConfigDialog::QRuleConfigDialog(QWidget* parent)
    : KapFormDialog(parent)
{
    std::memset(&m_stuLinkCaps, 0, sizeof(m_stuLinkCaps));
    // Points at the dialog's own record, so the link capabilities outlive a reload of the form.
    m_pLinkCaps = &m_stuLinkCaps;
}

QRuleConfigDialog::~QRuleConfigDialog() = default;

void QRuleConfigDialog::SetViewStyle(QString stylePath, QString styleSheet)
{
    if (InitUI(stylePath))
        setStyleSheet(styleSheet);
}

// These pointers lead into the form and must be cleared with it; IsValid and the setters take null
// to mean that there is no editor.
void QRuleConfigDialog::ClearForm()
{
    DropDialogForm();
    m_tabRuleConfigWidget = nullptr;
    m_wParamConfig = m_wTimeSetting = m_wAlarmMessage = nullptr;
    m_widRuleParamConfig = nullptr;
    m_widTimeSetting = nullptr;
    m_widAlarmMessage = nullptr;
}

bool QRuleConfigDialog::InitUI(QString stylePath)
{
    ClearForm();
    if (!LoadDialogForm(stylePath, QStringLiteral("QRuleConfigWidget.ui")))
        return false;
    m_tabRuleConfigWidget = m_pForm->findChild<QTabWidget*>("m_tabRuleConfigWidget");
    m_wParamConfig = m_pForm->findChild<QWidget*>("m_wParamConfig");
    m_wTimeSetting = m_pForm->findChild<QWidget*>("m_wTimeSetting");
    m_wAlarmMessage = m_pForm->findChild<QWidget*>("m_wAlarmMessage");
    m_widRuleParamConfig = m_pForm->findChild<QRuleParamConfigWidget*>("m_widRuleParamConfig");
    m_widTimeSetting = m_pForm->findChild<QTimeSettingWidget*>("m_widTimeSetting");
    m_widAlarmMessage = m_pForm->findChild<QAlarmMessageWidget*>("m_widAlarmMessage");
    if (!IsValid())
        return false;
    // Connects on_m_btnOK_clicked by its name, so it has to wait until the form's children exist,
    // and the form's button must be called m_btnOK.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QRuleConfigDialog::IsValid() const
{
    return m_pForm && m_labTitleBar && m_tabRuleConfigWidget && m_wParamConfig && m_wTimeSetting
        && m_wAlarmMessage && m_widRuleParamConfig && m_widTimeSetting && m_widAlarmMessage
        && m_widTimeSetting->IsValid();
}

void QRuleConfigDialog::SetKapConfigType(int type)
{
    if (m_widRuleParamConfig)
        m_widRuleParamConfig->SetKapConfigType(type);
}

void QRuleConfigDialog::SetAnalyseCaps(tagSceneCaps* caps)
{
    if (m_widRuleParamConfig)
        m_widRuleParamConfig->SetAnalyseCaps(caps);
}

void QRuleConfigDialog::SetTimeSectionNum(int count)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetTimeSectionNum(count);
}

void QRuleConfigDialog::SetAlarmOutAndChannelNum(int alarmOutNum, int channelNum)
{
    if (m_widAlarmMessage)
        m_widAlarmMessage->SetAlarmOutAndChannelNum(alarmOutNum, channelNum);
}

// deviceCaps must hold at least ten words. Null keeps the capabilities set before, but the tabs
// are still rebuilt.
void QRuleConfigDialog::SetLinkCaps(const int* deviceCaps, void* tourSplitCaps)
{
    if (deviceCaps && m_pLinkCaps) {
        // The device record's ten words, widened: its alarm output word also
        // offers the message notification.
        std::memset(m_pLinkCaps, 0, sizeof(tagLinkCaps));
        // Relies on tagLinkCaps starting with the same ten words in the same order; the memset
        // leaves the rest zero.
        std::memcpy(m_pLinkCaps, deviceCaps, 10 * sizeof(int32_t));
        m_pLinkCaps->message = deviceCaps[2];
    }
    UpdateLinkTabs();
    if (m_widAlarmMessage) {
        m_widAlarmMessage->SetLinkCaps(m_pLinkCaps);
        m_widAlarmMessage->SetTourSplitCaps(static_cast<tagTourSplitCaps*>(tourSplitCaps));
        m_widAlarmMessage->SetVoiceFiles(nullptr);
    }
}

// Takes a complete tagLinkCaps, so unlike in SetLinkCaps the message word comes from the record
// itself, and voice files are passed on.
void QRuleConfigDialog::SetLinkCapsRecord(const int* record, void* tourSplitCaps, void* voiceFiles)
{
    if (record && m_pLinkCaps)
        std::memcpy(m_pLinkCaps, record, sizeof(tagLinkCaps));
    UpdateLinkTabs();
    if (m_widAlarmMessage) {
        m_widAlarmMessage->SetLinkCaps(m_pLinkCaps);
        m_widAlarmMessage->SetTourSplitCaps(static_cast<tagTourSplitCaps*>(tourSplitCaps));
        m_widAlarmMessage->SetVoiceFiles(static_cast<QStringList*>(voiceFiles));
    }
}

// ruleRecord is the record's address as an integer. An accepted OK writes through it, so the
// record must live until the dialog closes.
void QRuleConfigDialog::SetRuleParamInfo(int capsIndex, qulonglong ruleType, qint64 ruleRecord)
{
    if (m_widRuleParamConfig)
        m_widRuleParamConfig->SetRuleParamInfo(capsIndex, ruleType, ruleRecord);
}

void QRuleConfigDialog::SetTimeSections(void* sections, int days, int sectionsPerDay)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetTimeSections(static_cast<tagTimeSection*>(sections), days, sectionsPerDay);
}

void QRuleConfigDialog::SetAlarmMessage(void* record)
{
    if (m_widAlarmMessage)
        m_widAlarmMessage->SetAlarmMessage(static_cast<tagAlarmMessageInfo*>(record));
}

void QRuleConfigDialog::SetPasteRules(QList<void*> rules)
{
    if (!m_widTimeSetting)
        return;
    QList<tagRuleInfo*> list;
    for (void* rule : std::as_const(rules))
        list.append(static_cast<tagRuleInfo*>(rule));
    m_widTimeSetting->SetPasteRules(list);
}

void QRuleConfigDialog::InitRuleConfig()
{
    if (!IsValid())
        return;
    // Rows, lists and ranges have to be set up before the load, which ticks list items and clamps
    // values to those ranges.
    m_widRuleParamConfig->InitRuleParamUI();
    m_widRuleParamConfig->LoadRuleParam();
    // The index is -1 when an earlier rule took the page off, so the page is neither inserted nor
    // removed twice.
    const int paramIndex = m_tabRuleConfigWidget->indexOf(m_wParamConfig);
    if (m_widRuleParamConfig->HasRuleParam()) {
        if (paramIndex < 0)
            m_tabRuleConfigWidget->insertTab(0, m_wParamConfig, tr("Parameters Configuration"));
    } else if (paramIndex >= 0) {
        m_tabRuleConfigWidget->removeTab(paramIndex);
    }

    m_widTimeSetting->ShowTimeSections();
    m_widAlarmMessage->InitLinkWidgets();
    m_widAlarmMessage->ShowAlarmMessage();
    m_tabRuleConfigWidget->setCurrentIndex(0);
}

void QRuleConfigDialog::UpdateLinkTabs()
{
    if (!m_pLinkCaps || !m_tabRuleConfigWidget)
        return;
    // Both pages are taken off and added again, which keeps their order and avoids duplicates.
    // removeTab does not delete a page, so the pointers stay valid.
    for (QWidget* page : {m_wTimeSetting, m_wAlarmMessage}) {
        const int index = m_tabRuleConfigWidget->indexOf(page);
        if (index >= 0)
            m_tabRuleConfigWidget->removeTab(index);
    }
    const tagLinkCaps& caps = *m_pLinkCaps;
    if (caps.timeSection)
        m_tabRuleConfigWidget->addTab(m_wTimeSetting, tr("Time Setting"));
    const bool linkage = caps.record || caps.alarmOut || caps.ptzLink || caps.snapshot || caps.mail
        || caps.beep || caps.dejitter || caps.tip || caps.tour || caps.message;
    if (linkage)
        m_tabRuleConfigWidget->addTab(m_wAlarmMessage, tr("Alarm Message"));
}

void QRuleConfigDialog::on_m_btnOK_clicked()
{
    if (!IsValid())
        return;
    // Every check first: a refused OK writes nothing.
    if (!m_widRuleParamConfig->CheckRuleParam())
        return;
    if (!m_widTimeSetting->CheckTimeSections(true))
        return;
    m_widRuleParamConfig->SaveRuleParam();
    // The working schedule, then the pastes into other rules.
    m_widTimeSetting->SaveTimeSections();
    m_widAlarmMessage->SaveAlarmMessage();
    accept();
}

void QRuleConfigDialog::DiscardEdits()
{
    if (m_widTimeSetting)
        m_widTimeSetting->DiscardPastedRules();
}
