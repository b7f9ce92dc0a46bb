/*
 * Keeps an ordered list of faults under one mutex and hands each call the first entry whose
 * function, name and login all fit.
 */
#include "FaultPlan.h"

FaultPlan& FaultPlan::Instance()
{
    static FaultPlan plan;
    return plan;
}

void FaultPlan::Add(const ZQEmuFault& fault)
{
    // Zero hits would never count down to removal in Take, so such a fault is not stored.
    if (fault.times == 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.push_back(fault);
}

void FaultPlan::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

int FaultPlan::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_faults.size());
}

std::optional<ZQEmuFault> FaultPlan::Take(ZQEmuFunction function, const std::string& name,
                                          long long login)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->function != ZQEmuFunction::Any && it->function != function)
            continue;
        if (!it->name.empty() && it->name != name)
            continue;
        if (it->login != 0 && it->login != login)
            continue;
        // The copy must come before the erase, which invalidates the iterator. With times = 2 the
        // first hit leaves 1 and the second removes the entry; a negative count is never lowered.
        ZQEmuFault hit = *it;
        if (it->times > 0 && --it->times == 0)
            m_faults.erase(it);
        return hit;
    }
    return std::nullopt;
}
