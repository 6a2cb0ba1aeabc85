// The console on the demo viewer's me screen, against the user centre's stand-in: what the
// header's counters draw inside themselves, and a touch that comes while a list slides away.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/console/ConsoleScriptRun.h"
#include "devserver/FixtureFiles.h"
#include "devserver/UserCentre.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/base/BasisVC.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/me/UserVC.h"

namespace vyx::console_me_screen_test {

class ConsoleMeScreenTest : public testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<testing::SilentImageLoader>());
        userCentre_ = devserver::installUserCentre(*server_, filesFolder());
        const auto accounts =
            devserver::FixtureFiles::json(std::filesystem::path(VYX_DEVSERVER_FIXTURES) / "accounts.json");
        const auto& viewer = accounts["13800138000"]["user"];
        VyxHttpClient::saveUserLoginToken(core::json::textOrEmpty(viewer, "token"));
        UserInfo::insertLoginInfo(viewer, 0);
        me = UserVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        navigation->pushViewController(me, false);
        core::RunLoop::main().drain();
    }

    // The names of the screens on the stack, bottom to top.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& screen : navigation->viewControllers()) names.push_back(screen->className());
        return names;
    }

    std::shared_ptr<UserVC> me;
    std::shared_ptr<BasisNavigationVC> navigation;

private:
    std::shared_ptr<devserver::UserCentre> userCentre_;
};

TEST_F(ConsoleMeScreenTest, TheHeadersCountersAreFoundByTheNumberAndTitleTheyDraw) {
    const auto run = console::runScript("until \"34\"\nuntil \"粉丝\"\ntap \"粉丝\"\nuntil \"橘子\"");
    EXPECT_EQ(run.status, 0) << run.reported;
    EXPECT_EQ(stack(), (std::vector<std::string>{"BasisVC", "UserVC", "UserActionFansVC"}));
}

// `back` starts the follows list's slide out; the very next touch waits until the me screen
// is what a person sees, and lands on it, never on the leaving list's rows.
TEST_F(ConsoleMeScreenTest, ATouchRightAfterBackLandsOnTheScreenComingBack) {
    ASSERT_EQ(console::runScript("until \"34\"").status, 0);
    mainWindow()->layoutIfNeeded();
    struct Case {
        const char* name;
        std::string tapFans;
    };
    const std::vector<Case> cases = {
        {"by the counter's title", "tap \"粉丝\""},
        {"at the counter's point", "tap " + console::pointOf(*me->userTableHeaderView()->fansBtn())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        navigation->popToViewController(me, false);
        const auto run = console::runScript("until \"关注\"\ntap \"关注\"\nuntil \"晚风\"\nswipe up\nback\n" + c.tapFans +
                                            "\nuntil \"橘子\"");
        EXPECT_EQ(run.status, 0) << run.reported;
        EXPECT_EQ(stack(), (std::vector<std::string>{"BasisVC", "UserVC", "UserActionFansVC"}));
    }
}

}  // namespace vyx::console_me_screen_test
