// Regions drawn and edited with the mouse through a drawing widget, and the
// imitater that shows another shape.
#include "TestShapeOwner.h"
#include "QShapeImitater.h"
#include "QShapeLine.h"
#include "QShapeRegion.h"
#include "ShapeTestView.h"

#include <QPointer>

namespace {

const QColor kCurrent(0, 255, 0);
const QColor kNormal(0, 125, 255);

}  // namespace

class TestShapeRegion : public QObject
{
    Q_OBJECT

private slots:
    void rightClickNeedsMinimum();
    void closesAtPointLimit();
    void pointLimits();
    void crossingVertexRefused();
    void dragVertices();
    void dragWholeRegion();
    void siblingsKeepApart();
    void parentContainment();
    void setPoints_data();
    void setPoints();
    void crossingTests_data();
    void crossingTests();
    void drawnOutline();
    void imitaterShowsTarget();
    void imitaterOfGoneTarget();
};

void TestShapeRegion::rightClickNeedsMinimum()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    v.op.AddShape(region);
    v.op.StartDrawShape(region);
    v.Click(QPoint(50, 50));
    v.Place(QPoint(150, 50));
    v.Move(QPoint(150, 150));
    v.Click(QPoint(150, 150), Qt::RightButton);   // two fixed vertices: ignored
    QCOMPARE(region->GetDrawState(), eDrawDrawing);
    QCOMPARE(region->GetPoints().size(), 3);
    v.Click(QPoint(150, 150));                    // third fixed vertex
    v.Click(QPoint(150, 150), Qt::RightButton);
    QCOMPARE(region->GetDrawState(), eDrawFinished);
    QCOMPARE(region->GetPoints(), (QList<QPoint>{QPoint(50, 50), QPoint(150, 50),
                                                 QPoint(150, 150), QPoint(50, 50)}));
}

void TestShapeRegion::closesAtPointLimit()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    v.op.AddShape(region);
    v.op.StartDrawShape(region);
    // Ten vertices on a convex arc; the tenth release closes the region.
    QList<QPoint> vertices;
    for (int i = 0; i < 10; ++i)
        vertices.append(QPoint(200 + int(120 * std::cos(i * 0.6)), 150 + int(120 * std::sin(i * 0.6))));
    v.Click(vertices[0]);
    for (int i = 1; i < 10; ++i) {
        QCOMPARE(region->GetDrawState(), eDrawDrawing);
        v.Place(vertices[i]);
    }
    QCOMPARE(region->GetDrawState(), eDrawFinished);
    QList<QPoint> closed = vertices;
    closed.append(vertices[0]);
    QCOMPARE(region->GetPoints(), closed);
}

void TestShapeRegion::pointLimits()
{
    QShapeRegion region;
    region.SetMaxPointNum(2);
    region.SetMinPointNum(1);
    QCOMPARE(region.GetMaxPointNum(), 3);
    QCOMPARE(region.GetMinPointNum(), 3);
    // A triangle that closes itself at the third vertex.
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* tri = Own(new QShapeRegion);
    tri->SetMaxPointNum(3);
    v.op.AddShape(tri);
    v.op.StartDrawShape(tri);
    v.Click(QPoint(20, 20));
    v.Place(QPoint(120, 20));
    v.Place(QPoint(70, 90));
    QCOMPARE(tri->GetDrawState(), eDrawFinished);
    QCOMPARE(tri->GetPoints().size(), 4);
}

void TestShapeRegion::crossingVertexRefused()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    v.op.AddShape(region);
    v.op.StartDrawShape(region);
    v.Click(QPoint(100, 100));
    v.Place(QPoint(200, 100));
    v.Place(QPoint(200, 200));
    v.Place(QPoint(150, 50));   // the edge from (200,200) crosses the first edge
    QCOMPARE(region->GetPoints().size(), 4);
    QCOMPARE(region->GetPoints().last(), QPoint(150, 50));
    v.Move(QPoint(120, 180));   // the rubber band still follows
    QCOMPARE(region->GetPoints().last(), QPoint(120, 180));
    v.Click(QPoint(120, 180));
    QCOMPARE(region->GetPoints().size(), 5);
    // Closing over a crossing is refused too: a bow tie.
    v.Move(QPoint(250, 150));
    v.Click(QPoint(250, 150));
    QCOMPARE(region->GetPoints().size(), 5);   // (120,180)-(250,150) crosses (200,100)-(200,200)
    v.Move(QPoint(90, 160));
    v.Click(QPoint(90, 160), Qt::RightButton);
    QCOMPARE(region->GetDrawState(), eDrawFinished);
}

void TestShapeRegion::dragVertices()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    region->SetPoints(Square(100, 100, 200, 200));
    v.op.AddShape(region);
    // The first vertex takes the repeated last point with it.
    v.Drag(QPoint(100, 100), {QPoint(90, 95), QPoint(80, 90)});
    QCOMPARE(region->GetPoints().first(), QPoint(80, 90));
    QCOMPARE(region->GetPoints().last(), QPoint(80, 90));
    QCOMPARE(region->GetDrawState(), eDrawSelected);
    // Pulling vertex 2 across the edge (80,90)-(200,100) is refused.
    v.Drag(QPoint(200, 200), {QPoint(150, 150), QPoint(150, 50)});
    QCOMPARE(region->GetPoints().at(2), QPoint(150, 150));
    v.Drag(QPoint(200, 100), {QPoint(300, 100)});
    QCOMPARE(region->GetPoints().at(1), QPoint(300, 100));
}

void TestShapeRegion::dragWholeRegion()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    region->SetPoints(Square(100, 100, 200, 200));
    v.op.AddShape(region);
    auto* child = Own(new QShapeRegion);
    child->SetPoints(Square(120, 120, 140, 140));
    v.op.AddChildShape(region, child);
    v.Drag(QPoint(150, 100), {QPoint(160, 110)});   // on the top edge
    QCOMPARE(region->GetPoints(), Square(110, 110, 210, 210));
    QCOMPARE(child->GetPoints(), Square(130, 130, 150, 150));
    // A step that takes the right edge past the limit (x 400) is refused.
    v.Drag(QPoint(160, 110), {QPoint(300, 110), QPoint(355, 110)});
    QCOMPARE(region->GetPoints(), Square(250, 110, 350, 210));
    QCOMPARE(child->GetPoints(), Square(270, 130, 290, 150));
    v.Drag(QPoint(300, 110), {QPoint(160, 110)});
    region->SetMovable(false);
    v.Drag(QPoint(160, 110), {QPoint(170, 120)});
    QCOMPARE(region->GetPoints(), Square(110, 110, 210, 210));
}

void TestShapeRegion::siblingsKeepApart()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* a = Own(new QShapeRegion);
    a->SetPoints(Square(50, 50, 150, 150));
    auto* b = Own(new QShapeRegion);
    QList<QIShapeBase*> siblings{a, b};
    for (QShapeRegion* r : {a, b}) {
        r->SetRelation(0);
        r->SetSiblings(&siblings);
        v.op.AddShape(r);
    }
    v.op.StartDrawShape(b);
    v.Click(QPoint(100, 100));   // inside a: refused
    QCOMPARE(b->GetDrawState(), eDrawWaiting);
    QVERIFY(b->GetPoints().isEmpty());
    v.Click(QPoint(200, 60));
    QCOMPARE(b->GetDrawState(), eDrawDrawing);
    v.Place(QPoint(100, 100));   // an edge into a: refused
    QCOMPARE(b->GetPoints().size(), 2);
    v.Place(QPoint(300, 60));
    v.Place(QPoint(300, 200));
    v.Place(QPoint(200, 200));
    v.Click(QPoint(200, 200), Qt::RightButton);
    QCOMPARE(b->GetDrawState(), eDrawFinished);
    QCOMPARE(b->GetPoints(), Square(200, 60, 300, 200));
    // Dragging a over b is refused; beside it is fine.
    v.Drag(QPoint(150, 100), {QPoint(160, 100), QPoint(210, 100)});
    QCOMPARE(a->GetPoints(), Square(60, 50, 160, 150));
}

void TestShapeRegion::parentContainment()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* parent = Own(new QShapeRegion);
    parent->SetPoints(Square(50, 50, 250, 250));
    v.op.AddShape(parent);
    auto* child = Own(new QShapeRegion);
    v.op.AddChildShape(parent, child);
    v.op.StartDrawShape(child);
    QCOMPARE(v.op.GetCurShape(), child);
    v.Click(QPoint(300, 100));   // outside the parent
    QCOMPARE(child->GetDrawState(), eDrawWaiting);
    v.Click(QPoint(100, 100));
    v.Place(QPoint(200, 100));
    v.Place(QPoint(280, 200));   // leaves the parent: refused
    QCOMPARE(child->GetPoints().size(), 3);
    v.Place(QPoint(200, 200));
    v.Place(QPoint(100, 200), Qt::RightButton);
    QCOMPARE(child->GetDrawState(), eDrawFinished);
    QVERIFY(parent->IsChildrenInside());
    // The child cannot be dragged out, the parent cannot shrink past it.
    v.Drag(QPoint(150, 100), {QPoint(150, 90), QPoint(150, 30)});
    QCOMPARE(child->GetPoints().first(), QPoint(100, 90));
    v.Drag(QPoint(250, 250), {QPoint(240, 240), QPoint(150, 150)});
    QCOMPARE(parent->GetPoints().at(2), QPoint(240, 240));
    QCOMPARE(QIShapeBase::GetShapeRelation(parent, child), 2);
}

void TestShapeRegion::setPoints_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<bool>("taken");
    QTest::newRow("closed") << QList<QPoint>{{1, 1}, {50, 1}, {20, 40}, {1, 1}} << true;
    QTest::newRow("open") << QList<QPoint>{{1, 1}, {50, 1}, {20, 40}} << false;
    QTest::newRow("empty") << QList<QPoint>() << false;
}

void TestShapeRegion::setPoints()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(bool, taken);
    QShapeRegion region;
    const QList<QPoint> old = Square(5, 5, 9, 9);
    region.SetPoints(old);
    region.SetPoints(points);
    QCOMPARE(region.GetPoints(), taken ? points : old);
    QCOMPARE(region.GetDrawState(), eDrawNone);
}

void TestShapeRegion::crossingTests_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<bool>("lastCrossing");
    QTest::addColumn<bool>("selfCrossing");
    QTest::newRow("square") << Square(0, 0, 10, 10) << false << false;
    QTest::newRow("bow tie")
        << QList<QPoint>{{0, 0}, {10, 10}, {10, 0}, {0, 10}} << true << true;
    QTest::newRow("crossing earlier, not last")
        << QList<QPoint>{{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-5, 20}} << false << true;
    // Collinear edges count only by the x of the first edge's ends against
    // the second's range: the fold is seen from the newest edge only.
    QTest::newRow("folded back") << QList<QPoint>{{0, 0}, {10, 0}, {5, 0}} << true << false;
    QTest::newRow("two points") << QList<QPoint>{{0, 0}, {10, 0}} << false << false;
}

void TestShapeRegion::crossingTests()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(bool, lastCrossing);
    QFETCH(bool, selfCrossing);
    QShapeRegion region;
    for (const QPoint& p : points)
        region.AddPoint(p.x(), p.y());
    QCOMPARE(region.IsLastEdgeCrossing(), lastCrossing);
    QCOMPARE(region.IsSelfCrossing(), selfCrossing);
}

void TestShapeRegion::drawnOutline()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    region->SetPoints(Square(100, 100, 200, 200));
    region->SetRegionDirection(1);
    v.op.AddShape(region);
    const QImage image = v.Pass();
    QCOMPARE(image.pixelColor(150, 200), kNormal);   // bottom edge
    QCOMPARE(image.pixelColor(100, 150), kNormal);   // closing edge
    // The inward arrow across the first edge: its line runs down from
    // (150, 80) to (150, 120), head inside.
    QCOMPARE(image.pixelColor(150, 115), kNormal);
    QCOMPARE(image.pixelColor(150, 85), kNormal);
    QCOMPARE(image.pixelColor(150, 150), QColor(Qt::black));
}

void TestShapeRegion::imitaterShowsTarget()
{
    ShapeTestView source;
    ShapeTestView mirror;
    QVERIFY(source.Exposed() && mirror.Exposed());
    auto* region = Own(new QShapeRegion);
    region->SetPoints(Square(100, 100, 200, 200));
    auto* child = Own(new QShapeRegion);
    child->SetPoints(Square(120, 120, 140, 140));
    source.op.AddShape(region);
    source.op.AddChildShape(region, child);
    auto* line = Own(new QShapeLine);
    line->SetPoints({QPoint(20, 20), QPoint(380, 20)});
    source.op.AddShape(line);

    auto* imitater = Own(new QShapeImitater);
    imitater->SetColor(QColor(255, 0, 0));
    imitater->SetName("Max Detect Region");
    mirror.op.AddShape(imitater);
    QVERIFY(!imitater->IsDrawing());
    QVERIFY(!imitater->HitTest(QPoint(100, 100), nullptr));

    imitater->SetTarget(line);   // lines do not draw for imitaters
    QImage image = mirror.Pass();
    QCOMPARE(CountColour(image, image.rect(), QColor(Qt::black)), image.width() * image.height());

    imitater->SetTarget(region);
    image = mirror.Pass();
    QCOMPARE(image.pixelColor(150, 200), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(130, 140), QColor(Qt::black));   // no children
    QVERIFY(CountLit(image, QRect(102, 102, 118, 16)) > 10);   // name
    // Clicks never reach it.
    mirror.Click(QPoint(150, 200));
    QVERIFY(!mirror.op.GetCurShape());
    imitater->SetTarget(nullptr);
    image = mirror.Pass();
    QCOMPARE(image.pixelColor(150, 200), QColor(Qt::black));
}

void TestShapeRegion::imitaterOfGoneTarget()
{
    ShapeTestView source;
    ShapeTestView mirror;
    QVERIFY(source.Exposed());
    auto* region = Own(new QShapeRegion);
    region->SetPoints(Square(100, 100, 200, 200));
    source.op.AddShape(region);
    auto* imitater = Own(new QShapeImitater);
    imitater->SetColor(QColor(255, 0, 0));
    mirror.op.AddShape(imitater);
    imitater->SetTarget(region);
    QCOMPARE(mirror.Pass().pixelColor(150, 200), QColor(255, 0, 0));
    QVERIFY(source.op.RemoveShape(region));   // the target goes
    QVERIFY(!imitater->GetTarget());
    QCOMPARE(mirror.Pass().pixelColor(150, 200), QColor(Qt::black));
    // An imitater that goes first leaves its target untouched.
    auto* other = Own(new QShapeRegion);
    other->SetPoints(Square(10, 10, 50, 50));
    source.op.AddShape(other);
    imitater->SetTarget(other);
    QVERIFY(mirror.op.RemoveShape(imitater));
    QVERIFY(source.op.RemoveShape(other));
}

QTEST_MAIN(TestShapeRegion)
#include "tst_shaperegion.moc"
