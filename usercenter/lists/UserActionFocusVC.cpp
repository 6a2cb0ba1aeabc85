/*
 * Sets the follows service first, because the base load reads it at the moment it asks for a page.
 */
#include "usercenter/lists/UserActionFocusVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionFocusVC)

void UserActionFocusVC::initializeUserSource() {
    setUserListURLString("App.User.Follow");
    UserActionUserListVC::initializeUserSource();
}

void UserActionFocusVC::initializeNavigationBar() { setNavTitle("关注"); }

}  // namespace vyx
