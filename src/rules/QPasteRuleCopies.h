// Working copies of the rules a schedule editor may paste into, so that a
// dialog writes pastes into the page's rules only when its OK is accepted.
#pragma once

#include <QList>

#include <memory>
#include <vector>

#include "TimeRecords.h"

class QPasteRuleCopies
{
public:
    // The page's rules, in the order of its rule table (not owned).
    void SetRules(const QList<tagRuleInfo*>& rules);
    const QList<tagRuleInfo*>& GetRules() const { return m_lstRules; }

    // Takes a copy of every rule's schedule. The rule whose schedule is
    // editedSections (the rule being edited) keeps its own schedule: the
    // editor pastes into its working copy and saves it itself.
    void TakeCopies(const tagTimeSection* editedSections);

    // Stand-ins of the rules whose schedules point at the copies; valid
    // until the next TakeCopies or SetRules.
    QList<tagRuleInfo*> GetCopies() const;

    // Writes every copied schedule back into its rule.
    void WriteBack();

private:
    struct Copy {
        tagRuleInfo* pRule = nullptr;   // the page's rule
        tagRuleInfo stand;              // what the editor sees
        tagTimeSection sections[KAP_SCHEDULE_SECTIONS] = {};
        bool bOwnSchedule = false;      // stand points at the copy above
    };
    QList<tagRuleInfo*> m_lstRules;
    std::vector<std::unique_ptr<Copy>> m_copies;
    std::vector<std::unique_ptr<Copy>> m_previous;   // kept while the editor may still hold them
};
