#pragma once
// The app server's room banners, App.Seeding.Showbanner: the list under the request's
// "roomnumber" in rooms/banners.json ({roomnumber: [banner, ...]}) under the fixtures
// folder, as {"list": [...]}; a room it does not know has none.
//
// Threading: a pure function of the request and the fixture file; safe on any thread.

#include <filesystem>

#include "devserver/AppServer.h"

namespace vyx::devserver::RoomBanners {

AppServerReply showbanner(const RecordedRequest& request, const std::filesystem::path& fixtures);

}  // namespace vyx::devserver::RoomBanners
