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

#include <algorithm>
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

    // Geometry. The base keeps one point list (m_lstPoints) that the dot,
    // the line, the region and the rectangle's corners use; a shape with
    // other storage (the lane) overrides these.
    virtual QList<QPoint> GetPoints() const;
    // Drops every point (children too) and waits to be drawn again.
    virtual void ClearPoints();
    virtual void DrawWith(long long hDC, QShapePainter* pPainter, QString* pName, QColor* pColor,
                          int* pLineStyle, int* pPointMark, QRect* pRect);
    virtual void Draw(long long hDC);
    virtual void AddPoint(int x, int y);
    // Out-of-range indexes are ignored.
    virtual void SetPoint(int nIndex, int x, int y);
    virtual void MovePoint(int nIndex, int dx, int dy);
    // Every point; the children are moved by the caller.
    virtual void MoveShape(int dx, int dy);

    // The gesture machine, the same for every shape: a press in eDrawWaiting
    // places the first point, releases fix points (the last one follows the
    // mouse), the point limit or the right button finishes, a drag in
    // eDrawSelected moves a vertex or the whole shape, and a refused click or
    // step leaves the shape as it was. The shapes only describe themselves
    // through the protected hooks below.
    virtual void OnLButtonDown(const QPoint& pt);
    virtual void OnLButtonUp(const QPoint& pt);
    virtual void OnRButtonUp(const QPoint& pt);
    virtual void OnMouseMove(const QPoint& pt);
    virtual void OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset);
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

    // Abandons a drawing under way (eDrawWaiting or eDrawDrawing): the points
    // placed so far go and the state becomes eDrawNone (a drawing ended,
    // 1 -> -1). Any other state is left alone.
    void CancelDrawing();

    // The device points a shape was made from. Remembered with the points the
    // shape has now; while the shape keeps exactly those points it gives the
    // device points back unchanged (the conversion to view pixels and back is
    // lossy, and a load followed by a save must leave the device's texts as
    // they were). Any record point type with x and y serves.
    template <typename P>
    void SetSourcePoints(const P* pPoints, int nCount)
    {
        QList<QPoint> lst;
        for (int i = 0; pPoints && i < nCount; ++i)
            lst.append(QPoint(pPoints[i].x, pPoints[i].y));
        SetSourcePointList(lst);
    }
    // Writes the remembered device points (at most nCapacity, count set) and
    // returns true while the shape is unchanged; false (nothing written) when
    // it was edited or nothing was remembered.
    template <typename P>
    bool GetSourcePoints(P* pPoints, int* pCount, int nCapacity) const
    {
        if (!pPoints || !pCount)
            return false;
        const QList<QPoint> lst = GetSourcePointList();
        if (lst.isEmpty())
            return false;
        const int n = std::min<int>(int(lst.size()), std::max(nCapacity, 0));
        for (int i = 0; i < n; ++i) {
            pPoints[i].x = lst.at(i).x();
            pPoints[i].y = lst.at(i).y();
        }
        *pCount = n;
        return true;
    }
    void SetSourcePointList(const QList<QPoint>& lstDevice);
    // The remembered device points; empty when the shape was edited since.
    QList<QPoint> GetSourcePointList() const;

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

    // What a validity check is asked for.
    enum eCheck {
        eCheckStart,     // the first point was just placed
        eCheckFix,       // a release would fix the point that follows the mouse
        eCheckFinish,    // the right button would end the drawing
        eCheckMove,      // the whole shape was just moved one step
        eCheckReshape,   // one vertex (corner, edge) was just moved one step
    };
    // How a drawing ends (at the point limit or with the right button).
    enum eEnding {
        eEndDropFollower,   // the point following the mouse goes (right button)
        eEndCloseOnFirst,   // the outline is closed by repeating the first point
        eEndKeepFollower,   // the point following the mouse is the last corner
    };

    // The shape's description.
    // Whether the shape's points now pass check c. By default: inside the
    // parent when placing, also inside the limit rectangle when dragging.
    virtual bool IsValid(eCheck c);
    // Points at which drawing ends by itself; 1 finishes at the first press.
    virtual int MaxPoints() const { return 2; }
    // Fixed points needed before the right button may end the drawing.
    virtual int MinPoints() const { return 2; }
    virtual eEnding Ending() const { return eEndDropFollower; }
    // Index of the point that follows the mouse after one more is fixed.
    virtual int NextPointIndex() const { return m_nCurPoint + 1; }
    // Drops the shape's own points (not the children's), keeps the state.
    virtual void ClearOwnPoints();
    // Draws the outline of pts (not empty) with the given values.
    virtual void Paint(QShapePainter& painter, const QList<QPoint>& pts, const QString& name,
                       int pointMark, const QRect& rect);

    // The steps of the machine a shape may replace.
    // A valid release while drawing: fix the point or finish at the limit.
    virtual void FixPoint(const QPoint& pt);
    // After FixPoint appended a point that now follows the mouse.
    virtual void PointFixed(const QPoint&) {}
    // A right release while drawing that passed eCheckFinish.
    virtual void EndByRightButton(const QPoint& pt);
    // Mouse moved without a button while drawing.
    virtual void FollowMouse(const QPoint& pt);
    // One drag step that passed the state and blocking tests: the whole shape
    // when m_nCurPoint is -1, else that vertex.
    virtual void DragElement(const QPoint& ptLast, const QPoint& ptOffset);
    // Moves vertex i of a drag (a region takes its repeated last point along).
    virtual void MoveVertex(int i, int dx, int dy) { MovePoint(i, dx, dy); }

    // Whether pt hits the shape's own outline (index: the vertex, or -1 for
    // the whole shape); the hit test asks the children when it does not.
    virtual bool HitSelf(const QPoint& pt, int* pIndex);
    // The 12 by 12 window around a click (edges included) that catches a
    // vertex, and the closed square around it that catches a segment.
    static QRect HitWindow(const QPoint& pt);
    static QList<QPoint> HitSquare(const QPoint& pt);

    // Helpers of the machine.
    // The parent check of drawing and dragging: no parent, or wholly inside it.
    bool IsInsideParent() { return !m_pParent || GetShapeRelation(m_pParent, this) == 2; }
    // Moves the whole shape and its children by one step, or refuses it.
    bool MoveWhole(int dx, int dy);
    // Applies a step (apply(1)), keeps it when valid() holds, else undoes it
    // (apply(-1)) and blocks the drag until the mouse is back over the element.
    template <typename Apply, typename Check>
    bool TryStep(Apply apply, Check valid)
    {
        apply(1);
        if (valid()) {
            if (!m_bStickyDragBlock)
                m_bDragBlocked = false;
            return true;
        }
        apply(-1);
        m_bDragBlocked = true;
        return false;
    }
    // Whether pt hits this shape at the element being dragged.
    bool IsOverDragged(const QPoint& pt);
    // A child that is part of the shape (a member): DeleteChild and
    // ClearChildren keep it, ClearPoints leaves it in eDrawNone.
    void AddPart(QIShapeBase* pPart);
    bool IsPart(const QIShapeBase* p) const { return m_lstParts.contains(const_cast<QIShapeBase*>(p)); }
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

    QList<QPoint> m_lstPoints;       // the shape's points (see GetPoints)
    QList<QPoint> m_lstDrawPoints;   // copy taken at the start of every Draw
    // A valid drag step leaves m_bDragBlocked as it was (dot, rectangles)
    // instead of clearing it.
    bool m_bStickyDragBlock = false;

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
    QList<QIShapeBase*> m_lstParts;
    QList<QPoint> m_lstSourceDevice;   // device points the shape was made from
    QList<QPoint> m_lstSourceView;     // the shape's points when they were set
    QList<QShapeImitater*> m_lstImitaters;   // guarded by the imitaters' registry lock
};

Q_DECLARE_METATYPE(eDrawState)
Q_DECLARE_METATYPE(QIShapeBase*)

// Registers the shape types that queued signals carry between threads.
void RegisterShapeMetaTypes();
