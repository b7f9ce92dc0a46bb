// A form built after some of its widgets were handed out: a page's video
// operator takes the video views before the play starts, however late the
// page builds the rest of its form. The views are made early, on their own,
// and take the place of the form's widgets of the same names once it is built.
#pragma once

#include "KapSettingGlobal.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace KapLateForm {

// A widget made before its form: a hidden child of owner, named as the
// form's widget it will stand in for.
template <class T>
T* MakeEarly(QWidget* owner, const char* name)
{
    T* widget = new T(owner);
    widget->setObjectName(QLatin1String(name));
    widget->hide();
    return widget;
}

// Puts each early widget in the place of the form's widget of its object
// name, with that widget's size limits and size policy, shows it with the
// form and deletes the form's own. False when one of them has no such widget
// in a layout of the form (that early widget stays as it was).
KAPSETTING_EXPORT bool AdoptEarly(QWidget* form, const QList<QWidget*>& early);

}  // namespace KapLateForm

// A sub-page whose form is built when it is first needed (shown, refreshed,
// checked or packed); until then only its early video views exist.
class KAPSETTING_EXPORT KapLateFormPage : public QWidget
{
public:
    using QWidget::QWidget;

    // Built by the UI loader: builds the form (FormFileName() in stylePath)
    // now; no path: the owner gives it later (SetViewStyleWhenNeeded).
    void SetViewStyle(const QString& stylePath, const QString& styleSheet);
    // Builds the form only when it is first needed; until then only its
    // early video views exist (MakeEarlyViews), for the page's video operator.
    void SetViewStyleWhenNeeded(const QString& stylePath, const QString& styleSheet);
    // Builds the form of uiFile now, with the sheet.
    virtual bool LoadSubPageUi(const QString& uiFile, const QString& styleSheet) = 0;
    bool IsFormBuilt() const { return m_pForm != nullptr; }
    // The form is built and whole, or will be built when needed.
    bool IsUiValid() const;

protected:
    // The form's file in the style directory.
    virtual const char* FormFileName() const = 0;
    // The video views, made on their own before the form (KapLateForm::MakeEarly), in m_earlyViews.
    virtual void MakeEarlyViews() = 0;
    // Remembers the form fileName of stylePath to build when needed; false
    // when there is nothing to remember (no path, or the form is built).
    bool BuildFormWhenNeeded(const QString& stylePath, const char* fileName, const QString& styleSheet);
    bool EnsureForm();
    // Builds the form of uiFile under the page (m_pForm); the early views,
    // if any, take the places of the form's widgets of their names, so the
    // form's children found afterwards are them. False when there is no
    // form or an early view found no place.
    bool BuildLateForm(const QString& uiFile);
    // The early views not in a form go (before the shape operators they
    // point at); those in the form go with it.
    void DropEarlyViews();
    virtual bool IsFormValid() const = 0;
    void showEvent(QShowEvent* event) override;

    QWidget* m_pForm = nullptr;
    QString m_strFormFile;            // a form built when needed: its file and sheet
    QString m_strFormSheet;
    QList<QWidget*> m_earlyViews;     // its video views, made before it
};
