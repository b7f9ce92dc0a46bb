/*
 * Holds the points, state and child tree of a drawable shape and turns mouse events into edits.
 * Drawing by hand goes from waiting through drawing to finished; a selected shape turns to
 * dragging with the first drag step and back to selected on release. Steps are checked with
 * IsValid, which looks at the parent and the limit rectangle. Draw walks the same tree on the
 * render thread, so editing and drawing both take an EditGuard, and SetEditLock hands one lock to
 * the whole tree.
 */
#include "QIShapeBase.h"

#include "QShapeImitater.h"
#include "ShapeGeometry.h"

#include <mutex>
#include <utility>

// Queued connections can carry these types as signal arguments only once they are registered. The
// first shape built does it, and call_once keeps it to one time even with several threads.
void RegisterShapeMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<eDrawState>("eDrawState");
        qRegisterMetaType<QIShapeBase*>("QIShapeBase*");
    });
}

QIShapeBase::QIShapeBase()
    : QObject(nullptr),
      m_pParent(nullptr),
      m_pSiblings(nullptr),
      m_bVisible(true),
      m_bDrawSelf(true),
      m_clrLine(0, 125, 255, 255),
      m_nLineStyle(1),
      m_eDrawState(eDrawNone),
      m_nCurPoint(0),
      m_nPointMark(0),
      m_nRelation(-1),
      m_bDragBlocked(false),
      m_bSelectable(true),
      m_bMovable(true),
      m_bPointMovable(true),
      m_bNotifyNoPoint(true),
      m_bNotifyDrag(false),
      m_nDirection(0),
      m_nDirectionSegment(0),
      m_nRegionDirection(0),
      m_pEditLock(nullptr)
{
    RegisterShapeMetaTypes();
    m_painter.SetPen(2, m_clrLine, m_nLineStyle);
    SetLimitRect(QRect(QPoint(0, 0), QPoint(0, 0)));
}

// Children are not deleted here: that is ClearChildren's job.
QIShapeBase::~QIShapeBase()
{
    ReleaseImitaters();
}

void QIShapeBase::ReleaseImitaters()
{
    QShapeImitater::TargetGone(this);
}

void QIShapeBase::DrawWith(long long, QShapePainter*, QString*, QColor*, int*, int*, QRect*) {}

// Takes direct children only: null or a deeper descendant returns false and changes nothing.
bool QIShapeBase::DeleteChild(QIShapeBase* pChild)
{
    EditGuard guard(this);
    if (!pChild || !m_lstChildren.contains(pChild))
        return false;
    m_lstChildren.removeOne(pChild);
    // The destructor does not reach the grandchildren, so without this call they would leak.
    pChild->ClearChildren();
    if (!IsPart(pChild))
        delete pChild;
    return true;
}

// The parts of the shape stay: they are its members.
void QIShapeBase::ClearChildren()
{
    EditGuard guard(this);
    // The loop runs over a copy because it puts the parts back into the emptied m_lstChildren, in
    // their old order.
    const QList<QIShapeBase*> children = m_lstChildren;
    m_lstChildren.clear();
    for (QIShapeBase* child : children) {
        child->ClearChildren();
        if (IsPart(child))
            m_lstChildren.append(child);
        else
            delete child;
    }
}

// A part is in both lists: as a child it is drawn and hit-tested with the shape, while m_lstParts
// lets ClearPoints and CancelDrawing return it to eDrawNone.
void QIShapeBase::AddPart(QIShapeBase* pPart)
{
    AddChild(pPart);
    m_lstParts.append(pPart);
}

// The shape itself wins over its children, and of two overlapping children the one earlier in the
// list wins. On a hit pIndex holds the index of the point, or -1 for a line between points.
QIShapeBase* QIShapeBase::HitTest(const QPoint& pt, int* pIndex)
{
    if (!m_bVisible)
        return nullptr;
    if (pIndex)
        *pIndex = 0;
    if (m_bDrawSelf && HitSelf(pt, pIndex))
        return this;
    // Not hit itself (or a pure container): its children may be.
    for (QIShapeBase* child : m_lstChildren) {
        if (QIShapeBase* hit = child->HitTest(pt, pIndex))
            return hit;
    }
    return nullptr;
}

// Around (100, 100) this window runs from 94 to 105, while HitSquare runs from 94 to 106 and
// repeats its first corner to close the outline.
QRect QIShapeBase::HitWindow(const QPoint& pt)
{
    return QRect(QPoint(pt.x() - 6, pt.y() - 6), QPoint(pt.x() + 5, pt.y() + 5));
}

QList<QPoint> QIShapeBase::HitSquare(const QPoint& pt)
{
    return {QPoint(pt.x() - 6, pt.y() - 6), QPoint(pt.x() + 6, pt.y() - 6),
            QPoint(pt.x() + 6, pt.y() + 6), QPoint(pt.x() - 6, pt.y() + 6),
            QPoint(pt.x() - 6, pt.y() - 6)};
}

// Points are tried before lines: near a corner both match, and the corner must win or it could not
// be dragged on its own.
bool QIShapeBase::HitSelf(const QPoint& pt, int* pIndex)
{
    const QRect window = HitWindow(pt);
    const QList<QPoint> pts = GetPoints();
    for (int i = 0; i < pts.size(); ++i) {
        if (IsPointInRect(pts[i], window)) {
            if (pIndex)
                *pIndex = i;
            return true;
        }
    }
    if (!IsPolylineIntersect(HitSquare(pt), pts))
        return false;
    if (pIndex)
        *pIndex = -1;
    return true;
}

// A shape without points counts as inside.
bool QIShapeBase::IsInLimitRect()
{
    const QList<QPoint> pts = GetPoints();
    for (const QPoint& p : pts) {
        if (!IsPointInRect(p, m_rcLimit))
            return false;
    }
    return true;
}

bool QIShapeBase::IsChildrenInside()
{
    for (QIShapeBase* child : m_lstChildren) {
        // A child still to be drawn has nothing that could lie outside.
        if (child->GetPoints().isEmpty())
            continue;
        if (GetShapeRelation(this, child) != 2)
            return false;
    }
    return true;
}

// m_nRelation is the GetShapeRelation code required towards each sibling, -1 for no requirement. A
// non-empty m_pSiblings list takes the place of the parent's children; a shape with neither
// passes.
bool QIShapeBase::CheckSiblingRelation()
{
    if (m_nRelation == -1)
        return true;
    const QList<QIShapeBase*>* list = m_pSiblings;
    if (!list || list->isEmpty()) {
        if (!m_pParent)
            return true;
        list = &m_pParent->m_lstChildren;
    }
    for (QIShapeBase* shape : *list) {
        if (shape && shape != this && GetShapeRelation(this, shape) != m_nRelation)
            return false;
    }
    return true;
}

// A visible shape that draws itself but has no points counts as being drawn whatever its state. A
// hidden one answers false for its children too.
bool QIShapeBase::IsDrawing()
{
    if (!m_bVisible)
        return false;
    if (m_bDrawSelf
        && (m_eDrawState == eDrawWaiting || m_eDrawState == eDrawDrawing
            || m_eDrawState == eDrawDragging || GetPoints().isEmpty()))
        return true;
    for (QIShapeBase* child : m_lstChildren) {
        if (child->IsDrawing())
            return true;
    }
    return false;
}

void QIShapeBase::SetName(const QString& strName)
{
    EditGuard guard(this);
    m_strName = strName;
}

QString QIShapeBase::GetName() const
{
    EditGuard guard(this);
    return m_strName;
}

// A refused selection returns without a signal. Otherwise the signal is sent even when the state
// stays the same, and after the inner guard has ended.
void QIShapeBase::SetDrawState(eDrawState eState)
{
    eDrawState old;
    {
        EditGuard guard(this);
        if (eState == eDrawSelected && !m_bSelectable)
            return;
        // Overwrites a value given by SetPointMark with each accepted state.
        m_nPointMark = (eState == eDrawSelected || eState == eDrawDragging) ? 1 : 0;
        old = m_eDrawState;
        m_eDrawState = eState;
    }
    emit DrawStateChanged(eState, old);
}

void QIShapeBase::SetColor(const QColor& clr)
{
    EditGuard guard(this);
    m_clrLine = clr;
    // The painter keeps its own pen, so a new color or style has to be passed on to it.
    m_painter.SetPen(2, m_clrLine, m_nLineStyle);
}

void QIShapeBase::SetLineStyle(int nStyle)
{
    EditGuard guard(this);
    m_nLineStyle = nStyle;
    m_painter.SetPen(2, m_clrLine, m_nLineStyle);
}

void QIShapeBase::SetVisible(bool bVisible)
{
    EditGuard guard(this);
    m_bVisible = bVisible;
}

void QIShapeBase::SetDrawSelf(bool bDrawSelf)
{
    EditGuard guard(this);
    m_bDrawSelf = bDrawSelf;
}

void QIShapeBase::SetPointMark(int nMark)
{
    EditGuard guard(this);
    m_nPointMark = nMark;
}

void QIShapeBase::SetRegionDirection(int nMode)
{
    EditGuard guard(this);
    m_nRegionDirection = nMode;
}

void QIShapeBase::SetDirection(int nType, int nSegment, const QStringList& lstText)
{
    EditGuard guard(this);
    m_nDirection = nType;
    m_nDirectionSegment = nSegment;
    m_lstSegmentText = lstText;
}

// Returns the child's index, 0 for the first, or -1 for null. The child and its subtree take over
// this shape's lock and limit rectangle, and ClearChildren will delete the child unless it is a
// part.
int QIShapeBase::AddChild(QIShapeBase* pChild)
{
    if (!pChild)
        return -1;
    EditGuard guard(this);
    m_lstChildren.append(pChild);
    pChild->m_pParent = this;
    pChild->SetEditLock(m_pEditLock.load());
    pChild->SetLimitRect(m_rcLimit);
    return m_lstChildren.size() - 1;
}

// The child is not deleted, so it is the caller's to keep. It gives up the lock of the tree it
// leaves but keeps its limit rectangle. Returns 0 when it was not a direct child.
int QIShapeBase::DetachChild(QIShapeBase* pChild)
{
    if (!pChild)
        return 0;
    EditGuard guard(this);
    const int removed = m_lstChildren.removeAll(pChild);
    if (removed > 0) {
        pChild->m_pParent = nullptr;
        pChild->SetEditLock(nullptr);
    }
    return removed;
}

void QIShapeBase::SetChildrenVisible(bool bVisible)
{
    EditGuard guard(this);
    for (QIShapeBase* child : m_lstChildren)
        child->SetVisible(bVisible);
}

void QIShapeBase::SetLimitRect(const QRect& rc)
{
    EditGuard guard(this);
    m_rcLimit = rc;
    for (QIShapeBase* child : m_lstChildren)
        child->SetLimitRect(rc);
}

// Counts levels downwards: this shape is 0, a child 1, a grandchild 2, and -1 means p is not in
// the subtree.
int QIShapeBase::GetChildDepth(QIShapeBase* p)
{
    if (!p)
        return -1;
    if (p == this)
        return 0;
    for (QIShapeBase* child : m_lstChildren) {
        const int depth = child->GetChildDepth(p);
        if (depth >= 0)
            return depth + 1;
    }
    return -1;
}

bool QIShapeBase::IsDescendant(QIShapeBase* p)
{
    if (!p || p == this)
        return false;
    for (QIShapeBase* child : m_lstChildren) {
        if (child == p || child->IsDescendant(p))
            return true;
    }
    return false;
}

// Returns 1 when the outlines meet, 2 when b lies inside a, 3 when a lies inside b, and 0
// otherwise or for null.
int QIShapeBase::GetShapeRelation(QIShapeBase* a, QIShapeBase* b)
{
    if (!a || !b)
        return 0;
    const QList<QPoint> pa = a->GetPoints();
    const QList<QPoint> pb = b->GetPoints();
    // Must come first: all points of one shape can lie inside a concave other while a line still
    // cuts across its notch, and the point tests alone would call that inside.
    if (IsPolylineIntersect(pa, pb))
        return 1;
    auto allInside = [](const QList<QPoint>& pts, const QList<QPoint>& poly) {
        // Without this an empty list would pass the loop and count as inside.
        if (pts.isEmpty())
            return false;
        for (const QPoint& p : pts) {
            if (!IsPointInPolygon(p, poly))
                return false;
        }
        return true;
    };
    if (allInside(pb, pa))
        return 2;
    if (allInside(pa, pb))
        return 3;
    return 0;
}

void QIShapeBase::SetEditLock(std::recursive_mutex* pLock)
{
    m_pEditLock = pLock;
    for (QIShapeBase* child : m_lstChildren)
        child->SetEditLock(pLock);
}

QList<QPoint> QIShapeBase::GetPoints() const
{
    EditGuard guard(this);
    return m_lstPoints;
}

void QIShapeBase::ClearOwnPoints()
{
    m_lstPoints.clear();
}

void QIShapeBase::ClearPoints()
{
    {
        EditGuard guard(this);
        ClearOwnPoints();
        m_nCurPoint = 0;
        ClearChildrenPoints();
        // Must follow ClearChildrenPoints, which has just set the children, parts among them, to
        // eDrawWaiting. Only the shape itself should wait for the mouse, not its parts.
        for (QIShapeBase* part : std::as_const(m_lstParts))
            part->SetDrawState(eDrawNone);
    }
    SetDrawState(eDrawWaiting);
}

void QIShapeBase::AddPoint(int x, int y)
{
    EditGuard guard(this);
    m_lstPoints.append(QPoint(x, y));
}

void QIShapeBase::SetPoint(int nIndex, int x, int y)
{
    EditGuard guard(this);
    if (nIndex >= 0 && nIndex < m_lstPoints.size())
        m_lstPoints[nIndex] = QPoint(x, y);
}

void QIShapeBase::MovePoint(int nIndex, int dx, int dy)
{
    EditGuard guard(this);
    if (nIndex >= 0 && nIndex < m_lstPoints.size())
        m_lstPoints[nIndex] += QPoint(dx, dy);
}

void QIShapeBase::MoveShape(int dx, int dy)
{
    EditGuard guard(this);
    for (QPoint& p : m_lstPoints)
        p += QPoint(dx, dy);
}

void QIShapeBase::Paint(QShapePainter&, const QList<QPoint>&, const QString&, int, const QRect&) {}

// The drawing pass of every shape that keeps its points in the base: it works
// on a copy taken at its start.
void QIShapeBase::Draw(long long hDC)
{
    EditGuard guard(this);
    if (!m_bVisible)
        return;
    m_lstDrawPoints = m_lstPoints;
    // Comes before the m_bDrawSelf test, so a pure container without points is reported too, again
    // in each pass.
    NotifyIfNoPoint(m_lstDrawPoints);
    if (m_bDrawSelf) {
        m_painter.SetDC(hDC);
        if (!m_lstDrawPoints.isEmpty())
            Paint(m_painter, m_lstDrawPoints, m_strName, m_nPointMark, m_rcLimit);
    }
    DrawChildren(hDC);
}

// Starting and fixing a point ask only that the shape fit its parent; moving and reshaping also
// keep its points in the limit rectangle.
bool QIShapeBase::IsValid(eCheck c)
{
    switch (c) {
    case eCheckStart:
    case eCheckFix: return IsInsideParent();
    case eCheckFinish: return true;
    case eCheckMove:
    case eCheckReshape: return IsInsideParent() && IsInLimitRect();
    }
    return false;
}

// A refused start drops the point and stays in eDrawWaiting, so the user can press again
// elsewhere. A one-point shape is finished at once, and the release then adds nothing.
void QIShapeBase::OnLButtonDown(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawWaiting)
        return;
    AddPoint(pt.x(), pt.y());
    if (!IsValid(eCheckStart)) {
        ClearOwnPoints();
        return;
    }
    SetDrawState(MaxPoints() <= 1 ? eDrawFinished : eDrawDrawing);
    m_nCurPoint = 0;
}

void QIShapeBase::OnLButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDragging) {
        SetDrawState(eDrawSelected);
        return;
    }
    if (m_eDrawState != eDrawDrawing || !IsValid(eCheckFix))
        return;
    FixPoint(pt);
}

// m_nCurPoint is the follower, the point that moves with the mouse. Below the maximum it stays
// where it is and a new follower is added at pt. With MaxPoints 3, indexes 0 and 1 add a point and
// index 2 ends the shape.
void QIShapeBase::FixPoint(const QPoint& pt)
{
    if (m_nCurPoint < MaxPoints() - 1) {
        AddPoint(pt.x(), pt.y());
        m_nCurPoint = NextPointIndex();
        PointFixed(pt);
        return;
    }
    if (Ending() != eEndCloseOnFirst) {
        SetDrawState(eDrawFinished);   // the follower stays where it is
        return;
    }
    // Closing adds a copy of the first point; if the closing line is refused, the copy goes and
    // drawing continues.
    m_lstPoints.append(m_lstPoints.first());
    if (IsValid(eCheckFix))
        SetDrawState(eDrawFinished);
    else
        m_lstPoints.removeLast();
}

void QIShapeBase::OnRButtonUp(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState != eDrawDrawing || !IsValid(eCheckFinish))
        return;
    EndByRightButton(pt);
}

// The points before the follower must number at least MinPoints: with MinPoints 3, a click at
// index 2 is ignored and one at index 3 may end the shape.
void QIShapeBase::EndByRightButton(const QPoint& pt)
{
    if (m_nCurPoint < MinPoints())
        return;
    switch (Ending()) {
    case eEndDropFollower:
        if (!m_lstPoints.isEmpty())
            m_lstPoints.removeLast();
        m_nCurPoint -= 1;
        SetDrawState(eDrawFinished);
        break;
    case eEndCloseOnFirst:
        if (m_nCurPoint >= m_lstPoints.size())
            return;
        // Here the follower itself becomes the closing point: A, B, C, follower turns into A, B,
        // C, A. A refusal puts it back under the mouse.
        m_lstPoints[m_nCurPoint] = m_lstPoints.first();
        if (IsValid(eCheckFix))
            SetDrawState(eDrawFinished);
        else
            m_lstPoints[m_nCurPoint] = pt;
        break;
    case eEndKeepFollower:
        SetDrawState(eDrawFinished);
        break;
    }
}

void QIShapeBase::OnMouseMove(const QPoint& pt)
{
    EditGuard guard(this);
    if (m_eDrawState == eDrawDrawing)
        FollowMouse(pt);
}

void QIShapeBase::FollowMouse(const QPoint& pt)
{
    SetPoint(m_nCurPoint, pt.x(), pt.y());
}

void QIShapeBase::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    // The receivers (a ratio cross's bars) run before the step.
    if (m_bNotifyDrag)
        emit MouseDragShape(ptLast, ptOffset);
    EditGuard guard(this);
    // Happens on the first move, not on the press, so a plain click leaves the shape selected.
    if (m_eDrawState == eDrawSelected)
        SetDrawState(eDrawDragging);
    if (m_eDrawState != eDrawDragging)
        return;
    // After a refused step the drag resumes once the mouse is back over the
    // element being dragged.
    if (m_bDragBlocked && !IsOverDragged(ptLast))
        return;
    DragElement(ptLast, ptOffset);
}

bool QIShapeBase::IsOverDragged(const QPoint& pt)
{
    int index = 0;
    // A hit on a child does not count, and the index must match: the dragged point, or -1 for a
    // line when the whole shape moves.
    return HitTest(pt, &index) == this && index == m_nCurPoint;
}

void QIShapeBase::DragElement(const QPoint&, const QPoint& ptOffset)
{
    const int dx = ptOffset.x();
    const int dy = ptOffset.y();
    if (m_nCurPoint == -1) {
        MoveWhole(dx, dy);
        return;
    }
    if (!m_bPointMovable) {
        m_bDragBlocked = false;
        return;
    }
    const int i = m_nCurPoint;
    // The step takes a factor s: with dx 5, 1 moves the point by 5 and -1 takes it back, so one
    // lambda can do and undo.
    TryStep([&](int s) { MoveVertex(i, s * dx, s * dy); }, [this] { return IsValid(eCheckReshape); });
}

bool QIShapeBase::MoveWhole(int dx, int dy)
{
    if (!m_bMovable) {
        m_bDragBlocked = false;
        return false;
    }
    // The children follow only after the shape's own step is accepted, so a refused move leaves
    // them in place.
    if (!TryStep([&](int s) { MoveShape(s * dx, s * dy); }, [this] { return IsValid(eCheckMove); }))
        return false;
    for (QIShapeBase* child : std::as_const(m_lstChildren))
        child->MoveShape(dx, dy);
    return true;
}

// Acts only on a drawing not yet finished; a finished, selected or dragged shape keeps its points.
void QIShapeBase::CancelDrawing()
{
    {
        EditGuard guard(this);
        if (m_eDrawState != eDrawWaiting && m_eDrawState != eDrawDrawing)
            return;
        ClearOwnPoints();
        m_nCurPoint = 0;
        for (QIShapeBase* part : std::as_const(m_lstParts)) {
            part->ClearOwnPoints();
            part->SetDrawState(eDrawNone);
        }
    }
    SetDrawState(eDrawNone);
}

// Call it after the view points are set, because the copy taken here is what GetSourcePointList
// compares with.
void QIShapeBase::SetSourcePointList(const QList<QPoint>& lstDevice)
{
    EditGuard guard(this);
    m_lstSourceDevice = lstDevice;
    m_lstSourceView = lstDevice.isEmpty() ? QList<QPoint>() : GetPoints();
}

// Returns the exact device points while the shape is where it was loaded, and an empty list once
// its points differ. This spares unmoved shapes the rounding: at width 704, QDrawWidget turns
// device x 5 into 0, which would convert back to 0.
QList<QPoint> QIShapeBase::GetSourcePointList() const
{
    EditGuard guard(this);
    if (m_lstSourceDevice.isEmpty() || GetPoints() != m_lstSourceView)
        return QList<QPoint>();
    return m_lstSourceDevice;
}

void QIShapeBase::ClearChildrenPoints()
{
    for (QIShapeBase* child : m_lstChildren)
        child->ClearPoints();
}

void QIShapeBase::DrawChildren(long long hDC)
{
    // Runs on the render thread: a read-only walk never detaches the list.
    for (QIShapeBase* child : std::as_const(m_lstChildren))
        child->Draw(hDC);
}

void QIShapeBase::NotifyIfNoPoint(const QList<QPoint>& pts)
{
    if (m_bNotifyNoPoint && pts.isEmpty())
        emit HaveNoPointShape(this);
}
