// A shared editor's buttons in a page's form: each found by its object name
// and connected to the editor's handler, once (a second call on the same form
// adds no connection). A button the form lacks is skipped.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace KapFormButtons {

template <class Editor>
void Connect(QWidget* form, Editor* editor, std::initializer_list<std::pair<const char*, void (Editor::*)()>> buttons)
{
    if (!form)
        return;
    for (const auto& button : buttons)
        if (auto* b = form->findChild<QPushButton*>(QLatin1String(button.first)))
            QObject::connect(b, &QPushButton::clicked, editor, button.second, Qt::UniqueConnection);
}

}  // namespace KapFormButtons
