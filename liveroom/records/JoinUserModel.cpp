/*
 * Maps a room user between the server's keys and the model, and asks the server for a room's
 * online users. The query checks its ids, posts the form, then turns the reply's list into models
 * on the way to the caller's completion.
 */
#include "liveroom/records/JoinUserModel.h"

#include <utility>

#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/ServiceQuery.h"
#include "liveroom/records/RoomUserList.h"

namespace vyx {

// The keys equal the member names. Only car names a shape: a value that is not a dictionary leaves
// it null, so its readers need not test for text or lists.
ModelFieldList JoinUserModel::fields() {
    using M = JoinUserModel;
    return {field("userid", &M::userid),         field("client_id", &M::client_id),
            field("nickname", &M::nickname),     field("usernumber", &M::usernumber),
            field("costlevel", &M::costlevel),   field("pointlevel", &M::pointlevel),
            field("totalcost", &M::totalcost),   field("pointcost", &M::pointcost),
            field("isblock", &M::isblock),       field("is_admin", &M::is_admin),
            field("isguizhu", &M::isguizhu),     field("intoroom", &M::intoroom),
            field("isguard", &M::isguard),       field("ishide", &M::ishide),
            field("isfav", &M::isfav),           field("sendmsgnum", &M::sendmsgnum),
            field("level", &M::level),           field("levelcolor", &M::levelcolor),
            field("guizhuimg", &M::guizhuimg),   field("guizhu", &M::guizhu),
            field("adminimg", &M::adminimg),     field("fav", &M::fav),
            field("avatar", &M::avatar),         field("birthday", &M::birthday),
            field("age", &M::age),               field("usecar", &M::usecar),
            field("gxqm", &M::gxqm),             field("gender", &M::gender),
            field("guard", &M::guard),           field("cost", &M::cost),
            field("car", &M::car, JsonShape::dictionary)};
}

bool JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber(const std::string& roomNumber,
                                                              const std::string& anchorUserId, ListComplate complate) {
    // Checked before anything is sent, so false means the completion will not run.
    if (roomNumber.empty() || anchorUserId.empty()) return false;
    ServiceQuery::formPost(
        {{"service", "App.Seeding.userList"}, {"roomnumber", roomNumber}, {"touserid", anchorUserId}}, false,
        [complate = std::move(complate)](const core::Json* data, const std::string&) {
            if (!complate) return;
            // No value means the request failed, while an empty list means a reply without users;
            // callers can tell the two apart.
            if (!data) return complate(std::nullopt);
            // The cap bounds how many models one reply can create.
            complate(modelArrayWithDictArray(SafeAccess::objectForKey(*data, "list"), RoomUserList::kMaxUsers));
        });
    return true;
}

}  // namespace vyx
