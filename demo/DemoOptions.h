// Command line of the demo host.
#pragma once

#include <QString>

class QCoreApplication;

struct DemoOptions {
    QString device = QStringLiteral("general");   // emulated device profile or profile path
    QString user = QStringLiteral("admin");
    // Never taken from the command line (other users can read it there):
    // the first line of --password-file, else $KAP_DEMO_PASSWORD, else empty
    // (the host then uses the profile's factory password).
    QString password;
    QString stateDir;                             // keeps the device's configuration between runs
    QString styleDir;                             // forms, style file and pictures
    int configType = 1;                           // page to open at start (-1: none)
    int channel = 0;
    bool live = false;                            // show a live view of the channel
    bool ruleDialog = false;                      // open the rule dialog on a sample rule
    bool channels = false;                        // show the channel analysis widget instead
    bool modulePage = false;                      // type 15: the module's own smart camera page
    // Video platform profile whose login the channel widget gets (empty: none).
    // Its password comes from $KAP_DEMO_PLATFORM_PASSWORD, else the platform's
    // factory password.
    QString platform;
    QString screenshot;                           // save a picture of the window and exit
    int screenshotDelayMs = 1500;

    // Parses the application's arguments; on a usage error prints it and
    // returns false.
    bool parse(const QCoreApplication& app, QString* error);
};
