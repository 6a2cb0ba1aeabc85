/*
 * Checks the name, then the file, then decodes the picture; a step that fails ends in nullptr.
 */
#include "foundation/helpers/BadgeImages.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/store/AppFolders.h"
#include "platform/store/PlainFileName.h"

namespace vyx::BadgeImages {
ui::ImagePtr getUserGuiZhuImage(std::string_view fileName) {
    if (!store::isPlainFileName(fileName)) return nullptr;
    const auto path = store::AppFolders::documents() / std::string(fileName);
    // With an error code, a failed lookup comes back as false and does not throw.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;  // a folder is no picture
    return ui::Image::fromFile(path.string());
}

}  // namespace vyx::BadgeImages
