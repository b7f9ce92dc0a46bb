// Live stream of one channel from the net SDK into a player, shown in the
// display windows of a page (display region i + 1 = window i).
#pragma once

#include "LumPlayer.h"

#include <QList>
#include <QRect>

#include <memory>
#include <mutex>

class QWidget;

class RealPlayWindow
{
public:
    RealPlayWindow();
    ~RealPlayWindow();   // does not stop a running real play: Close first

    RealPlayWindow(const RealPlayWindow&) = delete;
    RealPlayWindow& operator=(const RealPlayWindow&) = delete;

    void SetPlayPort(long port);
    void SetSource(long long login, int channel, CLumPlayer* sharedPlayer);
    // sharedPlayer null: own player and real play of the channel; otherwise
    // the windows are attached to the given player and no stream is opened.
    void Open(long long login, int channel, CLumPlayer* sharedPlayer, QList<QWidget*> windows,
              LumDrawFunEx drawCallback, void* user, bool showRegions);
    // The play port on success, -1 on failure.
    long StartRealPlay(QWidget* window, long long login, int channel);
    long RestartRealPlay(QWidget* widget);
    // Net SDK real-data callback; user is the player's address.
    static void RealDataCallback(long long realHandle, unsigned long dataType,
                                 unsigned char* buffer, unsigned long size, long long user);
    // Stops the real play; an own player is deleted, a shared one forgotten.
    void Close();

    void Pause(bool pause);
    void ResetBuffers();
    int GetPictureSize(long* width, long* height);
    // Safe from the check thread while the GUI thread opens or closes.
    bool HasVideoData();
    // Registers for regions 1..n; returns n. A null callback unregisters.
    int RegisterDrawCallback(LumDrawFunEx drawCallback, void* user);
    void RefreshDisplay();
    void SetDisplayWindows(QList<QWidget*> windows);
    void SetDisplayRegions(bool enable);
    // One region with a source rectangle in picture pixels (null: whole picture).
    int SetDisplayRegion(int region, const QRect* source, bool enable);
    // Detaches every region and unregisters the draw callback; returns after
    // any composition in progress has finished.
    void StopDisplay(void* user);

    CLumPlayer* Player() const { return m_pPlayer; }
    QWidget* HostWindow() const { return m_pHostWindow.get(); }
    QList<QWidget*> DisplayWindows() const { return m_lstWindows; }
    bool IsRealPlaying() const { return m_lRealPlayHandle != 0; }
    long long RealPlayHandle() const { return m_lRealPlayHandle; }

private:
    void setPlayer(CLumPlayer* player, bool owned);

    std::unique_ptr<QWidget> m_pHostWindow;
    QList<QWidget*> m_lstWindows;
    CLumPlayer* m_pPlayer = nullptr;
    long m_lPlayPort = 1;
    long long m_lLoginHandle = 0;
    int m_nChannel = -1;
    long long m_lRealPlayHandle = 0;
    bool m_bOwnsPlayer = false;
    std::mutex m_playerMutex;   // m_pPlayer against HasVideoData on the check thread
};

// The real-data callback as a free function (same as RealPlayWindow::RealDataCallback).
void RealDataFunction(long long realHandle, unsigned long dataType, unsigned char* buffer,
                      unsigned long size, long long user);
