/*
 * Checks where the app's folders land by changing the environment variables that root() reads on
 * each call, and that bundle() follows the settings instead. Each case sets all three variables,
 * so none carries over from the case before, and the fixture puts XDG_DATA_HOME and HOME back
 * afterwards.
 */
#include "platform/store/AppFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <vector>

#include "platform/store/Settings.h"
#include "testing/TestEnvironment.h"

namespace vyx::store::app_folders_test {

class AppFoldersTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
        }
    }
    // XDG_DATA_HOME is removed first because a variable that was unset at the start has no saved
    // entry, and the loop alone would leave the last case's value behind.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        AppTest::TearDown();
    }

    // An empty value stands for a variable that is not set, which is how the cases below write it.
    static void setOrUnset(const char* name, const std::string& value) {
        if (value.empty()) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value.c_str(), 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(AppFoldersTest, RootComesFromVyxHomeThenXdgDataHomeThenHome) {
    struct Case {
        std::string vyxHome, xdgDataHome, userHome;
        std::string expectedRoot;
    };
    // The paths lie under the test's own home, because asking for a folder creates it on disk.
    std::string base = home().string();
    const std::vector<Case> cases = {
        {base + "/vyx", base + "/xdg", base + "/user", base + "/vyx"},
        {"", base + "/xdg", base + "/user", base + "/xdg/vyxlive"},
        {"", "", base + "/user", base + "/user/.local/share/vyxlive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedRoot);
        setOrUnset("VYX_HOME", c.vyxHome);
        setOrUnset("XDG_DATA_HOME", c.xdgDataHome);
        setOrUnset("HOME", c.userHome);
        EXPECT_EQ(AppFolders::root(), c.expectedRoot);
        EXPECT_EQ(AppFolders::documents(), c.expectedRoot + "/Documents");
        EXPECT_EQ(AppFolders::caches(), c.expectedRoot + "/Caches");
        EXPECT_EQ(AppFolders::preferences(), c.expectedRoot + "/Preferences");
        for (const char* folder : {"Documents", "Caches", "Preferences"})
            EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(c.expectedRoot) / folder)) << folder;
    }
}

// A plain test, with no fixture, gets an empty home of its own too.
TEST(AppFoldersIsolation, EveryTestKeepsItsFilesInAnEmptyHomeOfItsOwn) {
    const auto home = AppFolders::root();
    EXPECT_EQ(home, vyx::testing::testHome());
    // The distance from the first entry to the end iterator is the number of entries; root() has
    // already created the folder, so it can be opened.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home), std::filesystem::directory_iterator()), 0);
}

TEST_F(AppFoldersTest, BundleIsTheSettingAndEmptyWhenUnset) {
    EXPECT_TRUE(AppFolders::bundle().empty());
    // Changes one field of a copy, so the other settings stay as they are.
    auto settings = Settings::current();
    settings.bundlePath = (home() / "Package").string();
    Settings::setCurrent(settings);
    EXPECT_EQ(AppFolders::bundle(), home() / "Package");
    EXPECT_FALSE(std::filesystem::exists(home() / "Package")) << "the package is never created";
}

}  // namespace vyx::store::app_folders_test
