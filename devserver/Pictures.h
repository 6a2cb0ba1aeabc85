#pragma once
// The pictures behind the fixtures' avatars, covers, uploads and banners. The fixtures name
// them on the app's picture host (https://img.vyxlive.example/...); a server that serves
// them rewrites those addresses in its replies to its own /pictures/ path and answers each
// with a PNG of one flat colour that the path picks, made once and kept.
//
//   std::string body = Pictures::pointAtServer(fixtureBody, server.baseURL());
//   auto png = Pictures::png("cover/10086.jpg");    // nothing for a path that is no picture
//
// Threading: any thread; the kept pictures are locked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyx::devserver::Pictures {

inline constexpr const char* kPictureHost = "https://img.vyxlive.example/";

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// `body` with the fixtures' avatar, cover, upload and banner addresses moved to the server at
// `baseURL`, under pictures/.
std::string pointAtServer(std::string_view body, const std::string& baseURL);
// The colour of the picture at `path` (below /pictures/).
Rgb colorFor(std::string_view path);
// The PNG for `path`; nothing unless it is an avatar, cover, upload or banner.
std::optional<std::string> png(const std::string& path);
// A PNG of one colour, `width` x `height`.
std::string flatPng(int width, int height, Rgb color);

}  // namespace vyx::devserver::Pictures
