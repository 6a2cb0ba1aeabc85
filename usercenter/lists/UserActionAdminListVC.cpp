/*
 * Supplies what RoomUserListVC needs for admins: the load and removal requests, told apart by
 * service name, and the sheet's text around the nickname.
 */
#include "usercenter/lists/UserActionAdminListVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionAdminListVC)

void UserActionAdminListVC::initializeNavigationBar() { setNavTitle("管理员列表"); }

core::Json UserActionAdminListVC::loadParameters() const { return {{"service", "App.Seeding.Adminlist"}}; }

// Whatever data arrives replaces the rows; no status inside it is looked at.
bool UserActionAdminListVC::isLoadedList(const core::Json&) const { return true; }

core::Json UserActionAdminListVC::removalParameters(const std::string& userid) const {
    return {{"service", "App.Seeding.Deladmin"}, {"touserid", userid}};
}

std::string UserActionAdminListVC::removalPrompt(const std::string& nickname) const {
    return "确定取消" + nickname + "管理员身份";
}

}  // namespace vyx
