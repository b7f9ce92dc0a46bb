#include "LumPresenter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>

#include <sys/eventfd.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Pending {
    QWidget* window;
    QImage picture;
    uint64_t frameNumber;
};

std::mutex g_mailboxMutex;
std::vector<Pending> g_pending;
int g_wakeFd = -1;            // created once, kept for the process
bool g_woken = false;
std::map<QWidget*, LumPresenter*> g_presenters;   // GUI thread only

void deliverPending()
{
    uint64_t count = 0;
    if (::read(g_wakeFd, &count, sizeof count) < 0) {
        // Nothing to read: another wake-up already took it.
    }
    std::vector<Pending> pending;
    {
        std::lock_guard<std::mutex> lock(g_mailboxMutex);
        pending.swap(g_pending);
        g_woken = false;
    }
    for (const Pending& entry : pending) {
        auto it = g_presenters.find(entry.window);
        if (it != g_presenters.end())
            it->second->show(entry.picture, entry.frameNumber);
    }
}

// Called on the GUI thread before the first picture can be posted.
void ensureReceiver()
{
    static QSocketNotifier* notifier = nullptr;
    if (notifier || !QCoreApplication::instance())
        return;
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(g_mailboxMutex);
        g_wakeFd = fd;
    }
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { deliverPending(); });
    QObject::connect(notifier, &QObject::destroyed, [] {
        std::lock_guard<std::mutex> lock(g_mailboxMutex);
        g_wakeFd = -1;   // no receiver any more: later pictures are dropped
        g_pending.clear();
    });
}

}  // namespace

void LumDelivery::Post(QWidget* window, const QImage& picture, uint64_t frameNumber)
{
    std::lock_guard<std::mutex> lock(g_mailboxMutex);
    if (g_wakeFd < 0)
        return;
    // Only the newest picture of a window is worth showing.
    for (Pending& entry : g_pending) {
        if (entry.window == window) {
            entry.picture = picture;
            entry.frameNumber = frameNumber;
            return;
        }
    }
    g_pending.push_back(Pending{window, picture, frameNumber});
    if (!g_woken) {
        g_woken = true;
        const uint64_t one = 1;
        if (::write(g_wakeFd, &one, sizeof one) < 0) {
            // The counter is full: a wake-up is pending anyway.
        }
    }
}

void LumDelivery::Drop(QWidget* window)
{
    std::lock_guard<std::mutex> lock(g_mailboxMutex);
    for (auto it = g_pending.begin(); it != g_pending.end();) {
        if (it->window == window)
            it = g_pending.erase(it);
        else
            ++it;
    }
}

LumPresenter::LumPresenter(QWidget* window)
    : QObject(window), m_window(window), m_size(std::make_shared<LumWindowSize>())
{
    setObjectName(QStringLiteral("lumPlayerPresenter"));
    m_size->set(window->size());
    window->installEventFilter(this);
    ensureReceiver();
    g_presenters[window] = this;
}

LumPresenter::~LumPresenter()
{
    g_presenters.erase(m_window);
    LumDelivery::Drop(m_window);
}

LumPresenter* LumPresenter::Find(QWidget* window)
{
    auto it = g_presenters.find(window);
    return it != g_presenters.end() ? it->second : nullptr;
}

LumPresenter* LumPresenter::Of(QWidget* window)
{
    auto it = g_presenters.find(window);
    return it != g_presenters.end() ? it->second : new LumPresenter(window);
}

void LumPresenter::show(const QImage& picture, uint64_t frameNumber)
{
    m_picture = picture;
    m_frameNumber = frameNumber;
    if (!m_attached) {
        // From now on every paint covers the whole window (picture or black),
        // so nothing beneath it has to be painted first on each frame.
        m_attached = true;
        m_window->setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    m_window->update();
}

bool LumPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Resize) {
        m_size->set(m_window->size());
        return false;
    }
    if (event->type() == QEvent::Paint && m_attached) {
        // The video replaces the window's own painting while it is attached.
        QPainter painter(m_window);
        if (m_picture.isNull()) {
            painter.fillRect(m_window->rect(), Qt::black);
        } else {
            painter.drawImage(m_window->rect(), m_picture);
            painter.end();
            notifyPainted(m_window, m_frameNumber);
        }
        return true;
    }
    return false;
}
