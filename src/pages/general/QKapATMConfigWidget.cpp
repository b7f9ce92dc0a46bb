#include "QKapATMConfigWidget.h"

#include "QKapPageServices.h"
#include "QRuleConfigDialog.h"

#include <QPushButton>
#include <cstring>

namespace {
constexpr int kCapsWait = 1000;
constexpr int kStepAnalyseCaps = 4;
constexpr int kStepAlarmCaps = 6;
constexpr int kStepSplitCaps = 7;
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
    const long login = long(m_lLoginHandle);
    int error = 0;
    SetCurrentInfoState(kStepAnalyseCaps, true, 0);
    if (m_device.GetDevCaps(login, "devVideoAnalyse.getCaps", m_nChannel, m_pCaps.get(),
                            int(sizeof(tagVideoAnalyseCaps)), &error, kCapsWait) < 1)
        return false;
    m_strCapsText = m_device.LastResponseText();

    // The event handler capabilities: the ten-word query widened, or the
    // full record from the second query when the first is not answered.
    SetCurrentInfoState(kStepAlarmCaps, true, 1);
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_eventCaps27 = tagLinkCaps{};
    int result = m_device.GetDevCaps(login, "capsManager.get&EventManagerEventHandler", m_nChannel, &m_eventCaps,
                                     int(sizeof(m_eventCaps)), &error, kCapsWait);
    if (result >= 1) {
        ConvertEventHandlerCaps(&m_eventCaps, &m_eventCaps27);
    } else {
        result = m_device.GetDevCaps(login, "eventManager.getCaps", m_nChannel, &m_eventCaps27,
                                     int(sizeof(m_eventCaps27)), &error, kCapsWait);
    }
    if (result < 0)
        return false;
    if (result == 0) {
        m_eventCaps27 = tagLinkCaps{};
        m_eventCaps27.timeSection = 1;
    }
    m_strEventCapsText = m_device.LastResponseText();
    // The general steps read the ten words of the record.
    std::memcpy(&m_eventCaps, &m_eventCaps27, sizeof(m_eventCaps));

    SetCurrentInfoState(kStepSplitCaps, true, 2);
    m_linkage = IntelliCapsRecord{};
    if (m_eventCaps27.tour != 0 && !m_device.QueryIntelliCaps(login, m_nChannel, &m_linkage, kCapsWait))
        return false;
    m_strSplitCapsText = DeviceSdkAdapter::IntelliCapsToString(m_linkage);
    m_lstLinkageNames.clear();
    if (m_eventCaps27.voice != 0 && !m_device.QueryAudioFiles(login, m_lstLinkageNames, kCapsWait))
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
