#pragma once
// The page of one feed post, opened from a list or from the video player with the very post
// record, its section in the opener's list, and the opener to tell when the post changes.
// This first form keeps what the opener hands over; the comments come with their own step.
//
// Threading: main thread only.

#include <memory>

#include "feed/views/FriendDynamicOpenedPost.h"
#include "foundation/base/BasisVC.h"

namespace vyx {

class FriendDynamicDetailVC : public BasisVC, public FriendDynamicOpenedPost {
public:
    static std::shared_ptr<FriendDynamicDetailVC> create() { return std::make_shared<FriendDynamicDetailVC>(); }
};

}  // namespace vyx
