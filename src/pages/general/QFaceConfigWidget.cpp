/*
 * Edits the face scene, which has one detect region and one rule without a region of its own.
 * RefreshPage shows the detect region first and then the rule, whose mirror is aimed at that
 * region while the rule is created. CheckConfig validates the form, and PackModule and PackRules
 * write it back, the rule taking its points from the detect shape. ClearPage undoes the setup in
 * the opposite direction, rule before region.
 */
#include "QFaceConfigWidget.h"

#include "KapRecordText.h"
#include "KapLateForm.h"
#include "KapMessage.h"
#include "KapRuleNames.h"
#include "KapRuleBuffer.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"
#include "QShapeImitater.h"
#include "QShapeRegion.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr int kFaceRule = 26;   // "FaceDetection"
constexpr int kFaceDetectValue = 60;
}  // namespace

QFaceConfigWidget::QFaceConfigWidget(QWidget* parent) : KapSceneSubPage(parent)
{
    KeepFormWidget(m_ckContourATrack, "m_ckContourATrack");
    KeepRuleTab(m_face, "m_videoWidget_Face", "m_ckFaceEnable", "m_edtFaceName");
}

QFaceConfigWidget::~QFaceConfigWidget()
{
    // Both calls need m_face, which no longer exists once the base destructor runs.
    DropEarlyViews();
    ClearForm();
}

// Writes two fixed values that do not depend on the form, so it is static and works without a
// page; a null record is ignored.
void QFaceConfigWidget::PackSceneValues(AnalyseGlobalRecord* global)
{
    if (!global)
        return;
    global->faceSceneValueA = 1;
    global->faceSceneValueB = 2;
}

std::unique_ptr<KapRuleItem>* QFaceConfigWidget::RuleSlot(int ruleType)
{
    // The page has a single tab, so any other type gives null.
    return ruleType == kFaceRule ? &m_face.rule : nullptr;
}

// A null body asks for a new rule with defaults; a rule that was read keeps its values. Either way
// the item ends up with a mirror as its only added shape.
std::unique_ptr<KapRuleItem> QFaceConfigWidget::CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    auto item = NewRuleItem(ruleType, body, capsIndex, ruleType == kFaceRule);
    if (!item)
        return nullptr;
    capsIndex = item->capsIndex;
    tagRuleRecord& b = *item->body;
    if (!body) {
        // This needs m_pScene set and an index within ruleCaps; the index is the one the item
        // holds, not the argument.
        const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
        // With one rule on the page there is no other name to avoid, so the number is always 1.
        KapRecordText::copyText(tr("Rule%1").arg(1), b.ruleName, KAP_RULE_NAME_LEN);
        b.ruleEnable = 1;
        if (caps.objectTypeNum > 0) {
            b.objectTypeNum = 1;
            std::memcpy(b.objectTypes[0], caps.objectTypes[0], KAP_RULE_NAME_LEN);
            // The whole field is copied and may lack a closing zero, so one is forced into the
            // last byte. The face type below is treated the same way.
            b.objectTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
        }
        if (caps.faceTypeNum > 0) {
            b.faceTypeNum = 1;
            std::memcpy(b.faceTypes[0], caps.faceTypes[0], KAP_RULE_NAME_LEN);
            b.faceTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
        }
        InitEventHandler(&b.eventHandler, &m_splitCaps);
        FillTimeSections(b.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
        // Only a new rule gets this default; one read from the buffer keeps its own value.
        b.faceDetectValue = kFaceDetectValue;
    }
    item->info.strRuleName = item->Name();
    auto* mirror = new QShapeImitater;
    mirror->SetName(tr("Detect Region"));
    // The target is the detect shape of this moment, which is why RefreshPage calls
    // ShowDetectRegion before the rules are read.
    mirror->SetTarget(m_pDetect);
    item->shapes << mirror;
    return item;
}

void QFaceConfigWidget::RefreshPage()
{
    if (!EnsureForm())
        return;
    // Stays false until the page is filled; an early return added below would have to set it back.
    m_bTabGuard = false;
    if (const tagModuleInfo* module = ShowDetectRegion()) {
        if (m_pDetect)
            m_opDetect.SetCurShape(m_pDetect);
        // Without a module the box keeps its state, while the rule is still shown below.
        m_ckContourATrack->setChecked(module->contourAssistedTrack != 0);
    }
    ShowFaceRule();
    m_bTabGuard = true;
}

void QFaceConfigWidget::ShowFaceRule()
{
    // Reading comes first because ShowRuleForm shows the rule that m_face holds.
    ReadRules({kFaceRule});
    ShowRuleForm(m_face);
}

void QFaceConfigWidget::ClearPage()
{
    m_bTabGuard = false;
    m_opDetect.ClearShapes();
    m_face.shapes.ClearShapes();
    // The rule, whose mirror targets the detect shape, is released before that shape is deleted
    // below.
    m_face.rule.reset();
    ForgetRules();
    delete m_pDetect;
    m_pDetect = nullptr;
    // The name field exists only once the form has been built, and clearing does not build it.
    if (IsFormValid())
        m_face.name->clear();
    m_bTabGuard = true;
}

void QFaceConfigWidget::on_m_btnFaceConfig_clicked()
{
    // The empty list says that there is no other rule on the page; the dialog runs only when the
    // preparation succeeds.
    if (PrepareRuleDialog(m_face.rule.get(), {}))
        m_pRuleDialog->exec();
}

bool QFaceConfigWidget::CheckConfig()
{
    // The form must exist before the name field is read, so its failure ends the check without a
    // message from here.
    if (!EnsureForm())
        return false;
    if (!CheckDetectConfig())
        return false;
    if (!m_face.name->text().isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, tr("Face detect rule name can't be empty!"), parentWidget());
    return false;
}

void QFaceConfigWidget::PackModule(AnalyseModuleRecord* record)
{
    if (!record || !EnsureForm())
        return;
    PackModuleCommon(record);
    // Loading treats any nonzero value as checked, so a stored 2 comes back as 1 after a save.
    record->modules[0].contourAssistedTrack = m_ckContourATrack->isChecked() ? 1 : 0;
}

void QFaceConfigWidget::PackRules(KapRuleBuffer* record)
{
    if (!record || !EnsureForm())
        return;
    // The points come from the detect shape and its view, so the rule follows the region as it
    // stands at save time.
    PackRuleForm(m_face, m_videoWidget_Detect, m_pDetect);
    // Must follow PackRuleForm, or the buffer would get the rule without the latest form values.
    WriteRules(record);
}
