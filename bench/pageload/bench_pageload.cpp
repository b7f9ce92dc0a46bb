// page_load.ms: median time from ShowKapSettingWidget to the test page's load
// having completed (its StartVideo ran), against the emulated device without
// delays. page_load.ratio_to_form_load: that time over the median time that
// QUiLoader alone takes to build the same page form (page_load.form_load_ms).
#include "BenchSupport.h"
#include "EmulatedDeviceControl.h"
#include "KapMessage.h"
#include "KapPageMaker.h"
#include "QKapSettingWidget.h"
#include "QTestConfigPage.h"
#include "zqnetsdk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUiLoader>
#include <algorithm>
#include <cstdio>
#include <vector>

using BenchSupport::envOr;
using BenchSupport::login;
using BenchSupport::median;

int main(int argc, char** argv)
{
    // Must come before QApplication, which chooses its platform plugin when constructed. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString styleDir = envOr("KAP_STYLE_DIR", KAP_SOURCE_STYLE_DIR);
    const QString devicesDir = envOr("KAP_DEVICES_DIR", KAP_SOURCE_DEVICES_DIR);
    const QString formsDir = QStringLiteral(KAP_TEST_FORMS_DIR);
    ZQEmu_SetDevicesDir(devicesDir.toStdString());
    const long long handle = login(devicesDir, "general");
    if (!handle) {
        std::fprintf(stderr, "bench_pageload: cannot log in to the emulated device\n");
        return 1;
    }
    // Messages would open modal boxes; none is expected, count them instead.
    int messages = 0;
    SetKapMessageRecorder([&](const KapMessageRecord&) { ++messages; });


    QTestConfigPage* page = nullptr;
    // Remembers the newest page so that the wait loop can look into its recorded calls.
    SetKapPageMaker(KapConfigPlatePic, [&](QWidget* parent) -> QIKapBaseConfigWidget* {
        page = new QTestConfigPage(parent, formsDir);
        return page;
    });
    QKapSettingWidget widget;
    widget.resize(800, 600);
    widget.SetViewStyle(styleDir, QStringLiteral("KapSetting.qss"));
    widget.show();

    const int runs = 40;
    long long ids[1] = {1};
    std::vector<double> pageTimes;
    for (int i = 0; i < runs + 3; ++i) {
        // Without this reset the loop below could see the previous page, whose StartVideo is
        // already recorded, and end at once.
        page = nullptr;
        QElapsedTimer timer;
        timer.start();
        widget.ShowKapSettingWidget(long(handle), KapConfigPlatePic, 0, ids, 1);
        // Turns the event loop without sleeping, so queued work of the load is handled here and
        // the end is noticed within one turn. Ten seconds or a single message gives up.
        while (!(page && page->m_calls.contains(QStringLiteral("StartVideo")))) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (timer.elapsed() > 10000 || messages) {
                std::fprintf(stderr, "bench_pageload: the page did not load\n");
                return 1;
            }
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        // 43 loads are made and the last 40 kept, so median() averages the 20th and 21st of the
        // sorted times.
        if (i >= 3)   // the first runs warm caches and the thread pool
            pageTimes.push_back(ms);
    }

    std::vector<double> formTimes;
    for (int i = 0; i < runs + 3; ++i) {
        // A fresh parent for each build, made before the timer starts and destroyed with its form
        // after the time is taken, so neither counts.
        QWidget parent;
        QElapsedTimer timer;
        timer.start();
        // Creating the loader and opening the file are part of the timed build, repeated each
        // time.
        QUiLoader loader;
        QFile file(formsDir + QStringLiteral("/QTestConfigPage.ui"));
        file.open(QIODevice::ReadOnly);
        QWidget* form = loader.load(&file, &parent);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!form)
            return 1;
        if (i >= 3)
            formTimes.push_back(ms);
    }

    // The play region is closed while the session is still logged in. The page maker and recorder
    // are then replaced by empty ones, because their lambdas refer to local variables of main.
    widget.CloseKapPlayRegion();
    SetKapPageMaker(KapConfigPlatePic, {});
    SetKapMessageRecorder({});
    const double pageMs = median(pageTimes);
    const double formMs = median(formTimes);
    std::printf("page_load.ms: %.3f ms\n", pageMs);
    // Prints 0.00 instead of dividing by zero. As an example, 30 ms for the page and 12 ms for the
    // form give 2.50.
    std::printf("page_load.ratio_to_form_load: %.2f\n", formMs > 0 ? pageMs / formMs : 0.0);
    std::printf("page_load.form_load_ms: %.3f ms\n", formMs);
    ZQNet_Logout(handle);
    return 0;
}
