// Video view that steers a PTZ camera: the mouse in a band along the edges
// pans and tilts toward that edge, faster toward the edge; a right click
// centres the camera on the point; the wheel zooms. Never edits shapes.
#pragma once

#include "QDrawWidget.h"

#include "DeviceSdkAdapter.h"

#include <QCursor>
#include <QTimer>

class QPTZDrawWidget : public QDrawWidget
{
    Q_OBJECT

public:
    explicit QPTZDrawWidget(QWidget* parent = nullptr);
    ~QPTZDrawWidget() override;

    void SetDeviceInfo(long lLoginID, int nChannel, int nSpeed);
    void SetBorderWidth(int n) { m_nBorderWidth = n; }
    // Loads the nine direction cursors from strStylePath + "/Cursor/...".
    void LoadCursors(const QString& strStylePath);

    bool IsPtzMode() const { return m_bPtzMode; }
    bool IsPtzStopped() const { return m_bPtzStopped; }
    int GetPtzCommand() const { return m_nPtzCommand; }
    int GetVSpeed() const { return m_nVSpeed; }
    int GetHSpeed() const { return m_nHSpeed; }
    bool IsInBorder(const QPoint& pt) const;
    // Sets the command and both speeds for a point of the band.
    void GetPtzDirection(const QPoint& pt);
    DeviceSdkAdapter* GetDevice() { return &m_device; }

public slots:
    void PTZButtonPressed(int btnID);
    void PTZButtonReleased(int btnID);
    void ZoomTimeOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetDirectionCursor(int nCommand);
    void SendPtz(int nCommand, int nVSpeed, int nHSpeed, bool bStop);
    bool ButtonCommand(int btnID, int* pCommand, int* pVSpeed, int* pHSpeed) const;

    QCursor m_curAll;
    QCursor m_curUp;
    QCursor m_curRightUp;
    QCursor m_curRight;
    QCursor m_curRightDown;
    QCursor m_curDown;
    QCursor m_curLeftDown;
    QCursor m_curLeft;
    QCursor m_curLeftUp;
    long long m_lLoginID;
    int m_nChannel;
    int m_nPtzSpeed;
    DeviceSdkAdapter m_device;
    int m_nBorderWidth;
    int m_nPtzCommand;
    int m_nVSpeed;
    int m_nHSpeed;
    bool m_bPtzMode;
    bool m_bPtzStopped;
    QTimer m_timerZoom;
    int m_nWheelCount;
    bool m_bZoomIn;
};
