// The one rule of a type that the face and people-counter pages show, in a
// rule buffer whose other entries they keep: found at load, written back in
// its place at save (a new rule before the entries read).
#pragma once

#include "KapRuleBuffer.h"

namespace KapShownRule {

// The index of the first entry of the type whose body is a rule record, its
// body copied into body; -1 (nothing copied) when there is none.
int Find(const KapRuleBuffer& rules, int ruleType, tagRuleRecord* body);
// The buffer rewritten: with index below 0 the rule as a new entry first,
// then every entry as read, the one at index with the body. Returns the
// rule's index in the new buffer (-1 without a body).
int Write(KapRuleBuffer* rules, int index, int ruleType, const tagRuleRecord* body);

}  // namespace KapShownRule
