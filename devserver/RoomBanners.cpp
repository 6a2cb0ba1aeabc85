#include "devserver/RoomBanners.h"

#include <fstream>
#include <iterator>
#include <string>

namespace vyx::devserver::RoomBanners {

AppServerReply showbanner(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    std::ifstream in(fixtures / "rooms" / "banners.json", std::ios::binary);
    const auto rooms = core::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string room = request.parameter("roomnumber").value_or("");
    core::Json list = core::Json::array();
    if (rooms.is_object() && rooms.contains(room) && rooms[room].is_array()) list = rooms[room];
    return AppServerReply::envelope(200, "", {{"list", list}});
}

}  // namespace vyx::devserver::RoomBanners
