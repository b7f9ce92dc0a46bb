#include "QVideoCheckThread.h"

#include "RealPlayWindow.h"

#include <algorithm>

QVideoCheckThread::QVideoCheckThread(RealPlayWindow* pPlayWidget, QObject* pParent)
    : QThread(pParent), m_pPlayWidget(pPlayWidget)
{
}

QVideoCheckThread::~QVideoCheckThread()
{
    Stop();
}

void QVideoCheckThread::Stop()
{
    if (!isRunning())
        return;
    requestInterruption();
    wait();
}

void QVideoCheckThread::report(bool state)
{
    {
        std::lock_guard<std::mutex> lock(m_reportMutex);
        if (m_reports.size() >= 1024)
            m_reports.pop_front();
        m_reports.push_back(state);
    }
    emit CurrentVideoStateChanged(state);
}

bool QVideoCheckThread::TakeReport(bool* pState)
{
    std::lock_guard<std::mutex> lock(m_reportMutex);
    if (m_reports.empty())
        return false;
    *pState = m_reports.front();
    m_reports.pop_front();
    return true;
}

bool QVideoCheckThread::hasData()
{
    if (m_probe)
        return m_probe();
    return m_pPlayWidget && m_pPlayWidget->HasVideoData();
}

bool QVideoCheckThread::sleepPoll()
{
    // Sleeps in short steps so that a stop request ends the loop quickly.
    for (int slept = 0; slept < m_nPollMs; slept += 10) {
        if (isInterruptionRequested())
            return false;
        msleep(std::min(10, m_nPollMs - slept));
    }
    return !isInterruptionRequested();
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
