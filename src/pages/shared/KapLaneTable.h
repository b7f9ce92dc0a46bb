// The lanes of a road scene, listed in a one-column table beside their video
// view: each row a lane shape (two boundary lines) with its number, line
// types and directions (a tagLaneParam, the row's data as a 64-bit address),
// edited by the lane parameter editor. Rows and shapes follow each other both
// ways; the table finds and connects its own widgets in a page's form. Lanes and directions of a record beyond what the table edits are kept
// and written back unchanged.
#pragma once

#include "GlobalRecords.h"
#include "KapLaneParam.h"
#include "KapShapeEditor.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "QConfigDialog.h"
class QDrawWidget;
class QIShapeBase;
class QShapeLane;
class QShapeOperator;
class QTableWidget;
class QTableWidgetItem;

class KapLaneTable : public KapShapeEditor
{
    Q_OBJECT
public:
    struct Texts {
        QString laneName;            // "Lane%1" with the number + 1
        QString tooManyLanes;        // refusal past the lane limit
        QString incomplete;          // check message while a lane is unfinished
        QString noLane;              // check message without a lane (empty: no lane is fine)
    };

    explicit KapLaneTable(QObject* parent = nullptr);
    ~KapLaneTable() override;

    void SetWidgets(QTableWidget* table, QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent);
    // The same from the loaded form: the table "m_tblLaneLineWidget" and the
    // view "m_videoWidget_Lane" found by object name, and the table's signals,
    // the buttons "m_btnAddLaneLine", "m_btnRedrawLaneLine",
    // "m_btnDeleteLaneLine", "m_btnLaneConfig" and the editor's current shape
    // connected to this table's handlers.
    void SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent);
    void SetTexts(const Texts& texts) { m_texts = texts; }
    // Lanes and directions per lane the table edits (at most what a record holds).
    void SetLimits(int maxLanes, int maxDirections);
    // The dialog whose lane page edits the current lane (not owned).
    void SetConfigDialog(QConfigDialog* dialog) { m_pDialog = dialog; }
    void SetReady(bool ready) { m_bReady = ready; }
    // Lanes known by their row: labels follow the rows ("Lane%1" with row + 1,
    // renumbered after a delete); a new lane has number 0 and no directions.
    void SetRowNumbering(bool byRow) { m_bByRow = byRow; }
    // The line types a new lane starts with (white solid unless set; 0 for a
    // page that edits the lines only, so a new lane's other fields stay zero).
    void SetNewLaneLineTypes(int left, int right)
    {
        m_nNewLeftType = left;
        m_nNewRightType = right;
    }

    void AddLane();
    void RedrawCurrent();
    void DeleteCurrent();
    void ConfigCurrent();
    void Clear();

    void Show(const AnalyseGlobalRecord& global);
    void Pack(AnalyseGlobalRecord* global) const;
    // silent: no message.
    bool Check(bool silent = false) const;

    int RowCount() const;
    QList<tagLaneParam*> Lanes() const;
    tagLaneParam* LaneAt(int row) const;
    // The lane with this number, or null.
    tagLaneParam* LaneByNumber(int number) const;
    int NextFreeLaneNumber() const;

    // Handlers of the page's slots.
    void CurrentItemChanged(QTableWidgetItem* current, QTableWidgetItem* previous);
    void ItemSelectionChanged();
    void CurrentShapeChanged(QIShapeBase* current);

signals:
    // The current lane changed (null: none).
    void CurrentLaneChanged(tagLaneParam* lane);
    // The lane of this row was deleted (the rows below it moved up by one).
    void LaneRemoved(int row);

private:
    struct Lane {
        tagLaneParam param;
        QTableWidgetItem* item = nullptr;
        QShapeLane* shape = nullptr;
        bool loaded = false;            // made from a record entry
        tagGlobalLaneInfo origin{};           // that entry
        QList<QPoint> shownLeft, shownRight;   // the shape's lines as made from it
    };
    Lane* AddRow(const tagGlobalLaneInfo* entry);
    Lane* LaneOfItem(QTableWidgetItem* item) const;
    void SelectItem(QTableWidgetItem* item);
    void GiveEditorCurrent();
    void RelabelRows();

    QTableWidget* m_table = nullptr;
    QShapeOperator* m_pFollowed = nullptr;    // the editor whose current shape is followed
    QPointer<QConfigDialog> m_pDialog;    // may go before the table
    Texts m_texts;
    int m_nMaxLanes = 8;
    int m_nMaxDirections = 8;
    QList<Lane*> m_lanes;
    QList<tagGlobalLaneInfo> m_kept;          // record lanes past the table's limit
    bool m_bReady = true;
    bool m_bEcho = false;
    bool m_bReselect = false;
    bool m_bByRow = false;
    int m_nNewLeftType = KapLaneLineWhiteSolid;
    int m_nNewRightType = KapLaneLineWhiteSolid;
};
