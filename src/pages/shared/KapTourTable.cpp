/*
 * Lists tour positions, each a row widget with a scene and a duration, and keeps the selected
 * position and the scene table's current scene in step both ways. Choosing a row, or another scene
 * in the current one, asks KapSceneTable::SelectRow for the change, and CurrentRow() afterwards
 * tells whether it was accepted. In return the scene table's signals add, rename and remove scenes
 * in the rows and move the selection. m_rows runs parallel to the table's rows, and m_bSelectLive
 * is off while code moves the selection.
 */
#include "KapTourTable.h"

#include "KapMessage.h"

#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

namespace {
constexpr int kNewTime = 10;
constexpr int kMinTime = 1;
constexpr int kMaxTime = 1440;
}  // namespace

KapTourTable::KapTourTable(QObject* parent) : QObject(parent) {}

KapTourTable::~KapTourTable() = default;

void KapTourTable::SetWidgets(QTableWidget* table, KapSceneTable* scenes, QWidget* messageParent)
{
    m_table = table;
    m_scenes = scenes;
    m_messageParent = messageParent;
    if (!m_table || !m_scenes)
        return;
    m_table->setColumnCount(1);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { OnCurrentCellChanged(row, previousRow); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &KapTourTable::OnItemSelectionChanged);
    connect(m_scenes, &KapSceneTable::SceneAdded, this, &KapTourTable::OnSceneAdded);
    connect(m_scenes, &KapSceneTable::SceneRenamed, this, &KapTourTable::OnSceneRenamed);
    connect(m_scenes, &KapSceneTable::SceneRemoving, this, &KapTourTable::OnSceneRemoving);
    connect(m_scenes, &KapSceneTable::CurrentSceneChanged, this,
            [this](int sceneId, int) { OnCurrentSceneChanged(sceneId); });
}

QTourPosItemWidget* KapTourTable::RowWidget(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).widget : nullptr;
}

void KapTourTable::AppendRow(int sceneId, int time)
{
    auto* widget = new QTourPosItemWidget;
    widget->SetDurationRange(kMinTime, kMaxTime);
    for (KapSceneItem* scene : m_scenes->Scenes())
        widget->AddScene(scene);
    widget->SelectSceneById(unsigned(sceneId));
    // AddPosition passes -1, which gives a new row a duration of 10; a loaded time is handed on as
    // stored.
    widget->SetDuration(time < 0 ? kNewTime : time);
    const int row = m_rows.size();
    widget->SetIndex(row);
    widget->SetTourPosText(QString::number(row + 1));
    // Connected only after the scene is selected, so filling the row doesn't come back as the
    // user's choice.
    connect(widget, &QTourPosItemWidget::SceneChanged, this, &KapTourTable::OnRowSceneChanged);
    m_rows.append({widget, sceneId});
    const bool live = m_bSelectLive;
    m_bSelectLive = false;
    m_table->insertRow(row);
    m_table->setCellWidget(row, 0, widget);
    m_bSelectLive = live;
}

// The scene table must be loaded first: a row picks its scene by id from the scenes present now,
// and clearing the scenes later would remove the rows that show them.
void KapTourTable::Load(const IntelliTrackSceneRecord& record)
{
    Clear();
    const int count = std::clamp(int(record.tourNum), 0, KAP_MAX_TOUR_POSITIONS);
    for (int i = 0; i < count; ++i)
        AppendRow(record.tours[i].sceneId, record.tours[i].time);
    OnCurrentSceneChanged(m_scenes->CurrentSceneId());
}

void KapTourTable::Pack(IntelliTrackSceneRecord* record) const
{
    for (tagTourPosition& tour : record->tours)
        tour = tagTourPosition{};
    record->tourNum = 0;
    for (const Row& row : m_rows) {
        if (record->tourNum >= KAP_MAX_TOUR_POSITIONS)
            break;
        tagTourPosition& entry = record->tours[record->tourNum++];
        const tagTourSceneInfo* scene = row.widget->GetCurrentScene();
        // A row without a current scene writes back the id it was created with, so an id such as 7
        // that matches no scene is not lost.
        entry.sceneId = scene ? int32_t(scene->nSceneId) : row.storedSceneId;
        entry.time = row.widget->GetDuration();
    }
}

void KapTourTable::Clear()
{
    m_bSelectLive = false;
    m_rows.clear();
    if (m_table)
        m_table->setRowCount(0);   // deletes the row widgets
    m_bSelectLive = true;
}

void KapTourTable::Renumber()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].widget->SetIndex(i);
        m_rows[i].widget->SetTourPosText(QString::number(i + 1));
    }
}

void KapTourTable::SelectRowQuietly(int row)
{
    const bool live = m_bSelectLive;
    m_bSelectLive = false;
    m_table->setCurrentCell(row, 0);
    m_bSelectLive = live;
}

int KapTourTable::FirstRowOf(int sceneId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const tagTourSceneInfo* scene = m_rows[i].widget->GetCurrentScene();
        if (scene && int(scene->nSceneId) == sceneId)
            return i;
    }
    return -1;
}

void KapTourTable::AddPosition()
{
    if (!m_table || m_scenes->CurrentSceneId() <= 0)
        return;
    if (m_rows.size() >= KAP_MAX_TOUR_POSITIONS) {
        ShowMessageBox(KapMessageWarning, m_tooMany, m_messageParent);
        return;
    }
    AppendRow(m_scenes->CurrentSceneId(), -1);
    SelectRowQuietly(m_rows.size() - 1);
}

void KapTourTable::DeleteCurrent()
{
    const int row = m_table ? m_table->currentRow() : -1;
    if (m_scenes->CurrentSceneId() <= 0 || row < 0 || row >= m_rows.size())
        return;
    // Removing the row must not switch scenes: the selection first goes to
    // another row of the current scene, or none.
    int other = -1;
    // With scene 1 current and rows showing scenes 1, 2, 1, deleting row 0 finds row 2 here;
    // without a match, -1 clears the selection.
    for (int i = 0; i < m_rows.size() && other < 0; ++i) {
        const tagTourSceneInfo* scene = m_rows[i].widget->GetCurrentScene();
        if (i != row && scene && int(scene->nSceneId) == m_scenes->CurrentSceneId())
            other = i;
    }
    SelectRowQuietly(other);
    m_bSelectLive = false;
    m_rows.removeAt(row);
    m_table->removeRow(row);
    m_bSelectLive = true;
    Renumber();
}

// --- the scene table's news ----------------------------------------------------------------

void KapTourTable::OnSceneAdded(KapSceneItem* scene)
{
    for (const Row& row : qAsConst(m_rows)) {
        const QSignalBlocker blocker(row.widget);
        row.widget->AddScene(scene);
    }
}

void KapTourTable::OnSceneRenamed(int index)
{
    for (const Row& row : qAsConst(m_rows))
        row.widget->RefreshSceneText(index);
}

void KapTourTable::OnSceneRemoving(int index, int sceneId)
{
    // Removing a row can move the table's current cell, which would otherwise switch scenes while
    // the scene table is still deleting one.
    m_bSelectLive = false;
    // Rows showing the scene go; the others only lose it from their list. Counting down keeps i
    // valid: of rows on indexes 0, 1, 0, removing index 0 leaves one row, renumbered 1.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (m_rows[i].widget->GetCurrentSceneIndex() == index) {
            m_rows.removeAt(i);
            m_table->removeRow(i);
            continue;
        }
        const QSignalBlocker blocker(m_rows[i].widget);
        m_rows[i].widget->RemoveSceneAt(index);
    }
    m_bSelectLive = true;
    Renumber();
    Q_UNUSED(sceneId)
}

void KapTourTable::OnCurrentSceneChanged(int sceneId)
{
    if (!m_table)
        return;
    const int current = m_table->currentRow();
    const tagTourSceneInfo* shown = RowWidget(current) ? RowWidget(current)->GetCurrentScene() : nullptr;
    // A tour may hold the same scene in several rows, so a row that already shows it keeps the
    // selection instead of losing it to the first one.
    if (shown && int(shown->nSceneId) == sceneId)
        return;
    SelectRowQuietly(FirstRowOf(sceneId));
}

// --- the rows' own changes ---------------------------------------------------------------------

void KapTourTable::OnRowSceneChanged(int row, int index)
{
    // Only the current row steers the scene table; another row can change its scene without making
    // it current.
    if (!m_bReady || !m_bSceneChangeLive || row != m_table->currentRow() || index < 0)
        return;
    // The scene table runs the page's checks of the scene being left.
    m_scenes->SelectRow(index);
    // The leave check may have refused. The row then goes back to the scene that is still current,
    // with the flag off so that this isn't handled as a new choice.
    if (m_scenes->CurrentRow() != index) {
        m_bSceneChangeLive = false;
        m_rows[row].widget->SelectSceneById(unsigned(m_scenes->CurrentSceneId()));
        m_bSceneChangeLive = true;
    }
}

void KapTourTable::OnCurrentCellChanged(int row, int previousRow)
{
    if (!m_bReady || !m_bSelectLive || row == previousRow || row < 0 || row >= m_rows.size())
        return;
    const int index = m_rows[row].widget->GetCurrentSceneIndex();
    // Moving between two rows of the same scene needs no change of scene, and so no check.
    if (index < 0 || index == m_scenes->CurrentRow())
        return;
    m_scenes->SelectRow(index);
    if (m_scenes->CurrentRow() != index) {
        SelectRowQuietly(previousRow);
        // The selection of a mouse press arrives after this signal; the flag has it set back to
        // the restored row.
        m_bReselect = true;
    }
}

void KapTourTable::OnItemSelectionChanged()
{
    if (!m_bReady || !m_bReselect)
        return;
    m_bReselect = false;
    SelectRowQuietly(m_table->currentRow());
}
