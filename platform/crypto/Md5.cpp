/*
 * Computes MD5 through OpenSSL in three forms: in one call as hex text, in pieces as raw bytes,
 * and over a file by feeding it chunk by chunk to the piecewise form. All share one algorithm
 * object, fetched on first use. Errors do not throw: the string results come back empty, and the
 * file form returns nothing.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include "platform/crypto/Hex.h"

#include <fstream>
#include <vector>

namespace vyx::crypto {
namespace md5_cpp {

// Fetched once: OpenSSL 3 otherwise looks the algorithm up on every call, which costs
// more than hashing a short text. Kept for the life of the process.
const EVP_MD* md5Algorithm() {
    // Initialised once even when several threads arrive together. A failed fetch is remembered
    // too: later calls get the same null, which the callers check.
    static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md5;
}

}  // namespace md5_cpp

std::string md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const EVP_MD* md5 = md5_cpp::md5Algorithm();
    if (!md5 || EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5, nullptr) != 1) {
        return "";
    }
    return hexLower(std::string_view(reinterpret_cast<const char*>(digest), length));
}

struct Md5::Impl {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
    // True while the digest can take bytes. It turns false on the first failure and after finish,
    // so later updates do nothing and a second finish returns "".
    bool ok = false;
};

Md5::Md5() : impl_(std::make_unique<Impl>()) {
    const EVP_MD* md5 = md5_cpp::md5Algorithm();
    impl_->ok = impl_->context && md5 && EVP_DigestInit_ex(impl_->context.get(), md5, nullptr) == 1;
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
Md5::~Md5() = default;

void Md5::update(std::string_view bytes) {
    if (impl_->ok && !bytes.empty()) impl_->ok = EVP_DigestUpdate(impl_->context.get(), bytes.data(), bytes.size()) == 1;
}

std::string Md5::finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!impl_->ok || EVP_DigestFinal_ex(impl_->context.get(), digest, &length) != 1) return "";
    impl_->ok = false;
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::optional<std::string> md5OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Md5 digest;
    std::vector<char> chunk(kMd5FileChunkBytes);
    // The last read usually comes up short and sets the fail bit, but its bytes are still fed
    // before the condition is tested again. A file of 65537 bytes is read as 65536 and then 1.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        digest.update(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    }
    // Tests bad rather than fail, since reaching the end of the file sets fail as well.
    if (in.bad()) return std::nullopt;
    std::string raw = digest.finish();
    // Empty here means that OpenSSL failed; an empty file still has a 16-byte digest.
    if (raw.empty()) return std::nullopt;
    return raw;
}

}  // namespace vyx::crypto
