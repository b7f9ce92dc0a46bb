// Measures how long the GUI thread leaves a request unanswered: a thread of
// its own posts a request to the GUI thread, waits until the GUI thread has
// handled it, notes the time that took and posts the next one about every
// half millisecond. The longest wait is the longest stall of the GUI thread
// (within about a millisecond).
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <chrono>
#include <thread>

class GuiStallProbe
{
public:
    // receiver lives on the GUI thread; the requests run in its context.
    explicit GuiStallProbe(QObject* receiver) : m_receiver(receiver) {}
    ~GuiStallProbe() { Stop(); }

    GuiStallProbe(const GuiStallProbe&) = delete;
    GuiStallProbe& operator=(const GuiStallProbe&) = delete;

    void Start()
    {
        Stop();
        m_maxNs = 0;
        m_startNs = Now();
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
    }

    // Ends the probe (call on the GUI thread) and returns the longest stall in
    // milliseconds, counting a request still unanswered up to now.
    double Stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
            if (m_pending)
                Note(Now() - m_sentNs);
            // The request posted last refers to this probe: let it run.
            while (m_pending)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return double(m_maxNs) / 1e6;
    }

    // When the longest stall began, in ms after Start().
    double LongestAtMs() const { return double(m_maxAtNs - m_startNs) / 1e6; }

private:
    static long long Now()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void Note(long long ns)
    {
        long long seen = m_maxNs;
        while (ns > seen && !m_maxNs.compare_exchange_weak(seen, ns)) {
        }
        if (ns > seen)
            m_maxAtNs = m_sentNs.load();
    }

    void Run()
    {
        while (!m_stop) {
            if (!m_pending) {
                m_sentNs = Now();
                m_pending = true;
                QMetaObject::invokeMethod(
                    m_receiver,
                    [this] {
                        Note(Now() - m_sentNs);
                        m_pending = false;
                    },
                    Qt::QueuedConnection);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    QObject* m_receiver;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pending{false};
    std::atomic<long long> m_sentNs{0};
    std::atomic<long long> m_maxNs{0};
    std::atomic<long long> m_maxAtNs{0};
    long long m_startNs = 0;
};
