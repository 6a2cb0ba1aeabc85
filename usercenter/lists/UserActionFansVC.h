#pragma once
// "粉丝": the current user's fans, page by page; the me screen's header counter opens it.
// A row opens that user's page.
//
// Threading: main thread only.

#include <memory>

#include "usercenter/lists/UserActionUserListVC.h"

namespace vyx {

class UserActionFansVC : public UserActionUserListVC {
public:
    static std::shared_ptr<UserActionFansVC> create() { return std::make_shared<UserActionFansVC>(); }

    // Names the service again before every load.
    void initializeUserSource() override;
    void initializeNavigationBar() override;
};

}  // namespace vyx
