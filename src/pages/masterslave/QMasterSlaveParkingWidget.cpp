/*
 * Connects the form's tabs to the editors for lanes, regions, rules, the module filter and the
 * tracker fields, and moves data between them and records the page lends by pointer. The form has
 * to be built first; the page then sets its records and capabilities, shows them, and later checks
 * and packs. Showing fills the editors from the records, CheckConfig can refuse what was drawn,
 * and the Pack methods write the editors' state back. SetActive switches the widget and three of
 * its editors together, so filling them in bulk does not move the video.
 */
#include "QMasterSlaveParkingWidget.h"

#include "KapComboPopup.h"
#include "KapMasterSlaveParkingRules.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleBuffer.h"
#include "KapTrafficChecks.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QMasterDrawWidget.h"
#include "QMasterSlaveCalibWidget.h"
#include "QObjectFilterWidget.h"
#include "QPTZDrawWidget.h"
#include "QRuleConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {
constexpr int kMaxLanes = 8;
// Views of the master video, in tab order; the rule's own filter after them.
constexpr int kRuleView = 4;
// The rule tab holds a stack of two pages, so the custom filter has a view index but no tab of its
// own: tab 4 with stack page 1 gives 4 + 1 = 5.
constexpr int kCustomFilterView = 5;
}  // namespace

// Sets only texts, limits and callbacks, none of which need the form; the editors get their
// widgets in InitUi.
QMasterSlaveParkingWidget::QMasterSlaveParkingWidget(QWidget* parent) : QWidget(parent)
{
    m_lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                      QString()});
    m_lanes.SetLimits(kMaxLanes, KAP_MAX_LANE_DIRECTIONS);
    m_lanes.SetRowNumbering(true);
    // The widget edits a lane's two lines only: a new lane's other fields stay zero.
    m_lanes.SetNewLaneLineTypes(0, 0);
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});

    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = &KapMasterSlaveParkingRules::IsKnownType;
    catalogue.isSingleRuleType = [](int) { return false; };
    catalogue.hasCustomFilter = &KapMasterSlaveParkingRules::HasCustomFilter;
    // Captures this rather than the capabilities, so m_pSplitCaps is read when a rule is added and
    // not here, where it is still null.
    catalogue.setNewRuleValues = [this](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        KapMasterSlaveParkingRules::SetNewRuleValues(type, body, caps, m_pSplitCaps);
    };
    // Reads m_pCaps at call time as well; while no capabilities are set, 3 is passed as the region
    // point limit.
    catalogue.createShapes = [this](QDrawWidget* view, int type, const tagRuleRecord& body) {
        return KapMasterSlaveParkingRules::CreateShapes(view, type, body, m_pCaps ? int(m_pCaps->maxRegionPoints) : 3);
    };
    catalogue.packShapes = &KapMasterSlaveParkingRules::PackShapes;
    catalogue.listsUnknownTypes = true;
    catalogue.directionMarks = false;
    // Rules of other types are reported and written back unchanged.
    catalogue.reportsKeptTypes = true;
    m_rules.SetCatalogue(catalogue);
    m_rules.SetTextContext("QMasterSlaveParkingWidget");
}

// Members are destroyed before QWidget deletes the child widgets, so the editors are emptied and
// the rule table lets go of its widgets while both sides still exist.
QMasterSlaveParkingWidget::~QMasterSlaveParkingWidget()
{
    if (CheckUiValid())
        ClearConfigShow();
    m_rules.SetWidgets({});
}

// --- form ------------------------------------------------------------------------------------

void QMasterSlaveParkingWidget::SetViewStyleHeldBack(QString stylePath, const QString& styleSheet)
{
    // Has to be set before SetViewStyle, because InitUi reads it while loading. It is not reset,
    // so a later SetViewStyle on the same widget holds back too.
    m_bHoldBack = true;
    SetViewStyle(stylePath, styleSheet);
}

void QMasterSlaveParkingWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    // No path: the page gives it later (SetViewStyleHeldBack).
    if (stylePath.isEmpty() || !InitUi(stylePath))
        return;
    // InitControls uses the form's widgets without testing them, so it runs only after InitUi has
    // found them all.
    InitControls();
    if (!styleSheet.isEmpty())
        setStyleSheet(styleSheet);
}

bool QMasterSlaveParkingWidget::InitUi(const QString& stylePath)
{
    // A second load replaces the form. The editors are emptied and detached while the old widgets
    // still exist; after the delete they would be working on dead pointers.
    if (m_pForm) {
        if (CheckUiValid())
            ClearConfigShow();
        m_rules.SetWidgets({});
        m_filter.SetEditor(nullptr, this);
        // The tabs held back go with the old form.
        m_lateTabs.SetTabs(nullptr);
        delete m_pForm;
        m_pForm = nullptr;
    }
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    // Held back, the object filters, seen only on their tab and after
    // "custom filter", get their forms then, or when a save checks them.
    const QStringList filters = {QStringLiteral("m_widObjFilterConfig"), QStringLiteral("m_widCustomObjFilterConfig")};
    // The loader must know these names before LoadUi creates the widgets.
    if (m_bHoldBack)
        loader.SetFormsBuiltLater(filters);
    m_pForm = loader.LoadUi(QStringLiteral("QMasterSlaveParkingWidget.ui"), this);
    if (m_pForm)
        PlaceForm(this, m_pForm);
    const auto find = FormChildFinder(m_pForm);
    // Gives each held-back filter the path from which it builds its form later. Without holding
    // back the lookup yields null and the loop does nothing.
    for (const QString& name : filters) {
        if (auto* filter = m_bHoldBack && m_pForm ? m_pForm->findChild<QObjectFilterWidget*>(name) : nullptr)
            filter->SetViewStyleWhenNeeded(stylePath, QString());
    }
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Lane, "m_videoWidget_Lane");
    find(m_tblLaneLineWidget, "m_tblLaneLineWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_trDetectRegion, "m_trDetectRegion");
    find(m_widMasterSlaveCalib, "m_widMasterSlaveCalib");
    find(m_widObjFilterConfig, "m_widObjFilterConfig");
    find(m_stackedRuleWidget, "m_stackedRuleWidget");
    find(m_ruleInfoPage, "m_ruleInfoPage");
    find(m_cmbZoomType, "m_cmbZoomType");
    find(m_hsTrackZoomLevel, "m_hsTrackZoomLevel");
    // Each editor finds and connects its own widgets.
    m_lanes.SetForm(m_pForm, &m_opLane, MessageParent());
    m_regions.SetForm(m_pForm, &m_opDetect, MessageParent());
    m_rules.SetForm(m_pForm, &m_opRule, MessageParent());
    m_trackerFields.SetForm(m_pForm);
    // Tested only now because CheckUiValid also asks the region and rule editors, which know their
    // widgets only after SetForm.
    if (!CheckUiValid())
        return false;
    // Qt matches the on_<object>_<signal> slots to the form's children by object name, so renaming
    // a tab or stack widget in the .ui file breaks its connection. The children must exist by now.
    QMetaObject::connectSlotsByName(this);
    // What the global filter's form shows when first built is what the
    // widget showed: the module's filter is written back only when edited there.
    m_filter.SetEditor(m_widObjFilterConfig, this);
    if (m_bHoldBack) {
        // The calibration tab shows first; the others join the tab widget,
        // and so are polished and styled, only when first chosen.
        m_lateTabs.SetTabs(m_tabMainWidget);
        // Counts down, with five tabs 4, 3, 2, 1, so that a tab leaving the widget does not shift
        // the indexes still to be visited. Tab 0 stays in place.
        for (int i = m_tabMainWidget->count() - 1; i >= 1; --i)
            m_lateTabs.Defer(m_tabMainWidget->widget(i));
    }
    return true;
}

// Guards the form's pointers for the methods below. The && order matters: m_pForm comes first, and
// each pointer is tested before a method is called through it.
bool QMasterSlaveParkingWidget::CheckUiValid() const
{
    return m_pForm && m_tabMainWidget && m_widMasterSlaveCalib && m_widMasterSlaveCalib->CheckUiValid()
        && m_widObjFilterConfig && m_widObjFilterConfig->IsValid() && m_stackedRuleWidget && m_ruleInfoPage
        && m_cmbZoomType && m_hsTrackZoomLevel && m_videoWidget_Lane && m_tblLaneLineWidget && m_videoWidget_Detect
        && m_trDetectRegion && m_regions.IsValid() && m_rules.IsValid() && m_rules.FormWidgets().filterEditor
        && m_rules.FormWidgets().filterEditor->IsValid();
}

void QMasterSlaveParkingWidget::InitControls()
{
    m_videoWidget_Lane->SetShapeOperator(&m_opLane);
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_rules.FormWidgets().view->SetShapeOperator(&m_opRule);
    for (QTableWidget* table : {m_tblLaneLineWidget, m_rules.Table()})
        SetUpListTable(table, false, true);
    m_trDetectRegion->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    SetPlainListViewWhenOpened(m_cmbZoomType);
    // Drops entries the .ui file may bring, so the box holds exactly the three below.
    m_cmbZoomType->clear();
    // The second argument is the item's data, 0 to 2; a stored zoom type outside these values has
    // no item to show it.
    m_cmbZoomType->addItem(tr("StationaryExpectMulti"), 0);
    m_cmbZoomType->addItem(tr("KAPAdaptive"), 1);
    m_cmbZoomType->addItem(tr("ExpectMultiAdaptive"), 2);
    // QSlider clamps to its range, so a stored level of 8 can only be shown as 5.
    m_hsTrackZoomLevel->setRange(-5, 5);
    m_hsTrackZoomLevel->setPageStep(1);
}

// InitUi passes the result to the editors when the form is loaded; a parent given afterwards is
// seen only by CheckLaneNumbers, which asks again for each message.
QWidget* QMasterSlaveParkingWidget::MessageParent()
{
    return parentWidget() ? parentWidget() : this;
}

// --- set-up by the page --------------------------------------------------------------------

void QMasterSlaveParkingWidget::SetRuleConfigDialog(QRuleConfigDialog* dialog)
{
    // Held in a QPointer, which turns null when the dialog is deleted; ShowGlobalConfig then skips
    // it.
    m_pRuleDialog = dialog;
    m_rules.SetRuleDialog(dialog);
}

// Only keeps the pointers. They take effect in ShowGlobalConfig, which has to be called again
// after new capabilities are set.
void QMasterSlaveParkingWidget::SetCapabilities(const tagVideoAnalyseCaps* caps, const tagTourSplitCaps* splitCaps,
                                                tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pSplitCaps = splitCaps;
    m_pScene = scene;
}

void QMasterSlaveParkingWidget::SetTrackerRecords(CalibPointsRecord* points,
                                                  MasterSlaveTrackerGlobalRecord* trackerGlobal)
{
    m_pCalibPoints = points;
    // The same record keeps its bindings. Only the address is compared, so new contents in the
    // same record appear with the next ShowTrackerConfig.
    if (m_pTrackerGlobal == trackerGlobal)
        return;
    m_pTrackerGlobal = trackerGlobal;
    // A stored zoom type no item carries and a level off the slider go back as stored unless changed.
    m_trackerFields = KapFieldBinder{};
    // With a null record the fresh binder stays empty, and no field refers to the previous record
    // any more.
    if (trackerGlobal) {
        m_trackerFields.Bind("m_cmbZoomType", &trackerGlobal->zoomType, KapFieldBinder::ComboItem);
        m_trackerFields.Bind("m_hsTrackZoomLevel", &trackerGlobal->trackZoomLevel, KapFieldBinder::NumberKept);
    }
    // The fresh binder knows no form yet. InitUi calls SetForm too, so the records may be set
    // before or after the form is loaded.
    m_trackerFields.SetForm(m_pForm);
}

void QMasterSlaveParkingWidget::SetVideoOperators(QKapVideoOperator* master, QKapVideoOperator* slave)
{
    m_pMasterVideo = master;
    m_pSlaveVideo = slave;
    // The operators are kept even if the form is unusable, but no view is registered then.
    if (!CheckUiValid() || !master || !slave)
        return;
    // View index equals tab index; the rule's own filter view after the rule view.
    master->AddVideoWindow(m_widMasterSlaveCalib->GetMasterVideoWidget(),
                           m_widMasterSlaveCalib->GetMasterShapeOperator(), nullptr);
    master->AddVideoWindow(m_videoWidget_Lane, &m_opLane, nullptr);
    master->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
    master->AddVideoWindow(m_widObjFilterConfig->GetVideoWidget(), m_widObjFilterConfig->GetShapeOperator(),
                           m_widObjFilterConfig->GetPlayPauseCheckBox());
    // The fifth and sixth windows added get indexes 4 and 5, the values of kRuleView and
    // kCustomFilterView. A window inserted earlier would shift both and break the tab slots.
    master->AddVideoWindow(m_rules.FormWidgets().view, &m_opRule, nullptr);
    QObjectFilterWidget* custom = m_rules.FormWidgets().filterEditor;
    master->AddVideoWindow(custom->GetVideoWidget(), custom->GetShapeOperator(), custom->GetPlayPauseCheckBox());
    // The slave has this one window, hence ShowOnlyWindowAt(0) wherever its video is chosen.
    slave->AddVideoWindow(m_widMasterSlaveCalib->GetSlaveVideoWidget(),
                          m_widMasterSlaveCalib->GetSlaveShapeOperator(), nullptr);
}

void QMasterSlaveParkingWidget::on_m_tabMainWidget_currentChanged(int index)
{
    // While inactive, for example during ResetTabs, a tab change leaves the video where it is.
    if (!m_bActive || !m_pMasterVideo || !m_pSlaveVideo)
        return;
    // Tab 2 gives view 2; tab 4 adds the stack page, so page 0 gives view 4 and page 1 gives view
    // 5.
    m_pMasterVideo->ShowOnlyWindowAt(index < kRuleView ? index : kRuleView + m_stackedRuleWidget->currentIndex());
    m_pSlaveVideo->ShowOnlyWindowAt(0);
}

void QMasterSlaveParkingWidget::on_m_stackedRuleWidget_currentChanged(int index)
{
    // A page change behind another tab must not take the video away from it; the tab slot reads
    // the stack page when the rule tab opens.
    if (m_bActive && m_pMasterVideo && m_tabMainWidget->currentIndex() == kRuleView)
        m_pMasterVideo->ShowOnlyWindowAt(index == 0 ? kRuleView : kCustomFilterView);
}

void QMasterSlaveParkingWidget::StartVideos()
{
    if (!CheckUiValid() || !m_pMasterVideo || !m_pSlaveVideo)
        return;
    m_pMasterVideo->ShowOnlyWindow(m_widMasterSlaveCalib->GetMasterVideoWidget());
    m_pSlaveVideo->ShowOnlyWindowAt(0);
    // For a tab other than the first, the slot picks the view, and it does so only while the
    // widget is active.
    if (m_tabMainWidget->currentIndex() != 0)
        on_m_tabMainWidget_currentChanged(m_tabMainWidget->currentIndex());
}

// --- the page's steps --------------------------------------------------------------------------

void QMasterSlaveParkingWidget::SetActive(bool active)
{
    // A plain flag without nesting count: a method called between SetActive(false) and
    // SetActive(true) must not call SetActive itself, or the rest of the outer step runs active.
    m_bActive = active;
    m_lanes.SetReady(active);
    m_regions.SetReady(active);
    m_rules.SetReady(active);
}

void QMasterSlaveParkingWidget::ShowCapability()
{
    if (CheckUiValid() && m_pTrackerCaps)
        m_widMasterSlaveCalib->ShowTrackerCaps(m_pTrackerCaps);
}

void QMasterSlaveParkingWidget::ShowGlobalConfig()
{
    // The split capabilities are not required here and may be passed on as null.
    if (!CheckUiValid() || !m_pCaps || !m_pScene)
        return;
    // The record holds at most ten exclude regions, whatever the device offers.
    m_regions.SetLimits(std::min(int(m_pCaps->maxExcludeRegions), KAP_MAX_EXCLUDE_REGIONS),
                        m_pCaps->maxRegionPoints);
    m_rules.SetCaps(m_pCaps, m_pScene, m_pSplitCaps);
    m_rules.Refresh();
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
    const bool complex = m_pCaps->complexFilter;
    m_widObjFilterConfig->InitMeasureMode(complex, m_pScene);
    if (QObjectFilterWidget* custom = m_rules.FormWidgets().filterEditor)
        custom->InitMeasureMode(complex, m_pScene);
}

// Leaves the module filter and the tracker fields alone; ShowModuleRecord and ShowTrackerConfig
// set those.
void QMasterSlaveParkingWidget::ClearConfigShow()
{
    if (!CheckUiValid())
        return;
    SetActive(false);
    m_widMasterSlaveCalib->ResetCalibration();
    m_lanes.Clear();
    m_regions.Clear();
    m_rules.ClearRules();
    SetActive(true);
}

void QMasterSlaveParkingWidget::ResetTabs()
{
    if (!CheckUiValid())
        return;
    // Switched off so that the two index changes do not move the video; StartVideos chooses the
    // view for the tab then current.
    SetActive(false);
    m_tabMainWidget->setCurrentIndex(0);
    m_stackedRuleWidget->setCurrentWidget(m_ruleInfoPage);
    SetActive(true);
}

void QMasterSlaveParkingWidget::ShowRuleConfig()
{
    // The global, module and rule records are required, while ShowTrackerConfig tests each tracker
    // record for itself.
    if (!CheckUiValid() || !m_pGlobal || !m_pModule || !m_pRules)
        return;
    SetActive(false);
    ShowTrackerConfig();
    m_lanes.Show(*m_pGlobal);
    ShowModuleRecord();
    m_rules.ShowLoadedRules(m_pRules->View());
    SetActive(true);
}

void QMasterSlaveParkingWidget::ShowTrackerConfig()
{
    // The calibration widget's setters copy the records, so edits there reach the page's record
    // only through PackTrackerGlobal. Both copies must be in place before ShowTrackerConfig
    // displays them.
    if (m_pCalibPoints)
        m_widMasterSlaveCalib->SetCalibPoints(*m_pCalibPoints);
    if (m_pTrackerGlobal)
        m_widMasterSlaveCalib->SetTrackerGlobal(*m_pTrackerGlobal);
    m_widMasterSlaveCalib->ShowTrackerConfig();
    m_trackerFields.Show();
}

void QMasterSlaveParkingWidget::ShowModuleRecord()
{
    // Comes before the count test, so an empty record does not leave an earlier module's filter
    // remembered. The region tree is not touched in that case; ClearConfigShow is what empties it.
    m_filter.Forget();
    if (m_pModule->moduleNum < 1)
        return;
    const tagModuleInfo& module = m_pModule->modules[0];
    m_regions.Show(module);
    m_filter.Show(module);
}

// --- check and pack ----------------------------------------------------------------------------

bool QMasterSlaveParkingWidget::CheckConfig()
{
    if (!CheckUiValid())
        return false;
    // Stops at the first check that fails, so later ones do not run. Lane numbers come last, after
    // the lanes and the rules have passed.
    return m_lanes.Check() && m_regions.Check() && m_widObjFilterConfig->CheckObjectFilter()
        && m_rules.CheckRules(true) && CheckLaneNumbers();
}

bool QMasterSlaveParkingWidget::CheckLaneNumbers()
{
    // A rule names its lane by the lane's row; a negative lane number is not checked.
    KapTrafficChecks::LaneRuleKind kind;
    kind.isLaneType = &KapMasterSlaveParkingRules::IsLaneType;
    kind.sceneLanes = true;
    // Counts the table's rows and not the loaded record, so lanes added or deleted since loading
    // are respected.
    kind.laneCount = m_lanes.RowCount();
    const QString refusal = KapTrafficChecks::RuleLaneRefusal(
        m_rules.Items(), [this](int row) { return m_lanes.LaneAt(row); },
        {QString(), tr("%1 lane number is not exist!"), tr("%1 exist the same lane number!"),
         tr("%1 need to draw a lane at least!")},
        kind);
    // An empty text means that no rule was refused.
    if (refusal.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, refusal, MessageParent());
    return false;
}

void QMasterSlaveParkingWidget::PackTrackerGlobal(MasterSlaveTrackerGlobalRecord* record)
{
    if (!CheckUiValid() || !record)
        return;
    m_widMasterSlaveCalib->PackTrackerGlobal(record);
    // The binder writes into the record it was bound to, whichever one is passed here. For another
    // record it is skipped, and the zoom fields are left as the calibration widget packed them.
    if (record == m_pTrackerGlobal)
        m_trackerFields.Pack();
}

void QMasterSlaveParkingWidget::PackLanes(AnalyseGlobalRecord* global) const
{
    if (!global)
        return;
    KapRecordText::copyText(QStringLiteral("Traffic"), global->sceneName, KAP_RULE_NAME_LEN);
    // A loaded lane keeps every field the device sent; only its lines are the editor's.
    m_lanes.Pack(global);
}

void QMasterSlaveParkingWidget::PackModuleRecord(AnalyseModuleRecord* module)
{
    if (!CheckUiValid() || !module)
        return;
    // A count of 0 becomes 1 so that the module written below is counted; a count of 3 stays 3,
    // and modules 1 and 2 are not touched.
    module->moduleNum = std::max(int(module->moduleNum), 1);
    tagModuleInfo& first = module->modules[0];
    m_regions.Pack(&first);
    // The filter goes back as the device sent it unless it was edited.
    m_filter.Pack(&first);
}

void QMasterSlaveParkingWidget::PackRules(KapRuleBuffer* rules)
{
    if (CheckUiValid() && rules)
        m_rules.PackRules(rules);
}
