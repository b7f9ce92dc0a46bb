#include "QKapSmartIPCConfigWidget.h"

#include "KapComboPopup.h"
#include "KapRuleNames.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"
#include "QSmartIPCFaceWidget.h"
#include "QSmartIPCNormalWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

namespace {
const char* const kSceneName = "Normal";
}  // namespace

QKapSmartIPCConfigWidget::QKapSmartIPCConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    // Both configurations on every load and save, whichever sub-page shows;
    // only a save that reached the device makes the calibration testable.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 4, KapReadWait).Save(StepGlobal, 0, KapWriteWait)
                      .AfterSave([this] { m_pgNormal->SetCalibModified(false); }));
    DeclareConfig(m_rules.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 5, KapReadWait).Save(StepRule, 1, KapWriteWait));
    QKapSmartIPCConfigWidget::InitData();
}

QKapSmartIPCConfigWidget::~QKapSmartIPCConfigWidget()
{
    CancelLoadAndClear();
    m_rules.Clear();
}

void QKapSmartIPCConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    if (m_pgNormal)
        m_pgNormal->SetRuleConfigDialog(dialog);
    if (m_pgFace)
        m_pgFace->SetRuleConfigDialog(dialog);
}

bool QKapSmartIPCConfigWidget::CheckUI()
{
    return m_pUiWidget && m_cmbChls && m_stackedConfigWidget && m_pgNormal && m_pgFace
        && m_pgNormal->IsNormalPageValid() && m_pgFace->IsUiValid();
}

void QKapSmartIPCConfigWidget::InitData()
{
    // Run by the constructor: the other members start from their initialisers.
    m_dlgLoadProgress.setRange(0, 6);
    m_dlgSaveProgress.setRange(0, 2);
    *m_pCaps = tagVideoAnalyseCaps{};
    *m_pGlobal = AnalyseGlobalRecord{};
}

bool QKapSmartIPCConfigWidget::LoadUI(const QString& stylePath)
{
    DropForm();
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapSmartIPCConfigWidget.ui"), nullptr);
    if (!m_pUiWidget)
        return false;
    PlaceForm(this, m_pUiWidget);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChList");
    find(m_cmbChls, "m_cmbChls");
    find(m_stackedConfigWidget, "m_stackedConfigWidget");
    find(m_pgNormal, "m_pgNormal");
    find(m_pgFace, "m_pgFace");
    find(m_btnBack, "m_btnBack");
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapSmartIPCConfigWidget::InitUI()
{
    InitVideo();
    // No module record here; the face sub-page writes the rules only.
    m_pgNormal->SetRecords({m_pCaps.get(), &m_linkage, m_pScene, m_pGlobal.get(), nullptr, &m_rules, m_pRuleDialog});
    m_pgFace->SetRecords({m_pCaps.get(), &m_linkage, m_pScene, nullptr, nullptr, &m_rules, m_pRuleDialog});
    SetPlainListViewWhenOpened(m_cmbChls);
}

void QKapSmartIPCConfigWidget::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !m_pgNormal || !m_pgFace)
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_pgNormal->SetVideoOperator(video);
    m_pgFace->SetVideoOperator(video);
    ConnectVideoSignals();
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapSmartIPCConfigWidget::LoadDeviceCapability()
{
    if (!LoadAnalyseCaps(0, m_pCaps.get(), nullptr, KapCapsWait))
        return false;

    // The camera's linkage capabilities come from "eventManager.getCaps" alone.
    SetCurrentInfoState(StepAlarmCaps, true, 1);
    int error = 0;
    m_eventCaps = tagLinkCaps{};
    const int caps = m_device.GetDevCaps(long(m_lLoginHandle), "eventManager.getCaps", m_nChannel, &m_eventCaps,
                                         int(sizeof(m_eventCaps)), &error, KapCapsWait);
    if (caps < 0)
        return false;
    if (caps == 0) {
        // No answer: the time schedule only, no linkage.
        m_eventCaps = tagLinkCaps{};
        m_eventCaps.timeSection = 1;
    }

    // No tours: the linkage record is not queried and stays zero.
    if (!LoadSplitCaps(2, false, &m_linkage, nullptr, KapCapsWait))
        return false;

    // The scene is always "Normal", whatever the global configuration names.
    SetCurrentInfoState(StepSceneCaps, true, 3);
    m_pScene = nullptr;
    const int count = std::clamp(int(m_pCaps->sceneCapsNum), 0, int(m_pCaps->sceneCaps.size()));
    for (int i = 0; i < count && !m_pScene; ++i)
        if (qstrcmp(KeyOf(m_pCaps->sceneCaps[i].sceneName), kSceneName) == 0)
            m_pScene = &m_pCaps->sceneCaps[i];
    return m_pScene != nullptr;
}

// --- after the load (GUI thread) ---------------------------------------------------------

void QKapSmartIPCConfigWidget::ShowCapability()
{
    if (m_pRuleDialog) {
        m_pRuleDialog->SetTimeSectionNum(m_pCaps->timeSectionNum);
        m_splitCaps = tagTourSplitCaps{};
        m_pRuleDialog->SetLinkCapsRecord(reinterpret_cast<const int*>(&m_eventCaps), &m_splitCaps, nullptr);
        // The camera's alarm messages name one channel.
        m_pRuleDialog->SetAlarmOutAndChannelNum(-1, 1);
    }
    m_pgNormal->SetCapsRecords(m_pCaps.get(), &m_linkage, m_pScene);
    m_pgFace->SetCapsRecords(m_pCaps.get(), &m_linkage, m_pScene);
    if (IsFaceChannel())
        m_pgFace->ApplyCapsToDialog();
    else
        m_pgNormal->RefreshNormalPage();
}

void QKapSmartIPCConfigWidget::ClearConfigUI()
{
    // Both: a channel change clears before the new channel's sub-page is chosen.
    m_pgFace->ClearPage();
    m_pgNormal->ClearNormalPage();
}

void QKapSmartIPCConfigWidget::ResetView()
{
    if (IsFaceChannel()) {
        m_stackedConfigWidget->setCurrentWidget(m_pgFace);
        return;
    }
    m_stackedConfigWidget->setCurrentWidget(m_pgNormal);
    m_pgNormal->ResetNormalTabs();
}

void QKapSmartIPCConfigWidget::ShowConfig()
{
    if (IsFaceChannel()) {
        m_pgFace->ShowRule();
        return;
    }
    m_pgNormal->SetLoginInfo(m_lLoginHandle, m_nChannel);
    m_pgNormal->ShowNormalConfig();
    // The rules now live in the rule table; the packing builds a new buffer.
    m_rules.Clear();
}

void QKapSmartIPCConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    // The camera's picture is that of its first channel, on every channel.
    StartChannelVideo(0, 0, true);
    if (IsFaceChannel())
        m_pgFace->ShowVideo();
    else
        m_pgNormal->ShowVideo();
}

// --- check and pack (GUI thread; the base page writes the declared configurations) ---

bool QKapSmartIPCConfigWidget::CheckConfig()
{
    return IsFaceChannel() || m_pgNormal->CheckNormalConfig();
}

void QKapSmartIPCConfigWidget::PackConfig()
{
    if (IsFaceChannel()) {
        m_pgFace->PackFaceRule(&m_rules);
        return;
    }
    m_pgNormal->PackGlobal(m_pGlobal.get());
    m_pgNormal->PackRules(&m_rules);
}
