// A shared editor's buttons in a page's form: each found by its object name
// and connected to the editor's handler, once (a second call on the same form
// adds no connection). A button the form lacks is skipped and its name
// returned, so that an editor can tell which of its widgets a form lacks.
#pragma once

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace KapFormButtons {

template <class Editor>
QStringList Connect(QWidget* form, Editor* editor,
                    std::initializer_list<std::pair<const char*, void (Editor::*)()>> buttons)
{
    QStringList missing;
    for (const auto& button : buttons) {
        auto* b = form ? form->findChild<QPushButton*>(QLatin1String(button.first)) : nullptr;
        if (b)
            QObject::connect(b, &QPushButton::clicked, editor, button.second, Qt::UniqueConnection);
        else
            missing << QLatin1String(button.first);
    }
    return missing;
}

// A widget of the form by its object name; a name the form lacks is added to
// missing.
template <class T>
T* Find(QWidget* form, const char* name, QStringList* missing)
{
    T* widget = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!widget && missing)
        *missing << QLatin1String(name);
    return widget;
}

}  // namespace KapFormButtons
