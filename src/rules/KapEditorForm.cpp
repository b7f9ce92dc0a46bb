/*
 * Destroys the old form before the new one is read, so a failed load leaves host without a form
 * and pointers into the old one dangle.
 */
#include "KapEditorForm.h"

#include "QKapUiLoader.h"

#include <QWidget>

bool ReplaceEditorForm(QWidget* host, QWidget*& form, const QString& stylePath, const QString& fileName)
{
    if (form) {
        form->setParent(nullptr);
        delete form;
        form = nullptr;
    }
    QKapUiLoader loader(nullptr);
    loader.SetUiPath(stylePath);
    form = loader.LoadUi(fileName, host);
    if (!form)
        return false;
    PlaceForm(host, form);
    return true;
}
