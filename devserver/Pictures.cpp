/*
 * Moves picture addresses in a reply to the local server and makes the picture for each such path.
 * One table of folders decides both what is rewritten and what can be made, so an address that was
 * moved has a kind and a size waiting for it. Colours come from a hash of the path, so the same
 * path gives the same picture after the kept ones are dropped or the program restarts.
 */
#include "devserver/Pictures.h"

#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "platform/ui/PngEncoder.h"

namespace vyx::devserver::Pictures {
namespace pictures_cpp {

struct Kind {
    const char* folder;
    int width, height;
};

// Banners are wide strips; everything else square.
constexpr std::array<Kind, 4> kKinds = {{{"avatar/", 120, 120}, {"cover/", 240, 240}, {"upload/", 240, 240},
                                          {"banner/", 750, 300}}};

// The path may be the whole rest of a JSON body, not just an address. A quote straight after the
// folder therefore means that no file is named, as in "cover/" ending a string.
const Kind* kindOf(std::string_view path) {
    for (const auto& kind : kKinds) {
        const std::size_t folder = std::string_view(kind.folder).size();
        if (path.starts_with(kind.folder) && path.size() > folder && path[folder] != '"') return &kind;
    }
    return nullptr;
}

// Far more than the fixtures name; any other paths asked for only cost making them again.
constexpr std::size_t kMaxKept = 1024;

std::uint32_t hash(std::string_view text) {
    std::uint32_t value = 2166136261u;  // FNV-1a
    for (unsigned char c : text) value = (value ^ c) * 16777619u;
    return value;
}

}  // namespace pictures_cpp

std::string pointAtServer(std::string_view body, const std::string& baseURL) {
    const std::string_view host = kPictureHost;
    const std::string served = baseURL + (baseURL.ends_with('/') ? "" : "/") + "pictures/";
    std::string out;
    out.reserve(body.size());
    std::size_t at = 0;
    while (true) {
        std::size_t found = body.find(host, at);
        if (found == std::string_view::npos) break;
        out.append(body.substr(at, found - at));
        std::string_view rest = body.substr(found + host.size());
        if (pictures_cpp::kindOf(rest)) out += served;
        else out.append(host);
        // Only the host is skipped; the path behind it is copied with the next stretch of text or
        // with the tail.
        at = found + host.size();
    }
    out.append(body.substr(at));
    return out;
}

Rgb colorFor(std::string_view path) {
    // Mid-tone colours, so the picture is told apart from white and black backgrounds.
    std::uint32_t value = pictures_cpp::hash(path);
    // Each channel takes seven bits of its own byte and lands in 64..191. A hash of 0x00FF8001
    // gives red 65, green 64 and blue 191.
    return {std::uint8_t(64 + (value & 0x7F)), std::uint8_t(64 + ((value >> 8) & 0x7F)),
            std::uint8_t(64 + ((value >> 16) & 0x7F))};
}

std::optional<std::string> png(const std::string& path) {
    const auto* kind = pictures_cpp::kindOf(path);
    if (!kind || path.find("..") != std::string::npos) return std::nullopt;
    static std::mutex mutex;
    static std::map<std::string, std::string> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(path); it != made.end()) return it->second;
    // The whole store is emptied when full. Callers hold copies, so nothing they have goes stale.
    if (made.size() >= pictures_cpp::kMaxKept) made.clear();
    return made[path] = flatPng(kind->width, kind->height, colorFor(path));
}

std::string flatPng(int width, int height, Rgb color) {
    // Widened before multiplying, so the product is not computed in int.
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.red;
        rgba[i + 1] = color.green;
        rgba[i + 2] = color.blue;
        rgba[i + 3] = 255;
    }
    return ui::encodePng(width, height, rgba.data());
}

}  // namespace vyx::devserver::Pictures
