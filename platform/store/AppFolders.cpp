#include "platform/store/AppFolders.h"

#include "platform/store/Settings.h"

#include <cstdlib>
#include <system_error>

namespace vyx::store {
namespace app_folders_cpp {

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::filesystem::path(value) : std::filesystem::path();
}

// A folder that cannot be created shows up later as a failing read or write of a file
// in it, where the caller reports it.
std::filesystem::path ensured(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace app_folders_cpp

std::filesystem::path AppFolders::root() {
    namespace detail = app_folders_cpp;
    if (auto home = detail::fromEnvironment("VYX_HOME"); !home.empty()) return detail::ensured(home);
    if (auto data = detail::fromEnvironment("XDG_DATA_HOME"); !data.empty()) return detail::ensured(data / "vyxlive");
    auto userHome = detail::fromEnvironment("HOME");
    if (userHome.empty()) userHome = ".";
    return detail::ensured(userHome / ".local" / "share" / "vyxlive");
}

std::filesystem::path AppFolders::documents() {
    return app_folders_cpp::ensured(root() / "Documents");
}

std::filesystem::path AppFolders::caches() {
    return app_folders_cpp::ensured(root() / "Caches");
}

std::filesystem::path AppFolders::preferences() {
    return app_folders_cpp::ensured(root() / "Preferences");
}

std::filesystem::path AppFolders::bundle() {
    return Settings::current().bundlePath;
}

}  // namespace vyx::store
