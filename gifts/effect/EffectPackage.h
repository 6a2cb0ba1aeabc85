#pragma once
// What a gift-effect package is made of, as both effect players read it: the request's
// "giftinfo" (where the package comes from and which version the gift expects), the
// package's "config.ini" (its version and which player shows it), and the player dictionary
// the players take ("config.ini" plus "prefix", the name the package's files bear, and
// "img", the package folder).
//
//   auto request = EffectRequest::fromGift(gift);
//   auto config = EffectPackage::readConfig(documents / request.giftid);
//   if (config && EffectPackage::version(*config) == request.version) ... play ...
//
// Gift ids and file names come from the network and become path names: only plain names
// (store::isPlainFileName) are used.
//
// Threading: plain functions, safe on any thread.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace vyx {

struct EffectRequest {
    std::string gifturl;
    std::string giftid;
    std::optional<std::string> filename;  // none when absent or null
    int32_t version = 0;

    // Texts as the records carry them, numbers as raw frames do; null and absent give "".
    static EffectRequest fromGift(const core::Json& gift);

    // The name the package's files bear: the file name, or the gift id for "-100" or none
    // (an empty file name stays empty, and is no plain name).
    std::string prefix() const;
};

enum class EffectPlayerKind { Flash, Svga, Atlas };

namespace EffectPackage {

inline constexpr const char* kConfigFileName = "config.ini";

// The JSON object in the folder's "config.ini"; none when it is missing, unreadable, too
// large or not an object.
std::optional<core::Json> readConfig(const std::filesystem::path& folder);
// "version" (number or text) read as a 32-bit integer; missing counts as 0.
int32_t version(const core::Json& config);
// "size_x" present and not null: Flash; else "mode" "svga": SVGA; else atlas frames.
EffectPlayerKind playerKind(const core::Json& config);
core::Json playerDictionary(core::Json config, const std::string& prefix, const std::filesystem::path& folder);

// "<prefix>.<extension>" in the dictionary's "img" folder.
std::filesystem::path file(const core::Json& playerDictionary, const std::string& extension);
// That file's path when it exists, for the optional music.
std::optional<std::filesystem::path> musicFile(const core::Json& playerDictionary);
// "repeat" read as an integer.
int repeatCount(const core::Json& playerDictionary);

}  // namespace EffectPackage
}  // namespace vyx
