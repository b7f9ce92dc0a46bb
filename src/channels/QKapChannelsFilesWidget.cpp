#include "QKapChannelsFilesWidget.h"

#include "ChannelStyle.h"
#include "KapRecordText.h"
#include "FrameRecords.h"
#include "KapMessage.h"
#include "QKapUiLoader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

const char kSourceName[] = "VideoAnalyseSource";
constexpr int kCapsWaitMs = 1000;
constexpr int kFilesWaitMs = 3000;
constexpr int kReadWaitMs = 1000;
constexpr int kWriteWaitMs = 7000;
constexpr int kFileSourceType = 1;

// The file name part of a device path: the text after the last backslash.
QString fileNamePart(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('\\'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString pathOf(const MediaFileRecord& file)
{
    return KapRecordText::fieldText(file.path, sizeof file.path);
}

// The record's file type that a list's file kind is written as, and back.
int fileTypeOfKind(int kind) { return kind == 1 ? 2 : 1; }
int kindOfFileType(int fileType) { return fileType == 2 ? 1 : 2; }

template <class T>
quint64 addressOf(const T* record)
{
    return quint64(reinterpret_cast<quintptr>(record));
}

}  // namespace

QKapChannelsFilesWidget::QKapChannelsFilesWidget(QWidget* parent)
    : QWidget(parent)
{
}

QKapChannelsFilesWidget::~QKapChannelsFilesWidget() = default;

bool QKapChannelsFilesWidget::InitUi(const QString& styleDir)
{
    if (m_pFormWidget) {
        m_pFormWidget->setParent(nullptr);
        delete m_pFormWidget;
        m_pFormWidget = nullptr;
    }
    m_trMediaFiles = m_trAnalysisChannels = nullptr;
    m_ckKAPEnable = nullptr;
    m_edtFileName = m_edtFilePath = nullptr;

    QKapUiLoader loader;
    loader.SetUiPath(styleDir);
    m_pFormWidget = loader.LoadUi(QStringLiteral("QChannelsFilesWidget.ui"), this);
    if (!m_pFormWidget)
        return false;
    if (!layout()) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    layout()->addWidget(m_pFormWidget);

    m_trMediaFiles = m_pFormWidget->findChild<QTreeWidget*>(QStringLiteral("m_trMediaFiles"));
    m_trAnalysisChannels = m_pFormWidget->findChild<QTreeWidget*>(QStringLiteral("m_trAnalysisChannels"));
    m_ckKAPEnable = m_pFormWidget->findChild<QCheckBox*>(QStringLiteral("m_ckKAPEnable"));
    m_edtFileName = m_pFormWidget->findChild<QLineEdit*>(QStringLiteral("m_edtFileName"));
    m_edtFilePath = m_pFormWidget->findChild<QLineEdit*>(QStringLiteral("m_edtFilePath"));
    if (!CheckUiValid())
        return false;
    QMetaObject::connectSlotsByName(this);
    return true;
}

bool QKapChannelsFilesWidget::CheckUiValid() const
{
    return m_pFormWidget && m_trMediaFiles && m_trAnalysisChannels && m_ckKAPEnable && m_edtFileName
           && m_edtFilePath;
}

void QKapChannelsFilesWidget::SetViewStyle(QString styleDir, QString styleFile)
{
    if (!InitUi(styleDir))
        return;
    m_trMediaFiles->clear();
    m_trAnalysisChannels->clear();
    setStyleSheet(ChannelStyleSheet(styleDir, styleFile, QStringLiteral("KapChannelConfig")));
}

void QKapChannelsFilesWidget::SetDeviceInfo(long loginHandle, QString deviceName)
{
    m_lLoginHandle = loginHandle;
    m_strDeviceName = deviceName;
}

void QKapChannelsFilesWidget::ShowChannelsInfo()
{
    if (!CheckUiValid())
        return;
    // The trees hold the records' addresses: empty them before the records go.
    m_trMediaFiles->clear();
    m_trAnalysisChannels->clear();
    m_lstMediaFiles.clear();
    m_lstChannels.clear();
    ShowChannelDetail(nullptr);

    if (!LoadDeviceCaps()) {
        ShowMessageBox(KapMessageWarning, tr("Get device capability set failed!"), nullptr);
        return;
    }
    if (!LoadChannelsConfig())
        return;
    FillChannelsTree();
}

bool QKapChannelsFilesWidget::LoadDeviceCaps()
{
    AnalyseChannelsRecord channels{};
    int error = 0;
    if (m_devSdk.GetAnalyseChannels(m_lLoginHandle, &channels, int(sizeof channels), &error, kCapsWaitMs) < 1)
        return false;
    // The device's count is a claim, not a size: the walk of the channels
    // stays within the list's capacity.
    m_nAnalyseChlCount = qBound(0, int(channels.channels), int(MaxAnalyseChannels));
    return true;
}

bool QKapChannelsFilesWidget::LoadChannelsConfig()
{
    QList<MediaFileRecord> files;
    if (!m_devSdk.QueryMediaFiles(m_lLoginHandle, "", m_nFileKind, files, kFilesWaitMs)) {
        ShowMessageBox(KapMessageWarning, tr("Get media file list failed!"), nullptr);
        return false;
    }
    for (const MediaFileRecord& file : files) {
        auto copy = std::make_shared<MediaFileRecord>(file);
        copy->path[sizeof copy->path - 1] = 0;   // the device's text may run to the field's end
        m_lstMediaFiles.append(copy);
    }

    m_lstChannels.clear();
    bool complete = true;
    for (int channel = 0; channel < m_nAnalyseChlCount; ++channel) {
        auto info = std::make_shared<tagChannelSourceInfo>();
        info->nChannel = channel;
        int error = 0;
        info->bRead = m_devSdk.GetDevConfig(m_lLoginHandle, kSourceName, channel, &info->stuSource,
                                            int(sizeof info->stuSource), &error, kReadWaitMs) >= 1;
        if (!info->bRead) {
            complete = false;
            std::memset(static_cast<void*>(&info->stuSource), 0, sizeof info->stuSource);
        }
        info->pMediaFile = FindMediaFile(KapRecordText::fieldText(info->stuSource.filePath, sizeof info->stuSource.filePath),
                                         kindOfFileType(info->stuSource.fileType));
        m_lstChannels.append(info);
    }
    if (!complete)
        ShowMessageBox(KapMessageWarning, tr("Get analysis channel information incomplete!"), nullptr);
    return true;
}

void QKapChannelsFilesWidget::FillChannelsTree()
{
    for (const auto& file : m_lstMediaFiles) {
        const QString name = fileNamePart(pathOf(*file));
        auto* item = new QTreeWidgetItem(QStringList(name));
        item->setToolTip(0, name);
        item->setData(0, Qt::UserRole, addressOf(file.get()));
        m_trMediaFiles->addTopLevelItem(item);
    }

    auto* root = new QTreeWidgetItem(QStringList(m_strDeviceName));
    root->setToolTip(0, m_strDeviceName);
    for (const auto& channel : m_lstChannels) {
        const QString path = KapRecordText::fieldText(channel->stuSource.filePath, sizeof channel->stuSource.filePath);
        // A stored path that names no media file shows "None" but is kept.
        const QString text = ChannelText(*channel, channel->pMediaFile ? path : QString());
        auto* item = new QTreeWidgetItem(root, QStringList(text));
        item->setToolTip(0, channel->pMediaFile ? text : QString());
        item->setData(0, Qt::UserRole, addressOf(channel.get()));
        // What the device holds for an unread channel is unknown: it is shown
        // but cannot be edited, and it is never written.
        if (!channel->bRead)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    m_trAnalysisChannels->addTopLevelItem(root);
    m_trAnalysisChannels->expandAll();
    if (root->childCount() > 0)
        m_trAnalysisChannels->setCurrentItem(root->child(0));
}

QString QKapChannelsFilesWidget::ChannelText(const tagChannelSourceInfo& channel, const QString& path) const
{
    return QStringLiteral("%1:%2").arg(channel.nChannel + 1).arg(path.isEmpty() ? tr("None") : fileNamePart(path));
}

const MediaFileRecord* QKapChannelsFilesWidget::FindMediaFile(const QString& path, int kind) const
{
    if (kind != m_nFileKind)
        return nullptr;
    const QByteArray bytes = path.toUtf8();
    for (const auto& file : m_lstMediaFiles) {
        if (bytes == QByteArray(file->path))
            return file.get();
    }
    return nullptr;
}

tagChannelSourceInfo* QKapChannelsFilesWidget::ChannelOf(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return nullptr;
    return reinterpret_cast<tagChannelSourceInfo*>(quintptr(item->data(0, Qt::UserRole).toULongLong()));
}

const MediaFileRecord* QKapChannelsFilesWidget::MediaOf(QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    return reinterpret_cast<const MediaFileRecord*>(quintptr(item->data(0, Qt::UserRole).toULongLong()));
}

QTreeWidgetItem* QKapChannelsFilesWidget::ChannelItem(int index) const
{
    QTreeWidgetItem* root = m_trAnalysisChannels ? m_trAnalysisChannels->topLevelItem(0) : nullptr;
    return root && index >= 0 && index < root->childCount() ? root->child(index) : nullptr;
}

void QKapChannelsFilesWidget::ShowChannelDetail(QTreeWidgetItem* item)
{
    if (!CheckUiValid())
        return;
    const tagChannelSourceInfo* channel = ChannelOf(item);
    if (!channel) {
        m_ckKAPEnable->setEnabled(false);
        m_ckKAPEnable->setChecked(false);
        m_edtFileName->clear();
        m_edtFilePath->clear();
        return;
    }
    m_ckKAPEnable->setEnabled(channel->bRead);
    m_ckKAPEnable->setChecked(channel->stuSource.enable);
    if (channel->pMediaFile) {
        const QString path = pathOf(*channel->pMediaFile);
        m_edtFileName->setText(fileNamePart(path));
        m_edtFilePath->setText(path);
    } else {
        m_edtFileName->clear();
        m_edtFilePath->clear();
    }
}

void QKapChannelsFilesWidget::on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current,
                                                                         QTreeWidgetItem*)
{
    ShowChannelDetail(current);
}

void QKapChannelsFilesWidget::on_m_ckKAPEnable_clicked()
{
    tagChannelSourceInfo* channel = ChannelOf(m_trAnalysisChannels->currentItem());
    if (channel && channel->bRead)
        channel->stuSource.enable = m_ckKAPEnable->isChecked();
}

void QKapChannelsFilesWidget::BindMediaFile(QTreeWidgetItem* mediaItem, QTreeWidgetItem* channelItem)
{
    tagChannelSourceInfo* channel = ChannelOf(channelItem);
    const MediaFileRecord* file = MediaOf(mediaItem);
    if (!channel || !file || !channel->bRead)
        return;
    channel->pMediaFile = file;
    channel->stuSource.enable = true;
    channel->bFileChanged = true;
    channelItem->setText(0, ChannelText(*channel, pathOf(*file)));
}

void QKapChannelsFilesWidget::UnbindMediaFile(QTreeWidgetItem* channelItem, QTreeWidgetItem* mediaItem)
{
    tagChannelSourceInfo* channel = ChannelOf(channelItem);
    if (!channel || !channel->bRead)
        return;
    if (mediaItem && channel->pMediaFile != MediaOf(mediaItem))
        return;
    channel->pMediaFile = nullptr;
    channel->stuSource.enable = false;
    channel->bFileChanged = true;
    channelItem->setText(0, ChannelText(*channel, QString()));
}

void QKapChannelsFilesWidget::on_m_btnSetChlDev_clicked()
{
    QTreeWidgetItem* current = m_trAnalysisChannels->currentItem();
    if (!current)
        return;
    // Selected files in the order the media tree shows them.
    QList<QTreeWidgetItem*> files;
    for (int i = 0; i < m_trMediaFiles->topLevelItemCount(); ++i) {
        if (m_trMediaFiles->topLevelItem(i)->isSelected())
            files.append(m_trMediaFiles->topLevelItem(i));
    }
    const int n = int(m_lstChannels.size());
    const int s = int(files.size());
    if (n == 0 || s == 0)
        return;

    // A file never belongs to two channels.
    for (int c = 0; c < n; ++c) {
        for (QTreeWidgetItem* file : files)
            UnbindMediaFile(ChannelItem(c), file);
    }

    if (!current->parent()) {
        // The device: every channel without a file takes the next file.
        int next = 0;
        for (int c = 0; c < n && next < s; ++c) {
            if (!ChannelOf(ChannelItem(c))->pMediaFile)
                BindMediaFile(files.at(next++), ChannelItem(c));
        }
        return;
    }

    const int i = ChannelOf(current)->nChannel;
    const int count = qMin(n, s);
    for (int k = 0; k < count; ++k)
        BindMediaFile(files.at(k), ChannelItem((i + k) % n));
    QTreeWidgetItem* next = ChannelItem((i + count) % n);
    if (next == current)
        ShowChannelDetail(current);
    else
        m_trAnalysisChannels->setCurrentItem(next);
}

void QKapChannelsFilesWidget::on_m_btnRemoveChlDev_clicked()
{
    QTreeWidgetItem* current = m_trAnalysisChannels->currentItem();
    if (!current)
        return;
    const int n = int(m_lstChannels.size());
    if (!current->parent()) {
        for (int c = 0; c < n; ++c)
            UnbindMediaFile(ChannelItem(c), nullptr);
        return;
    }
    const int i = ChannelOf(current)->nChannel;
    UnbindMediaFile(current, nullptr);
    if (n >= 2) {
        for (int k = 1; k < n; ++k) {
            QTreeWidgetItem* item = ChannelItem((i + k) % n);
            if (ChannelOf(item)->pMediaFile) {
                m_trAnalysisChannels->setCurrentItem(item);
                break;
            }
        }
    }
    if (m_trAnalysisChannels->currentItem() == current)
        ShowChannelDetail(current);
}

void QKapChannelsFilesWidget::PackChannelsConfig()
{
    for (const auto& channel : m_lstChannels) {
        // What the user did not reassign is written back as it was read,
        // a stored path that names no media file included.
        if (!channel->bFileChanged)
            continue;
        VideoAnalyseSourceRecord& source = channel->stuSource;
        source.sourceType = kFileSourceType;
        source.fileType = fileTypeOfKind(m_nFileKind);
        std::memset(source.filePath, 0, sizeof source.filePath);
        if (channel->pMediaFile)
            KapRecordText::copyText(pathOf(*channel->pMediaFile), source.filePath, sizeof source.filePath);
    }
}

bool QKapChannelsFilesWidget::SaveChannelsConfig()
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
                                  int(sizeof channel->stuSource), &error, kWriteWaitMs) < 1)
            complete = false;
    }
    if (!complete)
        ShowMessageBox(KapMessageError, tr("Update analysis channel information incomplete!"), nullptr);
    return complete;
}

void QKapChannelsFilesWidget::on_m_btnApply_clicked()
{
    PackChannelsConfig();
    emit KapChlConfigResult(SaveChannelsConfig() ? KapApplySuccess : KapApplyFailed);
}

void QKapChannelsFilesWidget::on_m_btnSave_clicked()
{
    PackChannelsConfig();
    emit KapChlConfigResult(SaveChannelsConfig() ? KapSaveSuccess : KapSaveFailed);
}

void QKapChannelsFilesWidget::on_m_btnClose_clicked()
{
    emit KapChlConfigResult(KapReturnBack);
}
