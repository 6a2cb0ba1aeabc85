#pragma once
// Percent-escaping for URL parts and form bodies: every byte but the unreserved ones
// (A-Z a-z 0-9 - . _ ~) becomes "%" and two upper-case hexadecimal digits.
//
// Threading: a pure function.

#include <string>
#include <string_view>

namespace vyx::net {

void appendPercentEscaped(std::string& out, std::string_view text);

}  // namespace vyx::net
