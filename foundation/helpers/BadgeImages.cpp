#include "foundation/helpers/BadgeImages.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/store/AppFolders.h"

namespace vyx::BadgeImages {
namespace badge_images_cpp {

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace badge_images_cpp

ui::ImagePtr getUserGuiZhuImage(std::string_view fileName) {
    if (!badge_images_cpp::isPlainFileName(fileName)) return nullptr;
    const auto path = store::AppFolders::documents() / std::string(fileName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;  // a folder is no picture
    return ui::Image::fromFile(path.string());
}

}  // namespace vyx::BadgeImages
