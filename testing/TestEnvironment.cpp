/*
 * Isolates tests from each other and from the user's files. A GoogleTest listener swaps VYX_HOME
 * for a new temporary folder before each test and restores it afterwards, resetting the shared
 * instances on both sides. The folder's path lives in one static that testHome() exposes. AppTest
 * adds the manual clock and helpers for screen settings and files.
 */
#include "testing/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/SharedInstances.h"
#include "platform/store/Settings.h"

namespace vyx::testing {
namespace test_environment_cpp {

std::filesystem::path& currentHome() {
    static std::filesystem::path home;
    return home;
}

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyx-test-XXXXXX").string();
    // mkdtemp writes into its argument and needs a terminated, modifiable buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        // Running on without a home of its own would let the test write into the user's.
        std::perror("vyx tests: cannot create a temporary home");
        std::abort();
    }
    return name.data();
}

// GoogleTest calls OnTestStart before it constructs the fixture and OnTestEnd after destroying it,
// so fixture members live entirely inside the temporary home.
class IsolatingListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* previous = std::getenv("VYX_HOME")) previousHome_ = previous;
        currentHome() = makeTemporaryFolder();
        ::setenv("VYX_HOME", currentHome().c_str(), 1);
        core::resetSharedInstances();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        // Runs while VYX_HOME still names the test's folder and that folder still exists, so the
        // instances are dropped before their home is.
        core::resetSharedInstances();
        // An unset variable is put back as unset, not as an empty string.
        if (previousHome_) {
            ::setenv("VYX_HOME", previousHome_->c_str(), 1);
        } else {
            ::unsetenv("VYX_HOME");
        }
        previousHome_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(currentHome(), ignored);
        currentHome().clear();
    }

private:
    std::optional<std::string> previousHome_;
};

}  // namespace test_environment_cpp

// GoogleTest takes ownership of the listener. A second call would add a second one.
void installTestEnvironment() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new test_environment_cpp::IsolatingListener);
}

const std::filesystem::path& testHome() { return test_environment_cpp::currentHome(); }

void AppTest::SetUp() { core::Clock::installManual(); }

void AppTest::TearDown() { core::Clock::uninstallManual(); }

void AppTest::useScreen(double width, double height, double scale, const std::string& idiom) {
    // Works on a copy and changes four fields, so the other settings keep their current values.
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
    // The mode is applied after closing, so a read-only mode such as 0400 does not hinder the
    // write. This call also overwrites ec; a folder that could not be created shows up as a failed
    // stream instead.
    std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode), ec);
    ASSERT_TRUE(out && !ec) << "cannot write " << path;
}

// An empty file and an unreadable one both give "", so a test that must tell them apart has to
// check existence itself.
std::string AppTest::readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace vyx::testing
