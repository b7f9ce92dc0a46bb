// The real-time list's remote channels: the platform tree and its bindings,
// the local devices and their bindings, and the choice between the two.
#include "QKapChannelsWebRealWidget.h"

#include "KapMessage.h"
#include "KapPlatformStream.h"
#include "KapRecordText.h"
#include "SecretWipe.h"

#include <QPushButton>
#include <QSet>
#include <QToolBox>
#include <QTreeWidget>

#include <cstring>

namespace {

const tagPlatformNode* tagOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<const tagPlatformNode*>(quintptr(item->data(0, Qt::UserRole).toULongLong()))
                : nullptr;
}

QString utf8Text(const char* field, std::size_t capacity)
{
    return KapRecordText::fieldText(field, capacity);
}

// Adds items not taken yet, keeping the order.
void appendOnce(QList<QTreeWidgetItem*>& result, QSet<QTreeWidgetItem*>& taken, QTreeWidgetItem* item)
{
    if (!taken.contains(item)) {
        taken.insert(item);
        result.append(item);
    }
}

}  // namespace

// --- platform tree ---------------------------------------------------------------

QList<QTreeWidgetItem*> QKapChannelsWebRealWidget::LoadPlatformChildren(const char* code, int kind, int channelCount)
{
    QList<QTreeWidgetItem*> items;
    const auto newItem = [&](const QString& name, const QIcon& icon, std::shared_ptr<tagPlatformNode> tag) {
        auto* item = new QTreeWidgetItem(QStringList(name));
        item->setIcon(0, icon);
        item->setData(0, Qt::UserRole, AddressOf(tag.get()));
        m_lstNodeTags.append(std::move(tag));
        items.append(item);
    };
    if (kind == 0) {
        auto info = std::make_shared<GroupInfo>();
        if (m_devSdk.PlatformLoadDeviceGroups(code, *info) != 0)
            return items;
        m_lstGroupInfos.append(info);
        for (uint32_t i = 0; info->pGroups && i < info->nGroupCount; ++i) {
            auto tag = std::make_shared<tagPlatformNode>();
            tag->pEntry = tag->pGroup = &info->pGroups[i];
            newItem(utf8Text(info->pGroups[i].szGroupName, sizeof info->pGroups[i].szGroupName), m_icoGroup, tag);
        }
        for (uint32_t i = 0; info->pDevices && i < info->nDeviceCount; ++i) {
            auto tag = std::make_shared<tagPlatformNode>();
            tag->nType = 1;
            tag->pEntry = tag->pDevice = &info->pDevices[i];
            newItem(utf8Text(info->pDevices[i].szDeviceName, sizeof info->pDevices[i].szDeviceName), m_icoDevice, tag);
        }
    } else if (kind == 1) {
        auto info = std::make_shared<ChannelInfoRequest>();
        if (m_devSdk.PlatformGetChannelInfo(code, channelCount, *info) != 0)
            return items;
        m_lstChannelInfos.append(info);
        for (uint32_t k = 0; info->pChannels && k < info->nChannelCount; ++k) {
            auto tag = std::make_shared<tagPlatformNode>();
            tag->nType = 2;
            tag->nChannelIndex = int(k);
            tag->pEntry = tag->pChannel = &info->pChannels[k];
            newItem(utf8Text(info->pChannels[k].szChannelName, sizeof info->pChannels[k].szChannelName), m_icoChannel,
                    tag);
        }
    }
    return items;
}

void QKapChannelsWebRealWidget::ExpandPlatformNode(QTreeWidgetItem* item, const tagPlatformNode* tag)
{
    if (!item || !tag) {
        m_trWebRemoteDevices->addTopLevelItems(LoadPlatformChildren("001", 0, 0));
        return;
    }
    // The entry's first field is its code, zero-terminated within the entry.
    char code[129] = {};
    std::memcpy(code, tag->pEntry, tag->nType == 0 ? sizeof tag->pGroup->szGroupCode : sizeof tag->pDevice->szDeviceCode);
    const int channels = tag->nType == 1 ? tag->pDevice->nChannelCount : 0;
    // The tree's own double click then opens the item.
    item->addChildren(LoadPlatformChildren(code, tag->nType, channels));
}

void QKapChannelsWebRealWidget::on_m_trWebRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int)
{
    const tagPlatformNode* tag = tagOf(item);
    if (!item || item->childCount() > 0 || !tag || tag->nType == 2)
        return;
    ExpandPlatformNode(item, tag);
}

QList<QTreeWidgetItem*> QKapChannelsWebRealWidget::CollectGroupChannels(QTreeWidgetItem* group) const
{
    QList<QTreeWidgetItem*> channels;
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem* child = group->child(i);
        const tagPlatformNode* tag = tagOf(child);
        if (!tag)
            continue;
        if (tag->nType == 0) {
            channels += CollectGroupChannels(child);
        } else if (tag->nType == 1) {
            for (int k = 0; k < child->childCount(); ++k)
                channels.append(child->child(k));
        }
    }
    return channels;
}

QList<QTreeWidgetItem*> QKapChannelsWebRealWidget::CollectSelectedChannels(int kind) const
{
    QList<QTreeWidgetItem*> result;
    QSet<QTreeWidgetItem*> taken;
    if (kind == 0) {
        for (QTreeWidgetItem* item : m_trWebRemoteDevices->selectedItems()) {
            const tagPlatformNode* tag = tagOf(item);
            if (!tag)
                continue;
            QList<QTreeWidgetItem*> channels;
            if (tag->nType == 2)
                channels.append(item);
            else if (tag->nType == 1)
                for (int k = 0; k < item->childCount(); ++k)
                    channels.append(item->child(k));
            else
                channels = CollectGroupChannels(item);
            for (QTreeWidgetItem* channel : channels)
                appendOnce(result, taken, channel);
        }
    } else if (kind == 1) {
        for (QTreeWidgetItem* item : m_trLclRemoteDevices->selectedItems()) {
            if (item->parent()) {
                appendOnce(result, taken, item);
                continue;
            }
            for (int k = 0; k < item->childCount(); ++k)
                appendOnce(result, taken, item->child(k));
        }
    }
    return result;
}

bool QKapChannelsWebRealWidget::IsBoundToPlatformChannel(const tagPlatformNode* device, const tagPlatformNode* channel,
                                                         const tagChannelSourceInfo& record) const
{
    if (!record.pRemoteDevice || !device || !device->pDevice || !channel)
        return false;
    const RemoteDeviceRecord built = KapPlatformStream::BuildPlatformDevice(device->pDevice);
    const bool sameDevice = std::strncmp(built.displayName, record.pRemoteDevice->displayName, sizeof built.displayName) == 0;
    return sameDevice && record.stuSource.remoteChannel == channel->nChannelIndex;
}

bool QKapChannelsWebRealWidget::IsDeviceUsedOnce(const RemoteDeviceRecord* device) const
{
    int users = 0;
    for (const auto& channel : m_lstChannels)
        users += channel->pRemoteDevice == device;
    return users < 2;
}

void QKapChannelsWebRealWidget::BindPlatformChannel(QTreeWidgetItem* channelItem, QTreeWidgetItem* analysisItem)
{
    tagChannelSourceInfo* channel = ChannelOf(analysisItem);
    const tagPlatformNode* channelTag = tagOf(channelItem);
    const tagPlatformNode* deviceTag = channelItem ? tagOf(channelItem->parent()) : nullptr;
    if (!channel || !channel->bRead || !channelTag || !channelTag->pChannel || !deviceTag || !deviceTag->pDevice)
        return;
    RemoteDeviceRecord built = KapPlatformStream::BuildPlatformDevice(deviceTag->pDevice);
    RemoteDeviceRecord* device = FindRemoteDevice(KapRecordText::fieldText(built.displayName, sizeof built.displayName), 0);
    if (device) {
        *device = built;   // one record per platform device, refreshed
    } else {
        m_lstWebDevices.append(std::make_shared<RemoteDeviceRecord>(built));
        device = m_lstWebDevices.last().get();
    }
    WipeSecret(built.password, sizeof built.password);

    VideoAnalyseSourceRecord& source = channel->stuSource;
    channel->pRemoteDevice = device;
    channel->bSourceChanged = true;
    source.remoteChannel = channelTag->nChannelIndex;
    source.enable = true;
    source.deviceDetails = 1;
    if (source.streamType != 1 && source.streamType != 2)
        source.streamType = 1;
    const QString url = KapPlatformStream::BuildPlatformRtspUrl(
        KapRecordText::fieldText(m_stuLoginInfo.szServer, sizeof m_stuLoginInfo.szServer),
        channelTag->pChannel->szCameraCode, source.streamType);
    source.device.videoInputs[0] = KapPlatformStream::BuildPlatformVideoInput(*device, url, source.streamType);
    source.device.videoInputNum = 1;
    ShowChannelItem(analysisItem, m_icoWebChannel, true);
}

void QKapChannelsWebRealWidget::UnbindPlatformChannel(QTreeWidgetItem* analysisItem, QTreeWidgetItem* channelItem)
{
    tagChannelSourceInfo* channel = ChannelOf(analysisItem);
    if (!channel || !channel->bRead)
        return;
    const tagPlatformNode* channelTag = tagOf(channelItem);
    const tagPlatformNode* deviceTag = channelItem ? tagOf(channelItem->parent()) : nullptr;
    if (channelTag && deviceTag && !IsBoundToPlatformChannel(deviceTag, channelTag, *channel))
        return;
    RemoteDeviceRecord* device = channel->pRemoteDevice;
    if (!device)
        return;
    if (IsDeviceUsedOnce(device)) {
        for (int i = 0; i < m_lstWebDevices.size(); ++i) {
            if (m_lstWebDevices.at(i).get() == device) {
                WipeSecret(device->password, sizeof device->password);
                m_lstWebDevices.removeAt(i);
                break;
            }
        }
    }
    VideoAnalyseSourceRecord& source = channel->stuSource;
    channel->pRemoteDevice = nullptr;
    channel->bSourceChanged = true;
    source.enable = false;
    std::memset(source.device.videoInputs[0].mainStreamUrl, 0, sizeof source.device.videoInputs[0].mainStreamUrl);
    std::memset(source.device.videoInputs[0].extraStreamUrl, 0, sizeof source.device.videoInputs[0].extraStreamUrl);
    source.device.videoInputNum = 0;
    ShowChannelItem(analysisItem, m_icoChannel, false);
}

void QKapChannelsWebRealWidget::RewriteStreamAddress(tagChannelSourceInfo& channel)
{
    VideoInputRecord& input = channel.stuSource.device.videoInputs[0];
    const int streamType = channel.stuSource.streamType;
    char buffer[sizeof input.mainStreamUrl];
    std::memcpy(buffer, input.mainStreamUrl, sizeof buffer);
    if (!KapPlatformStream::ReplaceSubstream(buffer, sizeof buffer, streamType)) {
        std::memcpy(buffer, input.extraStreamUrl, sizeof buffer);
        // Neither address names a substream: both stay as they are.
        if (!KapPlatformStream::ReplaceSubstream(buffer, sizeof buffer, streamType))
            return;
    }
    std::memset(input.mainStreamUrl, 0, sizeof input.mainStreamUrl);
    std::memset(input.extraStreamUrl, 0, sizeof input.extraStreamUrl);
    std::memcpy(streamType == 1 ? input.mainStreamUrl : input.extraStreamUrl, buffer, sizeof buffer);
}

// --- local devices -------------------------------------------------------------------

int QKapChannelsWebRealWidget::CurrentRemoteDevicePage() const
{
    // The normal page offers local devices only.
    if (!m_bHasLoginInfo)
        return 1;
    QWidget* page = m_tbRemoteDevice->currentWidget();
    return page == m_pgWebRemoteDevice ? 0 : page == m_pgLclRemoteDevice ? 1 : -1;
}

int QKapChannelsWebRealWidget::RunEditor(const RemoteDeviceRecord* device)
{
    // The editor checks names and addresses against a copy of the list; the
    // copy's passwords are wiped when it goes.
    QList<RemoteDeviceRecord> devices;
    for (const auto& local : m_lstLclDevices)
        devices.append(*local);
    m_dlgRemoteDevEdit.SetRemoteDevice(&devices, device);
    m_dlgRemoteDevEdit.ShowRemoteDevice();
    m_dlgRemoteDevEdit.move(m_btnAddLclRemoteDevice->mapToGlobal(QPoint(0, m_btnAddLclRemoteDevice->height())));
    const int result = m_dlgRemoteDevEdit.exec();
    for (RemoteDeviceRecord& copy : devices)
        WipeSecret(copy.password, sizeof copy.password);
    return result;
}

void QKapChannelsWebRealWidget::on_m_btnAddLclRemoteDevice_clicked()
{
    if (m_lstLclDevices.size() >= MaxLocalSources - m_nAnalyseChlCount) {
        ShowMessageBox(KapMessageWarning, tr("Out of Max Remote Devices Count!"), nullptr);
        return;
    }
    if (RunEditor(nullptr) != QDialog::Accepted)
        return;
    auto device = std::make_shared<RemoteDeviceRecord>();
    m_dlgRemoteDevEdit.GetRemoteDevice(device.get());
    m_lstLclDevices.append(device);
    // A new device shows as many channels as one that was loaded.
    QTreeWidgetItem* item = NewLocalDeviceItem(device.get(), MaxDeviceChannels);
    m_trLclRemoteDevices->addTopLevelItem(item);
    m_trLclRemoteDevices->setCurrentItem(item);
}

void QKapChannelsWebRealWidget::on_m_trLclRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int)
{
    if (!item || item->parent())
        return;
    RemoteDeviceRecord* device = RecordOf<RemoteDeviceRecord>(item);
    if (!device || RunEditor(device) != QDialog::Accepted)
        return;
    m_dlgRemoteDevEdit.GetRemoteDevice(device);
    ShowChannelDetail(m_trAnalysisChannels->currentItem());
}

void QKapChannelsWebRealWidget::on_m_btnDelLclRemoteDevice_clicked()
{
    QTreeWidgetItem* item = m_trLclRemoteDevices->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* deviceItem = item->parent() ? item->parent() : item;
    for (int k = 0; k < m_lstChannels.size(); ++k)
        UnbindDeletedDevice(ChannelItem(k), deviceItem);
    const RemoteDeviceRecord* device = RecordOf<RemoteDeviceRecord>(deviceItem);
    delete deviceItem;
    for (int i = 0; i < m_lstLclDevices.size(); ++i) {
        if (m_lstLclDevices.at(i).get() == device) {
            WipeSecret(m_lstLclDevices.at(i)->password, sizeof m_lstLclDevices.at(i)->password);
            m_lstLclDevices.removeAt(i);
            break;
        }
    }
    ShowChannelDetail(m_trAnalysisChannels->currentItem());
}

void QKapChannelsWebRealWidget::UnbindDeletedDevice(QTreeWidgetItem* analysisItem, QTreeWidgetItem* deviceItem)
{
    const tagChannelSourceInfo* channel = ChannelOf(analysisItem);
    const RemoteDeviceRecord* device = RecordOf<RemoteDeviceRecord>(deviceItem);
    if (channel && device && channel->pRemoteDevice == device && !IsWebDevice(device))
        UnbindLocalChannel(analysisItem, nullptr);
}

void QKapChannelsWebRealWidget::BindLocalChannel(QTreeWidgetItem* channelItem, QTreeWidgetItem* analysisItem)
{
    tagChannelSourceInfo* channel = ChannelOf(analysisItem);
    RemoteDeviceRecord* device = channelItem ? RecordOf<RemoteDeviceRecord>(channelItem->parent()) : nullptr;
    if (!channel || !channel->bRead || !device)
        return;
    VideoAnalyseSourceRecord& source = channel->stuSource;
    channel->pRemoteDevice = device;
    channel->bSourceChanged = true;
    source.remoteChannel = channelItem->data(0, Qt::UserRole).toInt();
    source.enable = true;
    if (source.streamType != 1 && source.streamType != 2)
        source.streamType = 1;
    ShowChannelItem(analysisItem, m_icoLocalChannel, true);
}

void QKapChannelsWebRealWidget::UnbindLocalChannel(QTreeWidgetItem* analysisItem, QTreeWidgetItem* channelItem)
{
    tagChannelSourceInfo* channel = ChannelOf(analysisItem);
    if (!channel || !channel->bRead)
        return;
    const RemoteDeviceRecord* device = channelItem ? RecordOf<RemoteDeviceRecord>(channelItem->parent()) : nullptr;
    if (device
        && (channel->pRemoteDevice != device || channel->stuSource.remoteChannel != channelItem->data(0, Qt::UserRole).toInt()))
        return;
    channel->pRemoteDevice = nullptr;
    channel->bSourceChanged = true;
    channel->stuSource.enable = false;
    ShowChannelItem(analysisItem, m_icoChannel, false);
}

// --- assignment ------------------------------------------------------------------------

void QKapChannelsWebRealWidget::BindChannel(int kind, QTreeWidgetItem* channelItem, QTreeWidgetItem* analysisItem)
{
    if (kind == 0)
        BindPlatformChannel(channelItem, analysisItem);
    else if (kind == 1)
        BindLocalChannel(channelItem, analysisItem);
}

void QKapChannelsWebRealWidget::UnbindChannel(QTreeWidgetItem* analysisItem, QTreeWidgetItem* channelItem, int kind)
{
    const tagChannelSourceInfo* channel = ChannelOf(analysisItem);
    if (!channel || !channel->pRemoteDevice)
        return;
    if (IsWebDevice(channel->pRemoteDevice)) {
        if (!channelItem || kind == 0)
            UnbindPlatformChannel(analysisItem, channelItem);
    } else if (!channelItem || kind == 1) {
        UnbindLocalChannel(analysisItem, channelItem);
    }
}

QList<QTreeWidgetItem*> QKapChannelsWebRealWidget::SelectedSources()
{
    return CollectSelectedChannels(CurrentRemoteDevicePage());
}

void QKapChannelsWebRealWidget::BindSource(QTreeWidgetItem* source, QTreeWidgetItem* channelItem)
{
    BindChannel(CurrentRemoteDevicePage(), source, channelItem);
}

void QKapChannelsWebRealWidget::UnbindSource(QTreeWidgetItem* channelItem, QTreeWidgetItem* source)
{
    UnbindChannel(channelItem, source, CurrentRemoteDevicePage());
}
