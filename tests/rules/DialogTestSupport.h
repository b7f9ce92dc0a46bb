// Helpers shared by the dialog tests: style directory, message recorder,
// mouse events delivered the way the window system delivers them (to the
// child under the cursor, propagating to its parents while ignored).
#pragma once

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

inline void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Press with pressButton at from (in widget), move with moveButtons held to
// from + offset, release pressButton there.
inline void Drag(QWidget* widget, const QPoint& from, const QPoint& offset, Qt::MouseButton pressButton,
                 Qt::MouseButtons moveButtons)
{
    SendMouse(widget, QEvent::MouseButtonPress, from, pressButton, pressButton);
    SendMouse(widget, QEvent::MouseMove, from + offset, Qt::NoButton, moveButtons);
    SendMouse(widget, QEvent::MouseButtonRelease, from + offset, pressButton, Qt::NoButton);
}

} // namespace DialogTest
