// Log of every SDK call the emulated device received, for tests.
#pragma once

#include "EmulatedDeviceControl.h"

#include <mutex>
#include <vector>

class CallLog
{
public:
    static CallLog& Instance();

    void Append(ZQEmuCall call);
    std::vector<ZQEmuCall> Entries() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<ZQEmuCall> m_calls;
};
