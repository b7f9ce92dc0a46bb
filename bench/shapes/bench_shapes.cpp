// One drawing pass of a shape editor into a 704x576 frame, as the player's
// render thread runs it per frame: 32 shapes (lines of 10 points with
// direction marks and labels, rectangles, dots), and 128 and 512 shapes each
// with a label of its own. Each is compared with drawing the same segments
// (outlines, marks and arrow heads, without the texts) with plain
// QPainter::drawLine in the same run.
#include "QShapeDot.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "QShapeRectangular.h"

#include <QGuiApplication>
#include <QImage>
#include <QLine>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Counts heap allocations of the whole process (Qt's included) while a pass
// runs: this program's malloc stands in front of the C library's. Not in
// sanitizer builds, whose allocator must see every allocation.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KAP_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KAP_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef KAP_COUNT_ALLOCATIONS
#define KAP_COUNT_ALLOCATIONS 1
#endif

static std::atomic<bool> g_counting{false};
static std::atomic<long> g_allocations{0};
#if KAP_COUNT_ALLOCATIONS
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* ptr, size_t size);
extern "C" void* malloc(size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* ptr, size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(ptr, size);
}
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
std::vector<double> TimeRuns(int runs, F&& f)
{
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return ms;
}

// A paint device that only records the line segments drawn on it, to learn
// every segment a drawing pass draws (outlines, marks, arrow heads).
class SegmentRecorder : public QPaintDevice
{
public:
    explicit SegmentRecorder(const QSize& size) : m_size(size), m_engine(this) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<QLine> segments;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(SegmentRecorder* owner) : m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawLines(const QLine* lines, int count) override
        {
            m_owner->segments.insert(m_owner->segments.end(), lines, lines + count);
        }
        void drawLines(const QLineF* lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner->segments.push_back(lines[i].toLine());
        }
        void drawPolygon(const QPoint* pts, int count, PolygonDrawMode) override
        {
            for (int i = 0; i + 1 < count; ++i)
                m_owner->segments.emplace_back(pts[i], pts[i + 1]);
        }
        void drawPolygon(const QPointF* pts, int count, PolygonDrawMode) override
        {
            for (int i = 0; i + 1 < count; ++i)
                m_owner->segments.emplace_back(pts[i].toPoint(), pts[i + 1].toPoint());
        }
        Type type() const override { return User; }

    private:
        SegmentRecorder* m_owner;
    };

    QSize m_size;
    mutable Engine m_engine;
};

// The shapes of one editor: half lines of 10 points with direction marks and
// labels, a quarter rectangles, a quarter dots; every shape named apart when
// `dotNames` (the 32-shape set leaves its dots unnamed).
QList<QIShapeBase*> makeShapes(int count, bool dotNames)
{
    QList<QIShapeBase*> shapes;
    const int lines = count / 2;
    const int rects = count / 4;
    const int dots = count - lines - rects;
    for (int i = 0; i < lines; ++i) {   // crossing arrows with A/B labels
        auto* line = new QShapeLine;
        QList<QPoint> pts;
        const int y = 20 + (i * 34) % 540;
        const int x0 = (i / 16) % 8;
        for (int k = 0; k < 10; ++k)
            pts.append(QPoint(20 + x0 + k * 65, y + (k % 2) * 18));
        line->SetPoints(pts);
        line->SetName(QString("Line%1").arg(i + 1));
        line->SetDirection(4 + i % 3, 0, {});
        shapes.append(line);
    }
    for (int i = 0; i < rects; ++i) {
        auto* rect = new QShapeRectangular;
        const QPoint p0(30 + (i * 80) % 600, 300 + (i % 3) * 40 - (i / 8) % 200);
        const QPoint p1 = p0 + QPoint(70, 120);
        rect->SetRectPoints(p0.x(), p0.y(), p1.x(), p1.y());
        rect->SetName(QString("Rect%1").arg(i + 1));
        shapes.append(rect);
    }
    for (int i = 0; i < dots; ++i) {
        auto* dot = new QShapeDot;
        const QPoint p(60 + (i * 80) % 600, 520 - (i / 8) % 480);
        dot->SetDot(p.x(), p.y());
        if (dotNames)
            dot->SetName(QString("Dot%1").arg(i + 1));
        shapes.append(dot);
    }
    return shapes;
}

struct PassFigures {
    double passMs = 0;
    double plainMs = 0;
    long allocations = 0;
    int segments = 0;
};

// One pass of the editor against drawing its segments with plain lines,
// interleaved in the same run.
PassFigures measure(QShapeOperator& op, const QSize& frameSize, int runs)
{
    // Every segment one pass draws: the baseline draws exactly these.
    SegmentRecorder recorder(frameSize);
    {
        QPainter painter(&recorder);
        op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    }
    const std::vector<QLine>& segments = recorder.segments;

    QImage frame(frameSize, QImage::Format_RGB32);
    const int warmup = 30;
    auto pass = [&] {
        frame.fill(Qt::black);
        QPainter painter(&frame);
        op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
    };
    auto plain = [&] {
        frame.fill(Qt::black);
        QPainter painter(&frame);
        painter.setPen(QPen(QColor(0, 125, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (const QLine& l : segments)
            painter.drawLine(l);
    };
    auto fillOnly = [&] {
        frame.fill(Qt::black);
        QPainter painter(&frame);
    };
    TimeRuns(warmup, pass);
    TimeRuns(warmup, plain);
    // Interleave the three so that clock changes hit all alike.
    std::vector<double> passMs, plainMs, fillMs;
    for (int i = 0; i < runs; ++i) {
        passMs.push_back(TimeRuns(1, pass)[0]);
        plainMs.push_back(TimeRuns(1, plain)[0]);
        fillMs.push_back(TimeRuns(1, fillOnly)[0]);
    }
    PassFigures figures;
    // Allocations of one pass (the painter is opened before counting).
    {
        frame.fill(Qt::black);
        QPainter painter(&frame);
        g_allocations.store(0);
        g_counting.store(true);
        op.Draw(static_cast<long long>(reinterpret_cast<qintptr>(&painter)));
        g_counting.store(false);
        figures.allocations = g_allocations.load();
    }
    // The frame fill and painter set-up belong to the player, not the pass.
    const double fill = Median(fillMs);
    figures.passMs = std::max(0.0, Median(passMs) - fill);
    figures.plainMs = std::max(1e-6, Median(plainMs) - fill);
    figures.segments = int(segments.size());
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QSize frameSize(704, 576);
    {
        QShapeOperator op;
        op.SetRect(QRect(QPoint(0, 0), QPoint(frameSize.width(), frameSize.height())));
        QList<QIShapeBase*> shapes = makeShapes(32, false);
        op.AddShapes(shapes);
        op.SetCurShape(shapes.first());
        const PassFigures f = measure(op, frameSize, 300);
        std::printf("draw_pass.ms: %.3f ms\n", f.passMs);
        std::printf("draw_pass.share_of_frame_budget: %.2f %%\n", f.passMs / 40.0 * 100.0);
        std::printf("draw_pass.plain_lines.ms: %.3f ms\n", f.plainMs);
        std::printf("draw_pass.ratio_to_plain_lines: %.2f\n", f.passMs / f.plainMs);
        if (KAP_COUNT_ALLOCATIONS)
            std::printf("draw_pass.heap_allocations: %ld count\n", f.allocations);
        std::printf("draw_pass.shapes: %d count\n", int(shapes.size()));
        std::printf("draw_pass.segments: %d count\n", f.segments);
        op.ClearShapes();
        qDeleteAll(shapes);
    }
    // Editors with many shapes, each with a label of its own: the pass must
    // stay linear in the number of shapes (every label laid out once, kept).
    for (int count : {128, 512}) {
        QShapeOperator op;
        op.SetRect(QRect(QPoint(0, 0), QPoint(frameSize.width(), frameSize.height())));
        QList<QIShapeBase*> shapes = makeShapes(count, true);
        op.AddShapes(shapes);
        op.SetCurShape(shapes.first());
        const PassFigures f = measure(op, frameSize, count > 128 ? 60 : 150);
        std::printf("draw_pass.ms.%d_shapes: %.3f ms\n", count, f.passMs);
        std::printf("draw_pass.plain_lines.ms.%d_shapes: %.3f ms\n", count, f.plainMs);
        std::printf("draw_pass.ratio_to_plain_lines.%d_shapes: %.2f\n", count, f.passMs / f.plainMs);
        if (KAP_COUNT_ALLOCATIONS)
            std::printf("draw_pass.heap_allocations.%d_shapes: %ld count\n", count, f.allocations);
        op.ClearShapes();
        qDeleteAll(shapes);
    }
    return 0;
}
