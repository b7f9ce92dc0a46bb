// A logged-in emulated device for tests: logs in to a named profile with the
// profile's credentials, gives the device a temporary state directory, runs
// device waits at a small time scale, and offers the fault plan and the call
// log. The destructor logs out and clears the plan, the log and the state dir.
#pragma once

#include "EmulatedDeviceControl.h"
#include "ZQNetRecords.h"
#include "zqnetsdk.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class EmulatedDeviceFixture
{
public:
    explicit EmulatedDeviceFixture(const QString& profile = QStringLiteral("general"),
                                   double timeScale = 0.01);
    ~EmulatedDeviceFixture();

    EmulatedDeviceFixture(const EmulatedDeviceFixture&) = delete;
    EmulatedDeviceFixture& operator=(const EmulatedDeviceFixture&) = delete;

    bool IsLoggedIn() const { return m_login != 0; }
    long Login() const { return m_login; }
    QString Profile() const { return m_profile; }
    QString StateDir() const { return m_stateDir.path(); }

    // Logs out and in again: the device restarts from its profile and its state.
    bool Relogin();
    void Logout();

    // --- fault plan ------------------------------------------------------------
    void AddFault(ZQEmuFunction function, ZQEmuFaultKind kind, const QString& name = QString(),
                  int times = 1, int value = 0);
    void ClearFaults();

    // --- call log (of every handle) ---------------------------------------------
    std::vector<ZQEmuCall> Calls(ZQEmuFunction function = ZQEmuFunction::Any) const;
    void ClearCalls();

    // --- device state --------------------------------------------------------------
    QString ConfigText(const QString& name, int channel) const;
    bool SetConfigText(const QString& name, int channel, const QString& text);
    QString CapsText(const QString& name, int channel) const;
    bool SetCapsText(const QString& name, int channel, const QString& text);

    // Credentials of a profile of the devices directory (empty when unknown).
    static bool ProfileCredentials(const QString& profile, QString* user, QString* password);

    // A device on a copy of the profile (written into dir, which must outlive
    // it) whose analyse method gives that reply; null when the copy fails.
    static std::unique_ptr<EmulatedDeviceFixture> WithMethodReply(const QString& profile, const QString& method,
                                                                  const QString& reply, const QTemporaryDir& dir);

private:
    QString m_profile;
    QTemporaryDir m_stateDir;
    double m_previousScale = 1.0;
    long m_login = 0;
};
