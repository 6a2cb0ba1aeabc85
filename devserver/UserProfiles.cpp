/*
 * Looks up a user's profile in a JSON fixture keyed by userid and wraps it in a reply, with null
 * standing for "not found" between the two functions.
 */
#include "devserver/UserProfiles.h"

#include <string>

#include "devserver/FixtureFiles.h"

namespace vyx::devserver::UserProfiles {

core::Json profileOf(const std::string& userId, const std::filesystem::path& fixtures) {
    const auto profiles = FixtureFiles::json(fixtures / "rooms" / "profiles.json");
    // The checks run left to right: contains() must pass before the const operator[] may be used,
    // as that needs an existing key.
    if (!profiles.is_object() || !profiles.contains(userId) || !profiles[userId].is_object()) return nullptr;
    return profiles[userId];
}

AppServerReply userinfo(const RecordedRequest& request, const std::filesystem::path& fixtures) {
    const auto profile = profileOf(request.parameter("touserid").value_or(""), fixtures);
    if (profile.is_null()) return AppServerReply::envelope(400, "用户不存在");
    return AppServerReply::envelope(200, "", {{"userinfo", profile}});
}

}  // namespace vyx::devserver::UserProfiles
