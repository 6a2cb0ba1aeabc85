#include "platform/core/Json.h"

#include "platform/core/Text.h"

namespace vyx::core::json {
namespace json_cpp {

// Counts the open lists and dictionaries outside strings; the text need not be valid JSON,
// the parser judges that afterwards.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace json_cpp

bool isPresent(const Json& object, std::string_view key) {
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

std::string textOrEmpty(const Json& object, std::string_view key) {
    if (!object.is_object()) return "";
    const auto it = object.find(key);
    return it == object.end() ? "" : text::textFromJson(*it);
}

// A number or boolean is valid by its printed text; arrays and dictionaries print as "".
bool isValidText(const Json& value) { return isValidText(text::textFromJson(value)); }

bool isValidText(std::string_view text) {
    return !text.empty() && text != "(null)" && text != "null";
}

bool isValidText(const std::string& text) { return isValidText(std::string_view(text)); }

bool isValidText(const char* text) { return text && isValidText(std::string_view(text)); }

// Copying, comparing or printing a value recurses once per level: a hostile document
// nested deep enough would overflow the stack the first time anyone copies it.
Json parse(std::string_view text) {
    if (json_cpp::nestsDeeperThan(text, kMaxNesting)) return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

std::string dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vyx::core::json
