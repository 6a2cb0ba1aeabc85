/*
 * Reads time from the system clocks, or from a stored pair of values while a manual clock is
 * installed. Readers test an atomic flag first and take the mutex only in manual mode; changes to
 * the pair happen under that mutex.
 */
#include "platform/core/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace vyx::core {
namespace clock_cpp {

struct ManualState {
    std::mutex mutex;
    // Repeats the flag under the mutex, so advanceManual cannot move a clock that was just
    // uninstalled.
    bool installed = false;
    double wall = 0;
    double up = 0;
};

ManualState& manual() {
    static ManualState state;
    return state;
}

std::atomic<bool>& manualFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace clock_cpp

double Clock::wallTime() {
    if (clock_cpp::manualFlag().load(std::memory_order_acquire)) {
        std::lock_guard lock(clock_cpp::manual().mutex);
        return clock_cpp::manual().wall;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::wallTimeMs() {
    // The cast drops the fraction: 1.9996 s gives 1999 ms.
    return static_cast<int64_t>(wallTime() * 1000.0);
}

double Clock::uptime() {
    if (clock_cpp::manualFlag().load(std::memory_order_acquire)) {
        std::lock_guard lock(clock_cpp::manual().mutex);
        return clock_cpp::manual().up;
    }
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::installManual(double wallStart, double uptimeStart) {
    std::lock_guard lock(clock_cpp::manual().mutex);
    clock_cpp::manual().wall = wallStart;
    clock_cpp::manual().up = uptimeStart;
    clock_cpp::manual().installed = true;
    // Stored last with release order, so a reader that sees true also sees the start values.
    clock_cpp::manualFlag().store(true, std::memory_order_release);
}

void Clock::uninstallManual() {
    std::lock_guard lock(clock_cpp::manual().mutex);
    clock_cpp::manual().installed = false;
    clock_cpp::manualFlag().store(false, std::memory_order_release);
}

bool Clock::isManual() {
    return clock_cpp::manualFlag().load(std::memory_order_acquire);
}

void Clock::advanceManual(double seconds) {
    // Zero and negative steps are ignored, so advancing cannot turn the clock back.
    if (seconds <= 0) return;
    std::lock_guard lock(clock_cpp::manual().mutex);
    if (!clock_cpp::manual().installed) return;
    clock_cpp::manual().wall += seconds;
    clock_cpp::manual().up += seconds;
}

}  // namespace vyx::core
