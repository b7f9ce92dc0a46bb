/*
 * Drives the shared editors of a traffic page as one unit: texts and limits are set in the
 * constructor, widgets come through SetForm, and loading and packing work on records the page
 * passes in. The detect region ties the editors together, as rule mirrors follow it and the shape
 * check measures the rules against it. SetForm must come first, and IsValid must hold before
 * SetUpWidgets, AddVideoWindows or ResetTabs, which use the widget pointers without testing them.
 */
#include "KapTrafficEditors.h"

#include "QKapPageServices.h"
#include "KapMessage.h"
#include "KapRuleBuffer.h"
#include "KapTrafficChecks.h"
#include "KapTrafficFlowRules.h"
#include "KapTrafficRules.h"
#include "QDrawWidget.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

namespace {
constexpr int kMaxLanes = 8;
constexpr int kMaxReferShapes = 3;
constexpr int kCalibTestWait = 2000;
}  // namespace

KapTrafficEditors::KapTrafficEditors(const Options& options,
                                     std::function<KapCalibrationTest::Endpoint()> calibEndpoint, QObject* parent)
    : QObject(parent), m_options(options)
{
    // Rules with a mirror of the detect region follow it when it is drawn or goes
    // (the signal names what it becomes).
    connect(&m_regions, &KapRegionTree::ParentShapeChanged, this, &KapTrafficEditors::MirrorRulesTo);
    m_regions.SetKeepsSelection(options.regionKeepsSelection);
    m_regions.SetTexts({tr("Detect Region"), tr("Exclude Region%1"), tr("Only one detect region can be drawed!"),
                        tr("Outrun max exclude region number!"), tr("Please complete detection drawing!")});
    m_lanes.SetTexts({tr("Lane%1"), tr("Outrun max lane number!"), tr("Please complete lane line drawing!"),
                      tr("Please add lane line!")});
    m_lanes.SetLimits(kMaxLanes, options.laneDirections);
    m_lanes.SetRowNumbering(options.lanesByRow);
    m_calib.SetTexts({tr("Calibration Region"), tr("Width"), tr("Length"), tr("Please complete calibration drawing!"),
                      tr("Please draw calibration region!"), tr("Please save calibration first!")});
    m_calib.Tester().SetTexts({tr("Test Calibrate Failed!"), tr("Test Calibrate Failed! Please modify region!")});
    m_calib.Tester().SetWait(kCalibTestWait);
    m_calib.Tester().SetEndpoint(std::move(calibEndpoint));
    m_refer.SetTexts({tr("Refer Size%1"), tr("Please complete reference size drawing!"),
                      tr("Please draw 2~3 reference size shape!")});
    m_refer.SetLimits(2, kMaxReferShapes);
    // Pages that do not name the switch modes pass empty texts in the first two places, so the two
    // messages keep their positions.
    m_times.SetTexts({options.namesSwitchModes ? tr("ByColor") : QString(),
                      options.namesSwitchModes ? tr("ByBrightness") : QString(),
                      tr("Start time and end time can't be same!"), tr("Bright and dim time can't intersect!")});
}

KapTrafficEditors::~KapTrafficEditors() = default;

void KapTrafficEditors::SetForm(QWidget* form, QWidget* messageParent)
{
    // The names must match the object names in the form; IsValid later tests every pointer filled
    // here.
    const auto find = FormChildFinder(form);
    find(m_w.tabs, "m_tabMainWidget");
    find(m_w.laneView, "m_videoWidget_Lane");
    find(m_w.laneTable, "m_tblLaneLineWidget");
    find(m_w.detectView, "m_videoWidget_Detect");
    find(m_w.calibView, "m_videoWidget_Calib");
    find(m_w.calibPlayPause, "m_ckPlayPauseCalib");
    find(m_w.referView, "m_videoWidget_ReferSize");
    find(m_w.referPlayPause, "m_ckPlayPauseReferSize");
    find(m_w.ruleStack, "m_stackedRuleWidget");
    find(m_w.ruleInfoPage, "m_ruleInfoPage");
    find(m_w.ruleView, "m_videoWidget_Rule");
    // Each editor finds and connects its own widgets.
    m_lanes.SetForm(form, &m_opLane, messageParent);
    m_regions.SetForm(form, &m_opDetect, messageParent);
    m_rules.SetForm(form, &m_opRule, messageParent);
    // The calibration and reference size editors got their shape operators at construction, so
    // only the form is handed over.
    m_calib.SetForm(form, messageParent);
    m_refer.SetForm(form, messageParent);
    m_times.SetForm(form);
}

bool KapTrafficEditors::IsValid() const
{
    // The editors are asked as well, because they hold widgets of their own that are not in m_w.
    return m_w.tabs && m_w.laneView && m_w.laneTable && m_w.detectView && m_w.calibView && m_w.calibPlayPause
        && m_w.referView && m_w.referPlayPause && m_w.ruleStack && m_w.ruleInfoPage && m_w.ruleView
        && m_regions.IsValid() && m_calib.IsValid() && m_refer.IsValid() && m_rules.IsValid() && m_times.IsValid();
}

QList<QDrawWidget*> KapTrafficEditors::Views() const
{
    return {m_w.laneView, m_w.detectView, m_w.calibView, m_w.referView, m_w.ruleView};
}

void KapTrafficEditors::SetUpWidgets()
{
    m_w.laneView->SetShapeOperator(&m_opLane);
    m_w.detectView->SetShapeOperator(&m_opDetect);
    m_w.calibView->SetShapeOperator(&m_opCalib);
    m_w.referView->SetShapeOperator(&m_opRefer);
    m_w.ruleView->SetShapeOperator(&m_opRule);
    // The rule table belongs to the rule editor, so Table() can only be used here once SetForm has
    // run.
    for (QTableWidget* table : {m_w.laneTable, m_rules.Table()})
        SetUpListTable(table);
    m_w.calibPlayPause->setProperty("PlayPause", 1);
    m_w.referPlayPause->setProperty("PlayPause", 1);
    m_times.Fill(m_options.minuteStep);
}

void KapTrafficEditors::AddVideoWindows(QKapVideoOperator* video)
{
    // The lane, detect and rule views have no play/pause box, hence the null last argument.
    video->AddVideoWindow(m_w.laneView, &m_opLane, nullptr);
    video->AddVideoWindow(m_w.detectView, &m_opDetect, nullptr);
    video->AddVideoWindow(m_w.calibView, &m_opCalib, m_w.calibPlayPause);
    video->AddVideoWindow(m_w.referView, &m_opRefer, m_w.referPlayPause);
    video->AddVideoWindow(m_w.ruleView, &m_opRule, nullptr);
}

void KapTrafficEditors::SetReady(bool ready)
{
    m_lanes.SetReady(ready);
    m_regions.SetReady(ready);
    m_rules.SetReady(ready);
}

void KapTrafficEditors::Clear()
{
    // With the rules cleared first, no rule is left whose mirror would have to follow when the
    // detect region goes.
    m_rules.ClearRules();
    m_lanes.Clear();
    m_regions.Clear();
    m_refer.Clear();
    m_calib.Clear();
}

void KapTrafficEditors::ResetTabs()
{
    m_w.tabs->setCurrentIndex(0);
    m_w.ruleStack->setCurrentWidget(m_w.ruleInfoPage);
}

void KapTrafficEditors::Show(const AnalyseGlobalRecord& global, const AnalyseModuleRecord& module)
{
    m_lanes.Show(global);
    m_calib.Show(global);
    m_times.Show(global);
    // A record without modules leaves the regions and reference sizes as they are, so earlier ones
    // stay until Clear is called.
    if (module.moduleNum >= 1) {
        m_regions.Show(module.modules[0]);
        m_refer.Show(module.modules[0]);
    }
}

void KapTrafficEditors::ShowRules(const KapRuleBuffer& rules, KapTrafficFlowRules& flow, const tagSceneCaps* scene)
{
    // The flow rules come from a record of their own and join the others in one table; RulesToShow
    // gives none when the scene does not offer their type.
    m_rules.ShowLoadedRules(rules.View(), flow.RulesToShow(scene));
    // Must follow the filling of the table, because it compares the loaded flow entries with the
    // rows present now. Run earlier, it would take entries that are about to be shown for unshown
    // ones.
    flow.KeepUnshown(m_rules);
    SetRuleMirrors();
}

void KapTrafficEditors::ShowCurrentRule()
{
    // The row handler is called by hand, with -1 as no previous row, so the rule is shown even
    // though the current row does not change. An empty table shows nothing.
    if (m_rules.RowCount() > 0)
        m_rules.CurrentCellChanged(m_rules.Table()->currentRow(), -1);
}

void KapTrafficEditors::PackGlobal(AnalyseGlobalRecord* global) const
{
    m_lanes.Pack(global);
    m_calib.Pack(global);
    m_times.Pack(global);
}

// The reference returned points into the caller's record, so the page can go on filling module 0
// through it.
tagModuleInfo& KapTrafficEditors::PackModule(AnalyseModuleRecord* module) const
{
    // Raises a count of 0 to 1 so that module 0 counts as present. A count of 3 stays 3, and
    // modules 1 and 2 are not touched.
    module->moduleNum = std::max(int(module->moduleNum), 1);
    tagModuleInfo& first = module->modules[0];
    m_regions.Pack(&first);
    m_refer.Pack(&first);
    return first;
}

void KapTrafficEditors::PackRules(KapRuleBuffer* rules, KapTrafficFlowRules& flow, TrafficFlowStatRecord* flowRecord)
{
    // With the traffic catalogue, flow types are marked as packed elsewhere and reach the save
    // only through flow.Pack, so both calls are needed.
    m_rules.PackRules(rules);
    flow.Pack(m_rules, flowRecord);
}

void KapTrafficEditors::SetRuleMirrors()
{
    MirrorRulesTo(m_regions.ParentShape());
}

void KapTrafficEditors::MirrorRulesTo(QIShapeBase* detect)
{
    // Every item is passed on whatever its type, and detect may be null when no region is drawn.
    for (KapRuleItem* item : m_rules.Items())
        KapTrafficRules::SetMirrorTarget(item, detect);
}

bool KapTrafficEditors::CheckDetectRegion(QWidget* messageParent, bool silent) const
{
    // A refusal by the region editor ends the check here. The message further down is for the
    // other case, where the editor has no objection but no detect region exists.
    if (!m_regions.Check(silent))
        return false;
    if (m_regions.ParentShape())
        return true;
    if (!silent)
        ShowMessageBox(KapMessageWarning, tr("Please draw detect region!"), messageParent);
    return false;
}

bool KapTrafficEditors::CheckShapesInDetect(QWidget* messageParent, bool silent) const
{
    // Without a detect region the first rule that has a shape counts as outside. Running
    // CheckDetectRegion before this gives the user the fitting message.
    const KapRuleItem* outside = KapTrafficChecks::RuleOutsideDetect(m_rules.Items(), m_w.ruleView, m_w.detectView,
                                                                     m_regions.ParentShape());
    if (!outside)
        return true;
    if (!silent)
        ShowMessageBox(KapMessageWarning, tr("%1 has shape over detect shape").arg(outside->Name()), messageParent);
    return false;
}

KapRuleTable::Catalogue KapTrafficEditors::TrafficCatalogue(bool (*isCreatedHere)(int ruleType),
                                                            std::function<const tagTourSplitCaps*()> splitCaps,
                                                            std::function<int()> regionPoints)
{
    KapRuleTable::Catalogue catalogue;
    catalogue.isKnownType = isCreatedHere;
    catalogue.hasCustomFilter = [](int) { return true; };   // every traffic rule offers the choice
    catalogue.isSingleRuleType = [](int) { return false; };
    // splitCaps is called when a new rule gets its values, not when the catalogue is built, so
    // capabilities loaded in between are used.
    catalogue.setNewRuleValues = [splitCaps](int type, tagRuleRecord* body, const tagRuleCaps* caps) {
        KapTrafficRules::SetNewRuleValues(type, body, caps, splitCaps());
    };
    // Captures this, so the catalogue must not be used once this object is gone. The detect region
    // is asked for at each call, so new shapes get the one present at that moment, or null.
    catalogue.createShapes = [this, regionPoints](QDrawWidget* view, int type, const tagRuleRecord& body) {
        return KapTrafficRules::CreateShapes(view, type, body, regionPoints(), m_regions.ParentShape());
    };
    catalogue.packShapes = &KapTrafficRules::PackShapes;
    catalogue.packedElsewhere = &KapTrafficRules::IsFlowType;
    catalogue.currentShape = 1;
    catalogue.listsUnknownTypes = true;
    catalogue.addsSelectedType = true;
    catalogue.directionMarks = false;
    return catalogue;
}
