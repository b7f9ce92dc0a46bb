#include "KapProgressDialog.h"

#include <QWidget>

namespace {
const Qt::WindowFlags kFlags = Qt::Dialog | Qt::FramelessWindowHint;

// A modal dialog that shows at the first progress and closes and resets at
// its last; hidden and reset until then (it would show itself on a timer).
void setUp(QProgressDialog* dialog)
{
    dialog->setModal(true);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(true);
    dialog->setAutoReset(true);
    dialog->reset();
    dialog->hide();
}
}  // namespace

KapProgressDialog::~KapProgressDialog()
{
    // Gone already when its parent went first.
    delete m_dialog.data();
}

void KapProgressDialog::Prepare(QWidget* parent, bool cancelButton)
{
    m_parent = parent;
    m_cancelButton = cancelButton;
    if (!m_dialog)
        return;
    // Built with these already; reparenting a dialog under a styled widget is costly.
    if (m_dialog->parentWidget() != parent || m_dialog->windowFlags() != kFlags)
        m_dialog->setParent(parent, kFlags);
    setUp(m_dialog);
    if (!cancelButton)
        m_dialog->setCancelButton(nullptr);
}

QProgressDialog* KapProgressDialog::Dialog()
{
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_parent, kFlags);
        setUp(m_dialog);
        if (!m_cancelButton)
            m_dialog->setCancelButton(nullptr);
        m_dialog->setRange(m_minimum, m_maximum);
    }
    return m_dialog;
}

void KapProgressDialog::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = qMax(minimum, maximum);
    if (m_dialog)
        m_dialog->setRange(minimum, maximum);
}

void KapProgressDialog::reset()
{
    if (m_dialog)
        m_dialog->reset();
}

void KapProgressDialog::close()
{
    if (m_dialog)
        m_dialog->close();
}
