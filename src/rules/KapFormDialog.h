// Base of the rule editors' modal dialogs: frameless, built from a form of
// the style folder that fills the dialog, dragged by the form's title bar
// "m_labTitleBar" and rejected by its "m_btnCancel" and "m_btnClose".
#pragma once

#include "KapTitleBarDrag.h"

#include <QDialog>

class QLabel;

class KapFormDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

public slots:
    // Cancel, Close and Escape: nothing reaches the page's records.
    void reject() override;

protected:
    // Builds fileName of stylePath in place of the form before (m_pForm), the
    // dialog sized to it, and finds its title bar; false without a form.
    bool LoadDialogForm(const QString& stylePath, const QString& fileName);
    // The form goes, and its title bar with it.
    void DropDialogForm();
    // What the editors hold for an OK goes, before a reject closes the dialog.
    virtual void DiscardEdits() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    QWidget* m_pForm = nullptr;
    QLabel* m_labTitleBar = nullptr;

private slots:
    void on_m_btnCancel_clicked();
    void on_m_btnClose_clicked();

private:
    KapTitleBarDrag m_titleDrag;
};
