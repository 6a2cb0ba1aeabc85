#pragma once
// The posts of the users the current user follows ("findid" "love" on every load).
//
// Threading: main thread only.

#include <memory>

#include "feed/list/FriendDynamicBasisVC.h"

namespace vyx {

class FriendDynamic_FocusVC : public FriendDynamicBasisVC {
public:
    static std::shared_ptr<FriendDynamic_FocusVC> create() { return std::make_shared<FriendDynamic_FocusVC>(); }
    void initializeUserSource() override;
};

}  // namespace vyx
