/*
 * Runs a settings page for a pair of channels, the master and the slave one number above it. The
 * constructor declares the load and save steps and binds form fields to the records; LoadUI builds
 * the form, InitUI prepares its widgets, and a load fills the records before the show methods pass
 * them to the editors. For a save, CheckConfig tests the input and PackConfig brings it back into
 * the same records. Two video operators draw into views of the form, so they are deleted before
 * the form or the shape operators go.
 */
#include "QKapMasterSlaveConfigWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapVideoOperators.h"
#include "QDrawWidget.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QMasterDrawWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QObjectFilterWidget.h"
#include "QPTZDrawWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

const char* const kUiFile = "QKapMasterSlaveConfigWidget.ui";
const char* const kTrackerGlobal = "MasterSlaveTrackerGlobal";
const char* const kAnalyseGlobal = "VideoAnalyseGlobal";
const char* const kAnalyseModule = "VideoAnalyseModule";
constexpr int kConfigWait = 3000;
constexpr int kSaveWait = 7000;

// Steps of the base page's progress texts.

QString sceneKey(const char* field)
{
    // ShowGlobalScene looks up the stored scene with the same conversion, so the item data made
    // from this and that search must change together.
    return QString::fromUtf8(KeyOf(field));
}

}  // namespace

// The steps and field bindings declared here keep the addresses of the records. Later code
// therefore overwrites the records in place, as the scene change does with *m_analyseModule, and
// must not allocate them anew.
QKapMasterSlaveConfigWidget::QKapMasterSlaveConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent),
      m_analyseCaps(std::make_unique<tagVideoAnalyseCaps>()),
      m_currentSceneCaps(std::make_unique<tagSceneCaps>()),
      m_analyseModule(std::make_unique<AnalyseModuleRecord>())
{
    setWindowOpacity(1.0);
    // The calibration points have a load step but no save step: they are not part of what
    // PackConfig collects.
    DeclareConfig(KapPageConfig::Step(StepCalibPoints, 4, [this] {
        return m_device.GetCalibratePoints(long(LoginHandle()), Channel() + 1, &m_calibPoints, kConfigWait);
    }));
    // The calibration widget follows the device once the whole save is
    // written (a later failure would have put the old tracker record back).
    DeclareConfig(KapPageConfig::Of(kTrackerGlobal, &m_trackerGlobal)
                      .Load(StepTrackerGlobal, 5, kConfigWait).Save(StepTrackerGlobal, 0, kSaveWait)
                      .AfterSave([this] {
                          m_widMasterSlaveCalib->SetTrackerGlobal(m_trackerGlobal);
                          m_widMasterSlaveCalib->SetTrackMode(m_trackerGlobal.trackMode);
                      }));
    // The global record carries the calibration areas, so once it is written the calibration no
    // longer counts as modified, the same as after SaveCalibClicked.
    DeclareConfig(KapPageConfig::Of(kAnalyseGlobal, &m_analyseGlobal)
                      .Load(StepGlobal, 6, kConfigWait).Save(StepGlobal, 1, kSaveWait)
                      .AfterSave([this] { m_calib.SetModified(false); }));
    DeclareConfig(KapPageConfig::Of(kAnalyseModule, m_analyseModule.get())
                      .Load(StepModule, 7, kConfigWait).Save(StepModule, 2, kSaveWait));
    // The rule limit is passed as a function because the capabilities are still empty when the
    // page is built; they arrive with the load.
    DeclareConfig(m_analyseRule.PageConfig([this] { return int(m_analyseCaps->maxRules); })
                      .Load(StepRule, 8, kConfigWait).Save(StepRule, 3, kSaveWait));
    // This step needs the scene name from the global record of step 6 and the scene list from the
    // capabilities, so it stands last. It yields false when the device does not list the stored
    // scene.
    DeclareConfig(
        KapPageConfig::Step(StepSceneCaps, 9, [this] { return SelectSceneCaps(m_analyseGlobal.sceneName); }));
    // The tracking options: a stored value that no item or range shows is written back as it was.
    m_trackerFields.Bind("m_cmbZoomType", &m_trackerGlobal.zoomType, KapFieldBinder::ComboItem);
    m_trackerFields.Bind("m_cmbTrackingMode", &m_trackerGlobal.trackMode, KapFieldBinder::ComboItem);
    m_trackerFields.Bind("m_spPollTrackTime", &m_trackerGlobal.pollTrackTime, KapFieldBinder::NumberKept);
    m_trackerFields.Bind("m_spSelectPointTrackTime", &m_trackerGlobal.selectPointTrackTime,
                         KapFieldBinder::NumberKept);
    m_trackerFields.Bind("m_hsTrackZoomLevel", &m_trackerGlobal.trackZoomLevel, KapFieldBinder::NumberKept);
    SetUpEditors();
    QKapMasterSlaveConfigWidget::InitData();
}

QKapMasterSlaveConfigWidget::~QKapMasterSlaveConfigWidget()
{
    // The videos draw this page's shape operators and the calibration widget's:
    // they stop before any of them goes.
    CancelLoad();
    for (QKapVideoOperator* video : qAsConst(m_lstVideo))
        KapVideoOperators::Delete(video);
    m_lstVideo.clear();
    if (CheckUI())
        ClearConfigUI();
    FreeRuleBuffer();
}

void QKapMasterSlaveConfigWidget::InitData()
{
    QIKapBaseConfigWidget::InitData();
    // CheckUI tests these three pointers, so the page counts as having no form until LoadUI finds
    // the widgets.
    m_tabMainWidget = nullptr;
    m_cmbSceneType = nullptr;
    m_widMasterSlaveCalib = nullptr;
    // Loading has ten steps: 0 to 3 in LoadDeviceCapability and 4 to 9 declared in the
    // constructor. Saving has four, 0 to 3. A new step needs a larger range here.
    m_dlgLoadProgress.setRange(0, 10);
    m_dlgSaveProgress.setRange(0, 4);
    std::memset(&m_eventHandlerCaps, 0, sizeof(m_eventHandlerCaps));
    std::memset(&m_intelliCaps, 0, sizeof(m_intelliCaps));
    m_analyseGlobal = AnalyseGlobalRecord{};
    m_analyseRule.Clear();
    m_bSceneComboReady = true;
}

void QKapMasterSlaveConfigWidget::FreeRuleBuffer()
{
    m_analyseRule.Clear();
}

// --- form --------------------------------------------------------------------------

bool QKapMasterSlaveConfigWidget::CheckUI()
{
    // One missing widget makes the whole form count as absent: LoadUI then returns false, and
    // InitUI, ClearConfigUI and ResetView do nothing. The pointers are tested before the IsValid
    // calls made through them, so that order must stay. m_labChlList, m_btnBack and the save
    // calibration button are not covered, so code that uses them has to test them itself.
    return m_pUiWidget && m_cmbChls && m_cmbSceneType && m_tabMainWidget && m_widMasterSlaveCalib
        && m_videoWidget_Detect && m_trDetectRegion && m_videoWidget_Calib && m_ckPlayPauseCalib
        && m_dspVerRealLength && m_dspHorRealLength && m_trCalibDetail && m_widObjFilterConfig
        && m_stackedRuleWidget && m_ruleInfoPage && m_videoWidget_Rule && m_tblRulesWidget
        && m_customObjFilterPage && m_labJitter
        && m_spJitter && m_hSliderSensitivity && m_ckDejitter && m_labDetectBalance
        && m_cmbDetectBalance && m_cmbZoomType && m_cmbTrackingMode && m_spPollTrackTime
        && m_spSelectPointTrackTime && m_hsTrackZoomLevel && m_widObjFilterConfig->IsValid()
        && m_widMasterSlaveCalib->CheckUiValid()
        && m_trackerFields.IsValid() && m_sceneFields.IsValid() && m_moduleFields.IsValid() && m_calib.IsValid()
        && m_regions.IsValid() && m_rules.IsValid();
}

// Builds the form and finds its widgets; a second call first takes the old form down completely.
// It returns false when the form cannot be built or lacks a required widget, and in the latter
// case the incomplete form is still placed in the layout, so the next call can replace it.
bool QKapMasterSlaveConfigWidget::LoadUI(const QString& stylePath)
{
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        // The videos draw into the old form's views: they go with it.
        CancelLoad();
        for (QKapVideoOperator* video : qAsConst(m_lstVideo))
            KapVideoOperators::Delete(video);
        m_lstVideo.clear();
        // The editors let go of their widgets while these still exist; after the delete their
        // pointers would lead nowhere.
        DetachEditors();
        m_pUiWidget->setParent(nullptr);
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // The object filters are seen only on their tab and after "custom
    // filter": their forms are built then, or when a save checks them (their
    // video views are there from the start).
    loader.SetFormsBuiltLater({QStringLiteral("m_widObjFilterConfig"), QStringLiteral("m_widCustomObjFilterConfig")});
    // The form is built apart and joins the page once the tabs not shown
    // first are held back: none of their widgets takes the page's style
    // sheet before it shows (a widget styled by a sheet keeps its style
    // caches when it leaves the styled tree).
    m_pUiWidget = loader.LoadUi(QString::fromLatin1(kUiFile), nullptr);
    if (!m_pUiWidget)
        return false;
    // The lookups and the SetForm calls run before DeferAnalyticsTabs, while the tabs are still
    // inside the form and can be searched.
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_cmbSceneType, "m_cmbSceneType");
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_widMasterSlaveCalib, "m_widMasterSlaveCalib");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_trDetectRegion, "m_trDetectRegion");
    find(m_videoWidget_Calib, "m_videoWidget_Calib");
    find(m_ckPlayPauseCalib, "m_ckPlayPauseCalib");
    find(m_dspVerRealLength, "m_dspVerRealLength");
    find(m_dspHorRealLength, "m_dspHorRealLength");
    find(m_trCalibDetail, "m_trCalibDetail");
    // This button is optional: without it the page still loads, and only the separate calibration
    // save is not offered.
    QPushButton* saveCalib = nullptr;
    find(saveCalib, "m_btnSaveCalib");
    find(m_widObjFilterConfig, "m_widObjFilterConfig");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_tblRulesWidget, "m_tblRulesWidget");
    find(m_customObjFilterPage, "m_customObjFilterPage");
    find(m_labJitter, "m_labJitter");
    find(m_spJitter, "m_spJitter");
    find(m_hSliderSensitivity, "m_hSliderSensitivity");
    find(m_ckDejitter, "m_ckDejitter");
    find(m_labDetectBalance, "m_labDetectBalance");
    find(m_cmbDetectBalance, "m_cmbDetectBalance");
    find(m_cmbZoomType, "m_cmbZoomType");
    find(m_cmbTrackingMode, "m_cmbTrackingMode");
    find(m_spPollTrackTime, "m_spPollTrackTime");
    find(m_spSelectPointTrackTime, "m_spSelectPointTrackTime");
    find(m_hsTrackZoomLevel, "m_hsTrackZoomLevel");
    m_trackerFields.SetForm(m_pUiWidget);
    // The editors find their own widgets here. CheckUI asks each of them whether it is valid, so
    // this has to come before that call.
    SetEditorsForm();
    // The rule's own filter editor is the one the rule table found.
    for (QObjectFilterWidget* filter : {m_widObjFilterConfig, CustomFilter()}) {
        if (filter)
            filter->SetViewStyleWhenNeeded(stylePath, QString());
    }
    const bool whole = CheckUI();
    // Holding tabs back uses the tab widget without testing it, hence only for a whole form.
    if (whole)
        DeferAnalyticsTabs();
    // The form fills the page, so that its tab content scrolls within the
    // host's room and Apply, Save and Back stay in view.
    if (!layout()) {
        auto* fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_pUiWidget);
    if (!whole)
        return false;
    // Qt links the slots named on_<widget>_<signal> by searching the children of the page, so the
    // form must already have joined it through addWidget. Renaming such a widget or slot breaks
    // the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    // The widgets of the tabs held back are connected by hand.
    connect(m_stackedRuleWidget, &QStackedWidget::currentChanged, this,
            &QKapMasterSlaveConfigWidget::RuleStackChanged);
    if (saveCalib)
        connect(saveCalib, &QPushButton::clicked, this, &QKapMasterSlaveConfigWidget::SaveCalibClicked);
    return true;
}

void QKapMasterSlaveConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    // The videos come first because the calibration widget is given the master's operator, entry 0
    // of the list, on the next line.
    InitVideo();
    m_widMasterSlaveCalib->SetVideoOperator(m_lstVideo.value(0));
    // Mode 5 is the one InitCapability lists as "Slave Self Tracking".
    m_widMasterSlaveCalib->SetRestoreTrackMode(5);
    // The mode the self-tracking box wrote is the device's now: the next Save
    // and a scene change keep it.
    connect(m_widMasterSlaveCalib, &QMasterSlaveCalibWidget::TrackerGlobalWritten, this,
            &QKapMasterSlaveConfigWidget::TrackModeWritten, Qt::UniqueConnection);
    m_tblRulesWidget->setColumnCount(1);
    m_tblRulesWidget->horizontalHeader()->setSectionsClickable(false);
    m_tblRulesWidget->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_trCalibDetail->header()->setSectionResizeMode(QHeaderView::Stretch);
    m_trDetectRegion->header()->setSectionResizeMode(QHeaderView::Stretch);

    for (QComboBox* combo : {m_cmbChls, m_cmbSceneType, m_cmbDetectBalance,
                             m_cmbZoomType, m_cmbTrackingMode})
        SetPlainListViewWhenOpened(combo);
    m_cmbDetectBalance->clear();
    m_cmbDetectBalance->addItem(tr("Split the difference"), 0);
    m_cmbDetectBalance->addItem(tr("Less misinformation"), 1);
    m_cmbDetectBalance->addItem(tr("Less fail to report sth."), 2);
    m_cmbZoomType->clear();
    m_cmbZoomType->addItem(tr("StationaryExpectMulti"), 0);
    m_cmbZoomType->addItem(tr("KAPAdaptive"), 1);
    m_cmbZoomType->addItem(tr("ExpectMultiAdaptive"), 2);

    // The staff lengths, the rule name input and the custom filter's rule
    // detail are set up by the calibration tree and the rule table.
    m_spJitter->setRange(0, 100);
    m_hSliderSensitivity->setRange(1, 10);
    m_hSliderSensitivity->setPageStep(1);
    // A spin box clamps what it is given, so a stored time of 5 would show as 8. The NumberKept
    // binding made in the constructor is what lets the stored 5 go back instead of the 8.
    m_spPollTrackTime->setRange(8, 3600);
    m_spSelectPointTrackTime->setRange(5, 3600);
    m_hsTrackZoomLevel->setRange(-5, 5);
    m_hsTrackZoomLevel->setPageStep(1);
}

void QKapMasterSlaveConfigWidget::InitChannelList()
{
    if (!m_cmbChls)
        return;
    // One item per pair: the master channel 2i, shown by its slave's number.
    SetReady(false);
    m_cmbChls->clear();
    // Five channels give two items, "Channel1" with data 0 and "Channel3" with data 2; the fifth
    // channel has no partner and is left out.
    for (int i = 0; i < ChannelCount() / 2; ++i)
        m_cmbChls->addItem(tr("Channel%1").arg(2 * i + 1), 2 * i);
    // An odd channel is not a master and selects nothing. The same happens when findData does not
    // find the channel in the list.
    m_cmbChls->setCurrentIndex(Channel() % 2 == 0 ? m_cmbChls->findData(Channel()) : -1);
    SetReady(true);
}

// --- load (pool thread) ------------------------------------------------------------

bool QKapMasterSlaveConfigWidget::LoadDeviceCapability()
{
    // This runs on the pool thread, so it fills records and leaves the widgets to InitCapability
    // and the show methods.
    const long login = long(LoginHandle());
    const int channel = Channel();
    int error = 0;

    SetCurrentInfoState(StepTrackerCaps, true, 0);
    // The record is emptied first, so a failed request leaves no modes from an earlier load
    // behind.
    m_trackerCaps = MasterSlaveTrackerCapsRecord{};
    if (m_device.GetDevCaps(login, "capsManager.get&MasterSlaveTracker", channel, &m_trackerCaps,
                            int(sizeof(m_trackerCaps)), &error, KapCapsWait) < 1)
        return false;

    *m_analyseCaps = tagVideoAnalyseCaps{};
    // The order matters: the split step reads the tour flag that the event handler step has just
    // filled. && keeps that order and skips the remaining steps after the first failure.
    return LoadAnalyseCaps(1, m_analyseCaps.get(), nullptr, KapCapsWait)
        && LoadEventHandlerCaps(2, &m_eventHandlerCaps, nullptr, KapCapsWait)
        && LoadSplitCaps(3, m_eventHandlerCaps.tour != 0, &m_intelliCaps, nullptr, KapCapsWait);
}

// Copies the capabilities of the named scene into m_currentSceneCaps, which ShowSceneEditors reads
// for limits and visible fields. Without a match it returns false and the capabilities chosen
// before stay.
bool QKapMasterSlaveConfigWidget::SelectSceneCaps(const char* sceneName)
{
    const int count = qBound(0, int(m_analyseCaps->sceneCapsNum), KAP_MAX_ANALYSE_SCENES);
    for (int i = 0; i < count; ++i) {
        if (std::strncmp(m_analyseCaps->sceneCaps[i].sceneName, sceneName, KAP_RULE_NAME_LEN) == 0) {
            *m_currentSceneCaps = m_analyseCaps->sceneCaps[i];
            return true;
        }
    }
    return false;
}

// --- show (GUI thread) -----------------------------------------------------------

void QKapMasterSlaveConfigWidget::InitCapability()
{
    // Clearing the combo and adding its first item both change the current index. Without this
    // flag the scene handler would take that for a user's choice and replace the loaded records
    // with defaults.
    m_bSceneComboReady = false;
    m_cmbSceneType->clear();
    const int count = qBound(0, int(m_analyseCaps->sceneCapsNum), KAP_MAX_ANALYSE_SCENES);
    for (int i = 0; i < count; ++i) {
        const char* key = m_analyseCaps->sceneCaps[i].sceneName;
        // A scene without a display text is shown by its key, so it can still be chosen.
        QString text = SceneTypeText(key);
        if (text.isEmpty())
            text = sceneKey(key);
        m_cmbSceneType->addItem(text, sceneKey(key));
    }
    m_bSceneComboReady = true;

    m_cmbTrackingMode->clear();
    static const struct { int mode; const char* text; } modes[] = {
        {0, QT_TR_NOOP("Alarm Tracking")},
        {2, QT_TR_NOOP("Auto Object Tracking")},
        {4, QT_TR_NOOP("Mix Tracking")},
        {5, QT_TR_NOOP("Slave Self Tracking")},
    };
    // Only supported modes become items, so the position is not the mode: with modes 0 and 5
    // supported, the second item carries 5. Code has to go through the item data, as
    // TrackModeWritten does.
    for (const auto& m : modes) {
        if (m_trackerCaps.supportModes[m.mode] == 1)
            m_cmbTrackingMode->addItem(tr(m.text), m.mode);
    }
    m_widMasterSlaveCalib->ShowTrackerCaps(&m_trackerCaps);
    KapRuleDialogCaps::HandOver(m_pRuleConfigDialog, *m_analyseCaps, m_eventHandlerCaps, m_intelliCaps,
                                &m_splitCaps);
}

void QKapMasterSlaveConfigWidget::ShowCapability()
{
    ShowGlobalConfig();
}

// A scene change calls this too, because limits and visible fields depend on the chosen scene. It
// goes before ShowRuleConfig, so the editors know their limits before they are filled.
void QKapMasterSlaveConfigWidget::ShowGlobalConfig()
{
    ShowSceneEditors();
}

void QKapMasterSlaveConfigWidget::ShowConfig()
{
    ShowRuleConfig();
}

void QKapMasterSlaveConfigWidget::ShowRuleConfig()
{
    // The editors are marked not ready while the records are put into them, because this filling
    // is not an edit by the user.
    SetEditorsReady(false);
    ShowTrackingOptions();
    ShowGlobalScene();
    ShowModuleConfig();
    m_rules.ShowLoadedRules(m_analyseRule.View());
    SetEditorsReady(true);
}

void QKapMasterSlaveConfigWidget::ShowTrackingOptions()
{
    const int master = Channel();
    // The slave is the channel after the master: for master 2 it is 3, the same pair that
    // StartVideo plays.
    m_widMasterSlaveCalib->SetDeviceInfo(long(LoginHandle()), master, master + 1, 4);
    m_widMasterSlaveCalib->SetCalibPoints(m_calibPoints);
    m_widMasterSlaveCalib->SetTrackerGlobal(m_trackerGlobal);
    m_widMasterSlaveCalib->ShowTrackerConfig();
    m_trackerFields.Show();
}

// Takes over the mode alone, so the other tracking options in the page's record stay as they are.
// A mode that the combo does not offer leaves it without a current item, while the record still
// holds the mode.
void QKapMasterSlaveConfigWidget::TrackModeWritten(const MasterSlaveTrackerGlobalRecord& record)
{
    m_trackerGlobal.trackMode = record.trackMode;
    m_cmbTrackingMode->setCurrentIndex(m_cmbTrackingMode->findData(int(record.trackMode)));
}

// Empties the calibration and the editors on the form. The page's records are reset separately, as
// the scene change does after this call.
void QKapMasterSlaveConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    SetReady(false);
    m_widMasterSlaveCalib->ResetCalibration();
    ClearEditors();
    SetReady(true);
}

void QKapMasterSlaveConfigWidget::ResetView()
{
    if (!CheckUI())
        return;
    // While the page is not ready, the tab and rule page handlers return at once, so no video is
    // switched during these two changes. StartVideo selects the window to show.
    SetReady(false);
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetReady(true);
}

// --- save (GUI thread) -----------------------------------------------------------

bool QKapMasterSlaveConfigWidget::CheckConfig()
{
    // A shape still being drawn has no final points yet, so the save stops here before the editors
    // are checked.
    if (m_detectShapeOperator.HasDrawingShape()) {
        ShowMessageBox(KapMessageWarning, tr("Please complete detection drawing!"), parentWidget());
        return false;
    }
    return CheckEditors();
}

void QKapMasterSlaveConfigWidget::PackTrackerGlobal()
{
    // The calibration widget packs first and the page's own fields last, so the zoom type,
    // tracking mode and times chosen on this page win within the shared record.
    m_widMasterSlaveCalib->PackTrackerGlobal(&m_trackerGlobal);
    m_trackerFields.Pack();
}

// Collects the form's values in memory only; the save steps declared in the constructor send the
// records to the device.
void QKapMasterSlaveConfigWidget::PackConfig()
{
    PackTrackerGlobal();
    PackGlobalConfig();
    PackModuleConfig();
    m_rules.PackRules(&m_analyseRule);
}

// --- videos ------------------------------------------------------------------------

void QKapMasterSlaveConfigWidget::InitVideo()
{
    // The operators are made once for each form: LoadUI empties the list when it replaces the
    // form, and the next InitUI builds them again.
    if (!m_lstVideo.isEmpty())
        return;
    // The order of the AddVideoWindow calls fixes the window numbers used by the tab handlers: 0
    // calibration with the slave, 1 detect region, 2 scene calibration, 3 object filter, 4 rules,
    // 5 custom filter. Windows 0 to 3 match the tab numbers, so a new window or a moved tab
    // changes on_m_tabMainWidget_currentChanged as well.
    auto* master = new QKapVideoOperator(1);
    master->AddVideoWindow(m_widMasterSlaveCalib->GetMasterVideoWidget(),
                           m_widMasterSlaveCalib->GetMasterShapeOperator(), nullptr);
    master->AddVideoWindow(m_videoWidget_Detect, &m_detectShapeOperator, nullptr);
    master->AddVideoWindow(m_videoWidget_Calib, &m_calibShapeOperator, m_ckPlayPauseCalib);
    master->AddVideoWindow(m_widObjFilterConfig->GetVideoWidget(),
                           m_widObjFilterConfig->GetShapeOperator(),
                           m_widObjFilterConfig->GetPlayPauseCheckBox());
    master->AddVideoWindow(m_videoWidget_Rule, &m_ruleShapeOperator, nullptr);
    QObjectFilterWidget* custom = CustomFilter();
    master->AddVideoWindow(custom->GetVideoWidget(), custom->GetShapeOperator(), custom->GetPlayPauseCheckBox());
    m_videoWidget_Detect->SetShapeOperator(&m_detectShapeOperator);
    m_videoWidget_Calib->SetShapeOperator(&m_calibShapeOperator);
    m_videoWidget_Rule->SetShapeOperator(&m_ruleShapeOperator);
    m_ckPlayPauseCalib->setProperty("PlayPause", true);
    auto* slave = new QKapVideoOperator(2);
    slave->AddVideoWindow(m_widMasterSlaveCalib->GetSlaveVideoWidget(),
                          m_widMasterSlaveCalib->GetSlaveShapeOperator(), nullptr);
    // Entry 0 is the master and entry 1 the slave; StartVideo and the tab handlers rely on these
    // positions.
    m_lstVideo.append(master);
    m_lstVideo.append(slave);
    ConnectVideoSignals();
}

void QKapMasterSlaveConfigWidget::StartVideo()
{
    if (m_lstVideo.size() < 2)
        return;
    const int master = Channel();
    StartChannelVideo(0, master, false);
    StartChannelVideo(1, master + 1, false);
    m_lstVideo[0]->ShowOnlyWindow(m_widMasterSlaveCalib->GetMasterVideoWidget());
    m_lstVideo[1]->ShowOnlyWindowAt(0);
    // The tab signal comes only with a change of tab. If another tab is already open when the
    // videos start, its handler is called directly to move the picture from window 0 to that tab's
    // window.
    if (m_tabMainWidget->currentIndex() != 0)
        on_m_tabMainWidget_currentChanged(m_tabMainWidget->currentIndex());
}

void QKapMasterSlaveConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!IsReady() || m_lstVideo.size() < 2)
        return;
    // Tabs 0 to 3 use the window of the same number. Tab 4 has two pages: page 0 gives 4 + 0 = 4,
    // the rule view, and page 1 gives 5, the custom filter.
    const int target = index < 4 ? index : 4 + m_stackedRuleWidget->currentIndex();
    m_lstVideo[0]->ShowOnlyWindowAt(target);
    m_lstVideo[1]->ShowOnlyWindowAt(0);
}

void QKapMasterSlaveConfigWidget::RuleStackChanged(int index)
{
    if (!IsReady() || m_lstVideo.isEmpty())
        return;
    // This is the same mapping as in the tab handler, for a change of page while the rule tab
    // stays open.
    m_lstVideo[0]->ShowOnlyWindowAt(index == 0 ? 4 : 5);
}

// --- page commands -----------------------------------------------------------------

void QKapMasterSlaveConfigWidget::on_m_cmbSceneType_currentIndexChanged(int index)
{
    // Starts the chosen scene with an empty configuration and default values, all in memory: the
    // stored scene settings on the device change only with a save. The flag keeps out index
    // changes made by InitCapability and ShowGlobalScene; without it, the ShowRuleConfig call at
    // the end could lead back into this handler.
    if (!m_bSceneComboReady || index < 0)
        return;
    const QByteArray scene = m_cmbSceneType->itemData(index).toString().toUtf8();
    // The calibration points live on the device and change there at once: the
    // table is shown again with the points it holds now, not those of the load.
    m_calibPoints = m_widMasterSlaveCalib->CurrentCalibPoints();
    ClearConfigUI();
    m_analyseGlobal = AnalyseGlobalRecord{};
    *m_analyseModule = AnalyseModuleRecord{};
    m_analyseRule.Clear();
    // At most KAP_RULE_NAME_LEN - 1 bytes are copied, which leaves the last byte of the freshly
    // reset name as its terminating zero.
    std::memcpy(m_analyseGlobal.sceneName, scene.constData(),
                std::min<std::size_t>(std::size_t(scene.size()), KAP_RULE_NAME_LEN - 1));
    m_analyseGlobal.jitter = 10;
    m_analyseGlobal.dejitter = 1;
    // One module must be counted, because ShowModuleConfig shows nothing for a count of 0 and the
    // detect region, filter and sensitivity would not be refreshed.
    m_analyseModule->moduleNum = 1;
    m_analyseModule->modules[0].sensitivity = 5;
    // The capabilities have to be switched before ShowGlobalConfig, which takes its limits from
    // them.
    SelectSceneCaps(m_analyseGlobal.sceneName);
    ShowGlobalConfig();
    ShowRuleConfig();
}

void QKapMasterSlaveConfigWidget::on_m_btnResetDefaultParam_clicked()
{
    // A failed reset ends here and leaves the page, with its unsaved input and running videos, as
    // it is. After a successful one the load replaces that input with what the device now holds.
    if (!m_device.ResetInternalOptions(long(LoginHandle()), Channel(), kConfigWait)) {
        ShowMessageBox(KapMessageWarning, tr("Reset Default Params Failed!"), parentWidget());
        return;
    }
    ShowMessageBox(KapMessageInformation, tr("Reset Default Params Success!"), parentWidget());
    // The configuration is read again as every load is: on the pool, with its progress.
    ClosePlayRegion();
    // The video is closed before the load begins, so the page starts over as a whole.
    CloseVideo();
    StartLoad();
}

void QKapMasterSlaveConfigWidget::on_m_btnRedrawBG_clicked()
{
    RedrawBackground(tr("ReDraw Background Success!"), tr("ReDraw BackGroud Failed!"), parentWidget());
}
