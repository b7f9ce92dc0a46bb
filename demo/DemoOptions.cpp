#include "DemoOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

bool DemoOptions::parse(const QCoreApplication& app, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Demo host of the analytics settings module, against an emulated device."));
    parser.addHelpOption();
    const QCommandLineOption deviceOpt(QStringLiteral("device"),
        QStringLiteral("Emulated device profile name or file (default: general)."), QStringLiteral("profile"));
    const QCommandLineOption userOpt(QStringLiteral("user"),
        QStringLiteral("Login user (default: admin)."), QStringLiteral("name"));
    const QCommandLineOption passwordOpt(QStringLiteral("password-file"),
        QStringLiteral("File whose first line is the login password (default: $KAP_DEMO_PASSWORD, "
                       "else the profile's factory password)."),
        QStringLiteral("file"));
    const QCommandLineOption stateOpt(QStringLiteral("state"),
        QStringLiteral("Directory that keeps the device's configuration between runs."), QStringLiteral("dir"));
    const QCommandLineOption styleOpt(QStringLiteral("style-dir"),
        QStringLiteral("Style directory (forms, style file, pictures)."), QStringLiteral("dir"));
    const QCommandLineOption typeOpt(QStringLiteral("type"),
        QStringLiteral("Configuration type to open at start (default 1: general analytics; 20: network camera; 0: detect; -1: none)."), QStringLiteral("n"));
    const QCommandLineOption channelOpt(QStringLiteral("channel"),
        QStringLiteral("Channel to configure (default 0)."), QStringLiteral("n"));
    const QCommandLineOption liveOpt(QStringLiteral("live"), QStringLiteral("Show a live view of the channel."));
    const QCommandLineOption ruleOpt(QStringLiteral("rule-dialog"),
        QStringLiteral("Open the rule dialog on a sample rule."));
    const QCommandLineOption channelsOpt(QStringLiteral("channels"),
        QStringLiteral("Show the channel analysis widget instead of the setting widget (--type is ignored)."));
    const QCommandLineOption modulePageOpt(QStringLiteral("module-page"),
        QStringLiteral("Type 15 opens the module's own smart network camera page (from its page factory) "
                       "instead of the device-config library's."));
    const QCommandLineOption platformOpt(QStringLiteral("video-platform"),
        QStringLiteral("With --channels: hand the channel widget the login of this video platform profile."),
        QStringLiteral("profile"));
    const QCommandLineOption shotOpt(QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the window once the page has loaded, then exit."), QStringLiteral("file"));
    const QCommandLineOption delayOpt(QStringLiteral("screenshot-delay"),
        QStringLiteral("Milliseconds to wait after loading before the picture (default 1500)."), QStringLiteral("ms"));
    parser.addOptions({deviceOpt, userOpt, passwordOpt, stateOpt, styleOpt, typeOpt, channelOpt, liveOpt,
                       ruleOpt, channelsOpt, platformOpt, modulePageOpt, shotOpt, delayOpt});
    parser.process(app);

    if (parser.isSet(deviceOpt)) device = parser.value(deviceOpt);
    if (parser.isSet(userOpt)) user = parser.value(userOpt);
    if (parser.isSet(passwordOpt)) {
        QFile file(parser.value(passwordOpt));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the password file %1").arg(file.fileName());
            return false;
        }
        const QByteArray line = file.readLine();
        password = QString::fromUtf8(line.endsWith('\n') ? line.chopped(1) : line);
        if (password.endsWith(QLatin1Char('\r')))
            password.chop(1);
    } else {
        password = qEnvironmentVariable("KAP_DEMO_PASSWORD");
    }
    stateDir = parser.value(stateOpt);
    styleDir = parser.isSet(styleOpt) ? parser.value(styleOpt) : QStringLiteral(KAP_SOURCE_STYLE_DIR);
    live = parser.isSet(liveOpt);
    ruleDialog = parser.isSet(ruleOpt);
    channels = parser.isSet(channelsOpt);
    platform = parser.value(platformOpt);
    modulePage = parser.isSet(modulePageOpt);
    screenshot = parser.value(shotOpt);
    bool ok = true;
    if (parser.isSet(typeOpt)) {
        configType = parser.value(typeOpt).toInt(&ok);
        if (!ok) { *error = QStringLiteral("--type needs a number"); return false; }
    }
    if (parser.isSet(channelOpt)) {
        channel = parser.value(channelOpt).toInt(&ok);
        if (!ok || channel < 0) { *error = QStringLiteral("--channel needs a channel number"); return false; }
    }
    if (parser.isSet(delayOpt)) {
        screenshotDelayMs = parser.value(delayOpt).toInt(&ok);
        if (!ok || screenshotDelayMs < 0) { *error = QStringLiteral("--screenshot-delay needs milliseconds"); return false; }
    }
    styleDir = QDir(styleDir).absolutePath();
    return true;
}
