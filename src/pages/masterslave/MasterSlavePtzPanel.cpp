#include "MasterSlavePtzPanel.h"

#include "KapFormButtons.h"
#include "KapMessage.h"
#include "QPTZDrawWidget.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>

namespace {
constexpr int kMarkWait = 3000;

QString tr(const char* text)
{
    return QCoreApplication::translate("QMasterSlaveCalibWidget", text);
}
}  // namespace

void MasterSlavePtzPanel::SetForm(QWidget* form, QPTZDrawWidget* slave, QWidget* messageParent)
{
    static const char* const names[10] = {
        "m_btnPTZUp", "m_btnPTZRightUp", "m_btnPTZRight", "m_btnPTZRightDown", "m_btnPTZDown",
        "m_btnPTZLeftDown", "m_btnPTZLeft", "m_btnPTZLeftUp", "m_btnPTZZoomAdd", "m_btnPTZZoomDec"};
    m_slave = slave;
    m_messageParent = messageParent;
    for (QAbstractButton* button : m_buttons.buttons())
        m_buttons.removeButton(button);
    if (!form)
        return;
    for (int i = 0; i < 10; ++i)
        if (auto* button = form->findChild<QPushButton*>(QLatin1String(names[i])))
            m_buttons.addButton(button, i);
    if (slave) {
        connect(&m_buttons, &QButtonGroup::idPressed, slave, &QPTZDrawWidget::PTZButtonPressed,
                Qt::UniqueConnection);
        connect(&m_buttons, &QButtonGroup::idReleased, slave, &QPTZDrawWidget::PTZButtonReleased,
                Qt::UniqueConnection);
    }
    m_speed = form->findChild<QSlider*>(QStringLiteral("m_hsSpeed"));
    if (m_speed)
        connect(m_speed, &QSlider::valueChanged, this, &MasterSlavePtzPanel::SpeedChanged, Qt::UniqueConnection);
    KapFormButtons::Connect<MasterSlavePtzPanel>(form, this, {
        {"m_btnSetPresetID", &MasterSlavePtzPanel::SetPreset},
        {"m_btnGotoPresetID", &MasterSlavePtzPanel::GotoPreset},
        {"m_btnMarkMaxZoom", &MasterSlavePtzPanel::MarkMaxZoom},
    });
}

bool MasterSlavePtzPanel::IsValid() const
{
    return m_buttons.buttons().size() == 10 && m_speed;
}

QSlider* MasterSlavePtzPanel::SpeedSlider() const
{
    return m_speed;
}

void MasterSlavePtzPanel::SetDevice(long long loginHandle, int slaveChannel)
{
    m_lLoginHandle = loginHandle;
    m_nSlaveChannel = slaveChannel;
}

void MasterSlavePtzPanel::SpeedChanged(int value)
{
    if (m_slave)
        m_slave->SetDeviceInfo(long(m_lLoginHandle), m_nSlaveChannel, value);
}

void MasterSlavePtzPanel::SetPreset()
{
    if (!m_device.PtzSetPreset(m_lLoginHandle, m_nSlaveChannel, 1))
        ShowMessageBox(KapMessageWarning, tr("Set Preset Failed!"), m_messageParent);
}

void MasterSlavePtzPanel::GotoPreset()
{
    if (!m_device.PtzGotoPreset(m_lLoginHandle, m_nSlaveChannel, 1))
        ShowMessageBox(KapMessageWarning, tr("Goto Preset Failed!"), m_messageParent);
}

void MasterSlavePtzPanel::MarkMaxZoom()
{
    if (!m_device.MarkSceneMaxZoom(long(m_lLoginHandle), m_nSlaveChannel, kMarkWait))
        ShowMessageBox(KapMessageWarning, tr("Mark Max Zoom Failed!"), m_messageParent);
}
