#pragma once
// Process-wide instances (the run loop, the stores, the kits' recorded state, presenters,
// caches) enrol, once where they are made, how to go back to their first state. A test
// environment resets every enrolled instance between tests, so no test sees what an earlier
// one left, and an instance added later is covered without anyone listing it.
//
//   KeyboardManager& KeyboardManager::sharedManager() {
//       static KeyboardManager manager;
//       static KeyboardManager& shared = core::enrolShared(manager);  // its resetForTesting()
//       return shared;
//   }
//
// Instances are reset in the order they were made: what an instance relied on when it was
// made is fresh again before the instance itself goes back to its first state (a manager
// that listens for notifications listens again after the notification center was emptied).
//
// Threading: enrolment from any thread; resetSharedInstances on the main thread, with no
// other thread touching the instances.

#include <functional>
#include <memory>

namespace vyx::core {

void enrolReset(std::function<void()> reset);

// Enrols `instance`, which must live as long as the program, and returns it. Its reset is
// `reset`, else its resetForTesting(), else a fresh value for a plain state record.
template <typename T, typename Reset>
T& enrolShared(T& instance, Reset reset) {
    enrolReset([&instance, reset] { reset(instance); });
    return instance;
}

template <typename T>
T& enrolShared(T& instance) {
    if constexpr (requires { instance.resetForTesting(); }) {
        return enrolShared(instance, [](T& shared) { shared.resetForTesting(); });
    } else {
        return enrolShared(instance, [](T& shared) { shared = T{}; });
    }
}

template <typename T, typename... Reset>
std::shared_ptr<T> enrolShared(std::shared_ptr<T>&& instance, Reset... reset) {
    enrolShared(*instance, reset...);
    return std::move(instance);
}

void resetSharedInstances();

}  // namespace vyx::core
