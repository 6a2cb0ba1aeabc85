#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::crypto::base64_test_cpp {

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // RFC 4648's vectors, and bytes that use the last two letters of the alphabet.
    const std::vector<Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF\xBF", "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, DecodingSkipsForeignCharactersAndStopsAtPadding) {
    struct Case {
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"Zm9v\r\nYmFy", "foobar"},
        {" Zm9v YmE= ", "fooba"},
        {"Zm9vYg", "foob"},      // padding left off
        {"Zg==Zm9v", "f"},       // nothing after padding counts
        {"Zm9vY", "foo"},        // a lone last character makes no byte
        {"!!!*", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
}

}  // namespace vyx::crypto::base64_test_cpp
