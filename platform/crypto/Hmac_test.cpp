/*
 * Compares hmacSha1 with known digests, turned into hex because the function returns raw bytes.
 * The cases vary key and message length, and the empty key has a test of its own because hmacSha1
 * handles it on a separate path.
 */
#include "platform/crypto/Hmac.h"

#include <gtest/gtest.h>

#include "platform/crypto/Hex.h"

#include <string>
#include <vector>

namespace vyx::crypto::hmac_test_cpp {

TEST(Hmac, Sha1MatchesTheSevenCasesOfRfc2202) {
    struct Case {
        std::string key;
        std::string data;
        std::string digest;
    };
    // The 80-byte keys are longer than SHA-1's 64-byte block, so HMAC hashes them down before use;
    // the shorter keys are padded with zeros instead. The truncation case is compared at its full
    // 20 bytes.
    const std::vector<Case> cases = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {"\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19",
         std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const auto& c : cases) EXPECT_EQ(hexLower(hmacSha1(c.key, c.data)), c.digest) << c.data;
}

// hmacSha1 passes OpenSSL a pointer to a placeholder byte with length 0 here. It returns an empty
// string on failure, so a full digest also shows that OpenSSL accepted the key.
TEST(Hmac, AnEmptyKeyStillSigns) {
    // Known answer of HMAC-SHA1 with an empty key over an empty message.
    EXPECT_EQ(hexLower(hmacSha1("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

}  // namespace vyx::crypto::hmac_test_cpp
