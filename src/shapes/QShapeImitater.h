// A shape without geometry of its own that shows another shape's outline
// (regions and lanes) in its own name, colour and vertex-mark style.
//
// The target is not owned. When it is destroyed it tells the imitater first
// (and waits for a drawing of it under way), so the imitater never draws a
// shape that is gone. A target held by another editor is drawn only when that
// editor's lock is free at once; otherwise the frame leaves it out rather
// than wait for another editor from inside a drawing pass.
#pragma once

#include "QIShapeBase.h"

#include <mutex>

class QShapeImitater : public QIShapeBase
{
    Q_OBJECT

public:
    QShapeImitater();
    ~QShapeImitater() override;

    // Null stops the display.
    void SetTarget(QIShapeBase* p);
    QIShapeBase* GetTarget() const;

    // No geometry of its own: it takes no points (so it has none to set,
    // move or give), is never hit, never drawing and ignores the mouse.
    void ClearPoints() override;
    void Draw(long long hDC) override;
    void AddPoint(int x, int y) override;
    void OnLButtonDown(const QPoint& pt) override;
    void OnLButtonUp(const QPoint& pt) override;
    void OnRButtonUp(const QPoint& pt) override;
    void OnMouseMove(const QPoint& pt) override;
    void OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset) override;
    QIShapeBase* HitTest(const QPoint& pt, int* pIndex) override;
    bool IsDrawing() override;

private:
    friend class QIShapeBase;
    // Called by a target that is being destroyed.
    static void TargetGone(QIShapeBase* pTarget);

    QIShapeBase* m_pTarget;
    mutable std::mutex m_mutexTarget;
};
