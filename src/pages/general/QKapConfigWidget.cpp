#include "QKapConfigWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapVideoOperators.h"
#include "QATMConfigWidget.h"
#include "QFaceConfigWidget.h"
#include "QKapConfigFile.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QNormalConfigWidget.h"
#include "QRuleConfigDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <cstring>

QKapConfigWidget::QKapConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
    , m_pModule(new AnalyseModuleRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    *m_pModule = AnalyseModuleRecord{};
    // Only a save that reached the device makes the calibration testable.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 3, KapReadWait).Save(StepGlobal, 0, KapWriteWait)
                      .AfterSave([this] { m_wNormalConfigPage->SetCalibModified(false); }));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get(), KapPageConfig::ReadOver)
                      .Load(StepModule, 4, KapReadWait).Save(StepModule, 1, KapWriteWait));
    DeclareConfig(m_rules.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 5, KapReadWait).Save(StepRule, 2, KapWriteWait));
    DeclareConfig(
        KapPageConfig::Step(StepSceneCaps, 6, [this] { return SelectSceneCaps(KeyOf(m_pGlobal->sceneName)); }));
    QKapConfigWidget::InitData();
}

QKapConfigWidget::~QKapConfigWidget()
{
    CancelLoadAndClear();
    FreeRuleBuffer();
}

void QKapConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    if (m_wNormalConfigPage)
        m_wNormalConfigPage->SetRuleConfigDialog(dialog);
}

bool QKapConfigWidget::CheckUI()
{
    return m_pUiWidget && m_cmbChls && m_cmbSceneType && m_stackedConfigWidget && m_wNormalConfigPage
        && m_wATMConfigPage && m_wFaceConfigPage && m_wNormalConfigPage->IsNormalPageValid()
        && m_wATMConfigPage->IsUiValid() && m_wFaceConfigPage->IsUiValid();
}

void QKapConfigWidget::InitData()
{
    // Run by the constructor: the other members start from their initialisers.
    m_dlgLoadProgress.setRange(0, 7);
    m_dlgSaveProgress.setRange(0, 3);
    *m_pGlobal = AnalyseGlobalRecord{};
}

bool QKapConfigWidget::LoadUI(const QString& stylePath)
{
    DropForm();
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // The ATM and face sub-pages are seen only with their scenes: their forms
    // are built then (their video views are there from the start).
    loader.SetFormsBuiltLater({QStringLiteral("m_wATMConfigPage"), QStringLiteral("m_wFaceConfigPage")});
    // Built outside the styled page and then placed in it: the page's sheet
    // then reaches the whole form once, not each widget as it is created.
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapConfigWidget.ui"), nullptr);
    if (!m_pUiWidget)
        return false;
    PlaceForm(this, m_pUiWidget);
    m_labChlList = m_pUiWidget->findChild<QLabel*>(QStringLiteral("m_labChlList"));
    m_cmbChls = m_pUiWidget->findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    m_cmbSceneType = m_pUiWidget->findChild<QComboBox*>(QStringLiteral("m_cmbSceneType"));
    m_stackedConfigWidget = m_pUiWidget->findChild<QStackedWidget*>(QStringLiteral("m_stackedConfigWidget"));
    m_wNormalConfigPage = m_pUiWidget->findChild<QNormalConfigWidget*>(QStringLiteral("m_wNormalConfigPage"));
    m_wATMConfigPage = m_pUiWidget->findChild<QATMConfigWidget*>(QStringLiteral("m_wATMConfigPage"));
    m_wFaceConfigPage = m_pUiWidget->findChild<QFaceConfigWidget*>(QStringLiteral("m_wFaceConfigPage"));
    m_btnBack = m_pUiWidget->findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    if (m_wATMConfigPage)
        m_wATMConfigPage->SetViewStyleWhenNeeded(stylePath, QString());
    if (m_wFaceConfigPage)
        m_wFaceConfigPage->SetViewStyleWhenNeeded(stylePath, QString());
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

QList<KapSubPageRecords*> QKapConfigWidget::SubPageRecords() const
{
    return {m_wNormalConfigPage, m_wATMConfigPage, m_wFaceConfigPage};
}

void QKapConfigWidget::InitUI()
{
    InitVideo();
    // Each sub-page edits the page's records in place.
    const KapSubPageRecords::Records records{m_pCaps.get(), &m_linkage,    m_pScene,     m_pGlobal.get(),
                                             m_pModule.get(), &m_rules, m_pRuleDialog};
    for (KapSubPageRecords* page : SubPageRecords())
        page->SetRecords(records);
    connect(m_wNormalConfigPage, &QNormalConfigWidget::KapConfigResult, this, &QIKapBaseConfigWidget::KapConfigResult,
            Qt::UniqueConnection);
    connect(m_wATMConfigPage, &QATMConfigWidget::KapConfigResult, this, &QIKapBaseConfigWidget::KapConfigResult,
            Qt::UniqueConnection);
    connect(m_wFaceConfigPage, &QFaceConfigWidget::KapConfigResult, this, &QIKapBaseConfigWidget::KapConfigResult,
            Qt::UniqueConnection);
    SetPlainListViewWhenOpened(m_cmbChls);
    SetPlainListViewWhenOpened(m_cmbSceneType);
}

void QKapConfigWidget::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !m_wNormalConfigPage)
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_wNormalConfigPage->SetVideoOperator(video);
    if (m_wATMConfigPage)
        m_wATMConfigPage->SetVideoOperator(video);
    if (m_wFaceConfigPage)
        m_wFaceConfigPage->SetVideoOperator(video);
    ConnectVideoSignals();
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapConfigWidget::LoadDeviceCapability()
{
    return LoadAnalyseCaps(0, m_pCaps.get(), &m_strCapsText, KapCapsWait)
        && LoadEventHandlerCaps(1, &m_eventCaps, &m_strEventCapsText, KapCapsWait)
        && LoadSplitCaps(2, m_eventCaps.tour != 0, &m_linkage, &m_strSplitCapsText, KapCapsWait);
}

void QKapConfigWidget::FreeRuleBuffer()
{
    m_rules.Clear();
}

tagSceneCaps* QKapConfigWidget::FindSceneCaps(const QByteArray& key) const
{
    const int count = std::clamp(int(m_pCaps->sceneCapsNum), 0, int(m_pCaps->sceneCaps.size()));
    for (int i = 0; i < count; ++i) {
        if (qstrcmp(KeyOf(m_pCaps->sceneCaps[i].sceneName), key) == 0)
            return &m_pCaps->sceneCaps[i];
    }
    return nullptr;
}

bool QKapConfigWidget::SelectSceneCaps(const QByteArray& key)
{
    tagSceneCaps* scene = FindSceneCaps(key);
    if (!scene)
        return false;
    m_pScene = scene;
    return true;
}

QKapConfigWidget::SubPage QKapConfigWidget::CurrentSubPage() const
{
    const QByteArray key = m_pScene ? KeyOf(m_pScene->sceneName) : QByteArray();
    if (key == "ATM")
        return AtmSubPage;
    if (key == "FaceDetection")
        return FaceSubPage;
    return NormalSubPage;
}

// --- after the load (GUI thread) ---------------------------------------------------------

void QKapConfigWidget::FillSceneTypeCombo()
{
    m_bSceneComboReady = false;
    m_cmbSceneType->clear();
    const int count = std::clamp(int(m_pCaps->sceneCapsNum), 0, int(m_pCaps->sceneCaps.size()));
    for (int i = 0; i < count; ++i) {
        const QByteArray key = KeyOf(m_pCaps->sceneCaps[i].sceneName);
        if (EndsSceneList(key))
            break;
        m_cmbSceneType->addItem(SceneTypeText(key.constData()), QString::fromUtf8(key));
    }
    // Raised again whichever way the walk ended.
    m_bSceneComboReady = true;
}

void QKapConfigWidget::ShowCapability()
{
    FillSceneTypeCombo();
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps);
    // The sub-pages take the scene's capabilities.
    for (KapSubPageRecords* page : SubPageRecords())
        page->SetCapsRecords(m_pCaps.get(), &m_linkage, m_pScene);
    if (CurrentSubPage() == NormalSubPage)
        m_wNormalConfigPage->RefreshNormalPage();
}

void QKapConfigWidget::ShowConfig()
{
    m_bSceneComboReady = false;
    const QString key = QString::fromUtf8(KeyOf(m_pGlobal->sceneName));
    int found = -1;
    for (int i = 0; i < m_cmbSceneType->count(); ++i)
        if (m_cmbSceneType->itemData(i).toString() == key) {
            found = i;
            break;
        }
    if (found < 0) {
        m_bSceneComboReady = true;
        return;
    }
    m_cmbSceneType->setCurrentIndex(found);
    m_bSceneComboReady = true;
    ShowSubPage();
}

void QKapConfigWidget::ShowSubPage()
{
    switch (CurrentSubPage()) {
    case AtmSubPage:
        m_stackedConfigWidget->setCurrentWidget(m_wATMConfigPage);
        m_wATMConfigPage->ApplyCapsToDialog();
        m_wATMConfigPage->RefreshPage();
        break;
    case FaceSubPage:
        m_stackedConfigWidget->setCurrentWidget(m_wFaceConfigPage);
        m_wFaceConfigPage->ApplyCapsToDialog();
        m_wFaceConfigPage->RefreshPage();
        break;
    case NormalSubPage:
        m_stackedConfigWidget->setCurrentWidget(m_wNormalConfigPage);
        m_wNormalConfigPage->SetLoginInfo(m_lLoginHandle, m_nChannel);
        m_wNormalConfigPage->ShowNormalConfig();
        // The rules now live in the rule table; the packing builds a new buffer.
        FreeRuleBuffer();
        break;
    }
}

void QKapConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    StartChannelVideo(0, m_nChannel, true);
    ShowSubPageVideo();
}

void QKapConfigWidget::ShowSubPageVideo()
{
    switch (CurrentSubPage()) {
    case NormalSubPage: m_wNormalConfigPage->ShowVideo(); break;
    case AtmSubPage: m_wATMConfigPage->OpenDetectVideo(); break;
    case FaceSubPage: m_wFaceConfigPage->OpenDetectVideo(); break;
    }
}

void QKapConfigWidget::ClearConfigUI()
{
    if (m_wNormalConfigPage)
        m_wNormalConfigPage->ClearNormalPage();
    if (m_wATMConfigPage)
        m_wATMConfigPage->ClearPage();
    if (m_wFaceConfigPage)
        m_wFaceConfigPage->ClearPage();
}

void QKapConfigWidget::ResetView()
{
    if (m_wNormalConfigPage)
        m_wNormalConfigPage->ResetNormalTabs();
    if (m_wATMConfigPage)
        m_wATMConfigPage->ResetTab();
    if (m_wFaceConfigPage)
        m_wFaceConfigPage->ResetTab();
}

void QKapConfigWidget::on_m_cmbSceneType_currentIndexChanged(int index)
{
    if (!m_bSceneComboReady || index < 0)
        return;
    const QByteArray key = m_cmbSceneType->itemData(index).toString().toUtf8();
    // A key without capabilities changes nothing: the records stay as they are.
    tagSceneCaps* previous = m_pScene;
    if (!SelectSceneCaps(key)) {
        m_pScene = previous;
        ShowMessageBox(KapMessageWarning, StepText(StepSceneCaps, true) + tr(" failed!"), parentWidget());
        return;
    }
    ClearConfigUI();
    ResetView();
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pModule = AnalyseModuleRecord{};
    FreeRuleBuffer();
    KapRecordText::copyText(QString::fromUtf8(key), m_pGlobal->sceneName, KAP_RULE_NAME_LEN);
    m_pGlobal->dejitter = 1;
    m_pGlobal->jitter = 10;
    m_pModule->moduleNum = 1;
    m_pModule->modules[0].detectBalanceValid = 1;
    m_pModule->modules[0].sensitivity = 5;
    for (KapSubPageRecords* page : SubPageRecords())
        page->SetCapsRecords(m_pCaps.get(), &m_linkage, m_pScene);
    if (CurrentSubPage() == NormalSubPage)
        m_wNormalConfigPage->RefreshNormalPage();
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
    ShowConfig();
    ShowSubPageVideo();
}

void QKapConfigWidget::on_m_btnRedrawBG_clicked()
{
    RedrawBackground(tr("Redraw Background Success!"), tr("Redraw Background Failed!"), nullptr);
}

// --- check, pack, save (GUI thread) ---------------------------------------------------------

bool QKapConfigWidget::CheckConfig()
{
    switch (CurrentSubPage()) {
    case AtmSubPage: return m_wATMConfigPage->CheckConfig();
    case FaceSubPage: return m_wFaceConfigPage->CheckConfig();
    case NormalSubPage: break;
    }
    return m_wNormalConfigPage->CheckNormalConfig();
}

void QKapConfigWidget::PackConfig()
{
    switch (CurrentSubPage()) {
    case AtmSubPage:
        m_wATMConfigPage->PackSceneName(m_pGlobal->sceneName);
        m_wATMConfigPage->PackModule(m_pModule.get());
        m_wATMConfigPage->PackRules(&m_rules);
        return;
    case FaceSubPage:
        m_wFaceConfigPage->PackSceneName(m_pGlobal->sceneName);
        QFaceConfigWidget::PackSceneValues(m_pGlobal.get());
        m_wFaceConfigPage->PackModule(m_pModule.get());
        m_wFaceConfigPage->PackRules(&m_rules);
        return;
    case NormalSubPage:
        break;
    }
    m_wNormalConfigPage->PackGlobal(m_pGlobal.get());
    m_wNormalConfigPage->PackModule(m_pModule.get());
    m_wNormalConfigPage->PackRules(&m_rules);
}

// --- the configuration file ------------------------------------------------------------------

void QKapConfigWidget::on_m_btnExportConfiguration_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export"), QDir::rootPath(),
                                                      tr("XML files (*.xml)"));
    if (!path.isEmpty())
        ExportToFile(path);
}

void QKapConfigWidget::ExportToFile(const QString& path)
{
    if (ExportAnalyseConfig(path))
        ShowMessageBox(KapMessageInformation, tr("Export configuration success!"), nullptr);
    else
        ShowMessageBox(KapMessageWarning, tr("Export configuration failed!"), nullptr);
}

void QKapConfigWidget::on_m_btnImportConfiguration_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import"), QDir::rootPath(),
                                                      tr("XML files (*.xml)"));
    if (!path.isEmpty())
        ImportFromFile(path);
}

void QKapConfigWidget::ImportFromFile(const QString& path)
{
    if (ImportAnalyseConfig(path))
        ShowMessageBox(KapMessageInformation, tr("Import configuration success!"), nullptr);
    else
        ShowMessageBox(KapMessageWarning, tr("Import configuration failed!"), nullptr);
}

bool QKapConfigWidget::ExportAnalyseConfig(const QString& path)
{
    // What the device stores now, read into records of their own: the page's
    // records and edits stay as they are.
    const long login = long(m_lLoginHandle);
    int error = 0;
    QKapConfigFile::Configs configs;
    auto global = std::make_unique<AnalyseGlobalRecord>();
    *global = AnalyseGlobalRecord{};
    if (m_device.GetDevConfig(login, "VideoAnalyseGlobal", m_nChannel, global.get(), int(sizeof(AnalyseGlobalRecord)),
                              &error, KapReadWait) < 1)
        return false;
    configs.global = m_device.LastResponseText();
    auto module = std::make_unique<AnalyseModuleRecord>();
    *module = AnalyseModuleRecord{};
    if (m_device.GetDevConfig(login, "VideoAnalyseModule", m_nChannel, module.get(), int(sizeof(AnalyseModuleRecord)),
                              &error, KapReadWait) < 1)
        return false;
    configs.module = m_device.LastResponseText();
    KapRuleBuffer rules;
    if (rules.Read(m_device, login, m_nChannel, m_pCaps->maxRules, &error, KapReadWait) < 1)
        return false;
    configs.rule = m_device.LastResponseText();
    return QKapConfigFile::Write(path, {m_strCapsText, m_strEventCapsText, m_strSplitCapsText}, configs);
}

bool QKapConfigWidget::ImportAnalyseConfig(const QString& path)
{
    // Everything is read and parsed into records of its own first: a file
    // that fails anywhere leaves the page as it was.
    QKapConfigFile::Configs configs;
    if (!CheckUI() || !QKapConfigFile::Read(path, {m_strCapsText, m_strEventCapsText, m_strSplitCapsText}, &configs))
        return false;
    auto global = std::make_unique<AnalyseGlobalRecord>();
    *global = AnalyseGlobalRecord{};
    if (!m_device.ParseConfigText("VideoAnalyseGlobal", configs.global, global.get(), int(sizeof(AnalyseGlobalRecord))))
        return false;
    auto module = std::make_unique<AnalyseModuleRecord>();
    *module = AnalyseModuleRecord{};
    if (!m_device.ParseConfigText("VideoAnalyseModule", configs.module, module.get(), int(sizeof(AnalyseModuleRecord))))
        return false;
    KapRuleBuffer rules;
    if (!rules.Parse(m_device, configs.rule, m_pCaps->maxRules))
        return false;
    tagSceneCaps* scene = FindSceneCaps(KeyOf(global->sceneName));
    if (!scene)
        return false;
    // Accepted: the page shows the file's configuration; the device is
    // written only by Apply or Save.
    ClearConfigUI();
    ResetView();
    m_pScene = scene;
    *m_pGlobal = *global;
    *m_pModule = *module;
    m_rules = std::move(rules);
    ShowCapability();
    ShowConfig();
    ShowSubPageVideo();
    return true;
}
