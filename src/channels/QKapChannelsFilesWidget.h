// Channel list of a device that analyses recorded files: the device's media
// files on one side, its analysis channels on the other. The user assigns one
// file to each channel and switches analysis of a channel on or off; Apply and
// Save write every channel's "VideoAnalyseSource" back. Each channel's source
// stands alone: a refused channel is reported once, the others are written.
#pragma once

#include "MediaFileRecord.h"
#include "QKapChannelsListWidget.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class QKapChannelsFilesWidget : public QKapChannelsListWidget
{
    Q_OBJECT
public:
    explicit QKapChannelsFilesWidget(QWidget* parent = nullptr);
    ~QKapChannelsFilesWidget() override;

    // Loads "QChannelsFilesWidget.ui" from the style directory and the
    // "KapChannelConfig" style of the style file.
    void SetViewStyle(QString styleDir, QString styleFile) override;
    bool CheckUiValid() const override;
    // Reads the channel count, the media files and the source of every
    // channel up to MaxAnalyseChannels from the device (synchronously) and
    // fills both trees.
    void ShowChannelsInfo() override;

public slots:
    void on_m_ckKAPEnable_clicked();

protected:
    QTreeWidget* AnalysisTree() const override { return m_trAnalysisChannels; }
    QList<QTreeWidgetItem*> SelectedSources() override;
    bool HasSource(const tagChannelSourceInfo& channel) const override { return channel.pMediaFile != nullptr; }
    void BindSource(QTreeWidgetItem* mediaItem, QTreeWidgetItem* channelItem) override;
    void UnbindSource(QTreeWidgetItem* channelItem, QTreeWidgetItem* mediaItem) override;
    void ShowChannelDetail(QTreeWidgetItem* item) override;
    void PackChannelsConfig() override;
    bool SaveChannelsConfig() override;

private:
    bool InitUi(const QString& styleDir);
    bool LoadChannelsConfig();
    void FillChannelsTree();
    const MediaFileRecord* FindMediaFile(const QString& path, int kind) const;
    QString ChannelText(const tagChannelSourceInfo& channel, const QString& path) const;

    QTreeWidget* m_trMediaFiles = nullptr;
    QTreeWidget* m_trAnalysisChannels = nullptr;
    QCheckBox* m_ckKAPEnable = nullptr;
    QLineEdit* m_edtFileName = nullptr;
    QLineEdit* m_edtFilePath = nullptr;
    // Owned records; items carry their addresses, so the list changes only at
    // the start of a load, before the trees are cleared.
    QList<std::shared_ptr<MediaFileRecord>> m_lstMediaFiles;
    int m_nFileKind = 2;
};
