/*
 * Turns text into AES-256-CBC ciphertext in Base64 and back. Both public functions go through one
 * routine, which takes the direction as a flag: encryption applies Base64 to its result, while
 * decryption undoes the Base64 first and checks the length before the cipher sees the bytes. Key
 * and IV are fitted to their fixed sizes inside that routine, so callers may pass them at other
 * lengths. A failure comes back as an empty optional rather than an exception.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "platform/crypto/Base64.h"

namespace vyx::crypto::aes_detail_cpp {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kBlockSize = 16;

// With N = 32, an 11-byte key fills the first 11 bytes and leaves 21 zeros, while a 40-byte key
// loses its last 8 bytes.
template <std::size_t N>
std::array<unsigned char, N> zeroPadded(std::string_view given) {
    // The braces zero the array; without them the bytes after a short key would be indeterminate
    // and results would vary between calls.
    std::array<unsigned char, N> buffer{};
    std::copy_n(given.begin(), std::min(given.size(), N), buffer.begin());
    return buffer;
}

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Runs the whole input through AES-256-CBC in one direction; nothing on any failure,
// including a bad padding when decrypting.
std::optional<std::string> run(bool encrypt, std::string_view input, std::string_view key,
                               std::string_view iv) {
    // OpenSSL takes and reports lengths as int, so the input plus one block of padding has to fit
    // in one.
    if (input.size() > INT_MAX - kBlockSize) return std::nullopt;
    const auto keyBytes = zeroPadded<kKeySize>(key);
    const auto ivBytes = zeroPadded<kBlockSize>(iv);
    // Fetched once rather than looked up on every call; kept for the life of the process.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!cipher || !context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes.data(),
                          ivBytes.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 28 bytes in give 32 out, and 32 in
    // give 48.
    std::string output(input.size() + kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    // The final call writes the last block right behind what the update wrote, so the update has
    // to run first; the || keeps that order and skips the final call after a failure.
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

}  // namespace vyx::crypto::aes_detail_cpp

namespace vyx::crypto {

std::optional<std::string> aes256CbcEncryptToBase64(std::string_view plain, std::string_view key,
                                                    std::string_view iv) {
    auto cipher = aes_detail_cpp::run(true, plain, key, iv);
    if (!cipher) return std::nullopt;
    return base64Encode(*cipher);
}

std::optional<std::string> aes256CbcDecryptFromBase64(std::string_view base64,
                                                      std::string_view key,
                                                      std::string_view iv) {
    const std::string cipher = base64Decode(base64);
    // Padded CBC output is one or more whole blocks. base64Decode reports no errors, so this is
    // where malformed text is turned away: "!!!!" decodes to nothing and stops here.
    if (cipher.empty() || cipher.size() % aes_detail_cpp::kBlockSize != 0) return std::nullopt;
    return aes_detail_cpp::run(false, cipher, key, iv);
}

}  // namespace vyx::crypto
