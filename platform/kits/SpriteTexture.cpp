/*
 * Describes parts of a picture without copying pixels: a texture holds a shared image and a
 * rectangle in that image's unit square. Cutting from a part maps the new rectangle through the
 * part's own, so nested cuts still refer to the whole picture.
 */
#include "platform/kits/SpriteTexture.h"

#include <cmath>

namespace vyx::kits {
namespace sprite_texture_cpp {

// Rounding in the caller's arithmetic may put an edge a hair past 1.
constexpr double kEdgeTolerance = 1e-9;

bool insideUnitSquare(const ui::Rect& rect) {
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return false;
    return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1 + kEdgeTolerance && y + h <= 1 + kEdgeTolerance;
}

}  // namespace sprite_texture_cpp

std::shared_ptr<SpriteTexture> SpriteTexture::textureWithImage(ui::ImagePtr image) {
    if (!image) return nullptr;
    return std::make_shared<SpriteTexture>(std::move(image), ui::Rect{0, 0, 1, 1});
}

std::shared_ptr<SpriteTexture> SpriteTexture::textureWithRect(const ui::Rect& unitRect,
                                                              const std::shared_ptr<SpriteTexture>& texture) {
    if (!texture || !sprite_texture_cpp::insideUnitSquare(unitRect)) return nullptr;
    const ui::Rect& outer = texture->textureRect_;
    // Cutting {0.5, 0.5, 0.5, 0.5} from a part at {0, 0.5, 0.25, 0.5} gives {0.125, 0.75, 0.125,
    // 0.25}. Rotation, alpha and crop settings are not taken over; the new part starts with the
    // defaults.
    const ui::Rect inner{outer.origin.x + unitRect.origin.x * outer.size.width,
                         outer.origin.y + unitRect.origin.y * outer.size.height,
                         unitRect.size.width * outer.size.width, unitRect.size.height * outer.size.height};
    return std::make_shared<SpriteTexture>(texture->image_, inner);
}

ui::Size SpriteTexture::size() const {
    // Needs an image, which both factories ensure by returning null without one.
    const ui::Size whole = image_->size();
    return {whole.width * textureRect_.size.width, whole.height * textureRect_.size.height};
}

}  // namespace vyx::kits
