#pragma once
// MD5 digests, as the app uses them to sign requests and to name cached files, and as object
// storage checks that a body arrived intact. Not for anything that needs collision resistance.
//
//   crypto::md5Hex("abc")   // "900150983cd24fb0d6963f7d28e17f72"
//
//   crypto::Md5 digest;     // a large file, fed a chunk at a time
//   while (read(chunk)) digest.update(chunk);
//   std::string raw = digest.finish();   // 16 bytes
//
// Threading: the functions are pure; one Md5 belongs to one thread at a time.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vyx::crypto {

// The digest as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

// A digest fed in pieces.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(std::string_view bytes);
    // The raw 16-byte digest of everything fed; empty when OpenSSL failed. Ends the digest.
    std::string finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// How much of a file is read at a time.
inline constexpr std::size_t kMd5FileChunkBytes = 64 * 1024;

// The raw digest of a file read in chunks, never whole; nothing when it cannot be read.
std::optional<std::string> md5OfFile(const std::filesystem::path& file);

}  // namespace vyx::crypto
