#pragma once
// The app server's user lists of the user centre for the demo, per server:
//
//   App.User.Followme        the current user's fans: 25 users, paged ("page", "pagesize")
//   App.User.Follow          the users they follow: 3, paged
//   App.User.Guard           "type" 1 (who guards them): 23 users, paged; "type" 0: none
//   App.Seeding.Adminlist    their room's admins, the whole list
//   App.Seeding.Deladmin     takes "touserid" off the admins (data "status" 1; 0 for a user
//                            who is none)
//   App.Seeding.Blacklist    their room's blacklist, the whole list, data "status" 1; a request
//                            without "roomnumber" gets data "status" 0
//   App.Seeding.Delblack     takes "touserid" off the blacklist, as Deladmin
//   App.WebUser.LiveTime     today's and the all-time broadcast totals
//   App.WebUser.LiveRecord   three months of broadcast days; the oldest has no "content"
//
// Removals stick until reset(). The users' avatars are the server's own flat pictures.
//
// Threading: handlers run on the server's threads; the state is locked.

#include <memory>
#include <mutex>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver {

class UserLists {
public:
    static constexpr int kFans = 25;
    static constexpr int kFollows = 3;
    static constexpr int kGuards = 23;

    explicit UserLists(std::string baseURL);

    // Answers the services above on the server for as long as it keeps its handlers.
    static void install(const std::shared_ptr<UserLists>& lists, AppServer& server);
    // The admins and the blacklist as a fresh server has them.
    void reset();

    AppServerReply adminList() const;
    AppServerReply removeAdmin(const RecordedRequest& request);
    AppServerReply blacklist(const RecordedRequest& request) const;
    AppServerReply removeBlackUser(const RecordedRequest& request);

    // `count` users whose ids start after `firstId`.
    core::Json users(int firstId, int count) const;
    // The users of the fans, follows and guards lists, as rows.
    core::Json listedUsers() const;

private:
    static AppServerReply removeFrom(core::Json& list, const RecordedRequest& request);

    const std::string baseURL_;
    mutable std::mutex mutex_;
    core::Json admins_;
    core::Json blacklist_;
};

}  // namespace vyx::devserver
