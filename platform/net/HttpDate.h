#pragma once
// HTTP dates in the form of RFC 1123 ("Sun, 06 Nov 1994 08:49:37 GMT"), always in GMT and
// with English names, whatever the locale.
//
// Threading: pure functions.

#include <optional>
#include <string>
#include <string_view>

namespace vyx::net {

// Seconds since 1970 (the fraction dropped).
std::string formatHttpDate(double seconds);
// Seconds since 1970; nothing for text in any other form.
std::optional<double> parseHttpDate(std::string_view text);

}  // namespace vyx::net
