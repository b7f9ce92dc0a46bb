// Pixels of a small frame after each mark of the shape painter, and pens.
#include "QShapeLine.h"
#include "QShapePainter.h"
#include "QWinPainter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// A 100x100 black frame with a painter open on it, as the player hands it.
struct Frame
{
    QImage image{100, 100, QImage::Format_RGB32};
    QPainter* painter = nullptr;

    Frame()
    {
        image.fill(kBlack);
        painter = new QPainter(&image);
    }
    ~Frame() { End(); }
    long long DC() const { return static_cast<long long>(reinterpret_cast<qintptr>(painter)); }
    void End()
    {
        delete painter;
        painter = nullptr;
    }
    bool Lit(int x, int y) const { return image.pixelColor(x, y) != kBlack; }
    int LitIn(const QRect& r) const
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += image.rect().contains(x, y) && Lit(x, y) ? 1 : 0;
        return n;
    }
    int LitCount() const { return LitIn(image.rect()); }
};

const QRect kBound(QPoint(0, 0), QPoint(99, 99));

}  // namespace

class TestShapePainter : public QObject
{
    Q_OBJECT

private slots:
    void pens_data();
    void pens();
    void dashedLineHasGaps();
    void points_data();
    void points();
    void arrowHeadsAndBars_data();
    void arrowHeadsAndBars();
    void crossingArrowWithLabels();
    void zeroLengthDirectionSkipped();
    void textKeptInsideBound();
    void textCentred();
    void textCacheKeepsWhatAPassUses();
    void textCacheBounded();
    void segmentChoice();
    void regionArrow_data();
    void regionArrow();
    void lineShapeMarksVertices();
};

void TestShapePainter::pens_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("qtStyle");
    QTest::newRow("solid") << 1 << int(Qt::SolidLine);
    QTest::newRow("dashed") << 2 << int(Qt::DashLine);
    QTest::newRow("dotted") << 3 << int(Qt::DotLine);
    QTest::newRow("unknown is solid") << 7 << int(Qt::SolidLine);
}

void TestShapePainter::pens()
{
    QFETCH(int, style);
    QFETCH(int, qtStyle);
    QWinPainter p;
    p.SetPen(2, QColor(10, 20, 30, 0), 1);
    p.SetPen(3, QColor(10, 20, 30, 0), style);
    QCOMPARE(int(p.CurrentPen().style()), qtStyle);
    QCOMPARE(p.CurrentPen().width(), 3);
    QCOMPARE(p.CurrentPen().color(), QColor(10, 20, 30));   // alpha ignored
}

void TestShapePainter::dashedLineHasGaps()
{
    for (int style : {1, 2, 3}) {
        Frame f;
        QWinPainter p;
        p.SetPen(0, kRed, style);
        p.SetDC(f.DC());
        p.DrawLine(0, 50, 99, 50);
        f.End();
        const int lit = f.LitIn(QRect(0, 50, 100, 1));
        if (style == 1)
            QCOMPARE(lit, 100);
        else
            QVERIFY2(lit > 20 && lit < 90, qPrintable(QString::number(lit)));
        QCOMPARE(f.LitCount(), lit);   // nothing off the line
        QCOMPARE(f.image.pixelColor(0, 50), kRed);
    }
}

void TestShapePainter::points_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lit");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("type 2 none") << 2 << 0;
    QTest::newRow("square 7x7 outline") << 1 << 24;
    QTest::newRow("cross 7 wide") << 3 << 13;
}

void TestShapePainter::points()
{
    QFETCH(int, type);
    QFETCH(int, lit);
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    p.DrawPoint(50, 50, 3, type);
    f.End();
    QCOMPARE(f.LitCount(), lit);
    if (type == 1) {
        QVERIFY(f.Lit(47, 47) && f.Lit(53, 53) && f.Lit(53, 47) && f.Lit(47, 50));
        QVERIFY(!f.Lit(50, 50) && !f.Lit(46, 50) && !f.Lit(54, 50));
    } else if (type == 3) {
        QVERIFY(f.Lit(47, 50) && f.Lit(53, 50) && f.Lit(50, 47) && f.Lit(50, 53));
        QVERIFY(!f.Lit(46, 50) && !f.Lit(47, 47));
    }
}

void TestShapePainter::arrowHeadsAndBars_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPoint>>("wingEnds");
    // Segment (10,30)-(50,30). Wings of length 10 at 30 degrees: offsets
    // (8.66, 4.99...) truncated to (8, 4).
    QTest::newRow("head at p1") << 1 << QList<QPoint>{{18, 26}, {18, 34}};
    QTest::newRow("head at p2") << 2 << QList<QPoint>{{42, 26}, {42, 34}};
    QTest::newRow("both heads") << 3 << QList<QPoint>{{18, 26}, {18, 34}, {42, 26}, {42, 34}};
    QTest::newRow("bar at p1") << 7 << QList<QPoint>{{10, 24}, {10, 36}};
    QTest::newRow("bar at p2") << 8 << QList<QPoint>{{50, 24}, {50, 36}};
    QTest::newRow("bars") << 9 << QList<QPoint>{{10, 24}, {10, 36}, {50, 24}, {50, 36}};
}

void TestShapePainter::arrowHeadsAndBars()
{
    QFETCH(int, type);
    QFETCH(QList<QPoint>, wingEnds);
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    p.DrawDirection(QPoint(10, 30), QPoint(50, 30), type, true, kBound, QString());
    f.End();
    for (const QPoint& end : wingEnds)
        QVERIFY2(f.Lit(end.x(), end.y()), qPrintable(QString("%1,%2").arg(end.x()).arg(end.y())));
    // Only the marks are drawn, never the segment itself.
    QVERIFY(!f.Lit(30, 30));
    // Heads point away from the other end: nothing beyond the tips.
    QCOMPARE(f.LitIn(QRect(51, 0, 49, 100)) + f.LitIn(QRect(0, 0, 10, 100)), 0);
}

void TestShapePainter::crossingArrowWithLabels()
{
    // Segment (20,40)-(60,40): mid (40,40), v = (0,20): the crossing line runs
    // from B = (40,60) to A = (40,20).
    struct Case { int type; bool headAtB; bool headAtA; };
    for (const Case& c : {Case{4, true, false}, Case{5, false, true}, Case{6, true, true}}) {
        for (bool label : {false, true}) {
            Frame f;
            QShapePainter p;
            p.SetPen(0, kRed, 1);
            p.SetDC(f.DC());
            p.DrawDirection(QPoint(20, 40), QPoint(60, 40), c.type, label, kBound, QString());
            const QSize textA = p.Painter()->GetTextSize("A");
            f.End();
            QVERIFY(f.Lit(40, 25) && f.Lit(40, 55));   // the crossing line
            QCOMPARE(f.Lit(44, 52) && f.Lit(36, 52), c.headAtB);
            QCOMPARE(f.Lit(44, 28) && f.Lit(36, 28), c.headAtA);
            // Labels: "A" with its top left at (40,20), "B" at (40,60),
            // measured right of the crossing line and its wings.
            const int litA = f.LitIn(QRect(QPoint(45, 20), QPoint(40 + textA.width(), 20 + textA.height())));
            const int litB = f.LitIn(QRect(QPoint(42, 61), QPoint(40 + textA.width(),
                                                                 60 + textA.height())));
            QCOMPARE(litA > 0, label);
            QCOMPARE(litB > 0, label);
        }
    }
}

void TestShapePainter::zeroLengthDirectionSkipped()
{
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    for (int type = 1; type <= 10; ++type)
        p.DrawDirection(QPoint(30, 30), QPoint(30, 30), type, true, kBound, "t");
    p.DrawArrow(QPoint(30, 30), QPoint(0, 0), 30, 10);
    f.End();
    QCOMPARE(f.LitCount(), 0);
}

void TestShapePainter::textKeptInsideBound()
{
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    const QSize size = p.Painter()->GetTextSize("Wide");
    QVERIFY(size.width() > 10 && size.width() < 60);
    // Past the right and bottom edges: drawn with its right end at x and its
    // bottom at y.
    p.DrawTextAt("Wide", 95, 95, kBound, 0);
    f.End();
    QVERIFY(f.LitIn(QRect(QPoint(95 - size.width(), 95 - size.height()), QPoint(94, 94))) > 0);
    QCOMPARE(f.LitIn(QRect(QPoint(96, 0), QPoint(99, 99))), 0);
    QCOMPARE(f.LitIn(QRect(QPoint(0, 96), QPoint(99, 99))), 0);

    Frame g;
    p.SetDC(g.DC());
    p.DrawTextAt("Wide", 10, 10, kBound, 0);   // fits: at (10,10)
    g.End();
    QCOMPARE(g.LitIn(QRect(QPoint(0, 0), QPoint(9, 99))), 0);
    QVERIFY(g.LitIn(QRect(QPoint(10, 10), QPoint(10 + size.width(), 10 + size.height()))) > 0);
}

void TestShapePainter::textCentred()
{
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    const QSize size = p.Painter()->GetTextSize("Mid");
    p.DrawTextAt("Mid", 0, 0, kBound, 1);
    f.End();
    const int x = (99 - size.width() + 1) / 2;
    const int y = (99 - size.height() + 1) / 2;
    const QRect box(x, y, size.width(), size.height());
    QCOMPARE(f.LitIn(box), f.LitCount());
    QVERIFY(f.LitCount() > 0);
}

void TestShapePainter::segmentChoice()
{
    const QList<QPoint> pts{QPoint(10, 10), QPoint(50, 10), QPoint(50, 60)};
    // nSegment 2: only the last segment gets its end bars.
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    p.DrawSegmentDirections(pts, 9, 2, true, kBound, {});
    f.End();
    QVERIFY(f.Lit(44, 60) && f.Lit(56, 60));   // bar at (50,60)
    QVERIFY(!f.Lit(10, 4) && !f.Lit(10, 16));  // none at (10,10)
    // Type 10: a missing text draws nothing.
    Frame g;
    p.SetDC(g.DC());
    p.DrawSegmentDirections(pts, 10, 0, true, kBound, {"x"});
    g.End();
    QVERIFY(g.LitIn(QRect(30, 10, 20, 20)) > 0);   // "x" at (30,10)
    QCOMPARE(g.LitIn(QRect(50, 35, 40, 30)), 0);   // nothing at (50,35)
    Frame h;
    p.SetDC(h.DC());
    p.DrawSegmentDirections(pts, 9, 5, true, kBound, {});
    p.DrawSegmentDirections({QPoint(1, 1)}, 9, 0, true, kBound, {});
    h.End();
    QCOMPARE(h.LitCount(), 0);
}

void TestShapePainter::regionArrow_data()
{
    QTest::addColumn<bool>("clockwise");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("inward");
    QTest::addColumn<bool>("outward");
    for (bool cw : {true, false}) {
        const char* turn = cw ? "cw" : "ccw";
        QTest::addRow("%s in", turn) << cw << 1 << true << false;
        QTest::addRow("%s out", turn) << cw << 2 << false << true;
        QTest::addRow("%s both", turn) << cw << 3 << true << true;
        QTest::addRow("%s none", turn) << cw << 0 << false << false;
    }
}

void TestShapePainter::regionArrow()
{
    QFETCH(bool, clockwise);
    QFETCH(int, mode);
    QFETCH(bool, inward);
    QFETCH(bool, outward);
    // Square 20..80. Clockwise its first edge is the top (arrow line x=50,
    // y 0..40); counter-clockwise it is the left edge (line y=50, x 0..40).
    QList<QPoint> pts{QPoint(20, 20), QPoint(80, 20), QPoint(80, 80), QPoint(20, 80), QPoint(20, 20)};
    if (!clockwise)
        std::reverse(pts.begin(), pts.end());
    Frame f;
    QShapePainter p;
    p.SetPen(0, kRed, 1);
    p.SetDC(f.DC());
    p.DrawRegionDirection(pts, mode, false, kBound);
    f.End();
    auto lit = [&](int along, int across) {   // along the arrow line, across it
        return clockwise ? f.Lit(50 + across, along) : f.Lit(along, 50 + across);
    };
    QCOMPARE(lit(32, 4) && lit(32, -4), inward);   // head inside, at 40
    QCOMPARE(lit(8, 4) && lit(8, -4), outward);    // head outside, at 0
    QCOMPARE(lit(20, 0), mode >= 1 && mode <= 3);

    Frame open;
    p.SetDC(open.DC());
    pts.removeLast();
    p.DrawRegionDirection(pts, 3, true, kBound);
    open.End();
    QCOMPARE(open.LitCount(), 0);
}

void TestShapePainter::lineShapeMarksVertices()
{
    QShapeLine line;
    line.SetLimitRect(kBound);
    line.SetPoints({QPoint(20, 20), QPoint(80, 20)});
    Frame f;
    line.Draw(f.DC());
    f.End();
    QVERIFY(f.Lit(50, 20));
    QVERIFY(!f.Lit(17, 23));   // no vertex mark while not selected
    line.SetDrawState(eDrawSelected);
    Frame g;
    line.Draw(g.DC());
    g.End();
    QVERIFY(g.Lit(17, 23) && g.Lit(83, 17));   // squares of half side 3 (pen width 2)
    QCOMPARE(g.image.pixelColor(50, 20), QColor(0, 125, 255));
    line.SetVisible(false);
    Frame h;
    line.Draw(h.DC());
    h.End();
    QCOMPARE(h.LitCount(), 0);
}

namespace {

// One pass of `count` distinct labels starting at `first`, each placed by
// the shape painter (measured, then drawn).
void drawLabels(int first, int count)
{
    QImage image(704, 576, QImage::Format_RGB32);
    image.fill(kBlack);
    QPainter painter(&image);
    QShapePainter p;
    p.SetPen(1, kRed, 1);
    p.SetDC(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    for (int i = first; i < first + count; ++i)
        p.DrawTextAt(QStringLiteral("Rule %1").arg(i), (i * 37) % 700, (i * 53) % 570,
                     QRect(0, 0, 704, 576), 0);
}

}  // namespace

void TestShapePainter::textCacheKeepsWhatAPassUses()
{
    // Far more labels than the old cache kept (256): the second pass lays
    // out none of them again, and each label is laid out once, not once for
    // measuring and once for drawing.
    const uint64_t before = QWinPainter::TextLayoutCount();
    drawLabels(100000, 600);
    QCOMPARE(QWinPainter::TextLayoutCount() - before, uint64_t(600));
    drawLabels(100000, 600);
    QCOMPARE(QWinPainter::TextLayoutCount() - before, uint64_t(600));
}

void TestShapePainter::textCacheBounded()
{
    // Texts that keep changing never grow the cache past its bound, and the
    // ones used last stay.
    const int capacity = QWinPainter::kTextCacheCapacity;
    drawLabels(200000, capacity + 1500);
    QVERIFY(QWinPainter::CachedTextCount() <= capacity);
    QVERIFY(QWinPainter::CachedTextCount() >= capacity / 2);
    const uint64_t before = QWinPainter::TextLayoutCount();
    drawLabels(200000 + capacity + 1400, 100);
    QCOMPARE(QWinPainter::TextLayoutCount(), before);
}

QTEST_MAIN(TestShapePainter)
#include "tst_shapepainter.moc"
