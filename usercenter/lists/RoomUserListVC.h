#pragma once
// What the room's admin list and blacklist share: the whole list in one request (no page, no
// page size; a pull-up loads it all again) of which the first 20 users show, a user list's
// page, however many the server sends; and a tap on a row that asks, in an action sheet
// naming the user, whether to take them off the list; "确定" asks the server, and its success
// takes that user's row out, sliding left. A failed removal changes nothing and shows nothing.
//
// A reply belongs to the list as it is when the reply arrives: a removal takes out the row of
// the user it was sent for wherever that row now is, and nothing when a reload has dropped
// them; only the newest load's reply is applied.
//
// Threading: main thread only; replies arrive on the main queue.

#include <functional>
#include <memory>
#include <string>

#include "foundation/network/HttpResponse.h"
#include "platform/core/Json.h"
#include "usercenter/lists/UserActionUserListVC.h"

namespace vyx {

class RoomUserListVC : public UserActionUserListVC {
public:
    // Loads the whole list.
    void initializeUserSource() override;

    // The sheet, then the removal on "确定".
    void askToRemove(const std::shared_ptr<UserListModel>& user);
    // Asks the server to take the user off the list.
    void removeUser(const std::string& userid);

protected:
    void didSelectUser(const std::shared_ptr<UserListModel>& user) override;

    // The load request's parameters.
    virtual core::Json loadParameters() const = 0;
    // Whether a 200 reply's data holds the list; otherwise the rows stay, without a tip.
    virtual bool isLoadedList(const core::Json& data) const = 0;
    virtual core::Json removalParameters(const std::string& userid) const = 0;
    // The sheet's message for the user's nickname.
    virtual std::string removalPrompt(const std::string& nickname) const = 0;
    // Sends a removal request, without the loading indicator.
    virtual void sendRemoval(const core::Json& parameters, std::function<void(const HttpResponse&)> answer);
};

}  // namespace vyx
