// Base of the rule shapes drawn over the live video: child tree, name, colour
// and pen, drawing state, limit rectangle, edit permissions, direction marks,
// hit test and the relation test between two shapes.
#pragma once

#include "QShapePainter.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

class QShapeImitater;

enum eDrawState : int {
    eDrawNone = -1,      // idle, not selected
    eDrawWaiting = 0,    // queued for drawing
    eDrawDrawing = 1,    // points being placed
    eDrawFinished = 2,   // drawing completed
    eDrawSelected = 3,   // selected by a click
    eDrawDragging = 4,   // a vertex or the whole shape being dragged
};

class QIShapeBase : public QObject
{
    Q_OBJECT

public:
    // Whether a change of draw state (signal order: new, old) ends a drawing:
    // drawing completed or abandoned (1 -> 2, 1 -> -1), or a drag let go (4 -> 3).
    static bool DrawingEnded(eDrawState now, eDrawState before)
    {
        return (before == eDrawDrawing && (now == eDrawFinished || now == eDrawNone))
            || (before == eDrawDragging && now == eDrawSelected);
    }

    QIShapeBase();
    ~QIShapeBase() override;

    virtual QList<QPoint> GetPoints() const = 0;
    virtual void ClearPoints() = 0;
    virtual void DrawWith(long long hDC, QShapePainter* pPainter, QString* pName, QColor* pColor,
                          int* pLineStyle, int* pPointMark, QRect* pRect);
    virtual void Draw(long long hDC) = 0;
    virtual void AddPoint(int x, int y) = 0;
    virtual void SetPoint(int nIndex, int x, int y) = 0;
    virtual void MovePoint(int nIndex, int dx, int dy) = 0;
    virtual void MoveShape(int dx, int dy) = 0;
    virtual void OnLButtonDown(const QPoint& pt) = 0;
    virtual void OnLButtonUp(const QPoint& pt) = 0;
    virtual void OnRButtonUp(const QPoint& pt) = 0;
    virtual void OnMouseMove(const QPoint& pt) = 0;
    virtual void OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset) = 0;
    virtual bool DeleteChild(QIShapeBase* pChild);
    virtual void ClearChildren();
    virtual QIShapeBase* HitTest(const QPoint& pt, int* pIndex);
    virtual bool IsInLimitRect();
    virtual bool IsChildrenInside();
    virtual bool CheckSiblingRelation();
    virtual bool IsDrawing();

    void SetName(const QString& strName);
    QString GetName() const;
    void SetDrawState(eDrawState eState);
    eDrawState GetDrawState() const { return m_eDrawState; }
    void SetColor(const QColor& clr);
    QColor GetColor() const { return m_clrLine; }
    void SetLineStyle(int nStyle);
    int GetLineStyle() const { return m_nLineStyle; }
    void SetRelation(int nRelation) { m_nRelation = nRelation; }
    int GetRelation() const { return m_nRelation; }
    void SetSiblings(QList<QIShapeBase*>* pSiblings) { m_pSiblings = pSiblings; }
    void SetVisible(bool bVisible);
    bool IsVisible() const { return m_bVisible; }
    void SetDrawSelf(bool bDrawSelf);
    bool IsDrawSelf() const { return m_bDrawSelf; }
    void SetSelectable(bool b) { m_bSelectable = b; }
    void SetMovable(bool b) { m_bMovable = b; }
    void SetPointMovable(bool b) { m_bPointMovable = b; }
    void SetNotifyNoPoint(bool b) { m_bNotifyNoPoint = b; }
    void SetNotifyDrag(bool b) { m_bNotifyDrag = b; }
    void SetCurPointIndex(int nIndex) { m_nCurPoint = nIndex; }
    int GetCurPointIndex() const { return m_nCurPoint; }
    void SetPointMark(int nMark);
    int GetPointMark() const { return m_nPointMark; }
    void SetRegionDirection(int nMode);
    void SetDirection(int nType, int nSegment, const QStringList& lstText);
    int AddChild(QIShapeBase* pChild);
    int DetachChild(QIShapeBase* pChild);
    void SetChildrenVisible(bool bVisible);
    void SetLimitRect(const QRect& rc);
    QRect GetLimitRect() const { return m_rcLimit; }
    int GetChildDepth(QIShapeBase* p);
    bool IsDescendant(QIShapeBase* p);
    QIShapeBase* GetParent() const { return m_pParent; }
    QList<QIShapeBase*> GetChildren() const { return m_lstChildren; }
    int GetChildCount() const { return m_lstChildren.size(); }

    static int GetShapeRelation(QIShapeBase* a, QIShapeBase* b);

    // The lock of the editor that holds this shape (null when none). Every
    // change of the shape takes it, so a drawing pass on another thread never
    // sees a half-made change. Set by the editor for the whole subtree.
    void SetEditLock(std::recursive_mutex* pLock);
    std::recursive_mutex* GetEditLock() const { return m_pEditLock.load(); }

signals:
    void HaveNoPointShape(QIShapeBase* pShape);
    void DrawStateChanged(eDrawState eNew, eDrawState eOld);
    void MouseDragShape(QPoint ptLast, QPoint ptOffset);

protected:
    // The parent check of drawing and dragging: no parent, or wholly inside it.
    bool IsInsideParent() { return !m_pParent || GetShapeRelation(m_pParent, this) == 2; }

    // Holds the editor's lock, when there is one, for the current scope.
    class EditGuard
    {
    public:
        explicit EditGuard(const QIShapeBase* p) : m_pLock(p->m_pEditLock.load())
        {
            if (m_pLock)
                m_pLock->lock();
        }
        ~EditGuard()
        {
            if (m_pLock)
                m_pLock->unlock();
        }
        EditGuard(const EditGuard&) = delete;
        EditGuard& operator=(const EditGuard&) = delete;

    private:
        std::recursive_mutex* m_pLock;
    };

    // The drag step shared by the dot, the line and the region.
    void DragStep(const QPoint& ptLast, const QPoint& ptOffset);
    // Whether the current position passes the parent and limit checks.
    bool IsPlacementValid();
    // Clear the points of every child (part of ClearPoints).
    void ClearChildrenPoints();
    // Draw every child (end of Draw).
    void DrawChildren(long long hDC);
    // Emit HaveNoPointShape when notifying is on and pts is empty.
    void NotifyIfNoPoint(const QList<QPoint>& pts);
    // Tells every imitater showing this shape that it is going away, and waits
    // for a drawing of it that is under way. Shapes that draw for imitaters
    // call it first thing in their destructors, while they are still whole.
    void ReleaseImitaters();

    QIShapeBase* m_pParent;
    QList<QIShapeBase*> m_lstChildren;
    QList<QIShapeBase*>* m_pSiblings;
    bool m_bVisible;
    bool m_bDrawSelf;
    QString m_strName;
    QColor m_clrLine;
    int m_nLineStyle;
    eDrawState m_eDrawState;
    int m_nCurPoint;
    QShapePainter m_painter;
    int m_nPointMark;
    QRect m_rcLimit;
    int m_nRelation;
    bool m_bDragBlocked;
    bool m_bSelectable;
    bool m_bMovable;
    bool m_bPointMovable;
    bool m_bNotifyNoPoint;
    bool m_bNotifyDrag;
    int m_nDirection;
    int m_nDirectionSegment;
    int m_nRegionDirection;
    QStringList m_lstSegmentText;

private:
    friend class QShapeImitater;

    std::atomic<std::recursive_mutex*> m_pEditLock;
    QList<QShapeImitater*> m_lstImitaters;   // guarded by the imitaters' registry lock
};

Q_DECLARE_METATYPE(eDrawState)
Q_DECLARE_METATYPE(QIShapeBase*)

// Registers the shape types that queued signals carry between threads.
void RegisterShapeMetaTypes();
