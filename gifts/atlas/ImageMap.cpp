/*
 * Turns a sheet dictionary into entries and serves their textures by name. A lookup goes to the
 * matching entry, which cuts its texture from the sheet's own; that one is made once, from the
 * picture the atlas holds. The sheet owns its entries but refers to the atlas weakly, so the atlas
 * must still be alive at the first texture request.
 */
#include "gifts/atlas/ImageMap.h"

#include "gifts/atlas/ImageMapEntry.h"
#include "gifts/atlas/MyTextureAtlas.h"

namespace vyx {

std::shared_ptr<ImageMap> ImageMap::initWithDict(const core::Json& dict, const std::shared_ptr<MyTextureAtlas>& parent) {
    auto sheet = std::make_shared<ImageMap>();
    sheet->parent_ = parent;
    const auto text = [&dict](const char* key) {
        const auto found = dict.find(key);
        return found != dict.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    sheet->path_ = text("path");
    sheet->size_ = ui::sizeFromString(text("size")).value_or(ui::Size{});
    const auto entries = dict.find("subimages");
    if (entries == dict.end() || !entries->is_array()) return sheet;
    for (const auto& entry : *entries)
        if (entry.is_object()) sheet->entries_.push_back(ImageMapEntry::initWithDict(entry, sheet));
    return sheet;
}

kits::SpriteTexturePtr ImageMap::textureNamed(const std::string& name) const {
    for (const auto& entry : entries_)
        if (entry->name() == name) return entry->texture();
    return nullptr;
}

ui::ImagePtr ImageMap::image() const {
    const auto atlas = parent();
    return atlas ? atlas->sheetPicture(path_) : nullptr;
}

kits::SpriteTexturePtr ImageMap::texture() {
    // A sheet whose image did not load is not read again at every lookup.
    if (!textureTried_) {
        textureTried_ = true;
        texture_ = kits::SpriteTexture::textureWithImage(image());
    }
    return texture_;
}

ui::Rect ImageMap::normalizedRect(const ui::Rect& rect) const {
    const double w = size_.width, h = size_.height;
    // Flips the y axis: in a 100 by 200 sheet, a 30 by 40 rectangle at (10, 20) gets y = 1 - 0.1 -
    // 0.2 = 0.7, giving (0.1, 0.7, 0.3, 0.2).
    return {rect.origin.x / w, 1 - rect.origin.y / h - rect.size.height / h, rect.size.width / w, rect.size.height / h};
}

}  // namespace vyx
