#include "platform/core/MainThread.h"

#ifndef NDEBUG
#include <cstdio>
#include <cstdlib>

#include "platform/core/RunLoop.h"

namespace vyx::core {
namespace main_thread_cpp {

// The run loop names the thread that made it as the main one: make it while the program
// loads, before any other thread runs.
[[maybe_unused]] const bool kMainLoopMadeAtLoad = (RunLoop::main(), true);

}  // namespace main_thread_cpp

void checkMainThread(const char* what) {
    if (RunLoop::main().isMainThread()) return;
    std::fprintf(stderr, "VyxLive: %s was touched from a thread other than the main thread\n", what);
    std::abort();
}

}  // namespace vyx::core
#endif
