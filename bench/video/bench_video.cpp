// Live video figures: composition of one display region (1920x1080 source,
// 704x576 view) with and without a draw function painting 16 shapes, and the
// latency from a stream block entering the player to its picture painted.
// Then, each beside its floor measured in the same run: decode, compose and
// draw function per frame for 704x576 and 1920x1080 streams; and the
// processor time of a page showing one live 704x576 stream at 25 fps with
// its shapes, against decoding, composing and painting the same frames in a
// tight loop, scaled to 25 fps (and the same loop paced at 25 fps); and what
// pacing alone costs on the machine, for one decode call.
#include "LumPlayer.h"
#include "LumStreamBlock.h"
#include "QDrawWidget.h"
#include "QKapVideoOperator.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <turbojpeg.h>

#include <atomic>
#include <ctime>
#include <thread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QImage scene(int frame, QSize size = QSize(1920, 1080))
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(40, 60, 80));
    gradient.setColorAt(1, QColor(120, 140, 100));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 60));
    for (int x = 0; x < size.width(); x += 64)
        painter.drawLine(x, 0, x, size.height() - 1);
    for (int y = 0; y < size.height(); y += 64)
        painter.drawLine(0, y, size.width() - 1, y);
    painter.fillRect((frame * 13) % (size.width() - 120), size.height() * 2 / 5, 120, 80,
                     QColor(200, 40, 40));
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


double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

std::vector<std::vector<unsigned char>> streamBlocks(QSize size, int count)
{
    std::vector<std::vector<unsigned char>> blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back(jpegBlock(scene(i, size), uint64_t(i)));
    return blocks;
}

void setFrameNumber(std::vector<unsigned char>& block, uint64_t frame)
{
    LumBlockHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    header.frameNumber = frame;
    std::memcpy(block.data(), &header, sizeof header);
}

// The module's style sheet (bench/run sets KAP_STYLE_DIR), or a plain one.
QString moduleStyleSheet()
{
    QFile file(QDir(QString::fromLocal8Bit(qgetenv("KAP_STYLE_DIR"))).filePath(QStringLiteral("KapSetting.qss")));
    if (file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(file.readAll());
    return QStringLiteral("QWidget { background: #202830; color: #d0d8e0; }");
}

// A page as the module shows one, in the module's style: a tab holding a
// group box with the 704x576 shape view (16 shapes drawn over the video)
// beside a column of controls, playing a shared player.
struct LivePage {
    QWidget page;
    QWidget* view = nullptr;
    QWidget host;
    CLumPlayer player{2, 1};
    QShapeOperator shapes;
    QKapVideoOperator video{1};

    LivePage()
    {
        auto* outer = new QVBoxLayout(&page);
        auto* tabs = new QTabWidget;
        outer->addWidget(tabs);
        auto* tab = new QWidget;
        tabs->addTab(tab, QStringLiteral("Rules"));
        tabs->addTab(new QWidget, QStringLiteral("Parameters"));
        auto* layout = new QHBoxLayout(tab);
        auto* videoBox = new QGroupBox(QStringLiteral("Video"));
        auto* videoLayout = new QVBoxLayout(videoBox);
        view = new QDrawWidget;
        view->setFixedSize(704, 576);
        videoLayout->addWidget(view);
        layout->addWidget(videoBox);
        auto* controls = new QGroupBox(QStringLiteral("Rule"));
        auto* form = new QFormLayout(controls);
        form->addRow(QStringLiteral("Name"), new QLabel(QStringLiteral("Tripwire 1")));
        form->addRow(QStringLiteral("Enable"), new QCheckBox);
        auto* sensitivity = new QSpinBox;
        sensitivity->setRange(1, 10);
        form->addRow(QStringLiteral("Sensitivity"), sensitivity);
        auto* direction = new QComboBox;
        direction->addItems({QStringLiteral("A->B"), QStringLiteral("B->A"), QStringLiteral("Both")});
        form->addRow(QStringLiteral("Direction"), direction);
        form->addRow(new QPushButton(QStringLiteral("Save")));
        layout->addWidget(controls);
        page.setStyleSheet(moduleStyleSheet());
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            std::fprintf(stderr, "bench_video: the page was not exposed\n");

        player.openStream(nullptr, 0, 8u << 20);
        player.play(&host);
        shapes.SetRect(QRect(0, 0, 704, 576));
        addShapes(shapes);
        video.AddVideoWindow(view, &shapes, nullptr);
        video.StartRealPlay(1, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&player)), true);
    }
    ~LivePage()
    {
        video.StopVideoDisplay();
        video.StopRealPlay();
        player.stop();
    }
};

// Decode, compose and draw function per frame (milliseconds), the blocks
// given one at a time, each once composed.
double composeWithDecodeMs(LivePage& live, std::vector<std::vector<unsigned char>>& blocks, int frames,
                           double* decodeMs)
{
    CLumPlayer& player = live.player;
    auto feedOne = [&](int i) {
        std::vector<unsigned char>& block = blocks[size_t(i) % blocks.size()];
        const uint64_t before = player.getComposedFrameCount(1);
        player.inputData(block.data(), static_cast<unsigned long>(block.size()));
        while (player.getComposedFrameCount(1) == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    for (int i = 0; i < 10; ++i)   // warm-up
        feedOne(i);
    // The median of five rounds, as for the floors, so that one round
    // disturbed by another process does not set the figure.
    std::vector<std::pair<double, double>> rounds;   // (decode + compose, decode) per frame
    const int perRound = std::max(1, frames / 5);
    for (int round = 0; round < 5; ++round) {
        const uint64_t decode0 = player.getDecodeNanoseconds();
        const uint64_t compose0 = player.getComposeNanoseconds(1);
        for (int i = 0; i < perRound; ++i)
            feedOne(round * perRound + i);
        const uint64_t decodeNs = player.getDecodeNanoseconds() - decode0;
        const uint64_t ns = decodeNs + player.getComposeNanoseconds(1) - compose0;
        rounds.emplace_back(double(ns) / 1e6 / perRound, double(decodeNs) / 1e6 / perRound);
    }
    std::sort(rounds.begin(), rounds.end());
    *decodeMs = rounds[rounds.size() / 2].second;
    return rounds[rounds.size() / 2].first;
}

// Plain decode of the blocks at their full size, per frame (milliseconds).
double fullDecodeMs(const std::vector<std::vector<unsigned char>>& blocks, int frames)
{
    QImage image;
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const std::vector<unsigned char>& block = blocks[size_t(i) % blocks.size()];
        image.loadFromData(block.data() + sizeof(LumBlockHeader),
                           int(block.size() - sizeof(LumBlockHeader)), "JPEG");
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

std::atomic<int> g_viewPaints{0};
QWidget* g_liveView = nullptr;
void countViewPaint(QWidget* window, uint64_t)
{
    if (window == g_liveView)
        ++g_viewPaints;
}

}  // namespace

// Processor cores the page uses while one stream plays at 25 fps and nothing
// else happens (all threads of the process), over `seconds`.
static double liveCores(LivePage& live, std::vector<std::vector<unsigned char>>& blocks, double seconds,
                        int* shown)
{
    std::atomic<bool> quit{false};
    std::thread feeder([&] {
        auto next = Clock::now();
        uint64_t frame = 1000;
        while (!quit) {
            std::vector<unsigned char>& block = blocks[size_t(frame) % blocks.size()];
            setFrameNumber(block, frame++);
            live.player.inputData(block.data(), static_cast<unsigned long>(block.size()));
            next += std::chrono::milliseconds(40);
            std::this_thread::sleep_until(next);
        }
    });
    // Settle for a second, then measure.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    g_liveView = live.view;
    g_viewPaints = 0;
    LumPlayer_SetPaintHook(&countViewPaint);
    // The median of three rounds, as for the floors.
    std::vector<double> cores;
    for (int round = 0; round < 3; ++round) {
        const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const auto wall0 = Clock::now();
        QEventLoop loop;
        QTimer::singleShot(int(seconds * 1000 / 3), &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
        cores.push_back(cpu / wall);
    }
    LumPlayer_SetPaintHook(nullptr);
    *shown = g_viewPaints;
    quit = true;
    feeder.join();
    std::sort(cores.begin(), cores.end());
    return cores[cores.size() / 2];
}

// The same frames decoded at the view's size with the player's decoder and
// its flags, composed with the shapes (the decoded picture copied into the
// picture the shapes are drawn over) and painted to a window-sized image, in
// a tight loop on one thread; processor time per frame scaled to 25 fps.
// With `inPlace`, the frames are decoded straight into the picture the
// shapes are drawn over (no decoded picture, no copy: the least work a frame
// needs, as the player does for a view that shows the whole stream at a size
// it decodes at). With `paceMs`, the loop waits that long after each frame,
// as live video does: the same work then finds the caches cold on each frame.
static double floorCores(LivePage& live, const std::vector<std::vector<unsigned char>>& blocks, int frames,
                         bool inPlace, int paceMs = 0)
{
    const QSize viewSize = live.view->size();
    QImage decoded(viewSize, QImage::Format_RGB32);
    QImage picture(viewSize, QImage::Format_RGB32);
    QImage window(viewSize, QImage::Format_RGB32);
    QImage& target = inPlace ? picture : decoded;
    tjhandle decoder = tjInitDecompress();
    auto one = [&](int i) {
        const std::vector<unsigned char>& block = blocks[size_t(i) % blocks.size()];
        const unsigned char* jpeg = block.data() + sizeof(LumBlockHeader);
        const unsigned long size = static_cast<unsigned long>(block.size() - sizeof(LumBlockHeader));
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        tjDecompressHeader3(decoder, jpeg, size, &width, &height, &subsampling, &colorspace);
        tjDecompress2(decoder, jpeg, size, target.bits(), viewSize.width(), int(target.bytesPerLine()),
                      viewSize.height(), TJPF_BGRX, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE);
        QPainter compose(&picture);
        if (!inPlace) {
            compose.setCompositionMode(QPainter::CompositionMode_Source);
            compose.drawImage(QRect(QPoint(0, 0), viewSize), decoded);
            compose.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        live.shapes.Draw(static_cast<long long>(reinterpret_cast<intptr_t>(&compose)));
        compose.end();
        QPainter paint(&window);
        paint.drawImage(QRect(QPoint(0, 0), viewSize), picture);
    };
    for (int i = 0; i < 10; ++i)
        one(i);
    // The median of five rounds, so that one disturbed round does not set it.
    std::vector<double> perFrame;
    for (int round = 0; round < 5; ++round) {
        const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < frames; ++i) {
            one(i);
            if (paceMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
        }
        perFrame.push_back((cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) / frames);
    }
    tjDestroy(decoder);
    std::sort(perFrame.begin(), perFrame.end());
    return perFrame[perFrame.size() / 2] * 25.0;
}

// Processor time of one decode (milliseconds), the same blocks decoded into
// one picture with the player's decoder and flags: back to back, or with the
// thread asleep for `paceMs` before each decode, as live video has it. Their
// ratio is what pacing alone costs on this machine, whatever the code does.
static double decodeCpuMs(const std::vector<std::vector<unsigned char>>& blocks, const QSize& size,
                          int frames, int paceMs)
{
    QImage picture(size, QImage::Format_RGB32);
    tjhandle decoder = tjInitDecompress();
    auto one = [&](int i) {
        const std::vector<unsigned char>& block = blocks[size_t(i) % blocks.size()];
        tjDecompress2(decoder, block.data() + sizeof(LumBlockHeader),
                      static_cast<unsigned long>(block.size() - sizeof(LumBlockHeader)), picture.bits(),
                      size.width(), int(picture.bytesPerLine()), size.height(), TJPF_BGRX,
                      TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE);
    };
    for (int i = 0; i < 10; ++i)
        one(i);
    std::vector<double> perFrame;
    for (int round = 0; round < 5; ++round) {
        double spent = 0;
        for (int i = 0; i < frames; ++i) {
            if (paceMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
            const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            one(i);
            spent += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
        }
        perFrame.push_back(spent / frames);
    }
    tjDestroy(decoder);
    std::sort(perFrame.begin(), perFrame.end());
    return perFrame[perFrame.size() / 2] * 1000.0;
}

// The live figures only (argument "live"): one stream played for `seconds`
// (for profiling the live path).
static int liveOnly(double seconds)
{
    std::vector<std::vector<unsigned char>> blocks = streamBlocks(QSize(704, 576), 25);
    LivePage live;
    int shown = 0;
    const double cores = liveCores(live, blocks, seconds, &shown);
    std::printf("video.cpu_cores_idle_live: %.3f cores\n", cores);
    std::printf("video.live_frames_shown_per_second: %.1f fps\n", shown / seconds);
    return 0;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "live") == 0)
        return liveOnly(argc > 2 ? std::atof(argv[2]) : 6.0);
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
    std::fflush(stdout);

    // Decode, compose and draw function per frame at two stream sizes, the
    // view 704x576, beside a plain full-size decode of the same blocks.
    for (QSize size : {QSize(704, 576), QSize(1920, 1080)}) {
        std::vector<std::vector<unsigned char>> blocks = streamBlocks(size, 8);
        LivePage live;
        double decodeMs = 0;
        const double withDecode = composeWithDecodeMs(live, blocks, 100, &decodeMs);
        const QSize decoded = live.player.getDecodedSize();
        const double decodeOnly = fullDecodeMs(blocks, 100);
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        std::printf("compose.ms_per_frame_with_decode.%s: %.3f ms\n", qPrintable(tag), withDecode);
        std::printf("compose.share_of_frame_budget_with_decode.%s: %.1f %%\n", qPrintable(tag),
                    withDecode / 40.0 * 100.0);
        std::printf("compose.decode_ms.%s: %.3f ms\n", qPrintable(tag), decodeMs);
        std::printf("compose.full_size_decode_only_ms.%s: %.3f ms\n", qPrintable(tag), decodeOnly);
        std::printf("compose.decoded_width.%s: %d px\n", qPrintable(tag), decoded.width());
    }
    std::fflush(stdout);

    // One live 704x576 stream at 25 fps on a page with its shapes, against
    // the floor of the same work.
    {
        std::vector<std::vector<unsigned char>> blocks = streamBlocks(QSize(704, 576), 25);
        LivePage live;
        int shown = 0;
        const double cores = liveCores(live, blocks, 6.0, &shown);
        const double floor = floorCores(live, blocks, 100, false);
        const double paced = floorCores(live, blocks, 25, false, 38);
        const double inPlace = floorCores(live, blocks, 100, true);
        const double inPlacePaced = floorCores(live, blocks, 25, true, 38);
        std::printf("video.cpu_cores_idle_live: %.3f cores\n", cores);
        std::printf("video.cpu_floor_cores: %.3f cores\n", floor);
        std::printf("video.cpu_ratio_to_floor: %.2f\n", floor > 0 ? cores / floor : 0.0);
        std::printf("video.cpu_floor_paced_cores: %.3f cores\n", paced);
        std::printf("video.cpu_ratio_to_paced_floor: %.2f\n", paced > 0 ? cores / paced : 0.0);
        std::printf("video.cpu_floor_in_place_cores: %.3f cores\n", inPlace);
        std::printf("video.cpu_ratio_to_in_place_floor: %.2f\n", inPlace > 0 ? cores / inPlace : 0.0);
        std::printf("video.cpu_floor_in_place_paced_cores: %.3f cores\n", inPlacePaced);
        std::printf("video.cpu_ratio_to_in_place_paced_floor: %.2f\n",
                    inPlacePaced > 0 ? cores / inPlacePaced : 0.0);
        std::printf("video.live_frames_shown_per_second: %.1f fps\n", shown / 6.0);
        // What pacing alone costs here: the floor paced against the floor in
        // a tight loop, and one decode call after a 38 ms sleep against the
        // same call back to back.
        const double tight = decodeCpuMs(blocks, QSize(704, 576), 100, 0);
        const double asleep = decodeCpuMs(blocks, QSize(704, 576), 25, 38);
        std::printf("video.pacing_cost_ratio.floor: %.2f\n", floor > 0 ? paced / floor : 0.0);
        std::printf("video.decode_cpu_ms.tight: %.3f ms\n", tight);
        std::printf("video.decode_cpu_ms.paced: %.3f ms\n", asleep);
        std::printf("video.pacing_cost_ratio.decode: %.2f\n", tight > 0 ? asleep / tight : 0.0);
    }
    return 0;
}
