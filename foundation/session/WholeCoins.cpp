/*
 * Turns text or JSON into a whole 64-bit amount, or into nothing when that cannot be done exactly.
 * JSON strings go through the text reader.
 */
#include "foundation/session/WholeCoins.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "foundation/helpers/StringHelpers.h"

namespace vyx::WholeCoins {

std::optional<int64_t> fromText(std::string_view text) {
    const std::string trimmed = StringHelpers::trim(text);
    if (trimmed.empty()) return std::nullopt;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars takes a minus but no plus, so "+5" is read from the 5; "+-5" keeps its plus and
    // fails.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc()) return std::nullopt;
    if (stop == end) return value;
    // "100.00" stops at the point and gives 100; "12.7" fails on the 7.
    if (*stop != '.' || !std::all_of(stop + 1, end, [](char c) { return c == '0'; })) return std::nullopt;
    return value;
}

std::optional<int64_t> fromJson(const core::Json& value) {
    if (value.is_number_unsigned()) {
        const auto coins = value.get<uint64_t>();
        // Checked before the cast, which would turn a larger value negative.
        if (coins > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(coins);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) return fromText(value.get<std::string>());
    return std::nullopt;
}

}  // namespace vyx::WholeCoins
