#pragma once
// The current user's own posts, "动态", opened by class name from the "me" screen.
//
// Threading: main thread only.

#include <memory>

#include "feed/list/FriendDynamicBasisVC.h"

namespace vyx {

class UserActionDynamicVC : public FriendDynamicBasisVC {
public:
    static std::shared_ptr<UserActionDynamicVC> create() { return std::make_shared<UserActionDynamicVC>(); }
    void viewDidLoad() override;
    void initializeUserSource() override;
};

}  // namespace vyx
