/*
 * Gives the room user list its blacklist answers: the title, the request that loads the list, the
 * test that a reply really is one, and the request and question for a removal. It keeps no state
 * of its own, and both requests are built afresh from the signed-in user's room number.
 */
#include "usercenter/lists/UserActionBlackUserVC.h"

#include "foundation/helpers/SafeAccess.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionBlackUserVC)

namespace user_action_black_user_vc_cpp {
// Read at every call, so a changed number reaches the very next request.
std::string ownRoomNumber() { return UserInfo::sharedUserInfo()->usernumber; }
}  // namespace user_action_black_user_vc_cpp

void UserActionBlackUserVC::initializeNavigationBar() { setNavTitle("黑名单"); }

core::Json UserActionBlackUserVC::loadParameters() const {
    return {{"service", "App.Seeding.Blacklist"},
            {"roomnumber", user_action_black_user_vc_cpp::ownRoomNumber()},
            {"level", "1"}};
}

bool UserActionBlackUserVC::isLoadedList(const core::Json& data) const {
    return core::text::integerFromJson(SafeAccess::objectForKey(data, "status")) == 1;
}

core::Json UserActionBlackUserVC::removalParameters(const std::string& userid) const {
    return {{"service", "App.Seeding.Delblack"},
            {"roomnumber", user_action_black_user_vc_cpp::ownRoomNumber()},
            {"touserid", userid}};
}

std::string UserActionBlackUserVC::removalPrompt(const std::string& nickname) const { return "将" + nickname + "移除黑名单"; }

}  // namespace vyx
