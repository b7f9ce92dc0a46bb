// The stream of one started real play: a thread that has the channel's
// encoder (kept by the device) render and encode each frame at the profile's
// size and rate as a stream block (LumBlockHeader + JPEG or RGB32 payload)
// and hands it to the real-data callback on this thread.
#pragma once

#include "zqnetsdk.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class EmulatedDevice;

class StreamThread
{
public:
    StreamThread(std::shared_ptr<EmulatedDevice> device, int channel, ZQHandle handle);
    ~StreamThread();

    StreamThread(const StreamThread&) = delete;
    StreamThread& operator=(const StreamThread&) = delete;

    void Start();
    void SetCallback(ZQRealDataCallback callback, long long user);
    // Asks the thread to stop and joins it; no callback runs after it returns.
    // False when called from the stream thread itself (nothing is changed then).
    bool Stop();
    bool IsStreamThread() const;
    int Channel() const { return m_channel; }

private:
    void Run();

    const std::shared_ptr<EmulatedDevice> m_device;
    const int m_channel;
    const ZQHandle m_handle;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    ZQRealDataCallback m_callback = nullptr;
    long long m_user = 0;
    std::thread m_thread;
    std::thread::id m_threadId;

    std::vector<unsigned char> m_block;   // stream thread only
};
