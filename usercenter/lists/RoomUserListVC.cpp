/*
 * Loads a room's list and removes users from it, with subclasses supplying the request parameters,
 * the test for a usable reply and the sheet's text. A tap leads through askToRemove and removeUser
 * to sendRemoval, and the row goes only after the server agrees. Callbacks hold the screen weakly,
 * so a late reply does nothing once it is gone.
 */
#include "usercenter/lists/RoomUserListVC.h"

#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "platform/core/Text.h"

namespace vyx {

void RoomUserListVC::initializeUserSource() {
    const unsigned load = loads().start();
    ServiceQuery::formPost(loadParameters(), true,
                           [weak = weakSelf<RoomUserListVC>(), load](const core::Json* data, const std::string&) {
                               auto self = weak.lock();
                               // finish comes before stopRefresh, so an outdated reply can't end
                               // the refresh display of a newer load.
                               if (!self || !self->loads().finish(load)) return;
                               self->stopRefresh();
                               if (data && self->isLoadedList(*data)) {
                                   self->replaceContents(UserListModel::usersFromData(
                                       *data, static_cast<std::size_t>(UserListModel::pageSize())));
                               }
                           });
}

void RoomUserListVC::didSelectUser(const std::shared_ptr<UserListModel>& user) { askToRemove(user); }

void RoomUserListVC::askToRemove(const std::shared_ptr<UserListModel>& user) {
    AlertUtil::presentAlertWithTitle("", removalPrompt(user->nickname), {"确定"}, ui::AlertControllerStyle::ActionSheet,
                                     [weak = weakSelf<RoomUserListVC>(), userid = user->userid](int index, const std::string&) {
                                         auto self = weak.lock();
                                         // The listed titles count from 1, so 1 is "确定".
                                         if (self && index == 1) self->removeUser(userid);
                                     });
}

void RoomUserListVC::removeUser(const std::string& userid) {
    sendRemoval(removalParameters(userid), [weak = weakSelf<RoomUserListVC>(), userid](const HttpResponse& reply) {
        auto self = weak.lock();
        if (!self || reply.status != 200) return;
        // Success needs both levels: reply status 200 and a status of 1 inside the data.
        if (core::text::integerFromJson(SafeAccess::objectForKey(reply.response, "status")) != 1) return;
        self->removeRowOfUser(userid);
    });
}

void RoomUserListVC::sendRemoval(const core::Json& parameters, std::function<void(const HttpResponse&)> answer) {
    VyxHttpClient::sharedHttpClient().requestWithMethod(101, parameters, false, std::move(answer));
}

}  // namespace vyx
