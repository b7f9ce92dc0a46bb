#include "QKapChannelsWebRealWidget.h"

#include "ChannelStyle.h"
#include "KapComboPopup.h"
#include "KapMessage.h"
#include "KapRecordText.h"
#include "QKapPageServices.h"
#include "SecretWipe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBox>
#include <QTreeWidget>

namespace {

const char kRemoteDeviceName[] = "RemoteDevice";
constexpr int kRemoteDeviceWaitMs = 60000;
constexpr int kReadWaitMs = 1000;
constexpr int kWriteWaitMs = 7000;
constexpr int kRestoreWaitMs = 3000;
constexpr int kPlatformInstanceType = 1;
const Qt::WindowFlags kEditorFlags = Qt::Tool | Qt::FramelessWindowHint;

template <std::size_t N>
QString text(const char (&field)[N])
{
    return KapRecordText::fieldText(field, N);
}

// Every password a platform answer carries is wiped before the answer goes.
void releaseGroupInfo(GroupInfo& info)
{
    for (uint32_t i = 0; info.pDevices && i < info.nDeviceCount; ++i)
        WipeSecret(info.pDevices[i].szPassword, sizeof info.pDevices[i].szPassword);
    DeviceSdkAdapter::ReleaseGroupInfo(info);
}

void wipeDevice(RemoteDeviceRecord& device)
{
    WipeSecret(device.password, sizeof device.password);
}

}  // namespace

QKapChannelsWebRealWidget::QKapChannelsWebRealWidget(QWidget* parent)
    : QKapChannelsListWidget(parent)
{
    InitData();
    m_dlgRemoteDevEdit.setParent(this, kEditorFlags);
}

QKapChannelsWebRealWidget::~QKapChannelsWebRealWidget()
{
    ClearData();
    for (auto& device : m_lstLclDevices)
        wipeDevice(*device);
    for (RemoteDeviceRecord& device : m_lstSetAsideDevices)
        wipeDevice(device);
    // The platform session this list opened ends with it.
    if (m_bPlatformLogin) {
        m_devSdk.PlatformLogout();
        m_devSdk.PlatformDestroy();
    }
    WipeSecret(&m_stuLoginInfo, sizeof m_stuLoginInfo);
}

void QKapChannelsWebRealWidget::InitData()
{
    ClearWidgets();
    WipeSecret(&m_stuLoginInfo, sizeof m_stuLoginInfo);
    m_bHasLoginInfo = false;
    m_bDetailReady = true;
}

void QKapChannelsWebRealWidget::ClearWidgets()
{
    m_tbRemoteDevice = nullptr;
    m_pgWebRemoteDevice = m_pgLclRemoteDevice = nullptr;
    m_trWebRemoteDevices = m_trLclRemoteDevices = m_trAnalysisChannels = nullptr;
    m_btnAddLclRemoteDevice = nullptr;
    m_ckKAPEnable = nullptr;
    m_labDeviceSource = nullptr;
    m_edtDeviceName = m_edtDeviceIP = m_edtDevicePort = nullptr;
    m_cmbStreamType = nullptr;
}

void QKapChannelsWebRealWidget::SetWebLoginInfo(tagLoginInfo* info)
{
    if (!info) {
        WipeSecret(&m_stuLoginInfo, sizeof m_stuLoginInfo);
        m_bHasLoginInfo = false;
        return;
    }
    // A failed login shows up as an empty platform tree.
    m_devSdk.PlatformCreate(kPlatformInstanceType);
    m_devSdk.PlatformLogin(*info);
    m_bPlatformLogin = true;
    m_stuLoginInfo = *info;
    m_bHasLoginInfo = true;
}

void QKapChannelsWebRealWidget::SetViewStyle(QString styleDir, QString styleFile)
{
    m_dlgRemoteDevEdit.setParent(nullptr);
    const bool valid = InitUi(styleDir);
    m_dlgRemoteDevEdit.setParent(this, kEditorFlags);
    if (!valid)
        return;
    LoadIcons(styleDir);
    setStyleSheet(ChannelStyleSheet(styleDir, styleFile, QStringLiteral("KapChannelConfig")));
    m_trWebRemoteDevices->clear();
    m_trAnalysisChannels->clear();
    InitStreamTypes();
    m_dlgRemoteDevEdit.setStyleSheet(ChannelStyleSheet(styleDir, styleFile, QStringLiteral("RemoteDevEdt")));
}

bool QKapChannelsWebRealWidget::InitUi(const QString& styleDir)
{
    ClearWidgets();
    const QString form = m_bHasLoginInfo ? QStringLiteral("QKapChannelsConfigWidget_Web.ui")
                                         : QStringLiteral("QKapChannelsConfigWidget_Normal.ui");
    if (!LoadForm(styleDir, form))
        return false;
    FindChildren();
    if (!CheckUiValid())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

void QKapChannelsWebRealWidget::FindChildren()
{
    QWidget* form = m_pFormWidget;
    m_tbRemoteDevice = form->findChild<QToolBox*>(QStringLiteral("m_tbRemoteDevice"));
    m_pgWebRemoteDevice = form->findChild<QWidget*>(QStringLiteral("m_pgWebRemoteDevice"));
    m_trWebRemoteDevices = form->findChild<QTreeWidget*>(QStringLiteral("m_trWebRemoteDevices"));
    m_pgLclRemoteDevice = form->findChild<QWidget*>(QStringLiteral("m_pgLclRemoteDevice"));
    m_btnAddLclRemoteDevice = form->findChild<QPushButton*>(QStringLiteral("m_btnAddLclRemoteDevice"));
    m_trLclRemoteDevices = form->findChild<QTreeWidget*>(QStringLiteral("m_trLclRemoteDevices"));
    m_trAnalysisChannels = form->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    m_ckKAPEnable = form->findChild<QCheckBox*>(QStringLiteral("m_ckKAPEnable"));
    m_labDeviceSource = form->findChild<QLabel*>(QStringLiteral("m_labDeviceSource"));
    m_edtDeviceName = form->findChild<QLineEdit*>(QStringLiteral("m_edtDeviceName"));
    m_edtDeviceIP = form->findChild<QLineEdit*>(QStringLiteral("m_edtDeviceIP"));
    m_edtDevicePort = form->findChild<QLineEdit*>(QStringLiteral("m_edtDevicePort"));
    m_cmbStreamType = form->findChild<QComboBox*>(QStringLiteral("m_cmbStreamType"));
}

bool QKapChannelsWebRealWidget::CheckUiValid() const
{
    return m_pFormWidget && m_tbRemoteDevice && m_pgWebRemoteDevice && m_trWebRemoteDevices && m_pgLclRemoteDevice
           && m_btnAddLclRemoteDevice && m_trLclRemoteDevices && m_trAnalysisChannels && m_ckKAPEnable
           && m_labDeviceSource && m_edtDeviceName && m_edtDeviceIP && m_edtDevicePort && m_cmbStreamType;
}

void QKapChannelsWebRealWidget::LoadIcons(const QString& styleDir)
{
    const QString icons = styleDir + QStringLiteral("/Icon/");
    m_icoGroup.addFile(icons + QStringLiteral("dep.ico"));
    m_icoDevice.addFile(icons + QStringLiteral("device.ico"));
    m_icoChannel.addFile(icons + QStringLiteral("channel.ico"));
    m_icoWebChannel.addFile(icons + QStringLiteral("webchl.ico"));
    m_icoLocalChannel.addFile(icons + QStringLiteral("localchl.ico"));
}

void QKapChannelsWebRealWidget::InitStreamTypes()
{
    SetPlainListViewWhenOpened(m_cmbStreamType);
    m_cmbStreamType->clear();
    m_cmbStreamType->addItem(tr("S_Main"), 1);
    m_cmbStreamType->addItem(tr("S_Extra1"), 2);
}

void QKapChannelsWebRealWidget::ClearData()
{
    if (m_trWebRemoteDevices)
        m_trWebRemoteDevices->clear();
    if (m_trAnalysisChannels)
        m_trAnalysisChannels->clear();
    for (auto& device : m_lstWebDevices)
        wipeDevice(*device);
    m_lstWebDevices.clear();
    for (auto& info : m_lstGroupInfos)
        releaseGroupInfo(*info);
    m_lstGroupInfos.clear();
    m_lstNodeTags.clear();
    for (auto& info : m_lstChannelInfos)
        DeviceSdkAdapter::ReleaseChannelInfo(*info);
    m_lstChannelInfos.clear();
    for (auto& channel : m_lstChannels)
        wipeDevice(channel->stuSource.device);
    m_lstChannels.clear();
}

void QKapChannelsWebRealWidget::ShowChannelsInfo()
{
    if (!CheckUiValid())
        return;
    ClearData();
    // The local devices go with their tree items.
    m_trLclRemoteDevices->clear();
    for (auto& device : m_lstLclDevices)
        wipeDevice(*device);
    m_lstLclDevices.clear();
    m_lstSetAsideDevices.clear();
    ShowChannelDetail(nullptr);

    m_tbRemoteDevice->setVisible(m_bHasLoginInfo);
    if (m_bHasLoginInfo)
        m_tbRemoteDevice->setCurrentWidget(m_pgWebRemoteDevice);
    else if (m_tbRemoteDevice->indexOf(m_pgLclRemoteDevice) >= 0)
        m_tbRemoteDevice->setCurrentWidget(m_pgLclRemoteDevice);

    if (!LoadDeviceCaps() || !LoadChannelsConfig())
        return;
    FillChannelsTree();
    SetLoadResult(true);
}

bool QKapChannelsWebRealWidget::LoadRemoteDevices()
{
    auto list = std::make_unique<RemoteDeviceListRecord>();
    int error = 0;
    if (m_devSdk.GetDevConfig(m_lLoginHandle, kRemoteDeviceName, -1, list.get(), int(sizeof *list), &error,
                              kRemoteDeviceWaitMs) < 1) {
        SetLoadResult(false, tr("Get remote device information failed!"));
        ShowMessageBox(KapMessageWarning, tr("Get remote device information failed!"), nullptr);
        return false;
    }
    const int count = qBound(0, int(list->deviceNum), MaxRemoteDevices);
    for (int i = 0; i < count; ++i) {
        RemoteDeviceRecord& device = list->devices[std::size_t(i)];
        if (device.enable == 0)
            m_lstSetAsideDevices.append(device);
        else if (device.videoInputNum >= 1 && device.videoInputs[0].enable != 0)
            m_lstWebDevices.append(std::make_shared<RemoteDeviceRecord>(device));
        else
            m_lstLclDevices.append(std::make_shared<RemoteDeviceRecord>(device));
        wipeDevice(device);
    }
    return true;
}

bool QKapChannelsWebRealWidget::LoadChannelsConfig()
{
    if (!LoadRemoteDevices())
        return false;
    const bool complete = ReadChannelSources(kReadWaitMs);
    for (const auto& channel : m_lstChannels) {
        const VideoAnalyseSourceRecord& source = channel->stuSource;
        channel->pRemoteDevice = FindRemoteDevice(text(source.remoteDevice), source.deviceDetails != 0 ? 0 : 1);
    }
    if (!complete)
        ShowMessageBox(KapMessageWarning, tr("Get analysis channel information incomplete!"), nullptr);
    return true;
}

RemoteDeviceRecord* QKapChannelsWebRealWidget::FindRemoteDevice(const QString& name, int kind) const
{
    if (name.isEmpty() || (kind != 0 && kind != 1))
        return nullptr;
    const DeviceList& devices = kind == 0 ? m_lstWebDevices : m_lstLclDevices;
    for (const auto& device : devices) {
        if (text(device->displayName) == name)
            return device.get();
    }
    return nullptr;
}

bool QKapChannelsWebRealWidget::IsWebDevice(const RemoteDeviceRecord* device) const
{
    for (const auto& web : m_lstWebDevices) {
        if (web.get() == device)
            return true;
    }
    return false;
}

QTreeWidgetItem* QKapChannelsWebRealWidget::NewLocalDeviceItem(RemoteDeviceRecord* device, int maxChannels) const
{
    const QString name = text(device->displayName);
    auto* item = new QTreeWidgetItem(QStringList(name));
    item->setToolTip(0, name);
    item->setIcon(0, m_icoDevice);
    item->setData(0, Qt::UserRole, AddressOf(device));
    const int channels = qBound(0, int(device->channelCount), maxChannels);
    for (int c = 0; c < channels; ++c) {
        auto* channel = new QTreeWidgetItem(item, QStringList(tr("Channel") + QString::number(c + 1)));
        channel->setIcon(0, m_icoChannel);
        channel->setData(0, Qt::UserRole, c);
    }
    return item;
}

void QKapChannelsWebRealWidget::FillRemoteDeviceTrees()
{
    if (m_bHasLoginInfo)
        m_trWebRemoteDevices->addTopLevelItems(LoadPlatformChildren("001", 0, 0));
    for (const auto& device : m_lstLclDevices)
        m_trLclRemoteDevices->addTopLevelItem(NewLocalDeviceItem(device.get(), MaxDeviceChannels));
    if (m_trLclRemoteDevices->topLevelItemCount() > 0)
        m_trLclRemoteDevices->setCurrentItem(m_trLclRemoteDevices->topLevelItem(0));
}

QString QKapChannelsWebRealWidget::ChannelItemText(const tagChannelSourceInfo& channel) const
{
    if (!channel.pRemoteDevice)
        return QStringLiteral("%1:%2").arg(channel.nChannel + 1).arg(tr("None"));
    return QStringLiteral("%1:[%2]%3%4")
        .arg(channel.nChannel + 1)
        .arg(text(channel.pRemoteDevice->displayName), tr("Channel"))
        .arg(channel.stuSource.remoteChannel + 1);
}

void QKapChannelsWebRealWidget::ShowChannelItem(QTreeWidgetItem* item, const QIcon& icon, bool toolTip)
{
    const QString itemText = ChannelItemText(*ChannelOf(item));
    item->setText(0, itemText);
    item->setToolTip(0, toolTip ? itemText : QString());
    item->setIcon(0, icon);
}

void QKapChannelsWebRealWidget::FillChannelsTree()
{
    FillRemoteDeviceTrees();
    auto* root = new QTreeWidgetItem(QStringList(m_strDeviceName));
    root->setToolTip(0, m_strDeviceName);
    root->setIcon(0, m_icoDevice);
    for (const auto& channel : m_lstChannels) {
        QTreeWidgetItem* item = AddChannelItem(root, channel, QString());
        const RemoteDeviceRecord* device = channel->pRemoteDevice;
        ShowChannelItem(item, !device ? m_icoChannel : IsWebDevice(device) ? m_icoWebChannel : m_icoLocalChannel,
                        device != nullptr);
    }
    m_trAnalysisChannels->addTopLevelItem(root);
    m_trAnalysisChannels->expandAll();
    if (root->childCount() > 0)
        m_trAnalysisChannels->setCurrentItem(root->child(0));
}

void QKapChannelsWebRealWidget::ShowChannelDetail(QTreeWidgetItem* item)
{
    if (!CheckUiValid())
        return;
    m_bDetailReady = false;
    const tagChannelSourceInfo* channel = ChannelOf(item);
    // An unread channel is shown but not edited: its detail stays locked.
    const bool editable = channel && channel->bRead;
    m_ckKAPEnable->setEnabled(editable);
    m_cmbStreamType->setEnabled(editable);
    m_labDeviceSource->clear();
    m_edtDeviceName->clear();
    m_edtDeviceIP->clear();
    m_edtDevicePort->clear();
    if (!channel) {
        m_cmbStreamType->setCurrentIndex(0);
        m_ckKAPEnable->setChecked(false);
        m_bDetailReady = true;
        return;
    }
    if (const RemoteDeviceRecord* device = channel->pRemoteDevice) {
        m_labDeviceSource->setText(IsWebDevice(device) ? tr("Web") : tr("KAP Device"));
        m_edtDeviceName->setText(text(device->displayName));
        m_edtDeviceIP->setText(text(device->ip));
        m_edtDevicePort->setText(QString::number(device->port));
    }
    SetComboCurrentData(m_cmbStreamType, channel->stuSource.streamType);
    m_ckKAPEnable->setChecked(channel->stuSource.enable);
    m_bDetailReady = true;
}

void QKapChannelsWebRealWidget::on_m_cmbStreamType_currentIndexChanged(int)
{
    tagChannelSourceInfo* channel = m_bDetailReady ? ChannelOf(m_trAnalysisChannels->currentItem()) : nullptr;
    if (!channel || !channel->bRead)
        return;
    int streamType = channel->stuSource.streamType;
    GetComboData(m_cmbStreamType, &streamType);
    channel->stuSource.streamType = streamType;
    if (channel->stuSource.device.videoInputNum >= 1)
        RewriteStreamAddress(*channel);
}

void QKapChannelsWebRealWidget::on_m_ckKAPEnable_clicked()
{
    tagChannelSourceInfo* channel = ChannelOf(m_trAnalysisChannels->currentItem());
    if (channel && channel->bRead)
        channel->stuSource.enable = m_ckKAPEnable->isChecked();
}

void QKapChannelsWebRealWidget::on_m_btnRestoreDefault_clicked()
{
    if (m_devSdk.RestoreDefaultConfig(m_lLoginHandle, kRestoreWaitMs))
        ShowMessageBox(KapMessageInformation, tr("Restore Default Success!"), nullptr);
    else
        ShowMessageBox(KapMessageWarning, tr("Restore Default Failed!"), nullptr);
}

void QKapChannelsWebRealWidget::PackChannelsConfig()
{
    for (const auto& channel : m_lstChannels) {
        // A channel whose binding the user left is written back as read, a
        // stored device name that names no listed device included.
        if (!channel->bSourceChanged)
            continue;
        VideoAnalyseSourceRecord& source = channel->stuSource;
        const RemoteDeviceRecord* device = channel->pRemoteDevice;
        if (!device) {
            KapRecordText::copyText(QString(), source.remoteDevice, sizeof source.remoteDevice);
            source.remoteChannel = 0;
            source.deviceDetails = 0;
            continue;
        }
        KapRecordText::copyText(text(device->displayName), source.remoteDevice, sizeof source.remoteDevice);
        if (IsWebDevice(device))
            KapRecordText::copyText(text(device->vendor), source.device.vendor, sizeof source.device.vendor);
        else
            source.deviceDetails = 0;
    }
}

bool QKapChannelsWebRealWidget::SaveChannelsConfig()
{
    // Listed local devices, then the platform's, then the ones set aside.
    auto list = std::make_unique<RemoteDeviceListRecord>();
    std::size_t count = 0;
    const auto add = [&](const RemoteDeviceRecord& device) {
        if (count < std::size_t(MaxRemoteDevices))
            list->devices[count++] = device;
    };
    for (const auto& device : m_lstLclDevices)
        add(*device);
    for (const auto& device : m_lstWebDevices)
        add(*device);
    for (const RemoteDeviceRecord& device : m_lstSetAsideDevices)
        add(device);
    list->deviceNum = int32_t(count);
    int error = 0;
    const bool written = m_devSdk.SetDevConfig(m_lLoginHandle, kRemoteDeviceName, -1, list.get(), int(sizeof *list),
                                               &error, kRemoteDeviceWaitMs) >= 1;
    for (std::size_t i = 0; i < count; ++i)
        wipeDevice(list->devices[i]);
    if (!written) {
        ShowMessageBox(KapMessageError, tr("Update remote device information failed!"), nullptr);
        return false;
    }
    return WriteChannelSources(kWriteWaitMs);
}
