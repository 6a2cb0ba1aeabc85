#pragma once
// One app-server reply as every caller sees it: the status (the reply's "code"), the text
// for the user ("msg") and the payload ("data", any JSON value). The server client builds
// one for every request and hands it to the caller's completion.
//
//   if (response.status == 200) show(response.response["list"]);
//   else HUDShow::showHudTipStr(response.message);
//
// Status codes every caller knows: 200 success; -101 local failure (no connection, network
// access refused, unreadable reply); 455 account restricted and 409 / 402 login expired
// (the client has already logged the user out); anything else is the server's own failure.
//
// A plain value, not a server model: its payload may be any JSON value (a dictionary, a
// list, a text, a number), which the model mapper does not hold, and nothing maps it by
// field name.
//
// Threading: a plain value.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace vyx {

struct HttpResponse {
    static constexpr int64_t kLocalFailureStatus = -101;

    int64_t status = 0;
    std::string message;
    core::Json response;  // null when the reply carried no payload

    // The local failure: status -101, no message, no payload.
    static HttpResponse cacheResponse();
    static HttpResponse initCode(int64_t code, std::string message, core::Json data);

    // A reply body {"code", "msg", "data"}: "code" read as an integer (0 when absent), "msg"
    // as text, "data" as it is, every list in it cut to its first `maxListElements`. A body
    // that is not a JSON dictionary gives cacheResponse().
    static HttpResponse responseWithReplyBody(std::string_view body,
                                              std::size_t maxListElements = std::numeric_limits<std::size_t>::max());
};

}  // namespace vyx
