/*
 * Stores the pointers the shape editors share and shows their warnings over the given parent
 * widget.
 */
#include "KapShapeEditor.h"

#include "KapMessage.h"

void KapShapeEditor::SetEditorWidgets(QDrawWidget* view, QShapeOperator* shapes, QWidget* messageParent)
{
    m_view = view;
    m_shapes = shapes;
    m_messageParent = messageParent;
}

void KapShapeEditor::Warn(const QString& text) const
{
    ShowMessageBox(KapMessageWarning, text, m_messageParent);
}
