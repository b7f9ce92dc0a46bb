#include "KapPageFrame.h"

#include "KapMessage.h"
#include "KapSizeShape.h"
#include "KapShownRule.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QShapeDRectangular.h"
#include "QShapeOperator.h"
#include "QShapeRectangular.h"

#include <algorithm>
#include <cstring>

KapPageFrame::KapPageFrame(const char* formFile, QWidget* parent)
    : QIKapBaseConfigWidget(parent), m_pModule(new AnalyseModuleRecord), m_pFormFile(formFile)
{
    setWindowOpacity(1.0);
    setWindowFlags(Qt::FramelessWindowHint);
}

KapPageFrame::~KapPageFrame()
{
    CancelLoad();
    DeleteVideos();
}

void KapPageFrame::DeleteVideos()
{
    for (QKapVideoOperator* video : std::as_const(m_lstVideo))
        delete video;
    m_lstVideo.clear();
}

void KapPageFrame::ClearShapes(std::initializer_list<QShapeOperator*> editors)
{
    for (QShapeOperator* editor : editors)
        editor->ClearShapes();
    delete m_pDetect;
    m_pDetect = nullptr;
    delete m_pSize;
    m_pSize = nullptr;
    ForgetShownRule();
}

const tagModuleInfo* KapPageFrame::ShowDetectRect(QDrawWidget* view)
{
    if (m_pModule->moduleNum <= 0)
        return nullptr;
    const tagModuleInfo& module = m_pModule->modules[0];
    m_pDetect = KapSizeShape::DetectRect(view, module.detectRegion, module.detectRegionPointNum, tr("Detect Region"));
    if (m_pDetect)
        m_opDetect.AddShape(m_pDetect);
    return &module;
}

tagModuleInfo& KapPageFrame::PackDetectRect(QDrawWidget* view)
{
    m_pModule->moduleNum = std::max(int(m_pModule->moduleNum), 1);
    tagModuleInfo& module = m_pModule->modules[0];
    KapSizeShape::ReadPoints(view, m_pDetect, module.detectRegion, &module.detectRegionPointNum, KAP_MAX_SHAPE_POINTS);
    return module;
}

void KapPageFrame::PackSizeShape(QDrawWidget* view, tagCalibrateBox* box, tagFilterSize* outer, tagFilterSize* inner)
{
    if (m_pSize)
        KapSizeShape::Read(view, m_pSize, &box->center, outer, inner);
    box->scale = 1.0f;
}

bool KapPageFrame::LoadUI(const QString& stylePath)
{
    // Built once, when the factory styles the page.
    if (m_pUiWidget)
        return CheckUI();
    QKapUiLoader loader;
    loader.SetUiPath(stylePath);
    m_pUiWidget = loader.LoadUi(QString::fromLatin1(m_pFormFile), this);
    if (m_pUiWidget) {
        PlaceForm(this, m_pUiWidget);
        FindWidgets();
    }
    if (!CheckUI())
        return false;
    QMetaObject::connectSlotsByName(this);
    ConnectForm();
    return true;
}

std::unique_ptr<KapRuleItem> KapPageFrame::NewRuleItem(int ruleType, int subType, int pageType,
                                                       const tagRuleRecord* body)
{
    if (ruleType != pageType || subType != 0) {
        ShowMessageBox(KapMessageError, tr("Can't create rule!"), parentWidget());
        emit KapConfigResult(KapPageError);
        return nullptr;
    }
    auto item = std::make_unique<KapRuleItem>();
    item->ruleType = ruleType;
    item->subType = subType;
    if (body)
        std::memcpy(static_cast<void*>(item->body.get()), body, sizeof(tagRuleRecord));
    return item;
}

void KapPageFrame::ReadShownRule(int ruleType)
{
    // The first readable rule of the type is shown; every other entry is kept.
    tagRuleRecord body;
    m_nRuleEntry = KapShownRule::Find(m_rules, ruleType, &body);
    m_pRule = m_nRuleEntry >= 0 ? CreateRule(ruleType, 0, &body) : nullptr;
    if (!m_pRule)
        m_nRuleEntry = -1;
    if (!m_pRule)
        m_pRule = CreateRule(ruleType, 0, nullptr);
}

void KapPageFrame::WriteShownRule(int ruleType)
{
    m_nRuleEntry = KapShownRule::Write(&m_rules, m_nRuleEntry, ruleType, m_pRule ? m_pRule->body.get() : nullptr);
}

void KapPageFrame::ForgetShownRule()
{
    if (m_pRule)
        m_pRule->DeleteShapes();
    m_pRule.reset();
    m_nRuleEntry = -1;
}
