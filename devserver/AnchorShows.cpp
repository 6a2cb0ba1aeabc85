/*
 * Builds the reply that puts an anchor on air, from the account that holds the request's token.
 * The account's user record supplies the room number, and from it come the push address, the show
 * id and the room record. Nothing is stored between calls, so a repeated request gets the same
 * reply while the fixtures stay the same.
 */
#include "devserver/AnchorShows.h"

#include <string>

#include "devserver/DemoAccounts.h"
#include "devserver/FixtureFiles.h"
#include "platform/core/Json.h"

namespace vyx::devserver::AnchorShows {
namespace anchor_shows_cpp {

constexpr const char* kRoomPassword = "8888";

// The room record of the start reply, from the account's user record.
core::Json roomRecordOf(const core::Json& user) {
    core::Json record = core::Json::object();
    for (const char* key : {"userid", "usernumber", "nickname", "avatar", "point", "gender", "age", "birthday",
                            "level", "levelstr", "province", "gxqm", "guizhu"}) {
        record[key] = core::json::textOrEmpty(user, key);
    }
    // Both totals start from the account's one "point" value.
    record["totalpoint"] = core::json::textOrEmpty(user, "point");
    record["viewernum"] = "0";
    return record;
}

}  // namespace anchor_shows_cpp

AppServerReply startshow(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    namespace here = anchor_shows_cpp;
    const auto user = DemoAccounts::userWithToken(fixtures, request.parameter("token").value_or(""));
    // Anything but an object means that no account matched. The refusal keeps envelope code 200
    // and shows only in the data's status.
    if (!user.is_object()) return AppServerReply::envelope(200, "", {{"status", "0"}, {"msg", "请先登录"}});
    const std::string room = core::json::textOrEmpty(user, "usernumber");
    // A missing "setpass" compares unequal to "1", so the room is then open.
    const bool password = request.parameter("setpass") == "1";
    // The statuses are strings here, not numbers. The show id is the room number with "001" added:
    // room 123 gives "123001".
    return AppServerReply::envelope(200, "",
                                    {{"status", "1"},
                                     {"msg", "开播成功"},
                                     {"videoadress", "rtmp://127.0.0.1/live/" + room + "?txSecret=5f3e"},
                                     {"showid", room + "001"},
                                     {"pass", password ? here::kRoomPassword : ""},
                                     {"userinfo", here::roomRecordOf(user)},
                                     {"sign", FixtureFiles::json(fixtures / "roomservice" / "sign.json")},
                                     {"isopenpk", "1"}});
}

void install(AppServer& server, const std::filesystem::path& fixtures) {
    // The path is captured by value, because the handler outlives this call.
    server.setHandler("App.Seeding.Startshow",
                      [fixtures](const RecordedRequest& request) { return startshow(request, fixtures); });
}

}  // namespace vyx::devserver::AnchorShows
