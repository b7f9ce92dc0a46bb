/*
 * Joins two sub-widgets, one for a master channel and one for its slave, to a single set of device
 * records that the page owns. The constructor declares what is read and written, LoadUI builds the
 * form, and InitUI gives the sub-widgets the addresses of the records and the two video operators.
 * A load then fills the records off the GUI thread, the Show methods tell the sub-widget of the
 * current channel to display them, and PackConfig has it write its edits back before a save.
 * Because addresses are shared, the records are refilled in place and not replaced.
 */
#include "QKapMasterSlaveTrafficEventConfigWidget.h"

#include "KapComboPopup.h"
#include "KapRuleDialogCaps.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QMasterSlaveCalibWidget.h"
#include "QMasterSlaveParkingWidget.h"
#include "QRuleConfigDialog.h"
#include "QSlavePlateWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {
const char* const kTrackerCaps = "capsManager.get&MasterSlaveTracker";
}  // namespace

// The heap records are created in the initializer list because DeclareConfigs stores their raw
// addresses. Resetting one therefore means assigning a fresh value into it, as InitData does; a
// new allocation would leave the declarations pointing at freed memory.
QKapMasterSlaveTrafficEventConfigWidget::QKapMasterSlaveTrafficEventConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
    , m_pModule(new AnalyseModuleRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
    DeclareConfigs();
    QKapMasterSlaveTrafficEventConfigWidget::InitData();
}

QKapMasterSlaveTrafficEventConfigWidget::~QKapMasterSlaveTrafficEventConfigWidget()
{
    // The videos draw the sub-widgets' shape operators: they stop before any of them goes.
    DeleteVideos();
    if (CheckUI())
        ClearConfigUI();
    m_ruleRecord.Clear();
}

// May be called before or after LoadUI: without a parking page the dialog is just remembered, and
// InitUI hands it on later.
void QKapMasterSlaveTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->SetRuleConfigDialog(dialog);
}

// --- the configurations, in their order ------------------------------------------------------

void QKapMasterSlaveTrafficEventConfigWidget::DeclareConfigs()
{
    // A lambda, so the parity is worked out when a step asks for it and not now, while the page is
    // being constructed.
    const auto master = [this] { return IsMasterChannel(); };
    // The calibration points are the slave's, read for its master.
    DeclareConfig(KapPageConfig::Step(StepCalibPoints, 5, [this] {
                      // A master on channel 4 reads the points of channel 5. This step has no Save
                      // part, so the points are not written back from here.
                      return m_device.GetCalibratePoints(long(LoginHandle()), Channel() + 1, &m_calibPoints,
                                                         KapReadWait);
                  }).When(master));
    // The calibration widget follows the device once the whole save is written.
    DeclareConfig(KapPageConfig::Of("MasterSlaveTrackerGlobal", &m_trackerGlobal)
                      .Load(StepTrackerGlobal, 6, KapReadWait).Save(StepTrackerGlobal, 0, KapWriteWait)
                      .When(master)
                      .AfterSave([this] {
                          if (QMasterSlaveCalibWidget* calib = m_masterSlaveParkingPage->GetCalibWidget()) {
                              calib->SetTrackerGlobal(m_trackerGlobal);
                              calib->SetTrackMode(m_trackerGlobal.trackMode);
                          }
                      }));
    // This declaration and the next carry no condition, unlike the others, because both kinds of
    // channel use them.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 7, KapReadWait).Save(StepGlobal, 1, KapWriteWait));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get())
                      .Load(StepModule, 8, KapReadWait).Save(StepModule, 2, KapWriteWait));
    // The rule limit is passed as a lambda because m_pCaps is still empty here;
    // LoadDeviceCapability fills it before the rules are read.
    DeclareConfig(m_ruleRecord.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 9, KapReadWait).Save(StepRule, 3, KapWriteWait)
                      .When(master));
}

// --- form ---------------------------------------------------------------------------------

bool QKapMasterSlaveTrafficEventConfigWidget::CheckUI()
{
    // The sub-widgets must also approve their own forms, since the methods below call into them
    // without further tests. The channel label and the back button are looked up in LoadUI but not
    // required.
    return m_pUiWidget && m_cmbChls && m_stackedConfigWidget && m_masterSlaveParkingPage
        && m_masterSlaveParkingPage->CheckUiValid() && m_slavePlatePage && m_slavePlatePage->CheckUiValid();
}

void QKapMasterSlaveTrafficEventConfigWidget::InitData()
{
    // The upper ends belong to the numbers in DeclareConfigs, where loads run from 5 to 9 and
    // saves from 0 to 3. A further configuration needs both adjusted.
    m_dlgLoadProgress.setRange(0, 10);
    m_dlgSaveProgress.setRange(0, 4);
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_linkage = IntelliCapsRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    m_ruleRecord.Clear();
}

bool QKapMasterSlaveTrafficEventConfigWidget::LoadUI(const QString& stylePath)
{
    // A second call replaces the form. Its contents are cleared while the widgets still exist, and
    // the tree is deleted last.
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        // The videos draw into the old form's views: they go with it.
        DeleteVideos();
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // Only the part of the channel's parity shows: the slave plate widget
    // builds its form when first needed, and the parking widget holds back
    // what is not shown first. The form is built apart and joins the page
    // after that: nothing held back takes the page's style sheet before it
    // shows (a widget styled by a sheet keeps its style caches when it
    // leaves the styled tree).
    loader.SetFormsBuiltLater({QStringLiteral("m_masterSlaveParkingPage"), QStringLiteral("m_slavePlatePage")});
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapMasterSlaveTrafficEventConfigWidget.ui"), nullptr);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_stackedConfigWidget, "m_stackedConfigWidget");
    find(m_masterSlaveParkingPage, "m_masterSlaveParkingPage");
    find(m_slavePlatePage, "m_slavePlatePage");
    // Tested one by one because the lookups may have failed; CheckUI gives its verdict further
    // down.
    if (m_masterSlaveParkingPage)
        m_masterSlaveParkingPage->SetViewStyleHeldBack(stylePath, QString());
    if (m_slavePlatePage)
        m_slavePlatePage->SetViewStyleWhenNeeded(stylePath, QString());
    if (m_pUiWidget)
        PlaceForm(this, m_pUiWidget);
    if (!CheckUI())
        return false;
    // Runs after the form has been placed, because Qt looks for the named senders among the
    // children of this page.
    QMetaObject::connectSlotsByName(this);
    return true;
}

// Hands over addresses, so a later load reaches the sub-widgets without another call here.
// InitVideo must come first, as the calibration widget takes the master's operator from the list;
// value(0) would give it null from an empty one. The unique connection lets this method run again
// without doubling the slot.
void QKapMasterSlaveTrafficEventConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    InitVideo();
    QMasterSlaveCalibWidget* calib = m_masterSlaveParkingPage->GetCalibWidget();
    calib->SetVideoOperator(m_lstVideo.value(0));
    calib->SetRestoreTrackMode(1);
    // The mode the self-tracking box wrote is the device's now: the next Save keeps it.
    connect(calib, &QMasterSlaveCalibWidget::TrackerGlobalWritten, this,
            &QKapMasterSlaveTrafficEventConfigWidget::TrackModeWritten, Qt::UniqueConnection);
    m_masterSlaveParkingPage->SetTrackerCaps(&m_trackerCaps);
    m_masterSlaveParkingPage->SetCapabilities(m_pCaps.get(), &m_splitCaps, &m_sceneCaps);
    m_masterSlaveParkingPage->SetTrackerRecords(&m_calibPoints, &m_trackerGlobal);
    m_masterSlaveParkingPage->SetGlobalRecord(m_pGlobal.get());
    m_masterSlaveParkingPage->SetModuleRecord(m_pModule.get());
    m_masterSlaveParkingPage->SetRuleRecord(&m_ruleRecord);
    m_masterSlaveParkingPage->SetRuleConfigDialog(m_pRuleDialog);
    m_slavePlatePage->SetCapabilities(m_pCaps.get());
    m_slavePlatePage->SetGlobalRecord(m_pGlobal.get());
    m_slavePlatePage->SetModuleRecord(m_pModule.get());
    SetPlainListViewWhenOpened(m_cmbChls);
}

// Takes over the one field the device has already accepted. Copying the whole record would also
// replace the other tracking options held here.
void QKapMasterSlaveTrafficEventConfigWidget::TrackModeWritten(const MasterSlaveTrackerGlobalRecord& record)
{
    m_trackerGlobal.trackMode = record.trackMode;
}

// --- videos ----------------------------------------------------------------------------------

void QKapMasterSlaveTrafficEventConfigWidget::InitVideo()
{
    // Does nothing while operators exist, so a repeated InitUI keeps the running ones.
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    auto* master = new QKapVideoOperator(1);
    auto* slave = new QKapVideoOperator(2);
    // The order matters: StartVideo addresses the master as index 0 and the slave as index 1.
    m_lstVideo.append(master);
    m_lstVideo.append(slave);
    m_masterSlaveParkingPage->SetVideoOperators(master, slave);
    // Both sub-widgets share the slave's operator, which works because the stack shows one of them
    // at a time.
    m_slavePlatePage->SetVideoOperator(slave);
    ConnectVideoSignals();
}

void QKapMasterSlaveTrafficEventConfigWidget::StartVideo()
{
    if (m_lstVideo.size() < 2 || !CheckUI())
        return;
    // On master channel 4, operator 0 plays channel 4 and operator 1 plays channel 5. On slave
    // channel 5, operator 1 plays channel 5 itself and operator 0 is not started.
    const int channel = Channel();
    if (IsMasterChannel()) {
        StartChannelVideo(0, channel, false);
        StartChannelVideo(1, channel + 1, false);
        m_masterSlaveParkingPage->StartVideos();
    } else {
        StartChannelVideo(1, channel, false);
        m_slavePlatePage->StartVideos();
    }
}

// --- load (pool thread: records only) -------------------------------------------------------

bool QKapMasterSlaveTrafficEventConfigWidget::LoadDeviceCapability()
{
    // A slave needs the analytics capabilities alone. They are emptied first, so nothing from a
    // channel loaded earlier remains if the read fails.
    if (!IsMasterChannel()) {
        *m_pCaps = tagVideoAnalyseCaps{};
        return LoadAnalyseCaps(1, m_pCaps.get(), nullptr, KapCapsWait);
    }
    SetCurrentInfoState(StepTrackerCaps, true, 0);
    m_trackerCaps = MasterSlaveTrackerCapsRecord{};
    int error = 0;
    // The return value alone decides; anything below 1 ends the load before the scene is looked
    // up.
    if (m_device.GetDevCaps(long(LoginHandle()), kTrackerCaps, Channel(), &m_trackerCaps,
                            int(sizeof(m_trackerCaps)), &error, KapCapsWait) < 1)
        return false;
    // A device without a "Traffic" scene fails the load.
    const tagSceneCaps* scene = LoadFixedSceneCaps(m_pCaps.get(), &m_eventCaps, &m_linkage, "Traffic", KapCapsWait);
    if (!scene)
        return false;
    // Copied by value, because the parking widget was given the address of m_sceneCaps in InitUI
    // and must find the new scene there.
    m_sceneCaps = *scene;
    return true;
}

// --- after the load (GUI thread) ------------------------------------------------------------

void QKapMasterSlaveTrafficEventConfigWidget::ShowCapability()
{
    if (!CheckUI() || !IsMasterChannel())
        return;
    // Filled before the calls below, since the rule dialog and the parking widget both get at the
    // split capabilities through this member's address.
    m_splitCaps = TourSplitCaps(&m_linkage);
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps, &m_sceneCaps);
    m_masterSlaveParkingPage->ShowCapability();
    m_masterSlaveParkingPage->ShowGlobalConfig();
}

// Both parts are cleared: the channel has already changed when a switch clears the old one.
void QKapMasterSlaveTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    m_masterSlaveParkingPage->ClearConfigShow();
    m_slavePlatePage->ClearConfigShow();
}

void QKapMasterSlaveTrafficEventConfigWidget::ResetView()
{
    if (!CheckUI())
        return;
    // Goes by the current channel, so the channel must be set before the view is reset.
    if (IsMasterChannel()) {
        m_stackedConfigWidget->setCurrentWidget(m_masterSlaveParkingPage);
        m_masterSlaveParkingPage->ResetTabs();
    } else {
        m_stackedConfigWidget->setCurrentWidget(m_slavePlatePage);
    }
}

void QKapMasterSlaveTrafficEventConfigWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    if (!IsMasterChannel()) {
        m_slavePlatePage->ShowConfig();
        return;
    }
    // The global part of a master was already shown by ShowCapability; what remains is to point
    // the calibration widget at the channel pair, for example 4 and 5, and to show the rules.
    const int channel = Channel();
    m_masterSlaveParkingPage->GetCalibWidget()->SetDeviceInfo(long(LoginHandle()), channel, channel + 1, 4);
    m_masterSlaveParkingPage->ShowRuleConfig();
}

// --- check and pack --------------------------------------------------------------------------

bool QKapMasterSlaveTrafficEventConfigWidget::CheckConfig()
{
    // An incomplete form counts as a failed check, because its contents could not be packed.
    if (!CheckUI())
        return false;
    return IsMasterChannel() ? m_masterSlaveParkingPage->CheckConfig() : m_slavePlatePage->CheckConfig();
}

void QKapMasterSlaveTrafficEventConfigWidget::PackConfig()
{
    if (!CheckUI())
        return;
    // The edits go into the very records the declarations save from. The branches match the
    // conditions in DeclareConfigs: a slave packs nothing for the tracker or the rules, since
    // those steps are not run for it.
    if (IsMasterChannel()) {
        m_masterSlaveParkingPage->PackTrackerGlobal(&m_trackerGlobal);
        m_masterSlaveParkingPage->PackLanes(m_pGlobal.get());
        m_masterSlaveParkingPage->PackModuleRecord(m_pModule.get());
        m_masterSlaveParkingPage->PackRules(&m_ruleRecord);
    } else {
        m_slavePlatePage->PackPlateHint(m_pGlobal.get());
        m_slavePlatePage->PackModuleRecord(m_pModule.get());
    }
}
