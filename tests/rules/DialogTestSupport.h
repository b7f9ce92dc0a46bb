// Helpers shared by the dialog tests: style directory, message recorder,
// mouse events delivered the way the window system delivers them (to the
// child under the cursor, propagating to its parents while ignored).
#pragma once

#include "ViewMouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

#include "KapMessage.h"

namespace DialogTest {

inline QString StyleDir()
{
    return qEnvironmentVariable("KAP_STYLE_DIR");
}

// Collects every message while alive; no modal box opens.
class MessageLog
{
public:
    MessageLog()
    {
        SetKapMessageRecorder([this](const KapMessageRecord& r) { m_records.append(r); });
    }
    ~MessageLog() { SetKapMessageRecorder({}); }
    const QList<KapMessageRecord>& Records() const { return m_records; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const KapMessageRecord& r : m_records)
            texts.append(r.text);
        return texts;
    }
    void Clear() { m_records.clear(); }

private:
    QList<KapMessageRecord> m_records;
};

using ViewMouse::Drag;
using ViewMouse::SendMouse;

} // namespace DialogTest
