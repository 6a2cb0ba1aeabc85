/*
 * Checks the bar through its public face: which icons stand where, how the pill is sized and
 * titled, and what a tap reports. Each test builds a bar through makeBar, which attaches the
 * fixture's recording delegate, and reads the buttons back by tag. Expected edges are worked out
 * for a 375-point screen unless a test sets another.
 */
#include "liveroom/overlays/LiveRoomToolBarView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liveroom/controller/LiveRoomTer.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::live_room_tool_bar_view_test {

// Stands in for the room screen and records the calls, keeping the icon tags in tap order and a
// separate count for the pill.
class ToolTaps : public LiveRoomProtocol {
public:
    bool toolBarWithClickedToolDetailId(LiveRoomToolBarView&, int toolId) override {
        tools.push_back(toolId);
        return true;
    }
    bool toolBarWithOpenMessageBtn(LiveRoomToolBarView&, ui::Button&) override {
        ++pills;
        return true;
    }
    std::vector<int> tools;
    int pills = 0;
};

class ToolBarTest : public testing::AppTest {
protected:
    std::shared_ptr<LiveRoomToolBarView> makeBar(int terType, double width = 375) {
        // The height of 40 puts the 35-point pill at y = (40 - 35) / 2 = 2.5, the value the frame
        // checks expect.
        auto bar = LiveRoomToolBarView::initWithFrame({0, 627, width, 40}, terType);
        bar->setDelegate(taps);
        return bar;
    }

    // The icon buttons, by tag: their image and left edge.
    static std::vector<std::pair<std::string, double>> icons(const LiveRoomToolBarView& bar) {
        std::vector<std::pair<std::string, double>> out;
        // Six tags are probed, one more than the largest icon set, so a leftover button just past
        // the end would show up. Tags without a button are skipped.
        for (int tag = LiveRoomToolBarView::kFirstToolTag; tag < LiveRoomToolBarView::kFirstToolTag + 6; ++tag) {
            auto button = std::dynamic_pointer_cast<ui::Button>(const_cast<LiveRoomToolBarView&>(bar).viewWithTag(tag));
            if (button) out.emplace_back(button->imageForState(ui::ControlState::Normal)->name(), button->frame().minX());
        }
        return out;
    }

    std::shared_ptr<ToolTaps> taps = std::make_shared<ToolTaps>();
};

TEST_F(ToolBarTest, IconsRunRightToLeftByTheSideAndTheShopWithThePillBeforeThem) {
    using Icons = std::vector<std::pair<std::string, double>>;
    // Each left edge is 375 - 45 * (position + 1), so the fifth icon lands at 375 - 225 = 150.
    const Icons withShop = {{"liveRoom_icon_close", 330}, {"liveRoom_icon_share", 285}, {"liveRoom_icon_more", 240},
                            {"liveRoom_icon_store", 195}, {"liveRoom_icon_gift", 150}};
    const Icons withoutShop = {{"liveRoom_icon_close", 330}, {"liveRoom_icon_share", 285},
                               {"liveRoom_icon_more", 240}, {"liveRoom_icon_gift", 195}};
    auto audience = makeBar(kAudienceTer);
    EXPECT_EQ(icons(*audience), withoutShop) << "at creation";
    audience->addStore(true);
    EXPECT_EQ(icons(*audience), withShop);
    // The width is 375 - 20 - 5 * 45 = 130, so the pill ends at 140 and the gift starts at 150.
    EXPECT_EQ(audience->messageButton()->frame(), ui::Rect(10, 2.5, 130, 35)) << "ends 10 points left of the gift";
    audience->addStore(false);
    EXPECT_EQ(icons(*audience), withoutShop) << "no stray fifth button";
    // Four icons and one pill. The count also catches an old button that a lookup by tag would
    // miss because a newer one shares its tag.
    EXPECT_EQ(audience->subviews().size(), 5u);

    auto anchor = makeBar(kAnchorTer);
    EXPECT_EQ(icons(*anchor), (Icons{{"liveRoom_icon_close", 330}, {"liveRoom_icon_share", 285},
                                      {"liveRoom_icon_more", 240}}));
    // Three icons leave 375 - 20 - 135 = 220 points.
    EXPECT_EQ(anchor->messageButton()->frame(), ui::Rect(10, 2.5, 220, 35));
    anchor->addStore(true);
    EXPECT_EQ(icons(*anchor), withoutShop) << "the anchor side never gets the shop";
}

TEST_F(ToolBarTest, ThePillInvitesTheViewerShorterOnANarrowScreen) {
    struct Case {
        double width;
        const char* title;
    };
    for (const auto& c : std::vector<Case>{{375, "   对TA说点什么吧.."}, {320, "   说点什么.."}}) {
        // The screen must be set before the bar is built, since the title is chosen from the
        // screen width during the build.
        useScreen(c.width, 568, 2);
        // The bar is a temporary here; the returned shared pointer keeps the pill alive for the
        // checks.
        auto pill = makeBar(kAudienceTer, c.width)->messageButton();
        ASSERT_TRUE(pill);
        EXPECT_EQ(pill->titleForState(ui::ControlState::Normal), c.title);
        EXPECT_EQ(pill->tag(), LiveRoomToolBarView::kMessageButtonTag);
        EXPECT_EQ(pill->layer()->cornerRadius(), 17.5);
        EXPECT_EQ(pill->contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Left);
    }
}

TEST_F(ToolBarTest, TapsReportTheIconsTagAndThePill) {
    auto bar = makeBar(kAudienceTer);
    bar->addStore(true);
    // Tag 10005 exists only after addStore(true) and is the gift, as the store has taken 10004.
    ui::input::tap(bar->viewWithTag(10005));
    ui::input::tap(bar->viewWithTag(10001));
    ui::input::tap(bar->messageButton());
    // The order shows that each button reports its own tag, and the missing third entry that the
    // pill does not count as a tool.
    EXPECT_EQ(taps->tools, (std::vector<int>{10005, 10001}));
    EXPECT_EQ(taps->pills, 1);
}

}  // namespace vyx::live_room_tool_bar_view_test
