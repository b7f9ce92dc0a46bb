/*
 * Finds one rule of a type in a buffer and later rewrites the buffer around it. The index Find
 * returned at load is what Write expects at save, as long as the buffer has not changed between.
 */
#include "KapShownRule.h"

namespace KapShownRule {

int Find(const KapRuleBuffer& rules, int ruleType, tagRuleRecord* body)
{
    const QList<KapRuleEntry> entries = rules.Entries();
    // An entry of the type whose body CopyBody refuses is passed over, and the search goes on to
    // the next.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].ruleType == ruleType && entries[i].CopyBody(body))
            return i;
    return -1;
}

int Write(KapRuleBuffer* rules, int index, int ruleType, const tagRuleRecord* body)
{
    KapRuleWriter writer;
    if (body && index < 0)
        writer.Append(ruleType, *body);
    // A copy of the entries feeds the writer, and the buffer itself changes only at Assign.
    const QList<KapRuleEntry> entries = rules->Entries();
    for (int i = 0; i < entries.size(); ++i) {
        if (body && i == index)
            writer.Replace(entries[i], *body);
        else
            writer.Append(entries[i]);
    }
    rules->Assign(writer);
    // A new rule was appended before the loop, so it sits at 0 and old entries 0 and 1 move to 1
    // and 2.
    return !body ? -1 : index < 0 ? 0 : index;
}

}  // namespace KapShownRule
