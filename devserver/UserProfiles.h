#pragma once
// The app server's user profile, App.User.Userinfo: the profile under the request's
// "touserid" in rooms/profiles.json ({userid: profile}) under the fixtures folder, as
// {"userinfo": profile}; an id it does not know gets code 400 "用户不存在".
//
// Threading: pure functions of the request and the fixture file; safe on any thread.

#include <filesystem>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver::UserProfiles {

// The fixture's profile of `userId`; null when it has none.
core::Json profileOf(const std::string& userId, const std::filesystem::path& fixtures);

AppServerReply userinfo(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::UserProfiles
