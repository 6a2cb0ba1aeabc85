/*
 * Keeps a player's pictures by name and loads one from the image folder when it is first asked
 * for.
 */
#include "gifts/flash/FlashViewTool.h"

#include <filesystem>

#include "platform/store/PlainFileName.h"

namespace vyx {

void FlashViewTool::addImage(ui::ImagePtr image, const std::string& name) {
    auto& cached = images_[name];
    // An entry left null by a failed load counts as free, so a picture added later still fills it.
    if (!cached) cached = std::move(image);
}

void FlashViewTool::replaceImage(ui::ImagePtr image, const std::string& name) {
    auto it = images_.find(name);
    if (image && it != images_.end() && it->second) it->second = std::move(image);
}

ui::ImagePtr FlashViewTool::imageWithName(const std::string& name) {
    if (name.empty()) return nullptr;
    // A null entry is returned too, so a file that failed to decode is not read again on each
    // request.
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    if (imagePath.empty() || !store::isPlainFileName(name)) return nullptr;
    auto image = ui::Image::fromFile((std::filesystem::path(imagePath) / name).string());
    images_[name] = image;
    return image;
}

}  // namespace vyx
