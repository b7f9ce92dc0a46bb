#include "KapRegionTree.h"

#include "KapFormButtons.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QShapeOperator.h"
#include "QShapeRegion.h"

#include <QTreeWidget>
#include <algorithm>

KapRegionTree::KapRegionTree(QObject* parent) : KapShapeEditor(parent) {}

KapRegionTree::~KapRegionTree()
{
    Clear();
}

void KapRegionTree::SetWidgets(QTreeWidget* tree, QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent)
{
    m_tree = tree;
    SetEditorWidgets(view, shapes, messageParent);
}

void KapRegionTree::SetForm(QWidget* form, QShapeOperator* shapes, QWidget* messageParent)
{
    m_missing.clear();
    auto* tree = KapFormButtons::Find<QTreeWidget>(form, "m_trDetectRegion", &m_missing);
    SetWidgets(tree, KapFormButtons::Find<QDrawWidget>(form, "m_videoWidget_Detect", &m_missing), shapes,
               messageParent);
    m_missing << KapFormButtons::Connect<KapRegionTree>(form, this, {
        {"m_btnAddDetect", &KapRegionTree::AddParent},
        {"m_btnAddExclude", &KapRegionTree::AddChild},
        {"m_btnRedrawDetect", &KapRegionTree::RedrawCurrent},
        {"m_btnDeleteDetect", &KapRegionTree::DeleteCurrent},
    });
    if (tree) {
        connect(tree, &QTreeWidget::currentItemChanged, this, &KapRegionTree::CurrentItemChanged,
                Qt::UniqueConnection);
        connect(tree, &QTreeWidget::itemSelectionChanged, this, &KapRegionTree::ItemSelectionChanged,
                Qt::UniqueConnection);
    }
    // The tree follows the current shape of the editor it was last given.
    if (shapes && shapes != m_pFollowed) {
        if (m_pFollowed)
            disconnect(m_pFollowed, nullptr, this, nullptr);
        connect(shapes, &QShapeOperator::CurShapeChanged, this, &KapRegionTree::CurrentShapeChanged);
        m_pFollowed = shapes;
    }
}

void KapRegionTree::SetLimits(int maxChildren, int maxPoints)
{
    m_nMaxChildren = std::clamp(maxChildren, 0, KAP_MAX_EXCLUDE_REGIONS);
    m_nMaxPoints = std::clamp(maxPoints, 3, KAP_MAX_SHAPE_POINTS);
}

QShapeRegion* KapRegionTree::NewRegion(const tagDevicePoint* points, int count, const QString& name)
{
    const int n = std::clamp(count, 0, KAP_MAX_SHAPE_POINTS);
    QShapeRegion* region = CreateRegionShape(m_view, points, n);
    region->SetSourcePoints(points, n);
    region->SetMaxPointNum(m_nMaxPoints);
    region->SetName(name);
    return region;
}

void KapRegionTree::AddParent()
{
    if (!m_tree || !m_shapes || m_shapes->IsCurShapeDrawing())
        return;
    if (m_pParent) {
        Warn(m_texts.onlyOneParent);
        return;
    }
    m_pParent = NewRegion(nullptr, 0, m_texts.parentName);
    m_shapes->AddShape(m_pParent);
    m_pParentItem = new QTreeWidgetItem(m_tree, QStringList(m_texts.parentName));
    m_bEcho = true;
    m_tree->setCurrentItem(m_pParentItem);
    m_bEcho = false;
    m_shapes->StartDrawShape(m_pParent);
    emit ParentShapeChanged(m_pParent);
}

void KapRegionTree::AddChild()
{
    if (!m_tree || !m_shapes || m_shapes->IsCurShapeDrawing() || !m_pParentItem)
        return;
    if (m_lstChildren.size() >= m_nMaxChildren) {
        Warn(m_texts.tooManyChildren);
        return;
    }
    const QString name = m_texts.childName.arg(m_lstChildren.size() + 1);
    QShapeRegion* child = NewRegion(nullptr, 0, name);
    m_shapes->AddChildShape(m_pParent, child);
    m_lstChildren << child;
    auto* item = new QTreeWidgetItem(m_pParentItem, QStringList(name));
    m_lstChildItems << item;
    m_pParentItem->setExpanded(true);
    m_bEcho = true;
    m_tree->setCurrentItem(item);
    m_bEcho = false;
    m_shapes->StartDrawShape(child);
}

void KapRegionTree::RedrawCurrent()
{
    if (!m_tree || !m_shapes)
        return;
    QTreeWidgetItem* item = m_tree->currentItem();
    if (item && item == m_pParentItem) {
        m_shapes->RemoveChildShapes(m_pParent);
        m_lstChildren.clear();
        qDeleteAll(m_lstChildItems);
        m_lstChildItems.clear();
        m_shapes->StartDrawShape(m_pParent);
    } else if (const int i = m_lstChildItems.indexOf(item); i >= 0) {
        m_shapes->StartDrawShape(m_lstChildren[i]);
    }
}

void KapRegionTree::DeleteCurrent()
{
    if (!m_tree || !m_shapes)
        return;
    QTreeWidgetItem* item = m_tree->currentItem();
    if (item && item == m_pParentItem) {
        emit ParentShapeChanged(nullptr);
        Clear();
    } else if (const int i = m_lstChildItems.indexOf(item); i >= 0) {
        m_shapes->RemoveChildShape(m_pParent, m_lstChildren.takeAt(i));
        delete m_lstChildItems.takeAt(i);
        RenumberChildren();
    }
}

void KapRegionTree::RenumberChildren()
{
    for (int i = 0; i < m_lstChildren.size(); ++i) {
        const QString name = m_texts.childName.arg(i + 1);
        m_lstChildren[i]->SetName(name);
        m_lstChildItems[i]->setText(0, name);
    }
}

void KapRegionTree::Clear()
{
    if (m_pParent) {
        if (m_shapes) {
            m_shapes->RemoveShape(m_pParent);   // deletes it with its children
        } else {
            delete m_pParent;
        }
    }
    m_pParent = nullptr;
    m_lstChildren.clear();
    m_lstChildItems.clear();
    delete m_pParentItem;
    m_pParentItem = nullptr;
}

void KapRegionTree::Show(const tagModuleInfo& module)
{
    Clear();
    if (module.detectRegionPointNum <= 0 || !m_tree || !m_shapes)
        return;
    m_pParent = NewRegion(module.detectRegion, module.detectRegionPointNum, m_texts.parentName);
    m_shapes->AddShape(m_pParent);
    m_pParentItem = new QTreeWidgetItem(m_tree, QStringList(m_texts.parentName));
    const int count = std::clamp(int(module.excludeRegionNum), 0, KAP_MAX_EXCLUDE_REGIONS);
    for (int i = 0; i < count; ++i) {
        const QString name = m_texts.childName.arg(i + 1);
        QShapeRegion* child = NewRegion(module.excludeRegions[i].points, module.excludeRegions[i].pointNum, name);
        m_shapes->AddChildShape(m_pParent, child);
        m_lstChildren << child;
        m_lstChildItems << new QTreeWidgetItem(m_pParentItem, QStringList(name));
    }
    m_bEcho = true;
    m_tree->setCurrentItem(m_pParentItem);
    m_shapes->SetCurShape(m_pParent);
    m_bEcho = false;
    m_tree->expandAll();
}

void KapRegionTree::Pack(tagModuleInfo* module) const
{
    if (!module)
        return;
    int n = 0;
    if (m_pParent)
        if (!m_pParent->GetSourcePoints(module->detectRegion, &n, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(m_view, m_pParent, module->detectRegion, &n, KAP_MAX_SHAPE_POINTS);
    module->detectRegionPointNum = n;
    const int count = std::min<int>(m_lstChildren.size(), KAP_MAX_EXCLUDE_REGIONS);
    for (int i = 0; i < count; ++i) {
        int points = 0;
        if (!m_lstChildren[i]->GetSourcePoints(module->excludeRegions[i].points, &points, KAP_MAX_SHAPE_POINTS))
            ReadRegionPoints(m_view, m_lstChildren[i], module->excludeRegions[i].points, &points, KAP_MAX_SHAPE_POINTS);
        module->excludeRegions[i].pointNum = points;
    }
    for (int i = count; i < KAP_MAX_EXCLUDE_REGIONS; ++i)
        module->excludeRegions[i] = tagExcludeRegion{};
    module->excludeRegionNum = count;
}

bool KapRegionTree::Check(bool silent) const
{
    if (m_shapes && (m_shapes->IsCurShapeDrawing() || m_shapes->HasDrawingShape())) {
        if (!silent)
            Warn(m_texts.incomplete);
        return false;
    }
    return true;
}

QTreeWidgetItem* KapRegionTree::ItemOf(QIShapeBase* shape) const
{
    if (shape && shape == m_pParent)
        return m_pParentItem;
    const int i = m_lstChildren.indexOf(static_cast<QShapeRegion*>(shape));
    return i >= 0 ? m_lstChildItems[i] : nullptr;
}

void KapRegionTree::CurrentItemChanged(QTreeWidgetItem* current)
{
    if (!m_bReady || m_bEcho || !m_shapes || m_shapes->IsCurShapeDrawing())
        return;
    QIShapeBase* shape = nullptr;
    if (current == m_pParentItem)
        shape = m_pParent;
    else if (const int i = m_lstChildItems.indexOf(current); i >= 0)
        shape = m_lstChildren[i];
    m_bEcho = true;
    m_shapes->SetCurShape(shape);
    m_bEcho = false;
}

void KapRegionTree::CurrentShapeChanged(QIShapeBase* current)
{
    if (m_bEcho || !m_tree)
        return;
    m_bEcho = true;
    m_tree->setCurrentItem(ItemOf(current));
    m_bEcho = false;
}

void KapRegionTree::ItemSelectionChanged()
{
    if (m_bKeepSelection && m_bReady && m_tree && m_tree->selectedItems().isEmpty() && m_tree->currentItem())
        m_tree->currentItem()->setSelected(true);
}
