#pragma once
// One sheet of a compiled texture atlas (MyTextureAtlas.h): its image file, relative to the
// atlas folder, the sheet's size (the unit of its entries' rectangles) and its entries.
//
//   auto sheet = ImageMap::initWithDict(sheetDictionary, atlas);
//   auto texture = sheet->textureNamed("7");   // the first entry named "7" decides
//
// The sheet image is the atlas's picture of its path (MyTextureAtlas::sheetPicture), decoded
// once for every sheet that names it, a bitmap at scale 1 and its own size; a "path" that is
// empty, starts with "/", or holds a ".." segment, a backslash or a control character reads
// no image, and neither does a missing or undecodable file nor a list over the pixel budget.
// Without an image the sheet has no texture and its entries give none.
//
// Threading: one thread at a time.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/kits/SpriteTexture.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace vyx {

class ImageMapEntry;
class MyTextureAtlas;

class ImageMap : public core::Object {
public:
    // Reads "path", "size" and the dictionaries of "subimages"; what is missing or of another
    // type reads as empty or zero.
    static std::shared_ptr<ImageMap> initWithDict(const core::Json& dict, const std::shared_ptr<MyTextureAtlas>& parent);

    std::shared_ptr<MyTextureAtlas> parent() const { return parent_.lock(); }
    const std::string& path() const { return path_; }
    ui::Size size() const { return size_; }
    const std::vector<std::shared_ptr<ImageMapEntry>>& entries() const { return entries_; }

    // The texture of the first entry with exactly this name (which may be none); none when no
    // entry has it.
    kits::SpriteTexturePtr textureNamed(const std::string& name) const;
    // The atlas's picture of the sheet's path; texture() keeps what it made of it.
    ui::ImagePtr image() const;
    kits::SpriteTexturePtr texture();
    // A rectangle of the sheet (origin at its top left, in its size's units) in the unit square
    // of textures (origin at the bottom left). Not finite when the sheet has a zero side.
    ui::Rect normalizedRect(const ui::Rect& rect) const;

private:
    std::weak_ptr<MyTextureAtlas> parent_;
    std::string path_;
    ui::Size size_;
    std::vector<std::shared_ptr<ImageMapEntry>> entries_;
    kits::SpriteTexturePtr texture_;
    bool textureTried_ = false;
};

}  // namespace vyx
