#pragma once
// JSON text and JSON values, as the app writes and reads them: the stored user record and
// every websocket frame are written by conversionReadableJSONString, and replies or frames
// that arrive as text or bytes are read by coversionObject.
//
//   socket->send(JsonConversion::conversionReadableJSONString(frame));
//   core::Json frame = JsonConversion::coversionObject(message);   // null when not JSON
//
// Threading: pure functions; safe from any thread.

#include <string>

#include "platform/core/Json.h"

namespace vyx::JsonConversion {

// A dictionary or list as pretty-printed JSON (UTF-8, two-space indentation, one member per
// line); "" for any other value and for one that JSON cannot hold (binary data, numbers
// that are not finite). Text that is not UTF-8 is written with replacement characters.
std::string conversionReadableJSONString(const core::Json& object);

// The same JSON as data (a JSON binary value of its UTF-8 bytes), as the anchor's saved
// beauty settings are kept; empty data when conversionReadableJSONString gives "".
core::Json conversionJSONData(const core::Json& object);

// A text (or binary data) parsed as JSON; null when it does not parse. Any other value comes
// back as it is, so a reply that is already a dictionary passes through.
core::Json coversionObject(const core::Json& value);

}  // namespace vyx::JsonConversion
