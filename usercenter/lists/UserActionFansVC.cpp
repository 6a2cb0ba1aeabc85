/*
 * Points the shared paged list at the fans service before the base load, which sends nothing
 * without one.
 */
#include "usercenter/lists/UserActionFansVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionFansVC)

void UserActionFansVC::initializeUserSource() {
    setUserListURLString("App.User.Followme");
    UserActionUserListVC::initializeUserSource();
}

void UserActionFansVC::initializeNavigationBar() { setNavTitle("粉丝"); }

}  // namespace vyx
