/*
 * Pins the exact output of the string helpers, mostly through tables of inputs and expected
 * results. Each table loop puts its row into the failure message, so a mismatch can be traced to
 * its case. The AES tests use a fixture that installs a known key and vector, because those
 * helpers read the current settings; the other tests call the helpers directly. Digests and cipher
 * texts are literal values rather than recomputed ones, so a change of algorithm, padding or
 * encoding shows up here.
 */
#include "foundation/helpers/StringHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/Settings.h"
#include "testing/TestEnvironment.h"

namespace vyx::string_helpers_test {

TEST(StringHelpersTest, ValidityFiltersNullsAndTheirSpellings) {
    struct Case {
        const char* what;
        core::Json value;
        std::string valid;
    };
    // The spellings are compared exactly, which is why "NULL" and a single space pass. The number
    // 0 must give "0": a filter that took zero for "nothing" would fail that row.
    const std::vector<Case> cases = {
        {"null", nullptr, ""},
        {"empty", "", ""},
        {"null spelled", "null", ""},
        {"null in brackets", "(null)", ""},
        {"upper-case NULL passes", "NULL", "NULL"},
        {"a single space passes", " ", " "},
        {"text", "主播", "主播"},
        {"a number by its text", 0, "0"},
        {"a fraction", 2.5, "2.5"},
        {"a list", core::Json::array({"a"}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StringHelpers::checkValidity(c.value), c.valid);
    }
}

TEST(StringHelpersTest, ValidityWithReplaceFallsBackToTheReplacementsText) {
    struct Case {
        core::Json value;
        core::Json replacement;
        std::string result;
    };
    // An empty result comes from the replacement itself, either null or "". The last row shows
    // that a valid value wins even when a replacement is given.
    const std::vector<Case> cases = {
        {"", "保密", "保密"},
        {"", nullptr, ""},
        {"", 0, "0"},
        {"null", "", ""},
        {nullptr, "0", "0"},
        {"18", "保密", "18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump() + " / " + c.replacement.dump());
        EXPECT_EQ(StringHelpers::checkValidityWithReplace(c.value, c.replacement), c.result);
    }
}

TEST(StringHelpersTest, TrimRemovesUnicodeWhiteSpaceAndLineBreaksAtBothEndsOnly) {
    struct Case {
        std::string text;
        std::string trimmed;
    };
    // In the stray-byte row the spaces lie between the bad bytes, not at the ends, so nothing may
    // be removed. The cut character keeps its two bytes while the spaces around it go, which holds
    // only because trim cuts the original text instead of converting it back from UTF-16.
    const std::vector<Case> cases = {
        {"", ""},
        {" \t\r\n", ""},
        {"  a b  ", "a b"},
        {"\u3000主播\u3000", "主播"},  // ideographic space
        {"\u00A0x\u2028\u0085", "x"},    // no-break space, line separator, next line
        {"\u200Bx", "\u200Bx"},          // a zero-width space is not white space
        {"\x80 x \xFF", "\x80 x \xFF"},  // stray bytes are kept as they are
        {" \xE4\xB8 ", "\xE4\xB8"},      // and so is a cut character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringHelpers::trim(c.text), c.trimmed);
    }
}

TEST(StringHelpersTest, Md5DigestsAreLowerCaseHexOfTheBytesBeforeAnyZero) {
    struct Case {
        std::string text;
        const char* digest;  // md5sum of the same bytes
    };
    // The row with a zero byte passes its length, 5, explicitly; built from the literal alone, the
    // string would already end after "ab" and the cut inside md5Encrypt would go untested.
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
        {std::string("ab\0cd", 5), "187ef4436122d1cc2f40dc2b92f0eba0"},  // digest of "ab"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringHelpers::md5Encrypt(c.text), c.digest);
        EXPECT_EQ(StringHelpers::md5To32bit(c.text), c.digest);
    }
}

// The expected numbers rest on the fixed metrics of the layout used here: half an em per Latin
// letter, one em per CJK character and lines of 1.2 em. The same text on real fonts would measure
// differently.
TEST(StringHelpersTest, TextIsMeasuredInTheGivenOrStandardFontRoundedUp) {
    const auto font10 = ui::Font::systemFont(10);
    EXPECT_EQ(StringHelpers::calculateTextWidthWithFont("", font10, 20), 0);
    // Letters are half an em: 3 x 5 = 15.
    EXPECT_EQ(StringHelpers::calculateTextWidthWithFont("abc", font10, 20), 15);
    // Without a font: the system font at 14, a CJK character one em wide.
    EXPECT_EQ(StringHelpers::calculateTextWidthWithFont("中", std::nullopt, 20), 14);
    // Lines are 1.2 em high: 16.8 rounds up to 17.
    EXPECT_EQ(StringHelpers::calculateTextHeightWithFont("中文", std::nullopt, 100), 17);
    // Two characters per 20-point line, so three lines of 12.
    EXPECT_EQ(StringHelpers::calculateTextHeightWithFont("中中中中中", font10, 20), 36);
}

// Gives each test a key of 32 bytes and a vector of 16, the sizes AES-256-CBC takes. The expected
// Base64 texts belong to exactly this pair, so changing either means producing them again.
class StringHelpersAesTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // This is a copy, so the change takes effect only through setCurrent; the helpers read the
        // current settings when they are called.
        auto settings = store::Settings::current();
        settings.aesKey = "0123456789abcdefghijklmnopqrstuv";
        settings.aesIV = "ABCDEFGHIJKLMNOP";
        store::Settings::setCurrent(settings);
    }
};

TEST_F(StringHelpersAesTest, EncryptsWithTheSettingsKeyAndVectorAsOpensslDoes) {
    // printf '%s' TEXT | openssl enc -aes-256-cbc -K <hex of the key> -iv <hex of the IV> -base64 -A
    struct Case {
        std::string text;
        const char* base64;
    };
    // Padding adds 1 to 16 bytes. 15 bytes fill one block, 24 Base64 characters, while 16 bytes
    // need a second block, giving 32 bytes and 44 characters. The mixed CJK row is 2 * 3 + 5 = 11
    // bytes and stays within one block.
    const std::vector<Case> cases = {
        {"", "ssj+5axgVE8CpTQpTvxW3g=="},  // one padding block
        {"10086", "A5QBh60QHH5Uo/mex9jj2Q=="},
        {"123456789012345", "gj50ZK9bRMSiPH8W6RgDCw=="},
        {"1234567890abcdef", "rbtckiObqZugQ6OsCQTbOxVeeCs/w8hJ//9mZg0dD98="},  // a whole padding block more
        {"用户10086", "gsOoGcr9NvzYTP5IFnW6Jg=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringHelpers::zyq_encryptWithAES(c.text), c.base64);
        EXPECT_EQ(StringHelpers::zyq_decryptWithAES(c.base64), c.text);
    }
    // Twelve Base64 characters carry 9 bytes, which is not a multiple of the 16-byte block.
    EXPECT_EQ(StringHelpers::zyq_decryptWithAES("A5QBh60QHH5U"), std::nullopt);  // not whole blocks
}

// Independent of the implementation: which bytes each escape leaves as they are. URLs keep
// RFC 2396's unreserved and reserved characters; query values only RFC 3986's unreserved ones.
TEST(StringHelpersTest, EachPercentEscapeLeavesExactlyItsCharacterSet) {
    struct Case {
        const char* name;
        std::string (*escape)(std::string_view);
        std::string leftAsTheyAre;
    };
    const std::string unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";
    const std::vector<Case> cases = {
        {"url", StringHelpers::encryptUTF_8, unreserved + "!*'();/?:@&=+$,"},
        {"query value", StringHelpers::escapeQueryValue, unreserved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is an int so that it can reach 256 and end the loop; an unsigned char would
        // wrap to 0.
        for (int byte = 0; byte < 256; ++byte) {
            const std::string one(1, static_cast<char>(byte));
            // Room for "%", two digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            // The zero byte is expected to come out as "%00" from both functions.
            const bool stays = byte != 0 && c.leftAsTheyAre.find(one) != std::string::npos;
            EXPECT_EQ(c.escape(one), stays ? one : std::string(escaped)) << "byte " << byte;
        }
    }
    // One CJK character becomes three escapes, one for each of its UTF-8 bytes.
    EXPECT_EQ(StringHelpers::escapeQueryValue("a&b=c#d 中"), "a%26b%3Dc%23d%20%E4%B8%AD");
}

TEST(StringHelpersTest, ShareLinksJoinAnEscapedValueToTheQueryAheadOfTheFragment) {
    struct Case {
        std::string url;
        std::string link;
    };
    // The rows cover an address with neither query nor fragment, with one of them and with both.
    // In each, the value's own "&" must arrive as "%26", or "c" would read as a further parameter.
    const std::vector<Case> cases = {
        {"https://h.example/guard", "https://h.example/guard?uid=a%20b%26c"},
        {"https://h.example/guard?from=app", "https://h.example/guard?from=app&uid=a%20b%26c"},
        {"https://h.example/guard#top", "https://h.example/guard?uid=a%20b%26c#top"},
        {"https://h.example/guard?x=1#a?b", "https://h.example/guard?x=1&uid=a%20b%26c#a?b"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringHelpers::shareLink(c.url, "uid", "a b&c"), c.link) << c.url;
}

TEST(StringHelpersTest, PercentEscapesRoundTripReservedAndCjkText) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Covers both directions at once. "100%" matters most: its percent sign must become "%25", or
    // decoding would try to read the characters after it as digits. The emoji is four UTF-8 bytes
    // and a surrogate pair in UTF-16, so it also exercises the UTF-8 check beyond single units.
    const std::vector<Case> cases = {
        {"", ""},
        {"a b", "a%20b"},
        {"今晚8点开播!", "%E4%BB%8A%E6%99%9A8%E7%82%B9%E5%BC%80%E6%92%AD!"},
        {"100% \"好\"#1", "100%25%20%22%E5%A5%BD%22%231"},
        {"a=1&b=2?c/d", "a=1&b=2?c/d"},
        {"👋\n", "%F0%9F%91%8B%0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringHelpers::encryptUTF_8(c.text), c.escaped);
        EXPECT_EQ(StringHelpers::decodeUTF_8(c.escaped), c.text);
    }
}

TEST(StringHelpersTest, DecodingRefusesBrokenEscapesAndBytesThatAreNotUtf8) {
    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    };
    // "%" and "%4" fail for length, "%zz" for its digits, and the others only once the bytes are
    // checked as UTF-8. "%C0%AF" spells U+002F in two bytes where UTF-8 allows just the one-byte
    // form. "plain+text" shows that a plus sign is not read as a space.
    const std::vector<Case> cases = {
        {"%e4%b8%ad", "中"},  // lower-case digits are fine
        {"plain+text", "plain+text"},
        {"%E4%B8", std::nullopt},  // a cut character
        {"%FF", std::nullopt},
        {"%C0%AF", std::nullopt},  // an overlong "/"
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"%zz", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringHelpers::decodeUTF_8(c.text), c.decoded);
    }
}

// Sets no configured words itself, so it relies on none being present when it runs.
TEST(StringHelpersTest, DisplayWordsFallBackWithoutAConfiguration) {
    EXPECT_EQ(StringHelpers::replaceMoneyName(), "金币");
    EXPECT_EQ(StringHelpers::replaceUserNum(), "靓号");
    EXPECT_EQ(StringHelpers::replaceUserEarnings(), "魅力值");
}

}  // namespace vyx::string_helpers_test
