#pragma once
// What the room's websocket client tells the room screen: the socket opened (first time
// and after every reconnect, so the join frame can go out again) and one frame arrived.
// Both are optional.
//
// Threading: called on the main thread.

#include <memory>

namespace vyx {

class LiveRoomWSDataModel;

class LiveRoomWSDelegate {
public:
    virtual ~LiveRoomWSDelegate() = default;
    virtual void liveRoomWSConnectSuccess() {}
    virtual void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) { (void)message; }
};

}  // namespace vyx
