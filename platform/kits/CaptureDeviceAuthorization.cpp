/*
 * Keeps one shared state behind static functions: a status, whether it can be reported, a count of
 * prompts and the completions still waiting. A request only counts itself and stores its
 * completion; simulateUserAnswer then sets the status, empties the list and posts the completions
 * to the main queue. No lock guards the state, which is why calls belong on one thread.
 */
#include "platform/kits/CaptureDeviceAuthorization.h"

#include <utility>
#include <vector>

#include "platform/core/Queues.h"
#include "platform/core/SharedInstances.h"

namespace vyx::kits {
namespace capture_device_authorization_cpp {

struct State {
    bool canReport = true;
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    std::size_t prompts = 0;
    std::vector<std::function<void(bool)>> waiting;
};

State& state() {
    static State shared;
    // Being static as well, this enrols the state once, on the first call.
    static State& enrolled = core::enrolShared(shared);
    return enrolled;
}

}  // namespace capture_device_authorization_cpp

bool CaptureDeviceAuthorization::canReportAuthorizationStatus() {
    return capture_device_authorization_cpp::state().canReport;
}

AuthorizationStatus CaptureDeviceAuthorization::authorizationStatusForVideo() {
    return capture_device_authorization_cpp::state().status;
}

void CaptureDeviceAuthorization::requestAccessForVideo(std::function<void(bool granted)> completion) {
    auto& s = capture_device_authorization_cpp::state();
    // This count only grows until a reset, while the waiting list empties on an answer: two
    // requests and one answer leave 2 prompts, 0 pending.
    ++s.prompts;
    s.waiting.push_back(std::move(completion));
}

void CaptureDeviceAuthorization::setCanReportAuthorizationStatus(bool can) {
    capture_device_authorization_cpp::state().canReport = can;
}

void CaptureDeviceAuthorization::setAuthorizationStatus(AuthorizationStatus status) {
    capture_device_authorization_cpp::state().status = status;
}

std::size_t CaptureDeviceAuthorization::promptCount() { return capture_device_authorization_cpp::state().prompts; }

std::size_t CaptureDeviceAuthorization::pendingPromptCount() {
    return capture_device_authorization_cpp::state().waiting.size();
}

void CaptureDeviceAuthorization::simulateUserAnswer(bool granted) {
    auto& s = capture_device_authorization_cpp::state();
    s.status = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    for (auto& completion : std::exchange(s.waiting, {})) {
        // A request without a completion still counts as a prompt, but calling an empty
        // std::function would throw.
        if (!completion) continue;
        core::mainQueue().async([completion = std::move(completion), granted] { completion(granted); });
    }
}

// Completions still waiting are dropped without being called.
void CaptureDeviceAuthorization::resetForTesting() { capture_device_authorization_cpp::state() = {}; }

}  // namespace vyx::kits
