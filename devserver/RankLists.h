#pragma once
// The app server's ranking services, answered by the service and its "type" from
// lists/rankings.json under the fixtures folder, the first "pagesize" entries of each:
//
//   {"App.User.Renqi": {"2": [{"userid": "20100", "point": "98000", ...}, ...], "4": []}}
//
// A type the file does not hold gives an empty list; a "pagesize" that is not a whole number
// above 0 gives code 400. The fans ranking answers by type alone, whoever "touserid" names.
//
// Threading: pure functions of the request and the fixture file; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::RankLists {

inline constexpr const char* kServices[] = {"App.User.Renqi", "App.User.Costlist", "App.User.Pointlist"};

AppServerReply ranking(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::RankLists
