/*
 * Pairs the shared page with its form; setupUi must run before bindForm.
 */
#include "QKapIPCConfig.h"

#include "ui_QKapIPCConfig.h"

QKapIPCConfig::QKapIPCConfig(QWidget* parent)
    : QKapDeviceConfigPage(parent)
    , m_ui(new Ui::QKapIPCConfig)
{
    m_ui->setupUi(this);
    bindForm();
}

QKapIPCConfig::~QKapIPCConfig()
{
    delete m_ui;
}
