#include "KapRuleBuffer.h"

#include "DeviceSdkAdapter.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype kHeaderSize = qsizetype(sizeof(tagRuleEntryHeader));
constexpr qsizetype kBodySize = qsizetype(sizeof(tagRuleRecord));
}  // namespace

bool KapRuleEntry::HasRuleBody() const
{
    return raw.size() == kHeaderSize + kBodySize;
}

bool KapRuleEntry::CopyBody(tagRuleRecord* body) const
{
    if (!body || !HasRuleBody())
        return false;
    std::memcpy(static_cast<void*>(body), raw.constData() + kHeaderSize, sizeof(tagRuleRecord));
    return true;
}

void KapRuleWriter::Append(int ruleType, const tagRuleRecord& body)
{
    const tagRuleEntryHeader header{ruleType, int32_t(sizeof(tagRuleRecord))};
    m_bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    m_bytes.append(reinterpret_cast<const char*>(&body), sizeof(body));
    ++m_count;
}

void KapRuleWriter::Append(const KapRuleEntry& entry)
{
    m_bytes.append(entry.raw);
    ++m_count;
}

KapRuleBuffer::KapRuleBuffer(KapRuleBuffer&& other) noexcept
    : m_bytes(std::move(other.m_bytes)), m_record(other.m_record)
{
    other.m_bytes.clear();
    other.m_record = AnalyseRuleRecord{};
}

KapRuleBuffer& KapRuleBuffer::operator=(KapRuleBuffer&& other) noexcept
{
    if (this != &other) {
        // A moved vector keeps its storage: the record still points into it.
        m_bytes = std::move(other.m_bytes);
        m_record = other.m_record;
        other.m_bytes.clear();
        other.m_record = AnalyseRuleRecord{};
    }
    return *this;
}

QList<KapRuleEntry> KapRuleBuffer::Entries(const AnalyseRuleRecord& record)
{
    QList<KapRuleEntry> entries;
    if (!record.ruleBuffer || record.bufferSize <= 0 || record.ruleNum <= 0)
        return entries;
    const qsizetype size = record.bufferSize;
    qsizetype offset = 0;
    for (int i = 0; i < record.ruleNum; ++i) {
        if (size - offset < kHeaderSize)
            break;   // the header does not fit
        tagRuleEntryHeader header;
        std::memcpy(&header, record.ruleBuffer + offset, sizeof(header));
        if (header.ruleSize < 0 || size - offset - kHeaderSize < qsizetype(header.ruleSize))
            break;   // the stated body does not fit
        const qsizetype length = kHeaderSize + header.ruleSize;
        KapRuleEntry entry;
        entry.ruleType = header.ruleType;
        entry.raw = QByteArray(record.ruleBuffer + offset, length);
        entries << entry;
        offset += length;
    }
    return entries;
}

void KapRuleBuffer::Reserve(int rules)
{
    const int count = std::clamp(rules, 1, MaxRules);
    m_bytes.assign(size_t(count) * size_t(KAP_RULE_ENTRY_SIZE), 0);
    m_record = AnalyseRuleRecord{0, m_bytes.data(), int32_t(m_bytes.size())};
}

void KapRuleBuffer::Assign(const KapRuleWriter& writer)
{
    const QByteArray& bytes = writer.Bytes();
    m_bytes.assign(bytes.constData(), bytes.constData() + bytes.size());
    m_record = AnalyseRuleRecord{int32_t(writer.Count()), m_bytes.empty() ? nullptr : m_bytes.data(),
                                 int32_t(m_bytes.size())};
}

void KapRuleBuffer::Clear()
{
    std::vector<char>().swap(m_bytes);
    m_record = AnalyseRuleRecord{};
}

template <class Attempt>
int KapRuleBuffer::WithRetry(int maxRules, Attempt attempt)
{
    const int first = std::clamp(maxRules, 1, MaxRules);
    Reserve(first);
    int result = attempt();
    if (result == -1 && first < MaxRules) {
        // The rules did not fit (or the text did not parse): once more with the most room.
        Reserve(MaxRules);
        result = attempt();
    }
    if (result < 1)
        Clear();
    return result;
}

int KapRuleBuffer::Read(DeviceSdkAdapter& device, long login, int channel, int maxRules, int* error, int wait)
{
    return WithRetry(maxRules, [&] {
        return device.GetDevConfig(login, "VideoAnalyseRule", channel, &m_record, int(sizeof(AnalyseRuleRecord)),
                                   error, wait);
    });
}

bool KapRuleBuffer::Parse(DeviceSdkAdapter& device, const QString& text, int maxRules)
{
    return WithRetry(maxRules, [&] {
        return device.ParseConfigText("VideoAnalyseRule", text, &m_record, int(sizeof(AnalyseRuleRecord))) ? 1 : -1;
    }) == 1;
}

KapPageConfig KapRuleBuffer::PageConfig(std::function<int()> maxRules, KapRuleBuffer* written)
{
    KapPageConfig config;
    config.name = "VideoAnalyseRule";
    config.size = int(sizeof(AnalyseRuleRecord));
    config.record = &m_record;
    config.read = [this, maxRules](DeviceSdkAdapter& device, long login, int channel, int* error, int wait) {
        return Read(device, login, channel, maxRules ? maxRules() : 1, error, wait);
    };
    KapRuleBuffer* target = written ? written : this;
    config.written = [target] { return static_cast<void*>(target->Record()); };
    return config;
}
