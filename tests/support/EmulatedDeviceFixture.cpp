#include "EmulatedDeviceFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

EmulatedDeviceFixture::EmulatedDeviceFixture(const QString& profile, double timeScale)
    : m_profile(profile), m_previousScale(ZQEmu_TimeScale())
{
    ZQEmu_ClearFaults();
    ZQEmu_ClearCallLog();
    ZQEmu_SetTimeScale(timeScale);
    ZQEmu_SetStateDir(m_stateDir.path().toStdString());
    Relogin();
}

EmulatedDeviceFixture::~EmulatedDeviceFixture()
{
    Logout();
    ZQEmu_ClearFaults();
    ZQEmu_ClearCallLog();
    ZQEmu_SetStateDir(std::string());
    ZQEmu_SetTimeScale(m_previousScale);
}

std::unique_ptr<EmulatedDeviceFixture> EmulatedDeviceFixture::WithMethodReply(const QString& profile,
                                                                              const QString& method,
                                                                              const QString& reply,
                                                                              const QTemporaryDir& dir)
{
    const QString file = profile + QStringLiteral(".json");
    QFile source(QString::fromStdString(ZQEmu_DevicesDir()) + QLatin1Char('/') + file);
    if (!source.open(QIODevice::ReadOnly))
        return nullptr;
    QJsonObject object = QJsonDocument::fromJson(source.readAll()).object();
    QJsonObject methods = object.value("methods").toObject();
    methods.insert(method, reply);
    object.insert("methods", methods);
    QFile copy(dir.filePath(file));
    if (!copy.open(QIODevice::WriteOnly))
        return nullptr;
    copy.write(QJsonDocument(object).toJson());
    copy.close();
    const std::string previous = ZQEmu_DevicesDir();
    ZQEmu_SetDevicesDir(dir.path().toStdString());
    auto device = std::make_unique<EmulatedDeviceFixture>(profile);
    ZQEmu_SetDevicesDir(previous);
    return device;
}

bool EmulatedDeviceFixture::ProfileCredentials(const QString& profile, QString* user,
                                               QString* password)
{
    QString path = profile;
    if (!path.contains(QLatin1Char('/')) && !path.endsWith(QLatin1String(".json")))
        path = QString::fromStdString(ZQEmu_DevicesDir()) + QLatin1Char('/') + profile
               + QLatin1String(".json");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject login =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("login")).toObject();
    *user = login.value(QLatin1String("user")).toString();
    *password = login.value(QLatin1String("password")).toString();
    return true;
}

bool EmulatedDeviceFixture::Relogin()
{
    Logout();
    QString user, password;
    if (!ProfileCredentials(m_profile, &user, &password))
        return false;
    int error = 0;
    m_login = long(ZQNet_Login(m_profile.toUtf8().constData(), 37777, user.toUtf8().constData(),
                               password.toUtf8().constData(), &error));
    return m_login != 0;
}

void EmulatedDeviceFixture::Logout()
{
    if (m_login != 0)
        ZQNet_Logout(m_login);
    m_login = 0;
}

void EmulatedDeviceFixture::AddFault(ZQEmuFunction function, ZQEmuFaultKind kind,
                                     const QString& name, int times, int value)
{
    ZQEmuFault fault;
    fault.function = function;
    fault.kind = kind;
    fault.name = name.toStdString();
    fault.times = times;
    fault.value = value;
    ZQEmu_AddFault(fault);
}

void EmulatedDeviceFixture::ClearFaults()
{
    ZQEmu_ClearFaults();
}

std::vector<ZQEmuCall> EmulatedDeviceFixture::Calls(ZQEmuFunction function) const
{
    std::vector<ZQEmuCall> calls = ZQEmu_CallLog();
    if (function == ZQEmuFunction::Any)
        return calls;
    std::vector<ZQEmuCall> matching;
    for (const ZQEmuCall& c : calls) {
        if (c.function == function)
            matching.push_back(c);
    }
    return matching;
}

void EmulatedDeviceFixture::ClearCalls()
{
    ZQEmu_ClearCallLog();
}

QString EmulatedDeviceFixture::ConfigText(const QString& name, int channel) const
{
    std::string text;
    if (!ZQEmu_GetText(m_login, ZQEmuText::Config, name.toStdString(), channel, &text))
        return QString();
    return QString::fromStdString(text);
}

bool EmulatedDeviceFixture::SetConfigText(const QString& name, int channel, const QString& text)
{
    return ZQEmu_SetText(m_login, ZQEmuText::Config, name.toStdString(), channel, text.toStdString());
}

QString EmulatedDeviceFixture::CapsText(const QString& name, int channel) const
{
    std::string text;
    if (!ZQEmu_GetText(m_login, ZQEmuText::Caps, name.toStdString(), channel, &text))
        return QString();
    return QString::fromStdString(text);
}

bool EmulatedDeviceFixture::SetCapsText(const QString& name, int channel, const QString& text)
{
    return ZQEmu_SetText(m_login, ZQEmuText::Caps, name.toStdString(), channel, text.toStdString());
}
