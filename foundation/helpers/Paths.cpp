/*
 * Gives the documents folder as a string and tests whether a path exists.
 */
#include "foundation/helpers/Paths.h"

#include <filesystem>
#include <system_error>

#include "platform/store/AppFolders.h"

namespace vyx::Paths {

std::string documentsPath() { return store::AppFolders::documents().string(); }

bool pathIsExist(std::string_view path) {
    if (path.empty()) return false;
    std::error_code error;
    // With an error code passed in, a failed lookup gives false instead of throwing.
    return std::filesystem::exists(std::filesystem::path(path), error);
}

}  // namespace vyx::Paths
