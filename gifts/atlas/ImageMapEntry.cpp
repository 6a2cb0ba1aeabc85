/*
 * Parses an entry's geometry and name, and cuts its texture from the parent sheet on request.
 * Parsing only stores what it reads; the sizes are checked when a texture is made, before anything
 * is divided by them. A finished texture is kept, while a failed attempt is repeated at the next
 * call.
 */
#include "gifts/atlas/ImageMapEntry.h"

#include <cmath>

#include "foundation/network/VyxHttpClient.h"
#include "gifts/atlas/ImageMap.h"
#include "gifts/atlas/PathSuffix.h"

namespace vyx {
namespace image_map_entry_cpp {

// The model on which atlas entries give no texture at all.
constexpr const char* kModelWithoutTextures = "iOS_iPhone SE";
constexpr std::string_view kRetinaSuffix = "@2x";

std::string text(const core::Json& dict, const char* key) {
    const auto found = dict.find(key);
    return found != dict.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool flag(const core::Json& dict, const char* key) {
    const auto found = dict.find(key);
    if (found == dict.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    // Any non-zero number counts as true; a text, even "true", counts as false.
    return found->is_number() && found->get<double>() != 0;
}

bool positive(double value) { return std::isfinite(value) && value > 0; }

// Inside the sheet, with no zero side, and a source image of no zero side.
bool cuttable(const ui::Rect& rect, ui::Size sheet, ui::Size source) {
    if (!positive(sheet.width) || !positive(sheet.height) || !positive(source.width) || !positive(source.height))
        return false;
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // A NaN origin fails these comparisons and is refused too, while a rectangle ending exactly at
    // the sheet's edge passes.
    return positive(w) && positive(h) && x >= 0 && y >= 0 && x + w <= sheet.width && y + h <= sheet.height;
}

}  // namespace image_map_entry_cpp

std::shared_ptr<ImageMapEntry> ImageMapEntry::initWithDict(const core::Json& dict, const std::shared_ptr<ImageMap>& parent) {
    namespace detail = image_map_entry_cpp;
    auto entry = std::make_shared<ImageMapEntry>();
    entry->parent_ = parent;
    entry->spriteSourceSize_ = ui::sizeFromString(detail::text(dict, "spriteSourceSize")).value_or(ui::Size{});
    entry->isFullyOpaque_ = detail::flag(dict, "isFullyOpaque");
    entry->textureRect_ = ui::rectFromString(detail::text(dict, "textureRect")).value_or(ui::Rect{});
    entry->spriteOffset_ = ui::pointFromString(detail::text(dict, "spriteOffset")).value_or(ui::Point{});
    entry->textureRotated_ = detail::flag(dict, "textureRotated");
    std::string name = PathSuffix::stringByDeletingPathExtension(detail::text(dict, "name"));
    // The length test keeps the subtraction from wrapping around on names shorter than the suffix.
    if (name.size() >= detail::kRetinaSuffix.size() &&
        std::string_view(name).substr(name.size() - detail::kRetinaSuffix.size()) == detail::kRetinaSuffix)
        name = PathSuffix::stringByDeletingPathSuffix(name, detail::kRetinaSuffix);
    entry->name_ = std::move(name);
    return entry;
}

kits::SpriteTexturePtr ImageMapEntry::texture() {
    // Asked before the kept texture is looked at, so this model gets none even if one was already
    // made.
    if (VyxHttpClient::getCurrentPhoneModel() == image_map_entry_cpp::kModelWithoutTextures) return nullptr;
    if (!texture_) texture_ = makeTexture();
    return texture_;
}

kits::SpriteTexturePtr ImageMapEntry::makeTexture() const {
    const auto sheet = parent();
    if (!sheet || !image_map_entry_cpp::cuttable(textureRect_, sheet->size(), spriteSourceSize_)) return nullptr;
    auto texture = kits::SpriteTexture::textureWithRect(sheet->normalizedRect(textureRect_), sheet->texture());
    if (!texture) return nullptr;
    // The rectangle is measured as stored, so a turned entry's sides are swapped back: 20 by 50 in
    // the sheet is 50 by 20 in the source image.
    const ui::Size g = textureRotated_ ? ui::Size{textureRect_.size.height, textureRect_.size.width} : textureRect_.size;
    const ui::Size s = spriteSourceSize_;
    texture->setIsRotated(textureRotated_);
    texture->setDisableAlpha(isFullyOpaque_);
    // Scale and offset are fractions: a 50 by 80 cut of a 100 by 100 source with sprite offset (5,
    // 0) gives scale (0.5, 0.8) and offset (-20 / 50, -10 / 80) = (-0.4, -0.125).
    texture->setCropScale({g.width / s.width, g.height / s.height});
    texture->setCropOffset({((g.width - s.width) / 2 + spriteOffset_.x) / g.width,
                            ((g.height - s.height) / 2 + spriteOffset_.y) / g.height});
    return texture;
}

}  // namespace vyx
