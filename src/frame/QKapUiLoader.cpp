#include "QKapUiLoader.h"

#include <QFile>
#include <type_traits>
#include <utility>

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

template <class T, class = void>
struct HasSetViewStyle : std::false_type {};
template <class T>
struct HasSetViewStyle<T, std::void_t<decltype(std::declval<T&>().SetViewStyle(QString(), QString()))>>
    : std::true_type {};
template <class T, class = void>
struct HasInitWidget : std::false_type {};
template <class T>
struct HasInitWidget<T, std::void_t<decltype(std::declval<T&>().InitWidget(QString(), QString()))>>
    : std::true_type {};

// A class takes part once it is a widget that can be built from its parent.
template <class T>
constexpr bool isBuildable = std::is_base_of_v<QWidget, T> && !std::is_abstract_v<T>
    && std::is_constructible_v<T, QWidget*>;

template <class T>
QWidget* makePlain(QWidget* parent, const QString& name, const QString&)
{
    if constexpr (isBuildable<T>) {
        T* widget = new T(parent);
        widget->setObjectName(name);
        return widget;
    } else {
        return nullptr;
    }
}

// Widgets with a form of their own load it from the loader's directory.
template <class T>
QWidget* makeStyled(QWidget* parent, const QString& name, const QString& uiPath)
{
    if constexpr (isBuildable<T>) {
        T* widget = new T(parent);
        widget->setObjectName(name);
        if constexpr (HasSetViewStyle<T>::value)
            widget->SetViewStyle(uiPath, QString());
        else if constexpr (HasInitWidget<T>::value)
            widget->InitWidget(uiPath, QString());
        return widget;
    } else {
        return nullptr;
    }
}

struct CustomWidget {
    const char* className;
    WidgetMaker make;   // null: the class is not part of this build
};

template <class T>
constexpr WidgetMaker plain()
{
    return isBuildable<T> ? &makePlain<T> : nullptr;
}

template <class T>
constexpr WidgetMaker styled()
{
    return isBuildable<T> ? &makeStyled<T> : nullptr;
}

#define KAP_NO_WIDGET(cls) {#cls, nullptr}

const CustomWidget s_customWidgets[] = {
#if defined(KAP_HAVE_QDrawWidget)
    {"QDrawWidget", plain<QDrawWidget>()},
#else
    KAP_NO_WIDGET(QDrawWidget),
#endif
#if defined(KAP_HAVE_QTimeSectionsBar)
    {"QTimeSectionsBar", plain<QTimeSectionsBar>()},
#else
    KAP_NO_WIDGET(QTimeSectionsBar),
#endif
#if defined(KAP_HAVE_QCheckComboBox)
    {"QCheckComboBox", plain<QCheckComboBox>()},
#else
    KAP_NO_WIDGET(QCheckComboBox),
#endif
#if defined(KAP_HAVE_QToolTipSlider)
    {"QToolTipSlider", plain<QToolTipSlider>()},
#else
    KAP_NO_WIDGET(QToolTipSlider),
#endif
#if defined(KAP_HAVE_QObjectFilterWidget)
    {"QObjectFilterWidget", styled<QObjectFilterWidget>()},
#else
    KAP_NO_WIDGET(QObjectFilterWidget),
#endif
#if defined(KAP_HAVE_QRuleParamConfigWidget)
    {"QRuleParamConfigWidget", plain<QRuleParamConfigWidget>()},
#else
    KAP_NO_WIDGET(QRuleParamConfigWidget),
#endif
#if defined(KAP_HAVE_QTimeSettingWidget)
    {"QTimeSettingWidget", styled<QTimeSettingWidget>()},
#else
    KAP_NO_WIDGET(QTimeSettingWidget),
#endif
#if defined(KAP_HAVE_QAlarmMessageWidget)
    {"QAlarmMessageWidget", plain<QAlarmMessageWidget>()},
#else
    KAP_NO_WIDGET(QAlarmMessageWidget),
#endif
#if defined(KAP_HAVE_QMasterDrawWidget)
    {"QMasterDrawWidget", plain<QMasterDrawWidget>()},
#else
    KAP_NO_WIDGET(QMasterDrawWidget),
#endif
#if defined(KAP_HAVE_QPTZDrawWidget)
    {"QPTZDrawWidget", plain<QPTZDrawWidget>()},
#else
    KAP_NO_WIDGET(QPTZDrawWidget),
#endif
#if defined(KAP_HAVE_QMasterSlaveCalibWidget)
    {"QMasterSlaveCalibWidget", styled<QMasterSlaveCalibWidget>()},
#else
    KAP_NO_WIDGET(QMasterSlaveCalibWidget),
#endif
#if defined(KAP_HAVE_QSDTrafficEventWidget)
    {"QSDTrafficEventWidget", styled<QSDTrafficEventWidget>()},
#else
    KAP_NO_WIDGET(QSDTrafficEventWidget),
#endif
#if defined(KAP_HAVE_QIPCTrafficEventWidget)
    {"QIPCTrafficEventWidget", styled<QIPCTrafficEventWidget>()},
#else
    KAP_NO_WIDGET(QIPCTrafficEventWidget),
#endif
#if defined(KAP_HAVE_QLaneParamConfigWidget)
    {"QLaneParamConfigWidget", styled<QLaneParamConfigWidget>()},
#else
    KAP_NO_WIDGET(QLaneParamConfigWidget),
#endif
#if defined(KAP_HAVE_QMasterSlaveParkingWidget)
    {"QMasterSlaveParkingWidget", styled<QMasterSlaveParkingWidget>()},
#else
    KAP_NO_WIDGET(QMasterSlaveParkingWidget),
#endif
#if defined(KAP_HAVE_QSlavePlateWidget)
    {"QSlavePlateWidget", styled<QSlavePlateWidget>()},
#else
    KAP_NO_WIDGET(QSlavePlateWidget),
#endif
#if defined(KAP_HAVE_QIntelliTrackParkingWidget)
    {"QIntelliTrackParkingWidget", styled<QIntelliTrackParkingWidget>()},
#else
    KAP_NO_WIDGET(QIntelliTrackParkingWidget),
#endif
#if defined(KAP_HAVE_QNormalConfigWidget)
    {"QNormalConfigWidget", styled<QNormalConfigWidget>()},
#else
    KAP_NO_WIDGET(QNormalConfigWidget),
#endif
#if defined(KAP_HAVE_QATMConfigWidget)
    {"QATMConfigWidget", styled<QATMConfigWidget>()},
#else
    KAP_NO_WIDGET(QATMConfigWidget),
#endif
#if defined(KAP_HAVE_QFaceConfigWidget)
    {"QFaceConfigWidget", styled<QFaceConfigWidget>()},
#else
    KAP_NO_WIDGET(QFaceConfigWidget),
#endif
#if defined(KAP_HAVE_QSmartIPCNormalWidget)
    {"QSmartIPCNormalWidget", styled<QSmartIPCNormalWidget>()},
#else
    KAP_NO_WIDGET(QSmartIPCNormalWidget),
#endif
#if defined(KAP_HAVE_QSmartIPCFaceWidget)
    {"QSmartIPCFaceWidget", styled<QSmartIPCFaceWidget>()},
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
