// Drawing widget of a master camera: in draw mode it edits shapes; otherwise a
// click asks the device to track the clicked point with its slave camera.
#pragma once

#include "QDrawWidget.h"

#include "DeviceSdkAdapter.h"

class QMasterDrawWidget : public QDrawWidget
{
    Q_OBJECT

public:
    explicit QMasterDrawWidget(QWidget* parent = nullptr);
    ~QMasterDrawWidget() override;

    void SetDeviceInfo(long lLoginID, int nChannel);
    void SetDrawMode(bool b) { m_bDrawMode = b; }
    bool GetDrawMode() const { return m_bDrawMode; }
    DeviceSdkAdapter* GetDevice() { return &m_device; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    long long m_lLoginID;
    int m_nChannel;
    bool m_bDrawMode;
    DeviceSdkAdapter m_device;   // held for the page
};
