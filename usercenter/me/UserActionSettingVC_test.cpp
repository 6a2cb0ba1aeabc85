/*
 * Drives the settings and about screens as a user would, through tags and clicks, and checks
 * labels, tips, files on disk and the top of the navigation stack. Each settings test starts with
 * `open`, which waits for the first cache measurement so that a late result cannot overwrite a
 * later one. Results arrive through the main queue, so the tests spin the main run loop until a
 * visible change shows up.
 */
#include "usercenter/me/UserActionSettingVC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppFolders.h"
#include "platform/store/Settings.h"
#include "platform/ui/HttpImageLoader.h"
#include "testing/AppServerTest.h"
#include "testing/ScreenTestSupport.h"
#include "usercenter/me/AboutAPPVC.h"
#include "usercenter/me/UserActionLevelVC.h"

namespace vyx::user_action_setting_vc_test {

using devserver::AppServerReply;
using vyx::testing::StandIn;

class SettingsTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        for (const char* name : {"UserActionAccountSafeVC", "UserActionBlackUserVC"}) {
            vyx::testing::registerStandIn(name);
        }
        // A login must exist for the logging out test to end it.
        UserInfo::insertLoginInfo({{"userid", "10086"}}, 0);
    }

    // The settings screen on a stack, with its first measurement shown.
    void open() {
        // A new screen on every call, so calling this again measures the folder afresh.
        settings = UserActionSettingVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        navigation->pushViewController(settings, false);
        // The label stays empty until the measurement lands, so text in it means the background
        // work is done.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !settings->cacheLabel()->text().empty(); }));
    }
    // The label is blanked first; otherwise the old size would end the wait at once.
    void clearAndWait(const std::string& shown) {
        settings->cacheLabel()->setText("");
        settings->eventsClicked(102);
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !settings->cacheLabel()->text().empty(); }));
        EXPECT_EQ(settings->cacheLabel()->text(), shown);
    }
    static std::filesystem::path caches() { return store::AppFolders::caches(); }

    std::shared_ptr<UserActionSettingVC> settings;
    std::shared_ptr<BasisNavigationVC> navigation;
};

TEST_F(SettingsTest, TheCacheSizeCountsTheFolderInMegabytes) {
    open();
    EXPECT_EQ(settings->cacheLabel()->text(), "0.00M") << "no folder";
    writeFile(caches() / "a.bin", std::string(1048576, 'a'));
    // 1048576 + 524288 bytes are 1.5 megabytes; the second file lies in a subfolder to show that
    // the walk goes deep.
    writeFile(caches() / "deep" / "b.bin", std::string(524288, 'b'));
    open();
    EXPECT_EQ(settings->cacheLabel()->text(), "1.50M");
    EXPECT_EQ(settings->navigationItem()->title(), "设置");
}

TEST_F(SettingsTest, AFullClearShowsZeroAndTheTipAndEmptiesTheImageLoader) {
    // Installed before the tap because clearing looks up the shared loader, and only an
    // HttpImageLoader takes the longer path through its memory and disk caches.
    auto loader = std::make_shared<ui::HttpImageLoader>();
    ui::RemoteImageLoader::setShared(loader);
    writeFile(ui::HttpImageLoader::diskCachePath("https://img/a.png"), "picture bytes");
    writeFile(caches() / "deep" / "b.bin", "bytes");
    open();
    clearAndWait("0.0M");
    EXPECT_EQ(tipText(), "清理成功");
    // The folder has to exist for this check, so it also shows that clearing keeps the folder
    // itself.
    EXPECT_TRUE(std::filesystem::is_empty(caches()));
}

TEST_F(SettingsTest, LinksAreNotFollowedAndWhatStaysIsShownWithoutTheTip) {
    const auto outside = home() / "outside";
    // A megabyte outside the caches folder: following the link would show 2.50M instead of 1.50M
    // and would delete this file on clearing.
    writeFile(outside / "keep.bin", std::string(1048576, 'k'));
    writeFile(caches() / "small.bin", std::string(524288, 's'));
    writeFile(caches() / "stuck" / "held.bin", std::string(1048576, 'h'));
    std::filesystem::create_directory_symlink(outside, caches() / "link");
    open();
    EXPECT_EQ(settings->cacheLabel()->text(), "1.50M") << "the linked folder is not counted";

    // Refuses a single file. Its folder "stuck" then stays without being offered to the remover,
    // while the link and small.bin go, which leaves 1048576 bytes, or 1.00M.
    settings->setCacheRemover([](const std::filesystem::path& item) {
        std::error_code ignored;
        return item.filename() != "held.bin" && std::filesystem::remove(item, ignored);
    });
    clearAndWait("1.00M");
    EXPECT_EQ(tipText(), "");
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.bin"));
    EXPECT_FALSE(std::filesystem::exists(caches() / "link"));
    EXPECT_FALSE(std::filesystem::exists(caches() / "small.bin"));
}

TEST_F(SettingsTest, TagsOpenTheirScreensAndOthersNothing) {
    open();
    struct Case {
        int tag;
        std::string opened;
    };
    // 104 and 107 are gaps in the tags and must open nothing. 102 and 106 open no screen and have
    // tests of their own.
    for (const auto& c : std::vector<Case>{{101, "UserActionAccountSafeVC"},
                                          {103, "BasisWebVC"},
                                          {105, "AboutAPPVC"},
                                          {108, "UserActionBlackUserVC"},
                                          {104, ""},
                                          {107, ""}}) {
        SCOPED_TRACE(c.tag);
        // Back to settings before each case, so that settings still on top means nothing was
        // opened.
        navigation->popToViewController(settings, false);
        settings->eventsClicked(c.tag);
        auto top = navigation->topViewController();
        auto standIn = std::dynamic_pointer_cast<StandIn>(top);
        EXPECT_EQ(top == settings ? "" : standIn ? standIn->name() : top->className(), c.opened);
    }
}

TEST_F(SettingsTest, OnlyTheServersYesEndsTheLogin) {
    open();
    answerWith("App.User.LoginOut", AppServerReply::envelope(700, "稍后再试"));
    settings->eventsClicked(106);
    // Waiting for the message proves the refusal has been handled before the login state is
    // checked.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tipText() == "稍后再试"; }));
    EXPECT_TRUE(UserInfo::sharedUserInfo()->isLoginState);

    // Counting starts after the refusal, so a count of 1 comes from the second, accepted request.
    int loginChanges = 0;
    auto observer = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(observer, kUserLoginStateUpdateNTSNames,
                                                          [&](const core::Notification&) { ++loginChanges; });
    answerWith("App.User.LoginOut", AppServerReply::envelope(200, ""));
    settings->eventsClicked(106);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return loginChanges == 1; }));
    EXPECT_FALSE(UserInfo::sharedUserInfo()->isLoginState);
    // One request for each tap: the refusal was not retried.
    EXPECT_EQ(requestsFor("App.User.LoginOut").size(), 2u);
}

TEST_F(SettingsTest, TheAboutPageShowsTheVersionAndDialsItsOwnNumber) {
    // A changed copy of the current settings, put in place before the page is created because the
    // version text is read while its interface is built.
    auto appSettings = store::Settings::current();
    appSettings.appShortVersion = "1.2.0";
    appSettings.appBuildVersion = "15";
    appSettings.aboutHotline = "400-123-4567";
    store::Settings::setCurrent(appSettings);
    ui::Application::sharedApplication().setInstalledSchemes({"telprompt"});
    auto about = AboutAPPVC::create();
    navigation = BasisNavigationVC::sharedInstanceRoot(about);
    mainWindow()->setRootViewController(navigation);
    // Asking for the view makes sure it is loaded, and with it the version text.
    about->view();
    EXPECT_EQ(about->versionLabel()->text(), "1.2.0(15)");
    about->callClicked();
    EXPECT_EQ(ui::Application::sharedApplication().openedURLs().back(), "telprompt:4001234567");
    about->helpClicked();
    EXPECT_EQ(navigation->topViewController()->className(), "BasisWebVC");
    // No button leads to the level page, so its registration is what gets checked.
    EXPECT_TRUE(core::Registry::shared().hasClass("UserActionLevelVC"));
}

}  // namespace vyx::user_action_setting_vc_test
