// Device-config page of the network cameras (configuration types 15 and 20).
#pragma once

#include "QKapDeviceConfigPage.h"

namespace Ui {
class QKapIPCConfig;
}

class KAPDEVICECONFIG_EXPORT QKapIPCConfig : public QKapDeviceConfigPage
{
    Q_OBJECT
public:
    explicit QKapIPCConfig(QWidget* parent = nullptr);
    ~QKapIPCConfig() override;

private:
    Ui::QKapIPCConfig* m_ui;
};
