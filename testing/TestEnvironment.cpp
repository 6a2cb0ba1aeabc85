#include "testing/TestEnvironment.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/CaptureDeviceAuthorization.h"
#include "platform/kits/ImagePickerController.h"
#include "platform/kits/PhotoAlbum.h"
#include "platform/kits/WXApi.h"
#include "platform/net/NetworkAccessWatcher.h"
#include "platform/net/Ping.h"
#include "platform/net/Reachability.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/store/UserDefaults.h"

namespace vyx::testing {
namespace test_environment_cpp {

void resetSharedState() {
    ui::Application::sharedApplication().resetForTesting();
    net::Reachability::shared()->resetForTesting();
    net::NetworkAccessWatcher::shared()->resetForTesting();
    net::Ping::resetForTesting();
    store::Settings::resetForTesting();
    store::UserDefaults::standard().resetForTesting();
    store::CredentialStore::shared().resetForTesting();
    core::RunLoop::main().resetForTesting();
    core::NotificationCenter::defaultCenter().resetForTesting();
    // The kits that record what the app hands to other apps and to the system pickers.
    kits::WXApi::resetForTesting();
    kits::AlipaySDK::defaultService().resetForTesting();
    kits::ImagePickerController::resetForTesting();
    kits::CaptureDeviceAuthorization::resetForTesting();
    kits::PhotoAlbum::resetForTesting();
}

}  // namespace test_environment_cpp

void AppTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyx-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    ASSERT_NE(::mkdtemp(name.data()), nullptr) << "cannot create a temporary home";
    home_ = name.data();

    if (const char* previous = std::getenv("VYX_HOME")) previousHome_ = previous;
    ::setenv("VYX_HOME", home_.c_str(), 1);

    core::Clock::installManual();
    test_environment_cpp::resetSharedState();
}

void AppTest::TearDown() {
    test_environment_cpp::resetSharedState();
    core::Clock::uninstallManual();

    if (previousHome_) {
        ::setenv("VYX_HOME", previousHome_->c_str(), 1);
    } else {
        ::unsetenv("VYX_HOME");
    }
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
}

void AppTest::useScreen(double width, double height, double scale, const std::string& idiom) {
    auto settings = store::Settings::current();
    settings.screenWidth = width;
    settings.screenHeight = height;
    settings.screenScale = scale;
    settings.idiom = idiom;
    store::Settings::setCurrent(settings);
}

void AppTest::writeFile(const std::filesystem::path& path, std::string_view contents, unsigned mode) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode), ec);
    ASSERT_TRUE(out && !ec) << "cannot write " << path;
}

std::string AppTest::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace vyx::testing
