// Form loader of the module: builds Designer forms read at run time and
// creates the module's own widget classes named in them.
//
// The loader sits in the frame core, below the areas whose widgets its forms
// name (rule editors, pages, channel lists). Each area adds its classes to the
// loader's table through one registration function, which the top layer calls
// once before the first form is loaded (RegisterKapModuleWidgets()).
#pragma once

#include "KapSettingGlobal.h"

#include <QStringList>
#include <QUiLoader>
#include <QWidget>

#include <type_traits>

class KAPSETTING_EXPORT QKapUiLoader : public QUiLoader
{
    Q_OBJECT
public:
    using WidgetMaker = QWidget* (*)(QWidget* parent, const QString& name, const QString& uiPath);

    explicit QKapUiLoader(QObject* parent = nullptr);

    void SetUiPath(QString path);
    QString UiPath() const { return m_strUiPath; }
    // Builds m_strUiPath + "/" + fileName under parent; null when the file
    // cannot be read or is not a form.
    QWidget* LoadUi(const QString& fileName, QWidget* parent);
    // Widgets of these object names are made without their own form (their
    // maker gets no form path): the page that loads the form builds theirs
    // when it is first needed.
    void SetFormsBuiltLater(const QStringList& objectNames) { m_formsBuiltLater = objectNames; }

    QWidget* createWidget(const QString& className, QWidget* parent = nullptr,
                          const QString& name = QString()) override;

    // The loader's table: the class names its forms may name, and whether a
    // class of that exact name has been registered.
    static QStringList CustomClassNames();
    static bool HasCustomClass(const QString& className);

    // Adds (or replaces) the maker of one class of the table. Called by the
    // areas' registration functions on the GUI thread, before forms are loaded.
    static void AddCustomWidget(const char* className, WidgetMaker make);

    // Plain widgets: constructed from their parent and named.
    template <class T>
    static QWidget* MakePlain(QWidget* parent, const QString& name, const QString&)
    {
        T* widget = new T(parent);
        widget->setObjectName(name);
        return widget;
    }
    // Widgets with a form of their own load it from the loader's directory.
    template <class T>
    static QWidget* MakeStyled(QWidget* parent, const QString& name, const QString& uiPath)
    {
        T* widget = new T(parent);
        widget->setObjectName(name);
        widget->SetViewStyle(uiPath, QString());
        return widget;
    }

private:
    QString m_strUiPath;
    QStringList m_formsBuiltLater;
};

// A finder of a loaded form's children, for pages that keep pointers to the
// widgets of their form: find(field, "m_name") sets field to the child of that
// object name and field's class, or to null (no such child, or no form).
inline auto FormChildFinder(const QWidget* form)
{
    return [form](auto*& field, const char* name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(field)>>;
        field = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
    };
}

// Puts a loaded form into host so that it fills it: into host's layout, or a
// new box layout without margins when host has none.
KAPSETTING_EXPORT void PlaceForm(QWidget* host, QWidget* form);
