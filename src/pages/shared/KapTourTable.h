// The tour of a PTZ dome over its scenes: one row per position, each a
// QTourPosItemWidget with its number, a box of the scenes (in scene-table
// order) and the dwell time (1..1440, new rows 10). Choosing a row, or
// another scene in the current row, makes that scene current through the
// scene table. A stored position whose scene the page does not have keeps
// its scene id and is written back unchanged. Shared by the dome pages.
#pragma once

#include "KapSceneTable.h"

#include <QList>
#include <QObject>
#include <functional>

class QTableWidget;

class KapTourTable : public QObject
{
    Q_OBJECT
public:
    explicit KapTourTable(QObject* parent = nullptr);
    ~KapTourTable() override;

    // The table and the scene table whose scenes the rows list (connected here).
    void SetWidgets(QTableWidget* table, KapSceneTable* scenes, QWidget* messageParent);
    void SetTooManyText(const QString& text) { m_tooMany = text; }
    void SetReady(bool ready) { m_bReady = ready; }

    void Load(const IntelliTrackSceneRecord& record);
    void Pack(IntelliTrackSceneRecord* record) const;
    void Clear();

    // The buttons: a row for the current scene, the current row removed.
    void AddPosition();
    void DeleteCurrent();

    int RowCount() const { return m_rows.size(); }
    QTourPosItemWidget* RowWidget(int row) const;

private:
    struct Row {
        QTourPosItemWidget* widget = nullptr;
        int storedSceneId = 0;     // the record's id, kept while the box shows no scene
    };
    void AppendRow(int sceneId, int time);
    void Renumber();
    void SelectRowQuietly(int row);
    void OnSceneAdded(KapSceneItem* scene);
    void OnSceneRenamed(int index);
    void OnSceneRemoving(int index, int sceneId);
    void OnCurrentSceneChanged(int sceneId);
    void OnRowSceneChanged(int row, int index);
    void OnCurrentCellChanged(int row, int previousRow);
    void OnItemSelectionChanged();
    int FirstRowOf(int sceneId) const;

    QTableWidget* m_table = nullptr;
    KapSceneTable* m_scenes = nullptr;
    QWidget* m_messageParent = nullptr;
    QString m_tooMany;
    QList<Row> m_rows;
    bool m_bReady = true;
    bool m_bSelectLive = true;
    bool m_bReselect = false;
    bool m_bSceneChangeLive = true;
};
