/*
 * Edits lanes as table rows, each tied to a Lane that holds the parameters, the drawn shape and,
 * if it was loaded, the original record entry. Show makes rows from a record, and Pack rebuilds
 * the record's lanes in row order, laying the edited values over the originals. The current row
 * and the shape editor's current shape follow each other through signals: m_bEcho keeps one change
 * from bouncing back, and m_bReady silences the table's handlers while rows are removed. The table
 * must be set before Show, which does nothing without one.
 */
#include "KapLaneTable.h"

#include "KapFormButtons.h"
#include "KapRecordText.h"
#include "KapMessage.h"
#include "QConfigDialog.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapUiLoader.h"
#include "QLaneParamConfigWidget.h"
#include "QShapeLane.h"
#include "QShapeOperator.h"

#include <QTableWidget>
#include <algorithm>
#include <cstring>

KapLaneTable::KapLaneTable(QObject* parent) : KapShapeEditor(parent) {}

KapLaneTable::~KapLaneTable()
{
    Clear();
}

void KapLaneTable::SetWidgets(QTableWidget* table, QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent)
{
    m_table = table;
    SetEditorWidgets(view, shapes, messageParent);
}

void KapLaneTable::SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent)
{
    const auto find = FormChildFinder(form);
    QTableWidget* table = nullptr;
    QDrawWidget* view = nullptr;
    find(table, "m_tblLaneLineWidget");
    find(view, "m_videoWidget_Lane");
    SetWidgets(table, view, shapes, messageParent);
    if (table) {
        connect(table, &QTableWidget::currentItemChanged, this, &KapLaneTable::CurrentItemChanged,
                Qt::UniqueConnection);
        connect(table, &QTableWidget::itemSelectionChanged, this, &KapLaneTable::ItemSelectionChanged,
                Qt::UniqueConnection);
    }
    KapFormButtons::Connect<KapLaneTable>(form, this, {
        {"m_btnAddLaneLine", &KapLaneTable::AddLane},
        {"m_btnRedrawLaneLine", &KapLaneTable::RedrawCurrent},
        {"m_btnDeleteLaneLine", &KapLaneTable::DeleteCurrent},
        {"m_btnLaneConfig", &KapLaneTable::ConfigCurrent},
    });
    // This connection is made without Qt::UniqueConnection, so m_pFollowed guards against a second
    // one when the form is set again. A replaced operator is disconnected, so that its shapes no
    // longer move the current row.
    if (shapes && shapes != m_pFollowed) {
        if (m_pFollowed)
            disconnect(m_pFollowed, nullptr, this, nullptr);
        connect(shapes, &QShapeOperator::CurShapeChanged, this, &KapLaneTable::CurrentShapeChanged);
        m_pFollowed = shapes;
    }
}

void KapLaneTable::SetLimits(int maxLanes, int maxDirections)
{
    // Set the limits before Show, which uses this one to decide which lanes become rows. At least
    // 1 is kept, and no more than the record has room for.
    m_nMaxLanes = std::clamp(maxLanes, 1, KAP_MAX_LANES);
    m_nMaxDirections = std::clamp(maxDirections, 1, KAP_MAX_LANE_DIRECTIONS);
}

int KapLaneTable::RowCount() const
{
    return m_table ? m_table->rowCount() : 0;
}

KapLaneTable::Lane* KapLaneTable::LaneOfItem(QTableWidgetItem* item) const
{
    if (!item)
        return nullptr;
    // The item holds the address of its lane's parameters as a number. It is only compared with
    // the lanes in the list and not dereferenced here, so a value that belongs to none of them
    // gives null.
    auto* param = reinterpret_cast<tagLaneParam*>(item->data(Qt::UserRole).toLongLong());
    for (Lane* lane : m_lanes)
        if (&lane->param == param)
            return lane;
    return nullptr;
}

tagLaneParam* KapLaneTable::LaneAt(int row) const
{
    Lane* lane = m_table ? LaneOfItem(m_table->item(row, 0)) : nullptr;
    return lane ? &lane->param : nullptr;
}

QList<tagLaneParam*> KapLaneTable::Lanes() const
{
    QList<tagLaneParam*> lanes;
    for (int row = 0; row < RowCount(); ++row)
        if (tagLaneParam* lane = LaneAt(row))
            lanes << lane;
    return lanes;
}

tagLaneParam* KapLaneTable::LaneByNumber(int number) const
{
    // If two lanes have the same number, the upper row wins.
    for (tagLaneParam* lane : Lanes())
        if (lane->nLaneNumber == number)
            return lane;
    return nullptr;
}

int KapLaneTable::NextFreeLaneNumber() const
{
    // Finds the lowest gap: with 0, 1 and 3 in use the result is 2. Numbers outside the limit are
    // ignored, and -1 means that all are taken.
    QList<bool> used(m_nMaxLanes, false);
    for (const tagLaneParam* lane : Lanes())
        if (lane->nLaneNumber >= 0 && lane->nLaneNumber < m_nMaxLanes)
            used[lane->nLaneNumber] = true;
    for (int n = 0; n < m_nMaxLanes; ++n)
        if (!used[n])
            return n;
    return -1;
}

void KapLaneTable::SelectItem(QTableWidgetItem* item)
{
    // The flag makes CurrentItemChanged return at once, so callers must update the shape editor
    // and the parameter editor themselves where that is needed.
    m_bEcho = true;
    m_table->setCurrentItem(item);
    m_bEcho = false;
}

KapLaneTable::Lane* KapLaneTable::AddRow(const tagGlobalLaneInfo* entry)
{
    auto* lane = new Lane;
    tagLaneParam& p = lane->param;
    if (entry) {
        lane->loaded = true;
        // The whole entry is kept so that Pack can give back fields this table does not edit.
        lane->origin = *entry;
        p.nLaneNumber = entry->number;
        p.nLeftLineType = entry->leftLineType;
        p.nRightLineType = entry->rightLineType;
        // Directions past the editor's limit are not shown; they stay in origin, from where Pack
        // appends them.
        const int directions = std::clamp(int(entry->directionNum), 0, m_nMaxDirections);
        for (int i = 0; i < directions; ++i)
            p.lstDirections << KapRecordText::fieldText(entry->directions[i], KAP_RULE_NAME_LEN);
        p.nDriveDirection = entry->driveDirection;
        p.strUpGoing = KapRecordText::fieldText(entry->upGoing, KAP_LANE_UPGOING_LEN);
        p.strDownGoing = KapRecordText::fieldText(entry->downGoing, KAP_LANE_DOWNGOING_LEN);
        lane->shape = CreateLaneShape(m_view, entry->leftLine, std::clamp(int(entry->leftLineNum), 0, KAP_MAX_SHAPE_POINTS),
                                      entry->rightLine, std::clamp(int(entry->rightLineNum), 0, KAP_MAX_SHAPE_POINTS));
        // The lines as first shown are what Pack compares with to find out whether the user
        // changed them.
        lane->shownLeft = lane->shape->GetLeftLine();
        lane->shownRight = lane->shape->GetRightLine();
    } else if (m_bByRow) {
        p.nLeftLineType = m_nNewLeftType;
        p.nRightLineType = m_nNewRightType;
        lane->shape = new QShapeLane;
    } else {
        p.nLeftLineType = m_nNewLeftType;
        p.nRightLineType = m_nNewRightType;
        // The new lane has no row yet, so its own default number does not count as used.
        p.nLaneNumber = NextFreeLaneNumber();
        p.lstDirections = QStringList{QStringLiteral("Straight")};
        lane->shape = new QShapeLane;
    }
    p.pLaneShape = lane->shape;
    // The row is inserted further down, so rowCount is still the new row's index: with two rows
    // present the label number is 3. In the other mode lane number 2 also gives 3.
    const QString name = m_texts.laneName.arg((m_bByRow ? m_table->rowCount() : p.nLaneNumber) + 1);
    lane->shape->SetName(name);
    m_lanes << lane;
    if (m_shapes)
        m_shapes->AddShape(lane->shape);
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    lane->item = new QTableWidgetItem(name);
    lane->item->setData(Qt::UserRole, QVariant::fromValue(qint64(reinterpret_cast<quintptr>(&lane->param))));
    m_table->setItem(row, 0, lane->item);
    SelectItem(lane->item);
    if (m_shapes)
        m_shapes->SetCurShape(lane->shape);
    GiveEditorCurrent();
    return lane;
}

void KapLaneTable::GiveEditorCurrent()
{
    Lane* current = m_table ? LaneOfItem(m_table->currentItem()) : nullptr;
    // Sent before the dialog is looked for, so listeners learn of the current lane even when there
    // is no dialog. Null means that no lane is current.
    emit CurrentLaneChanged(current ? &current->param : nullptr);
    if (!m_pDialog)
        return;
    auto* editor = qobject_cast<QLaneParamConfigWidget*>(m_pDialog->GetConfigWidget(1));
    if (!editor)
        return;
    Lane* lane = m_table ? LaneOfItem(m_table->currentItem()) : nullptr;
    editor->SetLaneParam(lane ? &lane->param : nullptr);
    editor->SetLaneList(Lanes());
}

void KapLaneTable::AddLane()
{
    // A drawing in progress must end first, because adding a row would make another shape current.
    if (!m_table || !m_shapes || m_shapes->IsCurShapeDrawing())
        return;
    // Only rows count here; lanes that Show put aside in m_kept do not.
    if (m_table->rowCount() >= m_nMaxLanes) {
        Warn(m_texts.tooManyLanes);
        return;
    }
    Lane* lane = AddRow(nullptr);
    m_shapes->StartDrawShape(lane->shape);
}

void KapLaneTable::RedrawCurrent()
{
    if (m_shapes && m_shapes->GetCurShape())
        m_shapes->StartDrawShape(m_shapes->GetCurShape());
}

void KapLaneTable::DeleteCurrent()
{
    if (!m_table)
        return;
    Lane* lane = LaneOfItem(m_table->currentItem());
    if (!lane)
        return;
    // The old value is restored at the end instead of true, as the caller may already have
    // switched the handlers off. Without this, removeRow would move the current row and run
    // CurrentItemChanged in the middle of the removal.
    const bool ready = m_bReady;
    m_bReady = false;
    const int row = m_table->row(lane->item);
    m_table->removeRow(row);
    m_lanes.removeOne(lane);
    // The editor deletes a shape it removes.
    if (!m_shapes || !m_shapes->RemoveShape(lane->shape))
        delete lane->shape;
    delete lane;
    if (m_bByRow)
        RelabelRows();
    // The row is the index the lane had; by now the table no longer holds it, and the remaining
    // rows have their new labels.
    emit LaneRemoved(row);
    m_bReady = ready;
    // Makes up for the change of current row that was silenced above, so the shape editor and the
    // parameter editor move on to the new current lane.
    CurrentItemChanged(m_table->currentItem(), nullptr);
}

void KapLaneTable::RelabelRows()
{
    // Labels follow the position, so after the second of three lanes is deleted the former third
    // is labelled 2.
    for (int row = 0; row < RowCount(); ++row)
        if (Lane* lane = LaneOfItem(m_table->item(row, 0))) {
            lane->shape->SetName(m_texts.laneName.arg(row + 1));
            lane->item->setText(lane->shape->GetName());
        }
}

void KapLaneTable::ConfigCurrent()
{
    if (!m_table || !m_pDialog)
        return;
    Lane* lane = LaneOfItem(m_table->currentItem());
    if (!lane)
        return;
    // The editor must have the lane before the dialog opens; mode 1 is the same index
    // GiveEditorCurrent uses to find it.
    GiveEditorCurrent();
    m_pDialog->SetConfigMode(1);
    m_pDialog->ShowConfig();
    if (m_pDialog->exec() == QDialog::Accepted)
        lane->item->setText(lane->shape->GetName());
}

void KapLaneTable::Clear()
{
    if (m_shapes)
        m_shapes->ClearShapes();
    if (m_table) {
        const bool ready = m_bReady;
        m_bReady = false;
        m_table->setRowCount(0);
        m_bReady = ready;
    }
    for (Lane* lane : std::as_const(m_lanes)) {
        delete lane->shape;
        delete lane;
    }
    m_lanes.clear();
    m_kept.clear();
    if (m_pDialog)
        if (auto* editor = qobject_cast<QLaneParamConfigWidget*>(m_pDialog->GetConfigWidget(1))) {
            // The editor was given pointers to the lanes' parameters, which are now deleted, so it
            // has to let go of them.
            editor->SetLaneParam(nullptr);
            editor->SetLaneList({});
        }
}

void KapLaneTable::Show(const AnalyseGlobalRecord& global)
{
    if (!m_table)
        return;
    const int count = std::clamp(int(global.laneNum), 0, KAP_MAX_LANES);
    // Rows are added to those already present, so replacing the lanes takes a Clear first. With a
    // limit of 4 and 6 stored lanes, four become rows and two wait in m_kept for Pack.
    for (int i = 0; i < count; ++i) {
        if (i < m_nMaxLanes)
            AddRow(&global.lanes[i]);
        else
            m_kept << global.lanes[i];
    }
    if (m_table->rowCount() > 0) {
        // AddRow leaves the last row current, so the first is chosen again here.
        SelectItem(m_table->item(0, 0));
        if (Lane* lane = LaneOfItem(m_table->item(0, 0)); lane && m_shapes)
            m_shapes->SetCurShape(lane->shape);
        GiveEditorCurrent();
    }
}

void KapLaneTable::Pack(AnalyseGlobalRecord* global) const
{
    if (!global)
        return;
    global->lanes.clear();
    int n = 0;
    for (int row = 0; row < RowCount() && n < KAP_MAX_LANES; ++row) {
        Lane* lane = LaneOfItem(m_table->item(row, 0));
        if (!lane)
            continue;
        tagGlobalLaneInfo& e = global->lanes[n++];
        // Starting from the original entry keeps the fields that are not overwritten below.
        if (lane->loaded)
            e = lane->origin;
        const tagLaneParam& p = lane->param;
        e.number = p.nLaneNumber;
        // Lines the user left as they came go back with the device's own points.
        const bool unchanged = lane->loaded && lane->shape->GetLeftLine() == lane->shownLeft
            && lane->shape->GetRightLine() == lane->shownRight;
        if (!unchanged)
            ReadLaneShape(m_view, lane->shape, e.leftLine, &e.leftLineNum, KAP_MAX_SHAPE_POINTS, e.rightLine,
                          &e.rightLineNum, KAP_MAX_SHAPE_POINTS);
        e.leftLineType = p.nLeftLineType;
        e.rightLineType = p.nRightLineType;
        // The edited directions, then those past the editor's limit as they came.
        tagGlobalLaneInfo directions{};
        int d = 0;
        for (const QString& key : p.lstDirections.mid(0, m_nMaxDirections))
            KapRecordText::copyText(key, directions.directions[d++], KAP_RULE_NAME_LEN);
        // With an editor limit of 2, an original of four directions and one left by the user, the
        // result is that one followed by the original third and fourth, three in all.
        if (lane->loaded)
            for (int i = m_nMaxDirections; i < std::clamp(int(lane->origin.directionNum), 0, KAP_MAX_LANE_DIRECTIONS)
                 && d < KAP_MAX_LANE_DIRECTIONS; ++i)
                std::memcpy(directions.directions[d++], lane->origin.directions[i], KAP_RULE_NAME_LEN);
        // The whole array is replaced, so entries beyond the new count are zero and hold no
        // leftovers from the original.
        std::memcpy(e.directions, directions.directions, sizeof(e.directions));
        e.directionNum = d;
        e.driveDirection = p.nDriveDirection;
        KapRecordText::copyText(p.strUpGoing, e.upGoing, KAP_LANE_UPGOING_LEN);
        KapRecordText::copyText(p.strDownGoing, e.downGoing, KAP_LANE_DOWNGOING_LEN);
    }
    // Rows come first; kept lanes fill what room is left up to KAP_MAX_LANES.
    for (const tagGlobalLaneInfo& kept : m_kept)
        if (n < KAP_MAX_LANES)
            global->lanes[n++] = kept;
    global->laneNum = n;
}

bool KapLaneTable::Check(bool silent) const
{
    auto warn = [this, silent](const QString& text) {
        if (!silent)
            Warn(text);
        // The result is false in silent mode too, so silence drops the message but not the
        // refusal.
        return false;
    };
    if (m_shapes && (m_shapes->IsCurShapeDrawing() || m_shapes->HasDrawingShape()))
        return warn(m_texts.incomplete);
    // An empty noLane text means that a table without lanes is accepted.
    if (RowCount() == 0 && !m_texts.noLane.isEmpty())
        return warn(m_texts.noLane);
    return true;
}

void KapLaneTable::CurrentShapeChanged(QIShapeBase* current)
{
    if (!m_table || m_bEcho)
        return;
    for (Lane* lane : std::as_const(m_lanes))
        if (current && lane->shape == current) {
            SelectItem(lane->item);
            GiveEditorCurrent();
            return;
        }
    // No lane has this shape, or no shape is current, so no row stays current either.
    SelectItem(nullptr);
}

void KapLaneTable::CurrentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous)
{
    if (!m_bReady || m_bEcho || !m_table)
        return;
    if (m_shapes && m_shapes->IsCurShapeDrawing()) {
        // The row may not change while a shape is being drawn, so the previous one is put back. A
        // mouse click can still set the selection after this signal, which is why
        // ItemSelectionChanged is asked to repeat the step.
        SelectItem(previous);
        m_bReselect = true;
        return;
    }
    Lane* lane = LaneOfItem(current);
    if (m_shapes) {
        // Setting the shape can signal CurrentShapeChanged, which would select the row again; the
        // flag makes it return.
        m_bEcho = true;
        m_shapes->SetCurShape(lane ? lane->shape : nullptr);
        m_bEcho = false;
    }
    GiveEditorCurrent();
}

void KapLaneTable::ItemSelectionChanged()
{
    if (!m_bReady || !m_bReselect || !m_table)
        return;
    // Cleared before SelectItem, because that can change the selection and enter this handler
    // again.
    m_bReselect = false;
    if (QTableWidgetItem* item = m_table->currentItem())
        SelectItem(item);
}
