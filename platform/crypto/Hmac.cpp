#include "platform/crypto/Hmac.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>

namespace vyx::crypto {

std::string hmacSha1(std::string_view key, std::string_view bytes) {
    // Fetched once: the lookup costs more than signing one request.
    static EVP_MAC* const hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!hmac) return "";
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(hmac), &EVP_MAC_CTX_free);
    char digestName[] = "SHA1";
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_end(),
    };
    // An empty key is a valid HMAC key, but OpenSSL wants a non-null pointer for it.
    static const unsigned char kNoKey = 0;
    const auto* keyBytes = key.empty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.data());
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!context || EVP_MAC_init(context.get(), keyBytes, key.size(), params) != 1 ||
        EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1 ||
        EVP_MAC_final(context.get(), digest, &length, sizeof digest) != 1) {
        return "";
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace vyx::crypto
