#include "devserver/UserProfiles.h"

#include <fstream>
#include <iterator>

namespace vyx::devserver::UserProfiles {

core::Json profileOf(const std::string& userId, const std::filesystem::path& fixtures) {
    std::ifstream in(fixtures / "rooms" / "profiles.json", std::ios::binary);
    const auto profiles = core::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!profiles.is_object() || !profiles.contains(userId) || !profiles[userId].is_object()) return nullptr;
    return profiles[userId];
}

AppServerReply userinfo(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto profile = profileOf(request.parameter("touserid").value_or(""), fixtures);
    if (profile.is_null()) return AppServerReply::envelope(400, "用户不存在");
    return AppServerReply::envelope(200, "", {{"userinfo", profile}});
}

}  // namespace vyx::devserver::UserProfiles
