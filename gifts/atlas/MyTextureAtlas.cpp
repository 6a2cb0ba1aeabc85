#include "gifts/atlas/MyTextureAtlas.h"

#include <fstream>
#include <optional>
#include <string>
#include <iterator>
#include <system_error>

#include "gifts/atlas/ImageMap.h"
#include "platform/store/AppFolders.h"
#include "platform/store/PlainFileName.h"
#include "platform/store/PropertyList.h"

namespace vyx {
namespace my_texture_atlas_cpp {

// The file's bytes; nothing when it is not a readable regular file within the size cap.
std::optional<std::string> readList(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > MyTextureAtlas::kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() > MyTextureAtlas::kMaxFileBytes) return std::nullopt;
    return bytes;
}

}  // namespace my_texture_atlas_cpp

std::shared_ptr<MyTextureAtlas> MyTextureAtlas::initWithFile(const std::filesystem::path& path) {
    auto atlas = std::make_shared<MyTextureAtlas>();
    atlas->setFolder(path.parent_path());
    const auto bytes = my_texture_atlas_cpp::readList(path);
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

kits::SpriteTexturePtr MyTextureAtlas::textureNamed(const std::string& name) const {
    for (const auto& sheet : images_)
        if (auto texture = sheet->textureNamed(name)) return texture;
    return nullptr;
}

}  // namespace vyx
