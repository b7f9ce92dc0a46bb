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

QFaceConfigWidget::QFaceConfigWidget(QWidget* parent) : KapSceneSubPage(parent) {}

QFaceConfigWidget::~QFaceConfigWidget()
{
    DropEarlyViews();
    ClearForm();
}

void QFaceConfigWidget::MakeEarlyViews()
{
    m_videoWidget_Detect = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Detect");
    m_videoWidget_Face = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Face");
    m_earlyViews = {m_videoWidget_Detect, m_videoWidget_Face};
}

void QFaceConfigWidget::ClearForm()
{
    if (!m_pForm)
        return;
    if (IsFormValid())
        ClearPage();
    DropEarlyViews();
    delete m_pForm;
    m_pForm = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_Face = nullptr;
    m_ckContourATrack = m_ckFaceEnable = nullptr;
    m_edtFaceName = nullptr;
}

bool QFaceConfigWidget::LoadSubPageUi(const QString& uiFile, const QString& styleSheet)
{
    ClearForm();
    const bool built = BuildLateForm(uiFile);
    const auto find = FormChildFinder(m_pForm);
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_ckContourATrack, "m_ckContourATrack");
    find(m_videoWidget_Face, "m_videoWidget_Face");
    find(m_ckFaceEnable, "m_ckFaceEnable");
    find(m_edtFaceName, "m_edtFaceName");
    if (!built || !IsFormValid())
        return false;
    FinishForm({m_edtFaceName}, styleSheet);
    return true;
}

bool QFaceConfigWidget::IsFormValid() const
{
    return m_pForm && m_tabMainWidget && m_videoWidget_Detect && m_ckContourATrack && m_videoWidget_Face
        && m_ckFaceEnable && m_edtFaceName;
}

QList<QPair<QDrawWidget*, QShapeOperator*>> QFaceConfigWidget::Views()
{
    return {{m_videoWidget_Detect, &m_opDetect}, {m_videoWidget_Face, &m_opFace}};
}

void QFaceConfigWidget::PackSceneValues(AnalyseGlobalRecord* global)
{
    if (!global)
        return;
    global->faceSceneValueA = 1;
    global->faceSceneValueB = 2;
}

std::unique_ptr<KapRuleItem>* QFaceConfigWidget::RuleSlot(int ruleType)
{
    return ruleType == kFaceRule ? &m_pFace : nullptr;
}

std::unique_ptr<KapRuleItem> QFaceConfigWidget::CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    auto item = NewRuleItem(ruleType, body, capsIndex, ruleType == kFaceRule);
    if (!item)
        return nullptr;
    capsIndex = item->capsIndex;
    tagRuleRecord& b = *item->body;
    if (!body) {
        const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
        KapRecordText::copyText(tr("Rule%1").arg(1), b.ruleName, KAP_RULE_NAME_LEN);
        b.ruleEnable = 1;
        if (caps.objectTypeNum > 0) {
            b.objectTypeNum = 1;
            std::memcpy(b.objectTypes[0], caps.objectTypes[0], KAP_RULE_NAME_LEN);
            b.objectTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
        }
        if (caps.faceTypeNum > 0) {
            b.faceTypeNum = 1;
            std::memcpy(b.faceTypes[0], caps.faceTypes[0], KAP_RULE_NAME_LEN);
            b.faceTypes[0][KAP_RULE_NAME_LEN - 1] = '\0';
        }
        InitEventHandler(&b.eventHandler, &m_splitCaps);
        FillTimeSections(b.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
        b.faceDetectValue = kFaceDetectValue;
    }
    item->info.strRuleName = item->Name();
    auto* mirror = new QShapeImitater;
    mirror->SetName(tr("Detect Region"));
    mirror->SetTarget(m_pDetect);
    item->shapes << mirror;
    return item;
}

void QFaceConfigWidget::RefreshPage()
{
    if (!EnsureForm())
        return;
    m_bTabGuard = false;
    if (m_pModule && m_pModule->moduleNum > 0) {
        const tagModuleInfo& module = m_pModule->modules[0];
        if (module.detectRegionPointNum > 0) {
            m_pDetect = AddDetectShape(module.detectRegion, module.detectRegionPointNum, QT_TR_NOOP("Detect Region"));
            m_opDetect.SetCurShape(m_pDetect);
        }
        m_ckContourATrack->setChecked(module.contourAssistedTrack != 0);
    }
    ShowFaceRule();
    m_bTabGuard = true;
}

void QFaceConfigWidget::ShowFaceRule()
{
    ReadRules({kFaceRule});
    m_opFace.ClearShapes();
    if (!m_pFace)
        return;
    m_ckFaceEnable->setChecked(m_pFace->body->ruleEnable != 0);
    m_edtFaceName->setText(m_pFace->Name());
    m_opFace.AddShapes(m_pFace->shapes);
    m_opFace.SetCurShape(m_pFace->shapes.value(0));
}

void QFaceConfigWidget::ClearPage()
{
    m_bTabGuard = false;
    m_opDetect.ClearShapes();
    m_opFace.ClearShapes();
    m_pFace.reset();
    ForgetRules();
    delete m_pDetect;
    m_pDetect = nullptr;
    if (IsFormValid())
        m_edtFaceName->clear();
    m_bTabGuard = true;
}

void QFaceConfigWidget::on_m_btnFaceConfig_clicked()
{
    if (!m_pRuleDialog || !m_pFace)
        return;
    m_pRuleDialog->SetRuleParamInfo(m_pFace->capsIndex, qulonglong(m_pFace->ruleType),
                                    qint64(reinterpret_cast<quintptr>(m_pFace->body.get())));
    m_pRuleDialog->SetTimeSections(m_pFace->body->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_pRuleDialog->SetAlarmMessage(&m_pFace->body->eventHandler);
    m_pRuleDialog->SetPasteRules({});
    m_pRuleDialog->InitRuleConfig();
    m_pRuleDialog->exec();
}

bool QFaceConfigWidget::CheckConfig()
{
    if (!EnsureForm())
        return false;
    if (!CheckDetectConfig())
        return false;
    if (!m_edtFaceName->text().isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, tr("Face detect rule name can't be empty!"), parentWidget());
    return false;
}

void QFaceConfigWidget::PackModule(AnalyseModuleRecord* record)
{
    if (!record || !EnsureForm())
        return;
    PackModuleCommon(record);
    record->modules[0].contourAssistedTrack = m_ckContourATrack->isChecked() ? 1 : 0;
}

void QFaceConfigWidget::PackRules(KapRuleBuffer* record)
{
    if (!record || !EnsureForm())
        return;
    if (m_pFace) {
        tagRuleRecord& b = *m_pFace->body;
        m_pFace->SetName(m_edtFaceName->text());
        b.ruleEnable = m_ckFaceEnable->isChecked() ? 1 : 0;
        std::memset(b.regionPoints, 0, sizeof(b.regionPoints));
        b.regionPointNum = 0;
        if (m_pDetect) {
            int n = 0;
            if (!m_pDetect->GetSourcePoints(b.regionPoints, &n, KAP_MAX_SHAPE_POINTS))
                ReadRegionPoints(m_videoWidget_Detect, m_pDetect, b.regionPoints, &n, KAP_MAX_SHAPE_POINTS);
            b.regionPointNum = n;
        }
    }
    WriteRules(record);
}
