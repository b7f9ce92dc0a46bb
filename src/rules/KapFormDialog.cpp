/*
 * Builds a dialog's form, lets its title bar drag the window and leads Cancel, Close and Escape
 * through one reject. Until LoadDialogForm has succeeded there is no title bar, and mouse presses
 * go to QDialog.
 */
#include "KapFormDialog.h"

#include "KapEditorForm.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

void KapFormDialog::DropDialogForm()
{
    if (m_pForm) {
        m_pForm->setParent(nullptr);
        delete m_pForm;
    }
    m_pForm = nullptr;
    m_labTitleBar = nullptr;
}

bool KapFormDialog::LoadDialogForm(const QString& stylePath, const QString& fileName)
{
    // This also resets the title bar pointer, which points into the old form and would dangle if
    // ReplaceEditorForm failed.
    DropDialogForm();
    if (!ReplaceEditorForm(this, m_pForm, stylePath, fileName))
        return false;
    // The form fills the dialog; its title bar lies at the dialog's top-left.
    layout()->setSpacing(0);
    resize(m_pForm->size());
    // Stays null when the form has no such label, which turns dragging off.
    m_labTitleBar = m_pForm->findChild<QLabel*>(QStringLiteral("m_labTitleBar"));
    return true;
}

void KapFormDialog::reject()
{
    DiscardEdits();
    QDialog::reject();
}

void KapFormDialog::on_m_btnCancel_clicked()
{
    reject();
}

void KapFormDialog::on_m_btnClose_clicked()
{
    reject();
}

void KapFormDialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_labTitleBar || !m_titleDrag.Press(event, QRect(QPoint(0, 0), m_labTitleBar->size())))
        QDialog::mousePressEvent(event);
}

void KapFormDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_titleDrag.Move(this, event))
        QDialog::mouseMoveEvent(event);
}

void KapFormDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_titleDrag.Release(event);
    QDialog::mouseReleaseEvent(event);
}
