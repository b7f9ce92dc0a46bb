#include "QFaceConfigWidget.h"

#include "CodecJson.h"
#include "KapLateForm.h"
#include "KapMessage.h"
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
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr int kFaceRule = 26;   // "FaceDetection"
constexpr int kNameLength = 21;
constexpr int kFaceDetectValue = 60;
}  // namespace

QFaceConfigWidget::QFaceConfigWidget(QWidget* parent) : KapLateFormPage(parent) {}

QFaceConfigWidget::~QFaceConfigWidget()
{
    DropEarlyViews();
    ClearForm();
}

void QFaceConfigWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    // No path: the owner gives it later (SetViewStyleWhenNeeded).
    if (stylePath.isEmpty())
        return;
    LoadSubPageUi(stylePath + QStringLiteral("/QFaceConfigWidget.ui"), styleSheet);
}

void QFaceConfigWidget::SetViewStyleWhenNeeded(QString stylePath, const QString& styleSheet)
{
    if (!BuildFormWhenNeeded(stylePath, "QFaceConfigWidget.ui", styleSheet))
        return;
    // The video views are there from the start: the page's video operator
    // takes them before the play starts; the form, when built, gets them in
    // place of its own.
    if (!m_earlyViews.isEmpty())
        return;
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
    PlaceForm(this, m_pForm);
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_videoWidget_Face->SetShapeOperator(&m_opFace);
    QMetaObject::connectSlotsByName(this);
    m_edtFaceName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption), this));
    m_edtFaceName->setMaxLength(kNameLength);
    setStyleSheet(styleSheet);
    return true;
}

bool QFaceConfigWidget::IsFormValid() const
{
    return m_pForm && m_tabMainWidget && m_videoWidget_Detect && m_ckContourATrack && m_videoWidget_Face
        && m_ckFaceEnable && m_edtFaceName;
}

void QFaceConfigWidget::SetCapsRecords(tagVideoAnalyseCaps* caps, IntelliCapsRecord* linkage, tagSceneCaps* scene)
{
    m_pCaps = caps;
    m_pLinkage = linkage;
    m_pScene = scene;
    m_splitCaps = tagTourSplitCaps{};
    if (m_pLinkage) {
        m_splitCaps.count = std::clamp(int(m_pLinkage->countA), 0, KAP_MAX_TOUR_SPLITS);
        std::memcpy(m_splitCaps.codes, m_pLinkage->valuesA, sizeof(int32_t) * size_t(m_splitCaps.count));
    }
}

void QFaceConfigWidget::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    // The views exist before the form: registered from the start.
    if (!video || !IsUiValid())
        return;
    video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
    video->AddVideoWindow(m_videoWidget_Face, &m_opFace, nullptr);
}

void QFaceConfigWidget::OpenDetectVideo()
{
    if (m_pVideo && IsUiValid())
        m_pVideo->ShowOnlyWindow(m_videoWidget_Detect);
}

void QFaceConfigWidget::ResetTab()
{
    if (!IsFormValid())
        return;
    m_bTabGuard = false;
    m_tabMainWidget->setCurrentIndex(0);
    m_bTabGuard = true;
}

void QFaceConfigWidget::PackSceneName(char* sceneName) const
{
    if (sceneName && m_pScene)
        std::memcpy(sceneName, m_pScene->sceneName, KAP_RULE_NAME_LEN);
}

void QFaceConfigWidget::PackSceneValues(AnalyseGlobalRecord* global)
{
    if (!global)
        return;
    global->faceSceneValueA = 1;
    global->faceSceneValueB = 2;
}

void QFaceConfigWidget::ApplyCapsToDialog()
{
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

int QFaceConfigWidget::MaxRegionPoints() const
{
    return std::clamp(m_pCaps ? int(m_pCaps->maxRegionPoints) : 0, 3, KAP_MAX_SHAPE_POINTS);
}

void QFaceConfigWidget::PointFaceAtDetect()
{
    if (m_pFace && !m_pFace->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pFace->shapes.first())->SetTarget(m_pDetect);
}

void QFaceConfigWidget::on_m_btnAddDetect_clicked()
{
    if (!IsFormValid() || m_opDetect.IsCurShapeDrawing() || m_pDetect)
        return;
    m_pDetect = CreateRegionShape(m_videoWidget_Detect, nullptr, 0);
    m_opDetect.AddShape(m_pDetect);
    m_pDetect->SetName(tr("Detect Region"));
    m_pDetect->SetMaxPointNum(MaxRegionPoints());
    m_opDetect.StartDrawShape(m_pDetect);
    PointFaceAtDetect();
}

void QFaceConfigWidget::on_m_btnRedrawDetect_clicked()
{
    m_opDetect.StartDrawShape(m_opDetect.GetCurShape());
}

void QFaceConfigWidget::on_m_btnDeleteDetect_clicked()
{
    QIShapeBase* current = m_opDetect.GetCurShape();
    if (!current)
        return;
    if (m_pFace && !m_pFace->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pFace->shapes.first())->SetTarget(nullptr);
    if (current == m_pDetect)
        m_pDetect = nullptr;
    m_opDetect.RemoveShape(current);   // deletes it
    PointFaceAtDetect();
}

std::unique_ptr<KapRuleItem> QFaceConfigWidget::CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    if (capsIndex < 0)
        capsIndex = KapGeneralRules::FindCapsIndex(m_pScene, ruleType);
    if (capsIndex < 0) {
        ShowMessageBox(KapMessageError, tr("Rule is not exist!"), parentWidget());
        emit KapConfigResult(KapPageError);
        return nullptr;
    }
    if (ruleType != kFaceRule) {
        ShowMessageBox(KapMessageError, tr("Can't create rule!"), parentWidget());
        emit KapConfigResult(KapPageError);
        return nullptr;
    }
    auto item = std::make_unique<KapRuleItem>();
    item->capsIndex = capsIndex;
    item->ruleType = ruleType;
    tagRuleRecord& b = *item->body;
    if (body) {
        std::memcpy(&b, body, sizeof(tagRuleRecord));
    } else {
        const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
        CodecJson::copyText(tr("Rule%1").arg(1), b.ruleName, KAP_RULE_NAME_LEN);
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
            const int n = std::clamp(int(module.detectRegionPointNum), 0, KAP_MAX_SHAPE_POINTS);
            m_pDetect = CreateRegionShape(m_videoWidget_Detect, module.detectRegion, n);
            m_pDetect->SetSourcePoints(module.detectRegion, n);
            m_opDetect.AddShape(m_pDetect);
            m_pDetect->SetName(tr("Detect Region"));
            m_pDetect->SetMaxPointNum(MaxRegionPoints());
            m_opDetect.SetCurShape(m_pDetect);
        }
        m_ckContourATrack->setChecked(module.contourAssistedTrack != 0);
    }
    if (m_pRules) {
        for (const KapRuleEntry& entry : KapRuleBuffer::Entries(*m_pRules)) {
            auto body = std::make_unique<tagRuleRecord>();
            if (entry.ruleType == kFaceRule && !m_pFace && entry.CopyBody(body.get()))
                m_pFace = CreateRule(kFaceRule, body.get(), -1);
            else if (entry.ruleType != kFaceRule)
                m_lstOtherRules << entry.raw;
        }
    }
    if (!m_pFace)
        m_pFace = CreateRule(kFaceRule, nullptr, -1);
    m_opFace.ClearShapes();
    if (m_pFace) {
        m_ckFaceEnable->setChecked(m_pFace->body->ruleEnable != 0);
        m_edtFaceName->setText(m_pFace->Name());
        m_opFace.AddShapes(m_pFace->shapes);
        m_opFace.SetCurShape(m_pFace->shapes.first());
    }
    m_bTabGuard = true;
}

void QFaceConfigWidget::ClearPage()
{
    m_bTabGuard = false;
    m_opDetect.ClearShapes();
    m_opFace.ClearShapes();
    m_pFace.reset();
    delete m_pDetect;
    m_pDetect = nullptr;
    m_lstOtherRules.clear();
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

void QFaceConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bTabGuard || !m_pVideo || !IsFormValid())
        return;
    m_pVideo->ShowOnlyWindow(index == 0 ? m_videoWidget_Detect : index == 1 ? m_videoWidget_Face : nullptr);
}

bool QFaceConfigWidget::CheckConfig()
{
    if (!EnsureForm())
        return false;
    QString message;
    if (m_opDetect.IsCurShapeDrawing() || m_opDetect.HasDrawingShape())
        message = tr("Please complete detection drawing!");
    else if (!m_pDetect)
        message = tr("Please draw detect region!");
    else if (m_edtFaceName->text().isEmpty())
        message = tr("Face detect rule name can't be empty!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

void QFaceConfigWidget::PackModule(AnalyseModuleRecord* record)
{
    if (!record || !EnsureForm())
        return;
    record->moduleNum = std::max(int(record->moduleNum), 1);
    tagModuleInfo& module = record->modules[0];
    std::memset(module.detectRegion, 0, sizeof(module.detectRegion));
    module.detectRegionPointNum = 0;
    if (m_pDetect) {
        int n = 0;
        if (!m_pDetect->GetSourcePoints(module.detectRegion, &n, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(m_videoWidget_Detect, m_pDetect, module.detectRegion, &n, KAP_MAX_SHAPE_POINTS);
        module.detectRegionPointNum = n;
    }
    for (uint8_t* flag : {&module.measureModeValid, &module.filterTypeValid, &module.sizeFilterValid,
                          &module.minSizeValid, &module.maxSizeValid, &module.ratioFilterValid,
                          &module.minRatioValid, &module.maxRatioValid, &module.minAreaSizeValid,
                          &module.maxAreaSizeValid, &module.areaFilterValid, &module.minAreaValid,
                          &module.maxAreaValid, &module.minRatioSizeValid, &module.maxRatioSizeValid})
        *flag = 1;
    module.contourAssistedTrack = m_ckContourATrack->isChecked() ? 1 : 0;
}

void QFaceConfigWidget::PackRules(AnalyseRuleRecord* record)
{
    if (!record || !EnsureForm())
        return;
    QByteArray buffer;
    int count = 0;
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
        KapRuleBuffer::Append(&buffer, kFaceRule, b);
        ++count;
    }
    for (const QByteArray& other : std::as_const(m_lstOtherRules)) {
        buffer.append(other);
        ++count;
    }
    KapRuleBuffer::Replace(record, buffer, count);
}
