/*
 * Finds the caches folder and makes sure a named folder exists under a given root, with file
 * system errors ending in an empty result.
 */
#include "gifts/flash/FlashViewHelper.h"

#include <system_error>

#include "platform/store/AppFolders.h"

namespace vyx {

std::filesystem::path FlashViewHelper::documentPath() {
    return store::AppFolders::caches();
}

std::optional<std::filesystem::path> FlashViewHelper::createDirInDocument(const std::filesystem::path& name,
                                                                          const std::filesystem::path& root) {
    auto folder = root / name;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
    // symlink_status does not follow links, so a dangling link in the folder's place is removed
    // too.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) std::filesystem::remove(folder, error);
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

}  // namespace vyx
