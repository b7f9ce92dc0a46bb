// Drawing passes on another thread while the GUI thread edits the shapes:
// adding, removing, mouse edits, point loads and queued drawing.
#include "QDrawWidget.h"
#include "QShapeDot.h"
#include "QShapeImitater.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRegion.h"
#include "QShapeOperator.h"
#include "QShapeRectangular.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <atomic>
#include <thread>

class TestShapeConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void editWhileDrawing();
    void imitatedTargetGoesWhileDrawing();
    void noPointReportFromRenderThread();
    void passNeverWaitsForGood();
};

void TestShapeConcurrency::editWhileDrawing()
{
    QDrawWidget widget;
    widget.resize(320, 240);
    QShapeOperator op;
    widget.SetShapeOperator(&op);

    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    // The render thread: a drawing pass per frame into its own image, as the
    // player does with a painter opened on the composed frame.
    std::thread render([&] {
        QImage frame(320, 240, QImage::Format_RGB32);
        while (!stop.load()) {
            frame.fill(Qt::black);
            QPainter painter(&frame);
            op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
            passes.fetch_add(1);
        }
    });

    for (int round = 0; round < 60; ++round) {
        auto* line = new QShapeLine;
        line->SetName(QString("Line%1").arg(round));
        line->SetDirection(4, 0, {});
        op.AddShape(line);
        op.StartDrawShape(line);
        // Draw it with the editor's mouse entry points, as the widget does.
        op.OnLButtonDown(QPoint(10, 10 + round));
        op.OnLButtonUp(QPoint(10, 10 + round));
        for (int i = 1; i <= 4; ++i) {
            op.OnMouseMove(QPoint(10 + 40 * i, 20 + round));
            op.OnLButtonUp(QPoint(10 + 40 * i, 20 + round));
        }
        op.OnRButtonUp(QPoint(200, 20));

        auto* rect = new QShapeRectangular;
        rect->SetRectPoints(20, 20, 120, 100);
        op.AddShape(rect);
        auto* dot = new QShapeDot;
        op.AddChildShape(rect, dot);
        dot->SetDot(50, 50);
        // Select and drag the rectangle's corner.
        op.OnLButtonDown(QPoint(120, 100));
        op.OnMouseDrag(QPoint(120, 100), QPoint(3, 2));
        op.OnLButtonUp(QPoint(123, 102));
        line->SetPoints({QPoint(5, 5), QPoint(90, 90), QPoint(150, 40)});
        line->SetColor(QColor(round, 0, 0));
        QCoreApplication::processEvents();   // queued reports of shapes without points
        if (round % 3 == 0)
            op.RemoveChildShape(rect, dot);
        op.RemoveShape(round % 2 ? line : static_cast<QIShapeBase*>(rect));
    }
    while (passes.load() < 10)
        std::this_thread::yield();
    stop.store(true);
    render.join();
    QCoreApplication::processEvents();

    // Everything left is still consistent and drawable.
    const QList<QIShapeBase*> rest = *op.GetShapes();
    QCOMPARE(rest.size(), 60);
    QImage frame(320, 240, QImage::Format_RGB32);
    QPainter painter(&frame);
    op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    painter.end();
    op.ClearShapes();
    for (QIShapeBase* p : rest) {
        p->ClearChildren();
        delete p;
    }
}

void TestShapeConcurrency::imitatedTargetGoesWhileDrawing()
{
    // Two views of one video: the player draws both on its render thread.
    QShapeOperator source;
    QShapeOperator mirror;
    source.SetRect(QRect(QPoint(0, 0), QPoint(320, 240)));
    mirror.SetRect(QRect(QPoint(0, 0), QPoint(320, 240)));
    auto* imitater = new QShapeImitater;
    mirror.AddShape(imitater);

    std::atomic<bool> stop{false};
    std::atomic<int> passes{0};
    std::thread render([&] {
        QImage frame(320, 240, QImage::Format_RGB32);
        while (!stop.load()) {
            for (QShapeOperator* op : {&source, &mirror}) {
                QPainter painter(&frame);
                op->Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
            }
            passes.fetch_add(1);
        }
    });

    for (int round = 0; round < 80; ++round) {
        QIShapeBase* target = nullptr;
        if (round % 2) {
            auto* region = new QShapeRegion;
            region->SetPoints({QPoint(10, 10), QPoint(200, 10), QPoint(100, 150), QPoint(10, 10)});
            target = region;
        } else {
            auto* lane = new QShapeLane;
            lane->SetLaneLines({QPoint(10, 10), QPoint(10, 200)}, {QPoint(90, 10), QPoint(90, 200)});
            target = lane;
        }
        source.AddShape(target);
        imitater->SetTarget(target);
        // Edit the target through its editor while it is being imitated.
        source.OnLButtonDown(QPoint(10, 10));
        source.OnMouseDrag(QPoint(10, 10), QPoint(2, 3));
        source.OnLButtonUp(QPoint(12, 13));
        if (round % 3 == 0)
            imitater->SetName(QString("Mirror%1").arg(round));
        QCoreApplication::processEvents();
        // The target goes: by its editor, or deleted by its page.
        if (round % 4 == 0) {
            source.ClearShapes();
            delete target;
        } else {
            QVERIFY(source.RemoveShape(target));
        }
        QVERIFY(!imitater->GetTarget());
    }
    while (passes.load() < 10)
        std::this_thread::yield();
    stop.store(true);
    render.join();
    QCoreApplication::processEvents();
    mirror.ClearShapes();
    delete imitater;
}

void TestShapeConcurrency::noPointReportFromRenderThread()
{
    // A shape without points reports itself from the render thread's pass;
    // the report is queued to the editor's thread and starts its drawing.
    QShapeOperator op;
    op.SetRect(QRect(QPoint(0, 0), QPoint(320, 240)));
    auto* line = new QShapeLine;
    line->SetName("Line1");
    op.AddShape(line);
    QCOMPARE(line->GetDrawState(), eDrawNone);
    std::thread render([&] {
        QImage frame(320, 240, QImage::Format_RGB32);
        QPainter painter(&frame);
        op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    });
    render.join();
    QCOMPARE(line->GetDrawState(), eDrawNone);   // nothing ran on the render thread
    QTRY_COMPARE(line->GetDrawState(), eDrawWaiting);
    QCOMPARE(op.GetCurShape(), line);
    QCOMPARE(op.GetPromptText(), QString("Please draw Line1"));
    // A report that arrives after points were placed does not wipe them.
    line->SetPoints({QPoint(1, 1)});
    QMetaObject::invokeMethod(line, [line] { emit line->HaveNoPointShape(line); });
    QCoreApplication::processEvents();
    QCOMPARE(line->GetPoints().size(), 1);
    op.ClearShapes();
    delete line;
}

void TestShapeConcurrency::passNeverWaitsForGood()
{
    // The GUI thread keeps the editor locked (as inside a slot that waits on
    // the player): the render thread's pass gives up and draws no shapes.
    QShapeOperator op;
    op.SetRect(QRect(QPoint(0, 0), QPoint(320, 240)));
    auto* line = new QShapeLine;
    line->SetPoints({QPoint(10, 10), QPoint(300, 10)});
    op.AddShape(line);
    QImage frame(320, 240, QImage::Format_RGB32);
    frame.fill(Qt::black);
    {
        std::lock_guard<std::recursive_mutex> held(op.Mutex());
        std::thread render([&] {
            QPainter painter(&frame);
            op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
        });
        render.join();
    }
    QCOMPARE(frame.pixelColor(150, 10), QColor(Qt::black));
    std::thread render([&] {
        QPainter painter(&frame);
        op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    });
    render.join();
    QCOMPARE(frame.pixelColor(150, 10), QColor(0, 125, 255));
    op.ClearShapes();
    delete line;
}

QTEST_MAIN(TestShapeConcurrency)
#include "tst_shapeconcurrency.moc"
