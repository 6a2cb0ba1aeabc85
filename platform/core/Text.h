#pragma once
// Text semantics of the phone platform over our UTF-8 std::string, written once for the
// whole app: lengths and ranges in UTF-16 code units, the lenient text-to-number and
// text-to-boolean coercions, and how numbers are printed as text.
//
//   text::utf16Length("Hi👋")             // 4: the emoji is a surrogate pair
//   text::integerValue("  -7 apples")     // -7
//   text::textFromJson(reply["uid"])      // "1024" whether the server sent 1024 or "1024"
//
// UTF-8 decoding: a byte that does not start a well-formed sequence (stray continuation
// bytes, truncated or overlong sequences, encoded surrogates, code points past U+10FFFF)
// counts as one U+FFFD, one code unit, per byte.
//
// Ranges: a UTF-16 offset that falls between the two halves of a surrogate pair moves back
// to the start of the pair. For a range this keeps the character when the range starts
// inside it and drops it when the range ends inside it, so a prefix never exceeds the
// requested length and prefix + rest always gives back the whole text.
//
// Threading: pure functions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vyx::core {

using Json = nlohmann::json;

namespace text {

// --- UTF-16 view of UTF-8 text -------------------------------------------------------

std::size_t utf16Length(std::string_view s);
// True when every byte belongs to a well-formed UTF-8 character (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view s);
// Characters [location, location + length) in UTF-16 units, clamped to the text.
std::string utf16Substring(std::string_view s, std::size_t location, std::size_t length);
// Byte offset of a UTF-16 offset (clamped to the text's size).
std::size_t utf16OffsetToUtf8(std::string_view s, std::size_t offset);
// UTF-16 offset of a byte offset; a byte offset inside a character counts from its start.
std::size_t utf8OffsetToUtf16(std::string_view s, std::size_t byteOffset);
std::u16string toUtf16(std::string_view s);
// A lone surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view s);

// --- Text to number and boolean ------------------------------------------------------
// All skip leading ASCII whitespace (space, tab, line breaks, form feed, vertical tab),
// read as much as makes a number and ignore the rest; text that does not start with a
// number gives 0. Never locale dependent.

// True when, after whitespace, one optional sign and any zeros, the next character is
// Y, y, T, t or a digit 1-9: "yes", "true", "0012", "-3" are true; "0", "-", "no" false.
bool boolValue(std::string_view s);
// Optional sign, then decimal digits; saturates at the type's limits on overflow.
int64_t integerValue(std::string_view s);
int64_t longLongValue(std::string_view s);
int32_t intValue(std::string_view s);
// Optional sign, digits with an optional '.' fraction, optional exponent ("1e3" is 1000).
// No hexadecimal ("0x1A" is 0), and "inf" or "nan" are not numbers (0). Too large a value
// gives +-infinity and too small a one +-0, as strtod does.
double doubleValue(std::string_view s);
// doubleValue rounded to the nearest 32-bit float: "1.1" and "1.10" give the same value,
// "16777217" gives 16777216.
float floatValue(std::string_view s);

// --- Number to text ------------------------------------------------------------------

std::string fromInteger(int64_t value);
std::string fromBool(bool value);  // "1" or "0", as a boolean number prints
// The shortest digits that read back as the same double, laid out as "%.17g" lays them
// out: plain notation for exponents -4..16, otherwise "1e+20" style. 0.1 -> "0.1",
// 3.0 -> "3", 1e16 -> "10000000000000000", 1e-5 -> "1e-05"; "inf", "-inf", "nan".
std::string fromDouble(double value);
// "%.0f": rounds the exact binary value to the nearest integer, ties to even, and keeps
// the sign of negative values that round to zero: 0.5 -> "0", 1.5 -> "2", 2.5 -> "2",
// -0.4 -> "-0".
std::string formatNoDecimals(double value);

// --- JSON values as the app reads them ----------------------------------------------

// A string as it stands; integers in decimal; other numbers by fromDouble; booleans "1" or
// "0"; null, arrays and dictionaries "".
std::string textFromJson(const Json& value);
// A string by the coercions above; numbers directly (fractions truncate toward zero,
// saturating); booleans 1 or 0; anything else 0 or false.
int64_t integerFromJson(const Json& value);
bool boolFromJson(const Json& value);  // a number is true when it is not zero
double doubleFromJson(const Json& value);

// Versions compared by their numeric components ("1" equals "1.0", "1.10" is above "1.9");
// a component that is not a number counts as its integerValue. <0, 0, >0 as `a` is lower,
// equal or greater.
int compareVersions(std::string_view a, std::string_view b);

// --- ASCII case and URL schemes -------------------------------------------------------

// A-Z become a-z; every other byte (UTF-8 included) stays. Never locale dependent.
std::string asciiLowercased(std::string_view s);
// The scheme of a URL, lower-case: a letter, then letters, digits, "+", "-" or ".", up to
// the first ":". "" when the text has no such scheme ("https" for "HTTPS://x", "" for
// "//x" or "1a:b").
std::string urlScheme(std::string_view url);
// True when the URL's scheme is http or https (any case): the only addresses a server may
// hand the app for loading or opening; anything else (file:, javascript:, tel:, a bare
// path) could reach local files or other apps.
bool isWebAddress(std::string_view url);

}  // namespace text
}  // namespace vyx::core
