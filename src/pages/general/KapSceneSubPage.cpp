#include "KapSceneSubPage.h"

#include "KapLateForm.h"
#include "KapMessage.h"
#include "KapRuleNames.h"
#include "KapSizeShape.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"
#include "QShapeImitater.h"
#include "QShapeRegion.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

KapSceneSubPage::KapSceneSubPage(QWidget* parent) : KapLateFormPage(parent)
{
    KeepFormWidget(m_tabMainWidget, "m_tabMainWidget");
    KeepView(m_videoWidget_Detect, "m_videoWidget_Detect", &m_opDetect);
}

KapSceneSubPage::~KapSceneSubPage() = default;

void KapSceneSubPage::KeepView(QDrawWidget*& view, const char* name, QShapeOperator* shapes)
{
    KeepFormWidget(view, name);
    m_keptViews.append({&view, name, shapes});
}

void KapSceneSubPage::KeepNameEdit(QLineEdit*& edit, const char* name)
{
    KeepFormWidget(edit, name);
    m_nameEdits.append(&edit);
}

void KapSceneSubPage::MakeEarlyViews()
{
    m_earlyViews.clear();
    for (const KeptView& kept : std::as_const(m_keptViews)) {
        *kept.view = KapLateForm::MakeEarly<QDrawWidget>(this, kept.name);
        m_earlyViews.append(*kept.view);
    }
}

QList<QPair<QDrawWidget*, QShapeOperator*>> KapSceneSubPage::Views()
{
    QList<QPair<QDrawWidget*, QShapeOperator*>> views;
    for (const KeptView& kept : std::as_const(m_keptViews))
        views.append({*kept.view, kept.shapes});
    return views;
}

void KapSceneSubPage::ClearForm()
{
    if (!m_pForm)
        return;
    if (IsFormValid())
        ClearPage();
    DropEarlyViews();
    delete m_pForm;
    m_pForm = nullptr;
    for (const auto& find : std::as_const(m_keptWidgets))
        find(nullptr);
    m_bFormWhole = false;
}

bool KapSceneSubPage::LoadSubPageUi(const QString& uiFile, const QString& styleSheet)
{
    ClearForm();
    const bool built = BuildLateForm(uiFile);
    m_bFormWhole = true;
    for (const auto& find : std::as_const(m_keptWidgets))
        m_bFormWhole = find(m_pForm) && m_bFormWhole;
    if (!built || !IsFormValid())
        return false;
    FinishForm(styleSheet);
    return true;
}

void KapSceneSubPage::FinishForm(const QString& styleSheet)
{
    PlaceForm(this, m_pForm);
    for (const auto& [view, shapes] : Views())
        view->SetShapeOperator(shapes);
    if (m_tabMainWidget)
        connect(m_tabMainWidget, &QTabWidget::currentChanged, this, &KapSceneSubPage::on_m_tabMainWidget_currentChanged);
    const std::pair<const char*, void (KapSceneSubPage::*)()> buttons[] = {
        {"m_btnAddDetect", &KapSceneSubPage::on_m_btnAddDetect_clicked},
        {"m_btnRedrawDetect", &KapSceneSubPage::on_m_btnRedrawDetect_clicked},
        {"m_btnDeleteDetect", &KapSceneSubPage::on_m_btnDeleteDetect_clicked},
    };
    for (const auto& [name, slot] : buttons)
        if (auto* button = m_pForm->findChild<QAbstractButton*>(QLatin1String(name)))
            connect(button, &QAbstractButton::clicked, this, slot);
    QMetaObject::connectSlotsByName(this);
    for (QLineEdit** edit : std::as_const(m_nameEdits))
        SetRuleNameInput(*edit);
    setStyleSheet(styleSheet);
}

QString KapSceneSubPage::Text(const char* text) const
{
    return QCoreApplication::translate(metaObject()->className(), text);
}

// --- what the owning page hands over ------------------------------------------------

void KapSceneSubPage::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    // The views exist before the form: registered from the start.
    if (!video || !IsUiValid())
        return;
    for (const auto& [view, shapes] : Views()) {
        video->AddVideoWindow(view, shapes, nullptr);
        view->SetShapeOperator(shapes);
    }
}

void KapSceneSubPage::OpenDetectVideo()
{
    if (m_pVideo && IsUiValid())
        m_pVideo->ShowOnlyWindow(m_videoWidget_Detect);
}

void KapSceneSubPage::ResetTab()
{
    if (!IsFormValid())
        return;
    m_bTabGuard = false;
    m_tabMainWidget->setCurrentIndex(0);
    m_bTabGuard = true;
}

void KapSceneSubPage::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bTabGuard || !m_pVideo || !IsFormValid())
        return;
    const auto views = Views();
    m_pVideo->ShowOnlyWindow(index >= 0 && index < views.size() ? views[index].first : nullptr);
}

void KapSceneSubPage::PackSceneName(char* sceneName) const
{
    if (sceneName && m_pScene)
        std::memcpy(sceneName, m_pScene->sceneName, KAP_RULE_NAME_LEN);
}

void KapSceneSubPage::ApplyCapsToDialog()
{
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

int KapSceneSubPage::MaxRegionPoints() const
{
    return std::clamp(m_pCaps ? int(m_pCaps->maxRegionPoints) : 0, 3, KAP_MAX_SHAPE_POINTS);
}

// --- the detect region ---------------------------------------------------------------

QShapeRegion* KapSceneSubPage::AddDetectShape(const tagDevicePoint* points, int count, const char* name)
{
    const int n = points ? std::clamp(count, 0, KAP_MAX_SHAPE_POINTS) : 0;
    QShapeRegion* shape = CreateRegionShape(m_videoWidget_Detect, points, n);
    shape->SetSourcePoints(points, n);
    m_opDetect.AddShape(shape);
    shape->SetName(Text(name));
    shape->SetMaxPointNum(MaxRegionPoints());
    return shape;
}

const tagModuleInfo* KapSceneSubPage::ShowDetectRegion()
{
    if (!m_pModule || m_pModule->moduleNum <= 0)
        return nullptr;
    const tagModuleInfo& module = m_pModule->modules[0];
    if (module.detectRegionPointNum > 0)
        m_pDetect = AddDetectShape(module.detectRegion, module.detectRegionPointNum, QT_TR_NOOP("Detect Region"));
    return &module;
}

void KapSceneSubPage::PointMirrorAtDetect()
{
    KapRuleItem* rule = MirrorRule();
    if (rule && !rule->shapes.isEmpty())
        static_cast<QShapeImitater*>(rule->shapes.first())->SetTarget(m_pDetect);
}

void KapSceneSubPage::StopMirror()
{
    KapRuleItem* rule = MirrorRule();
    if (rule && !rule->shapes.isEmpty())
        static_cast<QShapeImitater*>(rule->shapes.first())->SetTarget(nullptr);
}

void KapSceneSubPage::on_m_btnAddDetect_clicked()
{
    if (!IsFormValid() || m_opDetect.IsCurShapeDrawing() || m_pDetect)
        return;
    m_pDetect = AddDetectShape(nullptr, 0, QT_TR_NOOP("Detect Region"));
    m_opDetect.StartDrawShape(m_pDetect);
    PointMirrorAtDetect();
}

void KapSceneSubPage::on_m_btnRedrawDetect_clicked()
{
    m_opDetect.StartDrawShape(m_opDetect.GetCurShape());
}

void KapSceneSubPage::ForgetDetectShape(QIShapeBase* shape)
{
    if (shape == m_pDetect)
        m_pDetect = nullptr;
}

void KapSceneSubPage::on_m_btnDeleteDetect_clicked()
{
    QIShapeBase* current = m_opDetect.GetCurShape();
    if (!current)
        return;
    StopMirror();
    ForgetDetectShape(current);
    m_opDetect.RemoveShape(current);   // deletes it
    PointMirrorAtDetect();
}

bool KapSceneSubPage::CheckDetectConfig()
{
    QString message;
    if (m_opDetect.IsCurShapeDrawing() || m_opDetect.HasDrawingShape())
        message = Text("Please complete detection drawing!");
    else if (!m_pDetect)
        message = Text("Please draw detect region!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

// --- module and rules ---------------------------------------------------------------------

void KapSceneSubPage::PackModuleCommon(AnalyseModuleRecord* record)
{
    record->moduleNum = std::max(int(record->moduleNum), 1);
    tagModuleInfo& module = record->modules[0];
    // The object type the scene analyses: the first one its rules offer.
    if (KapGeneralRules::RuleCapsCount(m_pScene) > 0 && m_pScene->ruleCaps[0].objectTypeNum > 0)
        std::memcpy(module.objectType, m_pScene->ruleCaps[0].objectTypes[0], KAP_RULE_NAME_LEN);
    KapSizeShape::ReadPoints(m_videoWidget_Detect, m_pDetect, module.detectRegion, &module.detectRegionPointNum,
                             KAP_MAX_SHAPE_POINTS);
    for (uint8_t* flag : {&module.measureModeValid, &module.filterTypeValid, &module.sizeFilterValid,
                          &module.minSizeValid, &module.maxSizeValid, &module.ratioFilterValid,
                          &module.minRatioValid, &module.maxRatioValid, &module.minAreaSizeValid,
                          &module.maxAreaSizeValid, &module.areaFilterValid, &module.minAreaValid,
                          &module.maxAreaValid, &module.minRatioSizeValid, &module.maxRatioSizeValid})
        *flag = 1;
}

std::unique_ptr<KapRuleItem> KapSceneSubPage::NewRuleItem(int ruleType, const tagRuleRecord* body, int capsIndex,
                                                          bool makeable)
{
    if (capsIndex < 0)
        capsIndex = KapGeneralRules::FindCapsIndex(m_pScene, ruleType);
    const char* failure = capsIndex < 0 ? QT_TR_NOOP("Rule is not exist!")
        : !makeable                     ? QT_TR_NOOP("Can't create rule!")
                                        : nullptr;
    if (failure) {
        ShowMessageBox(KapMessageError, Text(failure), parentWidget());
        emit KapConfigResult(KapPageError);
        return nullptr;
    }
    auto item = std::make_unique<KapRuleItem>();
    item->capsIndex = capsIndex;
    item->ruleType = ruleType;
    if (body)
        std::memcpy(static_cast<void*>(item->body.get()), body, sizeof(tagRuleRecord));
    return item;
}

void KapSceneSubPage::ReadRules(const QList<int>& types)
{
    m_loadedRules.clear();
    // A type the scene cannot make is refused (and said) once.
    QList<int> refused;
    const QList<KapRuleEntry> entries = m_pRules ? m_pRules->Entries() : QList<KapRuleEntry>();
    for (const KapRuleEntry& entry : entries) {
        KapRuleItem* shown = nullptr;
        std::unique_ptr<KapRuleItem>* slot = RuleSlot(entry.ruleType);
        tagRuleRecord body;
        // A second rule of a shown type, or one whose body is not a rule record, is kept as read.
        if (slot && !*slot && !refused.contains(entry.ruleType) && entry.CopyBody(&body)) {
            *slot = CreateRule(entry.ruleType, &body, -1);
            shown = slot->get();
            if (!shown)
                refused << entry.ruleType;
        }
        m_loadedRules.append({entry, shown});
    }
    for (int type : types)
        if (std::unique_ptr<KapRuleItem>* slot = RuleSlot(type); slot && !*slot && !refused.contains(type))
            *slot = CreateRule(type, nullptr, -1);
}

void KapSceneSubPage::WriteRules(KapRuleBuffer* buffer)
{
    if (!buffer)
        return;
    KapRuleWriter writer;
    const QList<KapRuleItem*> shown = ShownRules();
    for (KapRuleItem* item : shown) {
        const bool loaded = std::any_of(m_loadedRules.cbegin(), m_loadedRules.cend(),
                                        [item](const auto& entry) { return entry.second == item; });
        if (item && !loaded)
            writer.Append(item->ruleType, *item->body);
    }
    for (const auto& [entry, item] : std::as_const(m_loadedRules)) {
        if (item && shown.contains(item))
            writer.Replace(entry, *item->body);
        else
            writer.Append(entry);
    }
    buffer->Assign(writer);
}

void KapSceneSubPage::ForgetRules()
{
    m_loadedRules.clear();
}

void KapSceneSubPage::KeepRuleTab(RuleTab& tab, const char* view, const char* enable, const char* name)
{
    KeepView(tab.view, view, &tab.shapes);
    KeepFormWidget(tab.enable, enable);
    KeepNameEdit(tab.name, name);
}

void KapSceneSubPage::ShowRuleForm(RuleTab& tab)
{
    tab.shapes.ClearShapes();
    KapRuleItem* item = tab.rule.get();
    if (!item)
        return;
    tab.enable->setChecked(item->body->ruleEnable != 0);
    tab.name->setText(item->Name());
    tab.shapes.AddShapes(item->shapes);
    tab.shapes.SetCurShape(item->shapes.value(0));
}

void KapSceneSubPage::PackRuleForm(RuleTab& tab, QDrawWidget* view, QIShapeBase* shape)
{
    // A rule whose creation failed is left out.
    KapRuleItem* item = tab.rule.get();
    if (!item)
        return;
    tagRuleRecord& b = *item->body;
    item->SetName(tab.name->text());
    b.ruleEnable = tab.enable->isChecked() ? 1 : 0;
    KapSizeShape::ReadPoints(view, shape, b.regionPoints, &b.regionPointNum, KAP_MAX_SHAPE_POINTS);
}

bool KapSceneSubPage::PrepareRuleDialog(KapRuleItem* item, const QList<KapRuleItem*>& pasteRules)
{
    if (!m_pRuleDialog || !item)
        return false;
    m_pRuleDialog->SetRuleParamInfo(item->capsIndex, qulonglong(item->ruleType),
                                    qint64(reinterpret_cast<quintptr>(item->body.get())));
    m_pRuleDialog->SetTimeSections(item->body->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_pRuleDialog->SetAlarmMessage(&item->body->eventHandler);
    QList<void*> rules;
    for (KapRuleItem* rule : pasteRules)
        if (rule)
            rules << &rule->info;
    m_pRuleDialog->SetPasteRules(rules);
    m_pRuleDialog->InitRuleConfig();
    return true;
}
