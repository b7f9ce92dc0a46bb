/*
 * Puts off building a sub-page's form until it is needed, while its video views can exist earlier.
 * SetViewStyleWhenNeeded only notes the file and style sheet and makes the early views.
 * EnsureForm, which showEvent calls, builds the form, and AdoptEarly puts the early views in place
 * of the form's widgets of the same names. SetViewStyle loads the form at once.
 */
#include "KapLateForm.h"

#include <utility>

#include "QKapUiLoader.h"

#include <QFileInfo>
#include <QLayout>

namespace KapLateForm {

bool AdoptEarly(QWidget* form, const QList<QWidget*>& early)
{
    bool adopted = true;
    for (QWidget* widget : early) {
        QWidget* own = nullptr;
        if (form && widget) {
            // The early widget bears the same name, so it is passed over in case it already lies
            // under form.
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
        // replaceWidget hands the old layout item to the caller but leaves the replaced widget
        // alive, so its size limits can still be copied before it is deleted.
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

bool KapLateFormPage::IsUiValid() const
{
    // A pending build counts as valid if early views exist. EnsureForm empties m_strFormFile, so
    // after a failed build this half is false.
    return IsFormValid() || (!m_pForm && !m_strFormFile.isEmpty() && !m_earlyViews.isEmpty());
}

void KapLateFormPage::SetViewStyle(const QString& stylePath, const QString& styleSheet)
{
    if (!stylePath.isEmpty())
        LoadSubPageUi(stylePath + QLatin1Char('/') + QLatin1String(FormFileName()), styleSheet);
}

void KapLateFormPage::SetViewStyleWhenNeeded(const QString& stylePath, const QString& styleSheet)
{
    // The video views are there from the start: the page's video operator
    // takes them before the play starts; the form, when built, gets them in
    // place of its own.
    if (BuildFormWhenNeeded(stylePath, FormFileName(), styleSheet) && m_earlyViews.isEmpty())
        MakeEarlyViews();
}

bool KapLateFormPage::BuildFormWhenNeeded(const QString& stylePath, const char* fileName,
                                          const QString& styleSheet)
{
    if (m_pForm || stylePath.isEmpty())
        return false;
    m_strFormFile = stylePath + QLatin1Char('/') + QLatin1String(fileName);
    m_strFormSheet = styleSheet;
    return true;
}

bool KapLateFormPage::EnsureForm()
{
    if (m_pForm || m_strFormFile.isEmpty())
        return IsFormValid();
    // Taking the file name out first means the build is tried once, and a failed one is not
    // repeated at each show.
    const QString file = std::exchange(m_strFormFile, QString());
    if (!LoadSubPageUi(file, m_strFormSheet))
        return false;
    // Shown now when the sub-page already is, not one event later.
    if (isVisible())
        m_pForm->show();
    return true;
}

bool KapLateFormPage::BuildLateForm(const QString& uiFile)
{
    const QFileInfo file(uiFile);
    QKapUiLoader loader;
    loader.SetUiPath(file.absolutePath());
    m_pForm = loader.LoadUi(file.fileName(), this);
    if (!m_pForm)
        return false;
    return m_earlyViews.isEmpty() || KapLateForm::AdoptEarly(m_pForm, m_earlyViews);
}

void KapLateFormPage::DropEarlyViews()
{
    for (QWidget* view : std::as_const(m_earlyViews)) {
        // Views adopted by the form are deleted along with it; deleting them here too would free
        // them twice.
        if (!(m_pForm && m_pForm->isAncestorOf(view)))
            delete view;
    }
    m_earlyViews.clear();
}

void KapLateFormPage::showEvent(QShowEvent* event)
{
    EnsureForm();
    QWidget::showEvent(event);
}
