/*
 * Turns colour texts into colours and draws random ones. A text is trimmed, upper-cased, stripped
 * of its prefixes and checked for length before component reads its three pairs, and hexPrefix
 * relies on that upper-casing. A text of the wrong length ends in the clear colour.
 */
#include "foundation/helpers/HexString.h"

#include <cctype>
#include <cstddef>
#include <random>
#include <string>

#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Text.h"

namespace vyx::HexString {
namespace hex_string_cpp {

// Reads as many leading hexadecimal digits as there are; none gives 0.
unsigned hexPrefix(std::string_view digits) {
    unsigned value = 0;
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) break;
        // Expects upper case: "F5" gives 15 * 16 + 5 = 245, but a small "f" would count as 47
        // instead of 15.
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
    }
    return value;
}

// Pairs are counted in characters (UTF-16 units), as the lengths are.
double component(std::string_view digits, std::size_t pair) {
    const std::string characters = core::text::utf16Substring(digits, pair * 2, 2);
    return static_cast<double>(static_cast<float>(hexPrefix(characters)) / 255.0f);
}

}  // namespace hex_string_cpp

ui::Color colorWithHexString(std::string_view text, double alpha) {
    std::string hex = StringHelpers::trim(text);
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (core::text::utf16Length(hex) < 6) return ui::Color::clear();
    std::string_view rest = hex;
    if (rest.starts_with("0X")) rest.remove_prefix(2);
    // The order decides what is accepted: "0X#00FF00" loses both prefixes, while "#0X00FF00" loses
    // only the "#" and fails the length check with 8 characters left.
    if (rest.starts_with("#")) rest.remove_prefix(1);
    if (core::text::utf16Length(rest) != 6) return ui::Color::clear();
    return ui::Color::rgba(hex_string_cpp::component(rest, 0), hex_string_cpp::component(rest, 1),
                           hex_string_cpp::component(rest, 2), alpha);
}

ui::Color colorWithHexString(std::string_view text) { return colorWithHexString(text, 1); }

ui::Color randomColor() {
    // Seeded once per thread, then reused by later calls, so threads share no generator state.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> channel(0, 255);
    return ui::Color::rgb255(channel(generator), channel(generator), channel(generator));
}

}  // namespace vyx::HexString
