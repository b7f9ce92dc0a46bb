/*
 * Feeds a player with one channel's live data and spreads its picture over a list of windows. Open
 * sets the window list and the player, then attaches callback and regions; with an own player,
 * StartRealPlay also opens the stream and requests the data, which RealDataCallback passes to the
 * player by address. Close undoes this, stopping the network side before the player goes.
 * m_playerMutex guards changes of m_pPlayer against HasVideoData; the other methods read the
 * pointer without it and so belong on the thread that opens and closes.
 */
#include "RealPlayWindow.h"

#include "zqnetsdk.h"

#include <QWidget>

namespace {
constexpr unsigned long kStreamBufferSize = 2073600;
}

RealPlayWindow::RealPlayWindow() : m_pHostWindow(new QWidget)
{
    m_pHostWindow->hide();
}

RealPlayWindow::~RealPlayWindow() = default;

void RealPlayWindow::SetPlayPort(long port)
{
    m_lPlayPort = port;
}

// A null sharedPlayer changes only the login and channel that RestartRealPlay uses and leaves the
// current player in place.
void RealPlayWindow::SetSource(long long login, int channel, CLumPlayer* sharedPlayer)
{
    m_lLoginHandle = login;
    m_nChannel = channel;
    if (sharedPlayer)
        setPlayer(sharedPlayer, false);
}

// The previous player is neither stopped nor deleted here, so a caller that owns it must have kept
// its address, as Close does.
void RealPlayWindow::setPlayer(CLumPlayer* player, bool owned)
{
    std::lock_guard<std::mutex> lock(m_playerMutex);
    m_pPlayer = player;
    m_bOwnsPlayer = player && owned;
}

void RealPlayWindow::Open(long long login, int channel, CLumPlayer* sharedPlayer,
                          QList<QWidget*> windows, LumDrawFunEx drawCallback, void* user,
                          bool showRegions)
{
    // A play still open from an earlier start ends first.
    if (m_pPlayer)
        Close();
    m_lLoginHandle = login;
    m_nChannel = channel;
    // The list comes first because RegisterDrawCallback and SetDisplayRegions below work through
    // it.
    SetDisplayWindows(windows);
    if (!sharedPlayer) {
        // The player must be set before StartRealPlay, which returns -1 without one. If the start
        // fails the player stays, so RestartRealPlay can try again.
        setPlayer(new CLumPlayer(m_lPlayPort, 1), true);
        StartRealPlay(m_pHostWindow.get(), login, channel);
    } else {
        setPlayer(sharedPlayer, false);
    }
    RegisterDrawCallback(drawCallback, user);
    SetDisplayRegions(showRegions);
}

long RealPlayWindow::StartRealPlay(QWidget* window, long long login, int channel)
{
    if (login <= 0 || !m_pPlayer)
        return -1;
    if (m_lRealPlayHandle != 0) {
        ZQNet_RealPlayStop(m_lRealPlayHandle);
        m_lRealPlayHandle = 0;
        m_pPlayer->stop();
        m_pPlayer->closeStream();
    }
    m_pPlayer->setStreamOpenMode(0);
    if (!m_pPlayer->openStream(nullptr, 0, kStreamBufferSize))
        return -1;
    if (!m_pPlayer->play(window)) {
        m_pPlayer->closeStream();
        return -1;
    }
    // Data is requested only once the player's stream is open and playing; a refused request rolls
    // both back.
    m_lRealPlayHandle = ZQNet_RealPlayStart(login, channel, 0, 0);
    if (m_lRealPlayHandle == 0) {
        m_pPlayer->stop();
        m_pPlayer->closeStream();
        return -1;
    }
    // The callback gets this player's address, not the window's, so later changes of m_pPlayer do
    // not reach it and the player must live until ZQNet_RealPlayStop has returned.
    ZQNet_SetRealDataCallback(m_lRealPlayHandle, &RealPlayWindow::RealDataCallback,
                              static_cast<long long>(reinterpret_cast<intptr_t>(m_pPlayer)));
    return m_lPlayPort;
}

long RealPlayWindow::RestartRealPlay(QWidget* widget)
{
    return StartRealPlay(widget, m_lLoginHandle, m_nChannel);
}

void RealPlayWindow::RealDataCallback(long long, unsigned long, unsigned char* buffer,
                                      unsigned long size, long long user)
{
    if (auto* player = reinterpret_cast<CLumPlayer*>(static_cast<intptr_t>(user)))
        player->inputData(buffer, size);
}

void RealDataFunction(long long realHandle, unsigned long dataType, unsigned char* buffer,
                      unsigned long size, long long user)
{
    RealPlayWindow::RealDataCallback(realHandle, dataType, buffer, size, user);
}

void RealPlayWindow::Close()
{
    // Copied first, as setPlayer below clears both members.
    CLumPlayer* player = m_pPlayer;
    const bool owned = m_bOwnsPlayer;
    if (m_lRealPlayHandle != 0) {
        // Joins the stream thread: no data callback runs once this returns.
        ZQNet_RealPlayStop(m_lRealPlayHandle);
        m_lRealPlayHandle = 0;
        player->stop();
        player->closeStream();
    }
    // Cleared under the lock before the delete, so HasVideoData either finishes its queries first
    // or finds null.
    setPlayer(nullptr, false);
    // An own player goes also when its real play never started; a shared one
    // is only forgotten.
    if (owned)
        delete player;
}

void RealPlayWindow::Pause(bool pause)
{
    if (m_pPlayer)
        m_pPlayer->Pause(pause ? 1 : 0);
}

void RealPlayWindow::ResetBuffers()
{
    if (!m_pPlayer)
        return;
    m_pPlayer->ResetSourceBuffer();
    m_pPlayer->ResetBuffer(LUM_BUFFER_DECODED);
}

int RealPlayWindow::GetPictureSize(long* width, long* height)
{
    return m_pPlayer ? m_pPlayer->getPictureSize(width, height) : 0;
}

bool RealPlayWindow::HasVideoData()
{
    std::lock_guard<std::mutex> lock(m_playerMutex);
    if (!m_pPlayer)
        return false;
    return m_pPlayer->getSourceBufferRemain() != 0
        || m_pPlayer->getBufferValue(LUM_BUFFER_DECODED) != 0;
}

int RealPlayWindow::RegisterDrawCallback(LumDrawFunEx drawCallback, void* user)
{
    if (!m_pPlayer)
        return 0;
    // Regions count from 1, list positions from 0.
    for (int i = 1; i <= m_lstWindows.size(); ++i)
        m_pPlayer->RegisterDrawFunEx(i, drawCallback, user);
    return int(m_lstWindows.size());
}

void RealPlayWindow::RefreshDisplay()
{
    if (!m_pPlayer)
        return;
    for (int i = 1; i <= m_lstWindows.size(); ++i)
        m_pPlayer->RefreshPlayEx(i);
}

void RealPlayWindow::SetDisplayWindows(QList<QWidget*> windows)
{
    m_lstWindows = windows;
}

void RealPlayWindow::SetDisplayRegions(bool enable)
{
    if (!m_pPlayer)
        return;
    for (int i = 0; i < m_lstWindows.size(); ++i)
        m_pPlayer->setDisplayRegion(i + 1, nullptr, m_lstWindows.at(i), enable ? 1 : 0);
}

int RealPlayWindow::SetDisplayRegion(int region, const QRect* source, bool enable)
{
    if (!m_pPlayer || region < 1 || region > m_lstWindows.size())
        return 0;
    tagLUMRECT rect{0, 0, 0, 0};
    if (source) {
        rect.left = source->x();
        rect.top = source->y();
        rect.right = source->right();
        rect.bottom = source->bottom();
    }
    return m_pPlayer->setDisplayRegion(region, source ? &rect : nullptr,
                                       m_lstWindows.at(region - 1), enable ? 1 : 0);
}

// Works through the current window list, so call it before SetDisplayWindows shortens the list and
// before Close drops the player, after which it does nothing.
void RealPlayWindow::StopDisplay(void* user)
{
    if (!m_pPlayer)
        return;
    SetDisplayRegions(false);
    RegisterDrawCallback(nullptr, user);
}
