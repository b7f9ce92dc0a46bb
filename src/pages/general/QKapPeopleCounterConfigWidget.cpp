/*
 * Copies one channel's device records into shapes and inputs on three tabs, and back again for a
 * save. The constructor declares three configurations with their load and save steps. After a
 * load, ShowConfig fills the tabs from the records; CheckConfig and PackConfig are the way back,
 * from the widgets into the same records. A single video operator serves the three views, each
 * with its own shape operator, and the tab index picks the view. Detect rectangle and size shape
 * are reached through plain pointers that must be nulled once their operator deletes the shape.
 */
#include "QKapPeopleCounterConfigWidget.h"

#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "KapRuleNames.h"
#include "KapSizeShape.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QKapVideoOperator.h"
#include "QShapeDRectangular.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

namespace {
constexpr int kCountRule = 16;   // "NumberStat"
constexpr char kHead[] = "HumanHead";

// The module's "HumanHead" object filter, or -1.
int HeadFilterIndex(const tagModuleInfo& module)
{
    // The count comes from the device, so it is clamped before it bounds the loop. A negative or
    // zero count makes no pass and gives -1.
    const int count = std::clamp(int(module.objectFilterNum), 0, KAP_MAX_MODULE_FILTERS);
    for (int i = 0; i < count; ++i)
        if (KeyOf(module.objectFilters[i].objectType) == kHead)
            return i;
    return -1;
}
}  // namespace

QKapPeopleCounterConfigWidget::QKapPeopleCounterConfigWidget(QWidget* parent)
    : KapPageFrame("QKapPeopleCounterConfigWidget.ui", parent)
    , m_pCaps(new tagVideoAnalyseCaps)
    , m_pGlobal(new AnalyseGlobalRecord)
{
    // Read after the capabilities, in this order; written in it.
    DeclareConfig(KapPageConfig::Of("VideoAnalyseGlobal", m_pGlobal.get(), KapPageConfig::ReadOver)
                      .Load(StepGlobal, 1, ReadWait).Save(StepGlobal, 0, WriteWait));
    DeclareConfig(KapPageConfig::Of("VideoAnalyseModule", m_pModule.get(), KapPageConfig::ReadOver)
                      .Load(StepModule, 2, ReadWait).Save(StepModule, 1, WriteWait));
    // The limit is passed as a function because the capabilities are still unread here; maxRules
    // is looked up when it is needed.
    DeclareConfig(m_rules.PageConfig([this] { return int(m_pCaps->maxRules); })
                      .Load(StepRule, 3, ReadWait).Save(StepRule, 2, WriteWait));
    // Virtual dispatch in a constructor stops at this class, so the qualified name states exactly
    // what runs.
    QKapPeopleCounterConfigWidget::InitData();
}

QKapPeopleCounterConfigWidget::~QKapPeopleCounterConfigWidget()
{
    // A load writes into records this page owns, so it is cancelled before anything is torn down.
    CancelLoad();
    // The player's draw pass reads the shape editors: stop it before they go.
    DeleteVideos();
    // The views are used below without further tests, so a form that never loaded completely is
    // skipped. The shape operators are members and die before the base class destructor runs;
    // views still alive then must not point at them.
    if (CheckUI()) {
        ClearConfigUI();
        for (QDrawWidget* view : {m_videoWidget_Detect, m_videoWidget_ObjFilter, m_videoWidget_Rule})
            view->SetShapeOperator(nullptr);
    }
}

bool QKapPeopleCounterConfigWidget::CheckUI()
{
    // These are the widgets the other methods use without testing them. The channel label and the
    // back button are looked up too but are not required.
    return m_pUiWidget && m_cmbChls && m_tabMainWidget && m_videoWidget_Detect && m_videoWidget_ObjFilter
        && m_ckPlayPauseObjFilter && m_videoWidget_Rule && m_edtRuleName && m_spRecordInterval && m_spCameraAngle;
}

void QKapPeopleCounterConfigWidget::InitData()
{
    m_tabMainWidget = nullptr;
    m_videoWidget_Detect = m_videoWidget_ObjFilter = m_videoWidget_Rule = nullptr;
    m_ckPlayPauseObjFilter = nullptr;
    m_edtRuleName = nullptr;
    m_spRecordInterval = m_spCameraAngle = nullptr;
    m_pDetect = nullptr;
    m_pSize = nullptr;
    // The load counts the capabilities as step 0 and the three configurations as 1 to 3; the save
    // has steps 0 to 2. Another declared configuration needs both ranges raised.
    m_dlgLoadProgress.setRange(0, 4);
    m_dlgSaveProgress.setRange(0, 3);
    *m_pGlobal = AnalyseGlobalRecord{};
    m_rules.Clear();
}

void QKapPeopleCounterConfigWidget::FindWidgets()
{
    // The strings must match the object names in the form; CheckUI afterwards tells whether the
    // required ones are there.
    const auto find = FormChildFinder(m_pUiWidget);
    find(m_labChlList, "m_labChlList");
    find(m_cmbChls, "m_cmbChls");
    find(m_btnBack, "m_btnBack");
    find(m_tabMainWidget, "m_tabMainWidget");
    find(m_videoWidget_Detect, "m_videoWidget_Detect");
    find(m_videoWidget_ObjFilter, "m_videoWidget_ObjFilter");
    find(m_ckPlayPauseObjFilter, "m_ckPlayPauseObjFilter");
    find(m_videoWidget_Rule, "m_videoWidget_Rule");
    find(m_edtRuleName, "m_edtRuleName");
    find(m_spRecordInterval, "m_spRecordInterval");
    find(m_spCameraAngle, "m_spCameraAngle");
}

void QKapPeopleCounterConfigWidget::InitUI()
{
    if (!CheckUI())
        return;
    InitVideo();
    SetRuleNameInput(m_edtRuleName);
    // QSpinBox clamps what it is given: a stored interval of 20 is shown as 10, and PackRule then
    // writes 10.
    m_spRecordInterval->setRange(1, 10);
    m_spCameraAngle->setRange(0, 90);
    SetPlainListViewWhenOpened(m_cmbChls);
}

void QKapPeopleCounterConfigWidget::InitVideo()
{
    // A second call would add a second operator and register the same views again.
    if (!m_lstVideo.isEmpty() || !CheckUI())
        return;
    auto* video = new QKapVideoOperator(1);
    m_lstVideo.append(video);
    m_ckPlayPauseObjFilter->setProperty("PlayPause", 1);
    // The windows are added in tab order, because ShowOnlyWindowAt is given the tab index as the
    // window index.
    video->AddVideoWindow(m_videoWidget_Detect, &m_opDetect, nullptr);
    video->AddVideoWindow(m_videoWidget_ObjFilter, &m_opFilter, m_ckPlayPauseObjFilter);
    video->AddVideoWindow(m_videoWidget_Rule, &m_opRule, nullptr);
    m_videoWidget_Detect->SetShapeOperator(&m_opDetect);
    m_videoWidget_ObjFilter->SetShapeOperator(&m_opFilter);
    m_videoWidget_Rule->SetShapeOperator(&m_opRule);
    ConnectVideoSignals();
}

void QKapPeopleCounterConfigWidget::StartVideo()
{
    if (m_lstVideo.isEmpty())
        return;
    StartChannelVideo(0, m_nChannel, false);
    // An empty tab widget reports index -1, which becomes window 0.
    m_lstVideo.first()->ShowOnlyWindowAt(std::max(0, m_tabMainWidget->currentIndex()));
}

void QKapPeopleCounterConfigWidget::on_m_tabMainWidget_currentChanged(int index)
{
    // While the page is not ready, tab changes made by the code, as in ResetView, do not switch
    // the video.
    if (IsReady() && !m_lstVideo.isEmpty())
        m_lstVideo.first()->ShowOnlyWindowAt(index);
}

// --- load (pool thread: records only) ------------------------------------------------

bool QKapPeopleCounterConfigWidget::LoadDeviceCapability()
{
    // Fills the record from which the rule limit, the region point limit and the number of time
    // sections are taken later.
    return LoadAnalyseCaps(0, m_pCaps.get(), nullptr, KapCapsWait);
}

// --- show (GUI thread) -------------------------------------------------------------------

void QKapPeopleCounterConfigWidget::ShowConfig()
{
    if (m_pTimeDialog)
        m_pTimeDialog->SetTimeSectionNum(m_pCaps->timeSectionNum);
    // The record holds the complement of the angle shown: a stored 30 appears as 60, and
    // PackConfig turns 60 back into 30.
    m_spCameraAngle->setValue(90 - int(m_pGlobal->cameraAngle));
    ShowModule();
    ShowRule();
}

int QKapPeopleCounterConfigWidget::MaxRegionPoints() const
{
    // A region needs at least 3 points, and the record holds no more than KAP_MAX_SHAPE_POINTS. A
    // capability of 0 therefore still allows a triangle.
    return std::clamp(int(m_pCaps->maxRegionPoints), 3, KAP_MAX_SHAPE_POINTS);
}

void QKapPeopleCounterConfigWidget::ShowModule()
{
    const tagModuleInfo* shown = ShowDetectRect(m_videoWidget_Detect);
    if (!shown)
        return;
    const tagModuleInfo& module = *shown;
    // The shape is selected at once because the redraw and delete buttons act only on the current
    // shape.
    if (m_pDetect)
        m_opDetect.SetCurShape(m_pDetect);
    const int head = HeadFilterIndex(module);
    if (head >= 0) {
        const tagObjectFilterInfo& filter = module.objectFilters[head].filter;
        // The sizes are placed with the centre and scale of box 0, which is also the one box
        // PackModule writes.
        const tagCalibrateBox& box = filter.sizeBoxes[0];
        m_pSize = KapSizeShape::Create(m_videoWidget_ObjFilter, box.center, filter.maxSize, filter.minSize, box.scale);
        m_pSize->SetName(tr("Head Size"));
        m_opFilter.AddShape(m_pSize);
        m_opFilter.SetCurShape(m_pSize);
    }
}

void QKapPeopleCounterConfigWidget::ShowRule()
{
    ReadShownRule(kCountRule);
    if (!m_pRule)
        return;
    m_edtRuleName->setText(m_pRule->Name());
    m_spRecordInterval->setValue(int(m_pRule->body->recordInterval));
    // Emptied first so that showing again does not add to the shapes of the previous show.
    m_opRule.ClearShapes();
    m_opRule.AddShapes(m_pRule->shapes);
    if (!m_pRule->shapes.isEmpty())
        m_opRule.SetCurShape(m_pRule->shapes.first());
    if (m_pTimeDialog)
        m_pTimeDialog->SetTimeSections(m_pRule->body->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
}

std::unique_ptr<KapRuleItem> QKapPeopleCounterConfigWidget::CreateRule(int ruleType, int subType,
                                                                      const tagRuleRecord* body)
{
    auto item = NewRuleItem(ruleType, subType, kCountRule, body);
    if (!item)
        return nullptr;
    tagRuleRecord& b = *item->body;
    // No body means a new rule: it starts enabled, with a region and a direction line, and with an
    // interval inside the input's 1 to 10. A given record keeps its own values.
    if (!body) {
        KapRecordText::copyText(tr("Rule%1").arg(1), b.ruleName, KAP_RULE_NAME_LEN);
        b.ruleEnable = 1;
        b.regionKind = 1;
        b.recordInterval = 5;
        FillTimeSections(b.timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    }
    // Taken after the defaults are set, so a new rule's info carries its generated name as well.
    item->info.strRuleName = item->Name();
    if (b.regionKind != 0 && b.regionKind != 1)
        return item;   // a kind without shapes
    // Clamped because the count is used to read the fixed point array.
    const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
    QShapeRegion* region = CreateRegionShape(m_videoWidget_Rule, b.regionPoints, n);
    region->SetSourcePoints(b.regionPoints, n);
    region->SetName(tr("Counter Region"));
    region->SetMaxPointNum(MaxRegionPoints());
    item->shapes << region;
    if (b.regionKind == 1) {
        // Direction points count only together with a region. With 4 region points and a stored 5
        // for the line, k is 2; with no region points it is 0, whatever is stored.
        const int k = n > 0 ? std::clamp(int(b.directionPointNum), 0, 2) : 0;
        QShapeLine* line = CreateLineShape(m_videoWidget_Rule, b.directionPoints, k);
        line->SetSourcePoints(b.directionPoints, k);
        line->SetName(tr("Move Direct"));
        line->SetMaxPointNum(2);
        KapGeneralRules::SetLineDirectionMark(line, 2);
        // The order is relied on: PackRule reads the region from index 0 and the line from index
        // 1.
        item->shapes << line;
    }
    for (QIShapeBase* shape : std::as_const(item->shapes))
        connect(shape, &QIShapeBase::DrawStateChanged, this, &QKapPeopleCounterConfigWidget::RuleShapeDrawn);
    return item;
}

void QKapPeopleCounterConfigWidget::RuleShapeDrawn(eDrawState now, eDrawState before)
{
    // A rule shape drawn: the next one waiting is drawn now (the line after the region).
    if (!m_pRule || before != eDrawDrawing || now != eDrawFinished)
        return;
    // The search stops at the first waiting shape, so one drawing is started per finished shape.
    for (QIShapeBase* shape : std::as_const(m_pRule->shapes))
        if (shape->GetDrawState() == eDrawWaiting && shape != m_opRule.GetCurShape()) {
            m_opRule.StartDrawShape(shape);
            return;
        }
}

void QKapPeopleCounterConfigWidget::ClearConfigUI()
{
    ClearShapes({&m_opDetect, &m_opFilter, &m_opRule});
}

void QKapPeopleCounterConfigWidget::ResetView()
{
    if (!m_tabMainWidget)
        return;
    // Cleared before the tab changes so that the currentChanged slot ignores the jump to tab 0.
    // The page is not made ready again here.
    SetReady(false);
    m_tabMainWidget->setCurrentIndex(0);
}

// --- drawing ---------------------------------------------------------------------------

void QKapPeopleCounterConfigWidget::on_m_btnAddDetect_clicked()
{
    // The pointer is set as soon as drawing starts, so a second click during or after drawing adds
    // nothing.
    if (!CheckUI() || m_opDetect.IsCurShapeDrawing() || m_pDetect)
        return;
    m_pDetect = new QShapeRectangular;
    m_pDetect->SetName(tr("Detect Region"));
    m_opDetect.AddShape(m_pDetect);
    m_opDetect.StartDrawShape(m_pDetect);
}

void QKapPeopleCounterConfigWidget::on_m_btnRedrawDetect_clicked()
{
    if (m_pDetect && m_opDetect.GetCurShape() == m_pDetect)
        m_opDetect.StartDrawShape(m_pDetect);
}

void QKapPeopleCounterConfigWidget::on_m_btnDeleteDetect_clicked()
{
    if (!m_pDetect || m_opDetect.GetCurShape() != m_pDetect)
        return;
    m_opDetect.RemoveShape(m_pDetect);   // deletes it
    // Nulled because the shape is gone; this also lets the add button work again.
    m_pDetect = nullptr;
}

bool QKapPeopleCounterConfigWidget::SizeIsCurrent() const
{
    QIShapeBase* current = m_opFilter.GetCurShape();
    // The size shape has an inner rectangle that can be selected by itself; either selection
    // counts as the whole shape.
    return m_pSize && (current == m_pSize || current == m_pSize->GetInnerRect());
}

void QKapPeopleCounterConfigWidget::on_m_btnAddSize_clicked()
{
    if (!CheckUI() || m_opFilter.IsCurShapeDrawing() || m_pSize)
        return;
    m_pSize = new QShapeDRectangular;
    m_pSize->SetName(tr("Head Size"));
    m_opFilter.AddShape(m_pSize);
    m_opFilter.StartDrawShape(m_pSize);
}

void QKapPeopleCounterConfigWidget::on_m_btnRedrawSize_clicked()
{
    // The whole double rectangle is drawn anew, even when only its inner one is selected.
    if (SizeIsCurrent())
        m_opFilter.StartDrawShape(m_pSize);
}

void QKapPeopleCounterConfigWidget::on_m_btnDeleteSize_clicked()
{
    if (!SizeIsCurrent())
        return;
    m_opFilter.RemoveShape(m_pSize);   // deletes it
    m_pSize = nullptr;
}

void QKapPeopleCounterConfigWidget::on_m_btnReDrawRule_clicked()
{
    // Redraws the selected shape alone, while the clear button restarts every shape of the rule.
    if (m_opRule.GetCurShape())
        m_opRule.StartDrawShape(m_opRule.GetCurShape());
}

void QKapPeopleCounterConfigWidget::on_m_btnClearRule_clicked()
{
    if (!m_pRule)
        return;
    // The shapes survive this call: the rule item still lists them, and they are emptied and added
    // back below.
    m_opRule.ClearShapes();
    for (QIShapeBase* shape : std::as_const(m_pRule->shapes))
        shape->ClearPoints();
    m_opRule.AddShapes(m_pRule->shapes);
    // Every shape is put up for drawing; RuleShapeDrawn starts the one left waiting when the first
    // is finished.
    for (QIShapeBase* shape : std::as_const(m_pRule->shapes))
        m_opRule.StartDrawShape(shape);
}

void QKapPeopleCounterConfigWidget::on_m_btnTimeSetting_clicked()
{
    if (!m_pTimeDialog || !m_pRule)
        return;
    // The dialog belongs to the outside and may hold earlier settings, so mode, paste rules and
    // sections are set before each opening.
    m_pTimeDialog->SetConfigMode(0);
    m_pTimeDialog->SetPasteRules({});
    m_pTimeDialog->SetTimeSections(m_pRule->body->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_pTimeDialog->ShowConfig();
    m_pTimeDialog->exec();
}

// --- check, pack, save (GUI thread) ------------------------------------------------------

bool QKapPeopleCounterConfigWidget::Unfinished(QShapeOperator& shapes)
{
    return shapes.IsCurShapeDrawing() || shapes.HasDrawingShape();
}

bool QKapPeopleCounterConfigWidget::Refuse(const char* message)
{
    // Callers mark the text with QT_TR_NOOP so it is collected for translation; it is translated
    // only here. The fixed false result lets a check end with "return Refuse(...)".
    ShowMessageBox(KapMessageWarning, tr(message), parentWidget());
    return false;
}

bool QKapPeopleCounterConfigWidget::CheckConfig()
{
    // Unfinished drawings are tested before missing ones, since a shape being drawn already has
    // its pointer set. After one placed point the user is told to complete the drawing, not to
    // start one.
    if (Unfinished(m_opDetect))
        return Refuse(QT_TR_NOOP("Please complete detection drawing!"));
    if (!m_pDetect || m_pDetect->GetPointCount() < 2)
        return Refuse(QT_TR_NOOP("Please draw detection region!"));
    if (Unfinished(m_opFilter))
        return Refuse(QT_TR_NOOP("Please complete size filter drawing!"));
    if (!m_pSize || m_pSize->GetPointCount() < 2)
        return Refuse(QT_TR_NOOP("Please draw size filter shape!"));
    if (Unfinished(m_opRule))
        return Refuse(QT_TR_NOOP("Please complete rule drawing!"));
    if (m_edtRuleName->text().isEmpty())
        return Refuse(QT_TR_NOOP("Rule name can't be empty!"));
    return true;
}

void QKapPeopleCounterConfigWidget::PackConfig()
{
    // The input's range of 0 to 90 keeps the result within 0 to 90 too.
    m_pGlobal->cameraAngle = 90 - m_spCameraAngle->value();
    PackModule();
    PackRule();
}

void QKapPeopleCounterConfigWidget::PackModule()
{
    // Module 0 counts heads; the other modules are kept.
    tagModuleInfo& module = PackDetectRect(m_videoWidget_Detect);
    // The head filter takes its place in the list (the first one when there
    // was none); the module's filters of other object types stay.
    int head = HeadFilterIndex(module);
    if (head < 0) {
        head = 0;
        // A count of 0 becomes 1 so that entry 0 is included; a count of 3 stays 3.
        module.objectFilterNum = std::max(int(module.objectFilterNum), 1);
    }
    tagModuleObjectFilter& entry = module.objectFilters[head];
    // Nothing of the old entry survives: fields not set below are written as zero. The cast to
    // void* tells the compiler that the raw clear is intended.
    std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
    KapRecordText::copyText(QString::fromLatin1(kHead), entry.objectType, KAP_RULE_NAME_LEN);
    tagObjectFilterInfo& filter = entry.filter;
    filter.sizeBoxNum = 1;
    PackSizeShape(m_videoWidget_ObjFilter, &filter.sizeBoxes[0], &filter.maxSize, &filter.minSize);
    // The memset cleared these marks along with the rest, so each has to be set again.
    filter.measureModeValid = 1;
    filter.filterTypeValid = 1;
    filter.minSizeValid = 1;
    filter.maxSizeValid = 1;
    filter.sizeValid = 1;
    filter.bySize = 1;
}

void QKapPeopleCounterConfigWidget::PackRule()
{
    if (m_pRule) {
        tagRuleRecord& b = *m_pRule->body;
        m_pRule->SetName(m_edtRuleName->text());
        b.ruleEnable = 1;   // the page always writes the rule on
        b.recordInterval = m_spRecordInterval->value();
        const QList<QIShapeBase*>& shapes = m_pRule->shapes;
        // A rule kind without shapes has an empty list, and its stored points stay as they were
        // read.
        if (!shapes.isEmpty())
            KapSizeShape::ReadPoints(m_videoWidget_Rule, shapes.first(), b.regionPoints, &b.regionPointNum,
                                     KAP_MAX_SHAPE_POINTS);
        if (b.regionKind == 1 && shapes.size() > 1)
            KapSizeShape::ReadPoints(m_videoWidget_Rule, shapes.at(1), b.directionPoints, &b.directionPointNum, 2);
    }
    WriteShownRule(kCountRule);
}
