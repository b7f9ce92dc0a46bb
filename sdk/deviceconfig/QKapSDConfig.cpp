/*
 * Pairs the shared page with its form; bindForm needs setupUi's widgets.
 */
#include "QKapSDConfig.h"

#include "ui_QKapSDConfig.h"

QKapSDConfig::QKapSDConfig(QWidget* parent)
    : QKapDeviceConfigPage(parent)
    , m_ui(new Ui::QKapSDConfig)
{
    m_ui->setupUi(this);
    bindForm();
}

QKapSDConfig::~QKapSDConfig()
{
    delete m_ui;
}
