#pragma once
// Stands in for the 2-D sprite toolkit's texture: a picture a sprite shows, or a part of one.
// Parts are cut over a unit rectangle of their texture (origin at the bottom left, as the
// toolkit counts) and share its pixels: an atlas sheet is decoded once and every entry is a
// rectangle of it.
//
//   auto sheet = kits::SpriteTexture::textureWithImage(sheetImage);
//   auto frame = kits::SpriteTexture::textureWithRect({0, 0.5, 0.25, 0.5}, sheet);
//   frame->setIsRotated(true);
//
// A trimmed atlas entry carries four attributes: stored a quarter turn round (isRotated),
// drawn without blending (disableAlpha), and where its trimmed picture lies within the
// untrimmed one (cropScale, cropOffset).
//
// Threading: main thread only.

#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace vyx::kits {

class SpriteTexture : public core::Object {
public:
    // Null without an image.
    static std::shared_ptr<SpriteTexture> textureWithImage(ui::ImagePtr image);
    // Null when the rectangle is empty, not finite, or reaches outside the unit square.
    static std::shared_ptr<SpriteTexture> textureWithRect(const ui::Rect& unitRect,
                                                          const std::shared_ptr<SpriteTexture>& texture);

    SpriteTexture(ui::ImagePtr image, const ui::Rect& textureRect)
        : image_(std::move(image)), textureRect_(textureRect) {}

    // The whole picture, shared by the texture and every part cut from it.
    const ui::ImagePtr& image() const { return image_; }
    // The part shown, in the picture's unit square.
    const ui::Rect& textureRect() const { return textureRect_; }
    // In points.
    ui::Size size() const;

    bool isRotated() const { return isRotated_; }
    void setIsRotated(bool rotated) { isRotated_ = rotated; }
    bool disableAlpha() const { return disableAlpha_; }
    void setDisableAlpha(bool disable) { disableAlpha_ = disable; }
    ui::Point cropScale() const { return cropScale_; }
    void setCropScale(ui::Point scale) { cropScale_ = scale; }
    ui::Point cropOffset() const { return cropOffset_; }
    void setCropOffset(ui::Point offset) { cropOffset_ = offset; }

private:
    ui::ImagePtr image_;
    ui::Rect textureRect_;
    bool isRotated_ = false;
    bool disableAlpha_ = false;
    ui::Point cropScale_{1, 1};
    ui::Point cropOffset_{0, 0};
};

using SpriteTexturePtr = std::shared_ptr<SpriteTexture>;

}  // namespace vyx::kits
