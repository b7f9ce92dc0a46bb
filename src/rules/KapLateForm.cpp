#include "KapLateForm.h"

#include <QLayout>

namespace KapLateForm {

bool AdoptEarly(QWidget* form, const QList<QWidget*>& early)
{
    bool adopted = true;
    for (QWidget* widget : early) {
        QWidget* own = nullptr;
        if (form && widget) {
            for (QWidget* candidate : form->findChildren<QWidget*>(widget->objectName())) {
                if (candidate != widget) {
                    own = candidate;
                    break;
                }
            }
        }
        QLayout* layout = own && own->parentWidget() ? own->parentWidget()->layout() : nullptr;
        QLayoutItem* item = layout ? layout->replaceWidget(own, widget) : nullptr;
        if (!item) {
            adopted = false;
            continue;
        }
        delete item;
        widget->setMinimumSize(own->minimumSize());
        widget->setMaximumSize(own->maximumSize());
        widget->setSizePolicy(own->sizePolicy());
        delete own;
        widget->show();
    }
    return adopted;
}

}  // namespace KapLateForm
