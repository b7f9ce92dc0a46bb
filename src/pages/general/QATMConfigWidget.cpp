#include "QATMConfigWidget.h"

#include "CodecJson.h"
#include "KapLateForm.h"
#include "KapMessage.h"
#include "KapRuleBuffer.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"
#include "QRuleParamConfigWidget.h"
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
constexpr int kCrossRule = 3;   // "CrossRegionDetection"
constexpr int kPasteRule = 4;   // "PasteDetection"
constexpr int kNameLength = 21;

int ActionCode(const char* name)
{
    static const char* const names[] = {"Appear", "Disappear", "Inside", "Cross"};
    for (int i = 0; i < 4; ++i)
        if (qstrcmp(name, names[i]) == 0)
            return i;
    return -1;
}
}  // namespace

QATMConfigWidget::QATMConfigWidget(QWidget* parent) : KapLateFormPage(parent) {}

QATMConfigWidget::~QATMConfigWidget()
{
    DropEarlyViews();
    ClearForm();
}

void QATMConfigWidget::SetViewStyle(QString stylePath, const QString& styleSheet)
{
    // No path: the owner gives it later (SetViewStyleWhenNeeded).
    if (stylePath.isEmpty())
        return;
    LoadSubPageUi(stylePath + QStringLiteral("/QATMConfigWidget.ui"), styleSheet);
}

void QATMConfigWidget::SetViewStyleWhenNeeded(QString stylePath, const QString& styleSheet)
{
    if (!BuildFormWhenNeeded(stylePath, "QATMConfigWidget.ui", styleSheet))
        return;
    // The video views are there from the start: the page's video operator
    // takes them before the play starts; the form, when built, gets them in
    // place of its own.
    if (!m_earlyViews.isEmpty())
        return;
    m_videoWidget_Detect = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Detect");
    m_videoWidget_Cross = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Cross");
    m_videoWidget_Paste = KapLateForm::MakeEarly<QDrawWidget>(this, "m_videoWidget_Paste");
    m_earlyViews = {m_videoWidget_Detect, m_videoWidget_Cross, m_videoWidget_Paste};
}

void QATMConfigWidget::ClearForm()
{
    if (!m_pForm)
        return;
    if (IsFormValid())
        ClearPage();
    DropEarlyViews();
    delete m_pForm;
    m_pForm = nullptr;
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_Cross = m_videoWidget_Paste = nullptr;
    m_ckCrossEnable = m_ckPasteEnable = nullptr;
    m_edtCrossName = m_edtPasteName = nullptr;
}

bool QATMConfigWidget::LoadSubPageUi(const QString& uiFile, const QString& styleSheet)
{
    ClearForm();
    const bool built = BuildLateForm(uiFile);
    const auto find = FormChildFinder(m_pForm);
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_videoWidget_Cross, "m_videoWidget_Cross");
    find(m_ckCrossEnable, "m_ckCrossEnable");
    find(m_edtCrossName, "m_edtCrossName");
    find(m_videoWidget_Paste, "m_videoWidget_Paste");
    find(m_ckPasteEnable, "m_ckPasteEnable");
    find(m_edtPasteName, "m_edtPasteName");
    if (!built || !IsFormValid())
        return false;
    PlaceForm(this, m_pForm);
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_videoWidget_Cross->SetShapeOperator(&m_opCross);
    m_videoWidget_Paste->SetShapeOperator(&m_opPaste);
    QMetaObject::connectSlotsByName(this);
    const QRegularExpression names(QStringLiteral("[\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    for (QLineEdit* edit : {m_edtCrossName, m_edtPasteName}) {
        edit->setValidator(new QRegularExpressionValidator(names, this));
        edit->setMaxLength(kNameLength);
    }
    setStyleSheet(styleSheet);
    return true;
}

bool QATMConfigWidget::IsFormValid() const
{
    return m_pForm && m_tabMainWidget && m_videoWidget_Detect && m_videoWidget_Cross && m_ckCrossEnable
        && m_edtCrossName && m_videoWidget_Paste && m_ckPasteEnable && m_edtPasteName;
}

// --- what the owning page hands over ------------------------------------------------

void QATMConfigWidget::SetCapsRecords(tagVideoAnalyseCaps* caps, IntelliCapsRecord* linkage, tagSceneCaps* scene)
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

void QATMConfigWidget::SetVideoOperator(QKapVideoOperator* video)
{
    m_pVideo = video;
    // The views exist before the form: registered from the start.
    if (!video || !IsUiValid())
        return;
    video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
    video->AddVideoWindow(m_videoWidget_Cross, &m_opCross, nullptr);
    video->AddVideoWindow(m_videoWidget_Paste, &m_opPaste, nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_videoWidget_Cross->SetShapeOperator(&m_opCross);
    m_videoWidget_Paste->SetShapeOperator(&m_opPaste);
}

void QATMConfigWidget::OpenDetectVideo()
{
    if (m_pVideo && IsUiValid())
        m_pVideo->ShowOnlyWindow(m_videoWidget_Detect);
}

void QATMConfigWidget::ResetTab()
{
    if (!IsFormValid())
        return;
    m_bTabGuard = false;
    m_tabMainWidget->setCurrentIndex(0);
    m_bTabGuard = true;
}

void QATMConfigWidget::PackSceneName(char* sceneName) const
{
    if (sceneName && m_pScene)
        std::memcpy(sceneName, m_pScene->sceneName, KAP_RULE_NAME_LEN);
}

void QATMConfigWidget::ApplyCapsToDialog()
{
    if (m_pRuleDialog)
        m_pRuleDialog->SetAnalyseCaps(m_pScene);
}

int QATMConfigWidget::MaxRegionPoints() const
{
    return std::clamp(m_pCaps ? int(m_pCaps->maxRegionPoints) : 0, 3, KAP_MAX_SHAPE_POINTS);
}

// --- regions of the detect tab ---------------------------------------------------------

QShapeRegion*& QATMConfigWidget::RegionMember(Region region)
{
    switch (region) {
    case Screen: return m_pScreen;
    case Keyboard: return m_pKeyboard;
    case Card: return m_pCard;
    case Detect: break;
    }
    return m_pDetect;
}

QShapeRegion* QATMConfigWidget::CreateRegion(Region region, const tagDevicePoint* points, int count)
{
    static const char* const names[] = {QT_TR_NOOP("Detect Region"), QT_TR_NOOP("Screen Region"),
                                        QT_TR_NOOP("Keyboard Region"), QT_TR_NOOP("Card Region")};
    const int n = points ? std::clamp(count, 0, KAP_MAX_SHAPE_POINTS) : 0;
    QShapeRegion* shape = CreateRegionShape(m_videoWidget_Detect, points, n);
    shape->SetSourcePoints(points, n);
    m_opDetect.AddShape(shape);
    shape->SetName(tr(names[region]));
    shape->SetMaxPointNum(MaxRegionPoints());
    RegionMember(region) = shape;
    return shape;
}

void QATMConfigWidget::AddRegion(Region region)
{
    if (!IsFormValid() || m_opDetect.IsCurShapeDrawing() || RegionMember(region))
        return;
    QShapeRegion* shape = CreateRegion(region, nullptr, 0);
    m_opDetect.StartDrawShape(shape);
    if (region == Detect)
        PointPasteAtDetect();
}

void QATMConfigWidget::PointPasteAtDetect()
{
    if (m_pPaste && !m_pPaste->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pPaste->shapes.first())->SetTarget(m_pDetect);
}

void QATMConfigWidget::on_m_btnAddDetect_clicked() { AddRegion(Detect); }
void QATMConfigWidget::on_m_btnAddScreen_clicked() { AddRegion(Screen); }
void QATMConfigWidget::on_m_btnAddKeyboard_clicked() { AddRegion(Keyboard); }
void QATMConfigWidget::on_m_btnAddCard_clicked() { AddRegion(Card); }

void QATMConfigWidget::on_m_btnRedrawDetect_clicked()
{
    m_opDetect.StartDrawShape(m_opDetect.GetCurShape());
}

void QATMConfigWidget::on_m_btnDeleteDetect_clicked()
{
    QIShapeBase* current = m_opDetect.GetCurShape();
    if (!current)
        return;
    if (m_pPaste && !m_pPaste->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pPaste->shapes.first())->SetTarget(nullptr);
    for (Region region : {Detect, Screen, Keyboard, Card})
        if (RegionMember(region) == current)
            RegionMember(region) = nullptr;
    m_opDetect.RemoveShape(current);   // deletes it
    PointPasteAtDetect();
}

void QATMConfigWidget::on_m_btnRedrawCross_clicked()
{
    m_opCross.StartDrawShape(m_opCross.GetCurShape());
}

void QATMConfigWidget::on_m_btnClearCross_clicked()
{
    if (!m_pCross)
        return;
    for (QIShapeBase* shape : std::as_const(m_pCross->shapes))
        m_opCross.StartDrawShape(shape);
}

void QATMConfigWidget::ClearDetectShapes()
{
    m_opDetect.ClearShapes();
    if (m_pPaste && !m_pPaste->shapes.isEmpty())
        static_cast<QShapeImitater*>(m_pPaste->shapes.first())->SetTarget(nullptr);
    for (Region region : {Detect, Screen, Keyboard, Card}) {
        delete RegionMember(region);
        RegionMember(region) = nullptr;
    }
}

void QATMConfigWidget::ExportDetectRegion(tagDevicePoint* points, int32_t* count)
{
    if (!points || !count || !m_pDetect)
        return;
    int n = 0;
    if (!m_pDetect->GetSourcePoints(points, &n, KAP_MAX_SHAPE_POINTS))
        ReadRegionPoints(m_videoWidget_Detect, m_pDetect, points, &n, KAP_MAX_SHAPE_POINTS);
    *count = n;
}

void QATMConfigWidget::PackAtmRegions(tagAtmRegion* entries, int32_t* count)
{
    if (!entries || !count)
        return;
    *count = 0;
    std::memset(entries, 0, sizeof(tagAtmRegion) * KAP_MAX_ATM_REGIONS);
    const std::pair<QShapeRegion*, int32_t> regions[] = {
        {m_pScreen, KapAtmScreen}, {m_pKeyboard, KapAtmKeyboard}, {m_pCard, KapAtmCard}};
    for (const auto& [shape, kind] : regions) {
        if (!shape)
            continue;
        tagAtmRegion& entry = entries[*count];
        int n = 0;
        if (!shape->GetSourcePoints(entry.points, &n, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(m_videoWidget_Detect, shape, entry.points, &n, KAP_MAX_SHAPE_POINTS);
        entry.pointNum = n;
        entry.enable = 1;
        entry.kind = kind;
        ++*count;
    }
}

// --- rules -------------------------------------------------------------------------------

QString QATMConfigWidget::NextRuleName() const
{
    // With both rules named the first free numbers, the next number is free:
    // a new rule never gets an empty name.
    for (int n = 1;; ++n) {
        const QString name = tr("Rule%1").arg(n);
        if ((!m_pCross || m_pCross->Name() != name) && (!m_pPaste || m_pPaste->Name() != name))
            return name;
    }
}

void QATMConfigWidget::DefaultObjectType(int capsIndex, int32_t* flag, char* name) const
{
    if (!m_pScene || capsIndex < 0 || capsIndex >= KAP_MAX_RULE_CAPS || !flag || !name)
        return;
    const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
    if (caps.objectTypeNum <= 0)
        return;
    *flag = 1;
    std::memcpy(name, caps.objectTypes[0], KAP_RULE_NAME_LEN);
    name[KAP_RULE_NAME_LEN - 1] = '\0';
}

void QATMConfigWidget::DefaultAction(int capsIndex, int32_t* count, uint8_t* action) const
{
    if (!m_pScene || capsIndex < 0 || capsIndex >= KAP_MAX_RULE_CAPS || !count || !action)
        return;
    const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
    const int offered = std::clamp(int(caps.actionNum), 0, KAP_MAX_CAPS_NAMES);
    // The first action offered that the rule can store; a device whose list
    // holds none of them gets no action rather than an arbitrary one.
    for (int i = 0; i < offered; ++i) {
        const int code = ActionCode(caps.actions[i]);
        if (code >= 0) {
            *count = 1;
            *action = uint8_t(code);
            return;
        }
    }
}

void QATMConfigWidget::SetRegionDirectionMark(QIShapeBase* shape, int direction)
{
    if (shape && direction >= -1 && direction <= 2)
        shape->SetRegionDirection(direction + 1);
}

bool QATMConfigWidget::ListContains(uint8_t value, const uint8_t* list, int count)
{
    if (!list)
        return false;
    for (int i = 0; i < count; ++i)
        if (list[i] == value)
            return true;
    return false;
}

std::unique_ptr<KapRuleItem> QATMConfigWidget::CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    if (capsIndex < 0)
        capsIndex = KapGeneralRules::FindCapsIndex(m_pScene, ruleType);
    if (capsIndex < 0) {
        ShowMessageBox(KapMessageError, tr("Rule is not exist!"), parentWidget());
        emit KapConfigResult(KapPageError);
        return nullptr;
    }
    if (ruleType != kCrossRule && ruleType != kPasteRule) {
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
        CodecJson::copyText(NextRuleName(), b.ruleName, KAP_RULE_NAME_LEN);
        b.ruleEnable = 1;
        DefaultObjectType(capsIndex, &b.objectTypeNum, b.objectTypes[0]);
        if (ruleType == kCrossRule) {
            DefaultAction(capsIndex, &b.actionNum, &b.actions[0]);
            b.direction = 2;
            b.minDuration = 5;
            b.reportInterval = 10;
        } else {
            b.minDuration = 6;
        }
        FillTimeSections(b.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
        InitEventHandler(&b.eventHandler, &m_splitCaps);
    }
    item->info.strRuleName = item->Name();
    if (ruleType == kCrossRule) {
        const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
        QShapeRegion* region = CreateRegionShape(m_videoWidget_Cross, b.regionPoints, n);
        region->SetSourcePoints(b.regionPoints, n);
        region->SetName(tr("Detect Region"));
        region->SetMaxPointNum(MaxRegionPoints());
        const bool cross = ListContains(3, b.actions, std::clamp(int(b.actionNum), 0, KAP_MAX_RULE_ACTIONS));
        SetRegionDirectionMark(region, cross ? b.direction : -1);
        item->shapes << region;
    } else {
        auto* mirror = new QShapeImitater;
        mirror->SetName(tr("Detect Region"));
        mirror->SetTarget(m_pDetect);
        item->shapes << mirror;
    }
    return item;
}

void QATMConfigWidget::ShowRule(KapRuleItem* item, QCheckBox* enable, QLineEdit* name, QShapeOperator* shapes)
{
    shapes->ClearShapes();
    if (!item)
        return;
    enable->setChecked(item->body->ruleEnable != 0);
    name->setText(item->Name());
    shapes->AddShapes(item->shapes);
    if (item->shapes.isEmpty())
        return;
    shapes->SetCurShape(item->shapes.first());
    // A rule without its region yet is drawn next.
    if (item->ruleType == kCrossRule && item->shapes.first()->GetPoints().isEmpty())
        shapes->StartDrawShape(item->shapes.first());
}

void QATMConfigWidget::ClearRules()
{
    m_opCross.ClearShapes();
    m_opPaste.ClearShapes();
    m_pCross.reset();
    m_pPaste.reset();
    m_lstOtherRules.clear();
}

void QATMConfigWidget::RefreshPage()
{
    if (!EnsureForm())
        return;
    m_bTabGuard = false;
    if (m_pModule && m_pModule->moduleNum > 0) {
        const tagModuleInfo& module = m_pModule->modules[0];
        if (module.detectRegionPointNum > 0)
            CreateRegion(Detect, module.detectRegion, module.detectRegionPointNum);
        const int count = std::clamp(int(module.atmRegionNum), 0, KAP_MAX_ATM_REGIONS);
        for (int i = 0; i < count; ++i) {
            const tagAtmRegion& entry = module.atmRegions[i];
            if (entry.enable <= 0)
                continue;
            const Region region = entry.kind == KapAtmKeyboard ? Keyboard
                : entry.kind == KapAtmCard                     ? Card
                : entry.kind == KapAtmScreen                   ? Screen
                                                               : Detect;
            if (region != Detect && !RegionMember(region))
                CreateRegion(region, entry.points, entry.pointNum);
        }
        if (m_opDetect.GetShapeCount() > 0)
            m_opDetect.SetCurShape(m_opDetect.GetShape(0));
    }

    if (m_pRules) {
        for (const KapRuleEntry& entry : KapRuleBuffer::Entries(*m_pRules)) {
            const bool shown = entry.ruleType == kCrossRule || entry.ruleType == kPasteRule;
            if (!shown) {
                m_lstOtherRules << entry.raw;
                continue;
            }
            // A second rule of a type is dropped: the scene has one of each.
            auto& slot = entry.ruleType == kCrossRule ? m_pCross : m_pPaste;
            auto body = std::make_unique<tagRuleRecord>();
            if (!slot && entry.CopyBody(body.get()))
                slot = CreateRule(entry.ruleType, body.get(), -1);
        }
    }
    if (!m_pCross)
        m_pCross = CreateRule(kCrossRule, nullptr, -1);
    if (!m_pPaste)
        m_pPaste = CreateRule(kPasteRule, nullptr, -1);
    PointPasteAtDetect();
    ShowRule(m_pCross.get(), m_ckCrossEnable, m_edtCrossName, &m_opCross);
    ShowRule(m_pPaste.get(), m_ckPasteEnable, m_edtPasteName, &m_opPaste);
    m_bTabGuard = true;
}

void QATMConfigWidget::ClearPage()
{
    m_bTabGuard = false;
    ClearDetectShapes();
    ClearRules();
    if (IsFormValid()) {
        m_edtCrossName->clear();
        m_edtPasteName->clear();
    }
    m_bTabGuard = true;
}

void QATMConfigWidget::CrossRuleParamChanged(const QString& key, int value)
{
    if (!m_pCross || m_pCross->shapes.isEmpty())
        return;
    int direction;
    if (key == QLatin1String("nDirection")) {
        direction = value;
    } else if (key.isEmpty()) {
        const tagRuleRecord& b = *m_pCross->body;
        const bool cross = ListContains(3, b.actions, std::clamp(int(b.actionNum), 0, KAP_MAX_RULE_ACTIONS));
        direction = cross ? b.direction : -1;
    } else {
        return;
    }
    SetRegionDirectionMark(m_pCross->shapes.first(), direction);
}

void QATMConfigWidget::RunRuleDialog(KapRuleItem* item)
{
    if (!m_pRuleDialog || !item)
        return;
    m_pRuleDialog->SetRuleParamInfo(item->capsIndex, qulonglong(item->ruleType),
                                    qint64(reinterpret_cast<quintptr>(item->body.get())));
    m_pRuleDialog->SetTimeSections(item->body->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_pRuleDialog->SetAlarmMessage(&item->body->eventHandler);
    QList<void*> rules;
    for (KapRuleItem* rule : {m_pCross.get(), m_pPaste.get()})
        if (rule)
            rules << &rule->info;
    m_pRuleDialog->SetPasteRules(rules);
    m_pRuleDialog->InitRuleConfig();
    // The cross region shows a direction chosen in the dialog at once.
    QMetaObject::Connection follow;
    if (item == m_pCross.get())
        if (auto* editor = m_pRuleDialog->findChild<QRuleParamConfigWidget*>())
            follow = connect(editor, &QRuleParamConfigWidget::RuleParamChanged, this,
                             [this](qulonglong, const QString& key, int value) { CrossRuleParamChanged(key, value); });
    const int result = m_pRuleDialog->exec();
    disconnect(follow);
    if (result == QDialog::Accepted && item == m_pCross.get())
        CrossRuleParamChanged(QString(), 0);
}

void QATMConfigWidget::on_m_btnCrossConfig_clicked() { RunRuleDialog(m_pCross.get()); }
void QATMConfigWidget::on_m_btnPasteConfig_clicked() { RunRuleDialog(m_pPaste.get()); }

// --- tabs ---------------------------------------------------------------------------------

void QATMConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    if (!m_bTabGuard || !m_pVideo || !IsFormValid())
        return;
    QDrawWidget* views[] = {m_videoWidget_Detect, m_videoWidget_Cross, m_videoWidget_Paste};
    m_pVideo->ShowOnlyWindow(index >= 0 && index < 3 ? views[index] : nullptr);
}

// --- check and pack -------------------------------------------------------------------------

bool QATMConfigWidget::CheckDetectConfig()
{
    QString message;
    if (m_opDetect.IsCurShapeDrawing() || m_opDetect.HasDrawingShape())
        message = tr("Please complete detection drawing!");
    else if (!m_pDetect)
        message = tr("Please draw detect region!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

bool QATMConfigWidget::CheckRuleConfig()
{
    QString message;
    if (m_opCross.IsCurShapeDrawing() || m_opCross.HasDrawingShape())
        message = tr("Please complete cross region drawing!");
    else if (m_edtCrossName->text().isEmpty())
        message = tr("Cross region rule name can't be empty!");
    else if (m_edtPasteName->text().isEmpty())
        message = tr("Paste detect rule name can't be empty!");
    else if (m_edtCrossName->text() == m_edtPasteName->text())
        message = tr("Cross region and paste detect rule name can't repeat!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

bool QATMConfigWidget::CheckConfig()
{
    return EnsureForm() && CheckDetectConfig() && CheckRuleConfig();
}

void QATMConfigWidget::PackModule(AnalyseModuleRecord* record)
{
    if (!record)
        return;
    record->moduleNum = std::max(int(record->moduleNum), 1);
    tagModuleInfo& module = record->modules[0];
    std::memset(module.detectRegion, 0, sizeof(module.detectRegion));
    module.detectRegionPointNum = 0;
    ExportDetectRegion(module.detectRegion, &module.detectRegionPointNum);
    PackAtmRegions(module.atmRegions, &module.atmRegionNum);
    for (uint8_t* flag : {&module.measureModeValid, &module.filterTypeValid, &module.sizeFilterValid,
                          &module.minSizeValid, &module.maxSizeValid, &module.ratioFilterValid,
                          &module.minRatioValid, &module.maxRatioValid, &module.minAreaSizeValid,
                          &module.maxAreaSizeValid, &module.areaFilterValid, &module.minAreaValid,
                          &module.maxAreaValid, &module.minRatioSizeValid, &module.maxRatioSizeValid})
        *flag = 1;
}

void QATMConfigWidget::PackRules(AnalyseRuleRecord* record)
{
    if (!record || !EnsureForm())
        return;
    // A rule whose creation failed is left out and not counted.
    QByteArray buffer;
    int count = 0;
    auto append = [&](KapRuleItem* item, QCheckBox* enable, QLineEdit* name, QDrawWidget* view,
                      QIShapeBase* shape) {
        if (!item)
            return;
        tagRuleRecord& b = *item->body;
        item->SetName(name->text());
        b.ruleEnable = enable->isChecked() ? 1 : 0;
        if (shape) {
            std::memset(b.regionPoints, 0, sizeof(b.regionPoints));
            int n = 0;
            if (!shape->GetSourcePoints(b.regionPoints, &n, KAP_MAX_SHAPE_POINTS))
                ReadRegionPoints(view, shape, b.regionPoints, &n, KAP_MAX_SHAPE_POINTS);
            b.regionPointNum = n;
        } else {
            std::memset(b.regionPoints, 0, sizeof(b.regionPoints));
            b.regionPointNum = 0;
        }
        KapRuleBuffer::Append(&buffer, item->ruleType, b);
        ++count;
    };
    append(m_pCross.get(), m_ckCrossEnable, m_edtCrossName, m_videoWidget_Cross,
           m_pCross && !m_pCross->shapes.isEmpty() ? m_pCross->shapes.first() : nullptr);
    append(m_pPaste.get(), m_ckPasteEnable, m_edtPasteName, m_videoWidget_Detect, m_pDetect);
    // Rules of other types go back as the device sent them.
    for (const QByteArray& other : std::as_const(m_lstOtherRules)) {
        buffer.append(other);
        ++count;
    }
    KapRuleBuffer::Replace(record, buffer, count);
}
