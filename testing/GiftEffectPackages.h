#pragma once
// Gift-effect packages for tests: the files of a package of each kind (Flash-style, SVGA,
// atlas frames), music, and the password archive the package host serves, made by the zip
// program as the real packages are.
//
//   auto files = GiftEffectPackages::atlas("1001", 20, {{"rate", 0.1}, {"repeat", 2}, {"version", 1}});
//   files["1001.mp3"] = GiftEffectPackages::mp3();
//   packages.setArchive("1001", GiftEffectPackages::archive(files, password));
//
// Threading: plain functions; archive() runs the zip program.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::testing::GiftEffectPackages {

// File name (relative to the package folder) to contents.
using Files = std::map<std::string, std::string>;

// "config.ini" plus a "<prefix>.flabin" of one animation of `frames` frames at 20 a second
// (-1: a file with no animation).
Files flash(const std::string& prefix, int frames, const core::Json& config);
// "config.ini" with "mode" "svga" plus a "<prefix>.svga" of `frames` frames at 20 a second.
Files svga(const std::string& prefix, int frames, const core::Json& config);
// "config.ini" plus "<prefix>.plist" and its sheet: entries named `names` (file names such as
// "12.png"), every one the whole sheet of frameWidth x frameHeight pixels.
Files atlas(const std::string& prefix, const std::vector<std::string>& names, const core::Json& config,
            double frameWidth = 16, double frameHeight = 16);
// Frames "1.png" ... "<count>.png".
std::vector<std::string> frameNames(int count);
std::string config(const core::Json& config);
// Opens as an ID3-tagged MP3.
std::string mp3();
// A PNG of that many pixels of one grey: a large one stays small on disk.
std::string png(int width, int height);
// The first bytes of a PNG of that many pixels: its size reads, its pixels never decode.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height);

// The files zipped with the password (none when empty) under `folder` inside the archive
// ("" for the top level), made in scratch space inside the test's home.
std::string archive(const Files& files, const std::string& password, const std::string& folder = "");
void writeFolder(const std::filesystem::path& folder, const Files& files);

}  // namespace vyx::testing::GiftEffectPackages
