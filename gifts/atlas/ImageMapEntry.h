#pragma once
// One entry of an atlas sheet (ImageMap.h): where its trimmed image lies in the sheet, the
// size and offset of the untrimmed source image, whether it is stored turned a quarter and
// whether it is fully opaque. Its lookup name is its file name without the extension and
// without a trailing "@2x", so an image and its "@2x" variant share one name.
//
//   auto entry = ImageMapEntry::initWithDict(entryDictionary, sheet);
//   if (auto texture = entry->texture()) node->setTexture(texture);
//
// Its texture is cut from the sheet's texture over the entry's rectangle, sharing the sheet's
// pixels, and carries the four attributes of a trimmed entry (SpriteTexture.h). There is none
// on the "iOS_iPhone SE" model (asked at every call), without a sheet texture, when the sheet,
// the rectangle or the source size has a zero side, or when the rectangle leaves the sheet.
//
// Threading: one thread at a time.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/kits/SpriteTexture.h"
#include "platform/ui/Geometry.h"

namespace vyx {

class ImageMap;

class ImageMapEntry : public core::Object {
public:
    // Texts that are missing or unreadable give zeros; a missing boolean is false.
    static std::shared_ptr<ImageMapEntry> initWithDict(const core::Json& dict, const std::shared_ptr<ImageMap>& parent);

    std::shared_ptr<ImageMap> parent() const { return parent_.lock(); }
    const std::string& name() const { return name_; }
    ui::Size spriteSourceSize() const { return spriteSourceSize_; }
    bool isFullyOpaque() const { return isFullyOpaque_; }
    const ui::Rect& textureRect() const { return textureRect_; }
    ui::Point spriteOffset() const { return spriteOffset_; }
    bool textureRotated() const { return textureRotated_; }

    kits::SpriteTexturePtr texture();

private:
    kits::SpriteTexturePtr makeTexture() const;

    std::weak_ptr<ImageMap> parent_;
    std::string name_;
    ui::Size spriteSourceSize_;
    bool isFullyOpaque_ = false;
    ui::Rect textureRect_;
    ui::Point spriteOffset_;
    bool textureRotated_ = false;
    kits::SpriteTexturePtr texture_;
};

}  // namespace vyx
