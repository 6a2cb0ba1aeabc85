#pragma once
// How our programs stop on SIGINT or SIGTERM without a signal handler: the signals are
// blocked before any thread starts (every later thread inherits the mask), and one
// thread waits for them in ordinary code.
//
//   auto signals = core::blockStopSignals();   // first thing in main
//   std::thread watcher([signals] { core::waitForStopSignal(signals); loop.stop(); });
//
// Threading: blockStopSignals() belongs at the top of main, before other threads exist.

#include <csignal>

namespace vyx::core {

sigset_t blockStopSignals();
void waitForStopSignal(const sigset_t& signals);

}  // namespace vyx::core
