#pragma once
// The app server's start of a show for the demo anchors of fixtures/accounts.json,
// App.Seeding.Startshow: the account holding the request's "token" goes on air with
// {"status": "1", "videoadress" (its push address), "showid", "msg", "pass" ("8888" when
// "setpass" is 1, else ""), "userinfo" (its room record), "sign" (the signature record the
// room-service stand-in accepts, fixtures/roomservice/sign.json), "isopenpk": "1"}; a token
// no account holds gets {"status": "0", "msg"}. The last show (App.Seeding.Laststartshow)
// and its end (App.Seeding.Endshow) are fixture replies.
//
//   server.setHandler("App.Seeding.Startshow", [fixtures](const RecordedRequest& r) {
//       return AnchorShows::startshow(r, fixtures); });
//
// Threading: a pure function of the request and the fixture files; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::AnchorShows {

AppServerReply startshow(const RecordedRequest& request, const std::filesystem::path& fixtures);

// Serves App.Seeding.Startshow on `server` from the fixtures.
void install(AppServer& server, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::AnchorShows
