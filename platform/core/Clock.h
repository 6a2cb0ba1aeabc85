#pragma once
// Where the app reads time. Wall time is seconds since 1970; uptime is a monotonic count
// of seconds since an arbitrary start, used for timers and delays.
//
// Tests install a manual clock, which stands still until RunLoop::advance moves it; the
// run loop's timers and delayed work follow it, so no test sleeps:
//
//   core::Clock::installManual();            // wall 1'800'000'000 s, uptime 1000 s
//   core::RunLoop::main().advance(2.0);      // runs what falls due within 2 s
//
// Threading: reading is safe from any thread.

#include <cstdint>

namespace vyx::core {

class Clock {
public:
    static double wallTime();      // seconds since 1970, with fraction
    static int64_t wallTimeMs();   // milliseconds since 1970
    static double uptime();        // seconds, monotonic

    static void installManual(double wallStart = 1'800'000'000.0, double uptimeStart = 1000.0);
    static void uninstallManual();
    static bool isManual();
    // Moves a manual clock forward. RunLoop::advance calls this between due items.
    static void advanceManual(double seconds);
};

}  // namespace vyx::core
