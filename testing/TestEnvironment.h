#pragma once
// The base of every test fixture that touches app state. Each test gets a fresh empty
// home folder (VYX_HOME, removed afterwards), the compiled-in settings, empty user
// defaults and credential store, a manual clock, and an empty main run loop and
// notification center.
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
#include <optional>
#include <string>
#include <string_view>

namespace vyx::testing {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& home() const { return home_; }

    // The device the screens are laid out for: its main screen in points and its scale, and
    // "phone" or "pad".
    static void useScreen(double width, double height, double scale, const std::string& idiom = "phone");

    // Plain file access for arranging and inspecting files, bypassing the app's stores.
    // writeFile creates missing folders and sets the file's permission bits to `mode`.
    static void writeFile(const std::filesystem::path& path, std::string_view contents, unsigned mode = 0644);
    static std::string readFile(const std::filesystem::path& path);  // "" when unreadable

private:
    std::filesystem::path home_;
    std::optional<std::string> previousHome_;
};

}  // namespace vyx::testing
