// The module's second widget for a host: tells an analytics server what each
// of its analysis channels analyses. It asks the device for its analyse mode,
// shows the matching channel list as its only child and relays the list's
// results to the host.
#pragma once

#include "KapSettingGlobal.h"
#include "KapSettingTypes.h"

#include <QString>
#include <QWidget>

class DeviceSdkAdapter;
class QKapChannelsListWidget;
class QKapMessageBox;
struct tagLoginInfo;

class KAPSETTING_EXPORT QKapChannelsConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QKapChannelsConfigWidget(QWidget* parent = nullptr);
    ~QKapChannelsConfigWidget() override;

    // Copies the platform login record (the caller keeps it). A null pointer
    // forgets the record: the stored copy is wiped, credentials included.
    void SetWebLoginInfo(tagLoginInfo* info);
    // Style directory and style file; lists created later get the same pair.
    void SetViewStyle(QString styleDir, QString styleFile);
    // Reads the device's analyse mode and shows its channel list (replacing
    // the one shown before), named deviceName.
    void ShowKapChannelsConfig(long loginHandle, QString deviceName);

signals:
    void KapChlConfigResult(KapSettingResult result);

protected:
    // The list fills the widget.
    void resizeEvent(QResizeEvent* event) override;

private:
    QKapChannelsListWidget* CreateChannelList(int mode);

    // The current list (real-time or file list), a child of this widget.
    QKapChannelsListWidget* m_pChlListWidget = nullptr;
    QKapMessageBox* m_pMessageBox = nullptr;
    QString m_strStyleDir;
    QString m_strStyleFile;
    DeviceSdkAdapter* m_pDevSdk = nullptr;
    int* m_pAnalyseMode = nullptr;
    bool m_bHasLoginInfo = false;
    tagLoginInfo* m_pLoginInfo = nullptr;
};
