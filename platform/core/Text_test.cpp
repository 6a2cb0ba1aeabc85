/*
 * Pins down the text helpers by running tables of inputs through them and comparing with exact
 * expected results. Rows cluster around boundaries: type limits, surrogate pairs, malformed bytes,
 * rounding ties and the switch to exponent notation. Related functions are checked against one
 * another, so a length must match the converted string and a printed double must read back
 * unchanged. The tests keep no mutable state and can run in any order; several share one constant
 * sample mixing ASCII, an emoji and a CJK character.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::core::text_test_cpp {

constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
// The 32-bit limits are what intValue must return once a number leaves its range: "3000000000"
// gives 2147483647, where plain narrowing would wrap to -1294967296.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One row feeds all five coercions, because they stop at different places in the same text: "1e3"
// is 1 as an integer, which ends at the "e", but 1000 as a double. ".5" is false and 0 for the
// others yet 0.5 as a double, since only doubleValue reads past the point.
TEST(Text, CoercionsReadTheLeadingNumberLikeThePlatform) {
    struct Case {
        std::string input;
        bool boolean;
        int64_t integer;
        int32_t int32;
        double real;
    };
    // An exponent without digits is left unread, so "2e+" is still 2. The last row pairs a small
    // mantissa with a huge exponent: the result must be infinity, so the exponent may not wrap or
    // be dropped while it is being read.
    const std::vector<Case> cases = {
        {" +0012abc", true, 12, 12, 12.0},
        {"-", false, 0, 0, 0.0},
        {"+", false, 0, 0, 0.0},
        {"", false, 0, 0, 0.0},
        {"yes", true, 0, 0, 0.0},
        {"Y", true, 0, 0, 0.0},
        {"t", true, 0, 0, 0.0},
        {"true", true, 0, 0, 0.0},
        {"no", false, 0, 0, 0.0},
        {"false", false, 0, 0, 0.0},
        {"0x1A", false, 0, 0, 0.0},
        {"1e3", true, 1, 1, 1000.0},
        {"  -7", true, -7, -7, -7.0},
        {"\n\t 42\r\n", true, 42, 42, 42.0},
        {"0", false, 0, 0, 0.0},
        {"00", false, 0, 0, 0.0},
        {"-0", false, 0, 0, 0.0},
        {"-000", false, 0, 0, 0.0},
        {"-01", true, -1, -1, -1.0},
        {".5", false, 0, 0, 0.5},
        {"-.5e1", false, 0, 0, -5.0},
        {"12.9", true, 12, 12, 12.9},
        {"2,5", true, 2, 2, 2.0},
        {"1.5e-3x", true, 1, 1, 0.0015},
        {"2e", true, 2, 2, 2.0},
        {"2e+", true, 2, 2, 2.0},
        {"5.", true, 5, 5, 5.0},
        {"inf", false, 0, 0, 0.0},
        {"nan", false, 0, 0, 0.0},
        {"3000000000", true, 3000000000, kInt32Max, 3e9},
        {"-2147483649", true, -2147483649, kInt32Min, -2147483649.0},
        {"2147483647", true, 2147483647, kInt32Max, 2147483647.0},
        {"9223372036854775807", true, kInt64Max, kInt32Max, 9223372036854775807.0},
        {"9223372036854775808", true, kInt64Max, kInt32Max, 9223372036854775808.0},
        {"-9223372036854775808", true, kInt64Min, kInt32Min, -9223372036854775808.0},
        {"9999999999999999999999", true, kInt64Max, kInt32Max, 1e22},
        {"-9999999999999999999999", true, kInt64Min, kInt32Min, -1e22},
        {"1e400", true, 1, 1, kInf},
        {"-1e400", true, -1, -1, -kInf},
        {"1e-400", true, 1, 1, 0.0},
        {"0.0000000001e99999999999999999999", false, 0, 0, kInf},
    };
    for (const auto& c : cases) {
        // The rows share the same assertions, so the trace is what tells which input failed.
        SCOPED_TRACE("input: \"" + c.input + "\"");
        EXPECT_EQ(text::boolValue(c.input), c.boolean);
        EXPECT_EQ(text::integerValue(c.input), c.integer);
        // Shares the integer column: both 64-bit readers must agree on every row, saturation
        // included.
        EXPECT_EQ(text::longLongValue(c.input), c.integer);
        EXPECT_EQ(text::intValue(c.input), c.int32);
        // Exact comparison, so "12.9" must parse to the very double the compiler makes of 12.9. It
        // cannot see the sign of a zero, because -0.0 equals 0.0.
        EXPECT_EQ(text::doubleValue(c.input), c.real);
    }
}

TEST(Text, FloatValueKeepsOnlyWhatA32BitFloatHolds) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // 16777217 is 2^24 + 1, where floats are 2 apart, so it lands on 16777216. "1e39" and "1e40"
    // differ as doubles but both exceed the float range and become infinity. "v2" equals ""
    // because neither starts with a number.
    const std::vector<Case> cases = {
        {"1.1", "1.10", true},
        {"1.05", "1.5", false},
        {"2", "10", false},
        {"16777217", "16777216", true},
        {"0.1", "0.10000000149", true},
        {"v2", "", true},
        {"1e39", "1e40", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(text::floatValue(c.a) == text::floatValue(c.b), c.same);
    }
    // The table only compares two results with each other; this checks an actual value, and 1.5 is
    // exact in binary, so no rounding is involved.
    EXPECT_EQ(text::floatValue("1.5abc"), 1.5f);
}

// Text with an emoji (one surrogate pair) between ASCII and CJK: a=0, 😀=1..2, b=3, 中=4.
const std::string kMixed = "a\xF0\x9F\x98\x80" "b\xE4\xB8\xAD";

// Bad input counts per byte, not per broken sequence: the truncated "\xE4\xB8" is 2 units, and the
// four bytes beyond U+10FFFF are 4, though a valid four-byte character is only 2.
TEST(Text, Utf16LengthCountsCodeUnitsAndOneUnitPerBadByte) {
    struct Case {
        std::string input;
        std::size_t length;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"\xE4\xB8\xAD\xE6\x96\x87", 2},      // two CJK characters
        {"\xF0\x9F\x98\x80", 2},               // one emoji
        {kMixed, 5},
        {"\xC3\xA9", 1},                       // é in two bytes
        {"\xFF", 1},                           // never valid in UTF-8
        {"\x80x", 2},                          // stray continuation byte
        {"\xE4\xB8", 2},                       // truncated sequence
        {"\xC0\xAF", 2},                       // overlong "/"
        {"\xED\xA0\x80", 3},                   // an encoded surrogate
        {"\xF4\x90\x80\x80", 4},               // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("input: \"" + c.input + "\"");
        EXPECT_EQ(text::utf16Length(c.input), c.length);
        // The count and the converted string must agree on malformed input too, or offsets taken
        // from one would not fit the other.
        EXPECT_EQ(text::toUtf16(c.input).size(), c.length);
    }
}

// U+FFFD written out in the text is valid, so validity cannot be decided by decoding and then
// looking for replacement characters.
TEST(Text, OnlyWellFormedUtf8CountsAsValid) {
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"badge_1.png", true},
        {kMixed, true},
        {"\xEF\xBF\xBD", true},            // U+FFFD itself
        {"\x80", false},                    // a lone continuation byte
        {"\xC3", false},                    // cut short
        {"\xC0\xAF", false},                // overlong "/"
        {"\xED\xA0\x80", false},            // a surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"\x82\xA0\x82\xA2.png", false},    // Shift-JIS
        {"caf\x82.png", false},              // code page 437 e-acute
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::isValidUtf8(c.text), c.valid);
    }
}

// The end comes from the requested location, before the start moves back: {2, 1} ends at 3 while
// its start moves to 1, so the whole emoji is returned, one unit more than asked for. Counting
// from the moved start would end inside the pair and give nothing. The rows with the largest
// size_t would wrap if location and length were simply added: max + 5 becomes 4.
TEST(Text, SubstringBoundaryInsideSurrogatePairMovesToThePairStart) {
    struct Case {
        std::size_t location;
        std::size_t length;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0, 1, "a"},
        {1, 2, "\xF0\x9F\x98\x80"},
        {0, 2, "a"},                                   // ends inside the emoji: dropped
        {2, 1, "\xF0\x9F\x98\x80"},                    // starts inside the emoji: kept
        {2, 2, "\xF0\x9F\x98\x80" "b"},
        {3, 10, "b\xE4\xB8\xAD"},                      // clamped at the end
        {0, std::numeric_limits<std::size_t>::max(), kMixed},
        {std::numeric_limits<std::size_t>::max(), 5, ""},
        {5, 0, ""},
        {10, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.location) + "+" + std::to_string(c.length));
        EXPECT_EQ(text::utf16Substring(kMixed, c.location, c.length), c.expected);
    }
}

TEST(Text, SplittingAnywhereGivesBackTheWholeText) {
    // Nine units: five from the sample, two for a second emoji, one for the invalid byte and one
    // for "z".
    const std::string s = kMixed + "\xF0\x9F\x8E\x81\xFFz";
    const std::size_t total = text::utf16Length(s);
    // Runs one past the end, so a split beyond the text must give the whole text and an empty
    // rest.
    for (std::size_t k = 0; k <= total + 1; ++k) {
        const std::string prefix = text::utf16Substring(s, 0, k);
        EXPECT_LE(text::utf16Length(prefix), k);
        // The invalid byte must come back as it was; a substring that re-encoded it as U+FFFD
        // would be three bytes and fail here. At k = 2 the prefix is "a" and the rest starts with
        // the whole emoji.
        EXPECT_EQ(prefix + text::utf16Substring(s, k, total), s) << "split at " << k;
    }
}

TEST(Text, OffsetConversionsRoundDownInsideACharacter) {
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is
    // one.
    const std::string s = "a\xF0\x9F\x98\x80" "b";  // bytes: a=0, emoji=1..4, b=5
    struct Case {
        std::size_t utf16;
        std::size_t utf8;
    };
    const std::vector<Case> toUtf8 = {{0, 0}, {1, 1}, {2, 1}, {3, 5}, {4, 6}, {99, 6}};
    for (const auto& c : toUtf8) EXPECT_EQ(text::utf16OffsetToUtf8(s, c.utf16), c.utf8) << c.utf16;
    // The fields keep their order, UTF-16 first, but here the second number is the input: {1, 3}
    // means byte 3, inside the emoji, maps to unit 1.
    const std::vector<Case> toUtf16 = {{0, 0}, {1, 1}, {1, 3}, {3, 5}, {4, 6}, {4, 99}};
    for (const auto& c : toUtf16) EXPECT_EQ(text::utf8OffsetToUtf16(s, c.utf8), c.utf16) << c.utf8;
}

TEST(Text, Utf16ConversionRoundTripsAndReplacesWhatCannotBeEncoded) {
    EXPECT_EQ(text::toUtf16(kMixed), u"a\U0001F600b\u4E2D");
    EXPECT_EQ(text::fromUtf16(u"a\U0001F600b\u4E2D"), kMixed);
    EXPECT_EQ(text::toUtf16("x\xFFy"), u"x\uFFFDy");
    const std::u16string loneHigh = {0xD83D, u'x'};
    const std::u16string loneLow = {u'x', 0xDE00};
    EXPECT_EQ(text::fromUtf16(loneHigh), "\xEF\xBF\xBDx");
    EXPECT_EQ(text::fromUtf16(loneLow), "x\xEF\xBF\xBD");
}

// 12345678901234567 lies above 2^53, where doubles are 2 apart here, so the stored value is
// already ...568 and that is what prints. 1e16 and 1e17 sit on either side of the switch to
// exponent notation.
TEST(Text, DoublesPrintInShortestRoundTripForm) {
    struct Case {
        double value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {3.0, "3"},
        {100.0, "100"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456.789, "123456.789"},
        {0.0001, "0.0001"},
        {1e-5, "1e-05"},
        {1.25e-7, "1.25e-07"},
        {1e16, "10000000000000000"},
        {12345678901234567.0, "12345678901234568"},
        {1e17, "1e+17"},
        {1e20, "1e+20"},
        {1.5e300, "1.5e+300"},
        {1e-300, "1e-300"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::fromDouble(c.value), c.expected);
        // Infinity and NaN are left out of the round trip: doubleValue reads their names as 0, and
        // NaN never equals itself.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(text::doubleValue(text::fromDouble(c.value)), c.value);
        }
    }
}

TEST(Text, NoDecimalsRoundsTiesToEvenAndKeepsNegativeZero) {
    struct Case {
        double value;
        std::string expected;
    };
    // 0.49999999999999994 is the double just below 0.5; adding 0.5 and cutting the fraction would
    // give 1, because the sum itself rounds up. 1e20 is beyond int64_t, so the value cannot be
    // formatted through an integer.
    const std::vector<Case> cases = {
        {0.5, "0"},
        {1.5, "2"},
        {2.5, "2"},
        {3.5, "4"},
        {-0.4, "-0"},
        {-0.5, "-0"},
        {-1.5, "-2"},
        {0.49999999999999994, "0"},
        {2.675, "3"},
        {1234.5, "1234"},
        {1234.51, "1235"},
        {1e20, "100000000000000000000"},
        {-7.0, "-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(text::formatNoDecimals(c.value), c.expected) << c.value;
}

TEST(Text, IntegersAndBooleansPrintAsNumbers) {
    EXPECT_EQ(text::fromInteger(0), "0");
    // The lowest value has no positive counterpart in int64_t, so printing a sign and then the
    // negated value would overflow.
    EXPECT_EQ(text::fromInteger(kInt64Min), "-9223372036854775808");
    EXPECT_EQ(text::fromBool(true), "1");
    EXPECT_EQ(text::fromBool(false), "0");
}

TEST(Text, JsonValuesCoerceTheSameWhateverTypeTheServerSent) {
    struct Case {
        Json value;
        std::string text;
        int64_t integer;
        bool boolean;
        double real;
    };
    // The C++ type of each literal picks the JSON type, so 3.0 and 3 take different paths, and the
    // ULL value is an unsigned integer above int64_t: its text prints in full while its integer
    // saturates. 0.5 is true though its integer is 0, so truth is not taken from the truncated
    // value.
    const std::vector<Case> cases = {
        {"12abc", "12abc", 12, true, 12.0},
        {"yes", "yes", 0, true, 0.0},
        {"", "", 0, false, 0.0},
        {"(null)", "(null)", 0, false, 0.0},
        {42, "42", 42, true, 42.0},
        {-3, "-3", -3, true, -3.0},
        {0, "0", 0, false, 0.0},
        {18446744073709551615ULL, "18446744073709551615", kInt64Max, true, 18446744073709551615.0},
        {2.9, "2.9", 2, true, 2.9},
        {-2.9, "-2.9", -2, true, -2.9},
        {3.0, "3", 3, true, 3.0},
        {0.0, "0", 0, false, 0.0},
        {0.5, "0.5", 0, true, 0.5},
        {1e300, "1e+300", kInt64Max, true, 1e300},
        {-1e300, "-1e+300", kInt64Min, true, -1e300},
        {true, "1", 1, true, 1.0},
        {false, "0", 0, false, 0.0},
        {nullptr, "", 0, false, 0.0},
        {Json::array({1}), "", 0, false, 0.0},
        {Json::object({{"a", 1}}), "", 0, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(text::textFromJson(c.value), c.text);
        EXPECT_EQ(text::integerFromJson(c.value), c.integer);
        EXPECT_EQ(text::boolFromJson(c.value), c.boolean);
        EXPECT_EQ(text::doubleFromJson(c.value), c.real);
    }
}

TEST(Text, VersionsCompareByNumericComponents) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Missing components count as 0, so "1.0.0" equals "1" and "" equals "0". "1.10" beats "1.9"
    // because 10 is above 9; read as decimals the order would be reversed. The check wants exactly
    // -1, 0 or 1, tighter than the sign the header promises.
    const std::vector<Case> cases = {
        {"1", "1.0", 0}, {"1.0.0", "1", 0}, {"1.10", "1.9", 1}, {"1.9", "1.10", -1},
        {"2", "10", -1}, {"", "0", 0},      {"", "1", -1},      {"1.2.3", "1.2", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(text::compareVersions(c.a, c.b), c.expected);
    }
}

TEST(Text, SchemesAreReadOnlyFromWellFormedPrefixesAndLowerCased) {
    struct Case {
        const char* url;
        const char* scheme;
    };
    // A colon alone is not enough: in "a b:c" the space breaks the scheme before the colon is
    // reached.
    const std::vector<Case> cases = {
        {"HTTPS://m.example/a", "https"},
        {"weixin://wap/pay?x=1", "weixin"},
        {"alipays://platformapi", "alipays"},
        {"tel:10086", "tel"},
        {"svn+ssh://host", "svn+ssh"},
        {"//host/path", ""},
        {"1a:b", ""},
        {"no scheme here", ""},
        {"a b:c", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(text::urlScheme(c.url), c.scheme) << c.url;
    EXPECT_EQ(text::asciiLowercased("M.VyxLive.EXAMPLE 中"), "m.vyxlive.example 中");
}

TEST(Text, OnlyHttpAndHttpsAreWebAddresses) {
    // "https:x" passes because only the scheme is examined; true says nothing about a host or
    // path.
    for (const char* url : {"http://a/b", "HTTPS://a", "https:x"}) EXPECT_TRUE(text::isWebAddress(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "tel:10086", "/etc/hostname",
                            "httpx://a", " https://a", "weixin://pay", ""})
        EXPECT_FALSE(text::isWebAddress(url)) << url;
}

}  // namespace vyx::core::text_test_cpp
