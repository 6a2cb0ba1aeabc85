#pragma once
// The app server's list services that page. App.Live.Index answers by its "type" and
// "show" with the page that "page" (from 1) and "pagesize" ask for, out of the list kept
// under "TYPE/SHOW" in lists/App.Live.Index.json under the fixtures folder:
//
//   {"anchor-tag/show": [{"userid": "10086", ...}, ...], "hot/show": [...]}
//
// The fixture lists are not a multiple of the page sizes, so their last page is short; a
// page past the end is empty, and a list the file does not hold is empty. Other paged
// services answer through page() from lists of their own.
//
// Threading: pure functions of the request and the fixture file; safe on any thread.

#include <cstddef>
#include <filesystem>
#include <optional>

#include "devserver/AppServer.h"
#include "platform/core/Json.h"

namespace vyx::devserver::PagedLists {

// The request's parameter `name` when it is a whole number above 0, as a page or page size
// must be; nothing otherwise.
std::optional<std::size_t> positive(const RecordedRequest& request, const char* name);

// {"list": the request's page of `items`}; a "page" or "pagesize" that is not a whole number
// above 0 gives code 400.
AppServerReply page(const core::Json& items, const RecordedRequest& request);

// As page(), with pages of `size` whatever "pagesize" asks for: a server that answers a page
// far longer than the app asked for.
AppServerReply pageOfSize(const core::Json& items, const RecordedRequest& request, std::size_t size);

AppServerReply liveIndex(const RecordedRequest& request, const std::filesystem::path& fixtures);

inline constexpr std::size_t kFloodedFirstUserId = 50000000;

// App.Live.Index as a server that ignores "pagesize": every page holds `count` anchors, each
// with a user id and a nickname, numbered on from page to page from kFloodedFirstUserId
// (page 2 starts after page 1's last). For screens that must show a page however much comes.
AppServerReply floodedLiveIndex(const RecordedRequest& request, std::size_t count);

}  // namespace vyx::devserver::PagedLists
