/*
 * Edits the ATM scene: device records become shapes and form values in RefreshPage, the user
 * changes them, CheckConfig validates them, and PackModule and PackRules write them back. Region
 * entries that cannot be shown are remembered beside the shown ones, so saving keeps them and
 * their order. The cross rule owns a region on its own view, while the paste rule only mirrors the
 * detect region. That mirror ties the order of work together: the detect shape is set up before
 * the rules, and the mirror is stopped before that shape is deleted.
 */
#include "QATMConfigWidget.h"

#include "KapRecordText.h"
#include "KapLateForm.h"
#include "KapMessage.h"
#include "KapRuleNames.h"
#include "KapSizeShape.h"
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
#include <QTabWidget>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr int kCrossRule = 3;   // "CrossRegionDetection"
constexpr int kPasteRule = 4;   // "PasteDetection"
}  // namespace

QATMConfigWidget::QATMConfigWidget(QWidget* parent) : KapSceneSubPage(parent)
{
    KeepRuleTab(m_cross, "m_videoWidget_Cross", "m_ckCrossEnable", "m_edtCrossName");
    KeepRuleTab(m_paste, "m_videoWidget_Paste", "m_ckPasteEnable", "m_edtPasteName");
}

QATMConfigWidget::~QATMConfigWidget()
{
    // Both calls run here because m_cross and m_paste are already destroyed by the time the base
    // destructor runs.
    DropEarlyViews();
    ClearForm();
}

// --- regions of the detect tab ---------------------------------------------------------

QShapeRegion*& QATMConfigWidget::RegionMember(Region region)
{
    // The result is a reference to the member itself, so callers can assign or clear it.
    // RegionKinds also ends at m_pScreen, so callers must rule it out first.
    switch (region) {
    case Keyboard: return m_pKeyboard;
    case Card: return m_pCard;
    case Screen:
    case RegionKinds: break;
    }
    return m_pScreen;
}

// An unknown kind gives RegionKinds, which the callers treat as an entry to keep but not show.
QATMConfigWidget::Region QATMConfigWidget::RegionOfKind(int32_t kind)
{
    switch (kind) {
    case KapAtmScreen: return Screen;
    case KapAtmKeyboard: return Keyboard;
    case KapAtmCard: return Card;
    default: return RegionKinds;
    }
}

// Adds at most one region of each kind. Nothing happens without the form, while another shape is
// being drawn, or when the kind already has its region.
void QATMConfigWidget::AddRegion(Region region)
{
    // Indexed by Region, so the order must stay screen, keyboard, card.
    static const char* const names[] = {QT_TR_NOOP("Screen Region"), QT_TR_NOOP("Keyboard Region"),
                                        QT_TR_NOOP("Card Region")};
    if (!IsFormValid() || m_opDetect.IsCurShapeDrawing() || RegionMember(region))
        return;
    // The shape starts without points and is stored before drawing begins, so a second click finds
    // the kind taken.
    RegionMember(region) = AddDetectShape(nullptr, 0, names[region]);
    m_opDetect.StartDrawShape(RegionMember(region));
}

void QATMConfigWidget::on_m_btnAddScreen_clicked() { AddRegion(Screen); }
void QATMConfigWidget::on_m_btnAddKeyboard_clicked() { AddRegion(Keyboard); }
void QATMConfigWidget::on_m_btnAddCard_clicked() { AddRegion(Card); }

// Clearing the matching member keeps it from pointing at a shape that is going away. It also lets
// the kind be added again, and makes PackAtmRegions leave out the entry it was loaded from.
void QATMConfigWidget::ForgetDetectShape(QIShapeBase* shape)
{
    KapSceneSubPage::ForgetDetectShape(shape);
    for (Region region : {Screen, Keyboard, Card})
        if (RegionMember(region) == shape)
            RegionMember(region) = nullptr;
}

void QATMConfigWidget::on_m_btnRedrawCross_clicked()
{
    m_cross.shapes.StartDrawShape(m_cross.shapes.GetCurShape());
}

void QATMConfigWidget::on_m_btnClearCross_clicked()
{
    if (!m_cross.rule)
        return;
    for (QIShapeBase* shape : std::as_const(m_cross.rule->shapes))
        m_cross.shapes.StartDrawShape(shape);
}

void QATMConfigWidget::ClearDetectShapes()
{
    // The paste rule's mirror and the detect operator both refer to these shapes, so they let go
    // before the deletes below.
    StopMirror();
    m_opDetect.ClearShapes();
    delete m_pDetect;
    m_pDetect = nullptr;
    for (Region region : {Screen, Keyboard, Card}) {
        delete RegionMember(region);
        RegionMember(region) = nullptr;
    }
    // The remembered entries name their shapes only by kind. Left behind, they would be written
    // again at the next save or be matched with newly added regions.
    m_loadedRegions.clear();
}

void QATMConfigWidget::ExportDetectRegion(tagDevicePoint* points, int32_t* count)
{
    // Without a detect shape the caller's points and count stay as they were, unlike
    // KapSizeShape::ReadPoints, which would set the count to 0.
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
    // The caller's array must have room for KAP_MAX_ATM_REGIONS entries, since all of it is
    // cleared whatever the final count.
    std::memset(entries, 0, sizeof(tagAtmRegion) * KAP_MAX_ATM_REGIONS);
    // Marks the kinds already written from a loaded entry, so the second pass adds only the
    // regions that have none.
    bool written[RegionKinds] = {};
    // The entry is taken by value: its points are replaced in the copy, and m_loadedRegions stays
    // as read for another save.
    auto write = [&](tagAtmRegion entry, Region region) {
        if (*count >= KAP_MAX_ATM_REGIONS)
            return;
        // A shown entry gets the current points of its shape but keeps its other fields. An entry
        // marked RegionKinds skips this block and goes out untouched.
        if (region != RegionKinds) {
            QShapeRegion* shape = RegionMember(region);
            if (!shape || written[region])
                return;   // deleted since the load
            KapSizeShape::ReadPoints(m_videoWidget_Detect, shape, entry.points, &entry.pointNum, KAP_MAX_SHAPE_POINTS);
            written[region] = true;
        }
        entries[(*count)++] = entry;
    };
    for (const auto& [entry, region] : std::as_const(m_loadedRegions))
        write(entry, region);
    // Say a card entry and a disabled screen entry were loaded and a keyboard region was added.
    // The first pass writes the card and the disabled screen; here the screen has no shape, the
    // keyboard is appended and the card is already written, giving three entries.
    const std::pair<Region, int32_t> added[] = {{Screen, KapAtmScreen}, {Keyboard, KapAtmKeyboard}, {Card, KapAtmCard}};
    for (const auto& [region, kind] : added) {
        tagAtmRegion entry{};
        entry.enable = 1;
        entry.kind = kind;
        write(entry, region);
    }
}

// --- rules -------------------------------------------------------------------------------

QString QATMConfigWidget::NextRuleName() const
{
    // With both rules named the first free numbers, the next number is free:
    // a new rule never gets an empty name.
    for (int n = 1;; ++n) {
        // With the cross rule named Rule1 and no paste rule, n = 1 is refused and Rule2 is
        // returned.
        const QString name = tr("Rule%1").arg(n);
        if ((!m_cross.rule || m_cross.rule->Name() != name) && (!m_paste.rule || m_paste.rule->Name() != name))
            return name;
    }
}

// Fills in the first object type the scene offers for the rule. When there is none, or the index
// is out of range, flag and name are left alone, so the caller must have initialised them.
void QATMConfigWidget::DefaultObjectType(int capsIndex, int32_t* flag, char* name) const
{
    if (!m_pScene || capsIndex < 0 || capsIndex >= KAP_MAX_RULE_CAPS || !flag || !name)
        return;
    const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
    if (caps.objectTypeNum <= 0)
        return;
    *flag = 1;
    std::memcpy(name, caps.objectTypes[0], KAP_RULE_NAME_LEN);
    // The copy takes the full field, which need not end in a zero, so the last byte is forced to
    // one.
    name[KAP_RULE_NAME_LEN - 1] = '\0';
}

void QATMConfigWidget::DefaultAction(int capsIndex, int32_t* count, uint8_t* action) const
{
    if (!m_pScene || capsIndex < 0 || capsIndex >= KAP_MAX_RULE_CAPS || !count || !action)
        return;
    const tagRuleCaps& caps = m_pScene->ruleCaps[capsIndex];
    // The code of the first action offered (an unknown name gives 0).
    if (caps.actionNum > 0) {
        *count = 1;
        *action = uint8_t(ActionCode(caps.actions[0]));
    }
}

void QATMConfigWidget::SetRegionDirectionMark(QIShapeBase* shape, int direction)
{
    // Directions -1 to 2 map to marks 0 to 3, so -1, used for a rule without action 3, gives 0 and
    // direction 2 gives 3. A value outside the range leaves the mark unchanged.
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

// Null tells the caller that this page has no tab for the rule type.
std::unique_ptr<KapRuleItem>* QATMConfigWidget::RuleSlot(int ruleType)
{
    return ruleType == kCrossRule ? &m_cross.rule : ruleType == kPasteRule ? &m_paste.rule : nullptr;
}

// Builds the item for either tab. With a body it keeps the rule as read; with a null body it fills
// in the defaults. Both ways then go through the same shape setup.
std::unique_ptr<KapRuleItem> QATMConfigWidget::CreateRule(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    auto item = NewRuleItem(ruleType, body, capsIndex, ruleType == kCrossRule || ruleType == kPasteRule);
    if (!item)
        return nullptr;
    // From here on the index held by the item counts, not the one passed in.
    capsIndex = item->capsIndex;
    tagRuleRecord& b = *item->body;
    if (!body) {
        // NextRuleName looks at the rules already held by the two tabs, so the new name differs
        // from theirs.
        KapRecordText::copyText(NextRuleName(), b.ruleName, KAP_RULE_NAME_LEN);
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
    // Copied only now, because a new rule gets its name in the block above.
    item->info.strRuleName = item->Name();
    if (ruleType == kCrossRule) {
        // The count comes from the record and may be out of range, so it is bounded before points
        // are read with it.
        const int n = std::clamp(int(b.regionPointNum), 0, KAP_MAX_SHAPE_POINTS);
        QShapeRegion* region = CreateRegionShape(m_cross.view, b.regionPoints, n);
        // Remembering the device points lets an unedited region be saved without a round trip
        // through the view.
        region->SetSourcePoints(b.regionPoints, n);
        region->SetName(tr("Detect Region"));
        region->SetMaxPointNum(MaxRegionPoints());
        // The direction is marked only when action code 3 is among the rule's actions; otherwise
        // -1 removes the mark. CrossRuleParamChanged applies the same test and must stay in step.
        const bool cross = ListContains(3, b.actions, std::clamp(int(b.actionNum), 0, KAP_MAX_RULE_ACTIONS));
        SetRegionDirectionMark(region, cross ? b.direction : -1);
        item->shapes << region;
    } else {
        auto* mirror = new QShapeImitater;
        mirror->SetName(tr("Detect Region"));
        // The mirror follows whatever detect shape exists now; RefreshPage points it again once
        // both rules are read.
        mirror->SetTarget(m_pDetect);
        item->shapes << mirror;
    }
    return item;
}

void QATMConfigWidget::ShowRule(RuleTab& tab)
{
    ShowRuleForm(tab);
    KapRuleItem* item = tab.rule.get();
    // A rule without its region yet is drawn next.
    if (item && item->ruleType == kCrossRule && !item->shapes.isEmpty() && item->shapes.first()->GetPoints().isEmpty())
        tab.shapes.StartDrawShape(item->shapes.first());
}

void QATMConfigWidget::ClearRules()
{
    // The operators drop their shapes before the rule items that list those shapes are released.
    m_cross.shapes.ClearShapes();
    m_paste.shapes.ClearShapes();
    m_cross.rule.reset();
    m_paste.rule.reset();
    ForgetRules();
}

void QATMConfigWidget::RefreshPage()
{
    if (!EnsureForm())
        return;
    // Kept false while the page is being filled and set back at the end, so a new early return in
    // between would have to restore it.
    m_bTabGuard = false;
    // Without a module to show, the regions are skipped, but the two rules below are still read
    // and shown.
    if (const tagModuleInfo* shown = ShowDetectRegion()) {
        const tagModuleInfo& module = *shown;
        // The first enabled entry of each kind is shown; every other entry
        // (disabled, of another kind, a second of a kind) is kept as read.
        static const char* const names[] = {QT_TR_NOOP("Screen Region"), QT_TR_NOOP("Keyboard Region"),
                                            QT_TR_NOOP("Card Region")};
        const int count = std::clamp(int(module.atmRegionNum), 0, KAP_MAX_ATM_REGIONS);
        for (int i = 0; i < count; ++i) {
            const tagAtmRegion& entry = module.atmRegions[i];
            // RegionKinds marks an entry as not shown. For two enabled screen entries, the first
            // gets the shape and the second is marked here, so PackAtmRegions later writes the
            // second with its own points.
            Region region = entry.enable > 0 ? RegionOfKind(entry.kind) : RegionKinds;
            if (region != RegionKinds && RegionMember(region))
                region = RegionKinds;
            if (region != RegionKinds)
                RegionMember(region) = AddDetectShape(entry.points, entry.pointNum, names[region]);
            // Every entry within the bound is recorded, shown or not, because this list sets the
            // order in which they are saved.
            m_loadedRegions.append({entry, region});
        }
        if (m_opDetect.GetShapeCount() > 0)
            m_opDetect.SetCurShape(m_opDetect.GetShape(0));
    }
    ReadRules({kCrossRule, kPasteRule});
    // Done after ReadRules, since the paste rule's mirror is made while the rules are read.
    PointMirrorAtDetect();
    ShowRule(m_cross);
    ShowRule(m_paste);
    m_bTabGuard = true;
}

void QATMConfigWidget::ClearPage()
{
    m_bTabGuard = false;
    ClearDetectShapes();
    ClearRules();
    // Clearing does not build the form, so the name fields are touched only when it already
    // exists.
    if (IsFormValid()) {
        m_cross.name->clear();
        m_paste.name->clear();
    }
    m_bTabGuard = true;
}

// Updates only the mark on the cross region, never the rule body. The key nDirection carries a
// value still being chosen in the dialog, an empty key means the direction is taken from the body,
// and other keys are ignored.
void QATMConfigWidget::CrossRuleParamChanged(const QString& key, int value)
{
    if (!m_cross.rule || m_cross.rule->shapes.isEmpty())
        return;
    int direction;
    if (key == QLatin1String("nDirection")) {
        direction = value;
    } else if (key.isEmpty()) {
        const tagRuleRecord& b = *m_cross.rule->body;
        const bool cross = ListContains(3, b.actions, std::clamp(int(b.actionNum), 0, KAP_MAX_RULE_ACTIONS));
        direction = cross ? b.direction : -1;
    } else {
        return;
    }
    SetRegionDirectionMark(m_cross.rule->shapes.first(), direction);
}

// Runs the dialog for one of the two rules. Both are passed to PrepareRuleDialog, and nothing
// opens when it refuses.
void QATMConfigWidget::RunRuleDialog(KapRuleItem* item)
{
    if (!PrepareRuleDialog(item, {m_cross.rule.get(), m_paste.rule.get()}))
        return;
    // The cross region shows a direction chosen in the dialog at once.
    QMetaObject::Connection follow;
    // Only the cross rule has a direction to preview, so for the paste rule the connection stays
    // empty.
    if (item == m_cross.rule.get())
        if (auto* editor = m_pRuleDialog->findChild<QRuleParamConfigWidget*>())
            follow = connect(editor, &QRuleParamConfigWidget::RuleParamChanged, this,
                             [this](qulonglong, const QString& key, int value) { CrossRuleParamChanged(key, value); });
    const int result = m_pRuleDialog->exec();
    // The dialog outlives this call, so a connection left in place would add up with each run and
    // let paste rule edits turn the cross mark. Disconnecting an empty connection does nothing.
    disconnect(follow);
    // After acceptance the mark is taken from the body, which also covers a change in the rule's
    // actions that nDirection does not report.
    if (result == QDialog::Accepted && item == m_cross.rule.get())
        CrossRuleParamChanged(QString(), 0);
}

void QATMConfigWidget::on_m_btnCrossConfig_clicked() { RunRuleDialog(m_cross.rule.get()); }
void QATMConfigWidget::on_m_btnPasteConfig_clicked() { RunRuleDialog(m_paste.rule.get()); }

// --- check and pack -------------------------------------------------------------------------

bool QATMConfigWidget::CheckRuleConfig()
{
    // Only the first problem found is reported. Empty names are tested before equal ones, so two
    // empty fields are reported as a missing cross name rather than a repeat.
    QString message;
    if (m_cross.shapes.IsCurShapeDrawing() || m_cross.shapes.HasDrawingShape())
        message = tr("Please complete cross region drawing!");
    else if (m_cross.name->text().isEmpty())
        message = tr("Cross region rule name can't be empty!");
    else if (m_paste.name->text().isEmpty())
        message = tr("Paste detect rule name can't be empty!");
    else if (m_cross.name->text() == m_paste.name->text())
        message = tr("Cross region and paste detect rule name can't repeat!");
    if (message.isEmpty())
        return true;
    ShowMessageBox(KapMessageWarning, message, parentWidget());
    return false;
}

bool QATMConfigWidget::CheckConfig()
{
    // The form comes first because CheckRuleConfig reads its name fields, and a failed step stops
    // the ones after it.
    return EnsureForm() && CheckDetectConfig() && CheckRuleConfig();
}

void QATMConfigWidget::PackModule(AnalyseModuleRecord* record)
{
    if (!record)
        return;
    PackModuleCommon(record);
    // This replaces the whole region array of the first module, including the entries the page
    // does not show.
    PackAtmRegions(record->modules[0].atmRegions, &record->modules[0].atmRegionNum);
}

void QATMConfigWidget::PackRules(KapRuleBuffer* record)
{
    if (!record || !EnsureForm())
        return;
    // The cross rule is packed from its own region and view, or with a null shape when it has
    // none.
    PackRuleForm(m_cross, m_cross.view,
                 m_cross.rule && !m_cross.rule->shapes.isEmpty() ? m_cross.rule->shapes.first() : nullptr);
    // The paste rule is packed from the detect shape itself, on the detect view, not from its
    // mirror.
    PackRuleForm(m_paste, m_videoWidget_Detect, m_pDetect);
    // Comes last, so the buffer receives both rules with their form values already packed.
    WriteRules(record);
}
