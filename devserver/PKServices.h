#pragma once
// The app server's PK partner services. App.Seeding.Randpk answers from its fixture file
// (the server looks for an opponent and says so). App.Seeding.Appointpk invites the anchor
// whose "usernumber" in rooms/anchors.json under the fixtures folder is the request's
// "tousernumber": an anchor on air gets {"status": 1, "msg", "touserinfo": {"nickname",
// "toroomnumber", "touserid", "avatar"}}; a number of nobody on air gets {"status": 0, "msg"}.
//
// AppServer installs it for every server; a test's own handler replaces it.
//
// Threading: a pure function of the request and the fixture file; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::PKServices {

AppServerReply appointpk(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::PKServices
