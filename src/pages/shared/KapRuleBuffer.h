// The rule buffer of "VideoAnalyseRule" (a count and a buffer of entries,
// each a header with its rule type and stated body size, then the body): the
// one walk over it, the writing of a new buffer, the one read of it from the
// device, and the one owner of its memory.
//
// Truncated entries: an entry whose header or stated body does not fit in
// what is left of the buffer ends the walk; it and what follows are neither
// read nor written back (their place in the buffer cannot be known). Every
// entry before it is read whole, whatever its type and stated size, and is
// written back as it came unless the page replaces its body.
#pragma once

#include "KapPageConfig.h"
#include "RuleRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

class DeviceSdkAdapter;

// One entry as read: its header and its stated body.
struct KapRuleEntry {
    int ruleType = 0;
    QByteArray raw;                // header and body as read
    // The stated body is one rule record (the only size a page shows).
    bool HasRuleBody() const;
    // Copies the body into a rule record; false (nothing copied) when the
    // stated size is not one rule record.
    bool CopyBody(tagRuleRecord* body) const;
};

// The entries of a new buffer, in the order appended.
class KapRuleWriter
{
public:
    // A new entry of the type with the body.
    void Append(int ruleType, const tagRuleRecord& body);
    // An entry as it was read.
    void Append(const KapRuleEntry& entry);
    // The entry with its body replaced (its type kept).
    void Replace(const KapRuleEntry& entry, const tagRuleRecord& body) { Append(entry.ruleType, body); }

    int Count() const { return m_count; }
    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    int m_count = 0;
};

// The owner of a rule buffer and the record over it. The record's pointer
// always points into this object's storage: no other code frees it.
class KapRuleBuffer
{
public:
    // The most rules a buffer is made for (a device's maximum is trusted up to this).
    static constexpr int MaxRules = 256;

    KapRuleBuffer() = default;
    KapRuleBuffer(const KapRuleBuffer&) = delete;
    KapRuleBuffer& operator=(const KapRuleBuffer&) = delete;
    KapRuleBuffer(KapRuleBuffer&& other) noexcept;
    KapRuleBuffer& operator=(KapRuleBuffer&& other) noexcept;

    // The walk: the entries of the record, at most its count (a negative one
    // reads none), each within the buffer's size and its own stated size.
    static QList<KapRuleEntry> Entries(const AnalyseRuleRecord& record);
    QList<KapRuleEntry> Entries() const { return Entries(m_record); }

    // The record over the buffer, for the configuration calls, and to read.
    AnalyseRuleRecord* Record() { return &m_record; }
    const AnalyseRuleRecord& View() const { return m_record; }

    // Empty, with room for the rules (at least one, at most MaxRules).
    void Reserve(int rules);
    // The buffer holds the writer's entries (and has no spare room).
    void Assign(const KapRuleWriter& writer);
    void Clear();

    // The one read of "VideoAnalyseRule" into this buffer: room for the
    // capability's maximum rule count; a device holding more rules than that
    // is read again with room for MaxRules. Returns the adapter's result.
    int Read(DeviceSdkAdapter& device, long login, int channel, int maxRules, int* error, int wait);
    // The same sizing for a text parsed without the device (the configuration file).
    bool Parse(DeviceSdkAdapter& device, const QString& text, int maxRules);
    // "VideoAnalyseRule" as a page's declared configuration: read into this
    // buffer by Read (with room for maxRules(), asked at load time), written
    // from written's record (null: this buffer's).
    KapPageConfig PageConfig(std::function<int()> maxRules, KapRuleBuffer* written = nullptr);

private:
    template <class Attempt>
    int WithRetry(int maxRules, Attempt attempt);

    std::vector<char> m_bytes;
    AnalyseRuleRecord m_record{};
};
