// Figures per configuration page, named by its configuration type number
// (one row of kPages each), against the emulated device of the page's profile:
//   page_open.<type>.ms: median time from ShowKapSettingWidget to the page
//     shown with its content and live video started, without device delays;
//   page_open.<type>.ratio_to_styled_form: that time over the median time of
//     building, styling and painting the page's forms alone, with as many
//     rule rows in its rule table as the open page shows
//     (page_open.<type>.styled_form_ms), built once before each open so that
//     both see the same state of the machine;
//   page_memory.<type>.kb: heap the open page holds (allocated bytes in use
//     with the page open, less those without a page; the emulated device runs
//     in this process and keeps the encoder of a channel it has streamed while
//     it lives, so that device memory is in both states, not in the figure);
//   page_memory.<type>.styled_form_kb: heap its forms hold alone, built,
//     styled and painted as for the floor above (the last such build);
//   page_memory.<type>.video_kb: heap its live videos hold once frames flow
//     (given back when they stop: players, decoded and composed frames); the
//     figure above is taken as the page has opened, mostly before the first
//     frames, so it holds little of this;
//   page_load.<type>.gui_stall_max_ms: the longest time the GUI thread leaves
//     a request unanswered from ShowKapSettingWidget until the page has loaded
//     and painted, while every device call that has a wait time answers after
//     200 ms (median over three loads of each load's longest stall);
//   page_load.<type>.gui_thread_calls: device calls made on the GUI thread
//     during such a load (each one a stall of its answer's time).
// The general page (type 1) keeps its figures under the name "general" too,
// with page_save.general.ms: median time of an Apply (check, pack, write, reply).
// A new page joins with one row of kPages.
#include "BenchSupport.h"
#include "EmulatedDeviceControl.h"
#include "GuiStallProbe.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QIKapBaseConfigWidget.h"
#include "QKapSettingWidget.h"
#include "QKapUiLoader.h"
#include "QNormalConfigWidget.h"
#include "QRuleItemWidget.h"
#include "QStyleSheetReader.h"
#include "zqnetsdk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStringList>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {
using BenchSupport::envOr;
using BenchSupport::login;
using BenchSupport::median;

// One page: its type, the profile that serves it, its top form and style group.
struct PageRow {
    int type;
    const char* profile;
    const char* form;
    const char* styleKey;
    int streams;                               // live videos the loaded page plays
    std::function<bool(long long)> prepare;    // device content set before the runs
    const char* alias;                         // a second name of its figures, or null
};

bool withGeneralRules(long long handle);

const PageRow kPages[] = {
    {1, "general", "QKapConfigWidget.ui", "KapConfig", 1, withGeneralRules, "general"},
    {7, "masterslave", "QKapMasterSlaveConfigWidget.ui", "KapMasterSlaveConfig", 2, {}, nullptr},
    {8, "plate", "QKapPlateConfigWidget.ui", "KapPlateConfig", 1, {}, nullptr},
    {9, "plate", "QKapPlatePicConfigWidget.ui", "KapPlatePicConfig", 0, {}, nullptr},
    {10, "traffic", "QKapTrafficEventConfigWidget.ui", "KapTrafficEventConfig", 1, {}, nullptr},
    {11, "multiscene", "QKapMultiSceneTrafficEventConfigWidget.ui", "KapMultiSceneTrafficEventConfig", 1, {}, nullptr},
    {4, "intellitrack-dome", "QKapIntelliTrackSDConfigWidget.ui", "KapIntelliTrackSDConfig", 1, {}, nullptr},
    {12, "masterslave-traffic", "QKapMasterSlaveTrafficEventConfigWidget.ui", "KapMasterSlaveTrafficEventConfig", 2,
     {}, nullptr},
    {14, "intellitrack", "QKapIntelliTrackTrafficEventConfigWidget.ui", "KapIntelliTrackTrafficEventConfig", 1, {},
     nullptr},
    {18, "atm", "QKapConfigWidget.ui", "KapConfig", 1, {}, nullptr},
    {2, "face", "QKapFaceConfigWidget.ui", "KapFaceConfig", 1, {}, nullptr},
    {16, "face", "QKapFaceDetectionConfigWidget.ui", "KapFaceConfig", 1, {}, nullptr},
    {17, "face", "QKapFaceRecognitionConfigWidget.ui", "KapFaceConfig", 0, {}, nullptr},
    {13, "people-counter", "QKapPeopleCounterConfigWidget.ui", "KapPeopleCounterConfig", 1, {}, nullptr},
    {15, "smartipc", "QKapSmartIPCConfigWidget.ui", "KapSmartIPCConfig", 1, {}, nullptr},
};

constexpr int kRuns = 20;
constexpr int kWarmRuns = 2;      // the first runs warm caches and the thread pool
constexpr int kStallLoads = 3;
constexpr int kDeviceDelayMs = 200;
constexpr int kTypeWithoutPage = 3;
const QSize kWindowSize(1280, 860);

struct Context {
    QString styleDir;
    QString devicesDir;
    int messages = 0;
};

double heapKb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

bool waitFor(const std::function<bool()>& done, const int* messages, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (timer.elapsed() > timeoutMs || *messages)
            return false;
    }
    return true;
}

void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The general page with 32 rules of the profile's kinds.
bool withGeneralRules(long long handle)
{
    constexpr int kRules = 32;
    std::string text;
    if (!ZQEmu_GetText(handle, ZQEmuText::Config, "VideoAnalyseRule", 0, &text))
        return false;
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
    return ZQEmu_SetText(handle, ZQEmuText::Config, "VideoAnalyseRule", 0,
                         QJsonDocument(root).toJson(QJsonDocument::Compact).toStdString());
}

QString styleSheetOf(const QString& styleDir, const char* key)
{
    QStyleSheetReader reader;
    reader.Load(styleDir + QStringLiteral("/KapSetting.qss"));
    QString sheet = reader.GetStyle(QLatin1String(key));
    if (sheet.contains(QRegularExpression(QStringLiteral("%[0-9]"))))
        sheet = sheet.arg(styleDir, 0, QLatin1Char(' '));
    return sheet;
}

// The exported widget with one page at a time, against one login.
class PageHost
{
public:
    PageHost(long long handle, const PageRow& row, Context* context)
        : m_handle(handle), m_row(row), m_context(context)
    {
        m_widget.resize(kWindowSize);
        // The smart network camera type opens the module's own page.
        m_widget.SetModulePageForType(KapConfigSmartIPC, true);
        m_widget.SetViewStyle(context->styleDir, QStringLiteral("KapSetting.qss"));
        m_widget.show();
        m_area = m_widget.findChild<QWidget*>(QStringLiteral("m_kapConfigPage"));
        m_stack = m_widget.findChild<QStackedWidget*>(QStringLiteral("m_kapStackedWidget"));
    }
    ~PageHost() { m_widget.CloseKapPlayRegion(); }

    // The page is a child of the widget's page area (searched without walking
    // the whole tree: the waits below ask for it at every turn).
    QIKapBaseConfigWidget* Page() const
    {
        return m_area ? m_area->findChild<QIKapBaseConfigWidget*>(QString(), Qt::FindDirectChildrenOnly)
                      : nullptr;
    }

    // A type without a page first: the previous page goes, with its videos,
    // and the widget has handled the request (its device query ended and the
    // page area is shown again), so that no task of it is left to wait for.
    bool Clear()
    {
        m_widget.ShowKapSettingWidget(long(m_handle), KapConfigType(kTypeWithoutPage), 0, m_ids, 4);
        return waitFor([this] {
            return m_stack && m_stack->currentWidget() == m_area && !Page() && ZQEmu_RunningStreams() == 0;
        }, &m_context->messages);
    }

    // Heap given back when the page's videos stop (their players go), after
    // half a second of frames.
    double VideoKb()
    {
        spin(500);
        const double playing = heapKb();
        m_widget.CloseKapVideo();
        spin(100);
        return playing - heapKb();
    }

    void Open() { m_widget.ShowKapSettingWidget(long(m_handle), KapConfigType(m_row.type), 0, m_ids, 4); }

    // The load has ended: its show step enabled the page's controls (Apply
    // among them, disabled while loading) and started the videos.
    // steps (optional): when the page was first seen and when its load task
    // was first seen ended, in ms of the timer.
    bool WaitLoaded(int timeoutMs = 20000, const QElapsedTimer* timer = nullptr, double* steps = nullptr)
    {
        return waitFor([this, timer, steps] {
            QIKapBaseConfigWidget* page = Page();
            if (steps && page && steps[0] < 0)
                steps[0] = timer->nsecsElapsed() / 1e6;
            if (!page || !page->isVisible() || page->IsLoadRunning())
                return false;
            if (steps && steps[1] < 0)
                steps[1] = timer->nsecsElapsed() / 1e6;
            if (!m_apply || !page->isAncestorOf(m_apply))
                m_apply = page->findChild<QPushButton*>(QStringLiteral("m_btnApply"));
            return m_apply && m_apply->isEnabled() && ZQEmu_RunningStreams() >= m_row.streams;
        }, &m_context->messages, timeoutMs);
    }

private:
    long long m_handle;
    const PageRow& m_row;
    Context* m_context;
    // Host ids 0: the plate page hands the host's id of its channel to its
    // video operator as the address of a host player.
    long long m_ids[4] = {0, 0, 0, 0};
    QKapSettingWidget m_widget;
    QWidget* m_area = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPointer<QPushButton> m_apply;
};

// The floor: the page's forms built, styled and painted alone, every form
// of them (tabs joined as if each had been chosen), with the same rule rows.
// They are built into a window already shown and on screen, as a page is
// built into the exported widget: a window not yet exposed paints nothing.
// One build, timed (ms) and its heap (kb).
bool buildStyledForm(const PageRow& row, const QString& styleDir, const QString& sheet, int ruleRows, double* ms,
                     double* kb, const int* messages)
{
    QWidget parent;
    parent.resize(kWindowSize);
    parent.show();
    if (!waitFor([&parent] { return parent.windowHandle() && parent.windowHandle()->isExposed(); }, messages))
        return false;
    const double heapBefore = heapKb();
    QElapsedTimer timer;
    timer.start();
    QKapUiLoader loader;
    loader.SetUiPath(styleDir);
    QWidget* form = loader.LoadUi(QLatin1String(row.form), &parent);
    if (!form)
        return false;
    form->resize(parent.size());
    parent.setStyleSheet(sheet);
    for (QNormalConfigWidget* normal : form->findChildren<QNormalConfigWidget*>())
        normal->JoinLateTabs();
    if (auto* table = form->findChild<QTableWidget*>(QStringLiteral("m_tblRulesWidget"))) {
        for (int r = 0; r < ruleRows; ++r) {
            table->insertRow(r);
            auto* item = new QRuleItemWidget(table);
            item->SetRuleName(QStringLiteral("Rule%1").arg(r + 1));
            table->setCellWidget(r, 0, item);
        }
    }
    form->show();
    parent.repaint();
    *ms = timer.nsecsElapsed() / 1e6;
    *kb = heapKb() - heapBefore;
    return true;
}

struct OpenFigures {
    double ms = 0.0;
    double kb = 0.0;
    double formMs = 0.0;   // the floor, built before each open (the same machine state)
    double formKb = 0.0;   // the last such build
};

bool measureOpen(PageHost& host, const PageRow& row, const QString& styleDir, OpenFigures* figures,
                 const int* messages)
{
    const int type = row.type;
    const QString sheet = styleSheetOf(styleDir, row.styleKey);
    std::vector<double> times;
    std::vector<double> forms;
    std::vector<double> built;
    std::vector<double> loaded;
    std::vector<double> shown;
    double heapWithout = 0.0;
    double heapWith = 0.0;
    int ruleRows = 0;   // those of the last open (the warm runs learn them)
    for (int i = 0; i < kRuns + kWarmRuns; ++i) {
        if (!host.Clear())
            return false;
        // The floor beside each open, with no page and no video, as the open starts.
        double formMs = 0.0;
        if (!buildStyledForm(row, styleDir, sheet, ruleRows, &formMs, &figures->formKb, messages))
            return false;
        // The emulated device logs every call it serves (for tests); that log
        // is the device's memory, not the page's.
        ZQEmu_ClearCallLog();
        heapWithout = heapKb();
        QElapsedTimer timer;
        timer.start();
        host.Open();
        double steps[2] = {-1.0, -1.0};
        if (!host.WaitLoaded(20000, &timer, steps))
            return false;
        const double shownMs = timer.nsecsElapsed() / 1e6;
        host.Page()->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        heapWith = heapKb();
        const auto* table = host.Page()->findChild<QTableWidget*>(QStringLiteral("m_tblRulesWidget"));
        ruleRows = table ? table->rowCount() : 0;
        if (i >= kWarmRuns) {
            times.push_back(ms);
            forms.push_back(formMs);
            built.push_back(steps[0]);
            loaded.push_back(steps[1]);
            shown.push_back(shownMs);
        }
    }
    figures->ms = median(times);
    figures->formMs = median(forms);
    figures->kb = heapWith - heapWithout;
    if (!qEnvironmentVariableIsEmpty("KAP_BENCH_DETAIL")) {
        // The widget's own steps around a page: a request of a type without one.
        std::vector<double> requests;
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer timer;
            timer.start();
            if (!host.Clear())
                return false;
            requests.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::fprintf(stderr, "page_open.%d: medians: page built %.1f ms, load task ended %.1f ms, "
                             "shown %.1f ms, painted %.1f ms; a request without a page %.1f ms\n",
                     type, median(built), median(loaded), median(shown), figures->ms, median(requests));
        host.Open();
        if (!host.WaitLoaded())
            return false;
    }
    return !*messages;
}

// Apply with no edit, as often as the open runs.
bool measureSave(QIKapBaseConfigWidget* page, double* ms, int* messages)
{
    std::vector<double> times;
    int saved = 0;
    SetKapMessageRecorder([&](const KapMessageRecord& r) {
        if (r.text == QLatin1String("Save Success!"))
            ++saved;
        else
            ++*messages;
    });
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        page->on_m_btnApply_clicked();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    SetKapMessageRecorder([messages](const KapMessageRecord&) { ++*messages; });
    *ms = median(times);
    return saved == kRuns && !*messages;
}

// Every device call that has a wait time answers after the delay. Calls
// without one (real play, PTZ) answer at once: the emulated device fails a
// delayed call whose wait is shorter than the delay.
void addDeviceDelays()
{
    for (ZQEmuFunction function :
         {ZQEmuFunction::QueryCaps, ZQEmuFunction::GetConfig, ZQEmuFunction::SetConfig,
          ZQEmuFunction::QueryIntelliCaps, ZQEmuFunction::AnalyseMethod, ZQEmuFunction::TrackerMethod,
          ZQEmuFunction::ControlDevice, ZQEmuFunction::QueryDevState, ZQEmuFunction::FindFileStart,
          ZQEmuFunction::FindFileCount, ZQEmuFunction::FindFileFetch, ZQEmuFunction::QueryFileList}) {
        ZQEmuFault fault;
        fault.function = function;
        fault.kind = ZQEmuFaultKind::Delay;
        fault.value = kDeviceDelayMs;
        fault.times = ZQEMU_ALWAYS;
        ZQEmu_AddFault(fault);
    }
}

struct StallFigures {
    double maxMs = 0.0;
    int guiCalls = 0;
};

bool measureStall(PageHost& host, int type, StallFigures* figures, const int* messages)
{
    const std::thread::id gui = std::this_thread::get_id();
    const bool detail = !qEnvironmentVariableIsEmpty("KAP_BENCH_DETAIL");
    std::vector<double> stalls;
    int guiCalls = 0;
    GuiStallProbe probe(QCoreApplication::instance());
    for (int i = 0; i < kStallLoads; ++i) {
        if (!host.Clear())
            return false;
        ZQEmu_ClearCallLog();
        addDeviceDelays();
        probe.Start();
        QElapsedTimer timer;
        timer.start();
        host.Open();
        double steps[2] = {-1.0, -1.0};
        const bool loaded = host.WaitLoaded(60000, &timer, steps);
        const double shownMs = timer.nsecsElapsed() / 1e6;
        if (loaded)
            spin(300);   // the loaded page paints
        stalls.push_back(probe.Stop());
        if (detail)
            std::fprintf(stderr, "page_load.%d: longest stall %.1f ms began at %.1f ms; page built %.1f ms, "
                                 "load task ended %.1f ms, shown %.1f ms\n",
                         type, stalls.back(), probe.LongestAtMs(), steps[0], steps[1], shownMs);
        ZQEmu_ClearFaults();
        if (!loaded)
            return false;
        int calls = 0;
        for (const ZQEmuCall& call : ZQEmu_CallLog()) {
            if (call.thread != gui)
                continue;
            ++calls;
            if (detail)
                std::fprintf(stderr, "page_load.%d: GUI thread call %s %s\n", type,
                             ZQEmu_FunctionName(call.function), call.name.c_str());
        }
        guiCalls = std::max(guiCalls, calls);
    }
    figures->maxMs = median(stalls);
    figures->guiCalls = guiCalls;
    return !*messages;
}

void printOpen(const char* name, const OpenFigures& open)
{
    const double formMs = open.formMs;
    std::printf("page_open.%s.ms: %.3f ms\n", name, open.ms);
    std::printf("page_open.%s.ratio_to_styled_form: %.2f\n", name, formMs > 0 ? open.ms / formMs : 0.0);
    std::printf("page_open.%s.styled_form_ms: %.3f ms\n", name, formMs);
    std::printf("page_memory.%s.kb: %.0f kB\n", name, open.kb);
}

// Measures one page; false (with a note) when it did not open, load or save.
bool benchPage(const PageRow& row, Context* context)
{
    const long long handle = login(context->devicesDir, row.profile);
    if (!handle) {
        std::fprintf(stderr, "bench_pages: cannot log in to the emulated device %s\n", row.profile);
        return false;
    }
    bool ok = !row.prepare || row.prepare(handle);
    OpenFigures open;
    StallFigures stall;
    double saveMs = 0.0;
    double videoKb = 0.0;
    const char* failed = ok ? nullptr : "take its content";
    if (ok) {
        PageHost host(handle, row, context);
        if (!measureOpen(host, row, context->styleDir, &open, &context->messages))
            failed = "open";
        else if (row.alias && !measureSave(host.Page(), &saveMs, &context->messages))
            failed = "save";
        if (!failed)
            videoKb = host.VideoKb();
        if (!failed && !measureStall(host, row.type, &stall, &context->messages))
            failed = "load from the slow device";
    }
    ZQNet_Logout(handle);
    if (failed) {
        std::fprintf(stderr, "bench_pages: page %d did not %s (%d messages)\n", row.type, failed,
                     context->messages);
        context->messages = 0;
        return false;
    }
    const QByteArray type = QByteArray::number(row.type);
    printOpen(type.constData(), open);
    std::printf("page_memory.%d.styled_form_kb: %.0f kB\n", row.type, open.formKb);
    std::printf("page_memory.%d.video_kb: %.0f kB\n", row.type, videoKb);
    std::printf("page_load.%d.gui_stall_max_ms: %.1f ms\n", row.type, stall.maxMs);
    std::printf("page_load.%d.gui_thread_calls: %d\n", row.type, stall.guiCalls);
    if (row.alias) {
        printOpen(row.alias, open);
        std::printf("page_save.%s.ms: %.3f ms\n", row.alias, saveMs);
    }
    std::fflush(stdout);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Context context;
    context.styleDir = envOr("KAP_STYLE_DIR", KAP_SOURCE_STYLE_DIR);
    context.devicesDir = envOr("KAP_DEVICES_DIR", KAP_SOURCE_DEVICES_DIR);
    ZQEmu_SetDevicesDir(context.devicesDir.toStdString());
    ZQEmu_SetTimeScale(1.0);
    // Messages would open modal boxes; none is expected, count them instead.
    SetKapMessageRecorder([&context](const KapMessageRecord&) { ++context.messages; });
    RegisterKapModuleWidgets();
    // KAP_BENCH_PAGES=8,10 measures those types only.
    const QStringList only = envOr("KAP_BENCH_PAGES", "").split(QLatin1Char(','), Qt::SkipEmptyParts);
    int status = 0;
    for (const PageRow& row : kPages) {
        if (!only.isEmpty() && !only.contains(QString::number(row.type)))
            continue;
        if (!benchPage(row, &context))
            status = 1;
    }
    SetKapMessageRecorder({});
    return status;
}
