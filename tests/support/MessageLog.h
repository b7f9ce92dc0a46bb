// The messages the pages and dialogs show, recorded into a list a test
// reads (no modal box opens while a recorder is set).
#pragma once

#include "KapMessage.h"

#include <QList>
#include <QStringList>

// From now on the messages are appended to list (cleared first); SetKapMessageRecorder({}) stops it.
inline void RecordMessages(QList<KapMessageRecord>& list)
{
    list.clear();
    SetKapMessageRecorder([&list](const KapMessageRecord& r) { list.append(r); });
}

// The texts of the recorded messages, in order.
inline QStringList MessageTexts(const QList<KapMessageRecord>& messages)
{
    QStringList list;
    for (const KapMessageRecord& r : messages)
        list << r.text;
    return list;
}

// Collects every message while alive.
class MessageLog
{
public:
    MessageLog() { RecordMessages(m_records); }
    ~MessageLog() { SetKapMessageRecorder({}); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const QList<KapMessageRecord>& Records() const { return m_records; }
    QStringList Texts() const { return MessageTexts(m_records); }
    // "type:text" of every message, in order.
    QStringList Lines() const
    {
        QStringList lines;
        for (const KapMessageRecord& r : m_records)
            lines.append(QStringLiteral("%1:%2").arg(r.type).arg(r.text));
        return lines;
    }
    void Clear() { m_records.clear(); }

private:
    QList<KapMessageRecord> m_records;
};
