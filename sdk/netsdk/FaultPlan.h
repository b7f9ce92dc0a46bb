// Planned faults of the emulated device, matched per function role and name.
#pragma once

#include "EmulatedDeviceControl.h"

#include <mutex>
#include <optional>
#include <vector>

class FaultPlan
{
public:
    static FaultPlan& Instance();

    void Add(const ZQEmuFault& fault);
    void Clear();
    int Pending() const;
    // The first planned fault matching the call, used up by one; none when no fault matches.
    std::optional<ZQEmuFault> Take(ZQEmuFunction function, const std::string& name, long long login);

private:
    mutable std::mutex m_mutex;
    std::vector<ZQEmuFault> m_faults;
};
