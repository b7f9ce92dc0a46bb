// Editor of the rule shapes over one video view: holds the top-level shapes,
// one current shape and a queue of shapes to draw; routes the mouse of the
// drawing widget to the current shape and draws every shape with a prompt.
//
// The drawing pass (Draw) runs on the video player's render thread; every
// change of the shape list and of a held shape's points takes the editor's
// recursive lock, so a pass never sees a half-made change or a deleted shape.
#pragma once

#include "QIShapeBase.h"
#include "QShapePainter.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <mutex>

class QShapeOperator : public QObject
{
    Q_OBJECT

public:
    QShapeOperator();
    ~QShapeOperator() override;

    void SetRect(const QRect& rc);
    QRect GetRect() const;
    int AddShape(QIShapeBase* p);
    int AddShapes(const QList<QIShapeBase*>& lst);
    int AddChildShape(QIShapeBase* pParent, QIShapeBase* pChild);
    bool RemoveShape(QIShapeBase* p);
    bool RemoveChildShape(QIShapeBase* pParent, QIShapeBase* pChild);
    bool RemoveChildShapes(QIShapeBase* pParent);
    void ClearShapes();
    void SetCurShape(QIShapeBase* p);
    QIShapeBase* GetCurShape() const { return m_pCurShape; }
    QList<QIShapeBase*>* GetShapes() { return &m_lstShapes; }
    QIShapeBase* GetShape(int i) const;
    int GetShapeCount() const;
    bool IsCurShapeDrawing() const;
    bool HasDrawingShape();
    bool ContainsShape(QIShapeBase* p) const;
    QIShapeBase* HitTest(const QPoint& pt, int* pIndex);
    QList<QIShapeBase*> GetDrawQueue() const;

    void OnLButtonDown(const QPoint& pt);
    void OnLButtonUp(const QPoint& pt);
    void OnRButtonUp(const QPoint& pt);
    void OnMouseMove(const QPoint& pt);
    void OnMouseDrag(const QPoint& ptLast, const QPoint& ptOffset);

    // One drawing pass into the device context hDC (a QPainter* in 64 bits).
    // Safe on any thread; touches no widget. When the lock stays taken by
    // another thread for about 20 ms the pass draws nothing.
    void Draw(long long hDC);

    // The prompt the drawing pass shows for the current shape: "Please draw
    // %1" while it waits, "Draw Completed!" when finished, else empty.
    QString GetPromptText() const;

    // The lock the drawing pass holds; shapes take it for their changes.
    std::recursive_mutex& Mutex() { return m_mutex; }

signals:
    void CurShapeChanged(QIShapeBase* pCur, QIShapeBase* pPrev);
    // Emitted first thing in the destructor, while every member still exists:
    // whoever hands this editor to another thread (a video draw function)
    // must stop that use before returning. QObject::destroyed comes too late.
    void AboutToBeDestroyed(QShapeOperator* pSelf);

public slots:
    void StartDrawShape(QIShapeBase* p);

private slots:
    // A shape reported that it has no points: queue it, unless points were
    // placed since (the report may come queued from the render thread).
    void ShapeHasNoPoint(QIShapeBase* p);

private:
    void ConnectShape(QIShapeBase* p);
    void ReleaseShape(QIShapeBase* p);

    static constexpr int kDrawLockAttempts = 20;

    QRect m_rcDraw;
    QList<QIShapeBase*> m_lstShapes;
    QList<QIShapeBase*> m_lstDrawQueue;
    QIShapeBase* m_pCurShape;
    QColor m_clrNormal;
    QColor m_clrCurrent;
    QShapePainter m_painter;
    mutable std::recursive_mutex m_mutex;
};
