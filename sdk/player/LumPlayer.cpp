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

#include <turbojpeg.h>

#include <csetjmp>
#include <cstdio>   // jpeglib.h needs FILE
#include <jpeglib.h>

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
    QImage image;          // undrawn decoded picture, possibly smaller than the
                           // stream; null after a decode straight into a window's picture
    QSize streamSize;      // picture size the stream carries
    QSize decodedSize;     // size the block was decoded at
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
    uint64_t bytes() const
    {
        uint64_t total = 0;
        for (const QImage& picture : pictures)
            total += uint64_t(picture.sizeInBytes());
        return total;
    }
};

// Below Qt's JPEG high-quality threshold (50): fast integer transform (for
// JPEGs the direct decoder cannot convert to RGB, e.g. CMYK).
constexpr int kLiveDecodeQuality = 49;

// A live preview needs neither the exact transform nor smooth chroma
// upsampling: the same fast paths Qt's reader takes below its threshold.
constexpr int kTurboFlags = TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE;

// What a block holds, read from its header (and a JPEG's own header).
struct BlockInfo {
    uint32_t format = 0;
    const unsigned char* payload = nullptr;
    unsigned long payloadSize = 0;
    QSize stream;          // picture size
    bool direct = false;   // a JPEG the direct decoder turns into RGB32 itself
};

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

// Copies the `from` rectangle of `source` into the whole of `target`, scaled
// to it with the nearest pixel (both RGB32), as the painter's unsmoothed
// scaling does, at about twice its speed. `columns` is scratch space.
void scaleInto(const QImage& source, const QRectF& from, QImage& target, std::vector<int>& columns)
{
    const int width = target.width();
    const int height = target.height();
    const double fx = from.width() / width;
    const double fy = from.height() / height;
    const int lastColumn = source.width() - 1;
    const int lastRow = source.height() - 1;
    columns.resize(size_t(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = std::clamp(int(std::floor(from.x() + (x + 0.5) * fx)), 0, lastColumn);
    const bool sameWidth = width == int(from.width()) && from.x() == std::floor(from.x())
        && int(from.x()) + width <= source.width();
    for (int y = 0; y < height; ++y) {
        const int row = std::clamp(int(std::floor(from.y() + (y + 0.5) * fy)), 0, lastRow);
        const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(row));
        auto* out = reinterpret_cast<uint32_t*>(target.scanLine(y));
        if (sameWidth) {
            std::memcpy(out, in + int(from.x()), size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x)
            out[x] = in[columns[size_t(x)]];
    }
}

// libjpeg's error exit returns to the decoding call; its warnings (a damaged
// but complete picture) are not printed and the picture still shows.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
[[noreturn]] void jpegErrorExit(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->jump, 1);
}
void jpegMessage(j_common_ptr, int) {}

// Rows read from the decoder per call: a whole row group of a 4:2:0 picture.
// Row by row, its upsampling and colour conversion take a slower path (a
// quarter more time for a 1080p frame at half size).
constexpr int kDecodeRowBatch = 16;

// Decodes a JPEG at `decoded` (the stream reduced by 1, 2, 4 or 8, as
// reducedSize gives) a few rows at a time, each row scaled into `target` at
// once with the nearest pixel, exactly as scaleInto maps a whole decoded
// picture: no picture of the decoded size is made, and each row is scaled
// while it is still in the cache. `columns` and `rows` are scratch space,
// sized here.
// Plain C state only between setjmp and the decoder's calls (the error exit
// jumps over them).
bool decodeRowsScaled(const unsigned char* payload, unsigned long payloadSize, QSize stream, QSize decoded,
                      QImage& target, std::vector<int>& columns, std::vector<uint32_t>& rows)
{
    int divisor = 1;
    while (divisor < 8
           && ((stream.width() + divisor - 1) / divisor != decoded.width()
               || (stream.height() + divisor - 1) / divisor != decoded.height()))
        divisor *= 2;
    if ((stream.width() + divisor - 1) / divisor != decoded.width()
        || (stream.height() + divisor - 1) / divisor != decoded.height())
        return false;
    const int width = target.width();
    const int height = target.height();
    const double fx = double(decoded.width()) / width;
    const double fy = double(decoded.height()) / height;
    const int lastRow = decoded.height() - 1;
    columns.resize(size_t(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = std::clamp(int(std::floor((x + 0.5) * fx)), 0, decoded.width() - 1);
    const size_t rowPixels = size_t(decoded.width());
    rows.resize(rowPixels * kDecodeRowBatch);
    const int* const map = columns.data();
    JSAMPROW lines[kDecodeRowBatch];
    for (int k = 0; k < kDecodeRowBatch; ++k)
        lines[k] = reinterpret_cast<JSAMPROW>(rows.data() + rowPixels * size_t(k));

    jpeg_decompress_struct decoder;
    JpegErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, payload, payloadSize);
    if (jpeg_read_header(&decoder, TRUE) != JPEG_HEADER_OK
        || int(decoder.image_width) != stream.width() || int(decoder.image_height) != stream.height()) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    // The fast paths of the whole-picture decoder (fast transform, plain
    // chroma upsampling), in the picture's pixel order.
    decoder.out_color_space = JCS_EXT_BGRX;
    decoder.dct_method = JDCT_IFAST;
    decoder.do_fancy_upsampling = FALSE;
    decoder.scale_num = 1;
    decoder.scale_denom = unsigned(divisor);
    jpeg_start_decompress(&decoder);
    if (int(decoder.output_width) != decoded.width() || int(decoder.output_height) != decoded.height()) {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    int first = 0;   // decoded row held in lines[0]
    int held = 0;    // rows held from there
    for (int y = 0; y < height; ++y) {
        const int wanted = std::clamp(int(std::floor((y + 0.5) * fy)), 0, lastRow);
        while (wanted >= first + held) {
            first += held;
            held = int(jpeg_read_scanlines(&decoder, lines, kDecodeRowBatch));
            if (held < 1) {
                jpeg_destroy_decompress(&decoder);
                return false;
            }
        }
        const auto* in = reinterpret_cast<const uint32_t*>(lines[wanted - first]);
        auto* out = reinterpret_cast<uint32_t*>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = in[map[x]];
    }
    jpeg_destroy_decompress(&decoder);   // rows below the last one used are not read
    return true;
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
    // The block of the newest frame: its undrawn picture is decoded from it
    // again when a refresh needs it and it is not held (render thread only).
    std::vector<unsigned char> lastBlock;
    tjhandle turbo = nullptr;      // JPEG decoder of the render thread
    std::vector<int> columns;      // scaling scratch of the compositions
    std::vector<uint32_t> decodedRows;  // a few decoded rows (row-by-row decodes)
    std::atomic<uint64_t> heldBytes{0};   // as of the last composition pass

    ~Impl();
    bool takeBlock(std::vector<unsigned char>& block);
    QSize neededSize(const QSize& stream) const;
    long onlyRegion() const;
    bool inspect(const std::vector<unsigned char>& block, BlockInfo& info);
    bool decodeInto(const BlockInfo& info, QImage& picture);
    bool decode(const std::vector<unsigned char>& block, const BlockInfo& info, QSize needed,
                Frame& frame);
    int composeDirect(const std::vector<unsigned char>& block, const BlockInfo& info, long number,
                      QSize needed);
    void noteHeldBytes();
    void renderLoop();
    void compose(const Frame& frame, const std::vector<long>& which);
    void stopThread(std::unique_lock<std::mutex>& lock);
};

CLumPlayer::Impl::~Impl()
{
    if (turbo)
        tjDestroy(turbo);
}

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
            if (source.size() == total) {
                // The usual case: the buffer holds this block alone.
                block.swap(source);
                source.clear();
            } else {
                block.assign(source.begin(), source.begin() + long(total));
                source.erase(source.begin(), source.begin() + long(total));
            }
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

// The region that alone shows pictures (mutex held), or -1 when none or
// several do.
long CLumPlayer::Impl::onlyRegion() const
{
    long only = -1;
    for (const auto& entry : regions) {
        const Region& region = entry.second;
        if (!region.enabled || !region.window)
            continue;
        if (only >= 0)
            return -1;
        only = entry.first;
    }
    return only;
}

// Reads the block's format and picture size (render thread).
bool CLumPlayer::Impl::inspect(const std::vector<unsigned char>& block, BlockInfo& info)
{
    LumBlockHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    info.format = header.format;
    info.payload = block.data() + header.headerSize;
    info.payloadSize = header.payloadSize;
    if (header.format == LUM_BLOCK_JPEG) {
        if (header.payloadSize > uint32_t(std::numeric_limits<int>::max()))
            return false;
        if (!turbo)
            turbo = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        if (turbo && tjDecompressHeader3(turbo, info.payload, info.payloadSize, &width, &height,
                                         &subsampling, &colorspace) == 0) {
            info.stream = QSize(width, height);
            // Qt's reader converts what the direct decoder does not (CMYK).
            info.direct = colorspace != TJCS_CMYK && colorspace != TJCS_YCCK;
        } else {
            return false;   // no JPEG header: not a picture
        }
    } else if (header.format == LUM_BLOCK_RGB32) {
        if (header.width == 0 || header.height == 0 || header.width > 8192
            || header.height > 8192
            || uint64_t(header.width) * header.height * 4 != header.payloadSize)
            return false;
        info.stream = QSize(int(header.width), int(header.height));
    } else {
        return false;
    }
    return !info.stream.isEmpty() && info.stream.width() <= 8192 && info.stream.height() <= 8192;
}

// Decodes the block into `picture` (RGB32) at the picture's size: the
// stream's, or for a JPEG one of its reductions (reducedSize).
bool CLumPlayer::Impl::decodeInto(const BlockInfo& info, QImage& picture)
{
    if (info.format == LUM_BLOCK_RGB32) {
        if (picture.size() != info.stream)
            return false;
        const size_t row = size_t(info.stream.width()) * 4;
        for (int y = 0; y < info.stream.height(); ++y)
            std::memcpy(picture.scanLine(y), info.payload + size_t(y) * row, row);
        return true;
    }
    if (info.direct) {
        // Straight into the picture's rows, in its pixel order (BGRX in
        // memory is RGB32 on this little-endian platform). A warning (a
        // damaged but complete picture) still gives a picture, as Qt's
        // reader does; an error drops the block.
        const int result = tjDecompress2(turbo, info.payload, info.payloadSize, picture.bits(),
                                         picture.width(), int(picture.bytesPerLine()),
                                         picture.height(), TJPF_BGRX, kTurboFlags);
        return result == 0 || tjGetErrorCode(turbo) == TJERR_WARNING;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(info.payload),
                                               qsizetype(info.payloadSize));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    if (picture.size() != info.stream)
        reader.setScaledSize(picture.size());
    reader.setQuality(kLiveDecodeQuality);
    if (!reader.read(&picture))
        return false;
    if (picture.format() != QImage::Format_RGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    return true;
}

// Decodes a block into a reused picture; a JPEG at the reduced size that
// serves `needed` (empty: full size).
bool CLumPlayer::Impl::decode(const std::vector<unsigned char>& block, const BlockInfo& info,
                              QSize needed, Frame& frame)
{
    const QSize size = info.format == LUM_BLOCK_JPEG ? reducedSize(info.stream, needed) : info.stream;
    QImage& picture = decodedPictures.take(size, QImage::Format_RGB32);
    if (!decodeInto(info, picture))
        return false;
    LumBlockHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    frame.image = picture;
    frame.streamSize = info.stream;
    frame.decodedSize = picture.size();
    frame.number = header.frameNumber;
    frame.timestampUs = header.timestampUs;
    return true;
}

// When one region alone shows the stream, whole and at the size the block
// decodes at, the block is decoded straight into the region's picture and
// drawn over there: no decoded picture and no copy of it. Returns -1 when
// that does not apply (the caller decodes and composes), 0 when the block
// was dropped, 1 when its picture went to the window. Holds the draw lock
// like a composition pass.
int CLumPlayer::Impl::composeDirect(const std::vector<unsigned char>& block, const BlockInfo& info,
                                    long number, QSize needed)
{
    std::lock_guard<std::mutex> drawLock(drawMutex);
    Region region;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = regions.find(number);
        if (it == regions.end() || !it->second.enabled || !it->second.window)
            return -1;
        region = it->second;
    }
    const QSize window = region.size ? region.size->get() : QSize();
    if (window.isEmpty())
        return -1;
    if (region.hasSource && !region.source.contains(QRect(QPoint(0, 0), info.stream)))
        return -1;
    const QSize size = info.format == LUM_BLOCK_JPEG ? reducedSize(info.stream, needed) : info.stream;
    // A JPEG the decoder turns into RGB32 itself is decoded row by row and
    // scaled into the region's picture as it goes; other blocks only when they
    // decode at the window's size.
    const bool byRows = size != window && info.format == LUM_BLOCK_JPEG && info.direct;
    if (size != window && !byRows)
        return -1;
    const auto started = Clock::now();
    QImage& picture = regionPictures[number].take(window, QImage::Format_RGB32);
    const bool decodedOk = byRows
        ? decodeRowsScaled(info.payload, info.payloadSize, info.stream, size, picture, columns, decodedRows)
        : decodeInto(info, picture);
    const auto decodedAt = Clock::now();
    if (decodedOk && region.function) {
        QPainter painter(&picture);
        region.function(port, number, static_cast<long long>(reinterpret_cast<intptr_t>(&painter)),
                        region.user);
    }
    const auto spentDecoding = decodedAt - started;
    const auto spentDrawing = Clock::now() - decodedAt;
    LumBlockHeader header;
    std::memcpy(&header, block.data(), sizeof header);
    {
        std::lock_guard<std::mutex> lock(mutex);
        decodeNs += uint64_t(
            std::chrono::duration_cast<std::chrono::nanoseconds>(spentDecoding).count());
        if (!decodedOk)
            return 0;
        if (paused)
            return 0;   // paused while decoding: the frame is not shown
        const bool hadFrame = hasFrame;
        const uint64_t previousUs = current.timestampUs;
        current.image = QImage();
        current.streamSize = info.stream;
        current.decodedSize = size;
        current.number = header.frameNumber;
        current.timestampUs = header.timestampUs;
        hasFrame = true;
        ++decoded;
        auto interval = std::chrono::microseconds(
            hadFrame && header.timestampUs > previousUs ? header.timestampUs - previousUs : 40000);
        holdFor = std::clamp<Clock::duration>(interval, std::chrono::milliseconds(10),
                                              std::chrono::milliseconds(200));
        shownAt = Clock::now();
        auto it = regions.find(number);
        if (it != regions.end()) {
            ++it->second.composed;
            it->second.composeNs += uint64_t(
                std::chrono::duration_cast<std::chrono::nanoseconds>(spentDrawing).count());
        }
    }
    // The undrawn pictures of earlier frames are not needed any more.
    decodedPictures = PicturePool{};
    LumDelivery::Post(region.window, picture, header.frameNumber);
    return 1;
}

// Counts what the player holds for showing pictures (render thread, the
// mutex not held).
void CLumPlayer::Impl::noteHeldBytes()
{
    std::lock_guard<std::mutex> drawLock(drawMutex);
    uint64_t total = decodedPictures.bytes() + lastBlock.capacity();
    for (const auto& entry : regionPictures)
        total += entry.second.bytes();
    heldBytes = total;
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
            const long only = onlyRegion();
            // The previous undrawn picture can be made again from its block:
            // its memory takes this frame (one decoded picture, not two).
            if (!lastBlock.empty())
                current.image = QImage();
            lock.unlock();
            const auto started = Clock::now();
            BlockInfo info;
            const bool readable = inspect(block, info);
            const auto inspected = Clock::now() - started;
            const int direct = readable && only >= 0 ? composeDirect(block, info, only, needed) : -1;
            if (direct >= 0) {
                if (direct > 0) {
                    std::swap(lastBlock, block);
                    noteHeldBytes();
                }
                lock.lock();
                decodeNs += uint64_t(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(inspected).count());
            }
            if (direct > 0) {
                refreshes.erase(only);
            } else if (direct < 0) {
                newFrame = readable && decode(block, info, needed, frame);
                const auto spent = Clock::now() - started;
                lock.lock();
                decodeNs += uint64_t(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
            }
            if (newFrame && !paused) {
                const bool hadFrame = hasFrame;
                const uint64_t previousUs = current.timestampUs;
                current = frame;
                hasFrame = true;
                ++decoded;
                lastBlock.swap(block);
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
            // Only regions that show pictures are composed again.
            for (long number : refreshes) {
                auto it = regions.find(number);
                if (it != regions.end() && it->second.enabled && it->second.window)
                    which.push_back(number);
            }
            if (which.empty()) {
                refreshes.clear();
                continue;
            }
            if (current.image.isNull() && !lastBlock.empty()) {
                // The undrawn picture of the newest frame is not held (it went
                // straight into a window's picture, or its memory was taken by
                // a block that then did not show): decoded once from its block,
                // then kept for further refreshes.
                const QSize needed = neededSize(current.streamSize);
                lock.unlock();
                Frame undrawn;
                BlockInfo info;
                const auto started = Clock::now();
                const bool decodedOk = inspect(lastBlock, info)
                    && decode(lastBlock, info, needed, undrawn);
                const auto spent = Clock::now() - started;
                lock.lock();
                decodeNs += uint64_t(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
                if (decodedOk) {
                    current.image = undrawn.image;
                    current.decodedSize = undrawn.decodedSize;
                }
            }
            if (current.image.isNull()) {
                refreshes.clear();
                continue;
            }
            frame = current;
        }
        refreshes.clear();
        lock.unlock();
        compose(frame, which);
        frame = Frame();
        noteHeldBytes();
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
        scaleInto(frame.image, decoded, picture, columns);
        if (region.function) {
            QPainter painter(&picture);
            region.function(port, number, static_cast<long long>(reinterpret_cast<intptr_t>(&painter)),
                            region.user);
        }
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
    bool complete = false;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->streamOpen)
            return 0;
        // A block larger than the whole buffer is still taken into an empty one.
        if (!d->source.empty() && d->source.size() + size > d->bufferSize)
            return 0;
        d->source.insert(d->source.end(), data, data + size);
        // The render thread is woken once the block it waits for is complete.
        complete = d->source.size() >= d->wanted;
    }
    if (complete)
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

uint64_t CLumPlayer::getHeldPictureBytes()
{
    return d->heldBytes;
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
    return d->hasFrame ? d->current.decodedSize : QSize();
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
