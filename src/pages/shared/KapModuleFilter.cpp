/*
 * Carries a module's object filter into an editor and back, with the editor's own reading after a
 * fill as the baseline for spotting edits.
 */
#include "KapModuleFilter.h"

#include "QKapPageServices.h"
#include "QObjectFilterWidget.h"

#include <cstring>

void KapModuleFilter::SetEditor(QObjectFilterWidget* editor, QObject* context)
{
    m_editor = editor;
    // A form built late changes what the editor can report, so the baseline is read anew.
    if (editor)
        QObject::connect(editor, &QObjectFilterWidget::FormBuilt, context, [this] { ReadShown(); });
}

void KapModuleFilter::Show(const tagModuleInfo& module)
{
    if (!m_editor)
        return;
    tagObjectFilterInfo filter{};
    ModuleToObjectFilter(&filter, &module);
    m_editor->SetObjectFilter(filter);
    m_editor->ShowObjectFilter();
    ReadShown();
}

void KapModuleFilter::ReadShown()
{
    if (m_editor)
        m_editor->GetObjectFilter(&m_shown);
}

void KapModuleFilter::Pack(tagModuleInfo* module) const
{
    if (!m_editor || !module)
        return;
    // The comparison is by bytes, so the copy starts zeroed, as m_shown does.
    tagObjectFilterInfo filter{};
    m_editor->GetObjectFilter(&filter);
    if (std::memcmp(&filter, &m_shown, sizeof(filter)) != 0)
        ObjectFilterToModule(module, &filter);
}
