/*
 * Tracks calls that are still on and reports each simulated state to the handler through a serial
 * queue, so the caller never waits for the handler.
 */
#include "platform/kits/CallCenter.h"

#include <algorithm>

namespace vyx::kits {

std::shared_ptr<CallCenter> CallCenter::create() { return std::make_shared<CallCenter>(); }

CallCenter::CallCenter() : queue_("CallCenterQueue") {}

void CallCenter::setCallEventHandler(CallEventHandler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

std::vector<Call> CallCenter::currentCalls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void CallCenter::simulateCallState(const std::string& callID, CallState state) {
    const Call call{callID, state};
    std::lock_guard lock(mutex_);
    auto known = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.callID == callID; });
    // Disconnecting an unknown call removes nothing, yet the handler is still told.
    if (state == CallState::Disconnected) {
        if (known != calls_.end()) calls_.erase(known);
    } else if (known != calls_.end()) {
        known->callState = state;
    } else {
        calls_.push_back(call);
    }
    // Queued under the lock, so events leave in the order their states changed.
    if (handler_) queue_.async([handler = handler_, call] { handler(call); });
}

}  // namespace vyx::kits
