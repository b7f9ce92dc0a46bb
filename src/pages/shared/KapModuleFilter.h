// The global object filter of a page's first module, shown in the page's
// object filter editor. What the editor shows after a fill (or when its form
// is first built, for an editor whose form is built later) is remembered, so
// that a pack writes the module's filter back only when the user edited it:
// a filter the editor cannot show exactly goes back as the device sent it.
#pragma once

#include "RuleRecords.h"

class QObject;
class QObjectFilterWidget;

class KapModuleFilter
{
public:
    // The editor of the page's form (null: none). context: the page, which
    // outlives the connection to the editor's first built form.
    void SetEditor(QObjectFilterWidget* editor, QObject* context);
    QObjectFilterWidget* Editor() const { return m_editor; }

    // The module's filter shown in the editor and remembered as shown.
    void Show(const tagModuleInfo& module);
    // What the editor shows now is remembered as shown (nothing filled).
    void ReadShown();
    // Nothing shown: the next pack writes whatever the editor holds.
    void Forget() { m_shown = tagObjectFilterInfo{}; }
    // The editor's filter written into module when it differs from what was shown.
    void Pack(tagModuleInfo* module) const;

private:
    QObjectFilterWidget* m_editor = nullptr;
    tagObjectFilterInfo m_shown{};
};
