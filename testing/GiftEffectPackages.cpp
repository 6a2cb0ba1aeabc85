/*
 * Builds gift-effect packages in memory as maps from file name to contents, and zips them on
 * request. flash, svga and atlas each return a settings file plus the files of their kind, and a
 * test can add or replace entries before archive packs the map. Zipping needs real files, so svga
 * and archive write into one shared work folder, run the zip program, read the result back and
 * delete the folder. Two such calls must therefore not overlap within one test home.
 */
#include "testing/GiftEffectPackages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/store/PropertyList.h"
#include "platform/ui/Image.h"
#include "testing/FlashFileWriter.h"
#include "testing/TestEnvironment.h"

namespace vyx::testing::GiftEffectPackages {
namespace gift_effect_packages_cpp {

namespace fs = std::filesystem;

// Scratch space inside the test's home.
fs::path workFolder() { return testHome() / "gift-packages-work"; }

// Guards spaces and other shell characters in a path; the path itself must hold no single quote.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Gives an empty string when the file cannot be opened, as after a failed zip run.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The command changes into the source first, so entry names are relative to it; the archive path
// must therefore be absolute. A failed run is recorded as a test failure, and the function still
// returns.
std::string zipFolder(const fs::path& source, const fs::path& archive, const std::string& password) {
    // zip adds to an archive that already exists, so leftover entries would survive without this.
    fs::remove(archive);
    std::string command = "cd " + quoted(source) + " && zip -q -r";
    if (!password.empty()) command += " -P '" + password + "'";
    command += " " + quoted(archive) + " .";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readAll(archive);
}

// Fractions are dropped: 16 by 16 gives "{{0, 0}, {16, 16}}".
std::string rectText(double width, double height) {
    return "{{0, 0}, {" + std::to_string(int(width)) + ", " + std::to_string(int(height)) + "}}";
}

}  // namespace gift_effect_packages_cpp

std::string config(const core::Json& config) { return config.dump(); }

// The explicit length of 10 keeps the zero bytes of the tag header; without it the string would
// end at the first of them. 64 zero bytes follow in place of audio.
std::string mp3() { return std::string("ID3\x03\x00\x00\x00\x00\x00\x00", 10) + std::string(64, '\0'); }

// Zero frames still makes an animation, with a frame count of 0 and a key frame of duration 1. The
// texture is only named in the file; no image is added to the package.
Files flash(const std::string& prefix, int frames, const core::Json& settings) {
    FlashFileSpec spec;
    spec.frameRate = 20;
    spec.textures = {"a.png"};
    if (frames >= 0) {
        FlashKeyFrameSpec key;
        key.duration = static_cast<std::uint16_t>(frames > 0 ? frames : 1);
        spec.anims.push_back({"anim", static_cast<std::uint16_t>(frames), {{{key}}}});
    }
    return {{"config.ini", config(settings)}, {prefix + ".flabin", flabinBytes(spec)}};
}

Files svga(const std::string& prefix, int frames, const core::Json& settings) {
    namespace local = gift_effect_packages_cpp;
    core::Json spriteFrames = core::Json::array();
    // The sprite moves one unit to the right per frame, which makes the frames distinguishable by
    // position.
    for (int index = 0; index < frames; ++index)
        spriteFrames.push_back({{"alpha", 1}, {"layout", {{"x", index}, {"width", 4}, {"height", 2}}}});
    const core::Json spec = {
        {"ver", "1.1.0"},
        {"movie", {{"viewBox", {{"width", 750}, {"height", 1334}}}, {"fps", 20}, {"frames", frames}}},
        {"images", {{"bg", "bg"}}},
        {"sprites", {{{"imageKey", "bg"}, {"frames", spriteFrames}}}}};
    const std::filesystem::path work = local::workFolder();
    std::filesystem::remove_all(work);
    writeFolder(work / "movie", {{"movie.spec", spec.dump()}, {"bg.png", png(4, 2)}});
    // The movie is itself a zip, made without a password; a password applies only to the outer
    // package that archive makes.
    const std::string bytes = local::zipFolder(work / "movie", work / "movie.svga", "");
    std::filesystem::remove_all(work);
    // Works on a copy, and sets the mode last so that it wins over a "mode" already in the
    // settings.
    core::Json withMode = settings;
    withMode["mode"] = "svga";
    return {{"config.ini", config(withMode)}, {prefix + ".svga", bytes}};
}

Files atlas(const std::string& prefix, const std::vector<std::string>& names, const core::Json& settings,
            double frameWidth, double frameHeight) {
    namespace local = gift_effect_packages_cpp;
    core::Json entries = core::Json::array();
    const std::string whole = local::rectText(frameWidth, frameHeight);
    const std::string size = "{" + std::to_string(int(frameWidth)) + ", " + std::to_string(int(frameHeight)) + "}";
    // The entries share one rectangle, the whole sheet, so they differ in name only.
    for (const auto& name : names) {
        entries.push_back({{"name", name}, {"textureRect", whole}, {"spriteOffset", "{0, 0}"},
                           {"spriteSourceSize", size}, {"textureRotated", false}, {"isFullyOpaque", false}});
    }
    const core::Json list = {{"format", "APPL"},
                             {"images", {{{"path", prefix + "_sheet.png"}, {"size", size}, {"subimages", entries}}}}};
    return {{"config.ini", config(settings)},
            {prefix + ".plist", store::PropertyList::xml(list).value_or("")},
            {prefix + "_sheet.png", png(int(frameWidth), int(frameHeight))}};
}

std::vector<std::string> frameNames(int count) {
    std::vector<std::string> names;
    for (int index = 1; index <= count; ++index) names.push_back(std::to_string(index) + ".png");
    return names;
}

std::string archive(const Files& files, const std::string& password, const std::string& folder) {
    const std::filesystem::path work = gift_effect_packages_cpp::workFolder();
    std::filesystem::remove_all(work);
    // With folder "1001" the entries sit under "1001/"; zipping starts at "package" either way, so
    // that level never shows in the archive.
    writeFolder(folder.empty() ? work / "package" : work / "package" / folder, files);
    std::string bytes = gift_effect_packages_cpp::zipFolder(work / "package", work / "package.zip", password);
    std::filesystem::remove_all(work);
    return bytes;
}

// Names may contain subfolders, which are created as needed. An empty map creates nothing, not
// even the folder, so archive has nothing to zip and its command fails.
void writeFolder(const std::filesystem::path& folder, const Files& files) {
    for (const auto& [name, contents] : files) {
        const std::filesystem::path path = folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << contents;
        EXPECT_TRUE(out.good()) << "cannot write " << path;
    }
}

// Four bytes per pixel, all 120, so the alpha is 120 too. Widening the width first keeps the
// product from overflowing int for large images.
std::string png(int width, int height) {
    return ui::Image::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 120))
        ->pngData();
}

// 33 bytes: the signature, then one header chunk with a stated length of 13, which is 4 for the
// width, 4 for the height and 5 more. The checksum is left at zero and no image data follows.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    const auto be32 = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
}

}  // namespace vyx::testing::GiftEffectPackages
