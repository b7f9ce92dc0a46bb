#include "LumPlayer.h"
#include "LumPresenter.h"
#include "LumStreamBlock.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<LumPaintHook> g_paintHook{nullptr};

struct Region {
    bool enabled = false;
    bool hasSource = false;
    QRect source;
    QWidget* window = nullptr;
    std::shared_ptr<LumWindowSize> size;
    LumDrawFunEx function = nullptr;
    void* user = nullptr;
    uint64_t composed = 0;
    uint64_t composeNs = 0;   // time spent composing this region
};

struct Frame {
    QImage image;          // decoded picture, possibly smaller than the stream
    QSize streamSize;      // picture size the stream carries
    uint64_t number = 0;
    uint64_t timestampUs = 0;
};

// Pictures are reused from frame to frame. A picture is free again once no
// one else holds it: the window drops its reference when it gets the next
// picture. Three cover the one being shown, one waiting for the GUI thread
// and the one being drawn; a GUI thread that falls further behind gets a
// fresh one in place of the oldest (the window keeps its own reference).
struct PicturePool {
    static constexpr size_t kPictures = 3;
    QImage pictures[kPictures];
    size_t next = 0;
    uint64_t allocations = 0;

    QImage& take(const QSize& size, QImage::Format format)
    {
        for (QImage& picture : pictures) {
            if (picture.isDetached() && picture.size() == size && picture.format() == format)
                return picture;
        }
        for (QImage& picture : pictures) {
            if (picture.isNull() || picture.isDetached()) {
                picture = QImage(size, format);
                ++allocations;
                return picture;
            }
        }
        QImage& picture = pictures[next];
        next = (next + 1) % kPictures;
        picture = QImage(size, format);
        ++allocations;
        return picture;
    }
};

// Below Qt's JPEG high-quality threshold (50): fast integer transform.
constexpr int kLiveDecodeQuality = 49;

// Size a JPEG is decoded at for views that need `needed` (empty: full
// size): the smallest of a half, a quarter and an eighth of the stream that
// still gives at least 7/8 of the needed size on each axis. These are the
// reductions the decoder makes at its fast speed (other eighths cost more
// than a full decode), and a shortfall of up to an eighth, stretched by the
// composition, is not visible in a live picture.
QSize reducedSize(const QSize& stream, const QSize& needed)
{
    if (needed.isEmpty())
        return stream;
    QSize chosen = stream;
    for (int divisor : {2, 4, 8}) {
        const QSize size((stream.width() + divisor - 1) / divisor,
                         (stream.height() + divisor - 1) / divisor);
        if (size.width() * 8 < needed.width() * 7 || size.height() * 8 < needed.height() * 7)
            break;
        chosen = size;
    }
    return chosen;
}

// Finds or creates the presenter of a window (GUI thread).
LumPresenter* presenterOf(QWidget* window)
{
    return LumPresenter::Of(window);
}

}  // namespace

void LumPlayer_SetPaintHook(LumPaintHook hook)
{
    g_paintHook = hook;
}

void LumPresenter::notifyPainted(QWidget* window, uint64_t frameNumber)
{
    if (LumPaintHook hook = g_paintHook.load())
        hook(window, frameNumber);
}

struct CLumPlayer::Impl {
    long port = 0;
    std::mutex mutex;              // everything below but the draw lock
    std::mutex drawMutex;          // held for a whole composition pass
    std::condition_variable wake;

    bool streamOpen = false;
    size_t bufferSize = 0;
    std::vector<unsigned char> source;
    size_t wanted = sizeof(LumBlockHeader);   // bytes the next block needs
    bool playing = false;
    bool paused = false;
    bool quit = false;
    std::thread renderThread;

    Frame current;                 // newest decoded frame
    bool hasFrame = false;
    Clock::time_point shownAt;
    Clock::duration holdFor{0};    // frame interval the shown picture counts for
    uint64_t decoded = 0;
    uint64_t decodeNs = 0;         // time spent decoding blocks

    std::map<long, Region> regions;
    std::set<long> refreshes;
    // Composed pictures per region and decoded pictures: render thread only,
    // the region pools under the draw lock.
    std::map<long, PicturePool> regionPictures;
    PicturePool decodedPictures;

    bool takeBlock(std::vector<unsigned char>& block);
    QSize neededSize(const QSize& stream) const;
    bool decode(const std::vector<unsigned char>& block, QSize needed, Frame& frame);
    void renderLoop();
    void compose(const Frame& frame, const std::vector<long>& which);
    void stopThread(std::unique_lock<std::mutex>& lock);
};

// Cuts one complete block off the front of the source buffer (mutex held).
// Bytes that do not start a block are skipped up to the next block magic.
bool CLumPlayer::Impl::takeBlock(std::vector<unsigned char>& block)
{
    for (;;) {
        wanted = sizeof(LumBlockHeader);
        if (source.size() < sizeof(LumBlockHeader))
            return false;
        LumBlockHeader header;
        std::memcpy(&header, source.data(), sizeof header);
        if (header.magic == LUM_BLOCK_MAGIC && header.headerSize >= sizeof header
            && header.headerSize <= 4096 && header.payloadSize <= (256u << 20)) {
            const size_t total = size_t(header.headerSize) + header.payloadSize;
            if (source.size() < total) {
                wanted = total;   // wait for the rest of the block
                return false;
            }
            block.assign(source.begin(), source.begin() + long(total));
            source.erase(source.begin(), source.begin() + long(total));
            return true;
        }
        size_t next = 1;
        while (next + 4 <= source.size()) {
            uint32_t magic;
            std::memcpy(&magic, source.data() + next, 4);
            if (magic == LUM_BLOCK_MAGIC)
                break;
            ++next;
        }
        source.erase(source.begin(), source.begin() + long(std::min(next, source.size())));
    }
}

// The picture size the enabled regions need of a stream of the given size
// (mutex held): each region's window over its source rectangle, scaled up to
// the whole picture. Empty when no region shows anything or one needs the
// full size.
QSize CLumPlayer::Impl::neededSize(const QSize& stream) const
{
    if (stream.isEmpty())
        return QSize();
    double scale = 0.0;
    for (const auto& entry : regions) {
        const Region& region = entry.second;
        if (!region.enabled || !region.window || !region.size)
            continue;
        const QSize window = region.size->get();
        if (window.isEmpty())
            continue;
        QRect source(QPoint(0, 0), stream);
        if (region.hasSource)
            source = region.source.intersected(source);
        if (source.isEmpty())
            continue;
        scale = std::max({scale, double(window.width()) / source.width(),
                          double(window.height()) / source.height()});
    }
    if (scale <= 0.0 || scale >= 1.0)
        return QSize();
    return QSize(std::min(stream.width(), int(std::ceil(stream.width() * scale))),
                 std::min(stream.height(), int(std::ceil(stream.height() * scale))));
}

// Decodes a block into a reused picture; a JPEG at the reduced size that
// serves `needed` (empty: full size).
bool CLumPlayer::Impl::decode(const std::vector<unsigned char>& block, QSize needed, Frame& frame)
{
    LumBlockHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    const unsigned char* payload = block.data() + header.headerSize;
    if (header.format == LUM_BLOCK_JPEG) {
        if (header.payloadSize > uint32_t(std::numeric_limits<int>::max()))
            return false;
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(payload),
                                                   qsizetype(header.payloadSize));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        const QSize stream = reader.size();
        if (stream.isEmpty() || stream.width() > 8192 || stream.height() > 8192)
            return false;
        const QSize size = reducedSize(stream, needed);
        if (size != stream)
            reader.setScaledSize(size);
        // The decoder's fast transform, as a live picture needs.
        reader.setQuality(kLiveDecodeQuality);
        // The reader fills a picture of the right size and format in place.
        QImage& picture = decodedPictures.take(size, QImage::Format_RGB32);
        if (!reader.read(&picture))
            return false;
        if (picture.format() != QImage::Format_RGB32)
            picture = picture.convertToFormat(QImage::Format_RGB32);
        frame.image = picture;
        frame.streamSize = stream;
    } else if (header.format == LUM_BLOCK_RGB32) {
        const uint64_t needed = uint64_t(header.width) * header.height * 4;
        if (header.width == 0 || header.height == 0 || header.width > 8192
            || header.height > 8192 || needed != header.payloadSize)
            return false;
        QImage& image = decodedPictures.take(QSize(int(header.width), int(header.height)),
                                             QImage::Format_RGB32);
        for (uint32_t row = 0; row < header.height; ++row)
            std::memcpy(image.scanLine(int(row)), payload + size_t(row) * header.width * 4,
                        size_t(header.width) * 4);
        frame.image = image;
        frame.streamSize = image.size();
    } else {
        return false;
    }
    frame.number = header.frameNumber;
    frame.timestampUs = header.timestampUs;
    return true;
}

void CLumPlayer::Impl::renderLoop()
{
    std::unique_lock<std::mutex> lock(mutex);
    std::vector<unsigned char> block;
    while (!quit) {
        wake.wait(lock, [&] {
            return quit || !refreshes.empty()
                || (!paused && source.size() >= wanted);
        });
        if (quit)
            break;

        std::vector<long> which;
        Frame frame;
        bool newFrame = false;
        if (!paused && takeBlock(block)) {
            LumBlockHeader header;
            std::memcpy(&header, block.data(), sizeof header);
            const QSize needed = neededSize(QSize(int(header.width), int(header.height)));
            lock.unlock();
            const auto started = Clock::now();
            newFrame = decode(block, needed, frame);
            const auto spent = Clock::now() - started;
            lock.lock();
            decodeNs += uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
            if (newFrame && !paused) {
                const bool hadFrame = hasFrame;
                const uint64_t previousUs = current.timestampUs;
                current = frame;
                hasFrame = true;
                ++decoded;
                // The picture counts as held for one frame interval (10..200 ms).
                auto interval = std::chrono::microseconds(
                    hadFrame && frame.timestampUs > previousUs ? frame.timestampUs - previousUs
                                                               : 40000);
                holdFor = std::clamp<Clock::duration>(interval, std::chrono::milliseconds(10),
                                                      std::chrono::milliseconds(200));
                shownAt = Clock::now();
                for (const auto& region : regions)
                    which.push_back(region.first);
            } else {
                newFrame = false;
            }
        }
        if (!newFrame) {
            if (refreshes.empty())
                continue;
            if (!hasFrame) {
                refreshes.clear();
                continue;
            }
            which.assign(refreshes.begin(), refreshes.end());
            frame = current;
        }
        refreshes.clear();
        lock.unlock();
        compose(frame, which);
        lock.lock();
    }
}

// Composes the listed regions from one frame. Holds the draw lock for the
// whole pass, so region and draw-function changes wait until it is over.
void CLumPlayer::Impl::compose(const Frame& frame, const std::vector<long>& which)
{
    std::lock_guard<std::mutex> drawLock(drawMutex);
    for (long number : which) {
        Region region;
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = regions.find(number);
            if (it == regions.end() || !it->second.enabled || !it->second.window)
                continue;
            region = it->second;
        }
        const auto started = Clock::now();
        const QSize size = region.size ? region.size->get() : QSize();
        if (size.isEmpty())
            continue;
        // The source rectangle is in stream pixels; the decoded picture may
        // be smaller than the stream.
        const QRect stream(QPoint(0, 0), frame.streamSize);
        QRect source = stream;
        if (region.hasSource)
            source = region.source.intersected(stream);
        if (source.isEmpty())
            continue;
        const double fx = double(frame.image.width()) / stream.width();
        const double fy = double(frame.image.height()) / stream.height();
        const QRectF decoded(source.x() * fx, source.y() * fy, source.width() * fx,
                             source.height() * fy);

        QImage& picture = regionPictures[number].take(size, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), frame.image, decoded);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (region.function)
            region.function(port, number, static_cast<long long>(reinterpret_cast<intptr_t>(&painter)),
                            region.user);
        painter.end();
        const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started);
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = regions.find(number);
            if (it != regions.end()) {
                ++it->second.composed;
                it->second.composeNs += uint64_t(spent.count());
            }
        }
        // Shown on the GUI thread; a window destroyed first drops the picture.
        LumDelivery::Post(region.window, picture, frame.number);
    }
}

void CLumPlayer::Impl::stopThread(std::unique_lock<std::mutex>& lock)
{
    if (!renderThread.joinable())
        return;
    quit = true;
    wake.notify_all();
    std::thread thread = std::move(renderThread);
    lock.unlock();
    thread.join();
    lock.lock();
    quit = false;
    playing = false;
}

CLumPlayer::CLumPlayer(long port, int) : d(new Impl)
{
    d->port = port;
}

CLumPlayer::~CLumPlayer()
{
    std::unique_lock<std::mutex> lock(d->mutex);
    d->stopThread(lock);
}

int CLumPlayer::setStreamOpenMode(int mode)
{
    return mode == 0 || mode == 1 ? 1 : 0;
}

int CLumPlayer::openStream(unsigned char*, unsigned long, unsigned long bufferSize)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->streamOpen || bufferSize == 0)
        return 0;
    d->streamOpen = true;
    d->bufferSize = bufferSize;
    d->source.clear();
    // The buffer grows to the blocks that come, up to bufferSize.
    return 1;
}

int CLumPlayer::closeStream()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->streamOpen)
        return 0;
    d->streamOpen = false;
    d->source.clear();
    d->wanted = sizeof(LumBlockHeader);
    d->source.shrink_to_fit();
    return 1;
}

int CLumPlayer::inputData(unsigned char* data, unsigned long size)
{
    if (!data || size == 0)
        return 0;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->streamOpen)
            return 0;
        // A block larger than the whole buffer is still taken into an empty one.
        if (!d->source.empty() && d->source.size() + size > d->bufferSize)
            return 0;
        d->source.insert(d->source.end(), data, data + size);
    }
    d->wake.notify_all();
    return 1;
}

int CLumPlayer::play(QWidget* window)
{
    if (!window)
        return 0;
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->streamOpen)
        return 0;
    // Region 0 is the play window; a hidden one is never composed.
    Region& main = d->regions[0];
    main.window = window;
    main.enabled = window->isVisible();
    main.size = presenterOf(window)->size();
    if (!d->renderThread.joinable()) {
        d->quit = false;
        d->renderThread = std::thread([this] { d->renderLoop(); });
    }
    d->playing = true;
    return 1;
}

int CLumPlayer::stop()
{
    std::unique_lock<std::mutex> lock(d->mutex);
    if (!d->renderThread.joinable())
        return 0;
    d->stopThread(lock);
    d->paused = false;
    return 1;
}

int CLumPlayer::Pause(int pause)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->paused = pause != 0;
    }
    d->wake.notify_all();
    return 1;
}

int CLumPlayer::ResetSourceBuffer()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->source.clear();
    d->wanted = sizeof(LumBlockHeader);
    return 1;
}

int CLumPlayer::ResetBuffer(int kind)
{
    if (kind != LUM_BUFFER_DECODED)
        return 0;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->holdFor = Clock::duration(0);
    return 1;
}

unsigned long CLumPlayer::getSourceBufferRemain()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return static_cast<unsigned long>(d->source.size());
}

unsigned long CLumPlayer::getBufferValue(int kind)
{
    if (kind != LUM_BUFFER_DECODED)
        return 0;
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->hasFrame && Clock::now() < d->shownAt + d->holdFor ? 1 : 0;
}

int CLumPlayer::getPictureSize(long* width, long* height)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->hasFrame || !width || !height)
        return 0;
    *width = d->current.streamSize.width();
    *height = d->current.streamSize.height();
    return 1;
}

int CLumPlayer::setDisplayRegion(long region, const tagLUMRECT* source, QWidget* window,
                                 int enable)
{
    if (region < 1)
        return 0;
    std::shared_ptr<LumWindowSize> size;
    if (window && enable)
        size = presenterOf(window)->size();
    std::lock_guard<std::mutex> drawLock(d->drawMutex);
    std::lock_guard<std::mutex> lock(d->mutex);
    Region& entry = d->regions[region];
    const bool detach = !enable && entry.window;
    QWidget* previous = entry.window;
    entry.enabled = enable != 0 && window;
    entry.window = window;
    entry.size = size;
    entry.hasSource = source != nullptr;
    entry.source = source ? QRect(QPoint(int(source->left), int(source->top)),
                                  QPoint(int(source->right), int(source->bottom)))
                          : QRect();
    // A region that shows nothing keeps no pictures (the pool is only used
    // under the draw lock, held here); they are made again when it is shown.
    if (!entry.enabled)
        d->regionPictures.erase(region);
    // A detached window goes dark, also when a picture of it is still on its way.
    if (detach && previous) {
        LumDelivery::Drop(previous);
        if (LumPresenter* presenter = LumPresenter::Find(previous))
            presenter->show(QImage(), 0);
    }
    return 1;
}

int CLumPlayer::RegisterDrawFunEx(long region, LumDrawFunEx function, void* user)
{
    std::lock_guard<std::mutex> drawLock(d->drawMutex);
    std::lock_guard<std::mutex> lock(d->mutex);
    Region& entry = d->regions[region];
    entry.function = function;
    entry.user = function ? user : nullptr;
    return 1;
}

int CLumPlayer::RefreshPlayEx(long region)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->renderThread.joinable())
            return 0;
        d->refreshes.insert(region);
    }
    d->wake.notify_all();
    return 1;
}

uint64_t CLumPlayer::getComposedFrameCount(long region)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    auto it = d->regions.find(region);
    return it == d->regions.end() ? 0 : it->second.composed;
}

uint64_t CLumPlayer::getComposeNanoseconds(long region)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    auto it = d->regions.find(region);
    return it == d->regions.end() ? 0 : it->second.composeNs;
}

uint64_t CLumPlayer::getPictureAllocations(long region)
{
    std::lock_guard<std::mutex> drawLock(d->drawMutex);
    auto it = d->regionPictures.find(region);
    return it == d->regionPictures.end() ? 0 : it->second.allocations;
}

QSize CLumPlayer::getDecodedSize()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->hasFrame ? d->current.image.size() : QSize();
}

uint64_t CLumPlayer::getDecodeNanoseconds()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->decodeNs;
}

uint64_t CLumPlayer::getDecodedFrameCount()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->decoded;
}
