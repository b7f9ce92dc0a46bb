// A page's progress dialog, built when it is first needed: a load that ends
// before its first progress poll and a page that is never saved build none.
// Until then it keeps what was set on it (range, cancel button) and answers
// as a hidden, reset dialog would.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QWidget;

class KapProgressDialog
{
public:
    KapProgressDialog() = default;
    ~KapProgressDialog();
    KapProgressDialog(const KapProgressDialog&) = delete;
    KapProgressDialog& operator=(const KapProgressDialog&) = delete;

    // The dialog's parent and whether it has a cancel button; a dialog that
    // exists is moved (when its parent changed), hidden and reset.
    void Prepare(QWidget* parent, bool cancelButton);

    // The dialog, built now when it is not yet.
    QProgressDialog* Dialog();
    bool IsBuilt() const { return !m_dialog.isNull(); }

    void setRange(int minimum, int maximum);
    int maximum() const { return m_maximum; }
    void setLabelText(const QString& text) { Dialog()->setLabelText(text); }
    QString labelText() const { return m_dialog ? m_dialog->labelText() : QString(); }
    void setValue(int value) { Dialog()->setValue(value); }
    int value() const { return m_dialog ? m_dialog->value() : m_minimum - 1; }
    bool isVisible() const { return m_dialog && m_dialog->isVisible(); }
    bool wasCanceled() const { return m_dialog && m_dialog->wasCanceled(); }
    void reset();
    void close();

private:
    QPointer<QWidget> m_parent;
    QPointer<QProgressDialog> m_dialog;
    bool m_cancelButton = true;
    int m_minimum = 0;
    int m_maximum = 100;
};
