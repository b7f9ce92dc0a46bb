// Figures per configuration page, against the emulated device without delays:
//   page_open.<page>.ms: median time from ShowKapSettingWidget to the page
//     shown with its rules and live video started;
//   page_open.<page>.ratio_to_styled_form: that time over the median time of
//     building, styling and painting the page's forms alone with the same
//     rules in its table (page_open.<page>.styled_form_ms);
//   page_memory.<page>.kb: heap the open page holds (allocated bytes in use
//     with the page open, less those without a page; the emulated device runs
//     in this process and keeps the encoder of a channel it has streamed while
//     it lives, so that device memory is in both states, not in the figure);
//   page_save.<page>.ms: median time of an Apply (check, pack, write, reply).
// Each page adds a function below and its call in main.
#include "BenchSupport.h"
#include "EmulatedDeviceControl.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QKapConfigWidget.h"
#include "QKapSettingWidget.h"
#include "QKapUiLoader.h"
#include "QNormalConfigWidget.h"
#include "QRuleItemWidget.h"
#include "QStyleSheetReader.h"
#include "zqnetsdk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {
using BenchSupport::envOr;
using BenchSupport::login;
using BenchSupport::median;


double heapKb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

bool waitFor(const std::function<bool()>& done, int* messages)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > 20000 || *messages)
            return false;
    }
    return true;
}

// The general page with 32 rules of the profile's kinds.
int benchGeneral(long long handle, const QString& styleDir, int* messages)
{
    constexpr int kRules = 32;
    std::string text;
    if (!ZQEmu_GetText(handle, ZQEmuText::Config, "VideoAnalyseRule", 0, &text))
        return 1;
    const QJsonArray kinds = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object()
                                 .value(QStringLiteral("rules")).toArray();
    QJsonArray rules;
    for (int i = 0; i < kRules; ++i) {
        QJsonObject rule = kinds.at(i % kinds.size()).toObject();
        rule.insert(QStringLiteral("name"), QStringLiteral("Rule%1").arg(i + 1));
        rules.append(rule);
    }
    QJsonObject root;
    root.insert(QStringLiteral("rules"), rules);
    if (!ZQEmu_SetText(handle, ZQEmuText::Config, "VideoAnalyseRule", 0,
                       QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString()))
        return 1;

    QKapSettingWidget widget;
    widget.resize(1280, 860);
    widget.SetViewStyle(styleDir, QStringLiteral("KapSetting.qss"));
    widget.show();
    long long ids[4] = {1, 2, 3, 4};
    auto openedPage = [&widget]() -> QKapConfigWidget* {
        QKapConfigWidget* page = widget.findChild<QKapConfigWidget*>();
        return page && page->isVisible() && page->NormalPage()->RuleTable()->RowCount() == kRules ? page : nullptr;
    };
    auto noPage = [&widget] { return widget.findChild<QKapConfigWidget*>() == nullptr; };

    const int runs = 20;
    std::vector<double> openTimes;
    double heapWithout = 0.0;
    double heapWith = 0.0;
    for (int i = 0; i < runs + 2; ++i) {
        // A type without a page first: the previous page goes.
        widget.ShowKapSettingWidget(long(handle), KapConfigType(3), 0, ids, 4);
        if (!waitFor(noPage, messages))
            return 1;
        // The emulated device logs every call it serves (for tests); that log
        // is the device's memory, not the page's.
        ZQEmu_ClearCallLog();
        heapWithout = heapKb();
        QElapsedTimer timer;
        timer.start();
        widget.ShowKapSettingWidget(long(handle), KapConfigType(1), 0, ids, 4);
        if (!waitFor([&] { return openedPage() != nullptr; }, messages))
            return 1;
        openedPage()->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        heapWith = heapKb();
        if (i >= 2)   // the first runs warm caches and the thread pool
            openTimes.push_back(ms);
    }

    QKapConfigWidget* page = openedPage();
    std::vector<double> saveTimes;
    int saved = 0;
    SetKapMessageRecorder([&](const KapMessageRecord& r) {
        if (r.text == QLatin1String("Save Success!"))
            ++saved;
        else
            ++*messages;
    });
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        page->on_m_btnApply_clicked();
        saveTimes.push_back(timer.nsecsElapsed() / 1e6);
    }
    SetKapMessageRecorder([messages](const KapMessageRecord&) { ++*messages; });
    if (saved != runs || *messages)
        return 1;
    widget.CloseKapPlayRegion();

    // The floor: the same forms built, styled and painted with the same rows.
    QStyleSheetReader reader;
    reader.Load(styleDir + QStringLiteral("/KapSetting.qss"));
    QString sheet = reader.GetStyle(QStringLiteral("KapConfig"));
    if (sheet.contains(QRegularExpression(QStringLiteral("%[0-9]"))))
        sheet = sheet.arg(styleDir, 0, QLatin1Char(' '));
    std::vector<double> formTimes;
    for (int i = 0; i < runs + 2; ++i) {
        QWidget parent;
        parent.resize(1280, 860);
        QElapsedTimer timer;
        timer.start();
        QKapUiLoader loader;
        loader.SetUiPath(styleDir);
        QWidget* form = loader.LoadUi(QStringLiteral("QKapConfigWidget.ui"), &parent);
        if (!form)
            return 1;
        form->resize(parent.size());
        parent.setStyleSheet(sheet);
        // All of the forms, as before tabs joined when first chosen.
        for (QNormalConfigWidget* normal : form->findChildren<QNormalConfigWidget*>())
            normal->JoinLateTabs();
        auto* table = form->findChild<QTableWidget*>(QStringLiteral("m_tblRulesWidget"));
        for (int r = 0; r < kRules; ++r) {
            table->insertRow(r);
            auto* row = new QRuleItemWidget(table);
            row->SetRuleName(QStringLiteral("Rule%1").arg(r + 1));
            table->setCellWidget(r, 0, row);
        }
        parent.show();
        parent.repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        if (i >= 2)
            formTimes.push_back(ms);
    }

    const double openMs = median(openTimes);
    const double formMs = median(formTimes);
    std::printf("page_open.general.ms: %.3f ms\n", openMs);
    std::printf("page_open.general.ratio_to_styled_form: %.2f\n", formMs > 0 ? openMs / formMs : 0.0);
    std::printf("page_open.general.styled_form_ms: %.3f ms\n", formMs);
    std::printf("page_memory.general.kb: %.0f kB\n", heapWith - heapWithout);
    std::printf("page_save.general.ms: %.3f ms\n", median(saveTimes));
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString styleDir = envOr("KAP_STYLE_DIR", KAP_SOURCE_STYLE_DIR);
    const QString devicesDir = envOr("KAP_DEVICES_DIR", KAP_SOURCE_DEVICES_DIR);
    ZQEmu_SetDevicesDir(devicesDir.toStdString());
    const long long handle = login(devicesDir, "general");
    if (!handle) {
        std::fprintf(stderr, "bench_pages: cannot log in to the emulated device\n");
        return 1;
    }
    // Messages would open modal boxes; none is expected, count them instead.
    int messages = 0;
    SetKapMessageRecorder([&](const KapMessageRecord&) { ++messages; });
    RegisterKapModuleWidgets();
    const int status = benchGeneral(handle, styleDir, &messages);
    if (status)
        std::fprintf(stderr, "bench_pages: the general page did not open or save (%d messages)\n", messages);
    SetKapMessageRecorder({});
    ZQNet_Logout(handle);
    return status;
}
