/*
 * Measures, cuts and converts UTF-8 text by UTF-16 units, and moves numbers, booleans and JSON
 * values to and from text. Every walk over UTF-8 goes through decodeAt, so lengths, offsets and
 * conversions agree that a malformed byte is one U+FFFD and one unit. The number readers take the
 * longest leading part that reads as a number and answer 0 when there is none. The JSON readers
 * choose by stored type and hand strings to those same readers. No function here keeps state
 * between calls.
 */
#include "platform/core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/core/Json.h"

namespace vyx::core::text_detail_cpp {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t bytes;
};

// One character of UTF-8 at s[i]; anything not well formed is U+FFFD for this one byte.
Decoded decodeAt(std::string_view s, std::size_t i) {
    // The caller guarantees i < s.size(). Going through unsigned char keeps bytes from 0x80 up
    // positive where char is signed, so the range checks below work.
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t continuation;
    char32_t smallest;  // anything below is an overlong encoding
    // C0 and C1 could only begin overlong forms of ASCII, and F5 and above would pass U+10FFFF, so
    // both fall through to the replacement.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuation = 1;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuation = 2;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuation = 3;
        smallest = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. E2 82 AC
    // starts as 0x2, becomes 0x82 and ends as 0x20AC, the euro sign.
    char32_t codePoint = lead & (0x3F >> continuation);
    // Checked before any continuation byte is read. Text cut off after E2 82 therefore gives two
    // replacements, one for each byte left.
    if (s.size() - i <= continuation) return {kReplacement, 1};
    for (std::size_t k = 1; k <= continuation; ++k) {
        const auto byte = static_cast<unsigned char>(s[i + k]);
        if ((byte & 0xC0) != 0x80) return {kReplacement, 1};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 is an overlong zero, ED A0 80 is the
    // surrogate U+D800, and F4 90 80 80 is 0x110000, past the last code point.
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) return {kReplacement, 1};
    return {codePoint, continuation + 1};
}

std::size_t utf16Units(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

// Expects a code point up to 0x10FFFF that is not a surrogate, and checks neither; fromUtf16
// replaces lone surrogates before it calls this.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpaces(std::string_view s, std::size_t i = 0) {
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}

std::size_t skipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

// Reads optional spaces, one optional sign and then digits, stopping at the first other character:
// " -12abc" gives -12, and text without leading digits gives 0. A number out of range gives the
// nearest limit of Int.
template <class Int>
Int parseSaturating(std::string_view s) {
    constexpr Int kMax = std::numeric_limits<Int>::max();
    constexpr Int kMin = std::numeric_limits<Int>::min();
    std::size_t i = skipSpaces(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    Int value = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        const Int digit = static_cast<Int>(s[i] - '0');
        if (negative) {
            // Negative numbers are built downwards because kMin has no positive counterpart. The
            // test comes before the multiplication, which could overflow. For int32_t, -214748364
            // followed by 8 passes and gives exactly kMin; followed by 9 the bound is -214748363,
            // so kMin is returned at once.
            if (value < (kMin + digit) / 10) return kMin;
            value = static_cast<Int>(value * 10 - digit);
        } else {
            if (value > (kMax - digit) / 10) return kMax;
            value = static_cast<Int>(value * 10 + digit);
        }
    }
    return value;
}

// Decimal order of magnitude of digits[.digits] scaled by 10^exponent; only its sign
// matters, to tell an overflow from an underflow.
int64_t orderOfMagnitude(std::string_view mantissa, int64_t exponent) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    // A mantissa of zeros alone has no magnitude, so it takes the lowest value, whatever the
    // exponent.
    if (firstNonZero == std::string_view::npos) return std::numeric_limits<int64_t>::min();
    // Position p means the mantissa is 0.ddd times 10^p, with a nonzero first d: "123.4" gives 3
    // and "0.001" gives -2.
    const auto position = firstNonZero < point ? static_cast<int64_t>(point - firstNonZero)
                                               : -static_cast<int64_t>(firstNonZero - point) + 1;
    // The exponent may already be saturated at an int64_t limit, so adding the position could
    // overflow; both guards return the limit instead and keep the sign right.
    if (exponent > 0 && position > std::numeric_limits<int64_t>::max() - exponent) {
        return std::numeric_limits<int64_t>::max();
    }
    if (exponent < 0 && position < std::numeric_limits<int64_t>::min() - exponent) {
        return std::numeric_limits<int64_t>::min();
    }
    return position + exponent;
}

}  // namespace vyx::core::text_detail_cpp

namespace vyx::core::text {

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto d = text_detail_cpp::decodeAt(s, i);
        units += text_detail_cpp::utf16Units(d.codePoint);
        i += d.bytes;
    }
    return units;
}

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto d = text_detail_cpp::decodeAt(s, i);
        // A malformed sequence decodes one byte at a time; only ASCII is a single byte.
        if (d.bytes == 1 && static_cast<unsigned char>(s[i]) >= 0x80) return false;
        i += d.bytes;
    }
    return true;
}

// Returns the byte offset of the character that holds the given UTF-16 unit, or s.size() when the
// offset is past the end.
std::size_t utf16OffsetToUtf8(std::string_view s, std::size_t offset) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto d = text_detail_cpp::decodeAt(s, i);
        const std::size_t next = units + text_detail_cpp::utf16Units(d.codePoint);
        // An offset between the two halves of a surrogate pair goes back to the start of its
        // character. In an "a", an emoji and a "b", offset 2 gives byte 1.
        if (next > offset) break;
        units = next;
        i += d.bytes;
    }
    return i;
}

std::size_t utf8OffsetToUtf16(std::string_view s, std::size_t byteOffset) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto d = text_detail_cpp::decodeAt(s, i);
        // A byte offset inside a character likewise counts only the characters that end at or
        // before it, so byte 2 of a lone euro sign gives 0 units.
        if (i + d.bytes > byteOffset) break;
        units += text_detail_cpp::utf16Units(d.codePoint);
        i += d.bytes;
    }
    return units;
}

std::string utf16Substring(std::string_view s, std::size_t location, std::size_t length) {
    // Stops location + length from wrapping round, so a huge length means "to the end".
    const std::size_t endOffset = length > std::numeric_limits<std::size_t>::max() - location
                                      ? std::numeric_limits<std::size_t>::max()
                                      : location + length;
    // Both ends round down to a character start, so a pair is never split: a range starting on its
    // second half includes the whole character, and one ending there leaves it out. Since end is
    // never before begin, the subtraction cannot wrap.
    const std::size_t begin = utf16OffsetToUtf8(s, location);
    const std::size_t end = utf16OffsetToUtf8(s, endOffset);
    return std::string(s.substr(begin, end - begin));
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    // Enough for the whole result, since no character takes more UTF-16 units than it has UTF-8
    // bytes.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto d = text_detail_cpp::decodeAt(s, i);
        if (d.codePoint >= 0x10000) {
            // The 20 bits left after the subtraction are split in two halves of ten: U+1F600
            // leaves 0xF600, which gives D83D and DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(d.codePoint);
        }
        i += d.bytes;
    }
    return out;
}

std::string fromUtf16(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t unit = s[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // Only a high half directly followed by a low half makes a pair, and the low one is then
        // skipped. A half on its own becomes U+FFFD, since UTF-8 cannot encode surrogates.
        if (high && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            const char32_t c = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            text_detail_cpp::appendUtf8(out, c);
            ++i;
        } else {
            const bool lone = high || low;
            text_detail_cpp::appendUtf8(out, lone ? text_detail_cpp::kReplacement : char32_t(unit));
        }
    }
    return out;
}

// Skips spaces, one sign and leading zeros, then judges by the next character alone: "Yes",
// "true", "-05" and "010" are true, while "000", "no" and "0.5" are false.
bool boolValue(std::string_view s) {
    std::size_t i = text_detail_cpp::skipSpaces(s);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0') ++i;
    if (i == s.size()) return false;
    const char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int64_t integerValue(std::string_view s) { return text_detail_cpp::parseSaturating<int64_t>(s); }

int64_t longLongValue(std::string_view s) { return text_detail_cpp::parseSaturating<int64_t>(s); }

int32_t intValue(std::string_view s) { return text_detail_cpp::parseSaturating<int32_t>(s); }

// Finds the extent of the number by hand, because from_chars rejects leading spaces and a plus
// sign and would accept words such as "inf", which give 0 here.
double doubleValue(std::string_view s) {
    std::size_t i = text_detail_cpp::skipSpaces(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissaStart = i;
    i = text_detail_cpp::skipDigits(s, i);
    bool anyDigit = i > mantissaStart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionStart = i + 1;
        i = text_detail_cpp::skipDigits(s, fractionStart);
        anyDigit = anyDigit || i > fractionStart;
    }
    if (!anyDigit) return 0.0;
    const std::string_view mantissa = s.substr(mantissaStart, i - mantissaStart);
    int64_t exponent = 0;
    // An exponent counts only with at least one digit: "2e" and "2e+" read as 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exponentEnd = text_detail_cpp::skipDigits(s, j);
        if (exponentEnd > j) {
            // The slice keeps the exponent's sign, which parseSaturating understands. The value
            // only serves the out-of-range case below; from_chars reads the exponent itself.
            const std::string_view digits = s.substr(i + 1, exponentEnd - i - 1);
            exponent = text_detail_cpp::parseSaturating<int64_t>(digits);
            i = exponentEnd;
        }
    }
    const std::string_view number = s.substr(mantissaStart, i - mantissaStart);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports too large and too small alike and leaves value untouched, so the
    // magnitude decides: 1e400 has order 401 and gives infinity, 1e-400 has order -399 and gives
    // 0.
    if (result.ec == std::errc::result_out_of_range) {
        value = text_detail_cpp::orderOfMagnitude(mantissa, exponent) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    } else if (result.ec != std::errc()) {
        value = 0.0;
    }
    // The sign goes on last, so "-0" keeps its negative zero.
    return negative ? -value : value;
}

std::string fromInteger(int64_t value) { return std::to_string(value); }

std::string fromBool(bool value) { return value ? "1" : "0"; }

std::string fromDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific);
    // Shortest round-trip form "d[.ddd]e±XX": split it into digits and a decimal exponent.
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    // With a single digit the 'e' is at index 1 and there is no point to skip; otherwise the
    // fraction starts at index 2.
    if (e > 1) digits += scientific.substr(2, e - 2);
    const int exponent = static_cast<int>(
        text_detail_cpp::parseSaturating<int32_t>(scientific.substr(e + 1)));

    // Uses signbit, not a comparison with 0, so negative zero prints as "-0".
    std::string out = std::signbit(value) ? "-" : "";
    // Plain notation covers exponents -4 to 16: 0.00012 has digits "12" and exponent -4, so three
    // zeros follow the point. Beyond that, 1e17 prints as "1e+17" and 0.00001 as "1e-05", with at
    // least two exponent digits.
    if (exponent < -4 || exponent >= 17) {
        out += digits[0];
        if (digits.size() > 1) out.append(".").append(digits, 1);
        const std::string magnitude = std::to_string(std::abs(exponent));
        out += exponent < 0 ? "e-" : "e+";
        if (magnitude.size() < 2) out += '0';
        out += magnitude;
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // 1234.5 has digits "12345" and exponent 3, so four go before the point; 1200 has only
        // "12" and is filled up with two zeros.
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, integerDigits).append(".").append(digits, integerDigits);
        }
    }
    return out;
}

// Rounds to a whole number, exact halves going to the even neighbour: 2.5 gives "2" and 3.5 gives
// "4".
std::string formatNoDecimals(double value) {
    // The largest double has 309 integer digits.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

std::string textFromJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::number_integer: return fromInteger(value.get<int64_t>());
        // Has its own case because values above the int64_t maximum would turn negative through
        // fromInteger.
        case Json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case Json::value_t::number_float: return fromDouble(value.get<double>());
        case Json::value_t::boolean: return fromBool(value.get<bool>());
        default: return "";
    }
}

int64_t integerFromJson(const Json& value) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    switch (value.type()) {
        case Json::value_t::string: return integerValue(value.get_ref<const std::string&>());
        case Json::value_t::number_integer: return value.get<int64_t>();
        case Json::value_t::number_unsigned: {
            const auto v = value.get<uint64_t>();
            return v > static_cast<uint64_t>(kMax) ? kMax : static_cast<int64_t>(v);
        }
        case Json::value_t::number_float: {
            const double d = value.get<double>();
            if (std::isnan(d)) return 0;
            // Casting a double outside the int64_t range is undefined, so the limits are tested
            // first. 2^63 is the first double too large, while -2^63 is exactly kMin and may be
            // cast. The cast drops the fraction, so 2.9 gives 2.
            if (d >= 0x1p63) return kMax;
            if (d < -0x1p63) return kMin;
            return static_cast<int64_t>(d);
        }
        case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
        default: return 0;
    }
}

bool boolFromJson(const Json& value) {
    switch (value.type()) {
        // Strings follow boolValue's rules, not numeric ones: the string "0.5" is false, though
        // the number 0.5 is true.
        case Json::value_t::string: return boolValue(value.get_ref<const std::string&>());
        case Json::value_t::number_integer: return value.get<int64_t>() != 0;
        case Json::value_t::number_unsigned: return value.get<uint64_t>() != 0;
        case Json::value_t::number_float: return value.get<double>() != 0.0;
        case Json::value_t::boolean: return value.get<bool>();
        default: return false;
    }
}

double doubleFromJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return doubleValue(value.get_ref<const std::string&>());
        case Json::value_t::number_integer: return static_cast<double>(value.get<int64_t>());
        case Json::value_t::number_unsigned: return static_cast<double>(value.get<uint64_t>());
        case Json::value_t::number_float: return value.get<double>();
        case Json::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
        default: return 0.0;
    }
}

float floatValue(std::string_view s) { return static_cast<float>(doubleValue(s)); }

// Compares components as numbers, so "1.10" is above "1.9" and "1.0" equals "1". Text after a
// component's digits is ignored: "2.0-beta" equals "2.0".
int compareVersions(std::string_view a, std::string_view b) {
    // Walks both texts component by component; a missing component counts as 0.
    while (!a.empty() || !b.empty()) {
        auto take = [](std::string_view& version) {
            size_t dot = version.find('.');
            int64_t value = integerValue(version.substr(0, dot));
            // Drops the component and its dot, so each round shortens a text that is not yet empty
            // and the loop ends. An empty text stays empty and keeps giving 0.
            version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
            return value;
        };
        int64_t left = take(a), right = take(b);
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

// Changes only A to Z, without regard to locale, so the bytes of multi-byte UTF-8 characters stay
// as they are.
std::string asciiLowercased(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string urlScheme(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(url[0])) return {};
    for (size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    }
    return asciiLowercased(url.substr(0, colon));
}

// Looks at the scheme alone, in either case of letters; what follows the colon is not examined.
bool isWebAddress(std::string_view url) {
    const std::string scheme = urlScheme(url);
    return scheme == "http" || scheme == "https";
}

}  // namespace vyx::core::text
