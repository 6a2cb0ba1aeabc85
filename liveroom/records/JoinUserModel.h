#pragma once
// A user in a room as the server sends one: in a join frame, in a contribution update, in
// the online-user list and among the VIP seats. The room reads who it is (`userid`), how to
// show them (name, avatar, sex and age, signature, noble rank), what they gave in this room
// (`cost`, an integer as text), whether the viewer's own record makes them a room admin
// (`is_admin`), and their mount (`car`, the effect description of a received gift; kept
// only when it is a dictionary). The other fields are kept as sent.
//
//   JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber(room, anchorId,
//       [weak](std::optional<JoinUserModel::List> users) { if (!users) return; ... });
//
// Threading: a model of the main thread; the query's completion runs on the main queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "platform/core/Json.h"

namespace vyx {

class JoinUserModel : public Model<JoinUserModel> {
public:
    std::string userid, client_id, nickname, usernumber, costlevel, pointlevel, totalcost, pointcost, isblock, is_admin,
        isguizhu, intoroom, isguard, ishide, isfav, sendmsgnum, level, levelcolor, guizhuimg, guizhu, adminimg, fav,
        avatar, birthday, age, usecar, gxqm, gender, guard, cost;
    core::Json car;  // a dictionary, or null

    static ModelFieldList fields();

    using List = std::vector<std::shared_ptr<JoinUserModel>>;
    using ListComplate = std::function<void(std::optional<List> users)>;

    // "App.Seeding.userList": a 200 reply gives the first RoomUserList::kMaxUsers entries of
    // its data's "list" (an empty list when absent);
    // any other shows its message as a 1 s tip and gives nothing. Needs both the room number
    // and the anchor id, else sends nothing, never completes and answers false.
    static bool queryLiveRoomOnlineUserListWithRoomNumber(const std::string& roomNumber,
                                                          const std::string& anchorUserId, ListComplate complate);
};

}  // namespace vyx
