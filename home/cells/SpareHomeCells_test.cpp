/*
 * Checks the recommend cell, the row that holds such cells and the followed-anchors section
 * header, without the screens that would host them. The follow tests go through the whole path,
 * from the tap to a request answered by the test server and back to the tip, record and button.
 * Replies arrive through the main run loop, so those tests run it until a condition holds before
 * they check results. The other tests call the views directly and need no waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/cells/HomePageHotRecommendItem.h"
#include "home/cells/RecommendAnchorItem.h"
#include "home/views/HomePageFocusHeaderReusableView.h"
#include "platform/core/RunLoop.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"

namespace vyx::spare_home_cells_test {

using devserver::AppServerReply;

// The user id and nickname are the same in each record; tests vary just the viewer count and the
// followed flag, and tell two records apart by pointer.
std::shared_ptr<HomePage_HotModel> anchor(const std::string& viewers, bool followed) {
    auto record = std::make_shared<HomePage_HotModel>();
    record->userid = "10021";
    record->nickname = "夜莺2";
    record->viewernum = viewers;
    record->islove = followed;
    return record;
}

class SpareHomeCellsTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        // Covers are requested through the shared loader, so it is replaced before a test creates
        // a cell.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
};

TEST_F(SpareHomeCellsTest, RecommendCellHidesTheFollowButtonOfAFollowedAnchorAndCountsNoViewersAsZero) {
    auto cell = std::make_shared<RecommendAnchorItem>(ui::Rect{0, 0, 120, 150});
    cell->parseEntity(anchor("", true));
    EXPECT_TRUE(cell->focusBtn()->isHidden());
    EXPECT_EQ(cell->focusNumLabel()->text(), "0");
    EXPECT_EQ(cell->focusNumLabel()->font(), ui::Font::named("DIN-Bold", 14));
    // Fills the same cell a second time, to prove that the button comes back and the "0" is
    // replaced when a cell is reused.
    cell->parseEntity(anchor("37", false));
    EXPECT_FALSE(cell->focusBtn()->isHidden());
    EXPECT_EQ(cell->focusNumLabel()->text(), "37");
}

TEST_F(SpareHomeCellsTest, AFollowTakesButtonAndRecordFromTheServersAnswer) {
    struct Case {
        const char* what;
        AppServerReply reply;
        bool followed;
        std::string tip;
    };
    // Both answers arrive with code 200; only the inner status separates a follow from a refusal,
    // and the message becomes the tip in either case.
    const std::vector<Case> cases = {
        {"followed", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}}), true, "关注成功"},
        {"refused", AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "已关注过了"}}), false, "已关注过了"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A tip left from the previous case would satisfy the wait below at once, before this
        // case's answer had arrived.
        for (const auto& hud : huds()) hud->removeFromSuperview();
        answerWith("App.Live.Addfollow", c.reply);
        auto record = anchor("5", false);
        auto cell = std::make_shared<RecommendAnchorItem>(ui::Rect{0, 0, 120, 150});
        cell->parseEntity(record);
        cell->focusAnchorClicked();
        // The completion shows the tip and then updates the record and the button in the same
        // call, so all three can be checked after this wait.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tipText() != ""; }));
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(record->islove, c.followed);
        EXPECT_EQ(cell->focusBtn()->isHidden(), c.followed);
        // Filling the cell again from the same record shows that the answer was stored there and
        // not just on the button.
        cell->parseEntity(record);
        EXPECT_EQ(cell->focusBtn()->isHidden(), c.followed);
    }
}

TEST_F(SpareHomeCellsTest, TwoTapsOnARecommendCellsFollowSendOneFollow) {
    vyx::testing::ReplyGate follow;
    server_->setHandler("App.Live.Addfollow", [&follow](const devserver::RecordedRequest&) {
        // Holds the reply back, so the first follow is still unanswered when the second tap comes.
        follow.wait();
        return AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}});
    });
    auto record = anchor("5", false);
    auto cell = std::make_shared<RecommendAnchorItem>(ui::Rect{0, 0, 120, 150});
    cell->parseEntity(record);
    cell->focusAnchorClicked();
    cell->focusAnchorClicked();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor("App.Live.Addfollow").size() == 1; }));
    follow.open();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return record->islove; }));
    // The condition never holds, so this simply runs the loop for 0.3 seconds, giving an unwanted
    // second request time to show up. The result is ignored because running out of time is
    // expected.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(requestsFor("App.Live.Addfollow").size(), 1u);
}

TEST_F(SpareHomeCellsTest, RecommendRowListsItsAnchorsAndReportsTheChosenOne) {
    struct Chosen : HomePageHotRecommendItemDelegate {
        std::shared_ptr<HomePage_HotModel> model;
        void recommendItem(HomePageHotRecommendItem&, const std::shared_ptr<HomePage_HotModel>& chosen) override {
            model = chosen;
        }
    };
    auto chosen = std::make_shared<Chosen>();
    auto item = std::make_shared<HomePageHotRecommendItem>(ui::Rect{0, 0, 375, 150});
    item->setDelegate(chosen);
    auto list = std::make_shared<HotAnchorList>();
    list->anchors = {anchor("1", false), anchor("2", true)};
    item->parseEntity(list);
    EXPECT_EQ(item->recommendCollectionView()->numberOfItemsInSection(0), 2);
    // Calls the selection handler directly, as no real tap is involved; item 1 is chosen so that a
    // row which reported its first anchor regardless would fail.
    item->didSelectItemAtIndexPath(*item->recommendCollectionView(), ui::IndexPath::forItem(1, 0));
    EXPECT_EQ(chosen->model, list->anchors[1]);
    // A null entity empties the row, whereas the recommend cell keeps its contents when given one.
    item->parseEntity(nullptr);
    EXPECT_EQ(item->recommendCollectionView()->numberOfItemsInSection(0), 0);
}

TEST_F(SpareHomeCellsTest, FocusHeaderPictureFollowsTheSectionName) {
    struct Case {
        const char* name;
        std::string picture;  // "colors" for any random-colour placeholder
    };
    const std::vector<Case> cases = {
        {"你关注的主播正在直播", "inLive@3"}, {"已关注主播", "anchor_icon_follow"}, {"", "colors"}, {"别的", "colors"}};
    // One header serves all the cases, so each also checks that the picture of the case before is
    // replaced.
    auto header = std::make_shared<HomePageFocusHeaderReusableView>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        header->setSectionName(c.name);
        EXPECT_EQ(header->sectionNameLabel()->text(), c.name);
        // Stops the test here when there is no picture, because the next line dereferences it.
        ASSERT_TRUE(header->tipicImageV()->image());
        // Compares just the leading characters, as many as the expected name has, so "colors"
        // matches whichever random placeholder was picked.
        EXPECT_EQ(header->tipicImageV()->image()->name().substr(0, c.picture.size()), c.picture);
    }
}

}  // namespace vyx::spare_home_cells_test
