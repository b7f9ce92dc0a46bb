// A form built after some of its widgets were handed out: a page's video
// operator takes the video views before the play starts, however late the
// page builds the rest of its form. The views are made early, on their own,
// and take the place of the form's widgets of the same names once it is built.
#pragma once

#include "KapSettingGlobal.h"

#include <QList>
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
