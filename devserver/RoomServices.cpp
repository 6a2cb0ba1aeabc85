/*
 * Answers the two steps of entering a room from the anchors fixture: intobefor tells whether the
 * anchor is on and whether a password is needed, and joinroom checks the password and hands over
 * the room's details. Both find the anchor through anchorOf() and treat a non-empty password as a
 * closed room. For an unknown anchor the first still answers 200 with both flags false, while the
 * second answers 400.
 */
#include "devserver/RoomServices.h"

#include <optional>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::RoomServices {
namespace room_services_cpp {

// The fixture entry of the anchor the request names; nothing when there is none.
std::optional<core::Json> anchorOf(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto anchors = FixtureFiles::json(fixtures / "rooms" / "anchors.json");
    const auto userid = request.parameter("touserid").value_or("");
    // The order matters: indexing a const object by a missing key is undefined, so contains() has
    // to come first.
    if (!anchors.is_object() || userid.empty() || !anchors.contains(userid) || !anchors[userid].is_object()) {
        return std::nullopt;
    }
    return anchors[userid];
}

// Only a JSON true counts; the text "true" or the number 1 gives false.
bool flag(const core::Json& anchor, const char* key) {
    return anchor.contains(key) && anchor[key].is_boolean() && anchor[key].get<bool>();
}

// The entry's value at `key` when it has the wanted kind, else `fallback`.
core::Json part(const core::Json& anchor, const char* key, core::Json fallback) {
    // The fallback sets the wanted kind as well as the default: with an array fallback, a
    // "showlist" that is an object yields [].
    auto it = anchor.find(key);
    return it != anchor.end() && it->type() == fallback.type() ? *it : fallback;
}

}  // namespace room_services_cpp

AppServerReply intobefor(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto anchor = room_services_cpp::anchorOf(request, fixtures);
    if (!anchor) return AppServerReply::envelope(200, "", {{"istart", false}, {"ispass", false}});
    const bool closed = !core::json::textOrEmpty(*anchor, "password").empty();
    return AppServerReply::envelope(200, "", {{"istart", room_services_cpp::flag(*anchor, "istart")}, {"ispass", closed}});
}

AppServerReply joinroom(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto anchor = room_services_cpp::anchorOf(request, fixtures);
    if (!anchor) return AppServerReply::envelope(400, "主播不存在");
    const std::string password = core::json::textOrEmpty(*anchor, "password");
    // An absent "pass" is unequal to the password and is refused too. The refusal is a 200 with
    // pass false, and a room without a password ignores what was sent.
    if (!password.empty() && request.parameter("pass") != password) {
        return AppServerReply::envelope(200, "", {{"pass", false}});
    }
    return AppServerReply::envelope(200, "", {{"pass", true},
                                              {"achorinfo", room_services_cpp::part(*anchor, "achorinfo", core::Json::object())},
                                              {"showlist", room_services_cpp::part(*anchor, "showlist", core::Json::array())}});
}

}  // namespace vyx::devserver::RoomServices
