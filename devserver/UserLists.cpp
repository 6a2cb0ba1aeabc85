/*
 * Generates users by rule and serves them as the lists and live records of the demo. Fans, follows
 * and guards are built once in install() and stay fixed inside their handlers, while admins and
 * blacklist are kept in the object, where removals change them under a mutex. reset() builds those
 * two again from the same rule, so the same users return. The live times are constants written
 * into their handlers.
 */
#include "devserver/UserLists.h"

#include <iterator>
#include <optional>
#include <utility>

#include "devserver/PagedLists.h"

namespace vyx::devserver {

namespace user_lists_cpp {

constexpr const char* kNames[] = {"星河", "小鹿", "晚风", "橘子", "阿杰", "木木", "七七", "南风", "可乐", "暖暖"};
constexpr const char* kSignatures[] = {"每天都要开心呀", "", "null", "喜欢唱歌的女孩", "(null)"};
// Ids start one above each base, so fans run from 31001 to 31025. The bases are 1000 apart, which
// keeps the lists from sharing an id as long as none has more than 1000 rows.
constexpr int kFirstFan = 31000;
constexpr int kFirstFollow = 32000;
constexpr int kFirstGuard = 33000;
constexpr int kFirstAdmin = 34000;
constexpr int kFirstBlocked = 35000;

// A null day leaves the "day" key out altogether instead of sending it empty.
core::Json duration(const char* day, const char* hour, const char* min, const char* sec) {
    core::Json value = {{"hour", hour}, {"min", min}, {"sec", sec}};
    if (day) value["day"] = day;
    return value;
}

core::Json broadcastDay(const char* today, const char* hour, const char* min, const char* sec) {
    core::Json day = duration(nullptr, hour, min, sec);
    day["today"] = today;
    return day;
}

// The total is taken by value because the date is added to it. Without content the month has no
// "content" key, which differs from an empty array.
core::Json month(const char* date, core::Json total, std::optional<core::Json> content) {
    total["date"] = date;
    core::Json month = {{"month", std::move(total)}};
    if (content) month["content"] = std::move(*content);
    return month;
}

}  // namespace user_lists_cpp

UserLists::UserLists(std::string baseURL) : baseURL_(std::move(baseURL)) { reset(); }

void UserLists::reset() {
    using namespace user_lists_cpp;
    // Both lists are made before the lock is taken and then swapped in together, so a request sees
    // neither half-built rows nor one old list beside one new.
    auto admins = users(kFirstAdmin, 3);
    auto blacklist = users(kFirstBlocked, 4);
    std::lock_guard lock(mutex_);
    admins_ = std::move(admins);
    blacklist_ = std::move(blacklist);
}

// Depends only on its arguments and the constant baseURL_, so it needs no lock and gives the same
// rows each time.
core::Json UserLists::users(int firstId, int count) const {
    using namespace user_lists_cpp;
    core::Json list = core::Json::array();
    for (int at = 0; at < count; ++at) {
        const std::string id = std::to_string(firstId + at + 1);
        const int names = static_cast<int>(std::size(kNames));
        // Names repeat after ten rows, with the round number added from the second round on: row 2
        // is "晚风", row 12 is "晚风2" and row 22 is "晚风3".
        const std::string nickname = std::string(kNames[at % names]) + (at >= names ? std::to_string(at / names + 1) : "");
        // The other fields vary with the row's position, so a short list already mixes filled and
        // empty values. Row 0 has gender "1", an empty age and guizhu "4.png"; row 1 has gender
        // "0", age "19" and guizhu "0".
        list.push_back({{"userid", id},
                        {"nickname", nickname},
                        {"avatar", baseURL_ + "pictures/avatar/" + id + ".png"},
                        {"gender", at % 3 == 0 ? "1" : "0"},
                        {"age", at % 4 == 0 ? "" : std::to_string(18 + at)},
                        {"guizhu", at % 5 == 0 ? "4.png" : "0"},
                        {"gxqm", kSignatures[at % std::size(kSignatures)]},
                        {"signature", ""},
                        {"birthday", "2000-01-01"},
                        {"usernumber", std::to_string(60000 + firstId % 1000 + at)}});
    }
    return list;
}

core::Json UserLists::listedUsers() const {
    using namespace user_lists_cpp;
    // Gives 25 + 3 + 23 = 51 rows. Admins and blacklisted users are not among them.
    core::Json all = users(kFirstFan, kFans);
    for (const auto& more : {users(kFirstFollow, kFollows), users(kFirstGuard, kGuards)}) {
        all.insert(all.end(), more.begin(), more.end());
    }
    return all;
}

AppServerReply UserLists::adminList() const {
    std::lock_guard lock(mutex_);
    return AppServerReply::envelope(200, "", {{"list", admins_}});
}

AppServerReply UserLists::blacklist(const RecordedRequest& request) const {
    // The envelope's code stays 200; the refusal shows only in the "status" inside the data. A
    // missing and an empty room number are treated alike.
    if (request.parameter("roomnumber").value_or("").empty()) {
        return AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "房间号错误"}});
    }
    std::lock_guard lock(mutex_);
    return AppServerReply::envelope(200, "", {{"status", 1}, {"list", blacklist_}});
}

// Callers must hold mutex_, since the list passed in is one of the guarded members. A request
// without "touserid" looks for an empty id, which no generated row has, and so gets status 0.
AppServerReply UserLists::removeFrom(core::Json& list, const RecordedRequest& request) {
    const std::string userid = request.parameter("touserid").value_or("");
    for (auto at = list.begin(); at != list.end(); ++at) {
        if ((*at)["userid"] == userid) {
            // Erasing invalidates the iterator, so the method returns at once. Ids are unique
            // within a list, so one removal is enough.
            list.erase(at);
            return AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "操作成功"}});
        }
    }
    return AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "操作失败"}});
}

AppServerReply UserLists::removeAdmin(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    return removeFrom(admins_, request);
}

AppServerReply UserLists::removeBlackUser(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    return removeFrom(blacklist_, request);
}

void UserLists::install(const std::shared_ptr<UserLists>& lists, AppServer& server) {
    using namespace user_lists_cpp;
    // The rows move into the handler, which shares nothing with the UserLists object: reset() does
    // not touch them and they need no lock. The server reference is used only while install()
    // runs.
    const auto paged = [&server](const char* service, core::Json items) {
        server.setHandler(service, [items = std::move(items)](const RecordedRequest& r) { return PagedLists::page(items, r); });
    };
    paged("App.User.Followme", lists->users(kFirstFan, kFans));
    paged("App.User.Follow", lists->users(kFirstFollow, kFollows));
    server.setHandler("App.User.Guard", [guards = lists->users(kFirstGuard, kGuards)](const RecordedRequest& r) {
        // A request without "type" compares unequal to "1" and gets an empty page, as does any
        // other value.
        return PagedLists::page(r.parameter("type") == "1" ? guards : core::Json::array(), r);
    });
    // These four handlers capture the shared pointer, because they work on lists that change and
    // must keep the object alive.
    server.setHandler("App.Seeding.Adminlist", [lists](const RecordedRequest&) { return lists->adminList(); });
    server.setHandler("App.Seeding.Deladmin", [lists](const RecordedRequest& r) { return lists->removeAdmin(r); });
    server.setHandler("App.Seeding.Blacklist", [lists](const RecordedRequest& r) { return lists->blacklist(r); });
    server.setHandler("App.Seeding.Delblack", [lists](const RecordedRequest& r) { return lists->removeBlackUser(r); });
    // The payload sits one level deeper than usual, with its own "status" and "data" inside the
    // envelope's data. Today's total has no "day" key, while the all-time one has.
    server.setHandler("App.WebUser.LiveTime", [](const RecordedRequest&) {
        return AppServerReply::envelope(200, "", {{"status", 200},
                                                  {"data", {{"todayDuration", duration(nullptr, "1", "25", "36")},
                                                            {"totalDuration", duration("12", "7", "05", "9")}}}});
    });
    server.setHandler("App.WebUser.LiveRecord", [](const RecordedRequest&) {
        // The month totals below are written by hand, not summed, so they must be changed along
        // with the days: 1:25:36 + 2:40:03 + 0:58:47 = 5:04:26.
        core::Json december = core::Json::array({broadcastDay("12月17日", "1", "25", "36"),
                                                 broadcastDay("12月15日", "2", "40", "03"),
                                                 broadcastDay("12月12日", "0", "58", "47")});
        core::Json november = core::Json::array({broadcastDay("11月28日", "3", "10", "00")});
        core::Json months = core::Json::array({month("2026年12月", duration("0", "5", "04", "26"), december),
                                               month("2026年11月", duration("0", "3", "10", "00"), november),
                                               month("2026年10月", duration("0", "0", "0", "0"), std::nullopt)});
        return AppServerReply::envelope(200, "", {{"status", 200}, {"data", months}});
    });
}

}  // namespace vyx::devserver
