// The three feed lists differ only in what they load.
#include "feed/list/FriendDynamic_FocusVC.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "feed/list/UserActionDynamicVC.h"
#include "platform/core/Registry.h"

namespace vyx {

// Registration goes by class name, which is how the "me" screen opens UserActionDynamicVC.
VYX_REGISTER_CLASS(FriendDynamic_SystemVC)
VYX_REGISTER_CLASS(FriendDynamic_FocusVC)
VYX_REGISTER_CLASS(UserActionDynamicVC)

void FriendDynamic_SystemVC::initializeUserSource() {
    // Set before the base version runs, so the setup there already sees this list's service.
    setRequestURLString("App.Live.Dynamic");
    FriendDynamicBasisVC::initializeUserSource();
}

void FriendDynamic_FocusVC::initializeUserSource() {
    setRequestURLString("App.Live.Dynamic");
    // Same service as the system list; this find id alone sets the two loads apart.
    setFindId("love");
    FriendDynamicBasisVC::initializeUserSource();
}

void UserActionDynamicVC::viewDidLoad() {
    FriendDynamicBasisVC::viewDidLoad();
    setNavTitle("动态");
}

void UserActionDynamicVC::initializeUserSource() {
    setRequestURLString("App.Live.Mydynamic");
    FriendDynamicBasisVC::initializeUserSource();
}

}  // namespace vyx
