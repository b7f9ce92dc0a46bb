/*
 * Keeps a list of rule items in step with the rows of a table widget and edits, checks and packs
 * them. Catalogue, form and capabilities are set first; Refresh then sizes the per-type counts and
 * fills the type box, which loading and adding rely on. CreateRule builds an item, AddRuleRow
 * gives it a row, and ShowRow puts it into the name edit, type box, shape editor and dialog. Table
 * and combo signals come back into the same handlers, so a handful of boolean flags tell the
 * user's changes from the code's own. PackRules writes the rules out and ClearRules frees them.
 */
#include "KapRuleTable.h"

#include "KapRuleTableForm.h"

#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapPageServices.h"
#include "QObjectFilterWidget.h"
#include "QRuleConfigDialog.h"
#include "QRuleItemWidget.h"
#include "QRuleParamConfigWidget.h"
#include "QShapeOperator.h"
#include "QShapeRegion.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {
constexpr int kMaxRuleRows = 256;   // a device's maximum rule count is trusted up to this
}

KapRuleTable::KapRuleTable(QObject* parent) : QObject(parent) {}

// ClearRules calls into the shape operator and the table, so both must still exist when this
// object is destroyed.
KapRuleTable::~KapRuleTable()
{
    ClearRules();
}

QString KapRuleTable::Text(const char* text) const
{
    return QCoreApplication::translate(m_pTextContext, text);
}

void KapRuleTable::Warn(const QString& text) const
{
    ShowMessageBox(KapMessageWarning, text, m_w.messageParent);
}

void KapRuleTable::ReportCreateFailed(const char* text)
{
    ShowMessageBox(KapMessageError, Text(text), m_w.messageParent);
    emit RuleCreateFailed();
}

// Without device capabilities the limit is 0, so AddRule refuses every new rule.
int KapRuleTable::MaxRules() const
{
    return m_pCaps ? std::clamp(int(m_pCaps->maxRules), 0, kMaxRuleRows) : 0;
}

// Indexes outside the vector are ignored; it is empty until Refresh has sized it from the scene.
void KapRuleTable::CountRule(int capsIndex, int change)
{
    if (capsIndex >= 0 && capsIndex < m_ruleCounts.size())
        m_ruleCounts[capsIndex] += change;
}

void KapRuleTable::SetWidgets(const Widgets& widgets)
{
    if (m_w.table)
        m_w.table->removeEventFilter(this);
    m_w = widgets;
    if (m_w.table) {
        m_w.table->installEventFilter(this);
        // A table that is already visible sends no further Show event to the filter, so its rows
        // are placed here.
        if (m_w.table->isVisible())
            PlaceRows();
        m_w.table->setColumnCount(1);
        m_w.table->setSelectionMode(QAbstractItemView::SingleSelection);
        m_w.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
}

// The catalogue's filterWidgets is read here, so a catalogue set afterwards has no effect on which
// widgets were looked up.
void KapRuleTable::SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent)
{
    m_missing.clear();
    SetWidgets(KapRuleTableForm::FindWidgets(form, shapes, messageParent, m_cat.filterWidgets, &m_missing));
    KapRuleTableForm::Connect(form, this, &m_missing);
}

bool KapRuleTable::IsValid() const
{
    const bool rule = m_w.table && m_w.nameEdit && m_w.typeCombo && m_w.view;
    // A catalogue without filter widgets needs just the table, name edit, type box and view.
    if (!rule || !m_cat.filterWidgets)
        return rule;
    return m_w.stack && m_w.filterChoice && m_w.globalFilter && m_w.customFilter && m_w.filterEditor
        && m_w.filterEditor->IsValid();
}

void KapRuleTable::CellChanged(int row, int, int previousRow, int)
{
    CurrentCellChanged(row, previousRow);
}

void KapRuleTable::SetRuleDialog(QRuleConfigDialog* dialog)
{
    // Returning early for the same dialog keeps its parameter signal from being connected twice,
    // which would run OnParamChanged twice per change.
    if (m_pDialog == dialog)
        return;
    if (m_pDialog)
        if (auto* editor = m_pDialog->findChild<QRuleParamConfigWidget*>())
            disconnect(editor, nullptr, this, nullptr);
    m_pDialog = dialog;
    if (m_pDialog)
        if (auto* editor = m_pDialog->findChild<QRuleParamConfigWidget*>())
            connect(editor, &QRuleParamConfigWidget::RuleParamChanged, this, &KapRuleTable::OnParamChanged);
}

// The pointers are stored, not the structures, so the caller must keep these alive while the table
// uses them. Counts and type box still reflect the former scene until Refresh runs.
void KapRuleTable::SetCaps(const tagVideoAnalyseCaps* caps, const tagSceneCaps* scene,
                           const tagTourSplitCaps* splitCaps)
{
    m_pCaps = caps;
    m_pScene = scene;
    m_pSplitCaps = splitCaps;
}

void KapRuleTable::Refresh()
{
    const int count = KapGeneralRules::RuleCapsCount(m_pScene);
    // Resizes the vector to the scene's entry count as well as zeroing it; the rows are then
    // counted again by their stored capability index.
    m_ruleCounts.fill(0, count);
    for (int row = 0; row < RowCount(); ++row)
        if (KapRuleItem* item = ItemAt(row); item && item->capsIndex >= 0 && item->capsIndex < count)
            ++m_ruleCounts[item->capsIndex];
    KapRuleItem* current = CurrentItem();
    FillRuleTypeCombo(current ? current->capsIndex : -1);
}

int KapRuleTable::RowCount() const
{
    return m_w.table ? m_w.table->rowCount() : 0;
}

// A row gets its widget on the first call and keeps it. Until the rows are placed the widget has
// no parent and belongs to m_rowWidgets; ClearRules deletes it in that state.
QRuleItemWidget* KapRuleTable::RowWidget(int row)
{
    if (row < 0 || row >= m_rowItems.size())
        return nullptr;
    if (QRuleItemWidget* widget = m_rowWidgets[row])
        return widget;
    KapRuleItem* item = m_rowItems[row];
    auto* widget = new QRuleItemWidget(m_bRowsPlaced ? m_w.table : nullptr);
    widget->SetIndex(row);
    widget->SetRuleName(item->Name());
    widget->SetRuleCheckState(item->body->ruleEnable ? Qt::Checked : Qt::Unchecked);
    // The widget carries the item's address as a number, so whoever swaps the row's item must set
    // this again, as RuleTypeChanged does.
    widget->SetRuleData(QVariant::fromValue(qint64(reinterpret_cast<quintptr>(item))));
    connect(widget, &QRuleItemWidget::DelRuleItem, this, &KapRuleTable::OnDeleteRow);
    m_rowWidgets[row] = widget;
    if (m_bRowsPlaced)
        m_w.table->setCellWidget(row, 0, widget);
    return widget;
}

bool KapRuleTable::IsRowEnabled(int row) const
{
    if (row < 0 || row >= m_rowItems.size())
        return false;
    // Once a row has a widget its check box is the authority; body->ruleEnable may lag behind
    // until PackRules copies the state over.
    if (const QRuleItemWidget* widget = m_rowWidgets[row])
        return widget->GetRuleCheckState() == Qt::Checked;
    return m_rowItems[row]->body->ruleEnable != 0;
}

KapRuleItem* KapRuleTable::ItemAt(int row) const
{
    // Both sizes are tested because table and vector differ for a moment: AddRuleRow inserts the
    // row before appending the item, and DeleteRule drops the item before removing the row.
    // Signals sent in between then get null instead of a wrong index.
    if (!m_w.table || row < 0 || row >= m_w.table->rowCount() || row >= m_rowItems.size())
        return nullptr;
    return m_rowItems[row];
}

bool KapRuleTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_w.table && event->type() == QEvent::Show)
        PlaceRows();
    // The event is passed on, so the table still handles its own Show.
    return QObject::eventFilter(watched, event);
}

void KapRuleTable::PlaceRows()
{
    if (m_bRowsPlaced || !m_w.table)
        return;
    // Set before the loop, because RowWidget looks at this flag to decide whether a new widget is
    // given the table as parent and put into its cell.
    m_bRowsPlaced = true;
    for (int row = 0; row < m_rowItems.size(); ++row) {
        if (QRuleItemWidget* made = m_rowWidgets[row])
            m_w.table->setCellWidget(row, 0, made);
        else
            RowWidget(row);
    }
}

KapRuleItem* KapRuleTable::CurrentItem() const
{
    return m_w.table ? ItemAt(m_w.table->currentRow()) : nullptr;
}

QList<KapRuleItem*> KapRuleTable::Items() const
{
    QList<KapRuleItem*> items;
    for (int row = 0; row < RowCount(); ++row)
        if (KapRuleItem* item = ItemAt(row))
            items << item;
    return items;
}

// --- creating rules ------------------------------------------------------------

KapRuleItem* KapRuleTable::CreateRule(int ruleType, int subType, const tagRuleRecord* body, int capsIndex,
                                      bool report)
{
    if (capsIndex < 0)
        capsIndex = KapGeneralRules::FindCapsIndex(m_pScene, ruleType);
    if (capsIndex < 0 || (m_pScene && capsIndex >= KapGeneralRules::RuleCapsCount(m_pScene))) {
        if (report)
            ReportCreateFailed("Rule is not exist!");
        return nullptr;
    }
    if (subType != 0 || !m_cat.IsKnownType(ruleType)) {
        if (report)
            ReportCreateFailed("Can't create rule!");
        return nullptr;
    }
    auto* item = new KapRuleItem;
    item->capsIndex = capsIndex;
    item->ruleType = ruleType;
    item->subType = subType;
    if (body) {
        std::memcpy(item->body.get(), body, sizeof(tagRuleRecord));
    } else {
        m_cat.SetNewRuleValues(ruleType, item->body.get(), &m_pScene->ruleCaps[capsIndex], m_pSplitCaps);
        const QString name = m_cat.NewRuleName(ruleType);
        // The new item is not in a row yet, so the generated name is compared with the other
        // rules' names and not with its own.
        item->SetName(name.isEmpty() ? GenerateRuleName() : name);
    }
    item->info.strRuleName = item->Name();
    item->shapes = m_cat.CreateShapes(m_w.view, ruleType, *item->body, KapGeneralRules::LimitsOf(m_pCaps, m_pScene));
    CountRule(capsIndex, 1);
    return item;
}

KapRuleItem* KapRuleTable::AddRuleRow(int ruleType, const tagRuleRecord* body, int capsIndex)
{
    KapRuleItem* item = CreateRule(ruleType, 0, body, capsIndex, true);
    if (!item || !m_w.table)
        return item;
    const int row = m_w.table->rowCount();
    // Table row, m_rowItems and m_rowWidgets grow together; the three must keep the same order and
    // length. The widget entry stays null until the table has been shown or RowWidget is called.
    m_w.table->insertRow(row);
    m_rowItems.append(item);
    m_rowWidgets.append(nullptr);
    if (m_bRowsPlaced)
        RowWidget(row);
    return item;
}

// Unknown types follow listsUnknownTypes, then the catalogue's own canAddType decides if set.
// Otherwise a single-rule type is allowed while its count is 0: with counts {1, 0} and both types
// single, index 0 is refused and index 1 allowed.
bool KapRuleTable::CanAddRuleType(int index) const
{
    if (!m_pScene || index < 0 || index >= KapGeneralRules::RuleCapsCount(m_pScene))
        return false;
    const int type = m_pScene->ruleCaps[index].ruleType;
    if (!m_cat.IsKnownType(type))
        return m_cat.listsUnknownTypes;
    if (m_cat.canAddType)
        return m_cat.canAddType(index, m_ruleCounts);
    if (m_cat.IsSingleRuleType(type))
        return index >= m_ruleCounts.size() || m_ruleCounts[index] < 1;
    return true;
}

int KapRuleTable::FirstAddableRuleType() const
{
    const int count = KapGeneralRules::RuleCapsCount(m_pScene);
    for (int i = 0; i < count; ++i)
        if (CanAddRuleType(i))
            return i;
    return -1;
}

void KapRuleTable::FillRuleTypeCombo(int keepIndex)
{
    if (!m_w.typeCombo)
        return;
    // Clearing and filling the box changes its current index, which would reach RuleTypeChanged
    // and replace the current rule. The old flag value is restored, not simply true, so that
    // nested calls work.
    const bool live = m_bTypeBoxLive;
    m_bTypeBoxLive = false;
    m_w.typeCombo->clear();
    const int count = KapGeneralRules::RuleCapsCount(m_pScene);
    for (int i = 0; i < count; ++i) {
        const int type = m_pScene->ruleCaps[i].ruleType;
        if (!m_cat.IsKnownType(type) && !m_cat.listsUnknownTypes)
            continue;
        // keepIndex is the current rule's own entry. It stays listed even when no further rule of
        // that type may be added, or the box could not show the type. The item data is the
        // capability index, which can differ from the position: with entry 1 left out, position 1
        // carries 2.
        if (i == keepIndex || CanAddRuleType(i))
            m_w.typeCombo->addItem(QIKapBaseConfigWidget::RuleTypeText(type), i);
    }
    SetComboCurrentData(m_w.typeCombo, keepIndex);
    m_bTypeBoxLive = live;
}

// Moves the current row without testing the name or drawing of the row being left. The table must
// exist; callers have checked that.
void KapRuleTable::SelectRow(int row)
{
    const bool checks = m_bChecksLive;
    m_bChecksLive = false;
    m_w.table->setCurrentCell(row, 0);
    m_bChecksLive = checks;
}

// --- loading and showing --------------------------------------------------------

void KapRuleTable::ShowLoadedRules(const AnalyseRuleRecord& record,
                                   const QList<QPair<int, const tagRuleRecord*>>& extra)
{
    // Just the kept entries are reset. Loaded rules are appended to the rows already there, so the
    // table should be cleared beforehand.
    m_kept.clear();
    for (const KapRuleEntry& entry : KapRuleBuffer::Entries(record)) {
        const bool shown = entry.HasRuleBody() && m_cat.IsKnownType(entry.ruleType)
            && KapGeneralRules::FindCapsIndex(m_pScene, entry.ruleType) >= 0
            && !m_cat.IsPackedElsewhere(entry.ruleType);
        // Loading is bounded by kMaxRuleRows and not by the device's maximum, so a record with
        // more rules than MaxRules is still shown; AddRule then refuses further ones.
        if (shown && m_w.table && m_w.table->rowCount() < kMaxRuleRows) {
            tagRuleRecord body;
            entry.CopyBody(&body);
            AddRuleRow(entry.ruleType, &body, -1);
        } else {
            if (m_cat.reportsKeptTypes && entry.HasRuleBody() && !m_cat.IsKnownType(entry.ruleType))
                ReportCreateFailed("Can't create rule!");
            // Written back unchanged, in its place among the shown rules.
            m_kept.append({entry, RowCount()});
        }
    }
    for (const auto& rule : extra)
        if (rule.second && m_w.table && m_w.table->rowCount() < kMaxRuleRows)
            AddRuleRow(rule.first, rule.second, -1);
    // AddRule can refuse, for instance when the type box is empty or the limit is 0, hence the
    // second row count test below.
    if (RowCount() == 0 && m_cat.addsRuleWhenEmpty)
        AddRule();
    if (RowCount() > 0) {
        SelectRow(0);
        // Called explicitly because SelectRow raises no signal when row 0 is already current.
        ShowRow(0);
    }
}

// Loads one item into the editing widgets; null leaves them as they are. The type box must already
// list the item's capability index, which is why ShowRow fills it first.
void KapRuleTable::ShowRule(KapRuleItem* item)
{
    if (!item)
        return;
    const bool live = m_bTypeBoxLive;
    m_bTypeBoxLive = false;
    if (m_w.nameEdit)
        m_w.nameEdit->setText(item->Name());
    SetComboCurrentData(m_w.typeCombo, item->capsIndex);
    m_bTypeBoxLive = live;
    if (m_w.shapes) {
        m_w.shapes->ClearShapes();
        m_w.shapes->AddShapes(item->shapes);
        m_w.shapes->SetCurShape(item->shapes.value(m_cat.CurrentShapeOf(item->ruleType)));
    }
    const bool ownFilter = m_cat.HasCustomFilter(item->ruleType);
    if (m_w.filterChoice)
        m_w.filterChoice->setVisible(ownFilter);
    if (m_w.filterChoice && ownFilter) {
        if (m_w.globalFilter)
            m_w.globalFilter->setChecked(!item->body->customFilterEnable);
        if (m_w.customFilter)
            m_w.customFilter->setChecked(item->body->customFilterEnable);
        if (m_w.filterEditor)
            m_w.filterEditor->SetObjectFilter(item->body->customFilter);
    }
    if (m_pDialog) {
        // The dialog is handed addresses inside this item's body. When an item is replaced,
        // ShowRule has to run for the new one so that the dialog no longer refers to the freed
        // body.
        m_pDialog->SetRuleParamInfo(item->capsIndex, qulonglong(item->ruleType),
                                    qint64(reinterpret_cast<quintptr>(item->body.get())));
        m_pDialog->SetTimeSections(item->body->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
        m_pDialog->SetAlarmMessage(&item->body->eventHandler);
    }
}

// --- the user's edits -------------------------------------------------------------

void KapRuleTable::AddRule()
{
    if (!m_w.table)
        return;
    if (m_w.shapes && m_w.shapes->IsCurShapeDrawing()) {
        Warn(Text("Please complete drawing!"));
        return;
    }
    if (!m_w.typeCombo || m_w.typeCombo->count() == 0 || (m_cat.mayAddRule && !m_cat.mayAddRule()))
        return;
    if (m_w.table->rowCount() >= MaxRules()) {
        Warn(Text("Outrun max rule number!"));
        return;
    }
    // The current rule's name is checked before another rule is added.
    if (const QString refusal = NameRefusal(m_w.table->currentRow()); !refusal.isEmpty()) {
        Warn(refusal);
        return;
    }
    int index = FirstAddableRuleType();
    // The box's item data is a capability index, so it can be used like the result of
    // FirstAddableRuleType.
    if (m_cat.addsSelectedType && m_w.typeCombo->currentIndex() >= 0)
        index = m_w.typeCombo->currentData().toInt();
    if (index < 0)
        return;
    if (AddRuleRow(m_pScene->ruleCaps[index].ruleType, nullptr, index)) {
        const int row = m_w.table->rowCount() - 1;
        SelectRow(row);
        ShowRow(row);
        StartFirstShape(ItemAt(row));
        emit RulesEdited();
    }
}

void KapRuleTable::OnDeleteRow(int row)
{
    DeleteRule(row);
}

// Removes a row and its rule, except the last remaining one. The item leaves the vectors before
// the table row goes, and is freed last, when no row refers to it any more.
void KapRuleTable::DeleteRule(int row)
{
    if (!m_w.table || row < 0 || row >= m_w.table->rowCount())
        return;
    if (m_w.table->rowCount() <= 1) {
        Warn(Text("It must include one rule at least!"));
        return;
    }
    KapRuleItem* item = ItemAt(row);
    const bool checks = m_bChecksLive;
    // Removing the current row makes the table choose another one; the name and drawing checks
    // must not hold up that change.
    m_bChecksLive = false;
    if (item) {
        CountRule(item->capsIndex, -1);
        ReleaseShapesOf(item);
    }
    QRuleItemWidget* widget = nullptr;
    if (row < m_rowItems.size()) {
        m_rowItems.removeAt(row);
        widget = m_rowWidgets.takeAt(row);
    }
    if (m_bRowsPlaced)
        m_w.table->removeCellWidget(row, 0);
    delete widget;
    m_w.table->removeRow(row);
    // Later rows moved up by one: after row 1 of 4 is deleted, the widgets of rows 2 and 3 get the
    // indexes 1 and 2.
    for (int r = row; r < m_rowWidgets.size(); ++r)
        if (m_rowWidgets[r])
            m_rowWidgets[r]->SetIndex(r);
    FreeItem(item);
    if (KapRuleItem* current = CurrentItem()) {
        FillRuleTypeCombo(current->capsIndex);
        // An empty editor means the deleted rule was on show, or that the change signal during
        // removal found no item. If the current rule's shapes are still there, they are left
        // alone.
        if (m_w.shapes && m_w.shapes->GetShapeCount() == 0)
            ShowRule(current);
    }
    m_bChecksLive = checks;
}

// One match is enough to empty the whole editor, since it holds the shapes of one rule at a time.
// Shapes of a different rule stay, so deleting a row that is not current does not disturb the
// view.
void KapRuleTable::ReleaseShapesOf(const KapRuleItem* item)
{
    if (!m_w.shapes)
        return;
    for (QIShapeBase* shape : std::as_const(item->shapes))
        if (m_w.shapes->ContainsShape(shape)) {
            m_w.shapes->ClearShapes();
            return;
        }
}

void KapRuleTable::FreeItem(KapRuleItem* item)
{
    if (!item)
        return;
    // The editor must let go of the shapes before the item that lists them is deleted.
    ReleaseShapesOf(item);
    delete item;
}

// Shows the newly current rule, or sends the user back to the previous row if that one has an
// unfinished drawing or a refused name. Going from row 2 to row 4 with an empty name on row 2
// warns and makes row 2 current again; the nested signal is swallowed and row 2 stays on show. A
// move within the same row is ignored.
void KapRuleTable::CurrentCellChanged(int row, int previousRow)
{
    if (!m_bReady || row == previousRow)
        return;
    // The flag works once: it swallows one change, the one the code itself caused, and is live
    // again afterwards.
    if (!m_bCellChangeLive) {
        m_bCellChangeLive = true;
        return;
    }
    if (row >= 0 && m_bChecksLive) {
        const QString refusal = m_w.shapes && m_w.shapes->IsCurShapeDrawing() ? Text("Please complete drawing!")
                                                                                : NameRefusal(previousRow);
        if (!refusal.isEmpty()) {
            Warn(refusal);
            m_bCellChangeLive = false;
            m_w.table->setCurrentCell(previousRow, 0);
            // On a mouse press Qt changes the current cell first and the selection after it, so
            // the clicked row would end up highlighted. ItemSelectionChanged uses this flag to put
            // the selection back. It is set after setCurrentCell, so a selection signal from that
            // call does not use it up.
            m_bReselectPending = true;
            return;
        }
    }
    ShowRow(row);
}

void KapRuleTable::ShowRow(int row)
{
    if (m_w.shapes)
        m_w.shapes->ClearShapes();
    KapRuleItem* item = ItemAt(row);
    FillRuleTypeCombo(item ? item->capsIndex : -1);
    ShowRule(item);
}

void KapRuleTable::ItemSelectionChanged()
{
    if (!m_bReady || !m_bReselectPending || !m_w.table)
        return;
    // Cleared first, because setCurrentCell below can change the selection and so enter this
    // method again.
    m_bReselectPending = false;
    m_bCellChangeLive = false;
    const int row = m_w.table->currentRow();
    m_w.table->setCurrentCell(row, 0);
    // The cell is usually current already and then no change signal arrives to reset the flag;
    // left false, it would swallow the user's next move.
    m_bCellChangeLive = true;
}

// Replaces the current row's item with a new one of the chosen type. Name and enable state carry
// over; the other parameters start from the new type's values and the shapes are made anew.
void KapRuleTable::RuleTypeChanged(int index)
{
    if (!m_bTypeBoxLive || !m_w.table || !m_w.typeCombo)
        return;
    const int row = m_w.table->currentRow();
    KapRuleItem* old = ItemAt(row);
    if (!old || index < 0)
        return;
    const int capsIndex = m_w.typeCombo->itemData(index).toInt();
    if (!m_pScene || capsIndex < 0 || capsIndex >= KapGeneralRules::RuleCapsCount(m_pScene))
        return;
    // Taken off before CreateRule adds one for the new type. Changing from entry 0 to entry 2
    // turns counts {1, 0, 0} into {0, 0, 1}.
    CountRule(old->capsIndex, -1);
    KapRuleItem* item = CreateRule(m_pScene->ruleCaps[capsIndex].ruleType, 0, nullptr, capsIndex, true);
    if (!item) {
        // The row keeps its rule, and the counts are as they were.
        CountRule(old->capsIndex, 1);
        FillRuleTypeCombo(old->capsIndex);
        return;
    }
    item->SetName(old->Name());
    item->body->ruleEnable = old->body->ruleEnable;
    // The row points to the new item before the old one is freed, so ItemAt cannot return a
    // deleted item.
    m_rowItems[row] = item;
    if (QRuleItemWidget* widget = m_rowWidgets.value(row))
        widget->SetRuleData(QVariant::fromValue(qint64(reinterpret_cast<quintptr>(item))));
    if (m_w.shapes)
        m_w.shapes->ClearShapes();
    FreeItem(old);
    ShowRule(item);
    StartFirstShape(item);
    emit RulesEdited();
}

void KapRuleTable::StartFirstShape(KapRuleItem* item)
{
    // A new rule's shape is drawn at once (the catalogue's current one, where it names one per type).
    if (!m_w.shapes || !item || item->shapes.isEmpty())
        return;
    QIShapeBase* shape = item->shapes.value(m_cat.currentShapeOf ? m_cat.currentShapeOf(item->ruleType) : 0);
    // A shape that already has points is left as it is; drawing starts just for an empty one.
    if (shape && shape->GetPoints().isEmpty())
        m_w.shapes->StartDrawShape(shape);
}

void KapRuleTable::RedrawRule()
{
    if (m_w.shapes && m_w.shapes->GetCurShape())
        m_w.shapes->StartDrawShape(m_w.shapes->GetCurShape());
}

// Restarts the drawing of the current rule's shapes one after another. The item, its row and its
// parameters stay, unlike with DeleteRule.
void KapRuleTable::ClearRule()
{
    KapRuleItem* item = CurrentItem();
    if (!item || !m_w.shapes)
        return;
    for (QIShapeBase* shape : std::as_const(item->shapes))
        m_w.shapes->StartDrawShape(shape);
}

void KapRuleTable::ConfigRule()
{
    if (!m_pDialog || !CurrentItem())
        return;
    QList<void*> rules;
    // The dialog gets pointers into the live items, collected afresh on each opening since rules
    // may have been added or deleted.
    for (KapRuleItem* item : Items())
        rules << &item->info;
    m_pDialog->SetPasteRules(rules);
    m_pDialog->InitRuleConfig();
    if (m_pDialog->exec() == QDialog::Accepted) {
        // An empty key stands for "read the values from the body", because the dialog may have
        // changed several parameters at once.
        RuleParamChanged(QString(), 0);
        emit RulesEdited();
    }
}

void KapRuleTable::OnParamChanged(qulonglong, QString key, int value)
{
    RuleParamChanged(key, value);
}

// Brings the shapes in line with a changed parameter. For types 2, 287 and 3 the key "nDirection"
// uses the value passed in, an empty key uses the body, and other keys change nothing.
void KapRuleTable::RuleParamChanged(const QString& key, int value)
{
    KapRuleItem* item = CurrentItem();
    if (!item || item->subType != 0)
        return;
    if (!m_cat.directionMarks)
        return;
    QIShapeBase* first = item->shapes.value(0);
    const bool direction = key == QLatin1String("nDirection");
    switch (item->ruleType) {
    case 2: case 287:
        if (direction)
            KapGeneralRules::SetLineDirectionMark(first, value);
        else if (key.isEmpty())
            KapGeneralRules::SetLineDirectionMark(first, item->body->direction);
        break;
    case 3:
        if (direction)
            KapGeneralRules::SetRegionDirectionMark(first, value);
        else if (key.isEmpty())
            KapGeneralRules::SetRegionDirectionMark(first, KapGeneralRules::RegionDirectionOf(*item->body));
        break;
    case 14: {
        const int mode = item->body->detectMode;
        // Type 14 has shapes in detect modes 1 and 3 only. Going from mode 1 to 2 deletes them and
        // going back creates new ones; going from 1 to 3 keeps those that exist. The editor is
        // emptied before the shapes are deleted.
        if (mode != 1 && mode != 3) {
            if (m_w.shapes)
                m_w.shapes->ClearShapes();
            item->DeleteShapes();
        } else if (item->shapes.isEmpty()) {
            item->shapes = KapGeneralRules::CreateShapes(m_w.view, 14, *item->body,
                                                         KapGeneralRules::LimitsOf(m_pCaps, m_pScene));
            if (m_w.shapes) {
                m_w.shapes->ClearShapes();
                m_w.shapes->AddShapes(item->shapes);
                m_w.shapes->SetCurShape(item->shapes.value(0));
            }
        }
        break;
    }
    default:
        break;
    }
}

void KapRuleTable::GlobalFilterClicked()
{
    if (KapRuleItem* item = CurrentItem())
        item->body->customFilterEnable = 0;
}

void KapRuleTable::CustomFilterClicked()
{
    KapRuleItem* item = CurrentItem();
    if (!item)
        return;
    item->body->customFilterEnable = 1;
    if (m_w.filterEditor)
        m_w.filterEditor->ShowObjectFilter();
    if (m_w.stack)
        m_w.stack->setCurrentIndex(1);
}

// The editor's values are stored whichever choice was made; custom sets just the enable flag, so
// choosing the global filter does not lose the rule's own values.
void KapRuleTable::CustomFilterBack(bool custom)
{
    KapRuleItem* item = CurrentItem();
    if (item) {
        item->body->customFilterEnable = custom ? 1 : 0;
        if (m_w.filterEditor)
            m_w.filterEditor->GetObjectFilter(&item->body->customFilter);
    }
    if (m_w.stack)
        m_w.stack->setCurrentIndex(0);
    if (m_w.globalFilter)
        m_w.globalFilter->setChecked(!custom);
    if (m_w.customFilter)
        m_w.customFilter->setChecked(custom);
}

// Stack page 1 means the filter editor is open and may hold values not yet in the body, as
// CustomFilterBack has not run.
void KapRuleTable::StoreCustomFilterIfShown()
{
    if (m_w.stack && m_w.stack->currentIndex() == 1 && m_w.filterEditor)
        if (KapRuleItem* item = CurrentItem())
            m_w.filterEditor->GetObjectFilter(&item->body->customFilter);
}

// --- check, pack, clear --------------------------------------------------------------

bool KapRuleTable::CheckRules(bool hasCalibration, bool silent)
{
    const auto refuse = [this, silent](const char* text) {
        if (!silent)
            Warn(Text(text));
        return false;
    };
    if (m_w.stack && m_w.stack->currentIndex() == 1 && m_w.filterEditor && !m_w.filterEditor->CheckObjectFilter())
        return false;
    if (m_w.shapes && (m_w.shapes->IsCurShapeDrawing() || m_w.shapes->HasDrawingShape()))
        return refuse("Please complete rule drawing!");
    const QList<KapRuleItem*> items = Items();
    for (KapRuleItem* item : items)
        if (item->ruleType == 9 && item->subType == 0 && !hasCalibration)
            return refuse("Move Detection need calibration!");
    if (const char* refusal = NamesRefusal(items))
        return refuse(refusal);
    return true;
}

// Writes the rows in order, with the kept entries put back among them. Shapes and enable states
// reach the bodies here, so a body read earlier may be out of date.
void KapRuleTable::PackRules(KapRuleBuffer* buffer)
{
    if (!buffer)
        return;
    StoreCustomFilterIfShown();
    QList<KapRuleItem*> items;
    // Rows packed elsewhere are skipped, so a position in items is not a row number: with row 1 of
    // 3 skipped, items[1] is row 2.
    QList<int> rows;
    for (int row = 0; row < RowCount(); ++row)
        if (KapRuleItem* item = ItemAt(row); item && !m_cat.IsPackedElsewhere(item->ruleType)) {
            items << item;
            rows << row;
        }
    const KapGeneralRules::ShapeLimits limits = KapGeneralRules::LimitsOf(m_pCaps, m_pScene);
    KapRuleWriter writer;
    int nextKept = 0;
    auto writeKeptUpTo = [&](int shownBefore) {
        // For a record A, X, B with X not shown, X was kept with afterShown 1. At i = 0 nothing is
        // due and A is written; at i = 1 X is written, then B.
        for (; nextKept < m_kept.size() && m_kept[nextKept].afterShown <= shownBefore; ++nextKept)
            writer.Append(m_kept[nextKept].entry);
    };
    for (int i = 0; i < items.size(); ++i) {
        writeKeptUpTo(i);
        KapRuleItem* item = items[i];
        item->body->ruleEnable = IsRowEnabled(rows[i]) ? 1 : 0;
        m_cat.PackShapes(m_w.view, item, limits);
        writer.Append(item->ruleType, *item->body);
    }
    // Entries that followed the last shown rule are written here, as are those of a record with no
    // shown rule.
    writeKeptUpTo(INT_MAX);
    buffer->Assign(writer);
}

void KapRuleTable::ClearRules()
{
    if (m_w.shapes)
        m_w.shapes->ClearShapes();
    if (!m_w.table)
        return;
    // Collected before the rows go, since Items reads both the table and m_rowItems.
    const QList<KapRuleItem*> items = Items();
    const bool checks = m_bChecksLive;
    m_bChecksLive = false;
    // Signals from the disappearing rows are ignored while this is false. It is true afterwards,
    // whatever SetReady had set before.
    m_bReady = false;
    ClearTableRows(m_w.table);   // deletes the rows' widgets once they are in the table
    // Widgets not yet placed have no parent, so clearing the table does not reach them.
    if (!m_bRowsPlaced)
        qDeleteAll(m_rowWidgets);
    m_rowWidgets.clear();
    m_rowItems.clear();
    m_bReady = true;
    m_bChecksLive = checks;
    qDeleteAll(items);
    // Zeroes the counts but keeps their number, so rules can be added again without a Refresh for
    // the same scene.
    m_ruleCounts.fill(0);
}
