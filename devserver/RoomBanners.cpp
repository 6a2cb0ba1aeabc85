/*
 * Looks the requested room up in a JSON fixture and wraps the result in a 200 envelope.
 */
#include "devserver/RoomBanners.h"

#include <string>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::RoomBanners {

AppServerReply showbanner(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto rooms = FixtureFiles::json(fixtures / "rooms" / "banners.json");
    const std::string room = request.parameter("roomnumber").value_or("");
    core::Json list = core::Json::array();
    // An entry that is not an array counts as missing, so "list" is an array in every reply.
    if (rooms.is_object() && rooms.contains(room) && rooms[room].is_array()) list = rooms[room];
    return AppServerReply::envelope(200, "", {{"list", list}});
}

}  // namespace vyx::devserver::RoomBanners
