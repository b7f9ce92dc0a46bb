#include "QKapChannelsConfigWidget.h"

#include "ChannelStyle.h"
#include "DeviceSdkAdapter.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QKapChannelsFilesWidget.h"
#include "QKapMessageBox.h"
#include "SecretWipe.h"
#include "kwsdk.h"

#include <QResizeEvent>

#include <cstring>

namespace {
const char kAnalyseModeCaps[] = "intelli.getCaps.AnalyseMode";
constexpr int kModeWaitMs = 1000;
}  // namespace

QKapChannelsConfigWidget::QKapChannelsConfigWidget(QWidget* parent)
    : QWidget(parent)
{
    RegisterKapModuleWidgets();
    m_pMessageBox = new QKapMessageBox(this);
    m_pDevSdk = new DeviceSdkAdapter;
    m_pAnalyseMode = new int(0);
    m_pLoginInfo = new tagLoginInfo;
    WipeSecret(m_pLoginInfo, sizeof(tagLoginInfo));
}

QKapChannelsConfigWidget::~QKapChannelsConfigWidget()
{
    // The module must not show messages in a dialog that is going away.
    if (g_pKapMessageBox == m_pMessageBox)
        g_pKapMessageBox = nullptr;
    delete m_pChlListWidget;
    m_pChlListWidget = nullptr;
    delete m_pDevSdk;
    delete m_pAnalyseMode;
    WipeSecret(m_pLoginInfo, sizeof(tagLoginInfo));
    delete m_pLoginInfo;
}

void QKapChannelsConfigWidget::SetWebLoginInfo(tagLoginInfo* info)
{
    if (!info) {
        m_bHasLoginInfo = false;
        WipeSecret(m_pLoginInfo, sizeof(tagLoginInfo));
        return;
    }
    std::memcpy(m_pLoginInfo, info, sizeof(tagLoginInfo));
    m_bHasLoginInfo = true;
}

void QKapChannelsConfigWidget::SetViewStyle(QString styleDir, QString styleFile)
{
    m_strStyleDir = styleDir;
    m_strStyleFile = styleFile;
    m_pMessageBox->SetViewStyle(styleDir, ChannelStyleSheet(styleDir, styleFile, QStringLiteral("MessageBox")));
}

void QKapChannelsConfigWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pChlListWidget)
        m_pChlListWidget->setGeometry(rect());
}

QWidget* QKapChannelsConfigWidget::CreateChannelList(int mode)
{
    switch (mode) {
    case 1:
    case 2: {
        auto* files = new QKapChannelsFilesWidget(this);
        files->SetViewStyle(m_strStyleDir, m_strStyleFile);
        return files;
    }
    default:
        // Mode 0 (real-time analysis) has no list in this build yet; other
        // modes show nothing.
        return nullptr;
    }
}

void QKapChannelsConfigWidget::ShowKapChannelsConfig(long loginHandle, QString deviceName)
{
    g_pKapMessageBox = m_pMessageBox;
    delete m_pChlListWidget;
    m_pChlListWidget = nullptr;

    int error = 0;
    if (m_pDevSdk->GetDevCaps(loginHandle, kAnalyseModeCaps, -1, m_pAnalyseMode, int(sizeof(int)), &error,
                              kModeWaitMs) < 1)
        *m_pAnalyseMode = 0;

    QWidget* list = CreateChannelList(*m_pAnalyseMode);
    if (!list)
        return;
    m_pChlListWidget = list;
    list->setGeometry(rect());
    if (auto* files = qobject_cast<QKapChannelsFilesWidget*>(list)) {
        connect(files, &QKapChannelsFilesWidget::KapChlConfigResult, this,
                &QKapChannelsConfigWidget::KapChlConfigResult);
        if (!files->CheckUiValid()) {
            ShowMessageBox(KapMessageWarning, tr("Load UI failed!"), nullptr);
            return;
        }
        files->SetDeviceInfo(loginHandle, deviceName);
        files->ShowChannelsInfo();
    }
    list->show();
}
