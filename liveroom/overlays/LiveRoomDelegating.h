#pragma once
// The room overlays' link to the room screen: a weak LiveRoomProtocol delegate, so an overlay
// never keeps the screen alive and tells nothing once the screen is gone.
//
//   if (auto delegate = this->delegate()) delegate->pointViewWithPointNum(*this, pointText);
//
// Threading: main thread only.

#include <memory>
#include <utility>

#include "liveroom/controller/LiveRoomProtocol.h"

namespace vyx {

class LiveRoomDelegating {
public:
    void setDelegate(std::weak_ptr<LiveRoomProtocol> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<LiveRoomProtocol> delegate() const { return delegate_.lock(); }

private:
    std::weak_ptr<LiveRoomProtocol> delegate_;
};

}  // namespace vyx
