/*
 * Checks the three ways of getting an MD5 digest against each other and against known values. The
 * one-call form is compared with published digests first, and the file tests then use it as their
 * reference, so a fault there would show up in both places.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

#include "platform/crypto/Hex.h"

#include <fstream>

#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::crypto::md5_test_cpp {

TEST(Md5, MatchesKnownDigests) {
    struct Case {
        std::string input;
        std::string hex;
    };
    // The 62-character text leaves no room in its 64-byte block for the padding and length, and
    // the 80-digit text is longer than a block, so both take two blocks.
    const std::vector<Case> cases = {
        // The test suite of RFC 1321.
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // UTF-8 text and an embedded NUL are hashed as bytes.
        {"\xE7\x9B\xB4\xE6\x92\xAD", "7bbe8e2fc717dcd127692b7ae1f1f76b"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Hex(c.input), c.hex) << c.input;
}

// Gives the file tests home(), the folder under which they write and look for files.
class Md5FileTest : public testing::AppTest {};

TEST_F(Md5FileTest, ChunkedDigestOfAFileEqualsTheDigestOfItsWholeBytes) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string pattern;
    // One byte longer than a chunk. The values repeat every 251 bytes, which does not divide
    // 65536, so the pattern does not line up with the chunk boundary.
    for (std::size_t i = 0; i < kMd5FileChunkBytes + 1; ++i) pattern += static_cast<char>(i * 7 % 251);
    // The sizes are 0, 1, 65536 and 65537 bytes: nothing to feed, a short read, a full chunk
    // followed by an empty read, and a full chunk followed by one byte.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"one byte", "x"},
        {"exactly one chunk", pattern.substr(0, kMd5FileChunkBytes)},
        {"one byte over a chunk", pattern},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = home() / "file.bin";
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before md5OfFile opens it. Truncating clears the previous case's content.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        auto raw = md5OfFile(path);
        ASSERT_TRUE(raw.has_value());
        EXPECT_EQ(raw->size(), 16u);
        EXPECT_EQ(hexLower(*raw), md5Hex(c.bytes));
    }
}

TEST_F(Md5FileTest, AFileThatCannotBeReadHasNoDigest) {
    EXPECT_FALSE(md5OfFile(home() / "missing.bin").has_value());
    EXPECT_FALSE(md5OfFile(home()).has_value());  // a folder
}

TEST(Md5, PiecesFedOneByOneGiveTheDigestOfTheWhole) {
    Md5 digest;
    // Fourteen updates of one byte each. The view points at the loop variable, so update has to
    // use the byte before it returns.
    for (char c : std::string("message digest")) digest.update(std::string_view(&c, 1));
    EXPECT_EQ(hexLower(digest.finish()), "f96b697d7cb7938d525a2f31aaf161d0");
}

}  // namespace vyx::crypto::md5_test_cpp
