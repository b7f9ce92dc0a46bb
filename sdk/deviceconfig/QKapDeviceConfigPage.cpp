/*
 * Carries the behaviour shared by the device-config pages, from loading to saving. A derived page
 * builds its form and calls bindForm; the host then passes the login, channel and counts and calls
 * showConfig. That locks the selectors and starts the read on a pool thread, and the future
 * watcher hands the answer to loadFinished, which fills the widgets and emits ConfigLoaded. Saving
 * runs directly in the click handler, and both buttons report through KapConfigResult.
 */
#include "QKapDeviceConfigPage.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtConcurrent/QtConcurrentRun>

using KapDeviceConfigSdk::DeviceInfo;

QKapDeviceConfigPage::QKapDeviceConfigPage(QWidget* parent)
    : QWidget(parent)
{
    // The watcher belongs to the page's thread, so loadFinished runs there and may touch widgets
    // although the read itself ran elsewhere.
    connect(&m_loader, &QFutureWatcher<DeviceInfo>::finished, this,
            &QKapDeviceConfigPage::loadFinished);
}

// The load task holds nothing of the page (login by value), so a page closed
// while its device is silent goes at once; the late answer is dropped.
QKapDeviceConfigPage::~QKapDeviceConfigPage() = default;

void QKapDeviceConfigPage::bindForm()
{
    // Every derived form must contain these widgets under exactly these object names and types,
    // since findChild returns null for a mismatch.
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
    // The item data is the mode value itself: loadFinished selects by it and saveClicked sends it,
    // so row order and translated labels do not matter.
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
    // Both counts are only stored here and become visible when the next load finishes.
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
    // Checked before the loading state is set, since without a load nothing would unlock the page
    // again.
    if (m_llLoginHandle == 0)
        return false;
    setLoading(true);
    // A load started again replaces the earlier one: only its answer shows.
    m_loader.setFuture(QtConcurrent::run(&KapDeviceConfigSdk::ReadDeviceInfo, m_llLoginHandle));
    return true;
}

void QKapDeviceConfigPage::setLoading(bool loading)
{
    m_bLoading = loading;
    if (loading) {
        setStatus(tr("Loading device information..."));
        m_btnSave->setEnabled(false);
    }
    // Save is switched off above but not back on here: only loadFinished knows whether the mode
    // was read.
    m_cmbChls->setEnabled(!loading);
    m_cmbAnalyseMode->setEnabled(!loading);
}

void QKapDeviceConfigPage::loadFinished()
{
    // result() needs a future that holds a result, which a cancelled one may not.
    if (m_loader.isCanceled() || m_loader.future().resultCount() == 0)
        return;
    const DeviceInfo info = m_loader.result();
    setLoading(false);
    if (info.stateRead) {
        m_labSerial->setText(info.serial);
        m_labDeviceType->setText(info.deviceType);
    } else {
        m_labSerial->setText(tr("Unknown"));
        m_labDeviceType->setText(tr("Unknown"));
    }

    // The host's channel count wins; otherwise the device's.
    const int channels = m_nChannelNum > 0 ? m_nChannelNum : info.deviceChannels;
    // Filling the box emits currentIndexChanged: the first addItem selects row 0, which would set
    // m_nChannel from, say, 3 to 0 before it is used below. The flag makes channelChanged ignore
    // these signals.
    m_bFilling = true;
    m_cmbChls->clear();
    for (int i = 0; i < channels; ++i)
        m_cmbChls->addItem(tr("Channel%1").arg(i + 1), i);
    // A channel outside the list gives index -1, so nothing is selected and m_nChannel keeps its
    // value.
    m_cmbChls->setCurrentIndex(m_cmbChls->findData(m_nChannel));
    m_bFilling = false;

    m_labAnalyseChannels->setText(info.analyseChannelsRead ? QString::number(info.analyseChannels)
                                                           : tr("Unknown"));
    m_labAlarmOut->setText(QString::number(m_nAlarmOutNum));
    m_cmbAnalyseMode->setCurrentIndex(
        info.analyseModeRead ? m_cmbAnalyseMode->findData(info.analyseMode) : -1);
    // When the mode could not be read, no row is selected and saving stays off, so a value the
    // user never saw cannot be overwritten.
    m_btnSave->setEnabled(info.analyseModeRead);

    const bool ok = info.complete();
    setStatus(ok ? tr("Device information loaded.") : tr("Some device information could not be read."));
    emit ConfigLoaded(ok);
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
    if (isLoading())
        return;
    const bool saved =
        KapDeviceConfigSdk::WriteAnalyseMode(m_llLoginHandle, m_cmbAnalyseMode->currentData().toInt());
    setStatus(saved ? tr("Save Success!") : tr("Save failed!"));
    emit KapConfigResult(saved ? ResultSaveSuccess : ResultSaveFailed);
}

void QKapDeviceConfigPage::backClicked()
{
    emit KapConfigResult(ResultReturnBack);
}

void QKapDeviceConfigPage::channelChanged(int index)
{
    // Index -1 means no selection and has no item data; toInt would turn it into channel 0.
    if (m_bFilling || index < 0)
        return;
    m_nChannel = m_cmbChls->itemData(index).toInt();
}

void QKapDeviceConfigPage::setStatus(const QString& text)
{
    m_labStatus->setText(text);
}
