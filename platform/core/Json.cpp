#include "platform/core/Json.h"

#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Text.h"

namespace vyx::core::json {
namespace json_cpp {

// Builds the document from the parser's events, the way the library's own builder does,
// and enforces the limits as it goes: the parser walks the input, this only decides what
// is kept. An element past a list's limit is read through and dropped, with everything it
// holds; a level deeper than kMaxNesting stops the parse.
class BoundedBuilder {
public:
    BoundedBuilder(Json& root, std::size_t maxListElements) : root_(root), maxListElements_(maxListElements) {}

    bool null() { return scalar(nullptr); }
    bool boolean(bool value) { return scalar(value); }
    bool number_integer(Json::number_integer_t value) { return scalar(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return scalar(value); }
    bool string(Json::string_t& value) { return scalar(std::move(value)); }
    bool binary(Json::binary_t& value) { return scalar(Json::binary(value)); }
    bool start_object(std::size_t) { return open(Json(Json::value_t::object)); }
    bool start_array(std::size_t) { return open(Json(Json::value_t::array)); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        if (dropping_ == 0) member_ = &(*open_.back())[name];
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

private:
    // Where a new value goes, or null when it is dropped.
    Json* place(Json&& value) {
        if (dropping_ > 0) return nullptr;
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (!parent.is_array()) {
            *member_ = std::move(value);
            return member_;
        }
        if (parent.size() >= maxListElements_) return nullptr;
        parent.push_back(std::move(value));
        return &parent.back();
    }
    bool scalar(Json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(Json&& container) {
        if (++depth_ > kMaxNesting) return false;
        if (dropping_ > 0) {
            ++dropping_;
        } else if (Json* slot = place(std::move(container))) {
            // Stays valid: nothing is added to a container while one of its children is open.
            open_.push_back(slot);
        } else {
            dropping_ = 1;
        }
        return true;
    }
    bool close() {
        --depth_;
        if (dropping_ > 0) {
            --dropping_;
        } else {
            open_.pop_back();
        }
        return true;
    }

    Json& root_;
    const std::size_t maxListElements_;
    std::vector<Json*> open_;   // the containers being filled, outermost first
    Json* member_ = nullptr;    // the dictionary member the last key named
    std::size_t depth_ = 0;     // open levels, dropped ones included
    std::size_t dropping_ = 0;  // open levels of a dropped element; 0 while building
};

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

Json parse(std::string_view text) {
    return parse(text, std::numeric_limits<std::size_t>::max());
}

// Copying, comparing or printing a value recurses once per level: a hostile document
// nested deep enough would overflow the stack the first time anyone copies it, so the
// parse refuses it before it is handed to anyone.
Json parse(std::string_view text, std::size_t maxListElements) {
    Json root;
    json_cpp::BoundedBuilder builder(root, maxListElements);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
    return root;
}

std::string dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vyx::core::json
