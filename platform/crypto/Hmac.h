#pragma once
// HMAC-SHA1 keyed digests, as object storage signs its requests with them.
//
//   crypto::base64Encode(crypto::hmacSha1(secret, stringToSign))
//
// Threading: pure function.

#include <string>
#include <string_view>

namespace vyx::crypto {

// The raw 20-byte digest; empty when OpenSSL cannot compute it.
std::string hmacSha1(std::string_view key, std::string_view bytes);

}  // namespace vyx::crypto
