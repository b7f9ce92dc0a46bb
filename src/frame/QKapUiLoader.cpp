#include "QKapUiLoader.h"

#include <QFile>

// The module's widget classes are built into the loader once their sources
// are part of the module (the build defines KAP_HAVE_<class> for each).
#if defined(KAP_HAVE_QDrawWidget)
#include "QDrawWidget.h"
#endif
#if defined(KAP_HAVE_QTimeSectionsBar)
#include "QTimeSectionsBar.h"
#endif
#if defined(KAP_HAVE_QCheckComboBox)
#include "QCheckComboBox.h"
#endif
#if defined(KAP_HAVE_QToolTipSlider)
#include "QToolTipSlider.h"
#endif
#if defined(KAP_HAVE_QObjectFilterWidget)
#include "QObjectFilterWidget.h"
#endif
#if defined(KAP_HAVE_QRuleParamConfigWidget)
#include "QRuleParamConfigWidget.h"
#endif
#if defined(KAP_HAVE_QTimeSettingWidget)
#include "QTimeSettingWidget.h"
#endif
#if defined(KAP_HAVE_QAlarmMessageWidget)
#include "QAlarmMessageWidget.h"
#endif
#if defined(KAP_HAVE_QMasterDrawWidget)
#include "QMasterDrawWidget.h"
#endif
#if defined(KAP_HAVE_QPTZDrawWidget)
#include "QPTZDrawWidget.h"
#endif
#if defined(KAP_HAVE_QMasterSlaveCalibWidget)
#include "QMasterSlaveCalibWidget.h"
#endif
#if defined(KAP_HAVE_QSDTrafficEventWidget)
#include "QSDTrafficEventWidget.h"
#endif
#if defined(KAP_HAVE_QIPCTrafficEventWidget)
#include "QIPCTrafficEventWidget.h"
#endif
#if defined(KAP_HAVE_QLaneParamConfigWidget)
#include "QLaneParamConfigWidget.h"
#endif
#if defined(KAP_HAVE_QMasterSlaveParkingWidget)
#include "QMasterSlaveParkingWidget.h"
#endif
#if defined(KAP_HAVE_QSlavePlateWidget)
#include "QSlavePlateWidget.h"
#endif
#if defined(KAP_HAVE_QIntelliTrackParkingWidget)
#include "QIntelliTrackParkingWidget.h"
#endif
#if defined(KAP_HAVE_QNormalConfigWidget)
#include "QNormalConfigWidget.h"
#endif
#if defined(KAP_HAVE_QATMConfigWidget)
#include "QATMConfigWidget.h"
#endif
#if defined(KAP_HAVE_QFaceConfigWidget)
#include "QFaceConfigWidget.h"
#endif
#if defined(KAP_HAVE_QSmartIPCNormalWidget)
#include "QSmartIPCNormalWidget.h"
#endif
#if defined(KAP_HAVE_QSmartIPCFaceWidget)
#include "QSmartIPCFaceWidget.h"
#endif

namespace {
using WidgetMaker = QWidget* (*)(QWidget* parent, const QString& name, const QString& uiPath);

template <class T>
QWidget* makePlain(QWidget* parent, const QString& name, const QString&)
{
    T* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// Widgets with a form of their own load it from the loader's directory.
template <class T>
QWidget* makeStyled(QWidget* parent, const QString& name, const QString& uiPath)
{
    T* widget = new T(parent);
    widget->setObjectName(name);
    widget->SetViewStyle(uiPath, QString());
    return widget;
}

struct CustomWidget {
    const char* className;
    WidgetMaker make;   // null: the class is not part of this build
};

#define KAP_NO_WIDGET(cls) {#cls, nullptr}

const CustomWidget s_customWidgets[] = {
#if defined(KAP_HAVE_QDrawWidget)
    {"QDrawWidget", &makePlain<QDrawWidget>},
#else
    KAP_NO_WIDGET(QDrawWidget),
#endif
#if defined(KAP_HAVE_QTimeSectionsBar)
    {"QTimeSectionsBar", &makePlain<QTimeSectionsBar>},
#else
    KAP_NO_WIDGET(QTimeSectionsBar),
#endif
#if defined(KAP_HAVE_QCheckComboBox)
    {"QCheckComboBox", &makePlain<QCheckComboBox>},
#else
    KAP_NO_WIDGET(QCheckComboBox),
#endif
#if defined(KAP_HAVE_QToolTipSlider)
    {"QToolTipSlider", &makePlain<QToolTipSlider>},
#else
    KAP_NO_WIDGET(QToolTipSlider),
#endif
#if defined(KAP_HAVE_QObjectFilterWidget)
    {"QObjectFilterWidget", &makeStyled<QObjectFilterWidget>},
#else
    KAP_NO_WIDGET(QObjectFilterWidget),
#endif
#if defined(KAP_HAVE_QRuleParamConfigWidget)
    {"QRuleParamConfigWidget", &makePlain<QRuleParamConfigWidget>},
#else
    KAP_NO_WIDGET(QRuleParamConfigWidget),
#endif
#if defined(KAP_HAVE_QTimeSettingWidget)
    {"QTimeSettingWidget", &makeStyled<QTimeSettingWidget>},
#else
    KAP_NO_WIDGET(QTimeSettingWidget),
#endif
#if defined(KAP_HAVE_QAlarmMessageWidget)
    {"QAlarmMessageWidget", &makePlain<QAlarmMessageWidget>},
#else
    KAP_NO_WIDGET(QAlarmMessageWidget),
#endif
#if defined(KAP_HAVE_QMasterDrawWidget)
    {"QMasterDrawWidget", &makePlain<QMasterDrawWidget>},
#else
    KAP_NO_WIDGET(QMasterDrawWidget),
#endif
#if defined(KAP_HAVE_QPTZDrawWidget)
    {"QPTZDrawWidget", &makePlain<QPTZDrawWidget>},
#else
    KAP_NO_WIDGET(QPTZDrawWidget),
#endif
#if defined(KAP_HAVE_QMasterSlaveCalibWidget)
    {"QMasterSlaveCalibWidget", &makeStyled<QMasterSlaveCalibWidget>},
#else
    KAP_NO_WIDGET(QMasterSlaveCalibWidget),
#endif
#if defined(KAP_HAVE_QSDTrafficEventWidget)
    {"QSDTrafficEventWidget", &makeStyled<QSDTrafficEventWidget>},
#else
    KAP_NO_WIDGET(QSDTrafficEventWidget),
#endif
#if defined(KAP_HAVE_QIPCTrafficEventWidget)
    {"QIPCTrafficEventWidget", &makeStyled<QIPCTrafficEventWidget>},
#else
    KAP_NO_WIDGET(QIPCTrafficEventWidget),
#endif
#if defined(KAP_HAVE_QLaneParamConfigWidget)
    {"QLaneParamConfigWidget", &makeStyled<QLaneParamConfigWidget>},
#else
    KAP_NO_WIDGET(QLaneParamConfigWidget),
#endif
#if defined(KAP_HAVE_QMasterSlaveParkingWidget)
    {"QMasterSlaveParkingWidget", &makeStyled<QMasterSlaveParkingWidget>},
#else
    KAP_NO_WIDGET(QMasterSlaveParkingWidget),
#endif
#if defined(KAP_HAVE_QSlavePlateWidget)
    {"QSlavePlateWidget", &makeStyled<QSlavePlateWidget>},
#else
    KAP_NO_WIDGET(QSlavePlateWidget),
#endif
#if defined(KAP_HAVE_QIntelliTrackParkingWidget)
    {"QIntelliTrackParkingWidget", &makeStyled<QIntelliTrackParkingWidget>},
#else
    KAP_NO_WIDGET(QIntelliTrackParkingWidget),
#endif
#if defined(KAP_HAVE_QNormalConfigWidget)
    {"QNormalConfigWidget", &makeStyled<QNormalConfigWidget>},
#else
    KAP_NO_WIDGET(QNormalConfigWidget),
#endif
#if defined(KAP_HAVE_QATMConfigWidget)
    {"QATMConfigWidget", &makeStyled<QATMConfigWidget>},
#else
    KAP_NO_WIDGET(QATMConfigWidget),
#endif
#if defined(KAP_HAVE_QFaceConfigWidget)
    {"QFaceConfigWidget", &makeStyled<QFaceConfigWidget>},
#else
    KAP_NO_WIDGET(QFaceConfigWidget),
#endif
#if defined(KAP_HAVE_QSmartIPCNormalWidget)
    {"QSmartIPCNormalWidget", &makeStyled<QSmartIPCNormalWidget>},
#else
    KAP_NO_WIDGET(QSmartIPCNormalWidget),
#endif
#if defined(KAP_HAVE_QSmartIPCFaceWidget)
    {"QSmartIPCFaceWidget", &makeStyled<QSmartIPCFaceWidget>},
#else
    KAP_NO_WIDGET(QSmartIPCFaceWidget),
#endif
};
}  // namespace

QKapUiLoader::QKapUiLoader(QObject* parent)
    : QUiLoader(parent)
{
}

void QKapUiLoader::SetUiPath(QString path)
{
    m_strUiPath = path;
}

QWidget* QKapUiLoader::LoadUi(const QString& fileName, QWidget* parent)
{
    QFile file(m_strUiPath + QLatin1Char('/') + fileName);
    // An unreadable file makes load() return null.
    file.open(QIODevice::ReadOnly);
    QWidget* root = load(&file, parent);
    file.close();
    return root;
}

QWidget* QKapUiLoader::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    for (const CustomWidget& entry : s_customWidgets) {
        if (className != QLatin1String(entry.className))
            continue;
        if (entry.make)
            return entry.make(parent, name, m_strUiPath);
        break;
    }
    return QUiLoader::createWidget(className, parent, name);
}

QStringList QKapUiLoader::CustomClassNames()
{
    QStringList names;
    for (const CustomWidget& entry : s_customWidgets)
        names << QLatin1String(entry.className);
    return names;
}

bool QKapUiLoader::HasCustomClass(const QString& className)
{
    for (const CustomWidget& entry : s_customWidgets) {
        if (className == QLatin1String(entry.className))
            return entry.make != nullptr;
    }
    return false;
}
