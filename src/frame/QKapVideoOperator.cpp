#include "QKapVideoOperator.h"

#include "QShapeOperator.h"

#include <QAbstractButton>
#include <QWidget>

void VideoDrawFunction(long, long nRegion, long long hDc, void* pUser)
{
    const auto* operators = static_cast<const QList<QShapeOperator*>*>(pUser);
    if (!operators || nRegion < 1 || nRegion > operators->size())
        return;
    if (QShapeOperator* shapes = operators->at(nRegion - 1))
        shapes->Draw(hDc);
}

QKapVideoOperator::QKapVideoOperator(int nVideoIndex)
    : m_nVideoIndex(nVideoIndex), m_videoCheckThread(&m_playWidget, nullptr)
{
    m_playWidget.SetPlayPort(nVideoIndex);
    m_grpPlayPause.setExclusive(false);
    connect(&m_grpPlayPause, &QButtonGroup::buttonClicked, this,
            &QKapVideoOperator::PlayPauseCheckBoxClicked);
    connect(&m_tmRefresh, &QTimer::timeout, this, &QKapVideoOperator::RefreshPauseVideoRegion);
    connect(&m_videoCheckThread, &QVideoCheckThread::CurrentVideoStateChanged, this,
            &QKapVideoOperator::VideoCheckResultChanged, Qt::QueuedConnection);
}

QKapVideoOperator::~QKapVideoOperator()
{
    m_videoCheckThread.Stop();
    // The player must never call the draw function of a deleted operator, and
    // an own real play must not outlive the play window that holds it.
    if (m_playWidget.Player())
        m_playWidget.StopDisplay(&m_lstShapeOperators);
    m_playWidget.Close();
}

void QKapVideoOperator::registerDraw()
{
    m_bDrawRegistered = m_playWidget.RegisterDrawCallback(&VideoDrawFunction,
                                                          &m_lstShapeOperators) > 0;
}

// Returns after any composition in progress has finished.
void QKapVideoOperator::unregisterDraw()
{
    if (m_bDrawRegistered)
        m_playWidget.RegisterDrawCallback(nullptr, &m_lstShapeOperators);
    m_bDrawRegistered = false;
}

void QKapVideoOperator::AddVideoWindow(QWidget* pWindow, QShapeOperator* pShapeOperator,
                                       QAbstractButton* pPlayPause)
{
    // The draw function reads the lists: change them only while it is off.
    const bool registered = m_bDrawRegistered;
    unregisterDraw();
    m_lstWindows.append(pWindow);
    m_lstShapeOperators.append(pShapeOperator);
    if (pPlayPause)
        m_grpPlayPause.addButton(pPlayPause);
    tagVideoWindowRegion region;
    region.nWindowIndex = int(m_lstWindows.indexOf(pWindow));
    region.bHasRegion = false;
    region.rcRegion = QRect();
    m_lstWindowRegions.append(region);
    // A view or shape editor destroyed before the operator is dropped first.
    if (pWindow)
        connect(pWindow, &QObject::destroyed, this, &QKapVideoOperator::forgetObject,
                Qt::UniqueConnection);
    // An editor is dropped before its members go: the draw function may be
    // inside its Draw right now, and forgetObject waits for that pass to end.
    if (pShapeOperator)
        connect(pShapeOperator, &QShapeOperator::AboutToBeDestroyed, this,
                &QKapVideoOperator::forgetObject,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    if (registered)
        registerDraw();
}

// Called on the GUI thread while the object still exists (an editor) or
// while it is being destroyed (a view). Unregistering the draw function takes
// the player's draw lock, so no composition uses the object once it returns.
void QKapVideoOperator::forgetObject(QObject* object)
{
    const bool registered = m_bDrawRegistered;
    unregisterDraw();
    // The play window forgets the view first, then its region is detached.
    QList<QWidget*> shown = m_playWidget.DisplayWindows();
    QList<int> regions;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i) == object) {
            shown[i] = nullptr;
            regions.append(i + 1);
        }
    }
    m_playWidget.SetDisplayWindows(shown);
    for (int region : regions)
        m_playWidget.SetDisplayRegion(region, nullptr, false);
    for (QWidget*& window : m_lstWindows) {
        if (window == object)
            window = nullptr;
    }
    for (QShapeOperator*& shapes : m_lstShapeOperators) {
        if (shapes == object)
            shapes = nullptr;
    }
    if (registered)
        registerDraw();
}

void QKapVideoOperator::StartRealPlay(long long lLoginHandle, int nChannel,
                                      long long lHostPlayer, bool bShow)
{
    m_videoCheckThread.Stop();
    auto* hostPlayer = reinterpret_cast<CLumPlayer*>(static_cast<intptr_t>(lHostPlayer));
    m_playWidget.Open(lLoginHandle, nChannel, hostPlayer, m_lstWindows, &VideoDrawFunction,
                      &m_lstShapeOperators, bShow);
    m_bDrawRegistered = m_playWidget.Player() && !m_lstWindows.isEmpty();
    SetVideoPause(false);
    for (tagVideoWindowRegion& region : m_lstWindowRegions)
        region.bHasRegion = false;
    // Watch the video so that a lost picture shows in the page's state.
    if (m_playWidget.Player())
        m_videoCheckThread.start();
}

void QKapVideoOperator::StopRealPlay()
{
    m_videoCheckThread.Stop();
    unregisterDraw();
    m_playWidget.Close();
}

void QKapVideoOperator::StopVideoDisplay()
{
    m_videoCheckThread.Stop();
    SetVideoPause(false);
    m_playWidget.StopDisplay(&m_lstShapeOperators);
    m_bDrawRegistered = false;
}

void QKapVideoOperator::ShowVideoInWindow(QWidget* pWindow, bool bShow)
{
    const int i = int(m_lstWindows.indexOf(pWindow));
    if (i < 0 || !pWindow)
        return;
    const tagVideoWindowRegion& region = m_lstWindowRegions.at(i);
    m_playWidget.SetDisplayRegion(i + 1, region.bHasRegion ? &region.rcRegion : nullptr, bShow);
}

void QKapVideoOperator::ShowOnlyWindow(QWidget* pWindow)
{
    for (QWidget* window : m_lstWindows)
        ShowVideoInWindow(window, false);
    ShowVideoInWindow(pWindow, true);
}

void QKapVideoOperator::ShowOnlyWindowAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_lstWindows.size())
        return;
    ShowOnlyWindow(m_lstWindows.at(nIndex));
}

void QKapVideoOperator::SetWindowRegion(QWidget* pWindow, const QRect* pRegion, bool bShow)
{
    const int i = int(m_lstWindows.indexOf(pWindow));
    if (i < 0 || !pWindow)
        return;
    m_playWidget.SetDisplayRegion(i + 1, pRegion, bShow);
    tagVideoWindowRegion& region = m_lstWindowRegions[i];
    region.bHasRegion = pRegion != nullptr;
    if (pRegion)
        region.rcRegion = *pRegion;
}

void QKapVideoOperator::SetVideoPause(bool bPause)
{
    for (QAbstractButton* button : m_grpPlayPause.buttons())
        button->setChecked(bPause);
    m_playWidget.Pause(bPause);
    if (bPause) {
        m_tmRefresh.start(40);
    } else {
        m_playWidget.ResetBuffers();
        m_tmRefresh.stop();
    }
}

bool QKapVideoOperator::IsVideoPlaying() const
{
    return m_videoCheckThread.GetVideoState();
}

int QKapVideoOperator::GetPictureSize(long* pWidth, long* pHeight)
{
    return m_playWidget.GetPictureSize(pWidth, pHeight);
}

void QKapVideoOperator::ClearVideoWindows()
{
    const bool registered = m_bDrawRegistered;
    unregisterDraw();
    for (QWidget* window : m_lstWindows) {
        if (window)
            disconnect(window, &QObject::destroyed, this, &QKapVideoOperator::forgetObject);
    }
    for (QShapeOperator* shapes : m_lstShapeOperators) {
        if (shapes)
            disconnect(shapes, &QShapeOperator::AboutToBeDestroyed, this,
                       &QKapVideoOperator::forgetObject);
    }
    m_lstWindows.clear();
    m_lstShapeOperators.clear();
    m_lstWindowRegions.clear();
    for (QAbstractButton* button : m_grpPlayPause.buttons())
        m_grpPlayPause.removeButton(button);
    // The player's regions stay; an empty list gives them no shapes.
    if (registered)
        registerDraw();
}

void QKapVideoOperator::ApplyVideoWindows(bool bShow)
{
    unregisterDraw();
    m_playWidget.SetDisplayWindows(m_lstWindows);
    registerDraw();
    m_playWidget.SetDisplayRegions(bShow);
}

void QKapVideoOperator::PlayPauseCheckBoxClicked(QAbstractButton* pButton)
{
    if (pButton)
        SetVideoPause(pButton->isChecked());
}

void QKapVideoOperator::RefreshPauseVideoRegion()
{
    m_playWidget.RefreshDisplay();
}

void QKapVideoOperator::VideoCheckResultChanged(bool bPlaying)
{
    emit CurrentVideoStateChanged(m_nVideoIndex, bPlaying);
}
