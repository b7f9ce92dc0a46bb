/*
 * Start launches Run, which paces frames by the steady clock, has the device's encoder fill
 * m_block and passes it to the callback. The mutex guards the stop flag, callback and thread id,
 * but is not held while encoding or calling back.
 */
#include "StreamThread.h"

#include "ChannelEncoder.h"
#include "EmulatedDevice.h"

#include <algorithm>
#include <chrono>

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
    // A second Start does nothing, and a stopped stream cannot be started again.
    if (m_thread.joinable() || m_stop)
        return;
    // Run needs the mutex before its first frame, so m_threadId is set before any callback can ask
    // for it.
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
        // The thread is moved out so that join runs without the mutex, which Run needs to see
        // m_stop.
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
    // At 25 fps the period is 40000 microseconds; max avoids dividing by zero.
    const auto period = std::chrono::microseconds(1000000 / std::max(1, video.fps));
    const std::shared_ptr<ChannelEncoder> encoder = m_device->Encoder(m_channel);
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
        // Smaller delays are caught up through shorter waits. At 40 ms, being over 160 ms past the
        // next due time restarts the schedule from now.
        if (now > next + period * 4)
            next = now + period;   // fell behind: do not burst
        ++frame;
        const double seconds = std::chrono::duration<double>(now - start).count();
        encoder->Encode(frame, seconds,
                        uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count()),
                        m_device->PtzView(m_channel), &m_block);

        ZQRealDataCallback callback;
        long long user;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stop may have come during encoding. The callback is copied out so that it can itself
            // call SetCallback without deadlocking.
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
