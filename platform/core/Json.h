#pragma once
// The app's JSON value (dictionaries, arrays and `id` values from the server), and the few
// readings every caller needs. JSON null and an absent key are different things.
//
// Threading: plain values; no shared state.

#include <nlohmann/json.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace vyx::core {

using Json = nlohmann::json;

namespace json {

// True when `object` is a dictionary holding `key` with a value other than null.
bool isPresent(const Json& object, std::string_view key);

// The text at `key`: a string as it stands, a number or boolean as core::text prints it,
// anything else (absent, null, array, dictionary, not a dictionary) as "".
std::string textOrEmpty(const Json& object, std::string_view key);

// "Valid text": absent, null, empty, "(null)" and "null" all count as empty.
bool isValidText(const Json& value);
bool isValidText(std::string_view text);
// Exact matches for text arguments, which would otherwise convert to Json as readily as
// to std::string_view.
bool isValidText(const std::string& text);
bool isValidText(const char* text);

// Lists and dictionaries nested deeper than this make a document malformed.
inline constexpr std::size_t kMaxNesting = 128;

// Parses text without throwing; bad input, and a document nested deeper than kMaxNesting
// (the parse stops at the first level too deep), give a discarded value (check with
// is_discarded()).
Json parse(std::string_view text);

// The same, keeping only the first `maxListElements` elements of every list: the rest are
// read and checked like any input but never built, so a list of any length costs no more
// memory than that many elements.
Json parse(std::string_view text, std::size_t maxListElements);

// Serialises without throwing; invalid UTF-8 is replaced.
std::string dump(const Json& value, int indent = -1);

}  // namespace json
}  // namespace vyx::core
