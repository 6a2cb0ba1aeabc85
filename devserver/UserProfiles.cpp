#include "devserver/UserProfiles.h"

#include <string>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::UserProfiles {

AppServerReply userinfo(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto profiles = FixtureFiles::json(fixtures / "rooms" / "profiles.json");
    const std::string userId = request.parameter("touserid").value_or("");
    if (!profiles.is_object() || !profiles.contains(userId) || !profiles[userId].is_object()) {
        return AppServerReply::envelope(400, "用户不存在");
    }
    return AppServerReply::envelope(200, "", {{"userinfo", profiles[userId]}});
}

}  // namespace vyx::devserver::UserProfiles
