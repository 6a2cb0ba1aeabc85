#pragma once
// MD5 digests, as the app uses them to sign requests and to name cached files. Not for
// anything that needs collision resistance.
//
//   crypto::md5Hex("abc")   // "900150983cd24fb0d6963f7d28e17f72"
//
// Threading: pure function.

#include <string>
#include <string_view>

namespace vyx::crypto {

// The digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

}  // namespace vyx::crypto
