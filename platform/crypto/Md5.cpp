#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

namespace vyx::crypto {

std::string md5Hex(std::string_view bytes) {
    // Fetched once: OpenSSL 3 otherwise looks the algorithm up on every call, which costs
    // more than hashing a short text. Kept for the life of the process.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!md5 || EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5, nullptr) != 1) {
        return "";
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0F];
    }
    return hex;
}

}  // namespace vyx::crypto
