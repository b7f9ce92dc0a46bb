#include "QKapChannelsFilesWidget.h"

#include "ChannelStyle.h"
#include "KapRecordText.h"
#include "FrameRecords.h"
#include "KapMessage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstring>

namespace {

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

}  // namespace

QKapChannelsFilesWidget::QKapChannelsFilesWidget(QWidget* parent)
    : QKapChannelsListWidget(parent)
{
}

QKapChannelsFilesWidget::~QKapChannelsFilesWidget() = default;

bool QKapChannelsFilesWidget::InitUi(const QString& styleDir)
{
    m_trMediaFiles = m_trAnalysisChannels = nullptr;
    m_ckKAPEnable = nullptr;
    m_edtFileName = m_edtFilePath = nullptr;
    if (!LoadForm(styleDir, QStringLiteral("QChannelsFilesWidget.ui")))
        return false;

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

    if (!LoadDeviceCaps() || !LoadChannelsConfig())
        return;
    FillChannelsTree();
    SetLoadResult(true);
}

bool QKapChannelsFilesWidget::LoadChannelsConfig()
{
    QList<MediaFileRecord> files;
    if (!m_devSdk.QueryMediaFiles(m_lLoginHandle, "", m_nFileKind, files, kFilesWaitMs)) {
        SetLoadResult(false, tr("Get media file list failed!"));
        ShowMessageBox(KapMessageWarning, tr("Get media file list failed!"), nullptr);
        return false;
    }
    for (const MediaFileRecord& file : files) {
        auto copy = std::make_shared<MediaFileRecord>(file);
        copy->path[sizeof copy->path - 1] = 0;   // the device's text may run to the field's end
        m_lstMediaFiles.append(copy);
    }

    const bool complete = ReadChannelSources(kReadWaitMs);
    for (const auto& info : m_lstChannels) {
        info->pMediaFile = FindMediaFile(KapRecordText::fieldText(info->stuSource.filePath, sizeof info->stuSource.filePath),
                                         kindOfFileType(info->stuSource.fileType));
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
        item->setData(0, Qt::UserRole, AddressOf(file.get()));
        m_trMediaFiles->addTopLevelItem(item);
    }

    auto* root = new QTreeWidgetItem(QStringList(m_strDeviceName));
    root->setToolTip(0, m_strDeviceName);
    for (const auto& channel : m_lstChannels) {
        const QString path = KapRecordText::fieldText(channel->stuSource.filePath, sizeof channel->stuSource.filePath);
        // A stored path that names no media file shows "None" but is kept.
        const QString text = ChannelText(*channel, channel->pMediaFile ? path : QString());
        QTreeWidgetItem* item = AddChannelItem(root, channel, text);
        item->setToolTip(0, channel->pMediaFile ? text : QString());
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

void QKapChannelsFilesWidget::on_m_ckKAPEnable_clicked()
{
    tagChannelSourceInfo* channel = ChannelOf(m_trAnalysisChannels->currentItem());
    if (channel && channel->bRead)
        channel->stuSource.enable = m_ckKAPEnable->isChecked();
}

void QKapChannelsFilesWidget::BindSource(QTreeWidgetItem* mediaItem, QTreeWidgetItem* channelItem)
{
    tagChannelSourceInfo* channel = ChannelOf(channelItem);
    const MediaFileRecord* file = RecordOf<const MediaFileRecord>(mediaItem);
    if (!channel || !file || !channel->bRead)
        return;
    channel->pMediaFile = file;
    channel->stuSource.enable = true;
    channel->bSourceChanged = true;
    channelItem->setText(0, ChannelText(*channel, pathOf(*file)));
}

void QKapChannelsFilesWidget::UnbindSource(QTreeWidgetItem* channelItem, QTreeWidgetItem* mediaItem)
{
    tagChannelSourceInfo* channel = ChannelOf(channelItem);
    if (!channel || !channel->bRead)
        return;
    if (mediaItem && channel->pMediaFile != RecordOf<const MediaFileRecord>(mediaItem))
        return;
    channel->pMediaFile = nullptr;
    channel->stuSource.enable = false;
    channel->bSourceChanged = true;
    channelItem->setText(0, ChannelText(*channel, QString()));
}

QList<QTreeWidgetItem*> QKapChannelsFilesWidget::SelectedSources()
{
    // Selected files in the order the media tree shows them.
    QList<QTreeWidgetItem*> files;
    for (int i = 0; i < m_trMediaFiles->topLevelItemCount(); ++i) {
        if (m_trMediaFiles->topLevelItem(i)->isSelected())
            files.append(m_trMediaFiles->topLevelItem(i));
    }
    return files;
}

void QKapChannelsFilesWidget::PackChannelsConfig()
{
    for (const auto& channel : m_lstChannels) {
        // What the user did not reassign is written back as it was read,
        // a stored path that names no media file included.
        if (!channel->bSourceChanged)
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
    return WriteChannelSources(kWriteWaitMs);
}
