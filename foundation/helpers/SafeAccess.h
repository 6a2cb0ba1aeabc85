#pragma once
// The guarded reads and writes of JSON arrays and dictionaries and of file paths. Server
// replies, websocket frames and stored records may lack entries or hold JSON nulls; app code
// reads them only through these accessors, the model mapper (which reads through them) and
// core::json's text readings (guarded alike), never with operator[], at() or value(), so an
// out-of-range index, a missing key, a stored null or an empty path gives an empty result,
// or is ignored, instead of a crash or an exception.
//
//   const core::Json& list = SafeAccess::objectForKey(reply, "list");   // null when absent
//   const core::Json& first = SafeAccess::objectAtIndex(list, 0);        // null when out of range
//   SafeAccess::setObject(params, token, "token");                       // nothing when token is nullopt
//
// "Nothing" is JSON null for reads and std::nullopt for arguments and results. A returned
// reference is either into the container, so it lives as long as the container does, or
// to a shared null value.
//
// Threading: pure functions over the caller's values; safe from any thread.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::SafeAccess {

// A new array of the given values, or nothing at all when any of them is missing.
std::optional<core::Json> arrayWithObjects(std::initializer_list<std::optional<core::Json>> objects);

// The element at `index`; null when `array` is not an array or the index is at or past its end.
const core::Json& objectAtIndex(const core::Json& array, std::size_t index);

// Appends `object` to `array`; nothing missing is added. A null `array` becomes an array
// first; a value of any other kind is left as it is.
void addObject(core::Json& array, std::optional<core::Json> object);

// The value stored under `key`; null when `dictionary` is not a dictionary, lacks the key or
// holds a JSON null there.
const core::Json& objectForKey(const core::Json& dictionary, std::string_view key);

// A copy of `dictionary` whose list under `listKey` keeps only its first `most` elements, so
// that a mapper reading the copy never walks more of that list than a screen shows; every
// other entry is copied as it is. Anything but a dictionary gives an empty one.
core::Json dictionaryWithListCut(const core::Json& dictionary, std::string_view listKey, std::size_t most);

// Stores `object` under `key`; a missing object or key is ignored. A null `dictionary` becomes
// a dictionary first; a value of any other kind is left as it is.
void setObject(core::Json& dictionary, std::optional<core::Json> object, std::optional<std::string_view> key);

// The absolute file path for `path`; nothing for an empty path.
std::optional<std::filesystem::path> fileURLWithPath(std::string_view path);

// Every file and folder below `url`, depth first, without following links into other
// folders; folders it may not read are skipped and any other error ends the walk there.
// Nothing when there is no URL or it is not a readable folder.
std::optional<std::vector<std::filesystem::path>> enumeratorAtURL(const std::optional<std::filesystem::path>& url);

}  // namespace vyx::SafeAccess
