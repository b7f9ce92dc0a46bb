// Lanes drawn with the mouse through a drawing widget: which line is left or
// right for both drawing orders, refused clicks, labels and marks.
#include "TestShapeOwner.h"
#include "QShapeImitater.h"
#include "QShapeLane.h"
#include "QShapeRegion.h"
#include "ShapeTestView.h"

#include <QSignalSpy>

namespace {

// Green marks the shape the editor holds as current; labelsAndMarks sees it after SetCurShape,
// while a lane that isn't current is drawn in (0, 125, 255).
const QColor kCurrent(0, 255, 0);

// Draws a lane with four clicks: two points per line.
void DrawLane(ShapeTestView& v, QShapeLane* lane, const QList<QPoint>& pts)
{
    // The lane must already belong to the editor of this view, so callers run AddShape first.
    v.op.StartDrawShape(lane);
    // Read without a size check: the list needs at least one point.
    v.Click(pts[0]);
    for (int i = 1; i < pts.size(); ++i)
        v.Place(pts[i]);
}

}  // namespace

// Tests that need the mouse or painting make their own ShapeTestView and add the lane to its
// editor; the others call a bare lane on the stack. The clicks fill the first line, then the
// second, and only a point of the second line decides the sides: 0 is undecided, 1 left, 2 right.
// No slot leaves state behind for another.
class TestShapeLane : public QObject
{
    Q_OBJECT

private slots:
    void sidesByDrawingOrder_data();
    void sidesByDrawingOrder();
    void secondLineOnReferenceLineIgnored();
    void secondLineAcrossRefused();
    void dragKeepsSides();
    void outlineAndIndexes();
    void hitTest();
    void loadedLines();
    void labelsAndMarks();
    void onePointLinesDrawNoArrows();
    void clearPoints();
    void insideParent();
    void imitaterDrawsLane();
};

void TestShapeLane::sidesByDrawingOrder_data()
{
    // Column names and types here must match the QFETCH lines of sidesByDrawingOrder exactly, as
    // they are looked up by name at run time.
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::addColumn<int>("firstSide");
    QTest::addColumn<bool>("firstIsLeft");
    // Down the screen with the second line to the right on the screen: seen
    // along the drawing direction that is the left-hand side.
    QTest::newRow("down, second to the right")
        << QList<QPoint>{{100, 100}, {100, 250}, {200, 100}, {200, 250}} << 2 << false;
    // With y growing downwards, take d along the first line and e from its start to the second
    // line's start. Here d = (0, 150) and e = (-100, 0), so dx*ey - dy*ex = 15000; a positive
    // value puts the second line on the right and the first is side 1. The row above gives -15000
    // and side 2.
    QTest::newRow("down, second to the left")
        << QList<QPoint>{{200, 100}, {200, 250}, {100, 100}, {100, 250}} << 1 << true;
    // The second line is shifted by 50 along the drawing direction too: only the side it lies on
    // counts, not whether the starts are level.
    QTest::newRow("right, second below")
        << QList<QPoint>{{10, 10}, {110, 10}, {60, 60}, {160, 60}} << 1 << true;
    // Same places on the screen as the first row but drawn upwards, which swaps left and right.
    QTest::newRow("up, second to the right")
        << QList<QPoint>{{100, 250}, {100, 100}, {200, 250}, {200, 100}} << 1 << true;
}

void TestShapeLane::sidesByDrawingOrder()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(int, firstSide);
    QFETCH(bool, firstIsLeft);
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* lane = Own(new QShapeLane);
    v.op.AddShape(lane);
    DrawLane(v, lane, clicks);
    // The fourth point completes the lane by itself; no right click is needed.
    QCOMPARE(lane->GetDrawState(), eDrawFinished);
    QCOMPARE(lane->GetFirstLineSide(), firstSide);
    // The sides are 1 and 2, so 3 minus one of them gives the other.
    QCOMPARE(lane->GetSecondLineSide(), 3 - firstSide);
    const QList<QPoint> first{clicks[0], clicks[1]};
    const QList<QPoint> second{clicks[2], clicks[3]};
    // Sorting into left and right swaps whole lines; the points inside a line keep the order in
    // which they were clicked.
    QCOMPARE(lane->GetLeftLine(), firstIsLeft ? first : second);
    QCOMPARE(lane->GetRightLine(), firstIsLeft ? second : first);
    QVERIFY(lane->CheckLineSides());
}

void TestShapeLane::secondLineOnReferenceLineIgnored()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* lane = Own(new QShapeLane);
    v.op.AddShape(lane);
    v.op.StartDrawShape(lane);
    v.Click(QPoint(100, 100));
    v.Place(QPoint(100, 250));
    // The line index counts from 0, so after two points the clicks go to the second line.
    QCOMPARE(lane->GetCurLine(), 1);
    v.Place(QPoint(100, 200));   // on the line through the first segment
    // All three points have x = 100, so there is no side to choose and the click leaves the sides
    // at 0.
    QCOMPARE(lane->GetFirstLineSide(), 0);
    QCOMPARE(lane->GetPoints().size(), 4);   // A, B, the follower, A
    // 100 pixels to the right of a line drawn downwards: the second line is the left one, so the
    // first becomes side 2.
    v.Place(QPoint(200, 100));
    QCOMPARE(lane->GetFirstLineSide(), 2);
}

void TestShapeLane::secondLineAcrossRefused()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* lane = Own(new QShapeLane);
    v.op.AddShape(lane);
    v.op.StartDrawShape(lane);
    v.Click(QPoint(100, 100));
    v.Place(QPoint(100, 250));
    v.Place(QPoint(200, 100));
    v.Place(QPoint(50, 250));    // across the line through the first segment
    // The second line started at x = 200 and its end now lies at x = 50, on the other side of x =
    // 100. The lane stays in the drawing state, so the next click can still complete it.
    QVERIFY(!lane->CheckLineSides());
    QCOMPARE(lane->GetDrawState(), eDrawDrawing);
    v.Place(QPoint(150, 250));
    QCOMPARE(lane->GetDrawState(), eDrawFinished);
}

void TestShapeLane::dragKeepsSides()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* lane = Own(new QShapeLane);
    v.op.AddShape(lane);
    DrawLane(v, lane, {{100, 100}, {100, 250}, {200, 100}, {200, 250}});
    // Pull the second line's end across the first line: undone.
    v.Drag(QPoint(200, 250), {QPoint(150, 250), QPoint(90, 250)});
    // The outline runs first start, first end, second end, second start, so index 2 is the end
    // being dragged. The step to x = 150 was taken; the one to x = 90 would cross x = 100 and
    // leaves the point where it was.
    QCOMPARE(lane->GetPoints().at(2), QPoint(150, 250));
    QCOMPARE(lane->GetDrawState(), eDrawSelected);
    // The whole lane moves by a line.
    v.Drag(QPoint(100, 175), {QPoint(110, 185)});
    // (100, 175) lies on the first line away from its ends, so the step (10, 10) moves all four
    // points: (200, 100) becomes (210, 110) and (150, 250) becomes (160, 260).
    QCOMPARE(lane->GetLeftLine(), (QList<QPoint>{QPoint(210, 110), QPoint(160, 260)}));
    QCOMPARE(lane->GetRightLine(), (QList<QPoint>{QPoint(110, 110), QPoint(110, 260)}));
}

void TestShapeLane::outlineAndIndexes()
{
    QShapeLane lane;
    lane.AddPoint(1, 1);
    lane.AddPoint(1, 9);
    // With a single line the outline is its points plus the first one again, which closes it.
    QCOMPARE(lane.GetPoints(), (QList<QPoint>{QPoint(1, 1), QPoint(1, 9), QPoint(1, 1)}));
    // One empty side is enough to leave the whole outline empty, even though the other has two
    // points.
    lane.SetLaneLines({}, {QPoint(5, 5), QPoint(5, 9)});
    QVERIFY(lane.GetPoints().isEmpty());
    lane.SetLaneLines({QPoint(1, 1), QPoint(1, 9)}, {QPoint(5, 1), QPoint(5, 9)});
    // The second line is walked backwards so that the outline goes round the lane instead of
    // crossing it.
    QCOMPARE(lane.GetPoints(), (QList<QPoint>{QPoint(1, 1), QPoint(1, 9), QPoint(5, 9),
                                              QPoint(5, 1), QPoint(1, 1)}));
    // SetPoint and MovePoint number the points line by line, unlike the outline: 0 and 1 are the
    // first line, 2 and 3 the second. Index 3 is therefore (5, 9), which sits at position 2 in
    // GetPoints.
    lane.SetPoint(3, 6, 10);   // second point of the second line
    lane.MovePoint(0, 1, 0);
    lane.SetPoint(4, 0, 0);    // beyond: nothing
    QCOMPARE(lane.GetLeftLine(), (QList<QPoint>{QPoint(2, 1), QPoint(1, 9)}));
    QCOMPARE(lane.GetRightLine(), (QList<QPoint>{QPoint(5, 1), QPoint(6, 10)}));
    QCOMPARE(lane.GetLineSideName(1), QString("Left"));
    QCOMPARE(lane.GetLineSideName(2), QString("Right"));
    QCOMPARE(lane.GetLineSideName(3), QString());
}

void TestShapeLane::hitTest()
{
    QShapeLane lane;
    lane.SetLaneLines({QPoint(100, 100), QPoint(100, 200)}, {QPoint(200, 100), QPoint(200, 200)});
    int index = 0;
    QCOMPARE(lane.HitTest(QPoint(202, 198), &index), &lane);
    // The press is 2 pixels off (200, 200) both ways. The index follows the numbering of SetPoint,
    // so the second line's end is 3, not its outline position 2.
    QCOMPARE(index, 3);
    QCOMPARE(lane.HitTest(QPoint(103, 150), &index), &lane);
    // Three pixels beside the left line, far from its ends: the lane is hit, but -1 says that no
    // single point was grabbed.
    QCOMPARE(index, -1);
    QVERIFY(!lane.HitTest(QPoint(150, 100), &index));   // the dotted end line
    QVERIFY(!lane.HitTest(QPoint(150, 150), &index));   // inside
}

void TestShapeLane::loadedLines()
{
    QShapeLane lane;
    // Connected before the lines are set, so that a state change made by SetLaneLines would be
    // counted.
    QSignalSpy states(&lane, &QIShapeBase::DrawStateChanged);
    const QList<QPoint> left{QPoint(1, 1), QPoint(1, 5)};
    const QList<QPoint> right{QPoint(6, 1), QPoint(6, 5)};
    lane.SetLaneLines(left, right);
    QCOMPARE(lane.GetLeftLine(), left);
    QCOMPARE(lane.GetRightLine(), right);
    QCOMPARE(lane.GetDrawState(), eDrawNone);
    QCOMPARE(states.count(), 0);
    // A lane without points has no sides yet, and both getters answer with an empty list.
    QShapeLane undecided;
    QVERIFY(undecided.GetLeftLine().isEmpty());
    QVERIFY(undecided.GetRightLine().isEmpty());
}

void TestShapeLane::labelsAndMarks()
{
    ShapeTestView v(QSize(300, 300));
    QVERIFY(v.Exposed());
    auto* lane = Own(new QShapeLane);
    lane->SetName("Lane1");
    lane->SetLaneLines({QPoint(50, 40), QPoint(50, 240)}, {QPoint(200, 40), QPoint(200, 240)});
    v.op.AddShape(lane);
    v.op.SetCurShape(lane);
    const QImage image = v.Pass();
    QCOMPARE(image.pixelColor(50, 140), kCurrent);    // the lines
    QCOMPARE(image.pixelColor(200, 140), kCurrent);
    // "Left" beside the left line's first point, "Right" beside the right's.
    QFontMetrics fm(QFont{});
    // Starts at x = 53, clear of the line at x = 50, so its pixels can't be counted as text.
    // Glyphs depend on the font of the machine, hence a minimum of lit pixels rather than exact
    // ones.
    const QRect leftText(51 + 2, 41, fm.horizontalAdvance("Left") - 2, fm.height() - 2);
    const QRect rightText(201 + 2, 41, fm.horizontalAdvance("Right") - 2, fm.height() - 2);
    QVERIFY(CountLit(image, leftText) > 5);
    QVERIFY(CountLit(image, rightText) > 5);
    // Dotted end lines: some pixels of y = 40 between the lines, not all.
    const int dotted = CountColour(image, QRect(60, 40, 130, 1), kCurrent);
    // The strip is 130 pixels wide; a solid line would light all of them and a missing one none.
    QVERIFY2(dotted > 20 && dotted < 110, qPrintable(QString::number(dotted)));
    // Arrowheads at the ends (pointing down): wings up from (50,240).
    QCOMPARE(image.pixelColor(45, 232), kCurrent);
    // The wing ends lie 5 pixels to each side of the tip and 8 above it: (50 - 5, 240 - 8) and (50
    // + 5, 240 - 8).
    QCOMPARE(image.pixelColor(55, 232), kCurrent);
    // The name centred between the lines' first segments: around (125, 140).
    QVERIFY(CountLit(image, QRect(100, 130, 50, 20)) > 10);
    // A patch between the lines stays black, which shows that the lane isn't filled.
    QCOMPARE(CountLit(image, QRect(60, 60, 40, 40)), 0);
}

void TestShapeLane::onePointLinesDrawNoArrows()
{
    ShapeTestView v(QSize(300, 300));
    QVERIFY(v.Exposed());
    auto* lane = Own(new QShapeLane);
    lane->SetName("Lane1");
    lane->SetLaneLines({QPoint(50, 200)}, {QPoint(200, 200)});
    // SetLaneLines leaves the state at none, so it is set by hand.
    lane->SetDrawState(eDrawFinished);
    v.op.AddShape(lane);
    const QImage image = v.Pass();
    const QColor normal(0, 125, 255);
    QVERIFY(CountColour(image, QRect(60, 200, 130, 1), normal) > 20);   // end line
    QVERIFY(CountLit(image, QRect(52, 201, 30, 15)) > 5);     // "Left"
    // A single point gives no direction for an arrowhead and no segment to centre the name on. The
    // strip ends above y = 190, clear of the end line and labels at y = 200.
    QCOMPARE(CountLit(image, QRect(0, 0, 300, 190)), 0);      // no arrows, no name
}

void TestShapeLane::clearPoints()
{
    QShapeLane lane;
    lane.SetLaneLines({QPoint(1, 1), QPoint(1, 5)}, {QPoint(6, 1), QPoint(6, 5)});
    lane.SetDrawState(eDrawFinished);
    // Created after SetDrawState, so that only the change made by ClearPoints is counted.
    QSignalSpy states(&lane, &QIShapeBase::DrawStateChanged);
    lane.ClearPoints();
    QVERIFY(lane.GetPoints().isEmpty());
    QCOMPARE(lane.GetFirstLineSide(), 0);
    QCOMPARE(lane.GetSecondLineSide(), 0);
    QCOMPARE(lane.GetCurLine(), 0);
    QCOMPARE(states.count(), 1);
    // The signal carries the new state first and the old one second.
    QCOMPARE(states.at(0).at(0).value<eDrawState>(), eDrawWaiting);
    QCOMPARE(states.at(0).at(1).value<eDrawState>(), eDrawFinished);
}

void TestShapeLane::insideParent()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* region = Own(new QShapeRegion);
    region->SetPoints(Square(50, 50, 250, 250));
    v.op.AddShape(region);
    auto* lane = Own(new QShapeLane);
    v.op.AddChildShape(region, lane);
    v.op.StartDrawShape(lane);
    v.Click(QPoint(300, 100));   // outside the region
    // The region ends at x = 250. A refused first click doesn't begin the lane, so it goes on
    // waiting.
    QCOMPARE(lane->GetDrawState(), eDrawWaiting);
    v.Click(QPoint(100, 100));
    v.Place(QPoint(100, 200));
    v.Place(QPoint(280, 100));   // second line outside: refused
    // (280, 100) is beyond x = 250, so it must not decide the sides either.
    QCOMPARE(lane->GetFirstLineSide(), 0);
    v.Place(QPoint(200, 100));
    v.Place(QPoint(200, 200));
    QCOMPARE(lane->GetDrawState(), eDrawFinished);
}

void TestShapeLane::imitaterDrawsLane()
{
    ShapeTestView v(QSize(300, 300));
    QVERIFY(v.Exposed());
    QShapeLane lane;
    lane.SetLaneLines({QPoint(50, 40), QPoint(50, 240)}, {QPoint(200, 40), QPoint(200, 240)});
    auto* imitater = Own(new QShapeImitater);
    imitater->SetColor(QColor(255, 0, 0));
    // The lane itself is never added to the editor: what appears is painted by the imitater, in
    // its own red.
    imitater->SetTarget(&lane);
    v.op.AddShape(imitater);
    const QImage image = v.Pass();
    QCOMPARE(image.pixelColor(50, 140), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(200, 140), QColor(255, 0, 0));
    // ClearShapes only forgets the shapes, so the imitater is deleted here by hand, after the
    // editor has let go of it. The lane is declared after the view and is destroyed before it, so
    // nothing that points at the lane may stay in the editor.
    v.op.ClearShapes();
    delete imitater;
}

QTEST_MAIN(TestShapeLane)
#include "tst_shapelane.moc"
