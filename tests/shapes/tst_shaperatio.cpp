// The ratio cross and the double rectangle of the object filter, drawn and
// edited with the mouse through a drawing widget.
#include "TestShapeOwner.h"
#include "QShapeDRectangular.h"
#include "QShapeLine.h"
#include "QShapeRatio.h"
#include "ShapeTestView.h"

#include <QPointer>

namespace {

// Press at from, move to the corner, release: the shape is drawn.
void DrawRect(ShapeTestView& v, QIShapeBase* shape, const QPoint& from, const QPoint& to)
{
    v.op.StartDrawShape(shape);
    v.Click(from);
    v.Place(to);
}

QList<QPoint> Corners(int x1, int y1, int x2, int y2)
{
    return {QPoint(x1, y1), QPoint(x2, y2)};
}

}  // namespace

class TestShapeRatio : public QObject
{
    Q_OBJECT

private slots:
    void ratioCrossAtThreshold_data();
    void ratioCrossAtThreshold();
    void ratioBarLength_data();
    void ratioBarLength();
    void ratioBarThickness_data();
    void ratioBarThickness();
    void ratioMovedByCorner();
    void ratioSetters();
    void ratioChildren();
    void doubleRectFree_data();
    void doubleRectFree();
    void doubleRectRatio_data();
    void doubleRectRatio();
    void doubleRectRatioByMouse();
    void doubleRectOuterDrag();
    void doubleRectInnerEdit();
    void doubleRectSettersAndChildren();
};

void TestShapeRatio::ratioCrossAtThreshold_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("cross");
    QTest::addColumn<QList<QPoint>>("verBar");
    QTest::addColumn<QList<QPoint>>("horBar");
    QTest::newRow("44 wide: no cross") << QPoint(100, 100) << QPoint(144, 200) << false
                                       << QList<QPoint>() << QList<QPoint>();
    QTest::newRow("44 high: no cross") << QPoint(100, 100) << QPoint(200, 144) << false
                                       << QList<QPoint>() << QList<QPoint>();
    QTest::newRow("45 wide") << QPoint(100, 100) << QPoint(145, 200) << true
                             << Corners(112, 100, 132, 200) << Corners(100, 140, 144, 160);
    QTest::newRow("up-left") << QPoint(200, 200) << QPoint(100, 100) << true
                             << Corners(160, 200, 140, 100) << Corners(200, 160, 100, 140);
}

void TestShapeRatio::ratioCrossAtThreshold()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, cross);
    QFETCH(QList<QPoint>, verBar);
    QFETCH(QList<QPoint>, horBar);
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* ratio = Own(new QShapeRatio);
    v.op.AddShape(ratio);
    DrawRect(v, ratio, from, to);
    QCOMPARE(ratio->GetDrawState(), cross ? eDrawFinished : eDrawDrawing);
    QCOMPARE(ratio->IsDrawSelf(), !cross);   // the outline shows until the cross does
    QCOMPARE(ratio->GetVerBar()->GetRectPoints(), verBar);
    QCOMPARE(ratio->GetHorBar()->GetRectPoints(), horBar);
    QCOMPARE(ratio->GetRectPoints(), Corners(from.x(), from.y(), to.x(), to.y()));
    const QImage image = v.Pass();
    if (cross) {
        // The cross, not the outline, is drawn.
        QVERIFY(CountLit(image, QRect(QPoint(qMin(verBar[0].x(), verBar[1].x()), 150),
                                      QSize(3, 1))) > 0);
        QCOMPARE(CountLit(image, QRect(QPoint(qMin(from.x(), to.x()) + 2, qMin(from.y(), to.y())),
                                       QSize(5, 1))), 0);
    } else {
        QVERIFY(CountLit(image, QRect(QPoint(from.x() + 5, from.y()), QSize(5, 1))) > 0);
        // Growing past 45 builds the cross and lets the release finish.
        v.Place(from + QPoint(60, 60));
        QCOMPARE(ratio->GetDrawState(), eDrawFinished);
    }
}

void TestShapeRatio::ratioBarLength_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<QPoint>>("outer");
    // Cross 100 high and 100 wide around (150,150), bars 20 thick.
    QTest::newRow("vertical to 40") << true << 30 << Corners(100, 130, 200, 170);
    QTest::newRow("vertical to 30: refused") << true << 35 << Corners(100, 100, 200, 200);
    QTest::newRow("vertical longer") << true << -20 << Corners(100, 80, 200, 220);
    QTest::newRow("horizontal to 40") << false << -30 << Corners(130, 100, 170, 200);
    QTest::newRow("horizontal to 30: refused") << false << -35 << Corners(100, 100, 200, 200);
}

void TestShapeRatio::ratioBarLength()
{
    QFETCH(bool, vertical);
    QFETCH(int, step);
    QFETCH(QList<QPoint>, outer);
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* ratio = Own(new QShapeRatio);
    ratio->SetBarCenterRects(150, 150, 20, 100, 100, 20);
    v.op.AddShape(ratio);
    // Grab the top end of the vertical bar or the right end of the horizontal.
    const QPoint grab = vertical ? QPoint(150, 100) : QPoint(200, 150);
    const QPoint to = vertical ? grab + QPoint(0, step) : grab + QPoint(step, 0);
    v.Drag(grab, {to});
    QCOMPARE(v.op.GetCurShape(), vertical ? ratio->GetVerBar() : ratio->GetHorBar());
    QCOMPARE(ratio->GetRectPoints(), outer);
    QShapeRectangular* bar = vertical ? ratio->GetVerBar() : ratio->GetHorBar();
    QCOMPARE(vertical ? bar->GetHeight() : bar->GetWidth(),
             vertical ? ratio->GetHeight() : ratio->GetWidth());
    QCOMPARE(bar->GetCenter(), QPoint(150, 150));
    QCOMPARE(bar->GetDrawState(), eDrawSelected);
}

void TestShapeRatio::ratioBarThickness_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("thickness");
    // Bars 20 thick across a 100 by 100 cross.
    QTest::newRow("vertical to 30") << true << 5 << 30;
    QTest::newRow("vertical to 12") << true << -4 << 12;
    QTest::newRow("vertical to 10: refused") << true << -5 << 20;
    QTest::newRow("vertical to 88") << true << 34 << 88;
    QTest::newRow("vertical to 90: refused") << true << 35 << 20;
    QTest::newRow("horizontal to 12") << false << -4 << 12;
    QTest::newRow("horizontal to 90: refused") << false << 35 << 20;
}

void TestShapeRatio::ratioBarThickness()
{
    QFETCH(bool, vertical);
    QFETCH(int, step);
    QFETCH(int, thickness);
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* ratio = Own(new QShapeRatio);
    ratio->SetBarCenterRects(150, 150, 20, 100, 100, 20);
    v.op.AddShape(ratio);
    // The right long side of the vertical bar (x 160), the bottom side of the
    // horizontal one (y 160), grabbed away from the other bar.
    const QPoint grab = vertical ? QPoint(160, 120) : QPoint(120, 160);
    const QPoint to = vertical ? grab + QPoint(step, 0) : grab + QPoint(0, step);
    v.Drag(grab, {to});
    QShapeRectangular* bar = vertical ? ratio->GetVerBar() : ratio->GetHorBar();
    QCOMPARE(vertical ? bar->GetWidth() : bar->GetHeight(), thickness);
    QCOMPARE(bar->GetCenter(), QPoint(150, 150));
    QCOMPARE(ratio->GetRectPoints(), Corners(100, 100, 200, 200));
}

void TestShapeRatio::ratioMovedByCorner()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* ratio = Own(new QShapeRatio);
    ratio->SetBarCenterRects(150, 150, 20, 100, 100, 20);
    v.op.AddShape(ratio);
    v.Drag(QPoint(160, 200), {QPoint(170, 205), QPoint(180, 210)});   // corner 2 of the vertical bar
    QCOMPARE(ratio->GetRectPoints(), Corners(120, 110, 220, 210));
    QCOMPARE(ratio->GetVerBar()->GetRectPoints(), Corners(160, 110, 180, 210));
    QCOMPARE(ratio->GetHorBar()->GetRectPoints(), Corners(120, 150, 220, 170));
    // Out of the limit rectangle: refused.
    v.Drag(QPoint(220, 150), {QPoint(220, 295)});   // corner 1 of the horizontal bar
    QCOMPARE(ratio->GetRectPoints(), Corners(120, 110, 220, 210));
    QCOMPARE(ratio->GetHorBar()->GetRectPoints(), Corners(120, 150, 220, 170));
}

void TestShapeRatio::ratioSetters()
{
    QShapeRatio ratio;
    ratio.SetBarCenterRects(50, 50, 20, 80, 60, 20);
    QCOMPARE(ratio.GetRectPoints(), Corners(20, 10, 80, 90));
    QCOMPARE(ratio.GetVerBar()->GetRectPoints(), Corners(40, 10, 60, 90));
    QCOMPARE(ratio.GetHorBar()->GetRectPoints(), Corners(20, 40, 80, 60));
    ratio.SetBarRects(40, 10, 60, 90, 20, 40, 80, 60);
    QCOMPARE(ratio.GetRectPoints(), Corners(20, 10, 80, 90));
    QVERIFY(!ratio.IsDrawSelf());
    ratio.SetDrawState(eDrawSelected);   // never selectable itself
    QCOMPARE(ratio.GetDrawState(), eDrawNone);
    ratio.ClearPoints();
    QCOMPARE(ratio.GetDrawState(), eDrawWaiting);
    QVERIFY(ratio.GetVerBar()->GetRectPoints().isEmpty());
    QCOMPARE(ratio.GetVerBar()->GetDrawState(), eDrawNone);
}

void TestShapeRatio::ratioChildren()
{
    QShapeRatio ratio;
    QPointer<QShapeLine> extra1 = Own(new QShapeLine);
    QPointer<QShapeLine> extra2 = Own(new QShapeLine);
    ratio.AddChild(extra1);
    ratio.AddChild(extra2);
    ratio.ClearChildren();
    QVERIFY(extra1.isNull() && extra2.isNull());
    QCOMPARE(ratio.GetChildren(),
             (QList<QIShapeBase*>{ratio.GetVerBar(), ratio.GetHorBar()}));
    QVERIFY(ratio.DeleteChild(ratio.GetHorBar()));   // taken out, not deleted
    QCOMPARE(ratio.GetChildCount(), 1);
    QVERIFY(!ratio.DeleteChild(ratio.GetHorBar()));
    // An editor removes the whole shape with its bars.
    ShapeTestView v;
    auto* held = Own(new QShapeRatio);
    held->SetBarCenterRects(150, 150, 20, 100, 100, 20);
    v.op.AddShape(held);
    v.op.SetCurShape(held->GetVerBar());
    QVERIFY(v.op.RemoveShape(held));
    QVERIFY(!v.op.GetCurShape());
}

void TestShapeRatio::doubleRectFree_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QList<QPoint>>("inner");
    QTest::newRow("24 wide: no inner") << QPoint(100, 100) << QPoint(124, 200) << false
                                       << QList<QPoint>();
    QTest::newRow("25 wide") << QPoint(100, 100) << QPoint(125, 200) << true
                             << Corners(110, 110, 115, 190);
    QTest::newRow("24 high: no inner") << QPoint(100, 100) << QPoint(200, 124) << false
                                       << QList<QPoint>();
    QTest::newRow("up-left") << QPoint(200, 200) << QPoint(100, 100) << true
                             << Corners(190, 190, 110, 110);
}

void TestShapeRatio::doubleRectFree()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, finished);
    QFETCH(QList<QPoint>, inner);
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* rect = Own(new QShapeDRectangular);
    v.op.AddShape(rect);
    DrawRect(v, rect, from, to);
    QCOMPARE(rect->GetDrawState(), finished ? eDrawFinished : eDrawDrawing);
    QCOMPARE(rect->GetRectPoints(), Corners(from.x(), from.y(), to.x(), to.y()));
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), inner);
    QCOMPARE(rect->GetInnerRect()->GetDrawState(), eDrawNone);
    if (!finished) {
        v.Click(to, Qt::RightButton);   // no inner rectangle: the right button is refused too
        QCOMPARE(rect->GetDrawState(), eDrawDrawing);
    }
}

void TestShapeRatio::doubleRectRatio_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<bool>("hadInner");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QList<QPoint>>("outer");
    QTest::addColumn<QList<QPoint>>("inner");
    // 4:3, inner half the size; fixed corner (0, 0).
    QTest::newRow("example") << QPoint(100, 100) << false << true << Corners(0, 0, 100, 75)
                             << Corners(25, 19, 75, 55);
    QTest::newRow("8 wide: too small") << QPoint(8, 100) << false << false << Corners(0, 0, 0, 0)
                                       << QList<QPoint>();
    QTest::newRow("9 wide, inner 2: too small")
        << QPoint(9, 100) << false << false << Corners(0, 0, 0, 0) << QList<QPoint>();
    QTest::newRow("15 wide, inner half 3: too small")
        << QPoint(15, 100) << false << false << Corners(0, 0, 0, 0) << QList<QPoint>();
    // 16 wide: outer 16 x 12, half sizes 4 and 3; a new inner rectangle takes 3.
    QTest::newRow("16 wide, new inner") << QPoint(16, 100) << false << true
                                        << Corners(0, 0, 16, 12) << Corners(4, 3, 12, 9);
    QTest::newRow("16 wide, inner exists: refused")
        << QPoint(16, 100) << true << false << Corners(0, 0, 0, 0) << Corners(1, 1, 2, 2);
}

void TestShapeRatio::doubleRectRatio()
{
    QFETCH(QPoint, mouse);
    QFETCH(bool, hadInner);
    QFETCH(bool, applied);
    QFETCH(QList<QPoint>, outer);
    QFETCH(QList<QPoint>, inner);
    QShapeDRectangular rect;
    rect.SetRectPoints(0, 0, 0, 0);
    if (hadInner)
        rect.GetInnerRect()->SetRectPoints(1, 1, 2, 2);
    QVERIFY(!rect.ApplyRatio(0, 0, mouse.x(), mouse.y(), 2));   // no ratio yet
    rect.SetRatio(4, 3, 0.5, 0.5);
    QCOMPARE(rect.ApplyRatio(0, 0, mouse.x(), mouse.y(), 2), applied);
    QCOMPARE(rect.GetRectPoints(), outer);
    QCOMPARE(rect.GetInnerRect()->GetRectPoints(), inner);
}

void TestShapeRatio::doubleRectRatioByMouse()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* rect = Own(new QShapeDRectangular);
    rect->SetRatio(4, 3, 0.5, 0.5);
    rect->SetDrawMode(1);
    v.op.AddShape(rect);
    DrawRect(v, rect, QPoint(10, 10), QPoint(110, 110));
    QCOMPARE(rect->GetDrawState(), eDrawFinished);
    QCOMPARE(rect->GetRectPoints(), Corners(10, 10, 110, 85));
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(35, 29, 85, 65));
    // Up and to the left of the first corner the ratio holds as well.
    auto* other = Own(new QShapeDRectangular);
    other->SetRatio(4, 3, 0.5, 0.5);
    other->SetDrawMode(1);
    v.op.AddShape(other);
    DrawRect(v, other, QPoint(300, 250), QPoint(200, 200));
    QCOMPARE(other->GetDrawState(), eDrawFinished);
    QCOMPARE(other->GetRectPoints(), Corners(300, 250, 200, 175));
    // In the ratio mode the inner rectangle cannot be edited by itself.
    QVERIFY(rect->GetInnerRect()->GetRectPoints().size() == 2);
    v.Drag(QPoint(85, 65), {QPoint(95, 70)});
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(35, 29, 85, 65));
    // Dragging an outer corner keeps the ratio and the fractions.
    v.op.SetCurShape(nullptr);
    v.Drag(QPoint(110, 85), {QPoint(150, 120)});
    QCOMPARE(rect->GetRectPoints(), Corners(10, 10, 150, 115));
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(45, 36, 115, 88));
}

void TestShapeRatio::doubleRectOuterDrag()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* rect = Own(new QShapeDRectangular);
    rect->SetDoubleRect(100, 100, 200, 200, 120, 120, 180, 180);
    v.op.AddShape(rect);
    // Outer corner 2 takes inner corner 2 along.
    v.Drag(QPoint(200, 200), {QPoint(205, 200), QPoint(210, 200)});
    QCOMPARE(rect->GetRectPoints(), Corners(100, 100, 210, 200));
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(120, 120, 190, 180));
    // An outer edge moves both.
    v.Drag(QPoint(150, 100), {QPoint(160, 110)});
    QCOMPARE(rect->GetRectPoints(), Corners(110, 110, 220, 210));
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(130, 130, 200, 190));
    // Not past the limit rectangle.
    v.Drag(QPoint(160, 110), {QPoint(160, 150), QPoint(160, 210)});
    QCOMPARE(rect->GetRectPoints(), Corners(110, 150, 220, 250));
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(130, 170, 200, 230));
    // A corner step that leaves the inner rectangle 5 wide is undone.
    v.Drag(QPoint(220, 250), {QPoint(155, 250)});
    QCOMPARE(rect->GetRectPoints(), Corners(110, 150, 220, 250));
}

void TestShapeRatio::doubleRectInnerEdit()
{
    ShapeTestView v;
    QVERIFY(v.Exposed());
    auto* rect = Own(new QShapeDRectangular);
    rect->SetDoubleRect(100, 100, 200, 200, 130, 130, 170, 170);
    v.op.AddShape(rect);
    // Inner corner 2 resizes the inner rectangle about its centre.
    v.Drag(QPoint(170, 170), {QPoint(180, 175)});
    QCOMPARE(v.op.GetCurShape(), rect->GetInnerRect());
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(120, 125, 180, 175));
    // Not beyond the outer rectangle: (100..200) would be touched.
    v.Drag(QPoint(180, 175), {QPoint(200, 180)});
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(120, 125, 180, 175));
    // Its edges do not move it.
    v.Drag(QPoint(150, 125), {QPoint(150, 135)});
    QCOMPARE(rect->GetInnerRect()->GetRectPoints(), Corners(120, 125, 180, 175));
    QCOMPARE(rect->GetRectPoints(), Corners(100, 100, 200, 200));
}

void TestShapeRatio::doubleRectSettersAndChildren()
{
    QShapeDRectangular rect;
    rect.SetDoubleRect(0, 0, 100, 50, 25, 10, 75, 40);
    double sx = 0, sy = 0;
    rect.GetInnerScale(&sx, &sy);
    QCOMPARE(sx, 0.5);
    QCOMPARE(sy, 0.6);
    rect.SetRectPoints(5, 5, 5, 50);
    sx = sy = -1;
    rect.GetInnerScale(&sx, &sy);   // no outer width: untouched
    QCOMPARE(sx, -1.0);
    rect.SetDoubleCenterRect(100, 100, 41, 21, 11, 9);
    QCOMPARE(rect.GetRectPoints(), Corners(80, 90, 120, 110));
    QCOMPARE(rect.GetInnerRect()->GetRectPoints(), Corners(95, 96, 105, 104));
    QPointer<QShapeLine> extra = Own(new QShapeLine);
    rect.AddChild(extra);
    rect.ClearChildren();
    QVERIFY(extra.isNull());
    QCOMPARE(rect.GetChildren(), QList<QIShapeBase*>{rect.GetInnerRect()});
    rect.SetDrawMode(1);
    rect.GetInnerRect()->SetDrawState(eDrawSelected);
    QCOMPARE(rect.GetInnerRect()->GetDrawState(), eDrawNone);
    rect.SetDrawMode(0);
    rect.GetInnerRect()->SetDrawState(eDrawSelected);
    QCOMPARE(rect.GetInnerRect()->GetDrawState(), eDrawSelected);
    rect.ClearPoints();
    QCOMPARE(rect.GetDrawState(), eDrawWaiting);
    QCOMPARE(rect.GetInnerRect()->GetDrawState(), eDrawNone);
    QVERIFY(rect.GetInnerRect()->GetRectPoints().isEmpty());
}

QTEST_MAIN(TestShapeRatio)
#include "tst_shaperatio.moc"
