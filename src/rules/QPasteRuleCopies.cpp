#include "QPasteRuleCopies.h"

#include <cstring>

void QPasteRuleCopies::SetRules(const QList<tagRuleInfo*>& rules)
{
    m_lstRules = rules;
}

void QPasteRuleCopies::TakeCopies(const tagTimeSection* editedSections)
{
    // The editor may still point at the previous stand-ins until it is handed
    // the new ones; keep them alive one round longer.
    m_previous = std::move(m_copies);
    m_copies.clear();
    for (tagRuleInfo* rule : std::as_const(m_lstRules)) {
        if (!rule)
            continue;
        auto copy = std::make_unique<Copy>();
        copy->pRule = rule;
        copy->stand.strRuleName = rule->strRuleName;
        if (rule->pTimeSections == editedSections && editedSections) {
            copy->stand.pTimeSections = rule->pTimeSections;
        } else {
            // A rule without a schedule gets a scratch one that is never
            // written back.
            if (rule->pTimeSections) {
                std::memcpy(copy->sections, rule->pTimeSections, sizeof(copy->sections));
                copy->bOwnSchedule = true;
            }
            copy->stand.pTimeSections = copy->sections;
        }
        m_copies.push_back(std::move(copy));
    }
}

QList<tagRuleInfo*> QPasteRuleCopies::GetCopies() const
{
    QList<tagRuleInfo*> list;
    for (const auto& copy : m_copies)
        list.append(&copy->stand);
    return list;
}

void QPasteRuleCopies::WriteBack()
{
    for (const auto& copy : m_copies) {
        if (copy->bOwnSchedule && copy->pRule && copy->pRule->pTimeSections)
            std::memcpy(copy->pRule->pTimeSections, copy->sections, sizeof(copy->sections));
    }
}
