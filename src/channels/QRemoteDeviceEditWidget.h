// Modal editor of one remote device (a video source the analytics device pulls
// video from): adds one to, or edits one of, a channel list's remote devices.
// It checks the input against the list (name, address and port must be unique)
// and never talks to the device itself; the list copies the accepted record out.
#pragma once

#include "ChannelRecords.h"
#include "RemoteDevEdtForm.h"

#include <QDialog>
#include <QList>

class QRemoteDeviceEditWidget : public QDialog, private RemoteDevEdtForm
{
    Q_OBJECT
public:
    explicit QRemoteDeviceEditWidget(QWidget* parent = nullptr);
    ~QRemoteDeviceEditWidget() override;

    // The list's devices (for the duplicate checks; kept by the caller) and
    // the device to edit, or null to add a new one.
    void SetRemoteDevice(const QList<RemoteDeviceRecord>* devices, const RemoteDeviceRecord* device);
    void ShowRemoteDevice();
    void GetRemoteDevice(RemoteDeviceRecord* device) const;

    // Whole-match check of a dotted IPv4 address (four numbers of 0 to 255).
    static bool IsValidIp(const QString& ip);

public slots:
    void on_m_cmbProtocolType_currentIndexChanged(int index);
    void on_m_btnOK_clicked();
    void on_m_btnCancel_clicked();

    // The password leaves the widgets when the dialog closes: the record is
    // the only place that keeps it.
    void done(int result) override;

private:
    void FillCombos();
    bool CheckInput();
    void StoreInput();

    const QList<RemoteDeviceRecord>* m_pDevices = nullptr;
    RemoteDeviceRecord m_device{};
};
