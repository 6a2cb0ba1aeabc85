/*
 * Checks settings loading from the command line down to the shared object, using files written
 * under the test's home folder, and the masking done by describe(). The fixture clears the
 * environment variable before and after each test, so neither the developer's shell nor an earlier
 * test can choose a file. Tests read the current settings back to see what a load changed or,
 * after a failure, left alone. One test loads nothing and checks the length and characters of
 * compiled-in secrets.
 */
#include "platform/store/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::store::settings_test {

class SettingsTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ::unsetenv("VYX_SETTINGS");
    }
    void TearDown() override {
        ::unsetenv("VYX_SETTINGS");
        AppTest::TearDown();
    }

    // The program name goes in front because the scan starts at argv[1]; without it the first real
    // argument would be skipped.
    std::optional<std::string> load(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "vyxlive");
        return Settings::loadFromCommandLine(static_cast<int>(arguments.size()), arguments.data());
    }
};

TEST_F(SettingsTest, CompiledInDefaultsApplyWithoutASettingsFile) {
    // An argument the loader does not know must be passed over, not refused.
    ASSERT_EQ(load({"--other-flag"}), std::nullopt);
    const Settings& settings = Settings::current();
    EXPECT_EQ(settings.appServerBaseURL, "https://api.vyxlive.example/");
    EXPECT_EQ(settings.machineIdentifier, "iPhone8,1");
    EXPECT_EQ(settings.screenWidth, 375);
    EXPECT_EQ(settings.screenHeight, 667);
    EXPECT_EQ(settings.screenScale, 2);
    EXPECT_EQ(settings.idiom, "phone");
}

TEST_F(SettingsTest, DefaultSecretsHaveTheShapeTheirCounterpartsExpect) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold. The same goes for std::isgraph, which also turns down spaces.
    auto alphanumeric = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    auto printable = [](char c) { return std::isgraph(static_cast<unsigned char>(c)) != 0; };
    auto zipCharacter = [&](char c) { return alphanumeric(c) || c == '_'; };
    struct Case {
        const char* name;
        std::string value;
        size_t length;
        std::function<bool(char)> allowed;
    };
    // Built directly rather than taken from current(), so an earlier load cannot affect what is
    // measured.
    const Settings defaults;
    const std::vector<Case> cases = {
        {"signing suffix", defaults.signingSuffix, 28, alphanumeric},
        {"header constant", defaults.headerConstant, 47, printable},
        {"zip password", defaults.zipPassword, 18, zipCharacter},
        {"WeChat AppSecret", defaults.wechatAppSecret, 32, alphanumeric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.size(), c.length);
        EXPECT_TRUE(std::all_of(c.value.begin(), c.value.end(), c.allowed)) << "unexpected character";
    }
}

TEST_F(SettingsTest, FileOverridesOnlyTheKeysItNamesAndTheFlagBeatsTheEnvironment) {
    auto flagFile = home() / "flag.json";
    auto envFile = home() / "env.json";
    writeFile(flagFile, R"({"appServerBaseURL": "http://127.0.0.1:4000/", "headerTimeOffsetMs": -25,
                             "screenScale": 3, "screenWidth": 414.5})");
    writeFile(envFile, R"({"appServerBaseURL": "http://127.0.0.1:5000/"})");
    ::setenv("VYX_SETTINGS", envFile.c_str(), 1);

    ASSERT_EQ(load({}), std::nullopt);
    EXPECT_EQ(Settings::current().appServerBaseURL, "http://127.0.0.1:5000/");

    // VYX_SETTINGS is still set here, so port 4000 instead of 5000 shows that the flag wins.
    ASSERT_EQ(load({"--settings", flagFile.c_str()}), std::nullopt);
    const Settings& settings = Settings::current();
    EXPECT_EQ(settings.appServerBaseURL, "http://127.0.0.1:4000/");
    EXPECT_EQ(settings.headerTimeOffsetMs, -25);
    EXPECT_EQ(settings.screenScale, 3);
    EXPECT_EQ(settings.screenWidth, 414.5);
    // Neither file names this key, so it must still equal the default.
    EXPECT_EQ(settings.roomServiceBaseURL, Settings{}.roomServiceBaseURL);
}

TEST_F(SettingsTest, BadSettingsStopTheStartNamingTheProblemWithoutQuotingSecrets) {
    struct Case {
        const char* contents;  // nullptr: no file at all
        std::string expected;
    };
    // The text hunter2 marks values that must not come back in an error. The 18446744073709551615
    // row is the largest uint64_t, too big for the int64_t member. The row with both aesKey and
    // webHost puts a valid entry beside a bad one, to catch a load that applies half a file.
    const std::vector<Case> cases = {
        {nullptr, "no such file"},
        {R"({"appServerURL": "http://x/"})", "unknown key \"appServerURL\""},
        {R"({"headerTimeOffsetMs": "5"})", "\"headerTimeOffsetMs\" must be an integer"},
        {R"({"headerTimeOffsetMs": 1.5})", "\"headerTimeOffsetMs\" must be an integer"},
        {R"({"headerTimeOffsetMs": 18446744073709551615})", "\"headerTimeOffsetMs\" must be an integer"},
        {R"({"zipPassword": ["hunter2"]})", "\"zipPassword\" must be a string"},
        {R"({"pingHost": null})", "\"pingHost\" must be a string"},
        {R"({"screenScale": 0})", "\"screenScale\" must be a positive number"},
        {R"({"screenWidth": "375"})", "\"screenWidth\" must be a positive number"},
        {R"({"aesKey": "hunter2", "webHost": 7})", "\"webHost\" must be a string"},
        {R"({"aesKey": "hunter2")", "not valid JSON"},
        {"", "not valid JSON"},
        {R"(["hunter2"])", "not a JSON object"},
    };
    auto path = home() / "settings.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "(no file)");
        // Removed in each round, so the nullptr case finds no file and no case can read what the
        // one before it wrote.
        std::filesystem::remove(path);
        if (c.contents) writeFile(path, c.contents);
        auto error = load({"--settings", path.c_str()});
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        // The user has to learn which file is at fault, whichever check refused it.
        EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
        EXPECT_EQ(error->find("hunter2"), std::string::npos) << *error;
        EXPECT_EQ(Settings::current().aesKey, Settings{}.aesKey) << "a failed load changes nothing";
    }
    // This error arises before a file is chosen, so it carries no path prefix and can be compared
    // whole.
    EXPECT_EQ(load({"--settings"}), "--settings needs a file");
}

TEST_F(SettingsTest, DescribeMasksEverySecret) {
    // Each secret gets a value that starts with the same prefix, so a single search finds a leak
    // from whichever field.
    Settings settings;
    settings.signingSuffix = "secret-suffix";
    settings.headerConstant = "secret-constant";
    settings.aesKey = "secret-key";
    settings.aesIV = "secret-iv";
    settings.wechatAppSecret = "secret-wechat";
    settings.zipPassword = "secret-zip";
    settings.analyticsAppKey = "secret-analytics";
    settings.appServerBaseURL = "http://127.0.0.1:4000/";
    std::string text = settings.describe();
    EXPECT_EQ(text.find("secret-"), std::string::npos) << text;
    // An ordinary setting must stay readable; masking everything would pass the search above but
    // fail here.
    EXPECT_NE(text.find("appServerBaseURL: http://127.0.0.1:4000/\n"), std::string::npos) << text;
    // Only the start of the number is matched, so both 2 and 2.0 satisfy it.
    EXPECT_NE(text.find("screenScale: 2"), std::string::npos) << text;
}

}  // namespace vyx::store::settings_test
