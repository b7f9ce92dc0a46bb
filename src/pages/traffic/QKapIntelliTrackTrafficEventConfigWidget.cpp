#include "QKapIntelliTrackTrafficEventConfigWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapTrafficRules.h"
#include "KapTrafficScenes.h"
#include "QIPCTrafficEventWidget.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"
#include "QSDTrafficEventWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <utility>

namespace {
constexpr int kGroupWait = 10000;
}  // namespace

QKapIntelliTrackTrafficEventConfigWidget::QKapIntelliTrackTrafficEventConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
    , m_pModule(new AnalyseModuleRecord)
    , m_pFlow(new TrafficFlowStatRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    // Takes the addresses of the records allocated in the initialiser list, so those objects are
    // refilled in place for as long as the page lives.
    DeclareConfigs();
    QKapIntelliTrackTrafficEventConfigWidget::InitData();
}

QKapIntelliTrackTrafficEventConfigWidget::~QKapIntelliTrackTrafficEventConfigWidget()
{
    CancelLoad();
    // ClearConfigUI needs both sub-pages, so it comes before DeleteSDPageHeldBack, which may set
    // m_widSDConfig to null and so make CheckUI false.
    if (CheckUI())
        ClearConfigUI();
    DeleteSDPageHeldBack();
    m_ruleRecord.Clear();
}

void QKapIntelliTrackTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    // Kept for InitUI as well, since the sub-pages may not exist yet when the dialog is set.
    m_pRuleDialog = dialog;
    if (m_widIPCConfig)
        m_widIPCConfig->SetRuleConfigDialog(dialog);
    if (m_widSDConfig)
        m_widSDConfig->SetRuleConfigDialog(dialog);
}

void QKapIntelliTrackTrafficEventConfigWidget::SetWebDeviceInfo(long platformHandle, QStringList deviceIds)
{
    m_lPlatformHandle = platformHandle;
    m_platformChannelIds = std::move(deviceIds);
    // Handle 0 or an empty list means the page works through the device login, and no groups are
    // loaded. If loading the groups fails the user is warned, but the handle and the ids stay set.
    if (m_lPlatformHandle == 0 || m_platformChannelIds.isEmpty())
        return;
    if (m_device.PlatformLoadAllDeviceGroups(m_lPlatformHandle, kGroupWait) != 0)
        ShowMessageBox(KapMessageWarning, tr("Load device group information failed!"), parentWidget());
}

QString QKapIntelliTrackTrafficEventConfigWidget::PlatformChannelId() const
{
    // The channel number is the index into the id list, counted from 0. With four ids, channel 3
    // gives the last one and channel 4 an empty string.
    if (m_lPlatformHandle == 0 || m_nChannel < 0 || m_nChannel >= m_platformChannelIds.size())
        return QString();
    return m_platformChannelIds.at(m_nChannel);
}

bool QKapIntelliTrackTrafficEventConfigWidget::CheckUI()
{
    // The fixed-camera page must be complete, but the speed-dome page may still be waiting for its
    // form, hence IsValidOrLater. Asking for a built form here would make the page invalid until
    // the second category is shown.
    return m_pUiWidget && m_cmbChls && m_cmbCategory && m_stackedConfigWidget && m_widIPCConfig
        && m_widIPCConfig->IsValid() && m_widSDConfig && m_widSDConfig->IsValidOrLater();
}

void QKapIntelliTrackTrafficEventConfigWidget::InitData()
{
    // The last load step is 10 and the last save step is 4, so each range ends one past its last
    // step. A step added in DeclareConfigs moves these ends too.
    m_dlgLoadProgress.setRange(0, 11);
    m_dlgSaveProgress.setRange(0, 5);
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_linkage = IntelliCapsRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pModule = AnalyseModuleRecord{};
    *m_pFlow = TrafficFlowStatRecord{};
}

bool QKapIntelliTrackTrafficEventConfigWidget::LoadUI(const QString& stylePath)
{
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        // A page held back is no child of the form, so deleting the form alone would leave it
        // behind. One that has joined the stack goes with the form.
        DeleteSDPageHeldBack();
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // The speed-dome sub-page's form is built when its category is first shown.
    loader.SetFormsBuiltLater({QStringLiteral("m_widSDConfig")});
    // Built outside the styled page (placed in it below).
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapIntelliTrackTrafficEventConfigWidget.ui"), nullptr);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_cmbCategory, "m_cmbCategory");
    find(m_stackedConfigWidget, "m_stackedConfigWidget");
    find(m_widIPCConfig, "m_widIPCConfig");
    find(m_widSDConfig, "m_widSDConfig");
    if (m_widSDConfig)
        m_widSDConfig->SetViewStyleWhenNeeded(stylePath, QString());
    // An incomplete form is still placed in the page, but its slots are not connected and the
    // caller gets false.
    if (!CheckUI()) {
        if (m_pUiWidget)
            PlaceForm(this, m_pUiWidget);
        return false;
    }
    // The fixed-camera sub-page's tabs but the first, and the speed-dome
    // sub-page, first stand apart before the form is placed in the styled
    // page: they are styled when first shown, not now.
    m_widIPCConfig->HoldBackTabs();
    HoldBackSDPage();
    PlaceForm(this, m_pUiWidget);
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapIntelliTrackTrafficEventConfigWidget::HoldBackSDPage()
{
    const int index = m_stackedConfigWidget->indexOf(m_widSDConfig);
    // A page that is missing from the stack, or is the one being shown, stays where it is.
    if (index < 0 || m_stackedConfigWidget->currentIndex() == index)
        return;
    // From here until JoinSDPage a set m_sdStandIn means that the speed-dome page is outside the
    // form and belongs to this object.
    m_sdStandIn = new QWidget;
    m_sdStandIn->setObjectName(m_widSDConfig->objectName() + QLatin1String("_later"));
    m_stackedConfigWidget->insertWidget(index, m_sdStandIn);
    m_stackedConfigWidget->removeWidget(m_widSDConfig);
    // removeWidget leaves the stack as the page's parent, and the page would still be styled with
    // the form, so the parent is cleared separately.
    m_widSDConfig->setParent(nullptr);
}

void QKapIntelliTrackTrafficEventConfigWidget::JoinSDPage()
{
    if (!m_sdStandIn)
        return;
    const int index = m_stackedConfigWidget->indexOf(m_sdStandIn);
    // Inserting makes the stack the page's parent again; from here on the form deletes it.
    m_stackedConfigWidget->insertWidget(index, m_widSDConfig);
    m_stackedConfigWidget->removeWidget(m_sdStandIn);
    delete m_sdStandIn;
    m_sdStandIn = nullptr;
}

void QKapIntelliTrackTrafficEventConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    InitVideo();
    m_widIPCConfig->SetCapsRecords(m_pCaps.get(), &m_splitCaps, &m_sceneCaps);
    m_widIPCConfig->SetRecords(m_pGlobal.get(), m_pModule.get(), &m_ruleRecord, m_pFlow.get());
    m_widIPCConfig->SetRuleConfigDialog(m_pRuleDialog);
    // The sub-page's result is passed on as this page's own. UniqueConnection keeps it from being
    // sent twice when InitUI runs again on the same widgets.
    connect(m_widIPCConfig, &QIPCTrafficEventWidget::KapConfigResult, this,
            &QKapIntelliTrackTrafficEventConfigWidget::KapConfigResult, Qt::UniqueConnection);
    m_widSDConfig->SetCapsRecords(m_pCaps.get(), &m_splitCaps, &m_sceneCaps);
    m_widSDConfig->SetSceneRecord(&m_scene);
    m_widSDConfig->SetRecords(m_pGlobal.get(), m_pModule.get(), &m_ruleRecord, m_pFlow.get());
    m_widSDConfig->SetRuleConfigDialog(m_pRuleDialog);
    connect(m_widSDConfig, &QSDTrafficEventWidget::KapConfigResult, this,
            &QKapIntelliTrackTrafficEventConfigWidget::KapConfigResult, Qt::UniqueConnection);
    for (QComboBox* combo : {m_cmbChls, m_cmbCategory})
        SetPlainListViewWhenOpened(combo);
    // Adding the first item changes the current index, which must not count as a choice by the
    // user. The items follow the order of the category values, because m_nCategory is also used as
    // the combo index.
    m_bCategoryLive = false;
    m_cmbCategory->clear();
    m_cmbCategory->addItem(tr("SingleScene"), QString::fromLatin1(KapTrafficScenes::kSingleScene));
    m_cmbCategory->addItem(tr("MultiScene"), QString::fromLatin1(KapTrafficScenes::kMultiScene));
    m_bCategoryLive = true;
}

void QKapIntelliTrackTrafficEventConfigWidget::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    // One operator serves both sub-pages, as only one of them is shown at a time.
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_widIPCConfig->SetVideoOperator(video);
    m_widSDConfig->SetVideoOperator(video);
    ConnectVideoSignals();
}

void QKapIntelliTrackTrafficEventConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty() || !CheckUI())
        return;
    // The channel is started first, whichever category is set; the sub-page in use then shows the
    // picture.
    StartChannelVideo(0, m_nChannel, true);
    if (m_nCategory == SingleScene)
        m_widIPCConfig->ShowVideo();
    else
        m_widSDConfig->ShowVideo();
}

// A sub-page held back has no parent: it goes with the page (its stand-in with the form).
void QKapIntelliTrackTrafficEventConfigWidget::DeleteSDPageHeldBack()
{
    if (!m_sdStandIn)
        return;
    delete m_widSDConfig;
    m_widSDConfig = nullptr;
    m_sdStandIn = nullptr;
}

// --- the configurations, in their order ------------------------------------------------------

void QKapIntelliTrackTrafficEventConfigWidget::DeclareConfigs()
{
    // Any mode but "MultiScene" (an empty or unknown one too) is the single scene.
    DeclareConfig(KapPageConfig::Of("IntelliTrackScene", &m_scene)
                      .Load(StepSceneConfig, 4, KapReadWait).Save(StepSceneConfig, 0, KapWriteWait)
                      .AfterRead([this] {
                          // Set right after step 4 because steps 8 to 10 test the category. A
                          // device that holds an empty mode therefore follows the single-scene
                          // path.
                          const bool multi = KeyOf(m_scene.sceneMode, KAP_SCENE_MODE_LEN) == KapTrafficScenes::kMultiScene;
                          m_nCategory = multi ? MultiScene : SingleScene;
                      }));
    // The calibration the device holds after a whole save can be tested.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 5, KapReadWait).Save(StepGlobal, 1, KapWriteWait)
                      .AfterSave([this] {
                          // The global record is shared, so the mark is cleared on both sub-pages,
                          // whichever one made the change.
                          if (m_widIPCConfig)
                              m_widIPCConfig->SetCalibModified(false);
                          if (m_widSDConfig)
                              m_widSDConfig->SetCalibModified(false);
                      }));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get())
                      .Load(StepModule, 6, KapReadWait).Save(StepModule, 2, KapWriteWait));
    DeclareConfig(m_ruleRecord.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 7, KapReadWait).Save(StepRule, 3, KapTrafficScenes::kRuleWriteWait));
    DeclareConfig(KapPageConfig::Of("TrafficFlowStat", m_pFlow.get())
                      .Load(StepFlow, 8, KapReadWait).Save(StepFlow, 4, KapWriteWait)
                      .AfterRead([this] {
                          // This is for the single scene; with several scenes the flow rules are
                          // read scene by scene in step 10.
                          if (m_nCategory == SingleScene && m_widIPCConfig)
                              m_widIPCConfig->ReadFlowStatistics();
                      }));
    // A speed dome's scenes: they must agree with the global record (else the
    // frame shows the multi-scene error and the page opens without scenes),
    // then the rules and flow rules of each scene.
    const auto multiScene = [this] { return m_nCategory == MultiScene && m_widSDConfig; };
    // The condition is a function, so it is asked when the step comes up, after step 4 has set the
    // category. It also keeps both steps from running without a speed-dome page.
    DeclareConfig(KapPageConfig::Step(StepScene, 9, [this] { return m_widSDConfig->ReadScenes(); }).When(multiScene));
    DeclareConfig(KapPageConfig::Step(StepSceneRule, 10, [this] { return m_widSDConfig->ReadSceneRules(); })
                      .When(multiScene));
}

// --- load (pool thread: records only) -------------------------------------------------------

bool QKapIntelliTrackTrafficEventConfigWidget::LoadDeviceCapability()
{
    // The page keeps its own copy of the "Traffic" scene's entry.
    const tagSceneCaps* scene = LoadFixedSceneCaps(m_pCaps.get(), &m_eventCaps, &m_linkage, "Traffic", KapCapsWait);
    if (!scene)
        return false;
    // Overwritten in place, because InitUI gave this member's address to both sub-pages.
    m_sceneCaps = *scene;
    return true;
}

bool QKapIntelliTrackTrafficEventConfigWidget::LoadDeviceConfig()
{
    // All four are emptied before reading, so values of an earlier load do not stay when a read
    // fails. The flow record is among them, unlike in EmptyConfiguration.
    m_scene = IntelliTrackSceneRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pModule = AnalyseModuleRecord{};
    *m_pFlow = TrafficFlowStatRecord{};
    return LoadConfigs();
}

// --- after the load (GUI thread) ------------------------------------------------------------

void QKapIntelliTrackTrafficEventConfigWidget::ShowCapability()
{
    // Done before the form is checked, so the shared dialog gets the capabilities even when the
    // form is incomplete.
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps);
    if (!CheckUI())
        return;
    m_widIPCConfig->Refresh();
    m_widSDConfig->Refresh();
}

void QKapIntelliTrackTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    m_widIPCConfig->ClearContent();
    m_widSDConfig->ClearContent();
}

void QKapIntelliTrackTrafficEventConfigWidget::ResetView()
{
    if (!CheckUI())
        return;
    m_widIPCConfig->ResetTabs();
    m_widSDConfig->ResetTabs();
}

void QKapIntelliTrackTrafficEventConfigWidget::ShowConfig()
{
    UpdateSceneConfig();
}

void QKapIntelliTrackTrafficEventConfigWidget::UpdateSceneConfig()
{
    if (!CheckUI())
        return;
    m_widIPCConfig->SetLoginInfo(m_lLoginHandle, m_nChannel);
    m_widSDConfig->SetLoginInfo(m_lLoginHandle, m_nChannel);
    // Through the host's platform: its handle and the camera of this channel.
    if (m_lPlatformHandle != 0 && !m_platformChannelIds.isEmpty())
        m_widSDConfig->SetPtzTarget(m_lPlatformHandle, m_nChannel, PlatformChannelId());
    else
        m_widSDConfig->SetPtzTarget(m_lLoginHandle, m_nChannel);
    // Set from the record: the category slot does not run.
    m_bCategoryLive = false;
    // The category value serves as the index here, and the slot turns an index back into a
    // category.
    m_cmbCategory->setCurrentIndex(m_nCategory);
    m_bCategoryLive = true;
    if (m_nCategory == SingleScene) {
        m_stackedConfigWidget->setCurrentWidget(m_widIPCConfig);
        m_widIPCConfig->ShowContent();
    } else {
        // Built apart, its tabs but the first held back, before it joins the styled page.
        if (m_widSDConfig->BuildForm())
            m_widSDConfig->HoldBackTabs();
        // The stack can make current only a widget it contains, so the page has to join before the
        // next line.
        JoinSDPage();
        m_stackedConfigWidget->setCurrentWidget(m_widSDConfig);
        m_widSDConfig->ShowContent();
    }
}

void QKapIntelliTrackTrafficEventConfigWidget::on_m_cmbCategory_currentIndexChanged(int index)
{
    // Besides changes made by the page itself, this drops an emptied combo (index -1), a choice
    // made while the page is not ready, and the category already set.
    if (!m_bCategoryLive || !IsReady() || !CheckUI() || index < 0 || index == m_nCategory)
        return;
    // The category changes first, because UpdateSceneConfig and StartVideo pick the sub-page by
    // it. Both sub-pages are cleared before the records behind them are emptied, and the new one
    // is then shown from the empty records.
    m_nCategory = index;
    ClearConfigUI();
    EmptyConfiguration();
    ResetView();
    UpdateSceneConfig();
    StartVideo();
}

// The new category starts from an empty configuration (the flow record stays);
// nothing reaches the device before a save.
void QKapIntelliTrackTrafficEventConfigWidget::EmptyConfiguration()
{
    // Going back does not restore what was loaded: a change from single to multi and back to
    // single ends with these records empty. They are assigned in place, since the sub-pages keep
    // their addresses.
    m_scene = IntelliTrackSceneRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pModule = AnalyseModuleRecord{};
    m_ruleRecord.Reserve(m_pCaps->maxRules);
}

// --- check, pack and save -------------------------------------------------------------------

bool QKapIntelliTrackTrafficEventConfigWidget::CheckConfig()
{
    if (!CheckUI())
        return false;
    if (m_nCategory == SingleScene)
        return m_widIPCConfig->CheckContent();
    // A category that is neither of the two passes the check, and PackConfig then leaves the
    // records as they are.
    return m_nCategory != MultiScene || m_widSDConfig->CheckContent();
}

void QKapIntelliTrackTrafficEventConfigWidget::PackConfig()
{
    if (!CheckUI() || (m_nCategory != SingleScene && m_nCategory != MultiScene))
        return;
    // The mode is written from the category, not kept as read: a device that held an empty or
    // unknown mode gets the single-scene text on the next save.
    const char* mode = m_nCategory == SingleScene ? KapTrafficScenes::kSingleScene : KapTrafficScenes::kMultiScene;
    KapRecordText::copyText(QString::fromLatin1(mode), m_scene.sceneMode, KAP_SCENE_MODE_LEN);
    // Only the sub-page in use packs, so leftovers in the other one do not reach the shared
    // records.
    if (m_nCategory == SingleScene)
        m_widIPCConfig->PackContent();
    else
        m_widSDConfig->PackContent();
}

