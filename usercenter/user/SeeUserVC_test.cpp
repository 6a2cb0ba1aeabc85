/*
 * Tests how a user's page is created, left and used as a way into its owner's live room. Pages are
 * pushed on a navigation controller set as the main window's root; the tests then read the stack,
 * its layer's transition and the recorded requests.
 */
#include "usercenter/user/SeeUserVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"

namespace vyx::see_user_vc_test {

class SeeUserVCTest : public vyx::testing::AppServerTest {
protected:
    // The base set-up runs first, and the root is installed and its pending work drained before a
    // test pushes anything.
    void SetUp() override {
        AppServerTest::SetUp();
        navigation = ui::NavigationController::create(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
    }

    // The id and the fade choice are set before the push, so the page has both when it comes on
    // screen. The push itself is not animated.
    std::shared_ptr<SeeUserVC> pushedPage(const std::string& uId, bool fade) {
        auto page = SeeUserVC::create();
        page->setUId(uId);
        page->setUseAnimationDismiss(fade);
        navigation->pushViewController(page, false);
        return page;
    }

    bool fades() const { return navigation->view()->layer()->animationForKey("transition") != nullptr; }

    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(SeeUserVCTest, MadeByNameItTakesItsOwnerAndFadeThroughNamedActions) {
    auto& registry = core::Registry::shared();
    // The page is reached through a class name and named actions, so a caller can open it without
    // including its header.
    auto page = registry.createAs<SeeUserVC>(kUserPageClassName);
    ASSERT_TRUE(page);

    EXPECT_TRUE(registry.perform(*page, kUserPageIdAction, "10300"));
    EXPECT_TRUE(registry.perform(*page, kUserPageFadeAction, true));
    EXPECT_EQ(page->uId(), "10300");
    EXPECT_TRUE(page->useAnimationDismiss());

    // Values of another kind leave the page as it was.
    registry.perform(*page, kUserPageIdAction, 10086);
    registry.perform(*page, kUserPageFadeAction, "0");
    EXPECT_EQ(page->uId(), "10300");
    EXPECT_TRUE(page->useAnimationDismiss());
}

TEST_F(SeeUserVCTest, LeavingFadesOutOnlyAPageThatFadedIn) {
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade);
        // Clears the layer so that a transition left from before cannot be mistaken for the one
        // this exit adds.
        navigation->view()->layer()->removeAllAnimations();
        pushedPage("10300", fade)->goBackLastVc();
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_EQ(fades(), fade);
    }
}

TEST_F(SeeUserVCTest, EnteringTheOwnersRoomChecksAnyoneButTheViewer) {
    // Makes 8000 the logged-in viewer, which turns the first page into the viewer's own: no entry
    // check goes out and no push begins.
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", "8000"}, {"nickname", "看客"}}, 0));
    pushedPage("8000", true)->pushUserLiveRoom();
    EXPECT_TRUE(requestsFor("App.Seeding.Intobefor").empty());
    EXPECT_FALSE(JoinLiveRoomManager::sharedJionLiveRoom().isPushing());

    pushedPage("10086", true)->pushUserLiveRoom();
    // Entry takes a check with the server, so the test runs the loop until the manager has
    // finished pushing; the audience screen is on top only after that.
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
    auto checks = requestsFor("App.Seeding.Intobefor");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].parameter("touserid"), "10086");
    EXPECT_EQ(navigation->topViewController()->className(), "AudienceTerVC");
}

}  // namespace vyx::see_user_vc_test
