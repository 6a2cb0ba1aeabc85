#pragma once
// The background threads of gift effects: one per effect, for the package's download,
// unpacking and reading, never joined by the main thread (which must not wait on them).
// They are counted, so a test (or a shutdown) can pump the main loop until none runs.
//
//   EffectThreads::start([weak, request] { ... });
//   core::RunLoop::main().runUntil([] { return EffectThreads::running() == 0; });
//
// Threading: start and running from any thread.

#include <functional>

namespace vyx::EffectThreads {

// Runs `work` on a new detached thread.
void start(std::function<void()> work);
int running();

}  // namespace vyx::EffectThreads
