/*
 * Keeps the analytics start-up values in one process-wide State that the static methods read and
 * write through state().
 */
#include "platform/kits/UMConfigure.h"

#include "platform/core/SharedInstances.h"

namespace vyx::kits {
namespace um_configure_cpp {

struct State {
    bool initialized = false;
    std::string appKey;
    std::string channel;
    bool logEnabled = false;
};

// Both statics are initialised on the first call, so the state is enrolled once however often this
// is called.
State& state() {
    static State shared;
    static State& enrolled = core::enrolShared(shared);
    return enrolled;
}

}  // namespace um_configure_cpp

void UMConfigure::initWithAppkey(const std::string& appKey, const std::string& channel) {
    auto& s = um_configure_cpp::state();
    s.initialized = true;
    s.appKey = appKey;
    s.channel = channel;
}

bool UMConfigure::isInitialized() { return um_configure_cpp::state().initialized; }
const std::string& UMConfigure::appKey() { return um_configure_cpp::state().appKey; }
const std::string& UMConfigure::channel() { return um_configure_cpp::state().channel; }
void UMConfigure::setLogEnabled(bool enabled) { um_configure_cpp::state().logEnabled = enabled; }
bool UMConfigure::isLogEnabled() { return um_configure_cpp::state().logEnabled; }
// Assigns into the same object, so references handed out by appKey() and channel() stay valid but
// now read as empty.
void UMConfigure::resetForTesting() { um_configure_cpp::state() = um_configure_cpp::State{}; }

}  // namespace vyx::kits
