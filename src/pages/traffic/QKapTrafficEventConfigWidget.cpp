/*
 * Edits the traffic scene of one channel: four device records are read into members, shown through
 * the editor bundle m_editors, checked, and packed back into the same records. The constructor
 * registers these records by address, with their load and save steps. Load steps fill them on a
 * pool thread; on the GUI thread ShowCapability must come before ShowConfig, because the subtype
 * list has to exist before a subtype is shown. On the way back, CheckConfig guards the values and
 * PackConfig fills the records. SetPageReady(false) silences the change handlers during bulk
 * updates.
 */
#include "QKapTrafficEventConfigWidget.h"

#include "KapComboPopup.h"
#include "KapRecordText.h"
#include "KapMessage.h"
#include "KapRuleDialogCaps.h"
#include "KapRuleNames.h"
#include "KapTrafficChecks.h"
#include "KapTrafficRules.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QLaneParamConfigWidget.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>

namespace {

KapTrafficEditors::Options EditorOptions()
{
    KapTrafficEditors::Options options;
    options.regionKeepsSelection = true;
    return options;
}
}  // namespace

// The endpoint is a lambda so that the login handle and channel are read when it is called, not
// frozen at construction.
QKapTrafficEventConfigWidget::QKapTrafficEventConfigWidget(QWidget* parent)
    : QIKapBaseConfigWidget(parent)
    , m_editors(EditorOptions(),
                [this] { return KapCalibrationTest::Endpoint{&m_device, m_lLoginHandle, m_nChannel}; })
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
    , m_pModule(new AnalyseModuleRecord)
    , m_pFlow(new TrafficFlowStatRecord)
{
    setWindowOpacity(1.0);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(&m_editors.Rules(), &KapRuleTable::RuleCreateFailed, this, [this] { emit KapConfigResult(KapPageError); });
    // Split capabilities and the point limit are fetched through lambdas, since a later load fills
    // them; copies taken here would still be empty.
    m_editors.Rules().SetCatalogue(m_editors.TrafficCatalogue(
        &KapTrafficRules::IsKnownType, [this] { return &m_splitCaps; }, [this] { return int(m_pCaps->maxRegionPoints); }));
    m_editors.Rules().SetTextContext("QKapTrafficEventConfigWidget");
    // Only a save that reached the device makes the calibration testable.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get())
                      .Load(StepGlobal, 4, KapReadWait).Save(StepGlobal, 0, KapWriteWait)
                      .AfterSave([this] { m_editors.Calib().SetModified(false); }));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get())
                      .Load(StepModule, 5, KapReadWait).Save(StepModule, 1, KapWriteWait));
    DeclareConfig(m_ruleRecord.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 6, KapReadWait).Save(StepRule, 2, KapWriteWait));
    // The hook turns the flow record into m_flow right after the read, so ShowConfig can hand the
    // flow rules over together with the others.
    DeclareConfig(KapPageConfig::Of("TrafficFlowStat", m_pFlow.get())
                      .Load(StepFlow, 7, KapReadWait).Save(StepFlow, 3, KapWriteWait)
                      .AfterRead([this] { BuildFlowRuleList(); }));
    m_globalFields.Bind("m_cmbSubType", m_pGlobal->subType, KAP_RULE_NAME_LEN, KapFieldBinder::ComboKey);
    QKapTrafficEventConfigWidget::InitData();
}

QKapTrafficEventConfigWidget::~QKapTrafficEventConfigWidget()
{
    // A load step may still be writing the records on a pool thread, so the load is ended before
    // the widgets and the rule buffer go.
    CancelLoadAndClear();
    m_editors.Rules().SetWidgets({});
    m_lateTabs.SetTabs(nullptr);   // the tabs held back go while their views' shapes are here
    FreeRuleBuffer();
}

void QKapTrafficEventConfigWidget::SetConfigDialog(QConfigDialog* dialog)
{
    m_pConfigDialog = dialog;
    m_editors.Lanes().SetConfigDialog(dialog);
}

void QKapTrafficEventConfigWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    m_pRuleDialog = dialog;
    m_editors.Rules().SetRuleDialog(dialog);
}

bool QKapTrafficEventConfigWidget::Warn(const QString& text)
{
    // The constant false lets a check end with "return Warn(...)".
    ShowMessageBox(KapMessageWarning, text, parentWidget());
    return false;
}

bool QKapTrafficEventConfigWidget::CheckUI()
{
    return m_pUiWidget && m_labChlList && m_cmbChls && m_btnBack && m_labSubType && m_cmbSubType
        && m_editors.IsValid() && m_labSwitchMode && m_cmbSwitchMode && m_globalFields.IsValid();
}

void QKapTrafficEventConfigWidget::InitData()
{
    m_dlgLoadProgress.setRange(0, 8);
    m_dlgSaveProgress.setRange(0, 3);
    // The records are reset by assignment, not reallocated, because the declared configurations
    // and the bound subtype field keep pointers into them.
    m_eventCaps = BasicEventHandlerCapsRecord{};
    m_linkage = IntelliCapsRecord{};
    *m_pGlobal = AnalyseGlobalRecord{};
    *m_pModule = AnalyseModuleRecord{};
    *m_pFlow = TrafficFlowStatRecord{};
    m_editors.Calib().SetModified(false);
}

bool QKapTrafficEventConfigWidget::LoadUI(const QString& stylePath)
{
    // A second call replaces the form. Its content is cleared while the widgets exist, then the
    // rule table and the tabs held back let go, and the deletion comes last; deleting first would
    // leave them with dead pointers.
    if (m_pUiWidget) {
        if (CheckUI())
            ClearConfigUI();
        m_editors.Rules().SetWidgets({});
        m_lateTabs.SetTabs(nullptr);   // the tabs held back go with the form
        delete m_pUiWidget;
        m_pUiWidget = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // Built outside the styled page (placed in it below).
    m_pUiWidget = loader.LoadUi(QStringLiteral("QKapTrafficEventConfigWidget.ui"), nullptr);
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_labSubType, "m_labSubType");
    find(m_cmbSubType, "m_cmbSubType");
    find(m_labSwitchMode, "m_labSwitchMode");
    find(m_cmbSwitchMode, "m_cmbSwitchMode");
    m_editors.SetForm(m_pUiWidget, parentWidget());
    m_globalFields.SetForm(m_pUiWidget);
    if (!m_pUiWidget)
        return false;
    // An incomplete form is still placed in the page, but no tab is held back and no slot is
    // connected by name.
    if (!CheckUI()) {
        PlaceForm(this, m_pUiWidget);
        return false;
    }
    // The buttons of the tabs held back are connected here (connecting by
    // name reaches only what is placed in the page).
    const auto connectButton = [this](const char* name, void (QKapTrafficEventConfigWidget::*handler)()) {
        if (auto* button = m_pUiWidget->findChild<QPushButton*>(QLatin1String(name)))
            connect(button, &QPushButton::clicked, this, handler);
    };
    connectButton("m_btnRedrawBG", &QKapTrafficEventConfigWidget::on_m_btnRedrawBG_clicked);
    connectButton("m_btnSaveCalib", &QKapTrafficEventConfigWidget::on_m_btnSaveCalib_clicked);
    // Found and connected above with the form, the tabs but the one shown
    // first stand apart before the form is placed in the styled page: they
    // are styled when first chosen, not now.
    QTabWidget* tabs = m_editors.Form().tabs;
    m_lateTabs.SetTabs(tabs);
    // Runs from the last tab to the first, so a page that leaves the tab widget does not shift the
    // indexes still to be visited. Counting up, taking out page 1 would turn page 2 into the new
    // page 1 and skip it.
    for (int i = tabs->count() - 1; i >= 0; --i)
        m_lateTabs.Defer(tabs->widget(i));
    PlaceForm(this, m_pUiWidget);
    // Needs the form in place: connectSlotsByName searches the children of this page for the tab
    // widget.
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapTrafficEventConfigWidget::InitUI()
{
    InitVideo();
    m_editors.SetUpWidgets();
    for (QComboBox* combo : {m_cmbChls, m_cmbSubType, m_cmbSwitchMode})
        SetPlainListViewWhenOpened(combo);
}

void QKapTrafficEventConfigWidget::InitVideo()
{
    // A filled list means the video operator exists already; a second one would register the same
    // views again.
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_editors.AddVideoWindows(video);
    ConnectVideoSignals();
}

void QKapTrafficEventConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    StartChannelVideo(0, m_nChannel, true);
    // The lane view is the fallback. The handler called next switches to the current tab's view,
    // but leaves the lane view when that tab has none.
    m_lstVideo.first()->ShowOnlyWindow(m_editors.Form().laneView);
    on_m_tabMainWidget_currentChanged(m_editors.Form().tabs->currentIndex());
}

void QKapTrafficEventConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bPageReady || m_lstVideo.isEmpty() || !CheckUI())
        return;
    QWidget* page = m_editors.Form().tabs->widget(index);
    if (!page)
        return;
    // The view is found by ancestry, not by tab number, so the tabs may change their order. A tab
    // without a view keeps the window shown before.
    for (QDrawWidget* view : m_editors.Views())
        if (page->isAncestorOf(view)) {
            m_lstVideo.first()->ShowOnlyWindow(view);
            return;
        }
}

void QKapTrafficEventConfigWidget::on_m_btnRedrawBG_clicked()
{
    RedrawBackground(tr("ReDraw Background Success!"), tr("ReDraw BackGroud Failed!"), parentWidget());
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapTrafficEventConfigWidget::LoadDeviceCapability()
{
    // The scene is fixed: its capabilities are chosen before the configurations are read.
    m_pScene = LoadFixedSceneCaps(m_pCaps.get(), &m_eventCaps, &m_linkage, "Traffic", KapCapsWait);
    return m_pScene != nullptr;
}

void QKapTrafficEventConfigWidget::BuildFlowRuleList()
{
    m_flow.Read(*m_pFlow);
}

void QKapTrafficEventConfigWidget::FreeRuleBuffer()
{
    m_ruleRecord.Clear();
}

// --- after the load (GUI thread) ---------------------------------------------------------

void QKapTrafficEventConfigWidget::SetPageReady(bool ready)
{
    // Pairs of false and true calls enclose bulk changes. They do not nest: an inner true call
    // would reopen the handlers inside the outer stretch.
    m_bPageReady = ready;
    m_editors.SetReady(ready);
}

void QKapTrafficEventConfigWidget::ShowCapability()
{
    KapRuleDialogCaps::HandOver(m_pRuleDialog, *m_pCaps, m_eventCaps, m_linkage, &m_splitCaps, m_pScene);
    if (m_pConfigDialog)
        if (auto* editor = qobject_cast<QLaneParamConfigWidget*>(m_pConfigDialog->GetConfigWidget(1))) {
            // The cast makes sure page 1 really is a lane editor. It gets its limits before its
            // widgets are updated from them.
            editor->SetLaneCaps(m_pCaps.get(), m_pScene);
            editor->UpdateLaneWidgets();
        }
    RefreshPage();
}

void QKapTrafficEventConfigWidget::RefreshPage()
{
    if (!CheckUI() || !m_pScene)
        return;
    m_cmbSubType->clear();
    // The count comes from a capability record, so it is clamped before it limits the index; one
    // above the maximum just drops the last entry.
    const int subtypes = std::clamp(int(m_pScene->subTypeNum), 0, KAP_MAX_SCENE_SUBTYPES);
    for (int i = 0; i < subtypes; ++i) {
        const QByteArray key = KeyOf(m_pScene->subTypes[i]);
        m_cmbSubType->addItem(TrafficSceneTypeText(key.constData()), QString::fromUtf8(key));
    }
    m_editors.Regions().SetLimits(m_pCaps->maxExcludeRegions, m_pCaps->maxRegionPoints);
    m_editors.Rules().SetCaps(m_pCaps.get(), m_pScene, &m_splitCaps);
    m_editors.Rules().Refresh();
    // A single subtype "Junction" hides both labels and both boxes; "Junction" beside a second
    // subtype leaves them visible. The count is tested first, so the key of an empty list is not
    // read.
    const bool junctionOnly = subtypes == 1 && KeyOf(m_pScene->subTypes[0]) == "Junction";
    for (QWidget* widget : {static_cast<QWidget*>(m_labSubType), static_cast<QWidget*>(m_cmbSubType),
                            static_cast<QWidget*>(m_labSwitchMode), static_cast<QWidget*>(m_cmbSwitchMode)})
        widget->setVisible(!junctionOnly);
}

void QKapTrafficEventConfigWidget::ShowConfig()
{
    if (!CheckUI())
        return;
    // Filling widgets fires their change signals, which must not pass for user edits. The current
    // rule is shown after this stretch, with the page ready again.
    SetPageReady(false);
    m_globalFields.Show();
    m_editors.Show(*m_pGlobal, *m_pModule);
    m_editors.ShowRules(m_ruleRecord, m_flow, m_pScene);
    SetPageReady(true);
    m_editors.ShowCurrentRule();
}

void QKapTrafficEventConfigWidget::ClearConfigUI()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    m_editors.Clear();
    SetPageReady(true);
}

void QKapTrafficEventConfigWidget::ResetView()
{
    if (!CheckUI())
        return;
    SetPageReady(false);
    m_editors.ResetTabs();
    SetPageReady(true);
}

// --- calibration -------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::on_m_btnSaveCalib_clicked()
{
    // The whole global record is sent below, not just the calibration, so the lanes have to pass
    // their check as well.
    if (!CheckLanes() || !CheckCalibration())
        return;
    PackGlobal();
    int error = 0;
    // Writes at once on the calling thread, outside the declared save steps. A result below 1
    // counts as failure and leaves the modified flag alone, so the calibration stays untestable
    // until a save gets through.
    if (m_device.SetDevConfig(long(m_lLoginHandle), "VideoAnalyseGlobal", m_nChannel, m_pGlobal.get(),
                              int(sizeof(AnalyseGlobalRecord)), &error, KapWriteWait) >= 1) {
        m_editors.Calib().SetModified(false);
        ShowMessageBox(KapMessageInformation, tr("Save Calibration Success!"), parentWidget());
    } else {
        Warn(tr("Save Calibration Failed!"));
    }
}

// --- checks ----------------------------------------------------------------------------------

bool QKapTrafficEventConfigWidget::CheckConfig()
{
    // Stops at the first failure, so later messages do not pile up. The lanes are checked before
    // CheckRuleLanes looks them up by number.
    return CheckLanes() && CheckDetectRegion() && CheckCalibration() && CheckReferSize() && CheckRuleNames()
        && CheckRuleLanes() && CheckDayNight() && CheckShapesInDetect();
}

bool QKapTrafficEventConfigWidget::CheckLanes(bool silent)
{
    return m_editors.Lanes().Check(silent);
}

bool QKapTrafficEventConfigWidget::CheckDetectRegion()
{
    return m_editors.CheckDetectRegion(parentWidget());
}

bool QKapTrafficEventConfigWidget::CheckCalibration(bool silent)
{
    return m_editors.Calib().Check(silent);
}

bool QKapTrafficEventConfigWidget::CheckReferSize()
{
    return m_editors.Refer().Check();
}

bool QKapTrafficEventConfigWidget::CheckRuleNames()
{
    if (m_editors.RuleShapes()->IsCurShapeDrawing() || m_editors.RuleShapes()->HasDrawingShape())
        return Warn(tr("Please complete rule drawing!"));
    const QList<KapRuleItem*> items = m_editors.Rules().Items();
    // A name is compared with those after it, so a pair is met once: for A, B, A the first round
    // passes index 1 and refuses at index 2. The comparison is case-sensitive.
    for (int i = 0; i < items.size(); ++i) {
        const QString name = items[i]->Name();
        if (name.isEmpty())
            return Warn(tr("Rule name can't be empty!"));
        for (int j = i + 1; j < items.size(); ++j)
            if (items[j]->Name() == name)
                return Warn(tr("Rule name can't repeat!"));
    }
    return true;
}

bool QKapTrafficEventConfigWidget::CheckRuleLanes()
{
    // The texts are passed by position, so their order must stay. An empty result means no
    // objection; otherwise Warn shows it and its false becomes the result.
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_editors.Rules().Items(), [this](int number) { return m_editors.Lanes().LaneByNumber(number); },
        {tr("%1 need a lane which has a yellow line!"), tr("%1 lane number is not exist!"),
         tr("%1 exist the same lane number!"), tr("%1 need to draw a lane at least!")});
    return refusal.isEmpty() || Warn(refusal);
}

bool QKapTrafficEventConfigWidget::CheckDayNight()
{
    return m_editors.Times().Check(parentWidget());
}

bool QKapTrafficEventConfigWidget::CheckShapesInDetect()
{
    return m_editors.CheckShapesInDetect(parentWidget());
}

// --- pack and save ---------------------------------------------------------------------------

void QKapTrafficEventConfigWidget::PackGlobal()
{
    // The scene name is written again on each pack because this page serves one fixed scene. The
    // full save and the calibration save both come through here and so send the same content.
    KapRecordText::copyText(QStringLiteral("Traffic"), m_pGlobal->sceneName, KAP_RULE_NAME_LEN);
    m_globalFields.Pack();
    m_editors.PackGlobal(m_pGlobal.get());
}

void QKapTrafficEventConfigWidget::PackConfig()
{
    PackGlobal();
    m_editors.PackModule(m_pModule.get());
    // One call fills the rule buffer and the flow record, with m_flow from the load as input, so
    // both describe the same rules.
    m_editors.PackRules(&m_ruleRecord, m_flow, m_pFlow.get());
}
