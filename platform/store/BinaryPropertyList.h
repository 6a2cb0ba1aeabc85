#pragma once
// Reads binary property lists ("bplist00", the compiled form that tools write for bundles,
// such as sprite-atlas lists) into JSON values, mapped as PropertyList.h maps XML lists:
// dictionary, array, text, boolean, integer (signed 64-bit), real, data (JSON binary); dates,
// UIDs and sets read as null.
//
//   if (auto root = store::BinaryPropertyList::parse(bytes); root && root->is_object()) use(*root);
//
// It is our own reader, not libplist's: libplist 2.2 aborts inside its own accessors on a
// binary list whose texts or keys hold U+0000. Here every offset, length and reference is
// checked against the bytes, a reference cycle or nesting past kMaxDepth fails, and an object
// referenced from many places counts each time it is read, so a small file cannot expand past
// kMaxValues values or kMaxTextBytes bytes of text and data. Texts may hold U+0000; lone
// UTF-16 surrogates read as U+FFFD.
//
// Threading: pure functions.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/core/Json.h"

namespace vyx::store {

class BinaryPropertyList {
public:
    static constexpr std::size_t kMaxDepth = 64;
    static constexpr std::size_t kMaxValues = 1 << 18;
    static constexpr std::size_t kMaxTextBytes = 16 * 1024 * 1024;

    // Starts with the binary list's signature.
    static bool isBinary(std::string_view bytes);
    // The root value; nothing when the bytes are not a well-formed binary list or pass a limit.
    static std::optional<core::Json> parse(std::string_view bytes);
};

}  // namespace vyx::store
