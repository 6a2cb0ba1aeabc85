#include "devserver/UserProfiles.h"

#include <fstream>
#include <iterator>
#include <string>

namespace vyx::devserver::UserProfiles {

AppServerReply userinfo(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    std::ifstream in(fixtures / "rooms" / "profiles.json", std::ios::binary);
    const auto profiles = core::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string userId = request.parameter("touserid").value_or("");
    if (!profiles.is_object() || !profiles.contains(userId) || !profiles[userId].is_object()) {
        return AppServerReply::envelope(400, "用户不存在");
    }
    return AppServerReply::envelope(200, "", {{"userinfo", profiles[userId]}});
}

}  // namespace vyx::devserver::UserProfiles
