// The feed tab root on the devserver's feed.

#include "feed/post/FriendDynamicSlideVC.h"

#include <gtest/gtest.h>

#include "feed/FeedServerTest.h"
#include "feed/list/FriendDynamic_FocusVC.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "foundation/base/BasisNavigationVC.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

namespace vyx::friend_dynamic_slide_vc_test {

// The root and its navigation controller are members, so a test can call open() repeatedly and the
// latest pair stays alive for its checks.
class SlideTest : public vyx::testing::FeedServerTest {
protected:
    // Hosts a new root in a navigation controller as the main window's root, then advances the
    // main run loop so that queued work runs before a test looks at the result.
    void open() {
        root = FriendDynamicSlideVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(root);
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().advance(1);
    }
    std::shared_ptr<FriendDynamicSlideVC> root;
    std::shared_ptr<BasisNavigationVC> navigation;
};

TEST_F(SlideTest, OnlyACertifiedAnchorGetsThePostButton) {
    struct Case {
        const char* isachor;
        bool button;
    };
    // Exactly "1" gives the button. An empty or non-numeric value counts as not certified.
    for (const auto& c : std::vector<Case>{{"1", true}, {"0", false}, {"", false}, {"x", false}}) {
        SCOPED_TRACE(c.isachor);
        // The login record is written before open(), so each case's root is built under its own
        // user.
        UserInfo::insertLoginInfo({{"userid", "10086"}, {"isachor", c.isachor}}, 1);
        open();
        EXPECT_EQ(root->navigationItem()->rightBarButtonItems().size(), c.button ? 1u : 0u);
    }
}

TEST_F(SlideTest, EverybodysPostsShowFirstAndTheFollowedOnesLoadWhenFirstShown) {
    open();
    ASSERT_EQ(root->controllerArray().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<FriendDynamic_SystemVC>(root->controllerArray()[0]));
    auto focus = std::dynamic_pointer_cast<FriendDynamic_FocusVC>(root->controllerArray()[1]);
    ASSERT_TRUE(focus);
    EXPECT_EQ(root->navigationItem()->titleView(), root->slideView());
    // The second page is already in controllerArray, but its view is not loaded and a single list
    // request has gone out.
    settle(1);
    EXPECT_EQ(requestsFor("App.Live.Dynamic").size(), 1u);
    EXPECT_FALSE(focus->isViewLoaded());

    ASSERT_EQ(root->slideView()->items().size(), 2u);
    EXPECT_EQ(root->slideView()->items()[1]->titleForState(ui::ControlState::Normal).value_or(""), "关注");
    // Sending the control event runs the title's own tap handler, so the switch takes the path of
    // a real tap.
    root->slideView()->items()[1]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    core::RunLoop::main().advance(1);
    settle(2);
    const auto asked = requestsFor("App.Live.Dynamic");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].parameter("findid"), "love");
    EXPECT_FALSE(focus->dynamicContents().empty());
}

}  // namespace vyx::friend_dynamic_slide_vc_test
