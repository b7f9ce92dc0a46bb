// The widget a host embeds to configure the video analytics of one device:
// a loading page with an animation while the device information is read on a
// pool thread, then the configuration page of the type (one of the module's
// pages, or a page of the sibling device-config library). Every result of
// the page reaches the host as ReturnKapSettingResult.
#pragma once

#include "KapSettingGlobal.h"
#include "KapSettingTypes.h"

#include <QFutureWatcher>
#include <QMap>
#include <QMovie>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <mutex>

class QLabel;
class QStackedWidget;
class QRuleConfigDialog;
class QConfigDialog;
class QKapMessageBox;
class QIKapBaseConfigWidget;
class DeviceSdkAdapter;

class KAPSETTING_EXPORT QKapSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QKapSettingWidget(QWidget* parent = nullptr);
    ~QKapSettingWidget() override;

    void SetViewStyle(QString stylePath, QString styleFile);
    void SetChannelNum(int n);
    void SetAlarmOutPortNum(int n);
    void SetWebDeviceInfo(long platformHandle, QStringList deviceIds);
    // The type opens the module's own page (the page factory's) instead of
    // the sibling library's: the smart network camera type (15) has one.
    void SetModulePageForType(KapConfigType type, bool modulePage);
    void ShowKapSettingWidget(long loginHandle, KapConfigType type, int channel, long long* channelIds,
                              int count);
    void CloseKapPlayRegion();
    void CloseKapVideo();

signals:
    void ReturnKapSettingResult(KapSettingResult result);

public slots:
    void ShowKapConfigWidget();

private slots:
    void showKapSettingResult(int result);

private:
    bool LoadUI(const QString& uiPath);
    bool CheckUI() const;
    bool LoadKapDeviceInfo(bool detectType);
    bool LoadKapDeviceConfigType();
    bool LoadKapDeviceCapabilitySet();
    QIKapBaseConfigWidget* CreateKapConfigWidget(QWidget* parent, KapConfigType type, int& error);
    // The sibling library shows the type's page.
    bool IsSiblingPage(int type) const;
    // Ends the device-information task: cancels it and waits until it ran out.
    void StopDeviceInfoTask();
    // Deletes the page now shown (either kind) once its load has ended.
    void DeleteConfigPages();
    void PlaceInConfigPage(QWidget* page);

    QWidget* m_pRootWidget = nullptr;
    QStackedWidget* m_kapStackedWidget = nullptr;
    QWidget* m_kapLoadPage = nullptr;
    QLabel* m_labLoadMovie = nullptr;
    QLabel* m_labLoadHint = nullptr;
    QWidget* m_kapConfigPage = nullptr;
    QRuleConfigDialog* m_pRuleConfigDialog = nullptr;
    QConfigDialog* m_pConfigDialog = nullptr;
    QKapMessageBox* m_pMessageBox = nullptr;
    QMovie m_movie;
    long m_lLoginHandle = 0;
    int m_nChannel = 0;
    long long* m_pChannelIds = nullptr;
    int m_nChannelIdCount = 0;
    long m_lPlatformHandle = 0;
    QStringList m_deviceIdList;
    QList<int> m_modulePageTypes;   // types shown by the module's own page
    KapConfigType m_nConfigType = KapConfigDetect;
    QString m_strStylePath;
    QString m_strStyleFile;
    QMap<QString, QString> m_styleSheets;
    QIKapBaseConfigWidget* m_pConfigWidget = nullptr;
    QObject* m_pDeviceConfig = nullptr;
    DeviceSdkAdapter* m_pDeviceAccessor = nullptr;
    int* m_pAnalyseChannels = nullptr;
    int* m_pAnalyseMode = nullptr;
    QFutureWatcher<bool> m_loadWatcher;
    // Held by the device-information task; taken by the GUI thread before a
    // task starts and after it ended (see QIKapBaseConfigWidget).
    std::mutex m_infoMutex;
    bool m_bInfoHandled = true;   // the watcher's last task was answered by ShowKapConfigWidget
    int m_nChannelNum = 0;
    int m_nAlarmOutNum = 0;
};
