// Geometry of the rule shapes: hit windows, relations, polygon containment,
// line, dot and rectangle editing by their own operations.
#include "QShapeDot.h"
#include "QShapeLine.h"
#include "QShapeRectangular.h"
#include "ShapeGeometry.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The first corner is repeated at the end to close the outline. That matters because the
// containment test adds no closing edge itself.
QList<QPoint> Square(int x1, int y1, int x2, int y2)
{
    return {QPoint(x1, y1), QPoint(x2, y1), QPoint(x2, y2), QPoint(x1, y2), QPoint(x1, y1)};
}

// A closed outline as a shape (a line whose last point repeats its first).
QShapeLine* Outline(const QList<QPoint>& pts)
{
    // The caller owns the returned shape; the tests hold it in a QScopedPointer, so it is freed
    // even when a failed check returns early.
    auto* line = new QShapeLine;
    line->SetPoints(pts);
    return line;
}

// Built from two corner points, which QRect treats as inclusive: right() is 400 and bottom() is
// 300, so points on those lines still belong to the area.
const QRect kArea(QPoint(0, 0), QPoint(400, 300));

}  // namespace

// Each test builds its own shapes and calls their operations directly, without a widget or an
// editor. Limit rectangle, draw state and grabbed index, where a test needs them, are therefore
// set by hand.
class TestShapeGeometry : public QObject
{
    Q_OBJECT

private slots:
    void hitWindow_data();
    void hitWindow();
    void hitSegmentAndOrder();
    void relation_data();
    void relation();
    void pointInPolygon_data();
    void pointInPolygon();
    void singlePointOnSegmentOnly();
    void segmentIntersect_data();
    void segmentIntersect();
    void verticalVector();
    void stateChanges();
    void siblingRelation();
    void drawingFlags();
    void lineByOperations();
    void lineLimits();
    void lineTypes();
    void lineInsideParent();
    void dotPlacementAndDrag();
    void dragRefusedAtLimitThenResumed();
    void rectangleGeometry();
    void rectangleHitTest_data();
    void rectangleHitTest();
    void rectangleRatio_data();
    void rectangleRatio();
    void rectangleResize_data();
    void rectangleResize();
    void rectangleDrawing();
};

// The shape under test has a vertex at (100, 100) and runs right along y = 100, so the rows probe
// how far a click may be from that end.
void TestShapeGeometry::hitWindow_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("hit");
    // The window reaches 6 pixels left/up and 5 right/down of the click.
    QTest::newRow("6 up-left") << QPoint(106, 106) << true;
    QTest::newRow("5 down-right") << QPoint(95, 95) << true;
    QTest::newRow("7 up-left") << QPoint(107, 107) << false;
    // The window's right side is at 94 + 5 = 99, one pixel short of where the line begins.
    QTest::newRow("6 down-right") << QPoint(94, 100) << false;
    QTest::newRow("7 above") << QPoint(100, 107) << false;
}

// The index is checked on a hit only. Starting it at 99 makes sure that the 0 was really written
// by the hit test.
void TestShapeGeometry::hitWindow()
{
    QFETCH(QPoint, click);
    QFETCH(bool, hit);
    QShapeLine line;
    line.SetPoints({QPoint(100, 100), QPoint(200, 100)});
    int index = 99;
    QIShapeBase* result = line.HitTest(click, &index);
    QCOMPARE(result == &line, hit);
    if (hit)
        QCOMPARE(index, 0);
    // An invisible shape is not hit even by a click exactly on its vertex.
    line.SetVisible(false);
    QVERIFY(!line.HitTest(QPoint(100, 100), &index));
}

// Shows how the index tells what was hit: a vertex number from 0 up, or -1 for the line between
// vertices.
void TestShapeGeometry::hitSegmentAndOrder()
{
    QShapeLine line;
    line.SetPoints({QPoint(10, 10), QPoint(100, 10), QPoint(104, 12)});
    int index = 0;
    // The window spans y from 7 to 18 and so covers the segment at y = 10, but neither end of that
    // segment is near x = 50.
    QCOMPARE(line.HitTest(QPoint(50, 13), &index), &line);
    QCOMPARE(index, -1);
    // Two vertices in the window: the first in list order wins.
    QCOMPARE(line.HitTest(QPoint(102, 11), &index), &line);
    // Here the window spans x 96 to 107 and y 5 to 16. It holds both (100, 10) and (104, 12), and
    // the lower index is reported.
    QCOMPARE(index, 1);
    QVERIFY(!line.HitTest(QPoint(50, 30), &index));

    // A container is hit through its children only.
    QShapeLine parent;
    parent.SetPoints({QPoint(0, 50), QPoint(200, 50)});
    auto* child = new QShapeLine;
    child->SetPoints({QPoint(10, 10), QPoint(100, 10)});
    parent.AddChild(child);
    // With its own drawing off, the parent is missed at (50, 50), right on its line, while the
    // child is still found through it.
    parent.SetDrawSelf(false);
    QVERIFY(!parent.HitTest(QPoint(50, 50), &index));
    QCOMPARE(parent.HitTest(QPoint(50, 10), &index), child);
    parent.ClearChildren();
}

// The result is read from the first shape's side: 1 for outlines that cross or overlap, 2 when the
// second lies inside the first, 3 when it is the other way round, 0 for none of these.
void TestShapeGeometry::relation_data()
{
    QTest::addColumn<QList<QPoint>>("a");
    QTest::addColumn<QList<QPoint>>("b");
    QTest::addColumn<int>("relation");
    // Identical outlines report 0, just as separate ones do, so 0 alone does not prove that two
    // shapes are apart.
    QTest::newRow("identical squares") << Square(0, 0, 10, 10) << Square(0, 0, 10, 10) << 0;
    QTest::newRow("small inside big") << Square(0, 0, 100, 100) << Square(40, 40, 60, 60) << 2;
    QTest::newRow("big around small") << Square(40, 40, 60, 60) << Square(0, 0, 100, 100) << 3;
    QTest::newRow("collinear edges")
        << QList<QPoint>{QPoint(0, 0), QPoint(10, 0)} << QList<QPoint>{QPoint(5, 0), QPoint(15, 0)}
        << 1;
    QTest::newRow("crossing squares") << Square(0, 0, 50, 50) << Square(25, 25, 75, 75) << 1;
    QTest::newRow("apart") << Square(0, 0, 10, 10) << Square(20, 20, 30, 30) << 0;
}

void TestShapeGeometry::relation()
{
    QFETCH(QList<QPoint>, a);
    QFETCH(QList<QPoint>, b);
    QFETCH(int, relation);
    QScopedPointer<QShapeLine> sa(Outline(a));
    QScopedPointer<QShapeLine> sb(Outline(b));
    QCOMPARE(QIShapeBase::GetShapeRelation(sa.data(), sb.data()), relation);
}

// Points on an edge count as outside. (5, 5) lies exactly on the slanted edge from (10, 0) to (0,
// 10), and (0, 5) on the closing one.
void TestShapeGeometry::pointInPolygon_data()
{
    QTest::addColumn<QPoint>("p");
    QTest::addColumn<QList<QPoint>>("poly");
    QTest::addColumn<bool>("inside");
    const QList<QPoint> tri{QPoint(0, 0), QPoint(10, 0), QPoint(0, 10), QPoint(0, 0)};
    QTest::newRow("inside triangle") << QPoint(2, 2) << tri << true;
    QTest::newRow("on slanted edge") << QPoint(5, 5) << tri << false;
    QTest::newRow("on vertical edge") << QPoint(0, 5) << tri << false;
    // No closing edge is added: left of the open triangle counts as inside.
    QTest::newRow("left of open triangle")
        << QPoint(-5, 2) << QList<QPoint>{QPoint(0, 0), QPoint(10, 0), QPoint(0, 10)} << true;
    // Going right from (-5, 2), the closed outline is met twice, at x = 0 and x = 8, and the open
    // one just once, at x = 8. The repeated last point thus decides the answer.
    QTest::newRow("left of closed triangle") << QPoint(-5, 2) << tri << false;
    QTest::newRow("empty") << QPoint(0, 0) << QList<QPoint>() << false;
    QTest::newRow("outside") << QPoint(20, 2) << tri << false;
}

void TestShapeGeometry::pointInPolygon()
{
    QFETCH(QPoint, p);
    QFETCH(QList<QPoint>, poly);
    QFETCH(bool, inside);
    QCOMPARE(IsPointInPolygon(p, poly), inside);
}

// A dot has a single point and no segment of its own, so both the hit test and the relation rest
// on whether that point lies on a segment of the other outline.
void TestShapeGeometry::singlePointOnSegmentOnly()
{
    // A dot meets a polyline only on one of its segments, not anywhere on the
    // line through a segment.
    QShapeDot dot;
    // The dot shares x = 100 with the window's right outline but is 400 pixels below the click, so
    // it lies on the extended line and not on the segment.
    dot.SetDot(100, 500);
    int index = 0;
    QVERIFY(!dot.HitTest(QPoint(94, 100), &index));
    // The dot is 6 pixels right of the click and is hit, whereas a line starting at that same
    // distance is missed in the hit window rows.
    dot.SetDot(100, 100);
    QCOMPARE(dot.HitTest(QPoint(94, 100), &index), &dot);   // on the window's outline
    // A notched region: the line through the edge (100,100)-(50,50) runs on
    // through the inside.
    QScopedPointer<QShapeLine> region(Outline({QPoint(0, 0), QPoint(100, 0), QPoint(100, 100),
                                               QPoint(50, 50), QPoint(0, 100), QPoint(0, 0)}));
    // (20, 20) is on the diagonal through the notch edge but well inside the region, so the answer
    // must be inside and not crossing.
    dot.SetDot(20, 20);
    QCOMPARE(QIShapeBase::GetShapeRelation(region.data(), &dot), 2);
    dot.SetDot(75, 75);   // on the edge itself
    QCOMPARE(QIShapeBase::GetShapeRelation(region.data(), &dot), 1);
}

// The four points are the ends of two segments, the first two against the last two. A real
// crossing gives 1, and a shared end or a T contact gives 0, so outlines that merely touch are not
// taken as crossing.
void TestShapeGeometry::segmentIntersect_data()
{
    QTest::addColumn<QList<QPoint>>("s");
    QTest::addColumn<int>("result");
    QTest::newRow("cross") << QList<QPoint>{{0, 0}, {10, 10}, {0, 10}, {10, 0}} << 1;
    QTest::newRow("touch at end") << QList<QPoint>{{0, 0}, {5, 5}, {5, 5}, {10, 0}} << 0;
    QTest::newRow("T touch") << QList<QPoint>{{0, 5}, {5, 5}, {5, 0}, {5, 10}} << 0;
    QTest::newRow("collinear overlap") << QList<QPoint>{{5, 0}, {15, 0}, {0, 0}, {10, 0}} << 2;
    QTest::newRow("collinear apart") << QList<QPoint>{{20, 0}, {30, 0}, {0, 0}, {10, 0}} << 0;
    QTest::newRow("vertical collinear") << QList<QPoint>{{0, 5}, {0, 15}, {0, 0}, {0, 10}} << 0;
}

void TestShapeGeometry::segmentIntersect()
{
    QFETCH(QList<QPoint>, s);
    QFETCH(int, result);
    QCOMPARE(SegmentIntersect(s[0], s[1], s[2], s[3]), result);
}

// The result is the direction turned from (dx, dy) to (-dy, dx) and scaled to length 20. For (30,
// 30) each part is 20 / 1.414 = 14.14, cut to 14.
void TestShapeGeometry::verticalVector()
{
    QCOMPARE(GetVerticalVector(QPoint(0, 0), QPoint(40, 0)), QPoint(0, 20));
    QCOMPARE(GetVerticalVector(QPoint(0, 0), QPoint(0, 10)), QPoint(-20, 0));
    QCOMPARE(GetVerticalVector(QPoint(0, 0), QPoint(30, 30)), QPoint(-14, 14));   // truncated
    // Two equal points have no direction; the zero vector comes back and there is no division by a
    // zero length.
    QCOMPARE(GetVerticalVector(QPoint(5, 5), QPoint(5, 5)), QPoint(0, 0));
}

// Ties the draw state to the point mark and to the change signal, and shows that a shape which
// cannot be selected refuses the state altogether.
void TestShapeGeometry::stateChanges()
{
    QShapeLine line;
    QSignalSpy spy(&line, &QIShapeBase::DrawStateChanged);
    line.SetDrawState(eDrawSelected);
    QCOMPARE(line.GetPointMark(), 1);
    line.SetDrawState(eDrawSelected);
    // Setting the same state twice emits twice, so a receiver cannot take the signal as proof of a
    // change. The arguments are the new state followed by the old one.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<eDrawState>(), eDrawSelected);
    QCOMPARE(spy.at(0).at(1).value<eDrawState>(), eDrawNone);
    line.SetDrawState(eDrawFinished);
    QCOMPARE(line.GetPointMark(), 0);
    line.SetSelectable(false);
    // Clears the earlier signals so that a count of 0 shows the refused selection emitted nothing.
    spy.clear();
    line.SetDrawState(eDrawSelected);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(line.GetDrawState(), eDrawFinished);
}

// A required relation is compared with that of the sibling shapes. The squares a and b overlap at
// first, so the check passes or fails depending on whether a requirement is set.
void TestShapeGeometry::siblingRelation()
{
    QShapeLine a, b, c;
    a.SetPoints(Square(0, 0, 50, 50));
    b.SetPoints(Square(25, 25, 75, 75));
    c.SetPoints(Square(100, 100, 120, 120));
    QList<QIShapeBase*> all{&a, &b, &c};
    a.SetSiblings(&all);
    QVERIFY(a.CheckSiblingRelation());   // relation -1: no requirement
    a.SetRelation(0);
    QVERIFY(!a.CheckSiblingRelation());  // b overlaps
    // b now starts at x = 60, clear of a's right side at 50, and c was apart from the start, so
    // the requirement of 0 is met.
    b.SetPoints(Square(60, 0, 80, 20));
    QVERIFY(a.CheckSiblingRelation());
    // Without a list and without a parent there is nothing to compare with.
    c.SetRelation(1);
    QVERIFY(c.CheckSiblingRelation());
}

// Follows the flags a shape derives from its points, its limit rectangle and its children, and
// then the bookkeeping when a child is attached and detached.
void TestShapeGeometry::drawingFlags()
{
    QShapeLine parent;
    parent.SetPoints(Square(0, 0, 100, 100));
    QVERIFY(!parent.IsDrawing());
    QVERIFY(parent.IsInLimitRect() == false);   // limit (0,0)-(0,0) until an editor sets one
    parent.SetLimitRect(kArea);
    QVERIFY(parent.IsInLimitRect());
    auto* child = new QShapeLine;
    QCOMPARE(parent.AddChild(child), 0);
    // The child takes over the parent's limit on being added, without a call of its own.
    QCOMPARE(child->GetLimitRect(), kArea);
    QVERIFY(child->IsInLimitRect());   // no points
    QVERIFY(child->IsDrawing());       // no points: still to be drawn
    // The parent has all its points and counts as drawing only because of the empty child. Hiding
    // the children below takes that away again.
    QVERIFY(parent.IsDrawing());
    QCOMPARE(parent.GetChildDepth(child), 1);
    QCOMPARE(parent.GetChildDepth(&parent), 0);
    QVERIFY(parent.IsDescendant(child));
    QVERIFY(!parent.IsDescendant(&parent));
    parent.SetChildrenVisible(false);
    QVERIFY(!parent.IsDrawing());
    QCOMPARE(parent.DetachChild(child), 1);
    QVERIFY(!child->GetParent());
    // Once detached, the child is unknown to the parent, so DeleteChild refuses it and the test
    // has to delete it itself.
    QVERIFY(!parent.DeleteChild(child));
    delete child;
}

// Draws a line the way the mouse does. The press places the first vertex, each later left release
// fixes the moving point, and a right release drops the moving point and finishes.
void TestShapeGeometry::lineByOperations()
{
    QShapeLine line;
    line.SetLimitRect(kArea);
    line.ClearPoints();
    QCOMPARE(line.GetDrawState(), eDrawWaiting);
    line.OnLButtonDown(QPoint(10, 10));
    QCOMPARE(line.GetDrawState(), eDrawDrawing);
    line.OnLButtonUp(QPoint(10, 10));
    // A line needs two vertices. The moving point does not count as one, so the drawing goes on.
    line.OnRButtonUp(QPoint(10, 10));   // only one fixed point: ignored
    QCOMPARE(line.GetDrawState(), eDrawDrawing);
    line.OnMouseMove(QPoint(50, 20));
    line.OnLButtonUp(QPoint(50, 20));
    line.OnMouseMove(QPoint(90, 60));
    line.OnLButtonUp(QPoint(90, 60));
    line.OnMouseMove(QPoint(120, 80));
    line.OnRButtonUp(QPoint(120, 80));
    QCOMPARE(line.GetDrawState(), eDrawFinished);
    // (120, 80) is absent because it was still the moving point when the right button was
    // released.
    QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(10, 10), QPoint(50, 20), QPoint(90, 60)}));
}

// Both limits are raised to 2, the fewest points a line can have, whatever smaller value is asked
// for.
void TestShapeGeometry::lineLimits()
{
    QShapeLine line;
    line.SetMinPointNum(1);
    line.SetMaxPointNum(0);
    QCOMPARE(line.GetMinPointNum(), 2);
    QCOMPARE(line.GetMaxPointNum(), 2);
    line.SetMaxPointNum(10);
    line.ClearPoints();
    line.OnLButtonDown(QPoint(0, 0));
    // The release at i = 0 belongs to the press that placed (0, 0) and adds no vertex. The
    // releases for i = 1 to 9 fix one each, which makes ten, the last at (90, 9).
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(line.GetDrawState(), eDrawDrawing);
        line.OnMouseMove(QPoint(i * 10, i));
        line.OnLButtonUp(QPoint(i * 10, i));
    }
    // The tenth release ends the drawing with ten points.
    QCOMPARE(line.GetDrawState(), eDrawFinished);
    QCOMPARE(line.GetPoints().size(), 10);
    QCOMPARE(line.GetPoints().last(), QPoint(90, 9));
}

// Type 1 keeps the line horizontal and type 2 vertical. The held coordinate comes from the line's
// existing points, not from the mouse.
void TestShapeGeometry::lineTypes()
{
    QShapeLine line;
    line.SetLimitRect(kArea);
    line.SetLineType(1);
    line.ClearPoints();
    line.OnLButtonDown(QPoint(10, 40));
    line.OnLButtonUp(QPoint(10, 40));
    line.OnMouseMove(QPoint(60, 90));
    QCOMPARE(line.GetPoints().last(), QPoint(60, 40));
    line.OnLButtonUp(QPoint(60, 90));
    line.OnRButtonUp(QPoint(60, 90));
    QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(10, 40), QPoint(60, 40)}));
    line.SetDrawState(eDrawSelected);
    line.SetCurPointIndex(1);
    line.OnMouseDrag(QPoint(60, 40), QPoint(5, 7));   // sideways only
    QCOMPARE(line.GetPoints().last(), QPoint(65, 40));
    // Moving the whole shape is not bound to the line's direction: both offsets apply, and (10,
    // 40) becomes (11, 42).
    line.MoveShape(1, 2);
    QCOMPARE(line.GetPoints().first(), QPoint(11, 42));
    line.SetLineType(2);
    line.AddPoint(200, 200);
    // The points were (11, 42) and (66, 42), so x = 11 shows that the first point supplies the
    // held coordinate and not the last.
    QCOMPARE(line.GetPoints().last(), QPoint(11, 200));
    line.SetLineType(7);
    line.AddPoint(1, 1);
    // Under the unknown type 7, AddPoint adds nothing: the count stays at the two drawn points and
    // the one added under type 2.
    QCOMPARE(line.GetPoints().size(), 3);
}

// A child may only be drawn inside its parent's outline. A refused click leaves the drawing where
// it was, so the user can simply click again inside.
void TestShapeGeometry::lineInsideParent()
{
    QShapeLine parent;
    parent.SetPoints(Square(0, 0, 100, 100));
    auto* line = new QShapeLine;
    parent.AddChild(line);
    line->ClearPoints();
    line->OnLButtonDown(QPoint(150, 50));   // outside: refused, still waiting
    QCOMPARE(line->GetDrawState(), eDrawWaiting);
    QVERIFY(line->GetPoints().isEmpty());
    line->OnLButtonDown(QPoint(20, 20));
    line->OnLButtonUp(QPoint(20, 20));
    line->OnMouseMove(QPoint(150, 20));     // rubber band outside
    line->OnLButtonUp(QPoint(150, 20));
    // The two points are the fixed vertex and the moving one. The following release at (80, 20) is
    // inside, fixes the moving point and brings the count to three.
    QCOMPARE(line->GetPoints().size(), 2);  // nothing added
    line->OnMouseMove(QPoint(80, 20));
    line->OnLButtonUp(QPoint(80, 20));
    QCOMPARE(line->GetPoints().size(), 3);
    parent.ClearChildren();
}

// A dot is complete with its first press, so there is no drawing state in between and no release
// is needed to finish it.
void TestShapeGeometry::dotPlacementAndDrag()
{
    QShapeDot dot;
    dot.SetLimitRect(kArea);
    dot.ClearPoints();
    dot.OnLButtonDown(QPoint(30, 30));
    QCOMPARE(dot.GetDrawState(), eDrawFinished);
    QCOMPARE(dot.GetPoints(), QList<QPoint>{QPoint(30, 30)});
    dot.SetDrawState(eDrawSelected);
    dot.SetCurPointIndex(0);
    dot.OnMouseDrag(QPoint(30, 30), QPoint(10, 5));
    QCOMPARE(dot.GetDrawState(), eDrawDragging);
    QCOMPARE(dot.GetPoints().first(), QPoint(40, 35));
    // The release ends the drag and returns to selected, not to finished, so the dot can be
    // dragged again at once.
    dot.OnLButtonUp(QPoint(40, 35));
    QCOMPARE(dot.GetDrawState(), eDrawSelected);
    dot.SetMovable(false);
    dot.OnMouseDrag(QPoint(40, 35), QPoint(10, 5));
    QCOMPARE(dot.GetPoints().first(), QPoint(40, 35));
    dot.SetPoint(1, 0, 0);   // only index 0 exists
    // The movable flag holds back the mouse only: this direct call still takes the dot from (40,
    // 35) to (41, 36).
    dot.MovePoint(0, 1, 1);
    QCOMPARE(dot.GetPoints(), QList<QPoint>{QPoint(41, 36)});
}

// A step that would leave the limit is dropped whole, not shortened. The shape then lags behind
// the mouse, and vertex steps count again when the mouse is back within reach of the vertex.
void TestShapeGeometry::dragRefusedAtLimitThenResumed()
{
    QShapeLine line;
    line.SetLimitRect(QRect(QPoint(0, 0), QPoint(100, 100)));
    line.SetPoints({QPoint(90, 50), QPoint(20, 50)});
    line.SetDrawState(eDrawSelected);
    line.SetCurPointIndex(0);
    // 90 + 15 = 105 lies beyond the limit of 100.
    line.OnMouseDrag(QPoint(90, 50), QPoint(15, 0));   // would leave the limit
    QCOMPARE(line.GetPoints().first(), QPoint(90, 50));
    // The mouse is now away from the vertex: further steps are refused.
    line.OnMouseDrag(QPoint(105, 50), QPoint(-5, 0));
    // This step would have ended inside the limit, at 85, but the mouse is 15 pixels from the
    // vertex, far outside the hit window.
    QCOMPARE(line.GetPoints().first(), QPoint(90, 50));
    // Back over the vertex, the drag goes on.
    line.OnMouseDrag(QPoint(91, 50), QPoint(-4, 3));
    QCOMPARE(line.GetPoints().first(), QPoint(86, 53));
    // Whole-shape drag at the limit.
    line.SetCurPointIndex(-1);
    // Index -1 drags the whole line. The points would land at y = 113 and 110, both past 100, so
    // neither moves.
    line.OnMouseDrag(QPoint(50, 50), QPoint(0, 60));
    QCOMPARE(line.GetPoints().last(), QPoint(20, 50));
}

// A rectangle is kept as two opposite points, p0 and p1, and the other corners are derived from
// them. Corners are numbered 0 to 3 in the order of the outline, with p0 as corner 0 and p1 as
// corner 2.
void TestShapeGeometry::rectangleGeometry()
{
    QShapeRectangular r;
    r.SetRectPoints(10, 10, 50, 30);
    QCOMPARE(r.GetPoints(), Square(10, 10, 50, 30));
    QCOMPARE(r.GetWidth(), 40);
    QCOMPARE(r.GetHeight(), 20);
    QCOMPARE(r.GetCorner(1), QPoint(50, 10));
    QCOMPARE(r.GetCorner(3), QPoint(10, 30));
    // There is no corner 4; an index out of range yields (0, 0), which callers cannot tell from a
    // real corner there.
    QCOMPARE(r.GetCorner(4), QPoint(0, 0));
    QCOMPARE(r.GetCenter(), QPoint(30, 20));
    // The points are stored as given, without sorting. The top left corner is worked out from
    // them, while the diagonal is p1 minus p0 and so keeps its negative signs.
    r.SetRectPoints(50, 30, 10, 10);
    QCOMPARE(r.GetTopLeft(), QPoint(10, 10));
    QCOMPARE(r.GetDiagonal(), QPoint(-40, -20));
    r.SetCenterRect(100, 100, 21, 21);
    // A size of 21 counts both border pixels: 10 on either side of 100, from 90 to 110.
    QCOMPARE(r.GetRectPoints(), (QList<QPoint>{QPoint(90, 90), QPoint(110, 110)}));
    r.SetPoint(1, 120, 80);   // p1.x and p0.y
    QCOMPARE(r.GetRectPoints(), (QList<QPoint>{QPoint(90, 80), QPoint(120, 110)}));
    r.MovePoint(3, -10, 5);   // p0.x and p1.y
    QCOMPARE(r.GetRectPoints(), (QList<QPoint>{QPoint(80, 80), QPoint(120, 115)}));
    QShapeRectangular empty;
    QCOMPARE(empty.GetWidth(), 0);
    QCOMPARE(empty.GetTopLeft(), QPoint(0, 0));
    empty.AddPoint(7, 8);
    QCOMPARE(empty.GetPoints(), QList<QPoint>{QPoint(7, 8)});
    // With one point stored, corner 0 is known and the getters that need the second point fall
    // back to (0, 0).
    QCOMPARE(empty.GetCorner(0), QPoint(7, 8));
    QCOMPARE(empty.GetCorner(2), QPoint(0, 0));
    QCOMPARE(empty.GetDiagonal(), QPoint(0, 0));
}

// For a rectangle the index also names edges: -1 is y = 10, -2 is x = 50 and -3 is y = 30 here.
// The index in the rows without a hit is not compared.
void TestShapeGeometry::rectangleHitTest_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("index");
    QTest::newRow("edge x=50") << QPoint(53, 20) << true << -2;
    // The window spans x 39 to 50 and y 6 to 17, so it holds corner (50, 10) and also meets the
    // edges there. The corner wins.
    QTest::newRow("corner 1") << QPoint(45, 12) << true << 1;
    // The window's left side is at 56 - 6 = 50, just on the edge. Touching it without crossing is
    // no hit.
    QTest::newRow("touching only") << QPoint(56, 20) << false << 0;
    QTest::newRow("edge y=30") << QPoint(30, 33) << true << -3;
    // The inside does not react, so a rectangle can be grabbed by its outline alone.
    QTest::newRow("inside") << QPoint(30, 20) << false << 0;
}

void TestShapeGeometry::rectangleHitTest()
{
    QFETCH(QPoint, click);
    QFETCH(bool, hit);
    QFETCH(int, index);
    QShapeRectangular r;
    r.SetRectPoints(10, 10, 50, 30);
    int got = 99;
    QCOMPARE(r.HitTest(click, &got) == &r, hit);
    if (hit)
        QCOMPARE(got, index);
}

// With a ratio of 4:3 from the origin, (100, 100) keeps the width and gets a height of 100 * 3 / 4
// = 75. (100, 50) keeps the height and gets a width of 50 * 4 / 3 = 66.67, cut to 66.
void TestShapeGeometry::rectangleRatio_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("height cut") << QPoint(100, 100) << true << QPoint(100, 75);
    QTest::newRow("width cut, truncated") << QPoint(100, 50) << true << QPoint(66, 50);
    QTest::newRow("up-left") << QPoint(-100, -50) << true << QPoint(-100, -75);
    QTest::newRow("zero width") << QPoint(0, 50) << false << QPoint(0, 0);
    QTest::newRow("zero height") << QPoint(60, 0) << false << QPoint(0, 0);
    // A width of 1 gives a height of 3 / 4, which is cut to 0, so the change is refused.
    QTest::newRow("result too flat") << QPoint(1, 100) << false << QPoint(0, 0);
}

// The rectangle starts with both points at the origin, so a refused call shows as corner 2 still
// being (0, 0).
void TestShapeGeometry::rectangleRatio()
{
    QFETCH(QPoint, mouse);
    QFETCH(bool, applied);
    QFETCH(QPoint, corner);
    QShapeRectangular r;
    r.SetRectPoints(0, 0, 0, 0);
    QVERIFY(!r.ApplyRatio(0, 0, 100, 100, 2));   // no ratio yet
    r.SetRatio(4, 3);
    QCOMPARE(r.ApplyRatio(0, 0, mouse.x(), mouse.y(), 2), applied);
    QCOMPARE(r.GetCorner(2), corner);
}

// The start is (100, 100) to (200, 160), and a row that expects start back is a drag that was
// refused or undone. The grabbed value is a corner number or a negative edge index, as the hit
// test reports it.
void TestShapeGeometry::rectangleResize_data()
{
    QTest::addColumn<int>("resizeMode");
    QTest::addColumn<int>("edgeMode");
    QTest::addColumn<int>("grabbed");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QList<QPoint>>("corners");
    const QList<QPoint> start{QPoint(100, 100), QPoint(200, 160)};
    QTest::newRow("corner 2") << 0 << 0 << 2 << QPoint(10, 10)
                              << QList<QPoint>{QPoint(100, 100), QPoint(210, 170)};
    // In resize mode 1 the opposite corner moves by the negated offset, which keeps the centre at
    // (150, 130).
    QTest::newRow("about centre") << 1 << 0 << 2 << QPoint(10, 10)
                                  << QList<QPoint>{QPoint(90, 90), QPoint(210, 170)};
    QTest::newRow("to 6 wide") << 0 << 0 << 2 << QPoint(-94, 0)
                               << QList<QPoint>{QPoint(100, 100), QPoint(106, 160)};
    // 200 - 95 = 105 leaves a width of 5 and the drag is undone, while the row before shows that 6
    // is still accepted.
    QTest::newRow("to 5 wide: undone") << 0 << 0 << 2 << QPoint(-95, 0) << start;
    // In edge mode 1 an edge moves across its own direction only: x goes from 200 to 207 and the 3
    // pixels down are ignored.
    QTest::newRow("edge -2 only") << 0 << 1 << -2 << QPoint(7, 3)
                                  << QList<QPoint>{QPoint(100, 100), QPoint(207, 160)};
    QTest::newRow("edge -1 only") << 0 << 1 << -1 << QPoint(7, 3)
                                  << QList<QPoint>{QPoint(100, 103), QPoint(200, 160)};
    QTest::newRow("edge mode 1 corner moves all") << 0 << 1 << 1 << QPoint(7, 3)
                                  << QList<QPoint>{QPoint(107, 103), QPoint(207, 163)};
    QTest::newRow("edge moves all") << 0 << 0 << -3 << QPoint(-5, 4)
                                    << QList<QPoint>{QPoint(95, 104), QPoint(195, 164)};
    // The lower edge would reach 160 + 200 = 360, past the area's 300.
    QTest::newRow("leave limit: undone") << 0 << 0 << -3 << QPoint(0, 200) << start;
    QTest::newRow("no corner drags") << 2 << 0 << 2 << QPoint(10, 10) << start;
}

void TestShapeGeometry::rectangleResize()
{
    QFETCH(int, resizeMode);
    QFETCH(int, edgeMode);
    QFETCH(int, grabbed);
    QFETCH(QPoint, offset);
    QFETCH(QList<QPoint>, corners);
    QShapeRectangular r;
    r.SetLimitRect(kArea);
    r.SetRectPoints(100, 100, 200, 160);
    r.SetResizeMode(resizeMode);
    r.SetEdgeMode(edgeMode);
    // The state and the index are set directly, in place of the click that would normally select
    // the shape and find the grabbed part.
    r.SetDrawState(eDrawSelected);
    r.SetCurPointIndex(grabbed);
    // Edge indexes are negative and name no corner, so corner 0 serves as the mouse position for
    // them.
    r.OnMouseDrag(r.GetCorner(qMax(0, grabbed)), offset);
    // The state becomes dragging even in the rows where the rectangle ends up unchanged.
    QCOMPARE(r.GetDrawState(), eDrawDragging);
    QCOMPARE(r.GetRectPoints(), corners);
}

// Drawing cannot finish while the moving corner is outside the limit: both buttons are tried at
// (150, 50) with the limit at 100, and the rectangle stays in drawing.
void TestShapeGeometry::rectangleDrawing()
{
    QShapeRectangular r;
    r.SetLimitRect(QRect(QPoint(0, 0), QPoint(100, 100)));
    r.ClearPoints();
    r.OnLButtonDown(QPoint(10, 10));
    QCOMPARE(r.GetDrawState(), eDrawDrawing);
    r.OnLButtonUp(QPoint(10, 10));
    r.OnMouseMove(QPoint(150, 50));    // the moving corner leaves the limit
    r.OnLButtonUp(QPoint(150, 50));
    QCOMPARE(r.GetDrawState(), eDrawDrawing);
    r.OnRButtonUp(QPoint(150, 50));
    QCOMPARE(r.GetDrawState(), eDrawDrawing);
    r.OnMouseMove(QPoint(60, 50));
    r.OnRButtonUp(QPoint(60, 50));
    QCOMPARE(r.GetDrawState(), eDrawFinished);
    // The right release takes the moving corner as the final one. For a line the same release
    // drops the moving point.
    QCOMPARE(r.GetRectPoints(), (QList<QPoint>{QPoint(10, 10), QPoint(60, 50)}));
    // Cleared points keep modes and ratio.
    r.SetRatio(4, 3);
    r.SetDrawMode(1);
    r.ClearPoints();
    QCOMPARE(r.GetDrawMode(), 1);
    r.OnLButtonDown(QPoint(0, 0));
    r.OnLButtonUp(QPoint(0, 0));
    r.OnMouseMove(QPoint(100, 100));
    // The ratio is applied while the mouse is still moving: at (100, 100) the 4:3 set before
    // ClearPoints gives a height of 75.
    QCOMPARE(r.GetCorner(2), QPoint(100, 75));
}

// Runs the slots above in the order they are declared, calling a test once per row where a
// matching _data slot exists.
QTEST_MAIN(TestShapeGeometry)
#include "tst_shapegeometry.moc"
