// One region with child regions inside it, listed in a tree beside its video
// view: the detect region and its exclude regions of a scene (and any page
// built the same way). Tree items and shapes follow each other both ways;
// the tree finds and connects its own widgets in a page's form.
#pragma once

#include "KapShapeEditor.h"
#include "QShapeRegion.h"
#include "RuleRecords.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QDrawWidget;
class QIShapeBase;
class QShapeOperator;
class QTreeWidget;
class QTreeWidgetItem;

class KapRegionTree : public KapShapeEditor
{
    Q_OBJECT
public:
    struct Texts {
        QString parentName;          // "Detect Region"
        QString childName;           // "Exclude Region%1"
        QString onlyOneParent;       // refusal of a second parent region
        QString tooManyChildren;     // refusal past the child limit
        QString incomplete;          // check message while a region is unfinished
    };

    explicit KapRegionTree(QObject* parent = nullptr);
    ~KapRegionTree() override;

    void SetWidgets(QTreeWidget* tree, QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent);
    // The same from the loaded form: the tree "m_trDetectRegion" and the view
    // "m_videoWidget_Detect" found by object name, and the tree's signals, the
    // buttons "m_btnAddDetect", "m_btnAddExclude", "m_btnRedrawDetect",
    // "m_btnDeleteDetect" and the editor's current shape connected to this
    // tree's handlers (once per form).
    void SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent);
    // The names of the widgets above that the last form lacked.
    QStringList MissingFormWidgets() const { return m_missing; }
    bool IsValid() const { return m_tree && m_view; }
    // While not ready (a page filling itself) the tree's selection is not followed.
    void SetReady(bool ready) { m_bReady = ready; }
    // Clearing the selection leaves the current item selected.
    void SetKeepsSelection(bool keeps) { m_bKeepSelection = keeps; }
    void SetTexts(const Texts& texts) { m_texts = texts; }
    // Child limit (the device's, capped to what a record holds) and point limit.
    void SetLimits(int maxChildren, int maxPoints);

    void AddParent();
    void AddChild();
    void RedrawCurrent();
    void DeleteCurrent();
    void Clear();

    // From / into a module's region fields.
    void Show(const tagModuleInfo& module);
    void Pack(tagModuleInfo* module) const;
    bool Check(bool silent = false) const;     // false (with the warning unless silent) while a region is unfinished

    QIShapeBase* ParentShape() const { return m_pParent; }
    int ChildCount() const { return m_lstChildren.size(); }

    void CurrentItemChanged(QTreeWidgetItem* current);
    void CurrentShapeChanged(QIShapeBase* current);

signals:
    // The parent region was added (the new shape) or is about to go (null).
    void ParentShapeChanged(QIShapeBase* parent);

private:
    void ItemSelectionChanged();

    QShapeRegion* NewRegion(const tagDevicePoint* points, int count, const QString& name);
    void RenumberChildren();
    QTreeWidgetItem* ItemOf(QIShapeBase* shape) const;

    QTreeWidget* m_tree = nullptr;
    Texts m_texts;
    int m_nMaxChildren = 0;
    int m_nMaxPoints = 20;
    QShapeRegion* m_pParent = nullptr;
    QTreeWidgetItem* m_pParentItem = nullptr;
    QList<QShapeRegion*> m_lstChildren;
    QList<QTreeWidgetItem*> m_lstChildItems;
    QShapeOperator* m_pFollowed = nullptr;    // the editor whose current shape is followed
    QStringList m_missing;
    bool m_bEcho = false;   // a selection the tree makes itself
    bool m_bReady = true;
    bool m_bKeepSelection = false;
};
