#include "QKapDeviceConfigPage.h"

#include "DeviceSdkAdapter.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstring>

namespace {
constexpr int kWaitMs = 3000;
const char kAnalyseMode[] = "intelli.getCaps.AnalyseMode";
}  // namespace

QKapDeviceConfigPage::QKapDeviceConfigPage(QWidget* parent)
    : QWidget(parent)
    , m_device(new DeviceSdkAdapter)
{
}

QKapDeviceConfigPage::~QKapDeviceConfigPage() = default;

void QKapDeviceConfigPage::bindForm()
{
    m_labDeviceType = findChild<QLabel*>(QStringLiteral("m_labDeviceType"));
    m_labSerial = findChild<QLabel*>(QStringLiteral("m_labSerial"));
    m_labAnalyseChannels = findChild<QLabel*>(QStringLiteral("m_labAnalyseChannels"));
    m_labAlarmOut = findChild<QLabel*>(QStringLiteral("m_labAlarmOut"));
    m_labStatus = findChild<QLabel*>(QStringLiteral("m_labStatus"));
    m_cmbChls = findChild<QComboBox*>(QStringLiteral("m_cmbChls"));
    m_cmbAnalyseMode = findChild<QComboBox*>(QStringLiteral("m_cmbAnalyseMode"));
    m_btnSave = findChild<QPushButton*>(QStringLiteral("m_btnSave"));
    m_btnBack = findChild<QPushButton*>(QStringLiteral("m_btnBack"));
    Q_ASSERT(m_labDeviceType && m_labSerial && m_labAnalyseChannels && m_labAlarmOut && m_labStatus
             && m_cmbChls && m_cmbAnalyseMode && m_btnSave && m_btnBack);
    m_cmbAnalyseMode->addItem(tr("Real-time analysis"), 0);
    m_cmbAnalyseMode->addItem(tr("File analysis"), 1);
    m_cmbAnalyseMode->addItem(tr("Plate analysis"), 2);
    connect(m_btnSave, &QPushButton::clicked, this, &QKapDeviceConfigPage::saveClicked);
    connect(m_btnBack, &QPushButton::clicked, this, &QKapDeviceConfigPage::backClicked);
    connect(m_cmbChls, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QKapDeviceConfigPage::channelChanged);
}

void QKapDeviceConfigPage::setStylePath(QString stylePath)
{
    m_strStylePath = stylePath;
}

void QKapDeviceConfigPage::setDialogStyle(QString styleSheet)
{
    m_strDialogStyle = styleSheet;
}

void QKapDeviceConfigPage::setConfigType(int type)
{
    m_nConfigType = type;
}

void QKapDeviceConfigPage::setChannelNum(int channelCount, int alarmOutCount)
{
    m_nChannelNum = channelCount;
    m_nAlarmOutNum = alarmOutCount;
}

void QKapDeviceConfigPage::setDeviceChannelInfo(long long loginHandle, int channel)
{
    m_llLoginHandle = loginHandle;
    m_nChannel = channel;
}

bool QKapDeviceConfigPage::showConfig()
{
    const long login = static_cast<long>(m_llLoginHandle);
    bool ok = true;

    char state[1004];
    std::memset(state, 0, sizeof(state));
    int deviceChannels = 0;
    if (m_device->QueryDevState(login, 15, state, int(sizeof(state)), kWaitMs)) {
        state[sizeof(state) - 1] = '\0';
        state[47] = '\0';
        m_labSerial->setText(QString::fromUtf8(state));
        m_labDeviceType->setText(QString::fromUtf8(state + 49));
        deviceChannels = static_cast<unsigned char>(state[48]);
    } else {
        m_labSerial->setText(tr("Unknown"));
        m_labDeviceType->setText(tr("Unknown"));
        ok = false;
    }

    // The host's channel count wins; otherwise the device's.
    const int channels = m_nChannelNum > 0 ? m_nChannelNum : deviceChannels;
    m_bFilling = true;
    m_cmbChls->clear();
    for (int i = 0; i < channels; ++i)
        m_cmbChls->addItem(tr("Channel%1").arg(i + 1), i);
    m_cmbChls->setCurrentIndex(m_cmbChls->findData(m_nChannel));
    m_bFilling = false;

    int error = 0;
    int analyseChannels = 0;
    if (m_device->GetAnalyseChannels(login, &analyseChannels, int(sizeof(int)), &error, kWaitMs) >= 1) {
        m_labAnalyseChannels->setText(QString::number(analyseChannels));
    } else {
        m_labAnalyseChannels->setText(tr("Unknown"));
        ok = false;
    }
    m_labAlarmOut->setText(QString::number(m_nAlarmOutNum));

    int mode = 0;
    const bool haveMode = m_device->GetDevConfig(login, kAnalyseMode, -1, &mode, int(sizeof(int)), &error, kWaitMs) >= 1;
    m_cmbAnalyseMode->setCurrentIndex(haveMode ? m_cmbAnalyseMode->findData(mode) : -1);
    m_btnSave->setEnabled(haveMode);
    ok = ok && haveMode;

    setStatus(ok ? tr("Device information loaded.") : tr("Some device information could not be read."));
    return ok;
}

void QKapDeviceConfigPage::closePlayRegion()
{
    // The stand-in pages show no live video; nothing plays.
}

void QKapDeviceConfigPage::closeVideo()
{
}

void QKapDeviceConfigPage::saveClicked()
{
    int mode = m_cmbAnalyseMode->currentData().toInt();
    int error = 0;
    const bool saved = m_device->SetDevConfig(static_cast<long>(m_llLoginHandle), kAnalyseMode, -1, &mode,
                                              int(sizeof(int)), &error, kWaitMs) == 1;
    setStatus(saved ? tr("Save Success!") : tr("Save failed!"));
    emit KapConfigResult(saved ? ResultSaveSuccess : ResultSaveFailed);
}

void QKapDeviceConfigPage::backClicked()
{
    emit KapConfigResult(ResultReturnBack);
}

void QKapDeviceConfigPage::channelChanged(int index)
{
    if (m_bFilling || index < 0)
        return;
    m_nChannel = m_cmbChls->itemData(index).toInt();
}

void QKapDeviceConfigPage::setStatus(const QString& text)
{
    m_labStatus->setText(text);
}
