/*
 * Keeps one process-wide factor in an atomic and sleeps for nominal times multiplied by it; a wait
 * reads the factor once, at its start.
 */
#include "EmulatedTime.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<double> g_scale{1.0};
}

void EmulatedTime::SetScale(double scale)
{
    // Negative and NaN scales fail the comparison and become 0, which makes waits return at once.
    g_scale.store(scale > 0.0 ? scale : 0.0);
}

double EmulatedTime::Scale()
{
    return g_scale.load();
}

void EmulatedTime::Wait(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    const double us = double(milliseconds) * 1000.0 * Scale();
    if (us >= 1.0)
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(us)));
}
