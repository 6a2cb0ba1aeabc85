#pragma once
// The app server's services behind a user's page for the demo, per server:
//
//   App.User.Userinfo       the caller's own account record for the caller's own id; else
//                           the profile of rooms/profiles.json, else of a user of the user
//                           lists (UserLists.h); "isfav" as the caller follows the user, and
//                           two cover photos when it names none; an unknown id gets code 400
//                           "用户不存在"
//   App.Live.Addfollow      the caller follows "touserid" (data "status" 1, "关注成功")
//   App.User.Nofollow       the caller stops following "touserid" (data "status" 1); one who
//                           did not follow gets data "status" 0
//   App.User.Addblack       "tosuerid" blocked (data "status" 1); without one code 400
//   App.User.Followgz       whom a user follows: 25 users (a full and a short page), paged
//   App.User.Followorther   a user's fans: 23 users, paged
//   App.User.Orthergrud     a user's guards: 3 users, paged
//
// The caller is told by the request's token, through the account lookup install() is given;
// follows stick until reset().
//
// Threading: handlers run on the server's threads; the state is locked.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class UserPages {
public:
    using AccountLookup = std::function<core::Json(const RecordedRequest&)>;
    static constexpr int kFollows = 25;
    static constexpr int kFans = 23;
    static constexpr int kGuards = 3;

    // `listed`: the rows of the user lists, whose users have pages too.
    UserPages(std::filesystem::path fixtures, std::string baseURL, core::Json listed);

    AppServerReply userinfo(const RecordedRequest& request, const core::Json& caller) const;
    AppServerReply follow(const RecordedRequest& request, const core::Json& caller, bool following);
    static AppServerReply block(const RecordedRequest& request);
    // Every user forgets whom they followed here.
    void reset();

    static void install(const std::shared_ptr<UserPages>& pages, AppServer& server, AccountLookup accountFor);

private:
    static std::string callerId(const RecordedRequest& request, const core::Json& caller);

    const std::filesystem::path fixtures_;
    core::Json followed_, fans_, guards_;  // the three lists of every user's page
    core::Json listed_;                    // userid -> row
    mutable std::mutex mutex_;
    std::map<std::string, std::map<std::string, bool>> follows_;  // caller -> user -> following
};

}  // namespace vyx::devserver
