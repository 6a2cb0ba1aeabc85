#include "platform/core/Json.h"

#include "platform/core/Text.h"

namespace vyx::core::json {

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

Json parse(std::string_view text) { return Json::parse(text.begin(), text.end(), nullptr, false); }

std::string dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vyx::core::json
