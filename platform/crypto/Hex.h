#pragma once
// Bytes as lower-case hexadecimal digits, two per byte, as digests are written.
//
// Threading: a pure function.

#include <string>
#include <string_view>

namespace vyx::crypto {

std::string hexLower(std::string_view bytes);

}  // namespace vyx::crypto
