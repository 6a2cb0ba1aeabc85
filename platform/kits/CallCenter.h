#pragma once
// Stands in for the phone's telephony call centre: it tells its handler each time a phone
// call changes state (dialling, incoming, connected, disconnected), on a queue of its own,
// as the telephony framework does; a room screen pauses its show while a call is on.
//
//   callCenter_ = kits::CallCenter::create();
//   callCenter_->setCallEventHandler([weak](const kits::Call& call) {
//       core::mainQueue().async([weak, state = call.callState] { ... });   // hop to the main thread
//   });
//   callCenter->simulateCallState("call-1", kits::CallState::Incoming);     // a test rings the phone
//
// Threading: every operation may be called from any thread. The handler runs on the
// centre's serial queue, one event at a time in the order the states changed, never on the
// main thread; events still queued when the centre goes are delivered all the same.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Queues.h"

namespace vyx::kits {

enum class CallState { Dialing, Incoming, Connected, Disconnected };

struct Call {
    std::string callID;
    CallState callState = CallState::Dialing;
    bool operator==(const Call&) const = default;
};

class CallCenter : public core::Object {
public:
    using CallEventHandler = std::function<void(const Call& call)>;

    static std::shared_ptr<CallCenter> create();
    CallCenter();

    void setCallEventHandler(CallEventHandler handler);
    // The calls that are not yet disconnected, oldest first.
    std::vector<Call> currentCalls() const;

    // The call (made when new) moves to `state`: the handler hears of it on the centre's
    // queue, and a disconnected call leaves currentCalls().
    void simulateCallState(const std::string& callID, CallState state);

private:
    core::SerialQueue queue_;
    mutable std::mutex mutex_;  // guards the fields below
    CallEventHandler handler_;
    std::vector<Call> calls_;
};

}  // namespace vyx::kits
