#include "QKapChannelsConfigWidget.h"

#include "ChannelStyle.h"
#include "DeviceSdkAdapter.h"
#include "KapMessage.h"
#include "KapModuleWidgets.h"
#include "QKapChannelsFilesWidget.h"
#include "QKapChannelsWebRealWidget.h"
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

QKapChannelsListWidget* QKapChannelsConfigWidget::CreateChannelList(int mode)
{
    QKapChannelsListWidget* list = nullptr;
    switch (mode) {
    case 0: {
        auto* realTime = new QKapChannelsWebRealWidget(this);
        // The form depends on the login record: it goes first.
        realTime->SetWebLoginInfo(m_bHasLoginInfo ? m_pLoginInfo : nullptr);
        list = realTime;
        break;
    }
    case 1:
    case 2:
        list = new QKapChannelsFilesWidget(this);
        break;
    default:
        return nullptr;   // other modes show nothing
    }
    list->SetViewStyle(m_strStyleDir, m_strStyleFile);
    return list;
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

    QKapChannelsListWidget* list = CreateChannelList(*m_pAnalyseMode);
    if (!list)
        return;
    m_pChlListWidget = list;
    list->setGeometry(rect());
    connect(list, &QKapChannelsListWidget::KapChlConfigResult, this, &QKapChannelsConfigWidget::KapChlConfigResult);
    if (!list->CheckUiValid()) {
        ShowMessageBox(KapMessageWarning, tr("Load UI failed!"), nullptr);
        return;
    }
    list->SetDeviceInfo(loginHandle, deviceName);
    list->ShowChannelsInfo();
    list->show();
}
