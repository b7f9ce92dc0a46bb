/*
 * Hosts two editors in one stacked widget and sends show, check and save to the one m_nConfigMode
 * selects. LoadUI() has to succeed first, because the setters drop their data while the editor
 * pointers are null. The caller then sets the mode, hands over the data and calls ShowConfig(); OK
 * checks, saves and accepts.
 */
#include "QConfigDialog.h"

#include <QStackedWidget>

#include "QLaneParamConfigWidget.h"
#include "QTimeSettingWidget.h"

namespace {

// The page of the stacked widget that holds editor (the editor itself when
// the form makes it a page).
QWidget* StackPageOf(QStackedWidget* stack, QWidget* editor)
{
    QWidget* w = editor;
    // Climbs until the parent is the stack, because setCurrentWidget() accepts only a direct page.
    // An editor outside the stack ends in null, and ShowConfig() then leaves the page as it is.
    while (w && w->parentWidget() != stack)
        w = w->parentWidget();
    return w;
}

} // namespace

QConfigDialog::QConfigDialog(QWidget* parent)
    : KapFormDialog(parent)
{
}

QConfigDialog::~QConfigDialog() = default;

void QConfigDialog::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    LoadUI(stylePath);
    setStyleSheet(styleSheet);
}

bool QConfigDialog::LoadUI(const QString& stylePath)
{
    // Cleared before loading, so that a failed load leaves IsValid() false instead of keeping
    // pointers from an earlier form.
    m_stackedConfigWidget = nullptr;
    m_widTimeSetting = nullptr;
    m_widLaneParamConfig = nullptr;
    if (!LoadDialogForm(stylePath, QStringLiteral("QConfigWidget.ui")))
        return false;
    m_stackedConfigWidget = m_pForm->findChild<QStackedWidget*>("m_stackedConfigWidget");
    m_widTimeSetting = m_pForm->findChild<QTimeSettingWidget*>("m_widTimeSetting");
    m_widLaneParamConfig = m_pForm->findChild<QLaneParamConfigWidget*>("m_widLaneParamConfig");
    if (!IsValid())
        return false;
    // Connects on_m_btnOK_clicked() through the object name m_btnOK, so renaming the button in the
    // form breaks the link.
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QConfigDialog::IsValid() const
{
    return m_pForm && m_labTitleBar && m_stackedConfigWidget && m_widTimeSetting
        && m_widLaneParamConfig && m_widTimeSetting->IsValid() && m_widLaneParamConfig->IsValid();
}

void QConfigDialog::SetConfigMode(int mode)
{
    m_nConfigMode = mode;
}

QWidget* QConfigDialog::GetConfigWidget(int index) const
{
    if (index == 0)
        return m_widTimeSetting;
    if (index == 1)
        return m_widLaneParamConfig;
    return nullptr;
}

void QConfigDialog::SetTimeSectionNum(int count)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetTimeSectionNum(count);
}

// The void pointer is cast without a check: it must point to tagTimeSection entries laid out as
// the two counts state.
void QConfigDialog::SetTimeSections(void* sections, int days, int sectionsPerDay)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetTimeSections(static_cast<tagTimeSection*>(sections), days, sectionsPerDay);
}

void QConfigDialog::SetPasteRules(QList<tagRuleInfo*> rules)
{
    if (m_widTimeSetting)
        m_widTimeSetting->SetPasteRules(rules);
}

// Switches the page and refills the editor from its data, so the data must be set beforehand.
// Modes other than 0 and 1 change nothing.
void QConfigDialog::ShowConfig()
{
    if (!IsValid())
        return;
    if (m_nConfigMode == 0) {
        if (QWidget* page = StackPageOf(m_stackedConfigWidget, m_widTimeSetting))
            m_stackedConfigWidget->setCurrentWidget(page);
        m_widTimeSetting->ShowTimeSections();
    } else if (m_nConfigMode == 1) {
        if (QWidget* page = StackPageOf(m_stackedConfigWidget, m_widLaneParamConfig))
            m_stackedConfigWidget->setCurrentWidget(page);
        m_widLaneParamConfig->ShowLaneParam();
    }
}

// A mode without an editor passes, so OK then just closes the dialog.
bool QConfigDialog::CheckConfig()
{
    if (m_nConfigMode == 0)
        return m_widTimeSetting && m_widTimeSetting->CheckTimeSections(true);
    if (m_nConfigMode == 1)
        return m_widLaneParamConfig && m_widLaneParamConfig->CheckLaneParam();
    return true;
}

void QConfigDialog::on_m_btnOK_clicked()
{
    if (!IsValid())
        return;
    if (!CheckConfig())
        return;   // the editor has warned; nothing is written
    if (m_nConfigMode == 0) {
        // The working schedule, then the pastes into other rules.
        m_widTimeSetting->SaveTimeSections();
    } else if (m_nConfigMode == 1) {
        m_widLaneParamConfig->SaveLaneParam();
    }
    // Comes last, so whoever reacts to the accepted dialog finds the data already written.
    accept();
}

// Only the schedule editor holds pastes to drop; the lane editor writes nothing before
// SaveLaneParam().
void QConfigDialog::DiscardEdits()
{
    if (m_widTimeSetting)
        m_widTimeSetting->DiscardPastedRules();
}
