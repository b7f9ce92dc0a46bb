/*
 * Loads the form shared by the traffic sub-pages, binds its widgets to the editors and passes the
 * owning page's records, capabilities and login on to them. The form is built at once by LoadForm,
 * or its path is remembered and BuildForm loads it later, catching up on the video windows and
 * capabilities given in between. IsValid guards the work on the form. m_bSlotsEnabled keeps
 * changes made by code from being written back as the user's edits. The lane fields edit the lane
 * at the lane table's current row directly.
 */
#include "KapTrafficSubPage.h"

#include "KapMessage.h"
#include "KapRuleNames.h"
#include "KapTrafficChecks.h"
#include "KapTrafficRules.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <utility>

namespace {
constexpr int kDirectionNameLength = 16;

KapTrafficEditors::Options EditorOptions()
{
    KapTrafficEditors::Options options;
    options.lanesByRow = true;
    options.laneDirections = KAP_MAX_LANE_DIRECTIONS;
    options.namesSwitchModes = false;
    options.minuteStep = 30;
    return options;
}
}  // namespace

// The endpoint is put together when the calibration test asks for it, so a login set later by
// SetLoginInfo is used without setting the editors up again.
KapTrafficSubPage::KapTrafficSubPage(QWidget* parent)
    : QWidget(parent)
    , m_editors(EditorOptions(),
                [this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; })
{
    connect(&m_editors.Lanes(), &KapLaneTable::CurrentLaneChanged, this, &KapTrafficSubPage::ShowLane);
    connect(&m_editors.Rules(), &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
}

KapTrafficSubPage::~KapTrafficSubPage()
{
    // Members are destroyed before QWidget deletes its child widgets, so the rule table lets go of
    // the form's widgets here, while both still exist.
    m_editors.Rules().SetWidgets({});
}

// Both capability pointers are read inside the lambdas, when the catalogue is used. A subclass can
// therefore ask for the catalogue in its constructor, before SetCapsRecords. Without capabilities
// a region may have KAP_MAX_SHAPE_POINTS points.
KapRuleTable::Catalogue KapTrafficSubPage::TrafficCatalogue(bool (*isCreatedHere)(int ruleType))
{
    return m_editors.TrafficCatalogue(
        isCreatedHere, [this] { return m_pSplitCaps; },
        [this] { return m_pCaps ? int(m_pCaps->maxRegionPoints) : KAP_MAX_SHAPE_POINTS; });
}

// --- form ---------------------------------------------------------------------------------

void KapTrafficSubPage::SetViewStyleWhenNeeded(QString stylePath, const QString& styleSheet)
{
    // Once a form exists there is nothing to postpone, and the call is ignored.
    if (m_pForm)
        return;
    m_strLateStylePath = std::move(stylePath);
    m_strLateStyleSheet = styleSheet;
}

bool KapTrafficSubPage::BuildForm()
{
    if (m_pForm || m_strLateStylePath.isEmpty())
        return false;
    // The exchange empties the remembered path before loading. A form that turns out incomplete is
    // thus not tried again, and IsValidOrLater no longer counts on it.
    SetViewStyle(std::exchange(m_strLateStylePath, QString()), std::exchange(m_strLateStyleSheet, QString()));
    if (!IsValid())
        return false;
    // SetVideoOperator only remembered the operator while there was no form, and Refresh returned
    // early; both are made good now.
    if (m_pVideo)
        AddVideoWindows(m_pVideo);
    Refresh();
    return true;
}

// FindWidgets, IsValid and SetUpWidgets are virtual, so a subclass can add its own widgets to each
// step of this sequence.
bool KapTrafficSubPage::LoadForm(const QString& formName, const QString& stylePath, const QString& styleSheet)
{
    if (stylePath.isEmpty())
        return false;   // built later, by the owning page
    if (m_pForm) {
        // The content is cleared while its widgets still exist; the rule table then drops its
        // pointers to them before the form is deleted.
        if (IsValid())
            ClearContent();
        m_editors.Rules().SetWidgets({});
        m_lateTabs.JoinAll();   // the tabs held back go with the form
        delete m_pForm;
        m_pForm = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pForm = loader.LoadUi(formName, this);
    if (m_pForm)
        PlaceForm(this, m_pForm);
    // Also reached when loading failed; IsValid then refuses because m_pForm is null.
    FindWidgets();
    if (!IsValid())
        return false;
    SetUpWidgets();
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
    // Connected last, so that filling the drive direction box in SetUpWidgets does not run its
    // slot.
    QMetaObject::connectSlotsByName(this);
    return true;
}

void KapTrafficSubPage::FindWidgets()
{
    const auto find = FormChildFinder(m_pForm);
    find(m_cmbDriveDirection, "m_cmbDriveDirection");
    find(m_edtUpGoing, "m_edtUpGoing");
    find(m_edtDownGoing, "m_edtDownGoing");
    find(m_trDetectRegion, "m_trDetectRegion");
    m_editors.SetForm(m_pForm, MessageParent());
}

bool KapTrafficSubPage::IsValid() const
{
    return m_pForm && m_cmbDriveDirection && m_edtUpGoing && m_edtDownGoing && m_trDetectRegion
        && m_editors.IsValid();
}

void KapTrafficSubPage::SetUpWidgets()
{
    m_editors.SetUpWidgets();
    for (QLineEdit* edit : {m_edtUpGoing, m_edtDownGoing}) {
        SetRuleNameInput(edit);
        edit->setMaxLength(kDirectionNameLength);
    }
    // Each entry carries its lane value as item data. The slot and ShowLane go by that value, so
    // the order of the entries is free.
    m_cmbDriveDirection->clear();
    m_cmbDriveDirection->addItem(tr("Approach"), int(KapLaneApproach));
    m_cmbDriveDirection->addItem(tr("Leave"), int(KapLaneLeave));
}

// --- set-up by the owning page -------------------------------------------------------------

void KapTrafficSubPage::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_editors.Rules().SetRuleDialog(dialog);
}

// The pointers are kept, not the contents: the records must stay in place as long as the sub-page
// shows or packs them.
void KapTrafficSubPage::SetRecords(AnalyseGlobalRecord* global, AnalyseModuleRecord* module, KapRuleBuffer* rules,
                                   TrafficFlowStatRecord* flow)
{
    m_pGlobal = global;
    m_pModule = module;
    m_pRules = rules;
    m_pFlow = flow;
}

void KapTrafficSubPage::SetCapsRecords(tagVideoAnalyseCaps* caps, tagTourSplitCaps* splitCaps, tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pSplitCaps = splitCaps;
    m_pScene = scene;
}

void KapTrafficSubPage::SetLoginInfo(long long loginHandle, int channel)
{
    m_lLoginHandle = loginHandle;
    m_nChannel = channel;
}

void KapTrafficSubPage::SetVideoOperator(QKapVideoOperator* video)
{
    // Remembered even without a form; BuildForm adds the windows once there is one.
    m_pVideo = video;
    if (video && IsValid())
        AddVideoWindows(video);
}

void KapTrafficSubPage::HoldBackTabs()
{
    if (!IsValid())
        return;
    QTabWidget* tabs = m_editors.Form().tabs;
    m_lateTabs.SetTabs(tabs);
    // Counting down keeps the indexes still to come valid if a tab is taken out of the widget.
    for (int i = tabs->count() - 1; i >= 0; --i)
        m_lateTabs.Defer(tabs->widget(i));
}

void KapTrafficSubPage::AddVideoWindows(QKapVideoOperator* video)
{
    m_editors.AddVideoWindows(video);
}

// The editors' views in tab order (lane, detect, calibration, reference size, rule).
QDrawWidget* KapTrafficSubPage::ViewOfTab(int index) const
{
    // An index outside the list, such as -1 when no tab is current, gives null.
    return m_editors.Views().value(index, nullptr);
}

void KapTrafficSubPage::ShowVideo()
{
    if (m_pVideo && IsValid())
        m_pVideo->ShowOnlyWindow(ViewOfTab(m_editors.Form().tabs->currentIndex()));
}

void KapTrafficSubPage::on_m_tabMainWidget_currentChanged(int index)
{
    // Quiet while slots are disabled, as in ResetTabs; ShowVideo chooses the window without asking
    // the flag.
    if (m_bSlotsEnabled && m_pVideo && ViewOfTab(index))
        m_pVideo->ShowOnlyWindow(ViewOfTab(index));
}

// --- the owning page's steps -------------------------------------------------------------

void KapTrafficSubPage::SetSlotsEnabled(bool enabled)
{
    // The page's own slots and the editors are switched together, so neither side reacts while the
    // other is being filled.
    m_bSlotsEnabled = enabled;
    m_editors.SetReady(enabled);
}

// Capabilities reach the editors only through this call, so it has to follow SetCapsRecords. It
// does nothing until the form, the scene capabilities and the analysis capabilities are all there.
void KapTrafficSubPage::Refresh()
{
    if (!IsValid() || !m_pScene || !m_pCaps)
        return;
    m_editors.Regions().SetLimits(m_pCaps->maxExcludeRegions, m_pCaps->maxRegionPoints);
    m_editors.Rules().SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_editors.Rules().Refresh();
    // The dialog is held by a QPointer, which turns null if the dialog is deleted first.
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

void KapTrafficSubPage::ResetTabs()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_editors.ResetTabs();
    // Slots are enabled afterwards even if they were disabled before the call.
    SetSlotsEnabled(true);
}

// --- lanes: drive direction and direction names ----------------------------------------------

tagLaneParam* KapTrafficSubPage::CurrentLane()
{
    // Without a lane table the row is -1. The result can be null, which callers test before
    // writing.
    return m_editors.Lanes().LaneAt(m_editors.Form().laneTable ? m_editors.Form().laneTable->currentRow() : -1);
}

void KapTrafficSubPage::ShowLane(tagLaneParam* lane)
{
    if (!IsValid())
        return;
    // The earlier value is restored rather than true, because ShowContent and ClearContent call
    // this with slots disabled. Without the guard, setting the box would write a direction into
    // the current lane. The name fields need none: setText does not emit textEdited.
    const bool enabled = m_bSlotsEnabled;
    m_bSlotsEnabled = false;
    SetComboCurrentData(m_cmbDriveDirection, lane ? lane->nDriveDirection : int(KapLaneApproach));
    m_bSlotsEnabled = enabled;
    m_edtUpGoing->setText(lane ? lane->strUpGoing : QString());
    m_edtDownGoing->setText(lane ? lane->strDownGoing : QString());
}

void KapTrafficSubPage::on_m_cmbDriveDirection_currentIndexChanged(int index)
{
    tagLaneParam* lane = CurrentLane();
    // The index is -1 when the box is cleared; there is no item data to store then.
    if (m_bSlotsEnabled && lane && index >= 0)
        lane->nDriveDirection = m_cmbDriveDirection->itemData(index).toInt();
}

void KapTrafficSubPage::on_m_edtUpGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = CurrentLane())
        lane->strUpGoing = text;
}

void KapTrafficSubPage::on_m_edtDownGoing_textEdited(const QString& text)
{
    if (tagLaneParam* lane = CurrentLane())
        lane->strDownGoing = text;
}

// --- checks -------------------------------------------------------------------------------------

// Messages stand over the widget that holds the sub-page (the owning page's stack).
QWidget* KapTrafficSubPage::MessageParent()
{
    return parentWidget() ? parentWidget() : this;
}

// The result is false in either case, so a check can show its message and fail in one return
// statement.
bool KapTrafficSubPage::Refuse(const QString& text, bool silent)
{
    if (!silent)
        ShowMessageBox(KapMessageWarning, text, MessageParent());
    return false;
}

bool KapTrafficSubPage::CheckRuleLanes(bool (*isLaneChecked)(int ruleType), bool silent)
{
    // A rule names its lane by the lane's row.
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_editors.Rules().Items(), [this](int row) { return m_editors.Lanes().LaneAt(row); },
        {QString(), tr("%1 lane number is not exist!"), tr("%1 exist the same lane number!"),
         tr("%1 need to draw a lane at least!")},
        {isLaneChecked});
    // An empty text means that no rule was refused. Otherwise the result is false, and silent
    // decides whether the text is shown.
    return refusal.isEmpty() || Refuse(refusal, silent);
}
