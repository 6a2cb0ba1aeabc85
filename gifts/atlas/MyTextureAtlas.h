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
// order (ImageMap.h); sheet images are read and entry textures cut on first use.
//
// Threading: one thread at a time. initWithFile reads the list where it is called; the first
// lookup on a sheet reads and decodes its image.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

    const std::vector<std::shared_ptr<ImageMap>>& images() const { return images_; }
    // The atlas file's folder: sheet paths are relative to it.
    const std::filesystem::path& folder() const { return folder_; }
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }

private:
    std::vector<std::shared_ptr<ImageMap>> images_;
    std::filesystem::path folder_;
};

}  // namespace vyx
