#include "anchor/live/AnchorTerLiveFinishVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anchor/live/AnchorTerVC.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"

namespace vyx::anchor_ter_live_finish_vc_test_cpp {

using devserver::AppServerReply;

class AnchorTerLiveFinishVCTest : public testing::LiveRoomTest {
protected:
    // The page over a stand-in of the ended anchor screen, once its end-show reply is in.
    std::shared_ptr<AnchorTerLiveFinishVC> showPage(double seconds) {
        auto anchor = LiveRoomAnchorModel::create();
        anchor->nickname = "主播小夏";
        anchor->viewernum = "42";
        anchor->showid = "900200001";
        navigation->pushViewController(ui::ViewController::create(), false);
        auto page = AnchorTerLiveFinishVC::create();
        page->setOpenDateTime(seconds);
        page->setAnchorInfoModel(anchor);
        // Taken before the push, so a reply handled during the push still counts. The wait
        // compares against this value because a test may open several pages, and earlier replies
        // must not end it.
        const int before = handledReplies;
        navigation->pushViewController(page, false);
        EXPECT_TRUE(waitFor([&] { return handledReplies > before; })) << "the end-show reply";
        return page;
    }
};

TEST_F(AnchorTerLiveFinishVCTest, TheLengthShowsWholeHoursMinutesAndSecondsWithoutWrappingTheHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    // 3723.9 is 1 * 3600 + 2 * 60 + 3.9, and the fraction is dropped. 59.99 must not round up to a
    // minute, and 100 hours keep all three digits. The leading space belongs to the text.
    const std::vector<Case> cases = {
        {3723.9, " 01:02:03"}, {0, " 00:00:00"}, {59.99, " 00:00:59"}, {100 * 3600 + 61, " 100:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(AnchorTerLiveFinishVC::formatPlayTimer(c.seconds), c.text) << c.seconds;
}

TEST_F(AnchorTerLiveFinishVCTest, ThePageShowsTheAnchorTheLengthAndTheServersFansAndPoints) {
    answerWith("App.Seeding.Endshow", AppServerReply::envelope(200, "", {{"favnum", "7"}, {"point", ""}}));
    auto page = showPage(3723.9);
    EXPECT_EQ(page->openLiveDateTimeLabel()->text(), "本场直播时长: 01:02:03");
    EXPECT_EQ(page->anchorNameLabel()->text(), "主播小夏");
    EXPECT_EQ(page->watchNumLabel()->text(), "42");
    EXPECT_EQ(page->addFansLabel()->text(), "7");
    EXPECT_EQ(page->addPointLabel()->text(), "0");
    EXPECT_EQ(requestsFor("App.Seeding.Endshow")[0].parameter("showid"), "900200001");
    for (const auto& label : page->labels()) EXPECT_EQ(label->font(), ui::Font::named("DIN-Bold", 22));
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // alone.
    EXPECT_EQ(page->tipicLabel()->text().rfind("获得", 0), 0u);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(kits::FullscreenPopGesture::isInteractivePopDisabled(*page));
    EXPECT_EQ(navigation->delegate(), page);
}

TEST_F(AnchorTerLiveFinishVCTest, AFailedOrEmptyReplyLeavesOrZeroesTheNumbers) {
    struct Case {
        const char* name;
        AppServerReply reply;
        const char* fans;
        const char* points;
    };
    // A missing key, a null and the text "(null)" in a successful reply all become "0"; a failed
    // request leaves the placeholder, so the two outcomes stay distinguishable.
    const std::vector<Case> cases = {
        {"no favnum", AppServerReply::envelope(200, "", {{"point", "12"}}), "0", "12"},
        {"null and (null)", AppServerReply::envelope(200, "", {{"favnum", nullptr}, {"point", "(null)"}}), "0", "0"},
        {"failed", [] { AppServerReply busy; busy.status = 500; return busy; }(), AnchorTerLiveFinishVC::kLayoutNumberText,
         AnchorTerLiveFinishVC::kLayoutNumberText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.Seeding.Endshow", c.reply);
        auto page = showPage(1);
        EXPECT_EQ(page->addFansLabel()->text(), c.fans);
        EXPECT_EQ(page->addPointLabel()->text(), c.points);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(AnchorTerLiveFinishVCTest, QuitLeavesNothingOfTheShowAndAgainOpensANewForm) {
    auto page = showPage(5);
    ui::input::tap(page->againOpenLiveBtn());
    core::RunLoop::main().advance(1);
    auto again = std::dynamic_pointer_cast<AnchorTerVC>(navigation->topViewController());
    ASSERT_TRUE(again);
    EXPECT_EQ(navigation->viewControllers().size(), 4u);
    // The form leaves the room view once a show starts, so finding it there means the new screen
    // is still pre-live.
    EXPECT_EQ(again->readyBeginView()->superview(), again->superView());
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);

    ui::input::tap(page->submitQuitBtn());
    core::RunLoop::main().advance(1);
    // Three screens were left after the pop; going back just one would leave two.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

}  // namespace vyx::anchor_ter_live_finish_vc_test_cpp
