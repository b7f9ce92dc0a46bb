#include "KapFacePageFrame.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapSizeShape.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QShapeDRectangular.h"
#include "QShapeRectangular.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

namespace {
constexpr int kRecognitionRule = 279;   // "FaceRecognition"
// Rules the first read makes room for (the page reads no rule capability); a
// device holding more is read again with the most room.
constexpr int kRuleRoom = 16;

}  // namespace

KapFacePageFrame::KapFacePageFrame(const char* formFile, int parts, QWidget* parent)
    : KapPageFrame(formFile, parent), m_nParts(parts)
{
    // The configurations of the page's parts, read and written in this order.
    int progress = 0;
    if (Has(DetectionPart)) {
        DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get(), KapPageConfig::ReadOver)
                          .Load(StepModule, progress, ReadWait).Save(StepModule, progress, WriteWait));
        ++progress;
    }
    if (Has(RecognitionPart))
        DeclareConfig(m_rules.PageConfig([] { return kRuleRoom; })
                          .Load(StepRule, progress, ReadWait).Save(StepRule, progress, WriteWait));
    KapFacePageFrame::InitData();
}

KapFacePageFrame::~KapFacePageFrame()
{
    CancelLoad();
    // The player's draw pass reads the shape editor: stop it before it goes.
    DeleteVideos();
    if (CheckUI()) {
        ClearConfigUI();
        if (m_videoWidget_FaceDetect)
            m_videoWidget_FaceDetect->SetShapeOperator(nullptr);
    }
}

bool KapFacePageFrame::CheckUI()
{
    if (!m_pUiWidget || !m_cmbChls)
        return false;
    if (Has(DetectionPart) && Has(RecognitionPart) && !m_tabMainWidget)
        return false;
    if (Has(DetectionPart)
        && !(m_videoWidget_FaceDetect && m_ckPlayPauseDetect && m_hsDetectionAccuracy && m_hsSensitivity))
        return false;
    return !Has(RecognitionPart) || (m_spSimilarity && m_spMaxCandidate);
}

void KapFacePageFrame::InitData()
{
    m_tabMainWidget = nullptr;
    m_videoWidget_FaceDetect = nullptr;
    m_ckPlayPauseDetect = nullptr;
    m_hsDetectionAccuracy = m_hsSensitivity = nullptr;
    m_spSimilarity = m_spMaxCandidate = nullptr;
    m_pDetect = nullptr;
    m_pSize = nullptr;
    const int steps = int(m_lstConfigs.size());
    m_dlgLoadProgress.setRange(0, steps);
    m_dlgSaveProgress.setRange(0, steps);
}

void KapFacePageFrame::FindWidgets()
{
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_tabMainWidget, "m_tabMainWidget");
    if (Has(DetectionPart)) {
        find(m_videoWidget_FaceDetect, "m_videoWidget_FaceDetect");
        find(m_ckPlayPauseDetect, "m_ckPlayPauseDetect");
        find(m_hsDetectionAccuracy, "m_hsDetectionAccuracy");
        find(m_hsSensitivity, "m_hsSensitivity");
    }
    if (Has(RecognitionPart)) {
        find(m_spSimilarity, "m_spSimilarity");
        find(m_spMaxCandidate, "m_spMaxCandidate");
    }
}

void KapFacePageFrame::ConnectForm()
{
    if (!Has(DetectionPart))
        return;
    const QList<QPair<const char*, void (KapFacePageFrame::*)()>> buttons{
        {"m_btnDrawDetect", &KapFacePageFrame::on_m_btnDrawDetect_clicked},
        {"m_btnDeleteDetect", &KapFacePageFrame::on_m_btnDeleteDetect_clicked},
        {"m_btnDrawSize", &KapFacePageFrame::on_m_btnDrawSize_clicked},
        {"m_btnDeleteSize", &KapFacePageFrame::on_m_btnDeleteSize_clicked},
    };
    for (const auto& [name, slot] : buttons)
        if (auto* button = m_pUiWidget->findChild<QPushButton*>(QLatin1String(name)))
            connect(button, &QPushButton::clicked, this, slot);
}

void KapFacePageFrame::InitUI()
{
    if (!CheckUI())
        return;
    InitVideo();
    for (QSlider* slider : {m_hsDetectionAccuracy, m_hsSensitivity}) {
        if (!slider)
            continue;
        slider->setRange(1, 10);
        slider->setPageStep(1);
    }
    if (Has(RecognitionPart)) {
        m_spSimilarity->setRange(50, 100);
        m_spMaxCandidate->setRange(1, 3);
    }
    SetPlainListViewWhenOpened(m_cmbChls);
}

void KapFacePageFrame::InitVideo()
{
    if (!m_lstVideo.isEmpty() || !m_videoWidget_FaceDetect)
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_ckPlayPauseDetect->setProperty("PlayPause", 1);
    video->AddVideoWindow(m_videoWidget_FaceDetect, &m_opDetect, m_ckPlayPauseDetect);
    m_videoWidget_FaceDetect->SetShapeOperator(&m_opDetect);
    ConnectVideoSignals();
}

void KapFacePageFrame::StartVideo()
{
    if (!m_lstVideo.isEmpty())
        StartChannelVideo(0, m_nChannel, true);
}

// --- show (GUI thread) -------------------------------------------------------------------

void KapFacePageFrame::ShowConfig()
{
    if (Has(DetectionPart))
        ShowModule();
    if (Has(RecognitionPart))
        ShowRule();
}

void KapFacePageFrame::ShowModule()
{
    const tagModuleInfo* shown = ShowDetectRect(m_videoWidget_FaceDetect);
    if (!shown)
        return;
    const tagModuleInfo& module = *shown;
    if (module.sizeCalibrateNum > 0)
        AddSizeShape(module);
    if (m_opDetect.GetShapeCount() > 0)
        m_opDetect.SetCurShape(m_opDetect.GetShape(0));
    m_hsDetectionAccuracy->setValue(module.detectAccuracyValid ? int(module.detectAccuracy) : 1);
    m_hsSensitivity->setValue(int(module.sensitivity));
}

void KapFacePageFrame::AddSizeShape(const tagModuleInfo& module)
{
    const tagCalibrateBox& box = module.sizeCalibrates[0];
    m_pSize = KapSizeShape::Create(m_videoWidget_FaceDetect, box.center, module.maxSize, module.minSize, box.scale);
    m_pSize->SetName(tr("Face Size"));
    m_opDetect.AddShape(m_pSize);
}

void KapFacePageFrame::ShowRule()
{
    ReadShownRule(kRecognitionRule);
    if (!m_pRule)
        return;
    m_spSimilarity->setValue(int(m_pRule->body->similarity));
    m_spMaxCandidate->setValue(int(m_pRule->body->maxCandidates));
}

std::unique_ptr<KapRuleItem> KapFacePageFrame::CreateRule(int ruleType, int subType, const tagRuleRecord* body)
{
    auto item = NewRuleItem(ruleType, subType, kRecognitionRule, body);
    if (!item)
        return nullptr;
    tagRuleRecord& b = *item->body;
    if (!body) {
        KapRecordText::copyText(QStringLiteral("FaceRecognition"), b.ruleName, KAP_RULE_NAME_LEN);
        b.ruleEnable = 1;
        b.similarity = 80;
        b.faceRecognitionValueA = 5;
        b.faceRecognitionValueB = 1;
        b.maxCandidates = 3;
        // The schedule and alarm handling every new rule starts with.
        InitEventHandler(&b.eventHandler, nullptr);
        FillTimeSections(b.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    }
    item->info.strRuleName = item->Name();
    return item;
}

void KapFacePageFrame::ClearConfigUI()
{
    ClearShapes({&m_opDetect});
}

void KapFacePageFrame::ResetView()
{
    if (m_tabMainWidget)
        m_tabMainWidget->setCurrentIndex(0);
}

// --- drawing ---------------------------------------------------------------------------

void KapFacePageFrame::DrawShape(bool size)
{
    if (!CheckUI() || !Has(DetectionPart))
        return;
    QShapeRectangular* own = size ? static_cast<QShapeRectangular*>(m_pSize) : m_pDetect;
    if (m_opDetect.IsCurShapeDrawing() && (!own || m_opDetect.GetCurShape() != own)) {
        ShowMessageBox(KapMessageWarning, tr("Please complete drawing!"), parentWidget());
        return;
    }
    if (!own) {
        if (size) {
            m_pSize = new QShapeDRectangular;
            m_pSize->SetName(tr("Face Size"));
            own = m_pSize;
        } else {
            m_pDetect = new QShapeRectangular;
            m_pDetect->SetName(tr("Detect Region"));
            own = m_pDetect;
        }
        m_opDetect.AddShape(own);
    }
    m_opDetect.StartDrawShape(own);
}

void KapFacePageFrame::DeleteShape(QShapeRectangular** slot)
{
    if (!*slot)
        return;
    m_opDetect.RemoveShape(*slot);   // deletes it
    *slot = nullptr;
}

void KapFacePageFrame::on_m_btnDrawDetect_clicked()
{
    DrawShape(false);
}

void KapFacePageFrame::on_m_btnDeleteDetect_clicked()
{
    DeleteShape(&m_pDetect);
}

void KapFacePageFrame::on_m_btnDrawSize_clicked()
{
    DrawShape(true);
}

void KapFacePageFrame::on_m_btnDeleteSize_clicked()
{
    QShapeRectangular* size = m_pSize;
    DeleteShape(&size);
    m_pSize = nullptr;
}

// --- check, pack, save (GUI thread) ------------------------------------------------------

bool KapFacePageFrame::DrawingUnfinished()
{
    // The detection page also counts a shape left unfinished behind another.
    return m_opDetect.IsCurShapeDrawing() || (!Has(RecognitionPart) && m_opDetect.HasDrawingShape());
}

bool KapFacePageFrame::CheckConfig()
{
    if (!Has(DetectionPart))
        return true;
    QString message;
    if (DrawingUnfinished())
        message = tr("Please complete drawing!");
    else if (!m_pDetect || m_pDetect->GetPointCount() < 2)
        message = tr("Please draw detect region!");
    else if (!m_pSize || m_pSize->GetPointCount() < 2)
        message = tr("Please draw face size region!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

void KapFacePageFrame::PackConfig()
{
    if (Has(DetectionPart))
        PackModule();
    if (Has(RecognitionPart))
        PackRule();
}

void KapFacePageFrame::PackModule()
{
    // Module 0 is the face detection module; the others are kept.
    tagModuleInfo& module = PackDetectRect(m_videoWidget_FaceDetect);
    module.sensitivity = m_hsSensitivity->value();
    module.measureModeValid = 1;
    module.measureMode = 0;
    module.filterTypeValid = 1;
    module.filterType = 0;
    module.sizeFilterValid = 1;
    module.bySize = 1;
    module.minSizeValid = 1;
    module.maxSizeValid = 1;
    module.sizeCalibrateNum = 1;
    std::memset(static_cast<void*>(module.sizeCalibrates), 0, sizeof(module.sizeCalibrates));
    PackSizeShape(m_videoWidget_FaceDetect, &module.sizeCalibrates[0], &module.maxSize, &module.minSize);
    module.detectAccuracyValid = 1;
    module.detectAccuracy = m_hsDetectionAccuracy->value();
}

void KapFacePageFrame::PackRule()
{
    if (m_pRule) {
        m_pRule->body->similarity = m_spSimilarity->value();
        m_pRule->body->maxCandidates = m_spMaxCandidate->value();
    }
    WriteShownRule(kRecognitionRule);
}
