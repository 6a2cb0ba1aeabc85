#pragma once
// The app server's user search, App.PublicClass.Searchall: the users of
// lists/App.PublicClass.Searchall.json under the fixtures folder whose "nickname" or
// "usernumber" holds the request's "word" (every user when it has none), at most 30. The
// other filters (sex, time, constellation, age) are taken and not applied.
//
// Threading: a pure function of the request and the fixture file; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::UserSearch {

AppServerReply searchall(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::UserSearch
