// The gesture machine of the shape base, driven with the mouse through a
// drawing widget for every kind of shape as one table: drawing, dragging a
// vertex, dragging the whole shape, a refused self-crossing, cancelling, and
// the device points an unchanged shape gives back.
#include "TestShapeOwner.h"
#include "QShapeDRectangular.h"
#include "QShapeDot.h"
#include "QShapeLane.h"
#include "QShapeLine.h"
#include "QShapeRatio.h"
#include "QShapeRectangular.h"
#include "QShapeRegion.h"
#include "ShapeTestView.h"

#include <QSignalSpy>

namespace {

const QColor kCurrent(0, 255, 0);
const QColor kNormal(0, 125, 255);

// A point of a device record: any type with x and y serves.
struct DevicePoint
{
    int x;
    int y;
};

QIShapeBase* MakeShape(const QString& kind)
{
    if (kind == "dot")
        return new QShapeDot;
    if (kind == "line")
        return new QShapeLine;
    if (kind == "region")
        return new QShapeRegion;
    if (kind == "lane")
        return new QShapeLane;
    if (kind == "rectangle")
        return new QShapeRectangular;
    if (kind == "double rectangle")
        return new QShapeDRectangular;
    if (kind == "ratio")
        return new QShapeRatio;
    return nullptr;
}

// The first part of a shape made of parts: the inner rectangle, the vertical bar.
QList<QPoint> PartPoints(QIShapeBase* shape)
{
    if (auto* d = qobject_cast<QShapeDRectangular*>(shape))
        return d->GetInnerRect()->GetPoints();
    if (auto* r = qobject_cast<QShapeRatio*>(shape))
        return r->GetVerBar()->GetPoints();
    return {};
}

// Clicks the first point, places the others and, when given, ends with the
// right button.
void DrawScript(ShapeTestView& v, const QList<QPoint>& clicks, const QPoint& rightEnd, int count = -1)
{
    const int n = count < 0 ? int(clicks.size()) : count;
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            v.Click(clicks[0]);
        else
            v.Place(clicks[i]);
    }
    if (count < 0 && !rightEnd.isNull())
        v.Place(rightEnd, Qt::RightButton);
}

// Whether the outline being drawn crosses itself where the kind refuses it.
bool Crosses(QIShapeBase* shape)
{
    if (auto* region = qobject_cast<QShapeRegion*>(shape))
        return region->IsLastEdgeCrossing();
    if (auto* lane = qobject_cast<QShapeLane*>(shape))
        return lane->IsOutlineSelfCrossing();
    return false;
}

QPair<eDrawState, eDrawState> LastChange(const QSignalSpy& spy)
{
    if (spy.isEmpty())
        return {eDrawNone, eDrawNone};
    return {spy.last().at(0).value<eDrawState>(), spy.last().at(1).value<eDrawState>()};
}

}  // namespace

class TestShapeGestures : public QObject
{
    Q_OBJECT

private slots:
    void gestures_data();
    void gestures();
};

void TestShapeGestures::gestures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<QPoint>>("clicks");        // the drawing
    QTest::addColumn<QPoint>("rightEnd");             // ended by the right button there
    QTest::addColumn<QList<QPoint>>("drawn");         // GetPoints() when finished
    QTest::addColumn<QList<QPoint>>("drawnPart");     // the first part's points
    QTest::addColumn<QList<QPoint>>("lit");           // pixels of the drawn outline
    QTest::addColumn<QPoint>("vertexFrom");           // drag of one vertex (corner, bar end)
    QTest::addColumn<QPoint>("vertexTo");
    QTest::addColumn<int>("vertexIndex");
    QTest::addColumn<QList<QPoint>>("afterVertex");
    QTest::addColumn<QList<QPoint>>("afterVertexPart");
    QTest::addColumn<QPoint>("wholeFrom");            // drag of the whole shape
    QTest::addColumn<QPoint>("wholeTo");
    QTest::addColumn<int>("wholeIndex");
    QTest::addColumn<QList<QPoint>>("afterWhole");
    QTest::addColumn<QList<QPoint>>("crossing");      // a drawing whose last click is refused
    QTest::addColumn<int>("crossingCount");           // points while the click is refused
    QTest::addColumn<QPoint>("recover");              // then a click that is taken
    QTest::addColumn<QList<QPoint>>("recovered");     // GetPoints() after it
    QTest::addColumn<int>("recoveredState");
    QTest::addColumn<int>("cancelAfter");             // clicks placed before cancelling

    const QList<QPoint> none;
    // A dot is finished by its press; it is grabbed and dragged as a whole.
    QTest::newRow("dot") << "dot" << QList<QPoint>{{120, 130}} << QPoint() << QList<QPoint>{{120, 130}}
                         << none << QList<QPoint>{{123, 130}, {120, 127}}   // cross arms of 3
                         << QPoint(120, 130) << QPoint(130, 140) << 0 << QList<QPoint>{{130, 140}} << none
                         << QPoint(130, 140) << QPoint(140, 150) << 0 << QList<QPoint>{{140, 150}}
                         << none << 0 << QPoint() << none << 0 << 0;
    // The follower is dropped by the right button; lines may cross themselves.
    QTest::newRow("line") << "line" << QList<QPoint>{{50, 50}, {150, 60}, {250, 200}} << QPoint(300, 250)
                          << QList<QPoint>{{50, 50}, {150, 60}, {250, 200}} << none
                          << QList<QPoint>{{100, 55}}
                          << QPoint(250, 200) << QPoint(260, 210) << 2
                          << QList<QPoint>{{50, 50}, {150, 60}, {260, 210}} << none
                          << QPoint(100, 55) << QPoint(110, 65) << -1
                          << QList<QPoint>{{60, 60}, {160, 70}, {270, 220}} << none << 0 << QPoint() << none
                          << 0 << 2;
    // The right button closes the outline on the first vertex; an edge that
    // would cross the first one is refused while the follower goes on.
    QTest::newRow("region") << "region" << QList<QPoint>{{100, 100}, {200, 100}, {200, 200}, {100, 200}}
                            << QPoint(100, 200) << Square(100, 100, 200, 200) << none
                            << QList<QPoint>{{150, 200}, {100, 150}}
                            << QPoint(200, 200) << QPoint(210, 210) << 2
                            << QList<QPoint>{{100, 100}, {200, 100}, {210, 210}, {100, 200}, {100, 100}} << none
                            << QPoint(150, 100) << QPoint(160, 110) << -1
                            << QList<QPoint>{{110, 110}, {210, 110}, {220, 220}, {110, 210}, {110, 110}}
                            << QList<QPoint>{{100, 100}, {200, 100}, {200, 200}, {150, 50}} << 4
                            << QPoint(120, 180)
                            << QList<QPoint>{{100, 100}, {200, 100}, {200, 200}, {120, 180}, {120, 180}}
                            << int(eDrawDrawing) << 2;
    // Four clicks; a second line drawn against the first crosses the outline.
    QTest::newRow("lane") << "lane" << QList<QPoint>{{100, 100}, {100, 250}, {200, 100}, {200, 250}}
                          << QPoint() << QList<QPoint>{{100, 100}, {100, 250}, {200, 250}, {200, 100}, {100, 100}}
                          << none << QList<QPoint>{{100, 175}, {200, 175}}
                          << QPoint(200, 250) << QPoint(210, 260) << 3
                          << QList<QPoint>{{100, 100}, {100, 250}, {210, 260}, {200, 100}, {100, 100}} << none
                          << QPoint(100, 175) << QPoint(110, 185) << -1
                          << QList<QPoint>{{110, 110}, {110, 260}, {220, 270}, {210, 110}, {110, 110}}
                          << QList<QPoint>{{100, 100}, {100, 250}, {200, 250}, {200, 100}} << 5
                          << QPoint(200, 280)   // moved until it no longer crosses
                          << QList<QPoint>{{100, 100}, {100, 250}, {200, 280}, {200, 250}, {100, 100}}
                          << int(eDrawFinished) << 3;
    // Two clicks; a corner resizes, an edge moves the rectangle.
    QTest::newRow("rectangle") << "rectangle" << QList<QPoint>{{100, 100}, {200, 160}} << QPoint()
                               << Square(100, 100, 200, 160) << none << QList<QPoint>{{200, 130}}
                               << QPoint(200, 160) << QPoint(220, 170) << 2 << Square(100, 100, 220, 170) << none
                               << QPoint(150, 102) << QPoint(160, 92) << -1 << Square(110, 90, 230, 160)
                               << none << 0 << QPoint() << none << 0 << 1;
    // The inner rectangle follows at the margin and moves with the outer one.
    QTest::newRow("double rectangle")
        << "double rectangle" << QList<QPoint>{{100, 100}, {200, 200}} << QPoint() << Square(100, 100, 200, 200)
        << Square(110, 110, 190, 190) << QList<QPoint>{{200, 150}}
        << QPoint(200, 200) << QPoint(210, 210) << 2 << Square(100, 100, 210, 210) << Square(110, 110, 200, 200)
        << QPoint(150, 100) << QPoint(160, 110) << -1 << Square(110, 110, 220, 220) << none << 0 << QPoint()
        << none << 0 << 1;
    // The cross replaces the rectangle; a bar's end lengthens it about the
    // centre, a bar's corner moves the whole cross.
    QTest::newRow("ratio") << "ratio" << QList<QPoint>{{100, 100}, {200, 200}} << QPoint()
                           << Square(100, 100, 200, 200) << Square(140, 100, 160, 200)
                           << QList<QPoint>{{140, 120}, {120, 140}}   // the bars, children in their own colour
                           << QPoint(150, 100) << QPoint(150, 90) << -1 << Square(100, 90, 200, 210)
                           << Square(140, 90, 160, 210)
                           << QPoint(160, 210) << QPoint(170, 200) << 2 << Square(110, 80, 210, 200)
                           << none << 0 << QPoint() << none << 0 << 1;
}

void TestShapeGestures::gestures()
{
    QFETCH(QString, kind);
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QPoint, rightEnd);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QList<QPoint>, drawnPart);
    QFETCH(QList<QPoint>, lit);
    QFETCH(QPoint, vertexFrom);
    QFETCH(QPoint, vertexTo);
    QFETCH(int, vertexIndex);
    QFETCH(QList<QPoint>, afterVertex);
    QFETCH(QList<QPoint>, afterVertexPart);
    QFETCH(QPoint, wholeFrom);
    QFETCH(QPoint, wholeTo);
    QFETCH(int, wholeIndex);
    QFETCH(QList<QPoint>, afterWhole);
    QFETCH(QList<QPoint>, crossing);
    QFETCH(int, crossingCount);
    QFETCH(QPoint, recover);
    QFETCH(QList<QPoint>, recovered);
    QFETCH(int, recoveredState);
    QFETCH(int, cancelAfter);

    ShapeTestView v;
    QVERIFY(v.Exposed());
    QIShapeBase* shape = Own(MakeShape(kind));
    QVERIFY(shape);
    v.op.AddShape(shape);
    const bool single = kind == "dot";

    // Draw: waiting, drawing after the first click (a dot is finished by it),
    // finished; "drawing ended" comes as (new, old) = (2, 1).
    QSignalSpy states(shape, &QIShapeBase::DrawStateChanged);
    v.op.StartDrawShape(shape);
    QCOMPARE(shape->GetDrawState(), eDrawWaiting);
    QCOMPARE(LastChange(states), qMakePair(eDrawWaiting, eDrawNone));
    v.Click(clicks[0]);
    QCOMPARE(shape->GetDrawState(), single ? eDrawFinished : eDrawDrawing);
    QVERIFY(v.op.IsCurShapeDrawing() != single);
    for (int i = 1; i < clicks.size(); ++i) {
        QCOMPARE(shape->GetDrawState(), eDrawDrawing);
        v.Place(clicks[i]);
    }
    if (!rightEnd.isNull()) {
        QCOMPARE(shape->GetDrawState(), eDrawDrawing);
        v.Place(rightEnd, Qt::RightButton);
    }
    QCOMPARE(shape->GetDrawState(), eDrawFinished);
    QCOMPARE(shape->GetPoints(), drawn);
    QCOMPARE(PartPoints(shape), drawnPart);
    QCOMPARE(LastChange(states), qMakePair(eDrawFinished, single ? eDrawWaiting : eDrawDrawing));
    QVERIFY(QIShapeBase::DrawingEnded(eDrawFinished, eDrawDrawing));
    QVERIFY(!v.op.IsCurShapeDrawing());
    const QImage image = v.Pass();
    // The current shape is drawn in the current colour; the bars of a cross
    // are its children and keep the normal one.
    for (const QPoint& p : lit)
        QCOMPARE(image.pixelColor(p), kind == "ratio" ? kNormal : kCurrent);

    // The device points the shape was made from come back while it is unchanged.
    const DevicePoint source[3] = {{10, 20}, {8191, 0}, {4095, 4096}};
    shape->SetSourcePoints(source, 3);
    DevicePoint back[3] = {};
    int count = 0;
    QVERIFY(shape->GetSourcePoints(back, &count, 2));
    QCOMPARE(count, 2);   // cut at the capacity
    QCOMPARE(QPoint(back[1].x, back[1].y), QPoint(8191, 0));
    QVERIFY(shape->property("kapOriginPoints").isNull());   // held by the base, not as a property

    // Drag one vertex: selected, dragging, selected again ((3, 4): ended).
    QTest::mousePress(&v.widget, Qt::LeftButton, Qt::NoModifier, vertexFrom);
    QIShapeBase* grabbed = v.op.GetCurShape();
    QVERIFY(grabbed);
    QCOMPARE(grabbed->GetCurPointIndex(), vertexIndex);
    QCOMPARE(grabbed->GetDrawState(), eDrawSelected);
    QSignalSpy dragStates(grabbed, &QIShapeBase::DrawStateChanged);
    QTest::mouseMove(&v.widget, vertexTo);
    QCOMPARE(grabbed->GetDrawState(), eDrawDragging);
    QVERIFY(v.op.IsCurShapeDrawing());
    QTest::mouseRelease(&v.widget, Qt::LeftButton, Qt::NoModifier, vertexTo);
    QCOMPARE(grabbed->GetDrawState(), eDrawSelected);
    QCOMPARE(LastChange(dragStates), qMakePair(eDrawSelected, eDrawDragging));
    QCOMPARE(shape->GetPoints(), afterVertex);
    QCOMPARE(PartPoints(shape), afterVertexPart.isEmpty() ? PartPoints(shape) : afterVertexPart);
    QVERIFY(!shape->GetSourcePoints(back, &count, 3));   // edited: the view's points count now

    // Drag the whole shape.
    QTest::mousePress(&v.widget, Qt::LeftButton, Qt::NoModifier, wholeFrom);
    QCOMPARE(v.op.GetCurShape()->GetCurPointIndex(), wholeIndex);
    QTest::mouseMove(&v.widget, wholeTo);
    QTest::mouseRelease(&v.widget, Qt::LeftButton, Qt::NoModifier, wholeTo);
    QCOMPARE(shape->GetPoints(), afterWhole);
    if (!drawnPart.isEmpty()) {
        const QPoint d = wholeTo - wholeFrom;
        QList<QPoint> part = afterVertexPart;
        for (QPoint& p : part)
            p += d;
        QCOMPARE(PartPoints(shape), part);   // the parts move along
    }

    // A self-crossing click is refused: nothing is fixed, drawing goes on.
    if (!crossing.isEmpty()) {
        v.op.StartDrawShape(shape);
        DrawScript(v, crossing, QPoint());
        QCOMPARE(shape->GetDrawState(), eDrawDrawing);
        QCOMPARE(shape->GetPoints().size(), crossingCount);
        QVERIFY(shape->GetPoints().contains(crossing.last()));   // the follower stays at the mouse
        QVERIFY(Crosses(shape));
        v.Place(recover);
        QCOMPARE(shape->GetDrawState(), eDrawState(recoveredState));
        QCOMPARE(shape->GetPoints(), recovered);
        if (auto* lane = qobject_cast<QShapeLane*>(shape))   // drawn down, second line on the left
            QCOMPARE(lane->GetLeftLine(), (QList<QPoint>{recovered[3], recovered[2]}));
    }

    // Cancel a drawing under way: its points go, the state becomes none.
    v.op.StartDrawShape(shape);
    DrawScript(v, clicks, QPoint(), cancelAfter);
    const eDrawState before = shape->GetDrawState();
    QCOMPARE(before, cancelAfter > 0 ? eDrawDrawing : eDrawWaiting);
    shape->CancelDrawing();
    QCOMPARE(shape->GetDrawState(), eDrawNone);
    QCOMPARE(LastChange(states), qMakePair(eDrawNone, before));
    QCOMPARE(QIShapeBase::DrawingEnded(eDrawNone, before), before == eDrawDrawing);
    QVERIFY(shape->GetPoints().isEmpty());
    QVERIFY(PartPoints(shape).isEmpty());
    QVERIFY(!v.op.IsCurShapeDrawing());
    const int signalsBefore = states.count();
    shape->CancelDrawing();   // nothing under way: nothing happens
    QCOMPARE(states.count(), signalsBefore);
}

QTEST_MAIN(TestShapeGestures)
#include "tst_shapegestures.moc"
