// Device-config page of the speed domes (configuration type 19).
#pragma once

#include "QKapDeviceConfigPage.h"

namespace Ui {
class QKapSDConfig;
}

class KAPDEVICECONFIG_EXPORT QKapSDConfig : public QKapDeviceConfigPage
{
    Q_OBJECT
public:
    explicit QKapSDConfig(QWidget* parent = nullptr);
    ~QKapSDConfig() override;

private:
    Ui::QKapSDConfig* m_ui;
};
