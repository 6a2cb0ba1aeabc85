#pragma once
// One user as a row of a user list: the current user's fans and follows, the guard lists, the
// admins and the blacklist of the current user's room, the lists of another user's page and
// the user search. A row tap opens the page of `userid`; the admin and blacklist removals
// send it as "touserid". The class operations load the paged lists, 20 users a page.
//
//   UserListModel::queryUserListWithURLString("App.User.Followme", page, [weak](auto users) {
//       if (!users) ...;   // refused: the tip has shown the server's message
//   });
//
// Each query is a form POST with the loading indicator; a 200 reply gives the users of its
// data's "list" (none when the list is missing or no list), any other reply shows its message
// as a tip (nothing for an empty one) and gives nothing. A page holds at most 20 users,
// whatever the server sends.
//
// Threading: a value of the main thread; completions run on the main queue.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class UserListModel : public Model<UserListModel> {
public:
    using Users = std::vector<std::shared_ptr<UserListModel>>;
    // The page's users, or nothing when the server refused.
    using ListComplate = std::function<void(std::optional<Users>)>;

    std::string userid, gender, avatar, nickname, age, guizhu, signature, gxqm, birthday, usernumber;

    static ModelFieldList fields();
    static int pageSize() { return 20; }

    // The users of a list reply's data: its "list", none when that is missing or no list; only
    // the first `most` entries are read.
    static Users usersFromData(const core::Json& data,
                               std::size_t most = std::numeric_limits<std::size_t>::max());

    static void queryUserListWithURLString(const std::string& service, int page, ListComplate complate);
    static void queryOtherUserListWithURLString(const std::string& service, const std::string& otherUserId, int page,
                                                ListComplate complate);
    // guardType 1: the users who guard the current user; 0: those the current user guards.
    static void queryGuardUserListWithPage(int page, int guardType, ListComplate complate);
};

}  // namespace vyx
