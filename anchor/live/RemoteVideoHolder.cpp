/*
 * Builds a holder that pairs a user id with a new view of its own.
 */
#include "anchor/live/RemoteVideoHolder.h"

namespace vyx {

std::shared_ptr<RemoteVideoHolder> RemoteVideoHolder::create(uint64_t userID) {
    auto holder = std::make_shared<RemoteVideoHolder>();
    holder->userID_ = userID;
    holder->videoView_ = ui::View::create();
    return holder;
}

}  // namespace vyx
