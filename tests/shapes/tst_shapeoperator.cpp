// The shape editor driven through a real drawing widget with mouse events:
// drawing, selecting, dragging, deleting, the queue of shapes to draw, the
// prompts, and the coordinate conversions of the widget.
#include "TestShapeOwner.h"
#include "KapMessage.h"
#include "QDrawWidget.h"
#include "QShapeDot.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "QShapeRectangular.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Paints one pass of the editor into a black image, so a pixel of another colour comes from a
// shape or the prompt. Draw takes the painter's address as an integer, hence the two casts. The
// pass is more than a picture: it also moves the queue of shapes to draw on, so tests call it for
// that effect alone and ignore the image.
QImage DrawPass(QShapeOperator& op, const QSize& size = QSize(400, 300))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    return image;
}

}  // namespace

// Qt Test calls init before each test function and each data row, and cleanup after it, so each
// starts with a new 400x300 widget joined to a new, empty editor. Mouse events go to the widget,
// which passes them to the editor, and the tests read the result from the shapes, the signals and
// the picture of DrawPass. Shapes that the editor may delete are made on the heap; those on the
// stack must never reach RemoveShape.
class TestShapeOperator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editorAreaFollowsTheView();
    void cleanup();
    void drawLineWithMouse();
    void rightPressIgnoredRightReleaseFinishes();
    void pressOnEmptyVideo();
    void selectDragAndDeselect();
    void dragBlockedAtEdgeByMouse();
    void pressWhileDrawingDoesNotSelect();
    void queueOfShapes();
    void startUnknownShape();
    void removeShapes();
    void removeChildShapes();
    void clearShapes();
    void drawRectangleWithMouse_data();
    void drawRectangleWithMouse();
    void withoutEditorMouseIgnored();
    void queuedSignalsCarryTypes();
    void convertDeviceSpace_data();
    void convertDeviceSpace();
    void convertZoomWindow_data();
    void convertZoomWindow();

private:
    void Click(const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
    // Moves without a button; while a shape is being drawn this carries its last, not yet placed
    // point along.
    void Move(const QPoint& pt) { QTest::mouseMove(m_widget, pt); }

    // Valid only between init and cleanup; the editor doesn't belong to the widget and is deleted
    // separately.
    QDrawWidget* m_widget = nullptr;
    QShapeOperator* m_op = nullptr;
    // Filled by the recorder that init installs and required to be empty in cleanup.
    QList<KapMessageRecord> m_messages;
};

void TestShapeOperator::init()
{
    m_messages.clear();
    // Installed before the widget and the editor exist, so that messages from their construction
    // are caught as well. The lambda holds this object, so cleanup has to take it out again.
    SetKapMessageRecorder([this](const KapMessageRecord& r) { m_messages.append(r); });
    m_widget = new QDrawWidget;
    m_widget->resize(400, 300);
    m_widget->show();
    // Mouse events are sent to a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_widget));
    m_op = new QShapeOperator;
    m_widget->SetShapeOperator(m_op);
    // Built from two corners, so both belong to the area: x = 400 and y = 300 are still inside,
    // one more than QRect(0, 0, 400, 300) would allow.
    QCOMPARE(m_op->GetRect(), QRect(QPoint(0, 0), QPoint(400, 300)));
}

void TestShapeOperator::editorAreaFollowsTheView()
{
    // A view attached before its final size (a tab not yet shown) must not
    // keep the smaller area: points near its bottom would be refused.
    auto* line = Own(new QShapeLine);
    // Added while the view is still 400x300, so the line first gets the smaller limit.
    m_op->AddShape(line);
    m_widget->resize(500, 420);
    // The resize may take effect only once events have been handled, so the check is repeated
    // until it holds.
    QTRY_COMPARE(m_widget->size(), QSize(500, 420));
    QCOMPARE(m_op->GetRect(), QRect(QPoint(0, 0), QPoint(500, 420)));
    // The editor hands the new area on to a shape it already holds, not just to those added later.
    QCOMPARE(line->GetLimitRect(), QRect(QPoint(0, 0), QPoint(500, 420)));
    m_op->StartDrawShape(line);
    // y = 400 lies below the old limit of 300 and is accepted only if the line knows the new one.
    Click(QPoint(40, 400));
    Click(QPoint(460, 410));
    // The right button ends the line and adds no point of its own, so two remain.
    QTest::mouseClick(m_widget, Qt::RightButton, Qt::NoModifier, QPoint(460, 410));
    QCOMPARE(line->GetPoints().size(), 2);
    QCOMPARE(line->GetPoints().first(), QPoint(40, 400));

    // An area the page set itself (a zoomed part of the picture) stays.
    m_op->SetRect(QRect(QPoint(100, 100), QPoint(300, 250)));
    // After SetRect the editor no longer follows the view, otherwise this resize would overwrite
    // the chosen area.
    m_widget->resize(450, 380);
    QTRY_COMPARE(m_widget->size(), QSize(450, 380));
    QCOMPARE(m_op->GetRect(), QRect(QPoint(100, 100), QPoint(300, 250)));
}

void TestShapeOperator::cleanup()
{
    // The editor shows no message boxes: its prompts are drawn into the video.
    QVERIFY(m_messages.isEmpty());
    // Takes out the lambda that refers to this object.
    SetKapMessageRecorder({});
    // The widget still refers to the editor, so it is deleted first.
    delete m_widget;
    delete m_op;
}

void TestShapeOperator::Click(const QPoint& pt, Qt::MouseButton button)
{
    // Press and release are both needed: selecting happens on the left press, while a drawing is
    // finished by the right release.
    QTest::mousePress(m_widget, button, Qt::NoModifier, pt);
    QTest::mouseRelease(m_widget, button, Qt::NoModifier, pt);
}

void TestShapeOperator::drawLineWithMouse()
{
    auto* line = Own(new QShapeLine);
    line->SetName("Line1");
    // The return value is the position of the new shape, counted from 0.
    QCOMPARE(m_op->AddShape(line), 0);
    // Connected after AddShape, so the single signal counted below comes from StartDrawShape.
    QSignalSpy changed(m_op, &QShapeOperator::CurShapeChanged);
    m_op->StartDrawShape(line);
    QCOMPARE(m_op->GetCurShape(), line);
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_op->IsCurShapeDrawing());
    QCOMPARE(m_op->GetPromptText(), QString("Please draw Line1"));

    Click(QPoint(50, 50));
    // The pointer is moved to the place of the next click first, as a real mouse would do.
    Move(QPoint(150, 60));
    Click(QPoint(150, 60));
    Move(QPoint(250, 200));
    Click(QPoint(250, 200));
    Move(QPoint(300, 250));
    Click(QPoint(300, 250), Qt::RightButton);
    QCOMPARE(line->GetDrawState(), eDrawFinished);
    // The last move to (300, 250) only carried the unplaced point. The right click drops it, which
    // leaves the three points placed with the left button.
    QCOMPARE(line->GetPoints(),
             (QList<QPoint>{QPoint(50, 50), QPoint(150, 60), QPoint(250, 200)}));
    QVERIFY(!m_op->IsCurShapeDrawing());
    QCOMPARE(m_op->GetPromptText(), QString("Draw Completed!"));

    // The current shape is drawn in the current colour, with the prompt.
    const QImage done = DrawPass(*m_op);
    // (100, 55) is halfway between (50, 50) and (150, 60). Green, because a finished shape stays
    // current.
    QCOMPARE(done.pixelColor(100, 55), QColor(0, 255, 0));
    bool promptDrawn = false;
    for (int x = 100; x < 300 && !promptDrawn; ++x)
        for (int y = 135; y < 165 && !promptDrawn; ++y)
            promptDrawn = done.pixelColor(x, y) == QColor(0, 255, 0);
    QVERIFY(promptDrawn);
}

void TestShapeOperator::rightPressIgnoredRightReleaseFinishes()
{
    auto* line = Own(new QShapeLine);
    m_op->AddShape(line);
    m_op->StartDrawShape(line);
    Click(QPoint(10, 10));
    Move(QPoint(60, 10));
    Click(QPoint(60, 10));
    Move(QPoint(90, 40));
    QTest::mousePress(m_widget, Qt::RightButton, Qt::NoModifier, QPoint(90, 40));
    // Two placed points and the one that follows the mouse at (90, 40).
    QCOMPARE(line->GetPoints().size(), 3);   // press: nothing
    QCOMPARE(line->GetDrawState(), eDrawDrawing);
    QTest::mouseRelease(m_widget, Qt::RightButton, Qt::NoModifier, QPoint(90, 40));
    QCOMPARE(line->GetDrawState(), eDrawFinished);
    // The release drops the following point again, so the count goes from 3 to 2.
    QCOMPARE(line->GetPoints(), (QList<QPoint>{QPoint(10, 10), QPoint(60, 10)}));
}

void TestShapeOperator::pressOnEmptyVideo()
{
    auto* line = Own(new QShapeLine);
    line->SetPoints({QPoint(10, 10), QPoint(100, 10)});
    m_op->AddShape(line);
    QSignalSpy changed(m_op, &QShapeOperator::CurShapeChanged);
    QSignalSpy states(line, &QIShapeBase::DrawStateChanged);
    // Far from the line, and nothing was selected before, so there is neither a selection to make
    // nor one to end; no signal may be sent.
    Click(QPoint(200, 200));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(states.count(), 0);
    QVERIFY(!m_op->GetCurShape());
}

void TestShapeOperator::selectDragAndDeselect()
{
    auto* line = Own(new QShapeLine);
    line->SetPoints({QPoint(100, 100), QPoint(200, 100)});
    auto* other = Own(new QShapeLine);
    other->SetPoints({QPoint(100, 200), QPoint(200, 200)});
    m_op->AddShapes({line, other});
    QSignalSpy changed(m_op, &QShapeOperator::CurShapeChanged);

    // Grab the second vertex and drag it.
    QTest::mousePress(m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(198, 102));
    // Selection happens on the press itself, before the button is released.
    QCOMPARE(m_op->GetCurShape(), line);
    QCOMPARE(line->GetDrawState(), eDrawSelected);
    // The press is 2 pixels off (200, 100) both ways and still grabs that vertex, index 1.
    QCOMPARE(line->GetCurPointIndex(), 1);
    QCOMPARE(line->GetColor(), QColor(0, 255, 0));
    QTest::mouseMove(m_widget, QPoint(208, 112));
    QCOMPARE(line->GetDrawState(), eDrawDragging);
    // Dragging counts as drawing here too, not only the placing of new points.
    QVERIFY(m_op->IsCurShapeDrawing());
    QTest::mouseMove(m_widget, QPoint(218, 122));
    QTest::mouseRelease(m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(218, 122));
    QCOMPARE(line->GetDrawState(), eDrawSelected);
    // The vertex moves by the mouse's steps and doesn't jump to the pointer: two steps of (10, 10)
    // take (200, 100) to (220, 120), while the mouse ended at (218, 122).
    QCOMPARE(line->GetPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(220, 120)}));

    // Grab the segment: the whole line moves.
    QTest::mousePress(m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(150, 108));
    // At x = 150 the line from (100, 100) to (220, 120) runs at about y = 108, so the press is on
    // the segment; -1 means that no single vertex is held.
    QCOMPARE(line->GetCurPointIndex(), -1);
    QTest::mouseMove(m_widget, QPoint(140, 98));
    QTest::mouseRelease(m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(140, 98));
    // The one step of (-10, -10) is applied to both points.
    QCOMPARE(line->GetPoints(), (QList<QPoint>{QPoint(90, 90), QPoint(210, 110)}));

    // Selecting the other line returns the first to normal.
    Click(QPoint(150, 200));
    QCOMPARE(m_op->GetCurShape(), other);
    // Only one shape is selected at a time, so the old one gives up both its state and its green
    // colour.
    QCOMPARE(line->GetDrawState(), eDrawNone);
    QCOMPARE(line->GetColor(), QColor(0, 125, 255));
    // A press beside every shape ends the selection; the shape stays current.
    Click(QPoint(350, 280));
    QCOMPARE(other->GetDrawState(), eDrawNone);
    QCOMPARE(m_op->GetCurShape(), other);
    // One change to the first line and one to the other; the press on empty video adds none, as
    // the current shape stays the same.
    QCOMPARE(changed.count(), 2);
}

void TestShapeOperator::dragBlockedAtEdgeByMouse()
{
    auto* dot = Own(new QShapeDot);
    dot->SetDot(390, 150);
    m_op->AddShape(dot);
    QTest::mousePress(m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(390, 150));
    QTest::mouseMove(m_widget, QPoint(398, 150));   // past the limit (x 400)? no: 398 is inside
    // The dot follows by the distance the mouse has moved, 8 pixels from the press.
    QCOMPARE(dot->GetPoints().first(), QPoint(398, 150));
    QTest::mouseMove(m_widget, QPoint(399, 150));
    // The same position again is a step of zero and must leave the dot alone.
    QTest::mouseMove(m_widget, QPoint(399, 150));
    QCOMPARE(dot->GetPoints().first(), QPoint(399, 150));
    // Any step that leaves (0,0)-(400,300) is refused.
    m_op->OnMouseDrag(QPoint(399, 150), QPoint(5, 0));
    QCOMPARE(dot->GetPoints().first(), QPoint(399, 150));
    QTest::mouseRelease(m_widget, Qt::LeftButton, Qt::NoModifier, QPoint(399, 150));
    // A refused step doesn't end the drag; the release does, and the dot stays selected.
    QCOMPARE(dot->GetDrawState(), eDrawSelected);
}

void TestShapeOperator::pressWhileDrawingDoesNotSelect()
{
    auto* fixed = Own(new QShapeLine);
    fixed->SetPoints({QPoint(100, 100), QPoint(200, 100)});
    auto* drawn = Own(new QShapeLine);
    m_op->AddShapes({fixed, drawn});
    m_op->StartDrawShape(drawn);
    Click(QPoint(20, 20));
    Move(QPoint(150, 100));
    Click(QPoint(150, 100));   // on the fixed line: goes to the line being drawn
    QCOMPARE(m_op->GetCurShape(), drawn);
    QCOMPARE(fixed->GetDrawState(), eDrawNone);
    // The two clicked points plus the one that follows the mouse.
    QCOMPARE(drawn->GetPoints().size(), 3);
    QCOMPARE(drawn->GetPoints().at(1), QPoint(150, 100));
}

void TestShapeOperator::queueOfShapes()
{
    auto* first = Own(new QShapeDot);
    first->SetName("First");
    auto* second = Own(new QShapeDot);
    second->SetName("Second");
    m_op->AddShapes({first, second});
    m_op->StartDrawShape(first);
    m_op->StartDrawShape(second);
    // The second request only joins the queue; the shape being drawn keeps its place and the
    // prompt.
    QCOMPARE(m_op->GetCurShape(), first);
    QCOMPARE(m_op->GetPromptText(), QString("Please draw First"));
    QCOMPARE(m_op->GetDrawQueue(), (QList<QIShapeBase*>{first, second}));
    Click(QPoint(40, 40));
    // A dot is complete with a single click.
    QCOMPARE(first->GetDrawState(), eDrawFinished);
    // The next drawing pass (on this thread: at once) moves the queue on.
    DrawPass(*m_op);
    QCOMPARE(m_op->GetCurShape(), second);
    // Moving on also returns the finished shape to its normal state.
    QCOMPARE(first->GetDrawState(), eDrawNone);
    QCOMPARE(m_op->GetPromptText(), QString("Please draw Second"));
    Click(QPoint(80, 80));
    DrawPass(*m_op);
    QCOMPARE(second->GetPoints(), QList<QPoint>{QPoint(80, 80)});
    // With nothing left to follow, the finished dot stays at the head of the queue, and the prompt
    // reports the end.
    QCOMPARE(m_op->GetPromptText(), QString("Draw Completed!"));
    QVERIFY(!m_op->HasDrawingShape());

    // A finished head leaves the queue when the next shape is queued.
    auto* third = Own(new QShapeDot);
    m_op->AddShape(third);
    m_op->StartDrawShape(third);
    // This happens without a drawing pass: StartDrawShape itself finds the head finished and
    // replaces it.
    QCOMPARE(m_op->GetCurShape(), third);
    QCOMPARE(second->GetDrawState(), eDrawNone);
    QCOMPARE(m_op->GetDrawQueue(), QList<QIShapeBase*>{third});
    // A hidden shape alone in the queue is not made current.
    third->SetVisible(false);
    // The dot is still current from the step before, so it is cleared first; otherwise the check
    // below would say nothing about StartDrawShape.
    m_op->SetCurShape(nullptr);
    m_op->StartDrawShape(third);
    QVERIFY(!m_op->GetCurShape());
    // The hidden shape is dropped from the queue as well, so it can't hold up a later one.
    QVERIFY(m_op->GetDrawQueue().isEmpty());
}

void TestShapeOperator::startUnknownShape()
{
    QShapeLine stranger;
    stranger.SetPoints({QPoint(1, 1), QPoint(5, 5)});
    // Watches the shape itself, as the editor has nothing to show for a shape that was never
    // added.
    QSignalSpy states(&stranger, &QIShapeBase::DrawStateChanged);
    m_op->StartDrawShape(&stranger);
    m_op->StartDrawShape(nullptr);
    // The request is refused before anything is done to the shape: its points and its state stay.
    QCOMPARE(stranger.GetPoints().size(), 2);
    QCOMPARE(states.count(), 0);
    QVERIFY(m_op->GetDrawQueue().isEmpty());
    // A failed add gives -1, which can't be mistaken for a position, since those start at 0.
    QCOMPARE(m_op->AddShape(nullptr), -1);
    QCOMPARE(m_op->AddChildShape(nullptr, &stranger), -1);
    QVERIFY(!m_op->RemoveShape(&stranger));
    QVERIFY(!m_op->RemoveShape(nullptr));
}

void TestShapeOperator::removeShapes()
{
    auto* a = Own(new QShapeLine);
    a->SetPoints({QPoint(10, 10), QPoint(50, 10)});
    auto* b = Own(new QShapeLine);
    b->SetPoints({QPoint(10, 50), QPoint(50, 50)});
    m_op->AddShapes({a, b});
    // A QPointer becomes null when its object is deleted, so it can tell whether RemoveShape
    // deletes the shape. After that call the plain pointer a must not be used.
    QPointer<QShapeLine> watchA(a);
    Click(QPoint(30, 10));
    QCOMPARE(m_op->GetCurShape(), a);
    // Connected after the click, so the change that selected the shape isn't counted.
    QSignalSpy changed(m_op, &QShapeOperator::CurShapeChanged);
    QVERIFY(m_op->RemoveShape(a));
    QVERIFY(watchA.isNull());
    // Two signals, in this order: first nothing is current, so that listeners let go of the
    // removed shape, then the remaining one takes over.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).value<QIShapeBase*>(), nullptr);
    QCOMPARE(changed.at(1).at(0).value<QIShapeBase*>(), b);
    QCOMPARE(m_op->GetShapeCount(), 1);
    QCOMPARE(m_op->GetShape(0), b);
    // An index outside the list gives null, on both ends.
    QVERIFY(!m_op->GetShape(1));
    QVERIFY(!m_op->GetShape(-1));
    // Nothing is drawn of a removed shape.
    const QImage image = DrawPass(*m_op);
    QCOMPARE(image.pixelColor(30, 10), QColor(Qt::black));
    // The remaining line proves that the pass painted at all, so the black pixel above means
    // something.
    QVERIFY(image.pixelColor(30, 50) != QColor(Qt::black));
}

void TestShapeOperator::removeChildShapes()
{
    auto* parent = Own(new QShapeLine);
    // A closed rectangle with its first point repeated, large enough to have both children inside.
    parent->SetPoints({QPoint(0, 0), QPoint(300, 0), QPoint(300, 200), QPoint(0, 200), QPoint(0, 0)});
    m_op->AddShape(parent);
    auto* c1 = Own(new QShapeLine);
    auto* c2 = Own(new QShapeLine);
    c1->SetPoints({QPoint(20, 20), QPoint(80, 20)});
    c2->SetPoints({QPoint(20, 80), QPoint(80, 80)});
    QCOMPARE(m_op->AddChildShape(parent, c1), 0);
    // Children are numbered within their parent, from 0.
    QCOMPARE(m_op->AddChildShape(parent, c2), 1);
    // The search goes into the children too, not only the shapes at the top.
    QVERIFY(m_op->ContainsShape(c2));
    Click(QPoint(50, 20));
    QCOMPARE(m_op->GetCurShape(), c1);
    // The shape must be a direct child of the given parent; if it isn't, nothing is removed.
    QVERIFY(!m_op->RemoveChildShape(c1, c2));   // not its child
    QVERIFY(m_op->RemoveChildShape(parent, c1));
    // The remaining child takes over as current shape; once no child is left, the parent does.
    QCOMPARE(m_op->GetCurShape(), c2);
    QVERIFY(m_op->RemoveChildShapes(parent));
    QCOMPARE(m_op->GetCurShape(), parent);
    QCOMPARE(parent->GetChildCount(), 0);
    QVERIFY(!m_op->RemoveChildShapes(nullptr));
    // An empty child queued for drawing leaves the queue with it.
    auto* c3 = Own(new QShapeLine);
    m_op->AddChildShape(parent, c3);
    m_op->StartDrawShape(c3);
    QCOMPARE(m_op->GetCurShape(), c3);
    // Removing the parent takes its child along, and the child is at this point both current and
    // queued, so both references have to go.
    QVERIFY(m_op->RemoveShape(parent));
    QVERIFY(!m_op->GetCurShape());
    QVERIFY(m_op->GetDrawQueue().isEmpty());
}

void TestShapeOperator::clearShapes()
{
    // On the stack, because ClearShapes must forget its shapes without deleting them, unlike
    // RemoveShape.
    QShapeLine line;
    line.SetPoints({QPoint(10, 10), QPoint(50, 10)});
    m_op->AddShape(&line);
    Click(QPoint(30, 10));
    QCOMPARE(line.GetDrawState(), eDrawSelected);
    QSignalSpy changed(m_op, &QShapeOperator::CurShapeChanged);
    m_op->ClearShapes();
    // One signal only, with null as the new shape and the line as the old one; no other shape is
    // chosen in between.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QIShapeBase*>(), nullptr);
    QCOMPARE(changed.at(0).at(1).value<QIShapeBase*>(), &line);
    // The line lives on after the editor has let go of it, so it gets back its normal state and
    // colour.
    QCOMPARE(line.GetDrawState(), eDrawNone);
    QCOMPARE(line.GetColor(), QColor(0, 125, 255));
    QCOMPARE(m_op->GetShapeCount(), 0);
    QVERIFY(!line.GetEditLock());   // forgotten shapes keep no lock of the editor
}

void TestShapeOperator::drawRectangleWithMouse_data()
{
    // 0 draws freely between the two clicks, 1 keeps the ratio set by SetRatio.
    QTest::addColumn<int>("drawMode");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("corners");
    QTest::newRow("free") << 0 << QPoint(50, 40) << QPoint(150, 140)
                          << QList<QPoint>{QPoint(50, 40), QPoint(150, 140)};
    // The corners stay in the order of the clicks and aren't sorted into top left and bottom
    // right.
    QTest::newRow("free reversed") << 0 << QPoint(150, 140) << QPoint(50, 40)
                                   << QList<QPoint>{QPoint(150, 140), QPoint(50, 40)};
    // The mouse spans 100x100. A width of 100 at 4:3 needs a height of 75, so the second corner is
    // at y = 1 + 75 = 76.
    QTest::newRow("4:3 height cut") << 1 << QPoint(1, 1) << QPoint(101, 101)
                                    << QList<QPoint>{QPoint(1, 1), QPoint(101, 76)};
    // The mouse spans 100x50. A height of 50 allows a width of 50 * 4 / 3 = 66.7, cut to 66, so
    // the corner is at x = 1 + 66 = 67.
    QTest::newRow("4:3 width cut") << 1 << QPoint(1, 1) << QPoint(101, 51)
                                   << QList<QPoint>{QPoint(1, 1), QPoint(67, 51)};
    // The width of 100 is kept here and the height becomes 75: y = 200 - 75 = 125, further up than
    // the mouse at 150.
    QTest::newRow("4:3 up-left") << 1 << QPoint(200, 200) << QPoint(100, 150)
                                 << QList<QPoint>{QPoint(200, 200), QPoint(100, 125)};
}

void TestShapeOperator::drawRectangleWithMouse()
{
    QFETCH(int, drawMode);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, corners);
    auto* rect = Own(new QShapeRectangular);
    // Set for the free rows as well, where it must have no effect.
    rect->SetRatio(4, 3);
    rect->SetDrawMode(drawMode);
    m_op->AddShape(rect);
    m_op->StartDrawShape(rect);
    Click(from);
    QCOMPARE(rect->GetDrawState(), eDrawDrawing);
    Move(to);
    Click(to);
    QCOMPARE(rect->GetDrawState(), eDrawFinished);
    QCOMPARE(rect->GetRectPoints(), corners);
    const QImage image = DrawPass(*m_op);
    // Samples the side through the second corner at half height, for example (150, 90) in the
    // first row; it is green, as the finished shape is still current.
    QCOMPARE(image.pixelColor(corners[1].x(), (corners[0].y() + corners[1].y()) / 2),
             QColor(0, 255, 0));
}

void TestShapeOperator::withoutEditorMouseIgnored()
{
    QDrawWidget bare;
    bare.resize(100, 100);
    bare.show();
    // The widget has no editor to pass the click to and has to cope with that.
    QTest::mouseClick(&bare, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Without tracking, Qt reports moves only while a button is held, and a shape being drawn
    // couldn't follow the mouse between clicks.
    QVERIFY(bare.hasMouseTracking());
    QCOMPARE(bare.cursor().shape(), Qt::CrossCursor);
}

void TestShapeOperator::queuedSignalsCarryTypes()
{
    // The shape pointer and the state enum cross threads in queued signals.
    QShapeLine line;
    // Receiver of both connections: when it is destroyed the lambdas are cut off, so they can't
    // run after the lists they refer to are gone.
    QObject context;
    QList<int> states;
    QList<QIShapeBase*> shapes;
    // A queued connection stores copies of the arguments in an event, which works only for types
    // known to Qt's meta type system.
    connect(&line, &QIShapeBase::DrawStateChanged, &context,
            [&](eDrawState now, eDrawState old) { states << now << old; }, Qt::QueuedConnection);
    connect(&line, &QIShapeBase::HaveNoPointShape, &context,
            [&](QIShapeBase* p) { shapes << p; }, Qt::QueuedConnection);
    line.SetDrawState(eDrawFinished);
    emit line.HaveNoPointShape(&line);
    // Nothing has arrived yet, which shows that the calls are really queued and not made directly.
    QVERIFY(states.isEmpty());
    QCoreApplication::processEvents();
    // One change gives two entries, the new state and then the old one.
    QCOMPARE(states, (QList<int>{eDrawFinished, eDrawNone}));
    QCOMPARE(shapes, QList<QIShapeBase*>{&line});
    // Looks the types up by name, which succeeds only if they have been registered under exactly
    // these names.
    QVERIFY(QMetaType::fromName("eDrawState").isValid());
    QVERIFY(QMetaType::fromName("QIShapeBase*").isValid());
}

void TestShapeOperator::convertDeviceSpace_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("in");
    QTest::addColumn<QPoint>("out");
    // The device space runs from 0 to 8191 in both directions, whatever the size of the widget;
    // mode 0 converts to widget pixels, mode 1 back.
    QTest::newRow("8191 -> 704") << QSize(704, 576) << 0 << QPoint(8191, 8191) << QPoint(704, 576);
    QTest::newRow("4096 -> 352") << QSize(704, 576) << 0 << QPoint(4096, 4096) << QPoint(352, 288);
    // 352 * 8191 / 704 = 4095.5, which is rounded up to 4096.
    QTest::newRow("352 -> 4096") << QSize(704, 576) << 1 << QPoint(352, 288) << QPoint(4096, 4096);
    QTest::newRow("0 stays 0") << QSize(704, 576) << 1 << QPoint(0, 0) << QPoint(0, 0);
    // Each axis has its own scale: x gives 401 * 8191 / 401 = 8191 and y gives 8191 / 301 = 27.2,
    // so 27.
    QTest::newRow("odd width") << QSize(401, 301) << 1 << QPoint(401, 1) << QPoint(8191, 27);
    // A mode that isn't known leaves the points as they are.
    QTest::newRow("unknown mode") << QSize(704, 576) << 6 << QPoint(5, 5) << QPoint(5, 5);
}

void TestShapeOperator::convertDeviceSpace()
{
    QFETCH(QSize, size);
    QFETCH(int, mode);
    QFETCH(QPoint, in);
    QFETCH(QPoint, out);
    m_widget->resize(size);
    QList<QPoint> pts{in};
    // The list is converted in place.
    m_widget->ConvertPoints(&pts, mode);
    QCOMPARE(pts.first(), out);
}

void TestShapeOperator::convertZoomWindow_data()
{
    QTest::addColumn<QList<int>>("window");   // x1, y1, x2, y2 in widget pixels
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("in");
    QTest::addColumn<QPoint>("out");
    // The mode that undoes the conversion, or -1 to leave out the way back.
    QTest::addColumn<int>("backMode");
    QTest::addColumn<int>("tolerance");   // of the round trip
    // 400x300 widget; window (100,75)-(260,195): 160x120, zoom 2.5 both ways.
    const QList<int> win{100, 75, 260, 195};
    // Mode 2 subtracts the window's corner and multiplies by the zoom: (180 - 100) * 2.5 = 200 and
    // (135 - 75) * 2.5 = 150.
    QTest::newRow("window -> widget") << win << 2 << QPoint(180, 135) << QPoint(200, 150) << 3 << 1;
    // One pixel into the window gives 2.5, rounded up to 3. There is no way back in this row.
    QTest::newRow("window -> widget, rounded") << win << 2 << QPoint(101, 76) << QPoint(3, 3) << -1 << 0;
    // Mode 3 is the reverse: 200 / 2.5 + 100 = 180 and 150 / 2.5 + 75 = 135.
    QTest::newRow("widget -> window") << win << 3 << QPoint(200, 150) << QPoint(180, 135) << 2 << 1;
    // Device -> zoomed widget: left' = 100*2.5 = 250, top' = 75*2.5 = 187.5 -> 187.
    // x: 4096*2.5*400/8191 - 250 = 250.03 -> 250; y: 4096*2.5*300/8191 - 187 = 188.0 -> 188.
    QTest::newRow("device -> zoomed") << win << 4 << QPoint(4096, 4096) << QPoint(250, 188) << 5 << 8;
    // x: 250 * 8191 / (2.5 * 400) = 2047.75, so 2048. y: 187 * 8191 / (2.5 * 300) = 2042.3, so
    // 2042; with 187.5 it would be 2048, so the row depends on the top offset being cut to a whole
    // number.
    QTest::newRow("zoomed -> device") << win << 5 << QPoint(0, 0) << QPoint(2048, 2042) << -1 << 0;
    // Window (0,0)-(300,300) on 400x300: zoom 4/3 across, 1 down.
    const QList<int> wide{0, 0, 300, 300};
    // The two zooms differ. x: 400 * 4 / 3 = 533.3, so 533; y stays 300. On the way back 533 gives
    // about 8186, 5 units off and within the tolerance of 8.
    QTest::newRow("zoom 4/3 -> zoomed") << wide << 4 << QPoint(8191, 8191) << QPoint(533, 300) << 5 << 8;
}

void TestShapeOperator::convertZoomWindow()
{
    QFETCH(QList<int>, window);
    QFETCH(int, mode);
    QFETCH(QPoint, in);
    QFETCH(QPoint, out);
    QFETCH(int, backMode);
    QFETCH(int, tolerance);
    // The corners of this shape are the zoom window that modes 2 to 5 work with; the widget keeps
    // the 400x300 it got in init.
    m_widget->GetShowRectShape()->SetRectPoints(window[0], window[1], window[2], window[3]);
    QList<QPoint> pts{in};
    m_widget->ConvertPoints(&pts, mode);
    QCOMPARE(pts.first(), out);
    if (backMode >= 0) {
        // Starts from the rounded result and not from the exact value, so the way back can miss
        // the input by a little.
        m_widget->ConvertPoints(&pts, backMode);
        // One widget pixel is 8191 / (zoom * width) device units.
        QVERIFY2(qAbs(pts.first().x() - in.x()) <= tolerance
                     && qAbs(pts.first().y() - in.y()) <= tolerance,
                 qPrintable(QString("%1,%2").arg(pts.first().x()).arg(pts.first().y())));
    }
}

// Supplies main with an application object, which the widgets need; the moc file below is included
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestShapeOperator)
#include "tst_shapeoperator.moc"
