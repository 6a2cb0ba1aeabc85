/*
 * Reads and writes JSON containers and file paths, testing type, bounds or presence before the
 * value is touched. Reads return a reference into the caller's container or to the static null in
 * nothing(), and since null is itself accepted as input, reads can be chained. The path functions
 * take file system errors as error codes, and the optional result of fileURLWithPath can go
 * straight into enumeratorAtURL.
 */
#include "foundation/helpers/SafeAccess.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace vyx::SafeAccess {
namespace safe_access_cpp {

// Static because it is returned by reference; a local null would be gone before the caller read
// it.
const core::Json& nothing() {
    static const core::Json null;
    return null;
}

}  // namespace safe_access_cpp

std::optional<core::Json> arrayWithObjects(std::initializer_list<std::optional<core::Json>> objects) {
    core::Json array = core::Json::array();
    for (const auto& object : objects) {
        // Only std::nullopt ends the build; a JSON null is a value and takes its slot.
        if (!object) return std::nullopt;
        array.push_back(*object);
    }
    return array;
}

const core::Json& objectAtIndex(const core::Json& array, std::size_t index) {
    // The const operator[] does not check the range itself, so this test has to come first. With
    // three elements, index 3 is already out.
    if (!array.is_array() || index >= array.size()) return safe_access_cpp::nothing();
    return array[index];
}

void addObject(core::Json& array, std::optional<core::Json> object) {
    // On a null, push_back makes an array; on a string or number it would throw, hence the type
    // test.
    if (!object || !(array.is_array() || array.is_null())) return;
    array.push_back(std::move(*object));
}

const core::Json& objectForKey(const core::Json& dictionary, std::string_view key) {
    if (!dictionary.is_object()) return safe_access_cpp::nothing();
    const auto found = dictionary.find(key);
    return found == dictionary.end() ? safe_access_cpp::nothing() : *found;
}

core::Json dictionaryWithListCut(const core::Json& dictionary, std::string_view listKey, std::size_t most) {
    core::Json cut = core::Json::object();
    if (!dictionary.is_object()) return cut;
    for (auto entry = dictionary.begin(); entry != dictionary.end(); ++entry) {
        const core::Json& value = entry.value();
        if (entry.key() == listKey && value.is_array()) {
            // The minimum keeps the end iterator inside the list: with most at 2, four elements
            // give two and one element gives one. A most of 0 leaves an empty list.
            cut[entry.key()] = core::Json(value.begin(), value.begin() + std::min(most, value.size()));
        } else {
            cut[entry.key()] = value;
        }
    }
    return cut;
}

void setObject(core::Json& dictionary, std::optional<core::Json> object, std::optional<std::string_view> key) {
    if (!object || !key || !(dictionary.is_object() || dictionary.is_null())) return;
    // Replaces a value already stored under the key, and turns a null dictionary into an object.
    dictionary[std::string(*key)] = std::move(*object);
}

std::optional<std::filesystem::path> fileURLWithPath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::error_code error;
    // A relative path is resolved against the current working directory; the file itself need not
    // exist.
    auto absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    if (error) return std::nullopt;
    return absolute;
}

std::optional<std::vector<std::filesystem::path>> enumeratorAtURL(const std::optional<std::filesystem::path>& url) {
    if (!url) return std::nullopt;
    std::error_code error;
    std::filesystem::recursive_directory_iterator walk(
        *url, std::filesystem::directory_options::skip_permission_denied, error);
    if (error) return std::nullopt;
    std::vector<std::filesystem::path> entries;
    const std::filesystem::recursive_directory_iterator end;
    while (walk != end) {
        entries.push_back(walk->path());
        // The plain ++ would throw on an error. Here the walk ends and the entries gathered so far
        // are still returned.
        walk.increment(error);
        if (error) break;
    }
    return entries;
}

}  // namespace vyx::SafeAccess
