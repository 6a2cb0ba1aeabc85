#pragma once
// What every test runs in, whatever kind of test it is: the test programs' main installs
// an environment that gives each test a fresh empty home folder (VYX_HOME, removed
// afterwards) and resets every enrolled shared instance (core/SharedInstances.h) before and
// after it, so the stores, kits, presenters and caches start as the program starts them.
//
// AppTest is the base of the fixtures that drive app state by time: it installs a manual
// clock for the test.
//
//   class LoginTest : public vyx::testing::AppTest {};
//   TEST_F(LoginTest, StoresTheToken) { ... home() ... core::RunLoop::main().advance(1); }
//
// A fixture that overrides SetUp or TearDown calls AppTest's first (SetUp) or last
// (TearDown).
//
// Threading: SetUp and TearDown run on the test's main thread; stop background work
// before TearDown.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vyx::testing {

// Called once by the test programs' main, after GoogleTest is initialised.
void installTestEnvironment();

// The running test's home folder.
const std::filesystem::path& testHome();

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& home() const { return testHome(); }

    // The device the screens are laid out for: its main screen in points and its scale, and
    // "phone" or "pad".
    static void useScreen(double width, double height, double scale, const std::string& idiom = "phone");

    // Plain file access for arranging and inspecting files, bypassing the app's stores.
    // writeFile creates missing folders and sets the file's permission bits to `mode`.
    static void writeFile(const std::filesystem::path& path, std::string_view contents, unsigned mode = 0644);
    static std::string readFile(const std::filesystem::path& path);  // "" when unreadable
};

}  // namespace vyx::testing
