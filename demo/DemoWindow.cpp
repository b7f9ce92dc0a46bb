#include "DemoWindow.h"

#include "AnalyseCapsRecords.h"
#include "DeviceSdkAdapter.h"
#include "FrameRecords.h"
#include "KapRecordText.h"
#include "QDrawWidget.h"
#include "QKapPageServices.h"
#include "QKapChannelsConfigWidget.h"
#include "QKapSettingWidget.h"
#include "QKapVideoOperator.h"
#include "QRuleConfigDialog.h"
#include "QShapeLine.h"
#include "QShapeOperator.h"
#include "QShapeRectangular.h"
#include "QStyleSheetReader.h"
#include "SecretWipe.h"
#include "kwsdk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVector>

#include <cstdio>
#include <cstring>

namespace {

// Configuration types the host can ask for, with the host's own captions.
struct TypeEntry { int type; const char* caption; };
const TypeEntry kTypes[] = {
    {0, "0  Detect from the device"},
    {1, "1  General analytics"},
    {2, "2  Face"},
    {4, "4  Intelli-track SD"},
    {7, "7  Master-slave tracking"},
    {8, "8  Plate recognition"},
    {9, "9  Plate picture"},
    {10, "10  Traffic event"},
    {11, "11  Multi-scene traffic"},
    {12, "12  Master-slave traffic"},
    {13, "13  People counter"},
    {14, "14  Intelli-track traffic"},
    {15, "15  Smart network camera (device config)"},
    {16, "16  Face detection"},
    {17, "17  Face recognition"},
    {18, "18  ATM"},
    {19, "19  Speed dome (device config)"},
    {20, "20  Network camera (device config)"},
};

constexpr int kDevStateType = 15;      // device identity
constexpr int kDevStateSize = 1004;
constexpr int kDevTypeOffset = 49;     // device type text in the identity buffer

}  // namespace

DemoWindow::DemoWindow(const DemoOptions& options, long login, QWidget* parent)
    : QWidget(parent), m_options(options), m_login(login)
{
    setWindowTitle(QStringLiteral("Analytics settings demo"));
    readDeviceIdentity();

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    auto* deviceBox = new QGroupBox(QStringLiteral("Device"), this);
    auto* deviceForm = new QFormLayout(deviceBox);
    m_lblDevice = new QLabel(deviceBox);
    m_lblDevice->setObjectName(QStringLiteral("m_lblDevice"));
    m_lblDevice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblDevice->setText(QStringLiteral("<b>%1</b><br>profile: %2<br>login handle: %3<br>analysable channels: %4")
                             .arg(m_deviceType.isEmpty() ? QStringLiteral("(unknown type)") : m_deviceType.toHtmlEscaped(),
                                  QFileInfo(m_options.device).fileName().toHtmlEscaped())
                             .arg(m_login)
                             .arg(m_analyseChannels));
    deviceForm->addRow(m_lblDevice);
    top->addWidget(deviceBox);

    auto* chooseBox = new QGroupBox(QStringLiteral("Configuration"), this);
    auto* chooseForm = new QFormLayout(chooseBox);
    m_cmbType = new QComboBox(chooseBox);
    m_cmbType->setObjectName(QStringLiteral("m_cmbType"));
    for (const TypeEntry& t : kTypes)
        m_cmbType->addItem(QString::fromLatin1(t.caption), t.type);
    m_cmbChannel = new QComboBox(chooseBox);
    m_cmbChannel->setObjectName(QStringLiteral("m_cmbChannel"));
    for (int i = 0; i < qMax(1, m_analyseChannels); ++i)
        m_cmbChannel->addItem(QStringLiteral("Channel %1").arg(i + 1), i);
    auto* btnOpen = new QPushButton(QStringLiteral("Open"), chooseBox);
    btnOpen->setObjectName(QStringLiteral("m_btnOpen"));
    connect(btnOpen, &QPushButton::clicked, this, &DemoWindow::onOpenClicked);
    chooseForm->addRow(QStringLiteral("Type"), m_cmbType);
    chooseForm->addRow(QStringLiteral("Channel"), m_cmbChannel);
    chooseForm->addRow(btnOpen);
    auto* btnChannels = new QPushButton(QStringLiteral("Channel analysis"), chooseBox);
    btnChannels->setObjectName(QStringLiteral("m_btnChannels"));
    connect(btnChannels, &QPushButton::clicked, this, &DemoWindow::openChannelsConfiguration);
    chooseForm->addRow(btnChannels);
    top->addWidget(chooseBox);

    auto* resultBox = new QGroupBox(QStringLiteral("Results from the module"), this);
    auto* resultLayout = new QVBoxLayout(resultBox);
    m_lstResults = new QListWidget(resultBox);
    m_lstResults->setObjectName(QStringLiteral("m_lstResults"));
    m_lstResults->setMaximumHeight(90);
    resultLayout->addWidget(m_lstResults);
    top->addWidget(resultBox, 1);

    // The module's page on the left, the live view (if any) on the right.
    m_bodyLayout = new QHBoxLayout;
    m_pageLayout = new QVBoxLayout;
    m_bodyLayout->addLayout(m_pageLayout, 1);
    // Keeps the rows above at their natural height while no page is shown.
    m_pageLayout->addStretch(0);
    root->addLayout(m_bodyLayout, 1);

    if (m_options.live)
        buildLiveView(m_options.channel);
    resize(m_options.live ? 1780 : 1280, 860);
}

DemoWindow::~DemoWindow()
{
    // The player's draw function uses the shape editor: stop the video first.
    if (m_videoOperator) {
        m_videoOperator->StopRealPlay();
        delete m_videoOperator;
        m_videoOperator = nullptr;
    }
    delete m_shapeOperator;
    // The shapes (children of this window) go after their editor.
}

void DemoWindow::readDeviceIdentity()
{
    DeviceSdkAdapter adapter;
    char state[kDevStateSize];
    std::memset(state, 0, sizeof state);
    if (adapter.QueryDevState(m_login, kDevStateType, state, kDevStateSize, 1000)) {
        state[kDevStateSize - 1] = 0;
        m_deviceType = QString::fromUtf8(state + kDevTypeOffset);
    }
    AnalyseChannelsRecord channels{};
    int error = 0;
    if (adapter.GetAnalyseChannels(m_login, &channels, sizeof channels, &error, 1000) == 1)
        m_analyseChannels = channels.channels;
}

void DemoWindow::onOpenClicked()
{
    openConfiguration(m_cmbType->currentData().toInt(), m_cmbChannel->currentData().toInt());
}

void DemoWindow::openConfiguration(int configType, int channel)
{
    const int typeIndex = m_cmbType->findData(configType);
    if (typeIndex >= 0)
        m_cmbType->setCurrentIndex(typeIndex);
    const int channelIndex = m_cmbChannel->findData(channel);
    if (channelIndex >= 0)
        m_cmbChannel->setCurrentIndex(channelIndex);
    if (m_channelsWidget)
        m_channelsWidget->hide();
    if (!m_settingWidget) {
        m_settingWidget = new QKapSettingWidget(this);
        m_settingWidget->setObjectName(QStringLiteral("m_settingWidget"));
        connect(m_settingWidget, &QKapSettingWidget::ReturnKapSettingResult, this,
                [this](KapSettingResult r) { onResult(int(r)); });
        // The alarm-output count is taken once the shared dialogs have their forms.
        m_settingWidget->SetViewStyle(m_options.styleDir, QStringLiteral("KapSetting.qss"));
        m_settingWidget->SetChannelNum(qMax(1, m_analyseChannels));
        m_settingWidget->SetAlarmOutPortNum(4);
        m_settingWidget->SetModulePageForType(KapConfigSmartIPC, m_options.modulePage);
        m_pageLayout->addWidget(m_settingWidget, 1);
    }
    // The host's identifiers of the channels the page lists: here simply their numbers.
    QVector<long long> channelIds(qMax(1, m_analyseChannels));
    for (int i = 0; i < channelIds.size(); ++i)
        channelIds[i] = i;
    m_settingWidget->ShowKapSettingWidget(m_login, KapConfigType(configType), channel, channelIds.data(),
                                          int(channelIds.size()));
    m_settingWidget->show();
    watchForPage(configType);
}

void DemoWindow::watchForPage(int configType)
{
    // The module shows nothing when it has no page for a type; the host says so.
    const int request = ++m_nPageRequest;
    auto* poll = new QTimer(this);
    auto* waited = new int(0);
    connect(poll, &QTimer::timeout, this, [this, poll, waited, request, configType] {
        *waited += 100;
        auto* stack = m_settingWidget->findChild<QStackedWidget*>(QStringLiteral("m_kapStackedWidget"));
        QWidget* configPage = m_settingWidget->findChild<QWidget*>(QStringLiteral("m_kapConfigPage"));
        const bool loaded = stack && configPage && stack->currentWidget() == configPage;
        if (request != m_nPageRequest || (!loaded && *waited < 30000))
            return;
        poll->stop();
        poll->deleteLater();
        delete waited;
        if (request != m_nPageRequest)
            return;
        if (!loaded) {
            addResultLine(QStringLiteral("The device information did not load."));
            return;
        }
        const bool pageShown =
            !configPage->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
        m_bPageShown = pageShown;
        if (!pageShown) {
            const QString text = QStringLiteral("No page: this module has no page for configuration type %1.")
                                     .arg(configType);
            addResultLine(text);
            std::fprintf(stderr, "kapdemo: %s\n", qPrintable(text));
        }
    });
    poll->start(100);
}

void DemoWindow::openChannelsConfiguration()
{
    if (m_settingWidget)
        m_settingWidget->hide();
    if (!m_channelsWidget) {
        m_channelsWidget = new QKapChannelsConfigWidget(this);
        m_channelsWidget->setObjectName(QStringLiteral("m_channelsWidget"));
        m_channelsWidget->setMinimumSize(820, 560);
        connect(m_channelsWidget, &QKapChannelsConfigWidget::KapChlConfigResult, this,
                [this](KapSettingResult r) { addResultLine(QStringLiteral("KapChlConfigResult(%1)").arg(int(r))); });
        m_channelsWidget->SetViewStyle(m_options.styleDir, QStringLiteral("KapSetting.qss"));
        if (!m_options.platform.isEmpty()) {
            tagLoginInfo login{};
            KapRecordText::copyText(m_options.platform, login.szServer, sizeof login.szServer);
            KapRecordText::copyText(QStringLiteral("admin"), login.szUser, sizeof login.szUser);
            const QString password = qEnvironmentVariable("KAP_DEMO_PLATFORM_PASSWORD", QStringLiteral("admin123"));
            KapRecordText::copyText(password, login.szPassword, sizeof login.szPassword);
            m_channelsWidget->SetWebLoginInfo(&login);
            WipeSecret(&login, sizeof login);
        }
        m_pageLayout->addWidget(m_channelsWidget, 1);
    }
    m_channelsWidget->ShowKapChannelsConfig(m_login, m_deviceType.isEmpty() ? QFileInfo(m_options.device).fileName()
                                                                            : m_deviceType);
    m_channelsWidget->show();
}

void DemoWindow::onResult(int result)
{
    addResultLine(QStringLiteral("ReturnKapSettingResult(%1)").arg(result));
}

void DemoWindow::addResultLine(const QString& text)
{
    m_lstResults->addItem(text);
    m_lstResults->scrollToBottom();
}

void DemoWindow::buildLiveView(int channel)
{
    auto* box = new QGroupBox(QStringLiteral("Live view, channel %1").arg(channel + 1), this);
    auto* layout = new QVBoxLayout(box);
    auto* tools = new QHBoxLayout;
    auto* ckPlay = new QCheckBox(QStringLiteral("Pause"), box);
    ckPlay->setObjectName(QStringLiteral("m_ckPlayPause"));
    auto* btnLine = new QPushButton(QStringLiteral("Draw line"), box);
    auto* btnRect = new QPushButton(QStringLiteral("Draw rectangle"), box);
    tools->addWidget(ckPlay);
    tools->addStretch(1);
    tools->addWidget(btnLine);
    tools->addWidget(btnRect);
    layout->addLayout(tools);

    m_liveView = new QDrawWidget(box);
    m_liveView->setObjectName(QStringLiteral("m_widLiveView"));
    m_liveView->setFixedSize(704, 576);
    layout->addWidget(m_liveView, 0, Qt::AlignCenter);
    m_bodyLayout->addWidget(box, 0, Qt::AlignTop);

    m_shapeOperator = new QShapeOperator;
    m_liveView->SetShapeOperator(m_shapeOperator);
    connect(btnLine, &QPushButton::clicked, this, [this] {
        auto* line = new QShapeLine;
        line->setParent(this);   // the window owns its shapes; its editor only draws them
        line->SetName(QStringLiteral("Line"));
        m_shapeOperator->StartDrawShape(line);
    });
    connect(btnRect, &QPushButton::clicked, this, [this] {
        auto* rect = new QShapeRectangular;
        rect->setParent(this);
        rect->SetName(QStringLiteral("Region"));
        m_shapeOperator->StartDrawShape(rect);
    });

    // A sample rule line so that a picture shows drawing over the video.
    auto* sample = new QShapeLine;
    sample->setParent(this);
    sample->SetName(QStringLiteral("Rule1"));
    sample->SetPoints({QPoint(120, 420), QPoint(360, 300), QPoint(600, 380)});
    m_shapeOperator->AddShape(sample);

    m_videoOperator = new QKapVideoOperator(1);
    m_videoOperator->AddVideoWindow(m_liveView, m_shapeOperator, ckPlay);
    m_videoOperator->StartRealPlay(m_login, channel, 0, true);
}

bool DemoWindow::liveViewHasVideo() const
{
    return !m_videoOperator || m_videoOperator->IsVideoPlaying();
}

void DemoWindow::openRuleDialog(int channel)
{
    // The rule dialog on a sample cross-line rule, with the scene and alarm
    // capabilities the device reports for the channel.
    DeviceSdkAdapter adapter;
    int error = 0;
    m_analyseCaps = std::make_unique<tagVideoAnalyseCaps>();
    if (adapter.GetDevCaps(m_login, "devVideoAnalyse.getCaps", channel, m_analyseCaps.get(),
                           sizeof(tagVideoAnalyseCaps), &error, 1000) != 1
        || m_analyseCaps->sceneCapsNum < 1) {
        addResultLine(QStringLiteral("The device reports no analytics capabilities."));
        return;
    }
    BasicEventHandlerCapsRecord linkCaps{};
    if (adapter.GetDevCaps(m_login, "capsManager.get&EventManagerEventHandler", channel, &linkCaps,
                           sizeof linkCaps, &error, 1000) != 1) {
        linkCaps = BasicEventHandlerCapsRecord{};
        linkCaps.timeSection = 1;
    }

    tagSceneCaps& scene = m_analyseCaps->sceneCaps[0];
    int capsIndex = 0;
    for (int i = 0; i < scene.ruleCapsNum; ++i) {
        if (scene.ruleCaps[i].ruleType == 0x02) {   // CrossLineDetection
            capsIndex = i;
            break;
        }
    }
    m_sampleRule = std::make_unique<tagRuleRecord>();
    std::strcpy(m_sampleRule->ruleName, "Rule1");
    m_sampleRule->ruleEnable = 1;
    m_sampleRule->sensitivity = 5;
    InitTimeSections(m_sampleRule->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    InitAlarmMessageInfo(&m_sampleRule->eventHandler, nullptr);

    if (!m_ruleDialog) {
        m_ruleDialog = new QRuleConfigDialog(this);
        m_ruleDialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        QStyleSheetReader reader;
        reader.Load(m_options.styleDir + QStringLiteral("/KapSetting.qss"));
        QString sheet = reader.GetStyle(QStringLiteral("RuleConfig"));
        if (sheet.contains(QLatin1String("%1")))
            sheet = sheet.arg(m_options.styleDir);
        m_ruleDialog->SetViewStyle(m_options.styleDir, sheet);
        if (!m_ruleDialog->IsValid()) {
            addResultLine(QStringLiteral("The rule dialog's forms are incomplete."));
            return;
        }
    }
    m_ruleDialog->SetKapConfigType(1);
    m_ruleDialog->SetAnalyseCaps(&scene);
    m_ruleDialog->SetTimeSectionNum(KAP_SECTIONS_PER_DAY);
    m_ruleDialog->SetAlarmOutAndChannelNum(4, qMax(1, m_analyseChannels));
    m_ruleDialog->SetLinkCaps(reinterpret_cast<const int*>(&linkCaps), nullptr);
    m_ruleDialog->SetRuleParamInfo(capsIndex, scene.ruleCaps[capsIndex].ruleType,
                                   qint64(reinterpret_cast<quintptr>(m_sampleRule.get())));
    m_ruleDialog->SetTimeSections(m_sampleRule->timeSections, KAP_SCHEDULE_DAYS, KAP_SECTIONS_PER_DAY);
    m_ruleDialog->SetAlarmMessage(&m_sampleRule->eventHandler);
    m_ruleDialog->InitRuleConfig();
    connect(m_ruleDialog, &QDialog::finished, this, &DemoWindow::onRuleDialogFinished, Qt::UniqueConnection);
    // Shown rather than exec()ed, so the demo's own loop (and its screenshot timer) goes on.
    m_ruleDialog->setModal(true);
    m_ruleDialog->show();
}

void DemoWindow::onRuleDialogFinished(int accepted)
{
    addResultLine(accepted ? QStringLiteral("Rule dialog: OK, sample rule sensitivity %1").arg(m_sampleRule->sensitivity)
                           : QStringLiteral("Rule dialog: cancelled, nothing changed"));
}

bool DemoWindow::saveScreenshot(const QString& file)
{
    QImage picture = grab().toImage();
    if (m_ruleDialog && m_ruleDialog->isVisible()) {
        // The dialog is a window of its own: draw it over the main window.
        QPainter painter(&picture);
        const QPoint at((picture.width() - m_ruleDialog->width()) / 2,
                        qMax(0, (picture.height() - m_ruleDialog->height()) / 2));
        painter.drawPixmap(at, m_ruleDialog->grab());
    }
    return picture.save(file);
}
