#include "QVideoCheckThread.h"

#include "RealPlayWindow.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

QVideoCheckThread::QVideoCheckThread(RealPlayWindow* pPlayWidget, QObject* pParent)
    : QThread(pParent), m_pPlayWidget(pPlayWidget)
{
    m_nWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_nWakeFd >= 0) {
        m_pNotifier = new QSocketNotifier(m_nWakeFd, QSocketNotifier::Read, this);
        connect(m_pNotifier, &QSocketNotifier::activated, this,
                &QVideoCheckThread::deliverReports);
    }
}

QVideoCheckThread::~QVideoCheckThread()
{
    Stop();
    delete m_pNotifier;
    if (m_nWakeFd >= 0)
        ::close(m_nWakeFd);
}

void QVideoCheckThread::Stop()
{
    if (isRunning()) {
        requestInterruption();
        {
            std::lock_guard<std::mutex> lock(m_stopMutex);
            m_bStop = true;
        }
        m_stopWake.notify_all();
        wait();
    }
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_bStop = false;
    }
    std::lock_guard<std::mutex> lock(m_reportMutex);
    m_reports.clear();
}

void QVideoCheckThread::report(bool state)
{
    {
        std::lock_guard<std::mutex> lock(m_reportMutex);
        m_reports.push_back(state);
    }
    const uint64_t one = 1;
    if (m_nWakeFd >= 0 && ::write(m_nWakeFd, &one, sizeof one) < 0) {
        // The counter is full: a wake-up is pending anyway.
    }
}

// Runs on the owner's thread: emits the reports in the order they were made.
void QVideoCheckThread::deliverReports()
{
    uint64_t count = 0;
    if (::read(m_nWakeFd, &count, sizeof count) < 0) {
        // Already read by an earlier activation.
    }
    for (;;) {
        bool state = false;
        {
            std::lock_guard<std::mutex> lock(m_reportMutex);
            if (m_reports.empty())
                return;
            state = m_reports.front();
            m_reports.pop_front();
        }
        emit CurrentVideoStateChanged(state);
    }
}

bool QVideoCheckThread::hasData()
{
    if (m_probe)
        return m_probe();
    return m_pPlayWidget && m_pPlayWidget->HasVideoData();
}

bool QVideoCheckThread::sleepPoll()
{
    // One wait per poll (no periodic wake-ups while the video plays); a stop
    // request ends it at once.
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopWake.wait_for(lock, std::chrono::milliseconds(std::max(0, m_nPollMs)),
                        [this] { return m_bStop; });
    return !m_bStop && !isInterruptionRequested();
}

void QVideoCheckThread::run()
{
    m_bVideoState = false;
    m_nNoDataCount = 0;
    while (!isInterruptionRequested()) {
        if (hasData()) {
            m_nNoDataCount = 0;
            if (!m_bVideoState) {
                m_bVideoState = true;
                report(true);
            }
        } else if (m_bVideoState) {
            if (++m_nNoDataCount == 5) {
                m_bVideoState = false;
                report(false);
            }
        }
        if (!sleepPoll())
            break;
    }
}
