#pragma once
// "关注": the users the current user follows, page by page; the me screen's header counter opens it.
// A row opens that user's page.
//
// Threading: main thread only.

#include <memory>

#include "usercenter/lists/UserActionUserListVC.h"

namespace vyx {

class UserActionFocusVC : public UserActionUserListVC {
public:
    static std::shared_ptr<UserActionFocusVC> create() { return std::make_shared<UserActionFocusVC>(); }

    // Names the service again before every load.
    void initializeUserSource() override;
    void initializeNavigationBar() override;
};

}  // namespace vyx
