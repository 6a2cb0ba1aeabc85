#pragma once
// What the push component tells the anchor screen: the outcome of a mix request with the
// PK layout (the two anchors side by side). Both operations are optional: an empty one is
// an operation the delegate does not answer, and the component then tells nothing.
//
// Threading: called on the component's serial queue "LiveRoomQueue"; the receiver moves
// what touches its views to the main queue itself.

#include <functional>

namespace vyx {

class LiveRoomDelegate {
public:
    virtual ~LiveRoomDelegate() = default;

    std::function<void()> internalSendRequestSuccess;
    std::function<void()> internalSendRequestFail;
};

}  // namespace vyx
