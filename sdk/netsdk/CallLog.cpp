#include "CallLog.h"

#include <utility>

CallLog& CallLog::Instance()
{
    static CallLog log;
    return log;
}

void CallLog::Append(ZQEmuCall call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Bounded so that a long demo session does not grow without limit.
    if (m_calls.size() >= 100000)
        m_calls.erase(m_calls.begin(), m_calls.begin() + 50000);
    m_calls.push_back(std::move(call));
}

std::vector<ZQEmuCall> CallLog::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void CallLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}
