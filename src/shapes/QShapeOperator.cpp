/*
 * Routes mouse input and drawing passes to a list of shapes, one of which may be current. The
 * shapes are handed this editor's recursive mutex as their edit lock, and methods here that call
 * one another take it again on the way. A shape without points signals from its drawing pass;
 * ShapeHasNoPoint checks this, and StartDrawShape queues the shape and lets the queue decide which
 * one becomes current and so gets the mouse events. RemoveShape deletes shapes, whereas
 * ClearShapes and the destructor only let them go.
 */
#include "QShapeOperator.h"

#include <chrono>
#include <thread>
#include <utility>

using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

bool IsWaitingOrDrawing(const QIShapeBase* p)
{
    return p && (p->GetDrawState() == eDrawWaiting || p->GetDrawState() == eDrawDrawing);
}

}  // namespace

QShapeOperator::QShapeOperator()
    : QObject(nullptr),
      m_rcDraw(QPoint(0, 0), QPoint(-1, -1)),
      m_pCurShape(nullptr),
      m_clrNormal(0, 125, 255),
      m_clrCurrent(0, 255, 0)
{
    RegisterShapeMetaTypes();
}

QShapeOperator::~QShapeOperator()
{
    // Outside the lock: a listener waits for a drawing pass that takes it.
    emit AboutToBeDestroyed(this);
    // The shapes outlive the editor (their pages delete them): they must not
    // keep a lock that goes away with it.
    Lock lock(m_mutex);
    for (QIShapeBase* p : m_lstShapes)
        p->SetEditLock(nullptr);
}

void QShapeOperator::SetRect(const QRect& rc)
{
    Lock lock(m_mutex);
    // Shapes that took the editor's area as their limit follow it.
    for (QIShapeBase* p : qAsConst(m_lstShapes)) {
        // This compares with the old area, so m_rcDraw is replaced only after the loop. A shape
        // given another limit keeps it.
        if (p->GetLimitRect() == m_rcDraw)
            p->SetLimitRect(rc);
    }
    m_rcDraw = rc;
}

QRect QShapeOperator::GetRect() const
{
    Lock lock(m_mutex);
    return m_rcDraw;
}

void QShapeOperator::ConnectShape(QIShapeBase* p)
{
    // A unique connection keeps the slot from running twice per signal when a shape is connected
    // again.
    connect(p, &QIShapeBase::HaveNoPointShape, this, &QShapeOperator::ShapeHasNoPoint,
            Qt::UniqueConnection);
}

// The signal stays connected, but ShapeHasNoPoint ignores a shape that is no longer in the list.
void QShapeOperator::ReleaseShape(QIShapeBase* p)
{
    p->SetEditLock(nullptr);
}

// Returns the new index, or -1 for null. A limit the shape had before is replaced by the editor's
// area.
int QShapeOperator::AddShape(QIShapeBase* p)
{
    if (!p)
        return -1;
    Lock lock(m_mutex);
    ConnectShape(p);
    for (QIShapeBase* child : p->GetChildren())
        ConnectShape(child);
    p->SetEditLock(&m_mutex);
    p->SetLimitRect(m_rcDraw);
    m_lstShapes.append(p);
    return m_lstShapes.size() - 1;
}

int QShapeOperator::AddShapes(const QList<QIShapeBase*>& lst)
{
    for (QIShapeBase* p : lst)
        AddShape(p);
    return lst.size();
}

int QShapeOperator::AddChildShape(QIShapeBase* pParent, QIShapeBase* pChild)
{
    if (!pParent || !pChild)
        return -1;
    Lock lock(m_mutex);
    ConnectShape(pChild);
    return pParent->AddChild(pChild);
}

bool QShapeOperator::RemoveShape(QIShapeBase* p)
{
    if (!p)
        return false;
    Lock lock(m_mutex);
    if (!m_lstShapes.contains(p))
        return false;   // not ours: nothing is deleted
    const bool wasCurrent = m_pCurShape && p->GetChildDepth(m_pCurShape) >= 0;
    // SetCurShape still writes colour and state to the old shape, so the current one is cleared
    // before anything is deleted. The nested RemoveChildShape calls then find no current shape and
    // do not pick one inside p.
    if (wasCurrent)
        SetCurShape(nullptr);
    m_lstShapes.removeAll(p);
    m_lstDrawQueue.removeAll(p);
    // The count is taken once, so a child that cannot be removed does not keep the loop running.
    const int children = p->GetChildCount();
    for (int i = 0; i < children; ++i) {
        const QList<QIShapeBase*> list = p->GetChildren();
        if (list.isEmpty())
            break;
        RemoveChildShape(p, list.first());
    }
    if (wasCurrent)
        SetCurShape(m_lstShapes.isEmpty() ? nullptr : m_lstShapes.first());
    p->ClearChildren();
    delete p;
    return true;
}

bool QShapeOperator::RemoveChildShape(QIShapeBase* pParent, QIShapeBase* pChild)
{
    if (!pParent || !pChild)
        return false;
    Lock lock(m_mutex);
    if (!pParent->GetChildren().contains(pChild))
        return false;
    const bool wasCurrent = m_pCurShape && pChild->GetChildDepth(m_pCurShape) >= 0;
    if (wasCurrent)
        SetCurShape(nullptr);
    m_lstDrawQueue.removeAll(pChild);
    // Each descendant goes through RemoveChildShape in turn, so it leaves the draw queue before it
    // is deleted.
    RemoveChildShapes(pChild);
    pParent->DeleteChild(pChild);
    if (wasCurrent) {
        const QList<QIShapeBase*> rest = pParent->GetChildren();
        // A sibling takes over, or the parent when none is left.
        SetCurShape(rest.isEmpty() ? pParent : rest.first());
    }
    return true;
}

bool QShapeOperator::RemoveChildShapes(QIShapeBase* pParent)
{
    if (!pParent)
        return false;
    Lock lock(m_mutex);
    while (pParent->GetChildCount() > 0) {
        if (!RemoveChildShape(pParent, pParent->GetChildren().constFirst()))
            return false;
    }
    return true;
}

// The shapes are not deleted here, so the current one first gets its normal colour back and loses
// a selected state.
void QShapeOperator::ClearShapes()
{
    Lock lock(m_mutex);
    if (m_pCurShape) {
        QIShapeBase* old = m_pCurShape;
        old->SetColor(m_clrNormal);
        if (old->GetDrawState() == eDrawSelected)
            old->SetDrawState(eDrawNone);
        m_pCurShape = nullptr;
        emit CurShapeChanged(nullptr, old);
    }
    for (QIShapeBase* p : m_lstShapes)
        ReleaseShape(p);
    m_lstShapes.clear();
    m_lstDrawQueue.clear();
}

void QShapeOperator::SetCurShape(QIShapeBase* p)
{
    Lock lock(m_mutex);
    if (p == m_pCurShape)
        return;
    QIShapeBase* old = m_pCurShape;
    if (old) {
        old->SetColor(m_clrNormal);
        // Only a selection ends here; a shape still being drawn keeps its state and can become
        // current again later.
        if (old->GetDrawState() == eDrawSelected)
            old->SetDrawState(eDrawNone);
    }
    m_pCurShape = p;
    if (p)
        p->SetColor(m_clrCurrent);
    // Emitted with the lock held; a listener on this thread can call back in because the mutex is
    // recursive.
    emit CurShapeChanged(p, old);
}

QIShapeBase* QShapeOperator::GetShape(int i) const
{
    Lock lock(m_mutex);
    if (i < 0 || i >= m_lstShapes.size())
        return nullptr;
    return m_lstShapes[i];
}

int QShapeOperator::GetShapeCount() const
{
    Lock lock(m_mutex);
    return m_lstShapes.size();
}

bool QShapeOperator::IsCurShapeDrawing() const
{
    Lock lock(m_mutex);
    if (!m_pCurShape)
        return false;
    const eDrawState s = m_pCurShape->GetDrawState();
    return s == eDrawWaiting || s == eDrawDrawing || s == eDrawDragging;
}

bool QShapeOperator::HasDrawingShape()
{
    Lock lock(m_mutex);
    for (QIShapeBase* p : m_lstShapes) {
        if (p->IsDrawing())
            return true;
    }
    return false;
}

bool QShapeOperator::ContainsShape(QIShapeBase* p) const
{
    if (!p)
        return false;
    Lock lock(m_mutex);
    for (QIShapeBase* s : m_lstShapes) {
        if (s == p || s->IsDescendant(p))
            return true;
    }
    return false;
}

QIShapeBase* QShapeOperator::HitTest(const QPoint& pt, int* pIndex)
{
    Lock lock(m_mutex);
    for (QIShapeBase* s : m_lstShapes) {
        // Where shapes overlap, the one added first wins.
        if (QIShapeBase* hit = s->HitTest(pt, pIndex))
            return hit;
    }
    return nullptr;
}

QList<QIShapeBase*> QShapeOperator::GetDrawQueue() const
{
    Lock lock(m_mutex);
    return m_lstDrawQueue;
}

void QShapeOperator::OnLButtonDown(const QPoint& pt)
{
    Lock lock(m_mutex);
    // During drawing a press belongs to the shape being drawn and must not select another.
    // Otherwise the hit shape gets its point index and selected state before the press is passed
    // on; a miss resets the state but leaves the shape current.
    if (!IsWaitingOrDrawing(m_pCurShape)) {
        int index = 0;
        if (QIShapeBase* hit = HitTest(pt, &index)) {
            SetCurShape(hit);
            hit->SetCurPointIndex(index);
            hit->SetDrawState(eDrawSelected);
        } else if (m_pCurShape) {
            m_pCurShape->SetDrawState(eDrawNone);
        }
    }
    if (m_pCurShape)
        m_pCurShape->OnLButtonDown(pt);
}

void QShapeOperator::OnLButtonUp(const QPoint& pt)
{
    Lock lock(m_mutex);
    if (m_pCurShape)
        m_pCurShape->OnLButtonUp(pt);
}

void QShapeOperator::OnRButtonUp(const QPoint& pt)
{
    Lock lock(m_mutex);
    if (m_pCurShape)
        m_pCurShape->OnRButtonUp(pt);
}

void QShapeOperator::OnMouseMove(const QPoint& pt)
{
    Lock lock(m_mutex);
    if (m_pCurShape)
        m_pCurShape->OnMouseMove(pt);
}

void QShapeOperator::OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset)
{
    Lock lock(m_mutex);
    if (m_pCurShape)
        m_pCurShape->OnMouseDrag(ptLast, ptOffset);
}

void QShapeOperator::Draw(long long hDC)
{
    // The GUI thread holds the lock only for short edits. When it stays held
    // (the GUI thread may be inside a slot of one of our signals, waiting on
    // the player that is running this pass), this frame goes without shapes
    // instead of blocking the player for good.
    std::unique_lock<std::recursive_mutex> lock(m_mutex, std::defer_lock);
    for (int attempt = 0; !lock.try_lock(); ++attempt) {
        // With a limit of N there are N + 1 tries and N sleeps of at least 1 ms.
        if (attempt >= kDrawLockAttempts)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read-only walk: a non-const one would detach the list on this thread
    // when the GUI thread holds a copy of it, and could walk two blocks.
    for (QIShapeBase* p : std::as_const(m_lstShapes))
        p->Draw(hDC);
    if (!m_pCurShape)
        return;
    const QString text = GetPromptText();
    if (text.isEmpty())
        return;
    m_painter.SetPen(0, m_clrCurrent, 1);
    m_painter.SetDC(hDC);
    m_painter.DrawTextAt(text, 0, 0, m_rcDraw, 1);
}

QString QShapeOperator::GetPromptText() const
{
    Lock lock(m_mutex);
    if (!m_pCurShape)
        return QString();
    switch (m_pCurShape->GetDrawState()) {
    case eDrawWaiting: return tr("Please draw %1").arg(m_pCurShape->GetName());
    case eDrawFinished: return tr("Draw Completed!");
    default: return QString();
    }
}

void QShapeOperator::StartDrawShape(QIShapeBase* p)
{
    Lock lock(m_mutex);
    if (!p || !ContainsShape(p))
        return;
    p->ClearPoints();
    if (!m_lstDrawQueue.contains(p))
        m_lstDrawQueue.append(p);
    QIShapeBase* head = m_lstDrawQueue.first();
    const eDrawState s = head->GetDrawState();
    // An unfinished, visible head becomes current and shapes behind it wait. Otherwise the head is
    // dropped: with A finished and B queued, A goes back to eDrawNone and B becomes current. A
    // queue holding only such a head is emptied and the current shape stays.
    if (s != eDrawSelected && s != eDrawFinished && s != eDrawNone && head->IsVisible()) {
        SetCurShape(head);
    } else if (m_lstDrawQueue.size() > 1) {
        head->SetDrawState(eDrawNone);
        m_lstDrawQueue.removeFirst();
        SetCurShape(m_lstDrawQueue.first());
    } else {
        m_lstDrawQueue.removeFirst();
    }
}

void QShapeOperator::ShapeHasNoPoint(QIShapeBase* p)
{
    Lock lock(m_mutex);
    // The signal may arrive late through the event queue, when the shape has been deleted or has
    // points again. Membership is therefore tested before the points are read.
    if (!p || !ContainsShape(p) || !p->GetPoints().isEmpty())
        return;
    StartDrawShape(p);
}
