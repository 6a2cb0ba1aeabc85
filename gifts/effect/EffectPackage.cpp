/*
 * Turns a gift message into a request for an effect package, and an unpacked package into what its
 * player needs. fromGift reads the message, and prefix picks the name the package's files share.
 * readConfig loads the folder's settings, from which playerKind chooses the player.
 * playerDictionary then adds the prefix and folder, and file and musicFile build their paths from
 * those two keys, so it has to run before them.
 */
#include "gifts/effect/EffectPackage.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Json.h"
#include "platform/core/Text.h"

namespace vyx {
namespace effect_package_cpp {

// A "config.ini" is a few lines of JSON; anything near this is not one.
constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;

std::string textOf(const core::Json& info, const char* key) {
    const auto value = info.find(key);
    return value == info.end() ? std::string() : core::text::textFromJson(*value);
}

int32_t int32Of(const core::Json& value) { return core::text::intValue(core::text::textFromJson(value)); }

}  // namespace effect_package_cpp

// A message without a "giftinfo" object gives a default request.
EffectRequest EffectRequest::fromGift(const core::Json& gift) {
    namespace local = effect_package_cpp;
    EffectRequest request;
    if (!gift.is_object()) return request;
    const auto info = gift.find("giftinfo");
    if (info == gift.end() || !info->is_object()) return request;
    request.gifturl = local::textOf(*info, "gifturl");
    request.giftid = local::textOf(*info, "giftid");
    // A null counts as absent and leaves filename unset, so prefix falls back to the gift's id.
    if (const auto filename = info->find("filename"); filename != info->end() && !filename->is_null()) {
        request.filename = core::text::textFromJson(*filename);
    }
    if (const auto version = info->find("version"); version != info->end()) request.version = local::int32Of(*version);
    return request;
}

// With giftid "57", a filename of "-100" gives "57", as does an unset one.
std::string EffectRequest::prefix() const { return !filename || *filename == "-100" ? giftid : *filename; }

namespace EffectPackage {

std::optional<core::Json> readConfig(const std::filesystem::path& folder) {
    const auto path = folder / kConfigFileName;
    std::error_code error;
    // When the size cannot be read, file_size returns the largest value, which already fails the
    // cap.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > effect_package_cpp::kMaxConfigBytes || error) {
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    auto config = core::json::parse(text);
    // The functions below look up keys, so only an object may pass.
    if (!config.is_object()) return std::nullopt;
    return config;
}

int32_t version(const core::Json& config) {
    const auto value = config.find("version");
    return value == config.end() ? 0 : effect_package_cpp::int32Of(*value);
}

// The order decides: a config with both "size_x" and mode "svga" is Flash.
EffectPlayerKind playerKind(const core::Json& config) {
    if (const auto size = config.find("size_x"); size != config.end() && !size->is_null()) return EffectPlayerKind::Flash;
    if (const auto mode = config.find("mode"); mode != config.end() && *mode == "svga") return EffectPlayerKind::Svga;
    return EffectPlayerKind::Atlas;
}

// Works on its own copy and overwrites any "prefix" or "img" the config brought along.
core::Json playerDictionary(core::Json config, const std::string& prefix, const std::filesystem::path& folder) {
    config["prefix"] = prefix;
    config["img"] = folder.string();
    return config;
}

// The extension comes without its dot: prefix "12" and "mp3" give "12.mp3" in the folder.
std::filesystem::path file(const core::Json& playerDictionary, const std::string& extension) {
    const std::filesystem::path folder = playerDictionary.value("img", "");
    return folder / (playerDictionary.value("prefix", "") + "." + extension);
}

std::optional<std::filesystem::path> musicFile(const core::Json& playerDictionary) {
    auto path = file(playerDictionary, "mp3");
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return path;
}

int repeatCount(const core::Json& playerDictionary) {
    const auto value = playerDictionary.find("repeat");
    return value == playerDictionary.end() ? 0 : effect_package_cpp::int32Of(*value);
}

}  // namespace EffectPackage
}  // namespace vyx
