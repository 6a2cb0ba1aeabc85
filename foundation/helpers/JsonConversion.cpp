/*
 * Writes JSON containers as indented text and reads text or bytes back into values. The two
 * writers share one path: conversionJSONData wraps the bytes of conversionReadableJSONString,
 * which first walks the whole value with fitsInJson. Both kinds of readable input, strings and
 * binary, go through parsedOrNull.
 */
#include "foundation/helpers/JsonConversion.h"

#include <cmath>
#include <string_view>

namespace vyx::JsonConversion {
namespace json_conversion_cpp {

// Recurses through arrays and objects, so a single infinity at any depth rejects the whole
// document, not just its own entry. An empty container fits.
bool fitsInJson(const core::Json& value) {
    switch (value.type()) {
        case core::Json::value_t::binary: return false;
        case core::Json::value_t::number_float: return std::isfinite(value.get<double>());
        case core::Json::value_t::array:
        case core::Json::value_t::object:
            for (const auto& element : value) {
                if (!fitsInJson(element)) return false;
            }
            return true;
        default: return true;
    }
}

core::Json parsedOrNull(std::string_view text) {
    core::Json parsed = core::json::parse(text);
    // A discarded value is the parser's mark for failure; callers get a plain null instead, the
    // same as for the valid text "null".
    return parsed.is_discarded() ? core::Json() : parsed;
}

}  // namespace json_conversion_cpp

std::string conversionReadableJSONString(const core::Json& object) {
    if (!(object.is_object() || object.is_array()) || !json_conversion_cpp::fitsInJson(object)) return "";
    return core::json::dump(object, 2);
}

core::Json conversionJSONData(const core::Json& object) {
    const std::string text = conversionReadableJSONString(object);
    // A rejected value still gives a binary value, of zero length, never null.
    return core::Json::binary(core::Json::binary_t::container_type(text.begin(), text.end()));
}

core::Json coversionObject(const core::Json& value) {
    if (value.is_string()) return json_conversion_cpp::parsedOrNull(value.get_ref<const std::string&>());
    if (value.is_binary()) {
        const auto& bytes = value.get_binary();
        return json_conversion_cpp::parsedOrNull(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    return value;
}

}  // namespace vyx::JsonConversion
