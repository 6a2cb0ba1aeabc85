#pragma once
// "黑名单": the users blocked in the current user's room (the room number is the user's own
// `usernumber`), the whole list at once; a tap on a user asks "将…移除黑名单" and, on "确定",
// unblocks them. The settings page opens it by name.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "usercenter/lists/RoomUserListVC.h"

namespace vyx {

class UserActionBlackUserVC : public RoomUserListVC {
public:
    static std::shared_ptr<UserActionBlackUserVC> create() { return std::make_shared<UserActionBlackUserVC>(); }

    void initializeNavigationBar() override;

protected:
    core::Json loadParameters() const override;
    // The list only with the data's "status" 1.
    bool isLoadedList(const core::Json& data) const override;
    core::Json removalParameters(const std::string& userid) const override;
    std::string removalPrompt(const std::string& nickname) const override;
};

}  // namespace vyx
