// Shows the composed pictures of a player in a window: paints the newest one
// over the window's own painting and tracks the window size for the render
// thread. Lives on the GUI thread as a child of the window.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <memory>

class QWidget;

// Window size readable from the render thread.
class LumWindowSize
{
public:
    void set(const QSize& size)
    {
        m_packed = (uint64_t(uint32_t(size.width())) << 32) | uint32_t(size.height());
    }
    QSize get() const
    {
        const uint64_t packed = m_packed;
        return QSize(int(packed >> 32), int(packed & 0xffffffffu));
    }

private:
    std::atomic<uint64_t> m_packed{0};
};

// Hands composed pictures from render threads to the GUI thread through a
// mailbox under a standard mutex and an eventfd wake-up (no cross-thread Qt
// event), so pictures for a window that is gone are simply dropped.
namespace LumDelivery {
void Post(QWidget* window, const QImage& picture, uint64_t frameNumber);   // any thread
void Drop(QWidget* window);   // GUI thread: forgets the window's pending pictures
}

class LumPresenter : public QObject
{
public:
    explicit LumPresenter(QWidget* window);
    ~LumPresenter() override;

    // The presenter of a window, created on first use (GUI thread).
    static LumPresenter* Of(QWidget* window);
    // The presenter of a window if it has one (also for a window being destroyed).
    static LumPresenter* Find(QWidget* window);

    std::shared_ptr<LumWindowSize> size() const { return m_size; }
    // A null picture makes the window dark.
    void show(const QImage& picture, uint64_t frameNumber);
    static void notifyPainted(QWidget* window, uint64_t frameNumber);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::shared_ptr<LumWindowSize> m_size;
    QImage m_picture;
    uint64_t m_frameNumber = 0;
    bool m_attached = false;
};
