#pragma once
// "管理员列表": the admins of the current user's room, the whole list at once; a tap on an
// admin asks "确定取消…管理员身份" and, on "确定", takes their admin role away. The anchor
// screen's menu creates it by name and pushes it.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "usercenter/lists/RoomUserListVC.h"

namespace vyx {

class UserActionAdminListVC : public RoomUserListVC {
public:
    static std::shared_ptr<UserActionAdminListVC> create() { return std::make_shared<UserActionAdminListVC>(); }

    void initializeNavigationBar() override;

protected:
    core::Json loadParameters() const override;
    bool isLoadedList(const core::Json& data) const override;
    core::Json removalParameters(const std::string& userid) const override;
    std::string removalPrompt(const std::string& nickname) const override;
};

}  // namespace vyx
