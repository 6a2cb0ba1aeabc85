#pragma once
// The pusher's listener: push events (connected, publishing, a warning or an error) and the
// periodic network report. Both operations are optional.
//
// Threading: called on the main thread.

#include "platform/core/Json.h"

namespace vyx::kits {

class TXLivePushListener {
public:
    virtual ~TXLivePushListener() = default;
    virtual void onPushEvent(int /*eventId*/, const core::Json& /*param*/) {}
    virtual void onNetStatus(const core::Json& /*param*/) {}
};

}  // namespace vyx::kits
