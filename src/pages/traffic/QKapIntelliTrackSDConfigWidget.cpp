/*
 * Loads three device records, shows them in one form, then checks, packs and writes them back.
 * DeclareConfigs ties each record to a load step and a save step; the capability steps run before
 * them, and three steps that work on the loaded records alone run last. The embedded parking page
 * holds pointers to these same records, so it edits what the load filled and what the save sends.
 * The scene type named by the global record decides how far the page goes: for a type other than
 * Traffic the parking page is not activated, and apply and save are refused.
 */
#include "QKapIntelliTrackSDConfigWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapTrafficScenes.h"
#include "QIntelliTrackParkingWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>

namespace {
const char* const kTraffic = "Traffic";
}  // namespace

QKapIntelliTrackSDConfigWidget::QKapIntelliTrackSDConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    // The declarations take the addresses of the records, so the records must exist before this
    // call and are later refilled in place, not replaced.
    DeclareConfigs();
    QKapIntelliTrackSDConfigWidget::InitData();
}

QKapIntelliTrackSDConfigWidget::~QKapIntelliTrackSDConfigWidget()
{
    // Load steps run on a pool thread and use this object's records and sub-page, so the load is
    // cancelled before either of them goes.
    CancelLoad();
    if (CheckUI())
        ClearConfigUI();
}

void QKapIntelliTrackSDConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    // The dialog may arrive before or after the form: it is kept for InitUI and ShowCapability,
    // and passed on at once when the parking page already exists.
    m_pRuleDialog = dialog;
    if (m_wParkingPage)
        m_wParkingPage->SetRuleConfigDialog(dialog);
}

bool QKapIntelliTrackSDConfigWidget::CheckUI()
{
    // The channel label, channel combo and back button are not required, which is why InitUI tests
    // m_cmbChls by itself.
    return m_pUiWidget && m_ckTrackEnable && m_cmbSceneType && m_cmbCategory && m_stackedConfigWidget
        && m_wParkingPage && m_wParkingPage->IsValid();
}

void QKapIntelliTrackSDConfigWidget::InitData()
{
    // Load steps 0..8 and the three writes.
    m_dlgLoadProgress.setRange(0, 9);
    m_dlgSaveProgress.setRange(0, 3);
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_linkage = IntelliCapsRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
}

bool QKapIntelliTrackSDConfigWidget::LoadUI(const QString& stylePath)
{
    // A form loaded before goes, with what it shows.
    if (CheckUI())
        ClearConfigUI();
    // The widgets found in the old form go with it, so every pointer is looked up again before
    // CheckUI reads it.
    delete m_pUiWidget;
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // Built outside the styled page (placed in it below).
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapIntelliTrackSDConfigWidget.ui"), nullptr);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_ckTrackEnable, "m_ckTrackEnable");
    find(m_cmbSceneType, "m_cmbSceneType");
    find(m_cmbCategory, "m_cmbCategory");
    find(m_stackedConfigWidget, "m_stackedConfigWidget");
    find(m_wParkingPage, "m_wParkingPage");
    const bool valid = CheckUI();
    // The parking sub-page's tabs but the first stand apart before the form
    // is placed in the styled page: they are styled when first chosen, not now.
    if (valid)
        m_wParkingPage->HoldBackTabs();
    if (m_pUiWidget)
        PlaceForm(this, m_pUiWidget);
    // Qt matches the on_ slots by name against the children of this widget, so the form has to be
    // placed first. An incomplete form is placed but not connected.
    if (valid)
        QMetaObject::connectSlotsByName(this);
    return valid;
}

void QKapIntelliTrackSDConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    InitVideo();
    // The parking page gets addresses of this page's members, so records loaded later reach it
    // without another call.
    m_wParkingPage->SetCapabilities(m_pCaps.get(), &m_splitCaps, &m_sceneCaps);
    m_wParkingPage->SetSceneRecord(&m_sceneRecord);
    m_wParkingPage->SetGlobalRecord(m_pGlobal.get());
    m_wParkingPage->SetRuleRecord(&m_ruleRecord);
    m_wParkingPage->SetRuleConfigDialog(m_pRuleDialog);
    for (QComboBox* combo : {m_cmbSceneType, m_cmbCategory})
        SetPlainListViewWhenOpened(combo);
    if (m_cmbChls)
        SetPlainListViewWhenOpened(m_cmbChls);
}

void QKapIntelliTrackSDConfigWidget::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_wParkingPage->SetVideoOperator(video);
    ConnectVideoSignals();
}

void QKapIntelliTrackSDConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty() || !CheckUI())
        return;
    StartChannelVideo(0, m_nChannel, true);
    if (IsTraffic())
        m_wParkingPage->StartPtzVideo();
}

// --- the configurations, in their order ------------------------------------------------------

void QKapIntelliTrackSDConfigWidget::DeclareConfigs()
{
    DeclareConfig(KapPageConfig::Of("IntelliTrackScene", &m_sceneRecord)
                      .Load(StepSceneConfig, 3, KapReadWait).Save(StepSceneConfig, 0, KapWriteWait));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 4, KapReadWait).Save(StepGlobal, 1, KapWriteWait));
    // The rule limit is passed as a function because m_pCaps is filled by the capability steps,
    // long after this declaration.
    DeclareConfig(m_ruleRecord.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 5, KapReadWait).Save(StepRule, 2, KapTrafficScenes::kRuleWriteWait));
    // Steps 6 to 8 depend on their order: 6 needs the scene name that step 4 read, 7 compares the
    // records of steps 3 and 4 and may empty the scenes, and 8 has the parking page read what is
    // left.
    DeclareConfig(KapPageConfig::Step(StepSceneCaps, 6, [this] { return SelectSceneCaps(); }));
    DeclareConfig(KapPageConfig::Step(StepScene, 7, [this] { return CheckSceneCount(); }));
    DeclareConfig(KapPageConfig::Step(StepSceneRule, 8, [this] {
        m_wParkingPage->ReadModel();
        return true;
    }));
}

// --- load (pool thread: records only) -------------------------------------------------------

bool QKapIntelliTrackSDConfigWidget::LoadDeviceCapability()
{
    // The chain stops at the first call that fails. Step 2 follows step 1 because it takes the
    // tour flag that step 1 fills in.
    return LoadAnalyseCaps(0, m_pCaps.get(), nullptr, KapCapsWait)
        && LoadEventHandlerCaps(1, &m_eventCaps, nullptr, KapCapsWait)
        && LoadSplitCaps(2, m_eventCaps.tour != 0, &m_linkage, nullptr, KapCapsWait);
}

bool QKapIntelliTrackSDConfigWidget::LoadDeviceConfig()
{
    m_sceneRecord = IntelliTrackSceneRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    // While this is empty IsTraffic is false, so the page counts as unconfigurable until step 6
    // has set the type again.
    m_sceneType.clear();
    return LoadConfigs();
}

// The capabilities of the scene type the global record names (the first
// entry of that name among the entries the record holds).
bool QKapIntelliTrackSDConfigWidget::SelectSceneCaps()
{
    const QByteArray key = KeyOf(m_pGlobal->sceneName, KAP_RULE_NAME_LEN);
    // Kept even when no capability entry matches, so SceneType still tells which type the device
    // names.
    m_sceneType = QString::fromUtf8(key);
    const tagSceneCaps* scene = SceneCapsOf(m_pCaps.get(), key.constData());
    if (!scene)
        return false;
    // Copied into the member, not pointed to, because InitUI gave the member's address to the
    // parking page.
    m_sceneCaps = *scene;
    return true;
}

// The scenes agree with the global record's scene entries; when they do not,
// the page opens with no scene (every rule is then kept as read).
bool QKapIntelliTrackSDConfigWidget::CheckSceneCount()
{
    const int count = std::clamp(int(m_sceneRecord.sceneNum), 0, KAP_MAX_TRACK_SCENES);
    // The global record counts as one scene plus otherSceneNum others. With sceneNum 4,
    // otherSceneNum 3 gives 4 and passes, while 2 gives 3 and fails. A record without scenes
    // passes too.
    if (count < 1 || m_pGlobal->otherSceneNum + 1 >= count)
        return true;
    m_sceneRecord.sceneNum = 0;
    for (tagTrackScene& scene : m_sceneRecord.scenes)
        scene = tagTrackScene{};
    // Read again at once, so that the parking page works from the emptied scenes although this
    // step reports failure.
    m_wParkingPage->ReadModel();
    return false;
}

// --- after the load (GUI thread) ------------------------------------------------------------

void QKapIntelliTrackSDConfigWidget::ShowCapability()
{
    // The dialog is shared with this page, so it gets the capabilities even when the form is
    // incomplete.
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps, &m_sceneCaps);
    if (!CheckUI())
        return;
    FillSceneTypes();
    FillCategories();
    if (IsTraffic())
        m_wParkingPage->FillRuleTypes();
}

void QKapIntelliTrackSDConfigWidget::FillSceneTypes()
{
    // Filling the combo changes its current index, and the blocker keeps that from being
    // signalled. Each item carries the raw device name as its data, which is what ShowConfig looks
    // up.
    const QSignalBlocker blocker(m_cmbSceneType);
    m_cmbSceneType->clear();
    const int count = std::clamp(int(m_pCaps->sceneCapsNum), 0, KAP_MAX_ANALYSE_SCENES);
    for (int i = 0; i < count; ++i) {
        const char* name = m_pCaps->sceneCaps[i].sceneName;
        m_cmbSceneType->addItem(SceneTypeText(name), QString::fromUtf8(KeyOf(name, KAP_RULE_NAME_LEN)));
    }
}

void QKapIntelliTrackSDConfigWidget::FillCategories()
{
    // clear and the first addItem change the current index and would run the category slot, so the
    // flag is down meanwhile.
    m_bCategoryLive = false;
    m_cmbCategory->clear();
    QStringList names = {QStringLiteral("SingleScene"), QStringLiteral("MultiScene")};
    // This needs m_sceneType, so the list is right only after step 6 of the load. FullScene gets
    // index 2, which the category slot ignores.
    if (!IsTraffic())
        names << QStringLiteral("FullScene");
    for (const QString& name : std::as_const(names))
        m_cmbCategory->addItem(tr(name.toLatin1().constData()), name);
    m_bCategoryLive = true;
}

bool QKapIntelliTrackSDConfigWidget::IsTraffic() const
{
    // An exact comparison, case included; an empty type, as before the first load, gives false.
    return m_sceneType == QLatin1String(kTraffic);
}

void QKapIntelliTrackSDConfigWidget::ClearConfigUI()
{
    if (CheckUI())
        m_wParkingPage->ClearConfig();
}

void QKapIntelliTrackSDConfigWidget::ResetView()
{
    if (CheckUI())
        m_wParkingPage->ResetTabs();
}

void QKapIntelliTrackSDConfigWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    m_ckTrackEnable->setChecked(m_sceneRecord.enable != 0);
    m_cmbSceneType->setCurrentIndex(m_cmbSceneType->findData(m_sceneType));
    // A type missing from the capability list leaves index -1; the category and the scenes are
    // then not shown and the parking page is not activated.
    if (m_cmbSceneType->currentIndex() < 0)
        return;
    const QString mode = QString::fromUtf8(KeyOf(m_sceneRecord.sceneMode, KAP_SCENE_MODE_LEN));
    m_bCategoryLive = false;
    m_cmbCategory->setCurrentIndex(m_cmbCategory->findData(mode));
    m_bCategoryLive = true;
    if (!IsTraffic())
        return;
    m_wParkingPage->SetDeviceInfo(m_lLoginHandle, m_nChannel);
    m_wParkingPage->SetSceneMode(mode);
    // The editor acts on its controls from here on (it stays inactive while a load runs).
    m_wParkingPage->SetActive(true);
    m_wParkingPage->ShowSceneConfig();
}

void QKapIntelliTrackSDConfigWidget::on_m_cmbCategory_currentIndexChanged(int index)
{
    // m_bCategoryLive is down while the page itself fills or sets the combo, so what gets through
    // is a later change. Index -1, as in an emptied combo, is dropped too.
    if (!m_bCategoryLive || !CheckUI() || !IsTraffic() || index < 0 || index > 1)
        return;
    m_wParkingPage->SetSceneMode(m_cmbCategory->itemData(index).toString());
}

// --- check, pack and save -------------------------------------------------------------------

bool QKapIntelliTrackSDConfigWidget::RefuseOtherSceneType()
{
    // Without a complete form nothing is refused and the base class handles the request. Before a
    // load the type is empty, which is not Traffic, so the request is refused.
    if (IsTraffic() || !CheckUI())
        return false;
    ShowMessageBox(KapMessageWarning, tr("Only the scene type Traffic can be configured: nothing was saved!"),
                   parentWidget());
    return true;
}

void QKapIntelliTrackSDConfigWidget::on_m_btnApply_clicked()
{
    // The base handler is skipped here, so the failure result has to be sent from this method.
    if (RefuseOtherSceneType())
        emit KapConfigResult(KapApplyFailed);
    else
        QIKapBaseConfigWidget::on_m_btnApply_clicked();
}

void QKapIntelliTrackSDConfigWidget::on_m_btnSave_clicked()
{
    if (RefuseOtherSceneType())
        emit KapConfigResult(KapSaveFailed);
    else
        QIKapBaseConfigWidget::on_m_btnSave_clicked();
}

bool QKapIntelliTrackSDConfigWidget::CheckConfig()
{
    return CheckUI() && IsTraffic() && m_wParkingPage->CheckConfig();
}

void QKapIntelliTrackSDConfigWidget::PackConfig()
{
    m_bPackFailed = false;
    if (!CheckUI() || !IsTraffic())
        return;
    m_wParkingPage->PackSceneRecord(&m_sceneRecord);
    // On failure the global record stays as it was, while the scenes and rules are still packed in
    // memory. The flag then makes SaveConfig stop before the first write.
    m_bPackFailed = !m_wParkingPage->PackLanes(m_pGlobal.get());
    m_wParkingPage->PackRules(&m_ruleRecord);
    m_sceneRecord.enable = m_ckTrackEnable->isChecked() ? 1 : 0;
    // A stored category none of the items carries is written back as read.
    if (m_cmbCategory->currentIndex() >= 0)
        KapRecordText::copyText(m_cmbCategory->currentData().toString(), m_sceneRecord.sceneMode, KAP_SCENE_MODE_LEN);
}

bool QKapIntelliTrackSDConfigWidget::SaveConfig()
{
    // PackConfig must have run before, since it sets this flag. The failure is shown on the step
    // of the global record, the one that carries the lanes.
    if (m_bPackFailed) {
        // Nothing is written when a scene's lanes could not be packed.
        SetCurrentInfoState(StepGlobal, false, 1);
        return false;
    }
    return SaveConfigs();
}
