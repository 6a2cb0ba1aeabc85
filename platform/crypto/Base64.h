#pragma once
// Base64 in its standard alphabet: encoding is padded and has no line breaks; decoding
// skips characters outside the alphabet (line breaks, spaces) and stops at padding. A
// lone character left over at the end cannot make a byte and is dropped.
//
// Threading: pure functions.

#include <string>
#include <string_view>

namespace vyx::crypto {

std::string base64Encode(std::string_view bytes);
std::string base64Decode(std::string_view text);

}  // namespace vyx::crypto
