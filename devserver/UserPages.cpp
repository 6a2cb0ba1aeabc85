/*
 * Answers the services behind a user's page: the profile, following and unfollowing, blocking, and
 * three paged user lists. The constructor builds the lists once and indexes their rows by userid;
 * afterwards only follows_ changes, and mutex_ guards it. install() has each profile and follow
 * handler look up the caller's account first and pass it on, so the methods work on plain data.
 * follow() records the caller's choice, and userinfo() lays it over whichever profile it found.
 */
#include "devserver/UserPages.h"

#include <utility>

#include "devserver/PagedLists.h"
#include "devserver/Pictures.h"
#include "devserver/UserLists.h"
#include "devserver/UserProfiles.h"

namespace vyx::devserver {
namespace user_pages_cpp {

// The starts are 1000 apart while the longest list has 25 users, which leaves room for each list
// to number its users without reaching the next. An id shared by two lists would keep just one row
// in listed_.
constexpr int kFirstFollowed = 36000;
constexpr int kFirstFan = 37000;
constexpr int kFirstGuard = 38000;

// A list row as a profile: the row's fields and what a page shows beyond them.
core::Json profileOfRow(const core::Json& row) {
    core::Json profile = row;
    profile["province"] = "成都";
    profile["totalcost"] = "320";
    profile["isachor"] = "0";
    profile["isshow"] = "0";
    // A default only: userinfo() replaces it once the caller has followed or unfollowed this user.
    profile["isfav"] = "0";
    return profile;
}

// Two cover photos on the picture host, which a serving server answers itself.
core::Json photosOf(const std::string& userId) {
    core::Json photos = core::Json::array();
    // User "10300" gets the paths "cover/10300-1.jpg" and "cover/10300-2.jpg" under the picture
    // host.
    for (const char* at : {"-1.jpg", "-2.jpg"}) photos.push_back({{"path", std::string(Pictures::kPictureHost) + "cover/" + userId + at}});
    return photos;
}

core::Json statusReply(int status, const char* message) { return {{"status", status}, {"msg", message}}; }

}  // namespace user_pages_cpp

UserPages::UserPages(std::filesystem::path fixtures, std::string baseURL, core::Json listed)
    : fixtures_(std::move(fixtures)), listed_(core::Json::object()) {
    using namespace user_pages_cpp;
    const UserLists rows(std::move(baseURL));
    followed_ = rows.users(kFirstFollowed, kFollows);
    fans_ = rows.users(kFirstFan, kFans);
    guards_ = rows.users(kFirstGuard, kGuards);
    // Rows are keyed by userid, so on a duplicate the later list wins, with guards_ last. Entries
    // that are not objects are skipped.
    for (const auto* list : {&listed, &followed_, &fans_, &guards_}) {
        for (const auto& row : *list) {
            if (row.is_object()) listed_[core::json::textOrEmpty(row, "userid")] = row;
        }
    }
}

void UserPages::reset() {
    std::lock_guard lock(mutex_);
    follows_.clear();
}

// The account's userid comes first and the token is the fallback, so a caller without an account
// still has follows of their own. With userid "10086" and token "t" the id is "10086"; without an
// account it is "t".
std::string UserPages::callerId(const RecordedRequest& request, const core::Json& caller) {
    const std::string id = caller.is_object() ? core::json::textOrEmpty(caller, "userid") : "";
    return id.empty() ? request.parameter("token").value_or("") : id;
}

AppServerReply UserPages::userinfo(const RecordedRequest& request, const core::Json& caller) const {
    const std::string userId = request.parameter("touserid").value_or("");
    const std::string asker = callerId(request, caller);
    core::Json profile;
    // The order of the cases sets which source wins: own account, then fixture, then list row. The
    // empty check matters because a request with neither id nor token would otherwise match
    // itself, and the object check because the asker may be just a token.
    if (!userId.empty() && userId == asker && caller.is_object()) {
        profile = caller;
    } else if (auto fixture = UserProfiles::profileOf(userId, fixtures_); !fixture.is_null()) {
        profile = std::move(fixture);
    } else if (listed_.contains(userId)) {
        profile = user_pages_cpp::profileOfRow(listed_[userId]);
    } else {
        return AppServerReply::envelope(400, "用户不存在");
    }
    // Fills the gap for all three sources, on the local copy, so the stored rows stay as they
    // were.
    if (!profile.contains("show_list")) profile["show_list"] = user_pages_cpp::photosOf(userId);
    {
        // Three states are told apart: no entry keeps the "isfav" the profile came with, true
        // gives "1" and false gives "0". The lists need no lock because they don't change after
        // construction.
        std::lock_guard lock(mutex_);
        auto follows = follows_.find(asker);
        if (follows != follows_.end()) {
            auto user = follows->second.find(userId);
            if (user != follows->second.end()) profile["isfav"] = user->second ? "1" : "0";
        }
    }
    return AppServerReply::envelope(200, "", {{"userinfo", profile}});
}

AppServerReply UserPages::follow(const RecordedRequest& request, const core::Json& caller, bool following) {
    using user_pages_cpp::statusReply;
    const std::string userId = request.parameter("touserid").value_or("");
    if (userId.empty()) return AppServerReply::envelope(400, "用户不存在");
    std::lock_guard lock(mutex_);
    // Creates an empty map on the caller's first follow or unfollow.
    auto& follows = follows_[callerId(request, caller)];
    if (following) {
        follows[userId] = true;
        return AppServerReply::envelope(200, "", statusReply(1, "关注成功"));
    }
    const auto known = follows.find(userId);
    const bool was = known == follows.end() || known->second;  // the fixtures' follows count too
    // Stores false instead of erasing, so that it overrides an "isfav" of "1" in the profile and a
    // repeated unfollow is noticed. With no entry the first unfollow answers status 1 and the
    // second 0.
    follows[userId] = false;
    return AppServerReply::envelope(200, "", was ? statusReply(1, "取消关注成功") : statusReply(0, "您还没有关注TA"));
}

// Reads exactly "tosuerid"; a request that has only "touserid" gets code 400. No state is touched,
// so it can be static and needs no lock.
AppServerReply UserPages::block(const RecordedRequest& request) {
    if (request.parameter("tosuerid").value_or("").empty()) return AppServerReply::envelope(400, "用户不存在");
    return AppServerReply::envelope(200, "", user_pages_cpp::statusReply(1, "拉黑成功"));
}

void UserPages::install(const std::shared_ptr<UserPages>& pages, AppServer& server, AccountLookup accountFor) {
    using namespace user_pages_cpp;
    // The captured shared_ptr keeps the pages alive as long as the handler. The account lookup
    // runs before userinfo() takes the mutex, so it never runs under that lock.
    server.setHandler("App.User.Userinfo", [pages, accountFor](const RecordedRequest& r) {
        return pages->userinfo(r, accountFor(r));
    });
    server.setHandler("App.Live.Addfollow", [pages, accountFor](const RecordedRequest& r) {
        return pages->follow(r, accountFor(r), true);
    });
    server.setHandler("App.User.Nofollow", [pages, accountFor](const RecordedRequest& r) {
        return pages->follow(r, accountFor(r), false);
    });
    server.setHandler("App.User.Addblack", [](const RecordedRequest& r) { return block(r); });
    for (const auto& [service, items] : {std::pair{"App.User.Followgz", &pages->followed_},
                                         std::pair{"App.User.Followorther", &pages->fans_},
                                         std::pair{"App.User.Orthergrud", &pages->guards_}}) {
        // The pointer leads into the UserPages object, so pages is captured with it to keep the
        // list alive.
        server.setHandler(service, [pages, items = items](const RecordedRequest& r) { return PagedLists::page(*items, r); });
    }
}

}  // namespace vyx::devserver
