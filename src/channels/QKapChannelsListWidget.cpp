#include "QKapChannelsListWidget.h"

#include "FrameRecords.h"
#include "KapMessage.h"
#include "QKapUiLoader.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const char kSourceName[] = "VideoAnalyseSource";
constexpr int kCapsWaitMs = 1000;
}  // namespace

QKapChannelsListWidget::QKapChannelsListWidget(QWidget* parent)
    : QWidget(parent)
{
}

QKapChannelsListWidget::~QKapChannelsListWidget() = default;

QString QKapChannelsListWidget::ListText(const char* source) const
{
    return QCoreApplication::translate(metaObject()->className(), source);
}

QWidget* QKapChannelsListWidget::LoadForm(const QString& styleDir, const QString& formFile)
{
    if (m_pFormWidget) {
        m_pFormWidget->setParent(nullptr);
        delete m_pFormWidget;
    }
    QKapUiLoader loader;
    loader.SetUiPath(styleDir);
    m_pFormWidget = loader.LoadUi(formFile, this);
    if (!m_pFormWidget)
        return nullptr;
    if (!layout()) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_pFormWidget);
    return m_pFormWidget;
}

void QKapChannelsListWidget::SetDeviceInfo(long loginHandle, QString deviceName)
{
    m_lLoginHandle = loginHandle;
    m_strDeviceName = deviceName;
}

void QKapChannelsListWidget::SetLoadResult(bool loaded, const QString& failure)
{
    m_bLoaded = loaded;
    m_strLoadFailure = failure;
}

bool QKapChannelsListWidget::LoadDeviceCaps()
{
    AnalyseChannelsRecord channels{};
    int error = 0;
    if (m_devSdk.GetAnalyseChannels(m_lLoginHandle, &channels, int(sizeof channels), &error, kCapsWaitMs) < 1) {
        const QString failure = ListText(QT_TRANSLATE_NOOP("QKapChannelsListWidget", "Get device capability set failed!"));
        SetLoadResult(false, failure);
        ShowMessageBox(KapMessageWarning, failure, nullptr);
        return false;
    }
    // The device's count is a claim, not a size: the walk of the channels
    // stays within the list's capacity.
    m_nAnalyseChlCount = qBound(0, int(channels.channels), int(MaxAnalyseChannels));
    return true;
}

bool QKapChannelsListWidget::ReadChannelSources(int waitTime)
{
    m_lstChannels.clear();
    bool complete = true;
    for (int channel = 0; channel < m_nAnalyseChlCount; ++channel) {
        auto info = std::make_shared<tagChannelSourceInfo>();
        info->nChannel = channel;
        int error = 0;
        info->bRead = m_devSdk.GetDevConfig(m_lLoginHandle, kSourceName, channel, &info->stuSource,
                                            int(sizeof info->stuSource), &error, waitTime) >= 1;
        if (!info->bRead) {
            complete = false;
            info->stuSource = VideoAnalyseSourceRecord{};
        }
        m_lstChannels.append(info);
    }
    return complete;
}

bool QKapChannelsListWidget::WriteChannelSources(int waitTime)
{
    // Each channel's source stands alone: a refused write does not stop the
    // others, and the failure is reported once. A channel whose read failed is
    // not written: what the device holds for it is unknown and must not be
    // overwritten with a blank record.
    bool complete = true;
    for (const auto& channel : m_lstChannels) {
        if (!channel->bRead)
            continue;
        int error = 0;
        if (m_devSdk.SetDevConfig(m_lLoginHandle, kSourceName, channel->nChannel, &channel->stuSource,
                                  int(sizeof channel->stuSource), &error, waitTime) < 1)
            complete = false;
    }
    if (!complete)
        ShowMessageBox(KapMessageError,
                       ListText(QT_TRANSLATE_NOOP("QKapChannelsListWidget", "Update analysis channel information incomplete!")),
                       nullptr);
    return complete;
}

QTreeWidgetItem* QKapChannelsListWidget::AddChannelItem(QTreeWidgetItem* root,
                                                        const std::shared_ptr<tagChannelSourceInfo>& channel,
                                                        const QString& text)
{
    auto* item = new QTreeWidgetItem(root, QStringList(text));
    item->setData(0, Qt::UserRole, AddressOf(channel.get()));
    // What the device holds for an unread channel is unknown: it is shown
    // but cannot be edited, and it is never written.
    if (!channel->bRead)
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    return item;
}

tagChannelSourceInfo* QKapChannelsListWidget::ChannelOf(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return nullptr;
    return RecordOf<tagChannelSourceInfo>(item);
}

QTreeWidgetItem* QKapChannelsListWidget::ChannelItem(int index) const
{
    QTreeWidget* tree = AnalysisTree();
    QTreeWidgetItem* root = tree ? tree->topLevelItem(0) : nullptr;
    return root && index >= 0 && index < root->childCount() ? root->child(index) : nullptr;
}

void QKapChannelsListWidget::on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem*)
{
    ShowChannelDetail(current);
}

void QKapChannelsListWidget::on_m_btnSetChlDev_clicked()
{
    QTreeWidget* tree = AnalysisTree();
    QTreeWidgetItem* current = tree ? tree->currentItem() : nullptr;
    if (!current)
        return;
    const QList<QTreeWidgetItem*> sources = SelectedSources();
    const int n = int(sources.size());
    const int c = int(m_lstChannels.size());

    // A source never feeds two channels: release it wherever it is bound.
    for (QTreeWidgetItem* source : sources) {
        for (int k = 0; k < c; ++k)
            UnbindSource(ChannelItem(k), source);
    }

    if (!current->parent()) {
        // The device: every channel without a source takes the next one.
        int next = 0;
        for (int k = 0; k < c && next < n; ++k) {
            if (!HasSource(*ChannelOf(ChannelItem(k))))
                BindSource(sources.at(next++), ChannelItem(k));
        }
        return;
    }
    if (c == 0)
        return;
    const int s = ChannelOf(current)->nChannel;
    const int count = qMin(n, c);
    for (int k = 0; k < count; ++k) {
        QTreeWidgetItem* item = ChannelItem((s + k) % c);
        UnbindSource(item, nullptr);
        BindSource(sources.at(k), item);
    }
    QTreeWidgetItem* next = ChannelItem((s + count) % c);
    if (next == current)
        ShowChannelDetail(current);
    else
        tree->setCurrentItem(next);
}

void QKapChannelsListWidget::on_m_btnRemoveChlDev_clicked()
{
    QTreeWidget* tree = AnalysisTree();
    QTreeWidgetItem* current = tree ? tree->currentItem() : nullptr;
    if (!current)
        return;
    const int c = int(m_lstChannels.size());
    if (!current->parent()) {
        for (int k = 0; k < c; ++k)
            UnbindSource(ChannelItem(k), nullptr);
        return;
    }
    const int s = ChannelOf(current)->nChannel;
    UnbindSource(current, nullptr);
    for (int k = 1; k < c; ++k) {
        QTreeWidgetItem* item = ChannelItem((s + k) % c);
        if (HasSource(*ChannelOf(item))) {
            tree->setCurrentItem(item);
            break;
        }
    }
    if (tree->currentItem() == current)
        ShowChannelDetail(current);
}

void QKapChannelsListWidget::WriteResult(KapSettingResult success, KapSettingResult failure)
{
    // A list that did not load holds no device state: writing it would put
    // blank records over the device's configuration.
    if (!m_bLoaded) {
        if (!m_strLoadFailure.isEmpty())
            ShowMessageBox(KapMessageError, m_strLoadFailure, nullptr);
        emit KapChlConfigResult(failure);
        return;
    }
    PackChannelsConfig();
    emit KapChlConfigResult(SaveChannelsConfig() ? success : failure);
}

void QKapChannelsListWidget::on_m_btnApply_clicked()
{
    WriteResult(KapApplySuccess, KapApplyFailed);
}

void QKapChannelsListWidget::on_m_btnSave_clicked()
{
    WriteResult(KapSaveSuccess, KapSaveFailed);
}

void QKapChannelsListWidget::on_m_btnClose_clicked()
{
    emit KapChlConfigResult(KapReturnBack);
}
