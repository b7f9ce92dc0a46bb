#include "QKapATMConfigWidget.h"

#include "QRuleConfigDialog.h"

#include <QPushButton>

namespace {
const char* const kDiagnosisScene = "VideoDiagnosis";
}  // namespace

QKapATMConfigWidget::QKapATMConfigWidget(QWidget* parent) : QKapConfigWidget(parent) {}

void QKapATMConfigWidget::InitUI()
{
    QKapConfigWidget::InitUI();
    // The file buttons are not offered on this page.
    for (const char* name : {"m_btnImportConfiguration", "m_btnExportConfiguration"})
        if (auto* button = m_pUiWidget->findChild<QPushButton*>(QLatin1String(name)))
            button->hide();
}

bool QKapATMConfigWidget::LoadDeviceCapability()
{
    // The event handler capabilities as the full record (the ten-word query
    // widened, or the second query when the first is not answered).
    if (!LoadAnalyseCaps(0, m_pCaps.get(), &m_strCapsText, KapCapsWait)
        || !LoadEventHandlerCaps(1, &m_eventCaps, &m_strEventCapsText, KapCapsWait, &m_eventCaps27)
        || !LoadSplitCaps(2, m_eventCaps27.tour != 0, &m_linkage, &m_strSplitCapsText, KapCapsWait))
        return false;
    m_lstLinkageNames.clear();
    if (m_eventCaps27.voice != 0 && !m_device.QueryAudioFiles(long(m_lLoginHandle), m_lstLinkageNames, KapCapsWait))
        return false;
    return true;
}

void QKapATMConfigWidget::ShowCapability()
{
    QKapConfigWidget::ShowCapability();
    if (m_pRuleDialog)
        m_pRuleDialog->SetLinkCapsRecord(reinterpret_cast<const int*>(&m_eventCaps27), &m_splitCaps,
                                         &m_lstLinkageNames);
}

tagSceneCaps* QKapATMConfigWidget::FindSceneCaps(const QByteArray& key) const
{
    if (key == kDiagnosisScene)
        return nullptr;
    return QKapConfigWidget::FindSceneCaps(key);
}

bool QKapATMConfigWidget::EndsSceneList(const QByteArray& key) const
{
    return key == kDiagnosisScene;
}
