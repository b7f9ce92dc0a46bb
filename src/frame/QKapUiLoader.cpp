/*
 * Reads Designer forms at run time and creates the widgets they name. LoadUi passes the file to
 * QUiLoader::load, which calls createWidget back for the widgets in it; that consults a table of
 * makers shared by all loaders before falling back to Qt's own classes. The path and the makers
 * must therefore be set before a form is loaded.
 */
#include "QKapUiLoader.h"

#include <QFile>
#include <QHash>
#include <QVBoxLayout>

namespace {
// The class names the module's forms name, in the loader's table order.
const char* const s_customClassNames[] = {
    "QDrawWidget",
    "QTimeSectionsBar",
    "QCheckComboBox",
    "QToolTipSlider",
    "QObjectFilterWidget",
    "QRuleParamConfigWidget",
    "QTimeSettingWidget",
    "QAlarmMessageWidget",
    "QMasterDrawWidget",
    "QPTZDrawWidget",
    "QMasterSlaveCalibWidget",
    "QSDTrafficEventWidget",
    "QIPCTrafficEventWidget",
    "QLaneParamConfigWidget",
    "QMasterSlaveParkingWidget",
    "QSlavePlateWidget",
    "QIntelliTrackParkingWidget",
    "QNormalConfigWidget",
    "QATMConfigWidget",
    "QFaceConfigWidget",
    "QSmartIPCNormalWidget",
    "QSmartIPCFaceWidget",
};

// Makers of the registered classes, filled by the areas' registration
// functions on the GUI thread before any form is built.
QHash<QString, QKapUiLoader::WidgetMaker>& makers()
{
    static QHash<QString, QKapUiLoader::WidgetMaker> table;
    return table;
}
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
    // An unregistered class gives a null maker and goes to QUiLoader. A widget listed in
    // m_formsBuiltLater is still created and named, but its maker gets an empty path.
    if (const WidgetMaker make = makers().value(className))
        return make(parent, name, m_formsBuiltLater.contains(name) ? QString() : m_strUiPath);
    return QUiLoader::createWidget(className, parent, name);
}

QStringList QKapUiLoader::CustomClassNames()
{
    // This list is fixed and separate from the makers: a name in it may have no maker yet, which
    // HasCustomClass tells.
    QStringList names;
    for (const char* name : s_customClassNames)
        names << QLatin1String(name);
    return names;
}

bool QKapUiLoader::HasCustomClass(const QString& className)
{
    return makers().contains(className);
}

void QKapUiLoader::AddCustomWidget(const char* className, WidgetMaker make)
{
    if (make)
        makers().insert(QLatin1String(className), make);
    else
        makers().remove(QLatin1String(className));
}

void PlaceForm(QWidget* host, QWidget* form)
{
    if (!host->layout()) {
        auto* box = new QVBoxLayout(host);
        box->setContentsMargins(0, 0, 0, 0);
    }
    // Adding the form to the layout also makes host its parent.
    host->layout()->addWidget(form);
}
