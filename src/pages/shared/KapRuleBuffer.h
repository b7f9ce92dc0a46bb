// The rule buffer of "VideoAnalyseRule" as a list of entries: a bounded walk
// over what the device sent, and the writing of a new buffer of entries.
#pragma once

#include "RuleRecords.h"

#include <QByteArray>
#include <QList>

struct KapRuleEntry {
    int ruleType = 0;
    QByteArray raw;                // header and body as read
    // Copies the body into a rule record; false when its stated size is not one.
    bool CopyBody(tagRuleRecord* body) const;
};

namespace KapRuleBuffer {
// The entries of the record, at most its count, each within the buffer's
// size and its own stated size; the walk stops at the first that is not.
QList<KapRuleEntry> Entries(const AnalyseRuleRecord& record);
// Appends one entry of the type with the body.
void Append(QByteArray* buffer, int ruleType, const tagRuleRecord& body);
// Replaces the record's buffer (freed with delete[]) by a copy of buffer.
void Replace(AnalyseRuleRecord* record, const QByteArray& buffer, int count);
}  // namespace KapRuleBuffer
