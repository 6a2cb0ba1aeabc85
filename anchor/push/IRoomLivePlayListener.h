#pragma once
// A listener of the other anchor's player, told every play event and network report with
// the user id its adapter holds. Both operations are optional.
//
// Threading: called where the player delivers its events (the main thread).

#include <string>

#include "platform/core/Json.h"

namespace vyx {

class IRoomLivePlayListener {
public:
    virtual ~IRoomLivePlayListener() = default;
    virtual void onLivePlayEvent(const std::string& /*userID*/, int /*evtID*/, const core::Json& /*param*/) {}
    virtual void onLivePlayNetStatus(const std::string& /*userID*/, const core::Json& /*param*/) {}
};

}  // namespace vyx
