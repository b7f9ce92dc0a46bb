/*
 * Keeps a one-column table of radio buttons in step with the rows of a scene table, so that a row
 * number means the same scene in both. Signals of the scene table add, rename and remove rows here
 * and move the current cell, while a row the user picks goes back through SelectRow, which may
 * leave the scene where it was. m_bSelectLive is lowered around the class's own changes to the
 * table, so that they are not taken for the user's. Load expects the rows to be there already.
 */
#include "KapSceneChoice.h"

#include "QRadioItemWidget.h"

#include <QRadioButton>
#include <QTableWidget>

KapSceneChoice::KapSceneChoice(QObject* parent) : QObject(parent)
{
    m_group.setExclusive(true);
}

KapSceneChoice::~KapSceneChoice() = default;

void KapSceneChoice::SetWidgets(QTableWidget* table, KapSceneTable* scenes)
{
    m_table = table;
    m_scenes = scenes;
    if (!m_table || !m_scenes)
        return;
    m_table->setColumnCount(1);
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow, int) { OnCurrentCellChanged(row, previousRow); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &KapSceneChoice::OnItemSelectionChanged);
    connect(m_scenes, &KapSceneTable::SceneAdded, this, &KapSceneChoice::OnSceneAdded);
    connect(m_scenes, &KapSceneTable::SceneRenamed, this, &KapSceneChoice::OnSceneRenamed);
    connect(m_scenes, &KapSceneTable::SceneRemoving, this, &KapSceneChoice::OnSceneRemoving);
    connect(m_scenes, &KapSceneTable::CurrentSceneChanged, this,
            [this](int sceneId, int) { OnCurrentSceneChanged(sceneId); });
}

QRadioItemWidget* KapSceneChoice::RowWidget(int row) const
{
    // cellWidget gives null for a row out of range, so callers may pass the -1 of a failed lookup
    // and test the result.
    return m_table ? dynamic_cast<QRadioItemWidget*>(m_table->cellWidget(row, 0)) : nullptr;
}

void KapSceneChoice::Load(const IntelliTrackSceneRecord& record)
{
    const int row = m_scenes ? m_scenes->RowOfId(record.chosenSceneId) : -1;
    // An id without a row changes nothing: the check stays on the first row, where OnSceneAdded
    // put it.
    if (QRadioItemWidget* widget = RowWidget(row))
        widget->SetChecked(true);
    OnCurrentSceneChanged(m_scenes ? m_scenes->CurrentSceneId() : -1);
}

int KapSceneChoice::ChosenRow() const
{
    for (int row = 0; m_table && row < m_table->rowCount(); ++row)
        if (QRadioItemWidget* widget = RowWidget(row); widget && widget->GetRadioButton()->isChecked())
            return row;
    return -1;
}

void KapSceneChoice::Pack(IntelliTrackSceneRecord* record) const
{
    const KapSceneItem* scene = m_scenes ? m_scenes->SceneAt(ChosenRow()) : nullptr;
    record->chosenSceneId = scene ? int32_t(scene->nSceneId) : 0;
}

void KapSceneChoice::Clear()
{
    if (!m_table)
        return;
    const bool live = m_bSelectLive;
    m_bSelectLive = false;
    // From the last row up: when the chosen row goes, the check moves to row 0, which is removed
    // last.
    while (m_table->rowCount() > 0)
        OnSceneRemoving(m_table->rowCount() - 1, 0);
    m_bSelectLive = live;
}

void KapSceneChoice::OnSceneAdded(KapSceneItem* scene)
{
    auto* widget = new QRadioItemWidget;
    widget->SetText(scene->strSceneName);
    widget->SetData(QVariant::fromValue(qulonglong(reinterpret_cast<quintptr>(scene))));
    m_group.addButton(widget->GetRadioButton());
    const int row = m_table->rowCount();
    const bool live = m_bSelectLive;
    m_bSelectLive = false;
    m_table->insertRow(row);
    m_table->setCellWidget(row, 0, widget);
    m_bSelectLive = live;
    // The first scene is checked at once, so there is a choice even before Load.
    if (row == 0)
        widget->SetChecked(true);
}

void KapSceneChoice::OnSceneRenamed(int row)
{
    const KapSceneItem* scene = m_scenes->SceneAt(row);
    if (QRadioItemWidget* widget = RowWidget(row); widget && scene)
        widget->SetText(scene->strSceneName);
}

void KapSceneChoice::OnSceneRemoving(int row, int)
{
    QRadioItemWidget* widget = RowWidget(row);
    if (!widget)
        return;
    // Removing a row can move the current cell, which must not select another scene.
    const bool live = m_bSelectLive;
    m_bSelectLive = false;
    m_group.removeButton(widget->GetRadioButton());
    m_table->removeCellWidget(row, 0);
    m_table->removeRow(row);
    // With rows 0 to 2 and row 2 chosen, removing row 2 leaves ChosenRow at -1, and row 0 takes
    // the check.
    if (m_table->rowCount() > 0 && ChosenRow() < 0)
        RowWidget(0)->SetChecked(true);
    m_bSelectLive = live;
}

void KapSceneChoice::OnCurrentSceneChanged(int sceneId)
{
    if (!m_table)
        return;
    const int row = m_scenes->RowOfId(sceneId);
    if (row < 0)
        return;
    // The scene table has already changed; unguarded, this move would call SelectRow once more.
    const bool live = m_bSelectLive;
    m_bSelectLive = false;
    m_table->setCurrentCell(row, 0);
    m_bSelectLive = live;
}

void KapSceneChoice::OnCurrentCellChanged(int row, int previousRow)
{
    if (!m_bReady || !m_bSelectLive || row == previousRow || row < 0)
        return;
    m_scenes->SelectRow(row);
    // A refused change leaves the scene table where it was: so does the choice.
    if (m_scenes->CurrentRow() != row) {
        // Going back from row 2 to row 0 emits the signal again, with row 0 and previous row 2;
        // the lowered flag stops it there.
        m_bSelectLive = false;
        m_table->setCurrentCell(previousRow, 0);
        m_bSelectLive = true;
        m_bReselect = true;
    }
}

void KapSceneChoice::OnItemSelectionChanged()
{
    if (!m_bReady || !m_bReselect)
        return;
    // Cleared before the cell is set, since that can change the selection and enter this method
    // again. The selection may change after the current cell did, so it is put back here a second
    // time.
    m_bReselect = false;
    m_bSelectLive = false;
    m_table->setCurrentCell(m_table->currentRow(), 0);
    m_bSelectLive = true;
}
