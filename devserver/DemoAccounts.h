#pragma once
// The app server's phone-and-password login, App.Login.Login, for the demo accounts of
// fixtures/accounts.json: a matching "username" and "password" get that account's user
// record (the viewer 13800138000, and the demo anchor 13900139000 with "isachor" "1" and a
// token the room stand-in knows); any other phone or password gets the refusal of the
// App.Login.Login.json fixture ("账号或密码错误"), so nobody is logged in.
//
//   {"13900139000": {"password": "vyx123456", "user": {"userid": "20001", "isachor": "1", ...}}}
//
// AppServer installs it for every server; a test's own handler replaces it.
//
// Threading: a pure function of the request and the fixture files; safe on any thread.

#include <filesystem>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver::DemoAccounts {

AppServerReply login(const RecordedRequest& request, const std::filesystem::path& fixtures);

// The user record of the demo account logged in with `token`; null when none is.
core::Json userWithToken(const std::filesystem::path& fixtures, const std::string& token);

}  // namespace vyx::devserver::DemoAccounts
