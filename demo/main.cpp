// Demo host: logs in to an emulated device and shows the module's setting
// widget for a chosen configuration type and channel.
#include "DemoOptions.h"
#include "DemoWindow.h"

#include "EmulatedDeviceControl.h"
#include "zqnetsdk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// The profile file the emulated device reads for an address: a path as given,
// or a name of the devices directory.
QString profileFile(const QString& device)
{
    if (device.contains(QLatin1Char('/')) || device.endsWith(QLatin1String(".json")))
        return device;
    return QString::fromStdString(ZQEmu_DevicesDir()) + QLatin1Char('/') + device + QStringLiteral(".json");
}

QByteArray loginErrorText(int error, const QString& device)
{
    switch (error) {
    case ZQNET_ERROR_PASSWORD: return "wrong user name or password";
    case ZQNET_ERROR_NO_DEVICE:
        if (QFileInfo(profileFile(device)).isFile())
            return "'" + QFile::encodeName(profileFile(device))
                + "' is not a device profile (a device profile has an \"identity\")";
        return "no such device profile: " + QFile::encodeName(profileFile(device)) + " does not exist";
    case ZQNET_ERROR_TIMEOUT: return "the device did not answer";
    default: return "the device refused the login";
    }
}

// The factory password of an emulated device: the "login" section of its
// profile, used when neither --password-file nor KAP_DEMO_PASSWORD gives one.
QString factoryPassword(const QString& device)
{
    QFile file(profileFile(device));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QJsonObject login =
        QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("login")).toObject();
    return login.value(QLatin1String("password")).toString();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kapdemo"));

    DemoOptions options;
    QString error;
    if (!options.parse(app, &error)) {
        std::fprintf(stderr, "kapdemo: %s\n", qPrintable(error));
        return 2;
    }
    if (!options.stateDir.isEmpty()) {
        QDir().mkpath(options.stateDir);
        ZQEmu_SetStateDir(QDir(options.stateDir).absolutePath().toStdString());
    }

    const QByteArray password =
        (options.password.isEmpty() ? factoryPassword(options.device) : options.password).toUtf8();
    int loginError = 0;
    const ZQHandle login = ZQNet_Login(options.device.toUtf8().constData(), 37777,
                                       options.user.toUtf8().constData(), password.constData(), &loginError);
    if (login <= 0) {
        std::fprintf(stderr, "kapdemo: login to '%s' failed: %s (error %d)\n",
                     qPrintable(options.device), loginErrorText(loginError, options.device).constData(), loginError);
        return 1;
    }

    int status = 0;
    {
        DemoWindow window(options, long(login));
        window.show();
        if (options.ruleDialog)
            QTimer::singleShot(0, &window, [&] { window.openRuleDialog(options.channel); });
        if (options.channels)
            QTimer::singleShot(0, &window, [&] { window.openChannelsConfiguration(); });
        else if (options.configType >= 0)
            QTimer::singleShot(0, &window, [&] { window.openConfiguration(options.configType, options.channel); });

        int waited = 0;   // outlives the polling timer, which runs inside exec()
        if (!options.screenshot.isEmpty()) {
            // Wait for the page (and the live view, if any) before the picture.
            auto* poll = new QTimer(&window);
            QObject::connect(poll, &QTimer::timeout, &window, [&, poll] {
                waited += 100;
                if (waited < options.screenshotDelayMs || (!window.liveViewHasVideo() && waited < 15000))
                    return;
                poll->stop();
                if (!window.saveScreenshot(options.screenshot)) {
                    std::fprintf(stderr, "kapdemo: cannot write %s\n", qPrintable(options.screenshot));
                    status = 1;
                }
                QApplication::quit();
            });
            poll->start(100);
        }
        const int rc = QApplication::exec();
        if (status == 0)
            status = rc;
    }
    ZQNet_Logout(login);
    return status;
}
