#include "gifts/atlas/MyTextureAtlas.h"

#include <string>
#include <string_view>
#include <system_error>

#include "gifts/atlas/ImageMap.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PlainFileName.h"
#include "platform/store/PropertyList.h"

namespace vyx {
namespace my_texture_atlas_cpp {

// A sheet path from the list stays inside the atlas folder: every "/"-separated segment is a
// plain file name.
bool staysInsideFolder(std::string_view path) {
    for (;;) {
        const std::size_t slash = path.find('/');
        if (!store::isPlainFileName(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace my_texture_atlas_cpp

std::shared_ptr<MyTextureAtlas> MyTextureAtlas::initWithFile(const std::filesystem::path& path) {
    auto atlas = std::make_shared<MyTextureAtlas>();
    atlas->setFolder(path.parent_path());
    const auto bytes = EffectFiles::read(path, kMaxFileBytes);
    const auto root = bytes ? store::PropertyList::dictionaryFromData(*bytes) : std::nullopt;
    if (!root) return atlas;
    const auto sheets = root->find("images");
    if (sheets == root->end() || !sheets->is_array()) return atlas;
    for (const auto& sheet : *sheets)
        if (sheet.is_object()) atlas->images_.push_back(ImageMap::initWithDict(sheet, atlas));
    return atlas;
}

std::shared_ptr<MyTextureAtlas> MyTextureAtlas::atlasNamed(const std::string& name) {
    if (!store::isPlainFileName(name)) return nullptr;
    const auto folder = store::AppFolders::bundle() / (name + ".atlasc");
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return nullptr;
    return initWithFile(folder / (name + ".plist"));
}

ui::ImagePtr MyTextureAtlas::sheetPicture(const std::string& path) {
    if (!pictures_) pictures_ = decodeSheets();
    const auto found = pictures_->find(path);
    return found == pictures_->end() ? nullptr : found->second;
}

EffectFiles::Pictures MyTextureAtlas::decodeSheets() const {
    std::vector<std::string> paths;
    for (const auto& sheet : images_)
        if (my_texture_atlas_cpp::staysInsideFolder(sheet->path())) paths.push_back(sheet->path());
    auto pictures = EffectFiles::decodePictures(paths, [this](const std::string& path) {
        return EffectFiles::read(folder_ / path);
    });
    // A decoded picture is already a bitmap at scale 1 and its own size, what redrawing it
    // would make: a redraw through a canvas of float pixels would cost four times the picture.
    return pictures ? std::move(*pictures) : EffectFiles::Pictures{};
}

kits::SpriteTexturePtr MyTextureAtlas::textureNamed(const std::string& name) const {
    for (const auto& sheet : images_)
        if (auto texture = sheet->textureNamed(name)) return texture;
    return nullptr;
}

}  // namespace vyx
