#include "StreamThread.h"

#include "EmulatedDevice.h"
#include "LumStreamBlock.h"
#include "SyntheticScene.h"

#include <QBuffer>
#include <QImageWriter>

#include <chrono>
#include <cstring>

StreamThread::StreamThread(std::shared_ptr<EmulatedDevice> device, int channel, ZQHandle handle)
    : m_device(std::move(device)), m_channel(channel), m_handle(handle)
{
}

StreamThread::~StreamThread()
{
    Stop();
}

void StreamThread::Start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_thread.joinable() || m_stop)
        return;
    m_thread = std::thread(&StreamThread::Run, this);
    m_threadId = m_thread.get_id();
}

void StreamThread::SetCallback(ZQRealDataCallback callback, long long user)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callback = callback;
    m_user = user;
}

bool StreamThread::IsStreamThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_threadId == std::this_thread::get_id();
}

bool StreamThread::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_threadId == std::this_thread::get_id())
            return false;
        m_stop = true;
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    if (thread.joinable())
        thread.join();
    return true;
}

void StreamThread::Run()
{
    using Clock = std::chrono::steady_clock;
    const DeviceProfile::Video video = m_device->Video(m_channel);
    const auto period = std::chrono::microseconds(1000000 / std::max(1, video.fps));
    SyntheticScene scene(m_channel, video.width, video.height);
    const Clock::time_point start = Clock::now();
    Clock::time_point next = start;
    uint64_t frame = 0;

    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_wake.wait_until(lock, next, [this] { return m_stop; }))
                return;
        }
        next += period;
        if (m_device->IsStalled(m_channel)) {
            // A stalled stream keeps its play open but produces nothing.
            next = Clock::now() + period;
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (now > next + period * 4)
            next = now + period;   // fell behind: do not burst
        ++frame;
        const double seconds = std::chrono::duration<double>(now - start).count();
        const QImage& image = scene.Render(frame, seconds, m_device->PtzView(m_channel));

        QByteArray jpeg;
        if (video.jpeg) {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(80);
            if (!writer.write(image))
                jpeg.clear();
        }
        LumBlockHeader header;
        std::memset(&header, 0, sizeof(header));
        header.magic = LUM_BLOCK_MAGIC;
        header.headerSize = sizeof(LumBlockHeader);
        header.width = uint32_t(image.width());
        header.height = uint32_t(image.height());
        header.frameNumber = frame;
        header.timestampUs = uint64_t(
            std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count());
        const unsigned char* payload;
        size_t payloadSize;
        if (!jpeg.isEmpty()) {
            header.format = LUM_BLOCK_JPEG;
            payload = reinterpret_cast<const unsigned char*>(jpeg.constData());
            payloadSize = size_t(jpeg.size());
        } else {
            header.format = LUM_BLOCK_RGB32;
            payload = image.constBits();
            payloadSize = size_t(image.width()) * size_t(image.height()) * 4;
        }
        header.payloadSize = uint32_t(payloadSize);
        m_block.resize(sizeof(header) + payloadSize);
        std::memcpy(m_block.data(), &header, sizeof(header));
        std::memcpy(m_block.data() + sizeof(header), payload, payloadSize);

        ZQRealDataCallback callback;
        long long user;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            callback = m_callback;
            user = m_user;
        }
        if (callback)
            callback(m_handle, ZQNET_REALDATA_BLOCK, m_block.data(),
                     static_cast<unsigned long>(m_block.size()), user);
    }
}
