/*
 * Fills the shared traffic form for a fixed camera from the owning page's records, checks it and
 * packs it back. ReadFlowStatistics puts the flow rules into m_flow, ShowContent shows them with
 * the other records, and PackContent writes both back. ClearContent empties m_flow too, so it
 * belongs before the read, not between read and show. Missing records make show and pack return
 * without a change.
 */
#include "QIPCTrafficEventWidget.h"

#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapTrafficRules.h"

#include <QTreeWidget>

namespace {
constexpr int kStateWait = 1000;

// Rule types this sub-page creates: the traffic catalogue without the fire,
// smoke and video-abnormality types.
bool IsCreatedHere(int ruleType)
{
    // Types 12, 13 and 19 are left out even if the catalogue knows them; this limits what can be
    // created.
    return KapTrafficRules::IsKnownType(ruleType) && ruleType != 12 && ruleType != 13 && ruleType != 19;
}

// Rules whose lane is checked; the cross-lane and yellow-line rules are not.
bool IsLaneChecked(int ruleType)
{
    return ruleType == 27 || ruleType == 258 || ruleType == 262 || ruleType == 263 || ruleType == 281;
}
}  // namespace

QIPCTrafficEventWidget::QIPCTrafficEventWidget(QWidget* parent) : KapTrafficSubPage(parent)
{
    // Made once in the constructor; its lambdas look up the capabilities later, when they are
    // needed.
    KapRuleTable::Catalogue catalogue = TrafficCatalogue(&IsCreatedHere);
    catalogue.reportsKeptTypes = true;
    m_editors.Rules().SetCatalogue(catalogue);
    m_editors.Rules().SetTextContext("QIPCTrafficEventWidget");
}

QIPCTrafficEventWidget::~QIPCTrafficEventWidget()
{
    // Named with its class, because virtual dispatch no longer reaches a subclass in a destructor.
    // The editors are emptied here, before the base destructor takes the widgets from the rule
    // table.
    if (IsValid())
        QIPCTrafficEventWidget::ClearContent();
}

void QIPCTrafficEventWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    // With an empty path LoadForm builds nothing, and IsValid stays false until a form is loaded.
    LoadForm(QStringLiteral("QIPCTrafficEventWidget.ui"), stylePath, styleSheet);
}

void QIPCTrafficEventWidget::on_m_btnRedrawBG_clicked()
{
    // Acts on the device at once; the records are not touched, and the user is told of success or
    // failure.
    if (m_device.SetModuleState(long(m_lLoginHandle), m_nChannel, 1, -1, kStateWait))
        ShowMessageBox(KapMessageInformation, tr("ReDraw Background Success!"), MessageParent());
    else
        Refuse(tr("ReDraw BackGroud Failed!"));
}

// --- the owning page's steps -------------------------------------------------------------

void QIPCTrafficEventWidget::ReadFlowStatistics()
{
    if (m_pFlow)
        m_flow.Read(*m_pFlow);
}

void QIPCTrafficEventWidget::ClearContent()
{
    if (!IsValid())
        return;
    SetSlotsEnabled(false);
    m_editors.Clear();
    m_flow.Clear();
    ShowLane(nullptr);
    SetSlotsEnabled(true);
}

void QIPCTrafficEventWidget::ShowContent()
{
    if (!IsValid() || !m_pGlobal || !m_pModule || !m_pRules)
        return;
    SetSlotsEnabled(false);
    m_editors.Show(*m_pGlobal, *m_pModule);
    // Without a module there is no detect region to unfold.
    if (m_pModule->moduleNum >= 1)
        m_trDetectRegion->expandAll();
    m_editors.ShowRules(*m_pRules, m_flow, m_pScene);
    ShowLane(CurrentLane());
    SetSlotsEnabled(true);
    // Comes after SetSlotsEnabled(true), which also makes the editors ready again.
    m_editors.ShowCurrentRule();
}

QString QIPCTrafficEventWidget::NewRuleName() const
{
    return m_editors.Rules().GenerateRuleName();
}

// --- checks -------------------------------------------------------------------------------------

bool QIPCTrafficEventWidget::CheckContent()
{
    // Evaluation stops at the first check that fails, so later ones do not run and the user deals
    // with one problem at a time.
    return CheckLaneLines() && CheckDetectRegion() && CheckCalibRegion() && CheckReferSize() && CheckRuleNames()
        && CheckRuleLanes() && CheckBrightDimTime() && CheckShapesInDetect();
}

bool QIPCTrafficEventWidget::CheckLaneLines() { return m_editors.Lanes().Check(); }
bool QIPCTrafficEventWidget::CheckDetectRegion() { return m_editors.CheckDetectRegion(MessageParent()); }
bool QIPCTrafficEventWidget::CheckCalibRegion() { return m_editors.Calib().Check(); }
bool QIPCTrafficEventWidget::CheckReferSize() { return m_editors.Refer().Check(); }

bool QIPCTrafficEventWidget::CheckRuleNames()
{
    // A shape still being drawn is refused before any name is looked at.
    if (m_editors.RuleShapes()->IsCurShapeDrawing() || m_editors.RuleShapes()->HasDrawingShape())
        return Refuse(tr("Please complete rule drawing!"));
    QStringList seen;
    for (const KapRuleItem* item : m_editors.Rules().Items()) {
        if (item->Name().isEmpty())
            return Refuse(tr("Rule name can't be empty!"));
        // The comparison is exact: "Rule1" twice is refused, while "Rule1" and "rule1" pass.
        if (seen.contains(item->Name()))
            return Refuse(tr("Rule name can't repeat!"));
        seen << item->Name();
    }
    return true;
}

bool QIPCTrafficEventWidget::CheckRuleLanes() { return KapTrafficSubPage::CheckRuleLanes(&IsLaneChecked, false); }
bool QIPCTrafficEventWidget::CheckBrightDimTime() { return m_editors.Times().Check(MessageParent()); }
bool QIPCTrafficEventWidget::CheckShapesInDetect() { return m_editors.CheckShapesInDetect(MessageParent()); }

// --- pack ------------------------------------------------------------------------------------------

void QIPCTrafficEventWidget::PackContent()
{
    // The flow record is required here, unlike in ShowContent, because PackRules writes into it
    // beside the rule buffer.
    if (!IsValid() || !m_pGlobal || !m_pModule || !m_pRules || !m_pFlow)
        return;
    // The sub-type and the switch mode keep what the device sent.
    KapRecordText::copyText(QStringLiteral("Traffic"), m_pGlobal->sceneName, KAP_RULE_NAME_LEN);
    m_editors.PackGlobal(m_pGlobal);
    // The reference leads into the owning page's module record, so the object type below is stored
    // there directly.
    tagModuleInfo& module = m_editors.PackModule(m_pModule);
    KapRecordText::copyText(QStringLiteral("Unknown"), module.objectType, KAP_RULE_NAME_LEN);
    m_editors.PackRules(m_pRules, m_flow, m_pFlow);
}
