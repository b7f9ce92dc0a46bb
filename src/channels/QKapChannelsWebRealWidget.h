// Channel list of a device that analyses live video: each analysis channel
// takes its video from a channel of a remote device, either one the operator
// added by hand (local devices) or a camera of the video platform browsed in
// its group tree (the platform page, when the host handed a platform login).
// Apply and Save write "RemoteDevice" and then every channel's
// "VideoAnalyseSource"; a refused "RemoteDevice" write sends no source, a
// refused channel is reported once and the others are written.
#pragma once

#include "QKapChannelsListWidget.h"
#include "QRemoteDeviceEditWidget.h"
#include "kwsdk.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBox;
class QTreeWidget;
class QTreeWidgetItem;

// One item of the platform tree: what it stands for and its entry in the
// platform's answers.
struct tagPlatformNode {
    int nType = 0;                          // 0 group, 1 device, 2 channel
    const void* pEntry = nullptr;           // its entry; the first field is the code of the next level
    const KWGroupEntry* pGroup = nullptr;
    const KWDeviceEntry* pDevice = nullptr;
    int nChannelIndex = -1;                 // a channel's position in its device
    const KWChannelEntry* pChannel = nullptr;
};

class QKapChannelsWebRealWidget : public QKapChannelsListWidget
{
    Q_OBJECT
public:
    // Remote devices a "RemoteDevice" configuration holds at most.
    static constexpr int MaxRemoteDevices = KAP_REMOTE_DEVICES;
    // Channel children a local device shows at most.
    static constexpr int MaxDeviceChannels = 256;
    // Local devices and analysis channels together stay below this.
    static constexpr int MaxLocalSources = 96;

    explicit QKapChannelsWebRealWidget(QWidget* parent = nullptr);
    ~QKapChannelsWebRealWidget() override;

    // The platform login record, or null for the normal page; before SetViewStyle.
    void SetWebLoginInfo(tagLoginInfo* info);
    void SetViewStyle(QString styleDir, QString styleFile) override;
    bool CheckUiValid() const override;
    void ShowChannelsInfo() override;

public slots:
    void on_m_trWebRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int column);
    void on_m_trLclRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int column);
    void on_m_cmbStreamType_currentIndexChanged(int index);
    void on_m_ckKAPEnable_clicked();
    void on_m_btnAddLclRemoteDevice_clicked();
    void on_m_btnDelLclRemoteDevice_clicked();
    void on_m_btnRestoreDefault_clicked();

protected:
    // The remote channels selected in the tree of the current page bind to
    // analysis channels by the kind of that page (platform or local).
    QList<QTreeWidgetItem*> SelectedSources() override;
    void BindSource(QTreeWidgetItem* source, QTreeWidgetItem* channelItem) override;
    void UnbindSource(QTreeWidgetItem* channelItem, QTreeWidgetItem* source) override;
    bool HasSource(const tagChannelSourceInfo& channel) const override { return channel.pRemoteDevice != nullptr; }
    QTreeWidget* AnalysisTree() const override { return m_trAnalysisChannels; }
    void ShowChannelDetail(QTreeWidgetItem* item) override;
    // Writes "RemoteDevice", then (when accepted) the channel sources.
    bool SaveChannelsConfig() override;
    void PackChannelsConfig() override;

private:
    using DeviceList = QList<std::shared_ptr<RemoteDeviceRecord>>;

    void InitData();
    void ClearWidgets();
    bool InitUi(const QString& styleDir);
    void FindChildren();
    void LoadIcons(const QString& styleDir);
    void InitStreamTypes();
    void ClearData();
    bool LoadChannelsConfig();
    bool LoadRemoteDevices();
    void FillChannelsTree();
    void FillRemoteDeviceTrees();
    QTreeWidgetItem* NewLocalDeviceItem(RemoteDeviceRecord* device, int maxChannels) const;
    QString ChannelItemText(const tagChannelSourceInfo& channel) const;
    void ShowChannelItem(QTreeWidgetItem* item, const QIcon& icon, bool toolTip);
    int CurrentRemoteDevicePage() const;
    bool IsWebDevice(const RemoteDeviceRecord* device) const;
    RemoteDeviceRecord* FindRemoteDevice(const QString& name, int kind) const;
    int RunEditor(const RemoteDeviceRecord* device);

    // Platform tree and platform bindings.
    QList<QTreeWidgetItem*> LoadPlatformChildren(const char* code, int kind, int channelCount);
    void ExpandPlatformNode(QTreeWidgetItem* item, const tagPlatformNode* tag);
    QList<QTreeWidgetItem*> CollectGroupChannels(QTreeWidgetItem* group) const;
    QList<QTreeWidgetItem*> CollectSelectedChannels(int kind) const;
    void BindPlatformChannel(QTreeWidgetItem* channelItem, QTreeWidgetItem* analysisItem);
    void UnbindPlatformChannel(QTreeWidgetItem* analysisItem, QTreeWidgetItem* channelItem);
    bool IsBoundToPlatformChannel(const tagPlatformNode* device, const tagPlatformNode* channel,
                                  const tagChannelSourceInfo& record) const;
    bool IsDeviceUsedOnce(const RemoteDeviceRecord* device) const;
    void RewriteStreamAddress(tagChannelSourceInfo& channel);

    // Local devices and the assignment.
    void BindChannel(int kind, QTreeWidgetItem* channelItem, QTreeWidgetItem* analysisItem);
    void UnbindChannel(QTreeWidgetItem* analysisItem, QTreeWidgetItem* channelItem, int kind);
    void BindLocalChannel(QTreeWidgetItem* channelItem, QTreeWidgetItem* analysisItem);
    void UnbindLocalChannel(QTreeWidgetItem* analysisItem, QTreeWidgetItem* channelItem);
    void UnbindDeletedDevice(QTreeWidgetItem* analysisItem, QTreeWidgetItem* deviceItem);

    QToolBox* m_tbRemoteDevice = nullptr;
    QWidget* m_pgWebRemoteDevice = nullptr;
    QTreeWidget* m_trWebRemoteDevices = nullptr;
    QWidget* m_pgLclRemoteDevice = nullptr;
    QPushButton* m_btnAddLclRemoteDevice = nullptr;
    QTreeWidget* m_trLclRemoteDevices = nullptr;
    QTreeWidget* m_trAnalysisChannels = nullptr;
    QCheckBox* m_ckKAPEnable = nullptr;
    QLabel* m_labDeviceSource = nullptr;
    QLineEdit* m_edtDeviceName = nullptr;
    QLineEdit* m_edtDeviceIP = nullptr;
    QLineEdit* m_edtDevicePort = nullptr;
    QComboBox* m_cmbStreamType = nullptr;
    QRemoteDeviceEditWidget m_dlgRemoteDevEdit;
    QIcon m_icoGroup, m_icoDevice, m_icoChannel, m_icoWebChannel, m_icoLocalChannel;
    tagLoginInfo m_stuLoginInfo{};
    bool m_bHasLoginInfo = false;
    bool m_bPlatformLogin = false;   // this list logged in to the platform
    bool m_bDetailReady = true;
    DeviceList m_lstWebDevices;
    DeviceList m_lstLclDevices;
    // Entries of "RemoteDevice" whose enabled word is 0: not listed, written back.
    QList<RemoteDeviceRecord> m_lstSetAsideDevices;
    QList<std::shared_ptr<GroupInfo>> m_lstGroupInfos;
    QList<std::shared_ptr<ChannelInfoRequest>> m_lstChannelInfos;
    QList<std::shared_ptr<tagPlatformNode>> m_lstNodeTags;
};
