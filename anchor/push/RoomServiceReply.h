#pragma once
// How the push component reads a reply of the vendor's room service: a 2xx reply whose
// content type is one the service uses for JSON and whose body is a JSON object. Anything
// else (no reply, another status or type, a body that is not an object) is a transport
// failure, answered with nothing.
//
// Threading: pure functions; safe from any thread.

#include <optional>

#include "platform/core/Json.h"
#include "platform/net/HttpSession.h"

namespace vyx::RoomServiceReply {

// Every request to the service gives up after this long.
inline constexpr double kTimeoutSeconds = 5;
// The service's replies are a few hundred bytes; a longer one fails in transport before it
// is kept or parsed.
inline constexpr int64_t kMaxReplyBytes = 64 * 1024;

// The request with the service's time-out and reply size limit.
net::HttpRequest limited(net::HttpRequest request);

std::optional<core::Json> replyObject(const net::HttpResult& result);

// The reply's "code" as an integer; a missing one reads as 0 (success).
int64_t code(const core::Json& reply);

}  // namespace vyx::RoomServiceReply
