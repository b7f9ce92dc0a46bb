// Live video figures: composition of one display region (1920x1080 source,
// 704x576 view) with and without a draw function painting 16 shapes, and the
// latency from a stream block entering the player to its picture painted.
#include "LumPlayer.h"
#include "LumStreamBlock.h"
#include "QKapVideoOperator.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QImage scene(int frame)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, QColor(40, 60, 80));
    gradient.setColorAt(1, QColor(120, 140, 100));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 60));
    for (int x = 0; x < 1920; x += 64)
        painter.drawLine(x, 0, x, 1079);
    for (int y = 0; y < 1080; y += 64)
        painter.drawLine(0, y, 1919, y);
    painter.fillRect((frame * 13) % 1800, 400, 120, 80, QColor(200, 40, 40));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Sans"), 40));
    painter.drawText(40, 80, QStringLiteral("frame %1").arg(frame));
    return image;
}

std::vector<unsigned char> jpegBlock(const QImage& image, uint64_t frame)
{
    QByteArray payload;
    QBuffer buffer(&payload);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    LumBlockHeader header{};
    header.magic = LUM_BLOCK_MAGIC;
    header.headerSize = sizeof header;
    header.format = LUM_BLOCK_JPEG;
    header.width = uint32_t(image.width());
    header.height = uint32_t(image.height());
    header.payloadSize = uint32_t(payload.size());
    header.frameNumber = frame;
    std::vector<unsigned char> block(sizeof header + size_t(payload.size()));
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, payload.constData(), size_t(payload.size()));
    return block;
}

void addShapes(QShapeOperator& shapes)
{
    for (int i = 0; i < 16; ++i) {
        auto* line = new QShapeLine;
        line->SetMaxPointNum(20);
        QList<QPoint> points;
        for (int k = 0; k < 6; ++k)
            points << QPoint(20 + (i * 41 + k * 97) % 660, 20 + (i * 29 + k * 71) % 530);
        line->SetPoints(points);
        line->SetColor(QColor::fromHsv((i * 22) % 360, 255, 255));
        line->SetDrawState(i == 0 ? eDrawSelected : eDrawFinished);
        shapes.AddShape(line);
    }
}

// Mean composition time of region 1 over n refreshes of the frozen frame.
double composeMs(CLumPlayer& player, int n)
{
    const uint64_t count0 = player.getComposedFrameCount(1);
    const uint64_t ns0 = player.getComposeNanoseconds(1);
    for (int i = 0; i < n; ++i) {
        const uint64_t before = player.getComposedFrameCount(1);
        player.RefreshPlayEx(1);
        while (player.getComposedFrameCount(1) == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QCoreApplication::processEvents();
    const uint64_t count = player.getComposedFrameCount(1) - count0;
    return count ? double(player.getComposeNanoseconds(1) - ns0) / 1e6 / double(count) : 0.0;
}

std::map<uint64_t, Clock::time_point> g_sent;
std::vector<double> g_latencies;
QWidget* g_view = nullptr;

void painted(QWidget* window, uint64_t frame)
{
    if (window != g_view)
        return;
    auto it = g_sent.find(frame);
    if (it == g_sent.end())
        return;
    g_latencies.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - it->second).count());
    g_sent.erase(it);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget host;
    CLumPlayer player(1, 1);
    player.openStream(nullptr, 0, 2073600);
    player.play(&host);

    QWidget view;
    view.resize(704, 576);
    view.show();
    g_view = &view;
    QShapeOperator shapes;
    shapes.SetRect(QRect(0, 0, 704, 576));
    addShapes(shapes);

    QKapVideoOperator video(1);
    video.AddVideoWindow(&view, &shapes, nullptr);
    video.StartRealPlay(1, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&player)), true);

    // One decoded 1080p frame, frozen.
    std::vector<unsigned char> first = jpegBlock(scene(0), 0);
    player.inputData(first.data(), static_cast<unsigned long>(first.size()));
    while (player.getComposedFrameCount(1) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    video.SetVideoPause(true);
    QCoreApplication::processEvents();

    const int n = 200;
    composeMs(player, 20);   // warm-up
    const double withShapes = composeMs(player, n);
    video.GetPlayWidget()->RegisterDrawCallback(nullptr, nullptr);
    const double noDraw = composeMs(player, n);
    video.ApplyVideoWindows(true);
    video.SetVideoPause(false);

    // Latency: blocks at 25 fps, from inputData to the picture painted.
    LumPlayer_SetPaintHook(&painted);
    std::vector<std::vector<unsigned char>> blocks;
    for (int i = 1; i <= 8; ++i)
        blocks.push_back(jpegBlock(scene(i), 0));
    const int frames = 60;
    for (int i = 1; i <= frames; ++i) {
        std::vector<unsigned char>& block = blocks[size_t(i % 8)];
        LumBlockHeader header;
        std::memcpy(&header, block.data(), sizeof header);
        header.frameNumber = uint64_t(i);
        std::memcpy(block.data(), &header, sizeof header);
        g_sent[uint64_t(i)] = Clock::now();
        player.inputData(block.data(), static_cast<unsigned long>(block.size()));
        QElapsedTimer tick;
        tick.start();
        while (tick.elapsed() < 40)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QElapsedTimer drain;
    drain.start();
    while (drain.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    LumPlayer_SetPaintHook(nullptr);
    std::sort(g_latencies.begin(), g_latencies.end());
    const double median = g_latencies.empty() ? 0.0 : g_latencies[g_latencies.size() / 2];

    video.StopVideoDisplay();
    video.StopRealPlay();

    std::printf("compose.ms_per_region: %.3f ms\n", withShapes);
    std::printf("compose.share_of_frame_budget: %.1f %%\n", withShapes / 40.0 * 100.0);
    std::printf("compose.fps_one_core: %.0f fps\n", withShapes > 0 ? 1000.0 / withShapes : 0.0);
    std::printf("compose.ms_per_region_without_draw: %.3f ms\n", noDraw);
    std::printf("compose.draw_16_shapes_ms: %.3f ms\n", withShapes - noDraw);
    std::printf("video.latency_ms: %.1f ms\n", median);
    std::printf("video.latency_samples: %d frames\n", int(g_latencies.size()));
    return 0;
}
