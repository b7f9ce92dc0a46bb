#include "KapRuleBuffer.h"

#include <algorithm>
#include <cstring>

bool KapRuleEntry::CopyBody(tagRuleRecord* body) const
{
    if (raw.size() != qsizetype(sizeof(tagRuleEntryHeader) + sizeof(tagRuleRecord)))
        return false;
    std::memcpy(body, raw.constData() + sizeof(tagRuleEntryHeader), sizeof(tagRuleRecord));
    return true;
}

namespace KapRuleBuffer {

QList<KapRuleEntry> Entries(const AnalyseRuleRecord& record)
{
    QList<KapRuleEntry> entries;
    if (!record.ruleBuffer)
        return entries;
    const qsizetype size = std::max(0, int(record.bufferSize));
    qsizetype offset = 0;
    for (int i = 0; i < record.ruleNum; ++i) {
        if (offset + qsizetype(sizeof(tagRuleEntryHeader)) > size)
            break;
        tagRuleEntryHeader header;
        std::memcpy(&header, record.ruleBuffer + offset, sizeof(header));
        if (header.ruleSize < 0 || offset + qsizetype(sizeof(header)) + header.ruleSize > size)
            break;
        const qsizetype length = qsizetype(sizeof(header)) + header.ruleSize;
        KapRuleEntry entry;
        entry.ruleType = header.ruleType;
        entry.raw = QByteArray(record.ruleBuffer + offset, length);
        entries << entry;
        offset += length;
    }
    return entries;
}

void Append(QByteArray* buffer, int ruleType, const tagRuleRecord& body)
{
    const tagRuleEntryHeader header{ruleType, int32_t(sizeof(tagRuleRecord))};
    buffer->append(reinterpret_cast<const char*>(&header), sizeof(header));
    buffer->append(reinterpret_cast<const char*>(&body), sizeof(body));
}

void Replace(AnalyseRuleRecord* record, const QByteArray& buffer, int count)
{
    delete[] record->ruleBuffer;
    record->ruleBuffer = new char[size_t(std::max<qsizetype>(buffer.size(), 1))];
    std::memcpy(record->ruleBuffer, buffer.constData(), size_t(buffer.size()));
    record->bufferSize = int32_t(buffer.size());
    record->ruleNum = count;
}

}  // namespace KapRuleBuffer
