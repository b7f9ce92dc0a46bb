// The scene choice of a dome watching one scene ("SingleScene"): one row per
// scene of the scene table, in its order, each a radio button with the
// scene's name; exactly one scene is chosen (the first when the record names
// none of them). Choosing a row makes its scene current through the scene
// table; the current scene's row follows the scene table.
#pragma once

#include "KapSceneTable.h"

#include <QButtonGroup>
#include <QObject>

class QRadioItemWidget;
class QTableWidget;

class KapSceneChoice : public QObject
{
    Q_OBJECT
public:
    explicit KapSceneChoice(QObject* parent = nullptr);
    ~KapSceneChoice() override;

    void SetWidgets(QTableWidget* table, KapSceneTable* scenes);
    void SetReady(bool ready) { m_bReady = ready; }

    // The chosen scene of the record (after the scene table loaded its rows).
    void Load(const IntelliTrackSceneRecord& record);
    void Pack(IntelliTrackSceneRecord* record) const;
    void Clear();
    // The row whose radio button is checked, or -1.
    int ChosenRow() const;

private:
    void OnSceneAdded(KapSceneItem* scene);
    void OnSceneRenamed(int row);
    void OnSceneRemoving(int row, int sceneId);
    void OnCurrentSceneChanged(int sceneId);
    void OnCurrentCellChanged(int row, int previousRow);
    void OnItemSelectionChanged();
    QRadioItemWidget* RowWidget(int row) const;

    QTableWidget* m_table = nullptr;
    KapSceneTable* m_scenes = nullptr;
    QButtonGroup m_group;
    bool m_bReady = true;
    bool m_bSelectLive = true;
    bool m_bReselect = false;
};
