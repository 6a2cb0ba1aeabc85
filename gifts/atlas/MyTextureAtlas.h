#pragma once
// A compiled texture atlas loaded from any folder: the property list (XML or binary) of one
// or more sheet images, each packed with many small images (entries), some trimmed and some
// stored turned a quarter. Atlas-frame gift effects ship their frames this way, and the effect
// scene animates the textures it hands out by entry name.
//
//   auto atlas = MyTextureAtlas::initWithFile(packageFolder / (prefix + ".plist"));
//   if (auto frame = atlas->textureNamed("12")) frames.push_back(frame);
//
// A missing or unreadable file, one over kMaxFileBytes, or one whose root is not a dictionary
// gives an atlas without sheets: every lookup gives none. Lookups ask the sheets in file
// order (ImageMap.h); entry textures are cut on first use.
//
// The sheets' pictures are decoded together on the first lookup: each distinct path once,
// however many sheets name it, and all under EffectFiles::kMaxDecodedPixels. A list whose
// pictures claim more is damaged: no sheet gets a picture, and every lookup gives none.
//
// Threading: one thread at a time. initWithFile reads the list where it is called; the first
// lookup reads and decodes the pictures, so callers look up on a worker.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gifts/effect/EffectFiles.h"
#include "platform/core/Object.h"
#include "platform/kits/SpriteTexture.h"

namespace vyx {

class ImageMap;

class MyTextureAtlas : public core::Object {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

    static std::shared_ptr<MyTextureAtlas> initWithFile(const std::filesystem::path& path);
    // The compiled atlas folder "<name>.atlasc" of the app bundle, through its "<name>.plist";
    // null when the bundle has no such folder or the name is not a plain file name.
    static std::shared_ptr<MyTextureAtlas> atlasNamed(const std::string& name);

    kits::SpriteTexturePtr textureNamed(const std::string& name) const;
    // The decoded picture of a sheet path; none for a path that leaves the
    // folder, a picture that is missing or does not decode, and any path of a list over the
    // pixel budget. The first call decodes every sheet's picture.
    ui::ImagePtr sheetPicture(const std::string& path);

    const std::vector<std::shared_ptr<ImageMap>>& images() const { return images_; }
    // The atlas file's folder: sheet paths are relative to it.
    const std::filesystem::path& folder() const { return folder_; }
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

private:
    EffectFiles::Pictures decodeSheets() const;

    std::vector<std::shared_ptr<ImageMap>> images_;
    std::filesystem::path folder_;
    std::optional<EffectFiles::Pictures> pictures_;
};

}  // namespace vyx
