// Live video of one channel in the views of a page, with the rule shapes of
// each view painted over the picture by the player's draw function.
// View i is the player's display region i + 1.
#pragma once

#include "QVideoCheckThread.h"
#include "RealPlayWindow.h"

#include <QButtonGroup>
#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

class QAbstractButton;
class QShapeOperator;
class QWidget;

struct tagVideoWindowRegion {
    int nWindowIndex = -1;   // index of the view at registration
    bool bHasRegion = false; // the view shows only rcRegion of the picture
    QRect rcRegion;          // picture pixels (x1, y1, x2, y2)
};

// Player draw function: hands the device context of region nRegion to the
// shape editor at index nRegion - 1 of the list pUser points to.
void VideoDrawFunction(long nPort, long nRegion, long long hDc, void* pUser);

class QKapVideoOperator : public QObject
{
    Q_OBJECT

public:
    explicit QKapVideoOperator(int nVideoIndex);
    ~QKapVideoOperator() override;

    void AddVideoWindow(QWidget* pWindow, QShapeOperator* pShapeOperator,
                        QAbstractButton* pPlayPause);
    // lHostPlayer: 0 for an own real play, else the address of the host's
    // CLumPlayer that already plays the channel.
    void StartRealPlay(long long lLoginHandle, int nChannel, long long lHostPlayer, bool bShow);
    void StopRealPlay();
    void StopVideoDisplay();
    void ShowVideoInWindow(QWidget* pWindow, bool bShow);
    void ShowOnlyWindow(QWidget* pWindow);
    void ShowOnlyWindowAt(int nIndex);
    void SetWindowRegion(QWidget* pWindow, const QRect* pRegion, bool bShow);
    void SetVideoPause(bool bPause);
    bool IsVideoPlaying() const;
    // A real play of a channel is open (started and not stopped).
    bool IsRealPlaying() const { return m_playWidget.IsRealPlaying(); }
    int GetPictureSize(long* pWidth, long* pHeight);
    void ClearVideoWindows();
    RealPlayWindow* GetPlayWidget() { return &m_playWidget; }
    void ApplyVideoWindows(bool bShow);

    int GetVideoIndex() const { return m_nVideoIndex; }
    bool IsVideoPaused() const { return m_tmRefresh.isActive(); }
    QVideoCheckThread* GetVideoCheckThread() { return &m_videoCheckThread; }
    const QList<tagVideoWindowRegion>& GetWindowRegions() const { return m_lstWindowRegions; }

signals:
    void CurrentVideoStateChanged(int nVideoIndex, bool bPlaying);

public slots:
    void PlayPauseCheckBoxClicked(QAbstractButton* pButton);
    void RefreshPauseVideoRegion();
    void VideoCheckResultChanged(bool bPlaying);

private:
    void registerDraw();
    void unregisterDraw();
    void forgetObject(QObject* object);

    int m_nVideoIndex;
    RealPlayWindow m_playWidget;
    QList<QWidget*> m_lstWindows;
    QList<QShapeOperator*> m_lstShapeOperators;
    QButtonGroup m_grpPlayPause;
    QList<tagVideoWindowRegion> m_lstWindowRegions;
    QVideoCheckThread m_videoCheckThread;
    QTimer m_tmRefresh;
    bool m_bDrawRegistered = false;
};
