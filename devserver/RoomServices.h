#pragma once
// The app server's room services that answer by the anchor asked about rather than from
// one fixture reply: the entry check App.Seeding.Intobefor ({"istart", "ispass"}) and the
// room detail App.Seeding.Joinroom, which lets the viewer in ("pass" true, the anchor and
// the neighbour rooms) only when the room is open or "pass" is its password. Both read
// rooms/anchors.json under the fixtures folder:
//
//   {"10021": {"istart": true, "password": "1234", "achorinfo": {...}, "showlist": [...]}}
//
// AppServer installs them for every server; a test's own handler replaces them.
//
// Threading: pure functions of the request and the fixture file; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::RoomServices {

// An anchor the fixtures do not know is off air.
AppServerReply intobefor(const RecordedRequest& request, const std::filesystem::path& fixtures);
// A wrong or missing password gives {"pass": false} and nothing of the room; an anchor the
// fixtures do not know gives code 400.
AppServerReply joinroom(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::RoomServices
