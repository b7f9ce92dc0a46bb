// What the device-config pages share: the host's settings, the device's basic
// channel information (type, serial, channels, analysable channels, analyse
// mode) loaded when the page is shown, and Save/Back reported as integers.
// The device is read on a pool thread: a silent device leaves the window
// answering, with the loading state shown until the reads end.
#pragma once

#include "KapDeviceConfigGlobal.h"
#include "KapDeviceConfigSdk.h"

#include <QFutureWatcher>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class KAPDEVICECONFIG_EXPORT QKapDeviceConfigPage : public QWidget
{
    Q_OBJECT
public:
    // Results reported by KapConfigResult(int).
    enum { ResultSaveSuccess = 2, ResultSaveFailed = 3, ResultReturnBack = 4 };

    explicit QKapDeviceConfigPage(QWidget* parent = nullptr);
    ~QKapDeviceConfigPage() override;

    void setStylePath(QString stylePath);
    void setDialogStyle(QString styleSheet);
    void setConfigType(int type);
    void setChannelNum(int channelCount, int alarmOutCount);
    void setDeviceChannelInfo(long long loginHandle, int channel);
    // Starts reading the device's information (the loading state shows until
    // ConfigLoaded); false when there is no login to read from.
    bool showConfig();
    bool isLoading() const { return m_bLoading; }
    void closePlayRegion();
    void closeVideo();

    QString stylePath() const { return m_strStylePath; }
    QString dialogStyle() const { return m_strDialogStyle; }
    int configType() const { return m_nConfigType; }
    int channel() const { return m_nChannel; }

signals:
    void KapConfigResult(int result);
    // The load started by showConfig ended; ok when every read worked.
    void ConfigLoaded(bool ok);

protected:
    // Called by the pages once their form is set up: finds the shared widgets.
    void bindForm();

private slots:
    void saveClicked();
    void backClicked();
    void channelChanged(int index);
    void loadFinished();

private:
    void setStatus(const QString& text);

    void setLoading(bool loading);

    QFutureWatcher<KapDeviceConfigSdk::DeviceInfo> m_loader;
    QString m_strStylePath;
    QString m_strDialogStyle;
    int m_nConfigType = 0;
    int m_nChannelNum = 0;
    int m_nAlarmOutNum = 0;
    long long m_llLoginHandle = 0;
    int m_nChannel = 0;
    bool m_bFilling = false;
    bool m_bLoading = false;   // from showConfig until its answer is shown

    QLabel* m_labDeviceType = nullptr;
    QLabel* m_labSerial = nullptr;
    QLabel* m_labAnalyseChannels = nullptr;
    QLabel* m_labAlarmOut = nullptr;
    QLabel* m_labStatus = nullptr;
    QComboBox* m_cmbChls = nullptr;
    QComboBox* m_cmbAnalyseMode = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnBack = nullptr;
};
