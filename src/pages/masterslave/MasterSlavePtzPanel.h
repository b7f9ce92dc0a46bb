// The slave dome's PTZ controls in the master-slave calibration: the eight
// direction and two zoom buttons (held down to move the dome), the speed
// slider, preset 1 (set and go to) and the maximum zoom mark. The panel finds
// and connects its own widgets in the form.
#pragma once

#include "DeviceSdkAdapter.h"

#include <QButtonGroup>
#include <QObject>
#include <QPointer>

class QPTZDrawWidget;
class QPushButton;
class QSlider;

class MasterSlavePtzPanel : public QObject
{
    Q_OBJECT
public:
    // The buttons "m_btnPTZUp" .. "m_btnPTZZoomDec", the slider "m_hsSpeed",
    // "m_btnSetPresetID", "m_btnGotoPresetID" and "m_btnMarkMaxZoom" of the
    // form, driving slave (the slave's view).
    void SetForm(QWidget* form, QPTZDrawWidget* slave, QWidget* messageParent);
    bool IsValid() const;
    QSlider* SpeedSlider() const;
    void SetDevice(long long loginHandle, int slaveChannel);

private:
    void SpeedChanged(int value);
    void SetPreset();
    void GotoPreset();
    void MarkMaxZoom();

    DeviceSdkAdapter m_device;
    QButtonGroup m_buttons;
    QPointer<QPTZDrawWidget> m_slave;
    QPointer<QSlider> m_speed;
    QWidget* m_messageParent = nullptr;
    long long m_lLoginHandle = 0;
    int m_nSlaveChannel = 0;
};
