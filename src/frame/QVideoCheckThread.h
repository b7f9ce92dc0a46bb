// Watches whether video data reaches the player of a play window and reports
// changes of that state: true at the first poll with data, false after five
// polls in a row without. Stop() ends the wait between polls at once and
// waits for the loop to end.
//
// The polling thread queues its reports under a standard mutex and wakes the
// owner's thread through an eventfd; CurrentVideoStateChanged is emitted
// there, so no Qt event crosses threads (ThreadSanitizer sees the hand-over).
#pragma once

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class QSocketNotifier;
class RealPlayWindow;

class QVideoCheckThread : public QThread
{
    Q_OBJECT

public:
    QVideoCheckThread(RealPlayWindow* pPlayWidget, QObject* pParent);
    ~QVideoCheckThread() override;

    bool GetVideoState() const { return m_bVideoState; }
    // Requests the stop and waits for the loop to end; reports not yet
    // delivered are dropped, so no signal follows.
    void Stop();

    // Poll source other than the play window, and poll interval (tests).
    void SetDataProbe(std::function<bool()> probe) { m_probe = std::move(probe); }
    void SetPollInterval(int ms) { m_nPollMs = ms; }

signals:
    void CurrentVideoStateChanged(bool bPlaying);

protected:
    void run() override;

private:
    bool hasData();
    bool sleepPoll();   // false when stopped
    void report(bool state);
    void deliverReports();

    RealPlayWindow* m_pPlayWidget;
    std::atomic<bool> m_bVideoState{false};
    int m_nNoDataCount = 0;
    std::function<bool()> m_probe;
    int m_nPollMs = 100;

    std::mutex m_stopMutex;             // m_bStop, for the wait between polls
    std::condition_variable m_stopWake;
    bool m_bStop = false;

    std::mutex m_reportMutex;
    std::deque<bool> m_reports;
    int m_nWakeFd = -1;
    QSocketNotifier* m_pNotifier = nullptr;
};
