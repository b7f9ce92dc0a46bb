// Channel list of a device that analyses recorded files: the device's media
// files on one side, its analysis channels on the other. The user assigns one
// file to each channel and switches analysis of a channel on or off; Apply and
// Save write every channel's "VideoAnalyseSource" back. Each channel's source
// stands alone: a refused channel is reported once, the others are written.
#pragma once

#include "ChannelRecords.h"
#include "DeviceSdkAdapter.h"
#include "KapSettingTypes.h"
#include "MediaFileRecord.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// One analysis channel as the list holds it.
struct tagChannelSourceInfo {
    int nChannel = 0;                          // analysis channel, from 0
    VideoAnalyseSourceRecord stuSource{};      // as read, then as edited
    const MediaFileRecord* pMediaFile = nullptr;   // the assigned file, or null
    bool bRead = false;                        // the device answered the read
    bool bFileChanged = false;                 // the user assigned or released this channel's file
};

class QKapChannelsFilesWidget : public QWidget
{
    Q_OBJECT
public:
    // Analysis channels the list shows at most: a larger count from the
    // device is clamped to it, so a load makes at most this many reads.
    static constexpr int MaxAnalyseChannels = 256;

    explicit QKapChannelsFilesWidget(QWidget* parent = nullptr);
    ~QKapChannelsFilesWidget() override;

    // Loads "QChannelsFilesWidget.ui" from the style directory and the
    // "KapChannelConfig" style of the style file.
    void SetViewStyle(QString styleDir, QString styleFile);
    // True when the form and all the widgets the list works with were found.
    bool CheckUiValid() const;
    void SetDeviceInfo(long loginHandle, QString deviceName);
    // Reads the channel count, the media files and the source of every
    // channel up to MaxAnalyseChannels from the device (synchronously) and
    // fills both trees.
    void ShowChannelsInfo();

signals:
    void KapChlConfigResult(KapSettingResult result);

public slots:
    void on_m_trAnalysisChannels_currentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void on_m_ckKAPEnable_clicked();
    void on_m_btnSetChlDev_clicked();
    void on_m_btnRemoveChlDev_clicked();
    void on_m_btnApply_clicked();
    void on_m_btnSave_clicked();
    void on_m_btnClose_clicked();

private:
    bool InitUi(const QString& styleDir);
    bool LoadDeviceCaps();
    bool LoadChannelsConfig();
    void FillChannelsTree();
    void ShowChannelDetail(QTreeWidgetItem* item);
    const MediaFileRecord* FindMediaFile(const QString& path, int kind) const;
    void BindMediaFile(QTreeWidgetItem* mediaItem, QTreeWidgetItem* channelItem);
    void UnbindMediaFile(QTreeWidgetItem* channelItem, QTreeWidgetItem* mediaItem);
    void PackChannelsConfig();
    bool SaveChannelsConfig();

    QTreeWidgetItem* ChannelItem(int index) const;
    static tagChannelSourceInfo* ChannelOf(QTreeWidgetItem* item);
    static const MediaFileRecord* MediaOf(QTreeWidgetItem* item);
    QString ChannelText(const tagChannelSourceInfo& channel, const QString& path) const;

    QWidget* m_pFormWidget = nullptr;
    QTreeWidget* m_trMediaFiles = nullptr;
    QTreeWidget* m_trAnalysisChannels = nullptr;
    QCheckBox* m_ckKAPEnable = nullptr;
    QLineEdit* m_edtFileName = nullptr;
    QLineEdit* m_edtFilePath = nullptr;
    long m_lLoginHandle = 0;
    QString m_strDeviceName;
    DeviceSdkAdapter m_devSdk;
    int m_nAnalyseChlCount = 0;
    // Owned records; items carry their addresses, so both lists change only at
    // the start of a load, before the trees are cleared.
    QList<std::shared_ptr<MediaFileRecord>> m_lstMediaFiles;
    QList<std::shared_ptr<tagChannelSourceInfo>> m_lstChannels;
    int m_nFileKind = 2;
};
