/*
 * Checks the AES functions in three ways: against a published vector and fixed ciphertexts, by
 * round trips over lengths around the block size, and with input that decryption has to refuse.
 * The fixed key, IV, text and ciphertext below belong together; changing one of them means
 * producing the ciphertext again.
 */
#include "platform/crypto/Aes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Base64.h"

namespace vyx::crypto::aes_test_cpp {

// Reads two digits at a time, so "6bc1" becomes the bytes 0x6B and 0xC1. An odd digit at the end
// is dropped, and std::stoi throws on a pair that does not start with a number.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Pinned with `openssl enc -aes-256-cbc -K <key zero-padded to 32 bytes> -iv <iv zero-padded
// to 16 bytes> -base64`.
const std::string kKey = "vyxlive-key";
// Used as 16 characters of text, not as hex, so it fills the IV buffer exactly.
const std::string kIv = "0102030405060708";
// 28 bytes, padded to 32, which makes the 44 Base64 characters of kSealed.
const std::string kPlain = R"({"uid":"1024","token":"abc"})";
const std::string kSealed = "WE3RVU8vNbXZZMkbvumXuJaDX+yCdp/4CS+ZLTCwqP0=";

TEST(Aes, FirstBlockMatchesNistCbcAes256Vector) {
    // SP 800-38A F.2.5; our padding adds a second block, so only the first is compared.
    const std::string key =
        fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto sealed = aes256CbcEncryptToBase64(plain, key, iv);
    ASSERT_TRUE(sealed);
    const std::string cipher = base64Decode(*sealed);
    // The plain text is exactly one block, so the padding takes a whole second one: 16 + 16 = 32.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(cipher.substr(0, 16), fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
}

TEST(Aes, ShortKeyAndIvAreZeroPaddedAndLongOnesCut) {
    EXPECT_EQ(aes256CbcEncryptToBase64(kPlain, kKey, kIv), kSealed);
    EXPECT_EQ(aes256CbcDecryptFromBase64(kSealed, kKey, kIv), kPlain);
    EXPECT_EQ(aes256CbcEncryptToBase64("hello", kKey, "short-iv"), "GcKsLXmKloF5TQyTi+qjkw==");

    // Exactly 32 bytes, and kIv is exactly 16, so each "ignored" suffix lies wholly past the cut.
    const std::string key32 = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(aes256CbcEncryptToBase64(kPlain, key32 + "ignored", kIv + "ignored"),
              aes256CbcEncryptToBase64(kPlain, key32, kIv));
}

TEST(Aes, RoundTripsAnyBytes) {
    // Lengths 0, 1, 15 and 16 sit on both sides of a block boundary; the others bring in UTF-8,
    // NUL bytes and many blocks.
    const std::vector<std::string> plains = {
        "", "a", "fifteen bytes!!", "exactly16 bytes!", "\xE7\x9B\xB4\xE6\x92\xAD \xF0\x9F\x8E\x81",
        std::string("\0binary\0", 8), std::string(1000, 'x'),
    };
    for (const auto& plain : plains) {
        const auto sealed = aes256CbcEncryptToBase64(plain, kKey, kIv);
        ASSERT_TRUE(sealed);
        // At least one padding byte is added: 15 bytes give (0 + 1) * 16 = 16, 16 give 32, and
        // 1000 give (62 + 1) * 16 = 1008.
        EXPECT_EQ(base64Decode(*sealed).size(), (plain.size() / 16 + 1) * 16);
        EXPECT_EQ(aes256CbcDecryptFromBase64(*sealed, kKey, kIv), plain);
    }
}

TEST(Aes, UndecryptableInputGivesNothing) {
    struct Case {
        std::string name;
        std::string base64;
        std::string key;
    };
    // Only the wrong key gets as far as the cipher. The others fail the length check: two decode
    // to nothing, 40 characters decode to 30 bytes, and the last holds 15.
    const std::vector<Case> cases = {
        // This wrong key is known to break the padding (not every wrong key does).
        {"wrong key", kSealed, "vyxlive-kez"},
        {"no Base64 at all", "!!!!", kKey},
        {"empty", "", kKey},
        {"not whole blocks", kSealed.substr(0, 40), kKey},
        {"fifteen bytes", base64Encode(std::string(15, 'x')), kKey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(aes256CbcDecryptFromBase64(c.base64, c.key, kIv), std::nullopt) << c.name;
    }
}

}  // namespace vyx::crypto::aes_test_cpp
