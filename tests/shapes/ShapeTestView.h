// A drawing widget with its shape editor, shown under the offscreen platform,
// and the mouse gestures the shape tests drive it with.
#pragma once

#include "QDrawWidget.h"
#include "QShapeOperator.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

struct ShapeTestView
{
    QDrawWidget widget;
    QShapeOperator op;

    explicit ShapeTestView(const QSize& size = QSize(400, 300))
    {
        widget.resize(size);
        widget.show();
        widget.SetShapeOperator(&op);
    }
    ~ShapeTestView() { op.ClearShapes(); }

    bool Exposed() { return QTest::qWaitForWindowExposed(&widget); }

    // Positions must not be (0, 0) (QTest takes a null point for the centre)
    // and must lie inside the widget.
    void Click(const QPoint& pt, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&widget, button, Qt::NoModifier, pt);
        QTest::mouseRelease(&widget, button, Qt::NoModifier, pt);
    }
    void Move(const QPoint& pt) { QTest::mouseMove(&widget, pt); }
    // Move there, then click: how a vertex is placed while drawing. Qt drops
    // a move to where the mouse already is (also from an earlier widget), so
    // the mouse comes from a neighbouring pixel.
    void Place(const QPoint& pt, Qt::MouseButton button = Qt::LeftButton)
    {
        Move(pt + QPoint(1, 1));
        Move(pt);
        Click(pt, button);
    }
    // Left press at from, moves through the steps, release at the end.
    void Drag(const QPoint& from, const QList<QPoint>& through)
    {
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& p : through)
            QTest::mouseMove(&widget, p);
        QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier,
                            through.isEmpty() ? from : through.last());
    }
    QImage Pass()
    {
        QImage image(widget.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
        return image;
    }
};

inline QList<QPoint> Square(int x1, int y1, int x2, int y2)
{
    return {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2), QPoint(x1, y1)};
}

inline int CountColour(const QImage& image, const QRect& r, const QColor& c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.rect().contains(x, y) && image.pixelColor(x, y) == c ? 1 : 0;
    return n;
}

// Pixels that are not black (text is drawn smoothed).
inline int CountLit(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.rect().contains(x, y) && image.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
    return n;
}
