#include "QShapeImitater.h"

namespace {

// Guards the lists of imitaters the targets keep. Taken before an imitater's
// own lock, never after it.
std::mutex& Registry()
{
    static std::mutex lock;
    return lock;
}

}  // namespace

QShapeImitater::QShapeImitater() : m_pTarget(nullptr) {}

QShapeImitater::~QShapeImitater()
{
    SetTarget(nullptr);
}

void QShapeImitater::SetTarget(QIShapeBase* p)
{
    std::lock_guard<std::mutex> registry(Registry());
    std::lock_guard<std::mutex> lock(m_mutexTarget);
    if (m_pTarget == p)
        return;
    if (m_pTarget)
        m_pTarget->m_lstImitaters.removeAll(this);
    m_pTarget = p;
    if (p)
        p->m_lstImitaters.append(this);
}

QIShapeBase* QShapeImitater::GetTarget() const
{
    std::lock_guard<std::mutex> lock(m_mutexTarget);
    return m_pTarget;
}

void QShapeImitater::TargetGone(QIShapeBase* pTarget)
{
    std::lock_guard<std::mutex> registry(Registry());
    for (QShapeImitater* imitater : pTarget->m_lstImitaters) {
        std::lock_guard<std::mutex> lock(imitater->m_mutexTarget);   // waits for its drawing
        if (imitater->m_pTarget == pTarget)
            imitater->m_pTarget = nullptr;
    }
    pTarget->m_lstImitaters.clear();
}

void QShapeImitater::Draw(long long hDC)
{
    std::lock_guard<std::mutex> lock(m_mutexTarget);
    if (!m_pTarget)
        return;
    // The target's points change under its own editor's lock. Take it only
    // when it is free now: waiting here, inside this editor's pass, for
    // another editor could deadlock against a GUI thread that holds that
    // editor and wants this one.
    std::recursive_mutex* targetLock = m_pTarget->GetEditLock();
    if (targetLock && !targetLock->try_lock())
        return;
    QString name = m_strName;
    QColor color = m_clrLine;
    int lineStyle = m_nLineStyle;
    int pointMark = m_nPointMark;
    QRect rect = m_rcLimit;
    m_pTarget->DrawWith(hDC, &m_painter, &name, &color, &lineStyle, &pointMark, &rect);
    if (targetLock)
        targetLock->unlock();
}

void QShapeImitater::ClearPoints() {}
void QShapeImitater::AddPoint(int, int) {}
void QShapeImitater::OnLButtonDown(const QPoint&) {}
void QShapeImitater::OnLButtonUp(const QPoint&) {}
void QShapeImitater::OnRButtonUp(const QPoint&) {}
void QShapeImitater::OnMouseMove(const QPoint&) {}
void QShapeImitater::OnMouseDrag(const QPoint&, const QPoint&) {}

QIShapeBase* QShapeImitater::HitTest(const QPoint&, int*)
{
    return nullptr;
}

bool QShapeImitater::IsDrawing()
{
    return false;
}
