#pragma once
// AES-256 in CBC mode with PKCS#7 padding, carried as Base64 text: how the app exchanges
// encrypted fields with its server using the key and IV from store::Settings.
//
//   auto sealed = crypto::aes256CbcEncryptToBase64(payload, settings.aesKey, settings.aesIv);
//   auto opened = crypto::aes256CbcDecryptFromBase64(*sealed, settings.aesKey, settings.aesIv);
//
// Key and IV are used "as given", the way the app's shared code has always done it: the
// key's bytes are copied into a zeroed 32-byte buffer and the IV's into a zeroed 16-byte
// buffer, so a shorter key or IV is padded with zero bytes and a longer one is cut.
//
// A wrong key is caught only by the padding check, which passes by chance about once in
// 256 tries: a decrypted value is not proof that the key was right.
//
// Threading: pure functions.

#include <optional>
#include <string>
#include <string_view>

namespace vyx::crypto {

// Nothing only when the cipher itself fails (for example a text too long for it).
std::optional<std::string> aes256CbcEncryptToBase64(std::string_view plain, std::string_view key,
                                                    std::string_view iv);
// Nothing when the Base64 does not hold whole cipher blocks or the padding is wrong.
std::optional<std::string> aes256CbcDecryptFromBase64(std::string_view base64,
                                                      std::string_view key,
                                                      std::string_view iv);

}  // namespace vyx::crypto
