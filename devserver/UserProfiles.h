#pragma once
// The app server's user profile, App.User.Userinfo: the profile under the request's
// "touserid" in rooms/profiles.json ({userid: profile}) under the fixtures folder, as
// {"userinfo": profile}; an id it does not know gets code 400 "用户不存在".
//
// Threading: a pure function of the request and the fixture file; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::UserProfiles {

AppServerReply userinfo(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::UserProfiles
