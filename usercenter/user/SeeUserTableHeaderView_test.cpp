/*
 * Tests the header on its own, without a page or a server. Each test feeds records or taps to a
 * fresh header and reads back texts, hidden states, frames and picture URLs. What the header
 * reports is collected as strings in a recording delegate, so a comparison checks the order and
 * number of the calls as well.
 */
#include "usercenter/user/SeeUserTableHeaderView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/SexAgeBadge.h"
#include "foundation/session/UserInfo.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::see_user_table_header_view_test {

// Records the fold-out and tab reports only. The other callbacks keep their empty defaults and
// leave no trace in `calls`.
class Delegate : public SeeUserTableHeaderViewDelegate {
public:
    void againSetHeaderView() override { calls.push_back("againSetHeaderView"); }
    void seeUserTableHeaderViewWithChangeUserContentIndex(SeeUserTableHeaderView&, int index) override {
        calls.push_back("tab " + std::to_string(index));
    }
    std::vector<std::string> calls;
};

// Logs in a viewer with the id 8000, which setUserModel() compares with a record's userid to
// decide whether the signature can be edited.
class SeeUserTableHeaderViewTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Set before the header is created, so its pictures use this loader from the start.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        UserInfo::insertLoginInfo({{"userid", "8000"}, {"nickname", "我"}}, 0);
        header = SeeUserTableHeaderView::create();
        header->setDelegate(delegate);
    }

    static std::shared_ptr<SeeUserModel> user(const core::Json& json) { return SeeUserModel::modelWithDictionary(json); }
    // A ranking whose entries have nothing but an avatar, in the order given.
    static RankListModel::RankList fans(std::vector<std::string> avatars) {
        RankListModel::RankList list;
        for (auto& avatar : avatars) list.push_back(RankListModel::modelWithDictionary({{"avatar", avatar}}));
        return list;
    }
    // The URLs of all the preview pictures, including those the last list did not reach.
    std::vector<std::string> fanPictures() const {
        std::vector<std::string> urls;
        for (const auto& picture : header->fansImageViews()) urls.push_back(picture->imageURL());
        return urls;
    }

    // The fixture has to own the delegate, because the header keeps only a weak pointer to it.
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<SeeUserTableHeaderView> header;
};

// A missing record, an empty one and one with unusable texts must look alike. The third has the
// userid 8001, so it is not the viewer's and the edit button stays hidden.
TEST_F(SeeUserTableHeaderViewTest, WithoutARecordEveryLineShowsItsFallback) {
    for (const auto& record : {std::shared_ptr<SeeUserModel>(), user(core::Json::object()),
                               user({{"province", "null"}, {"totalcost", ""}, {"gxqm", "(null)"}, {"userid", "8001"}})}) {
        header->setUserModel(record);
        EXPECT_EQ(header->userTipicLabel()->titleForState(ui::ControlState::Normal), " 火星 | 贡献值 0");
        EXPECT_EQ(header->userSayingLabel()->text(), "TA好像什么都没有说过..");
        EXPECT_EQ(header->userBrithdayLabel()->text(), "生日: 保密");
        EXPECT_EQ(header->userFeelingLabel()->text(), "情感状态: 保密");
        EXPECT_EQ(header->userCareerLabel()->text(), "职业: 保密");
        EXPECT_EQ(header->userNameLabel()->text(), "");
        // Compares pixels, so the two badges need not be the same image object.
        EXPECT_EQ(header->userSexImageV()->image()->pixels(), SexAgeBadge::getAddImageUserSex("0", "")->pixels())
            << "the female badge without an age";
        EXPECT_TRUE(header->editUserSayBtn()->isHidden());
        EXPECT_TRUE(header->inLiveingBtn()->isHidden());
    }
    // The contribution is given as a number here and must still come out as text.
    header->setUserModel(user({{"province", "杭州"}, {"totalcost", 1200}, {"birthday", "2000-01-01"}, {"userid", "8000"}}));
    EXPECT_EQ(header->userTipicLabel()->titleForState(ui::ControlState::Normal), " 杭州 | 贡献值 1200");
    EXPECT_EQ(header->userBrithdayLabel()->text(), "生日: 2000-01-01");
    EXPECT_FALSE(header->editUserSayBtn()->isHidden()) << "the viewer's own record";
}

// Both flags must be on. They are given as strings, numbers and booleans, and a null flag counts
// as off.
TEST_F(SeeUserTableHeaderViewTest, TheLiveBadgeShowsOnlyForAnAnchorOnAir) {
    struct Case {
        core::Json isachor, isshow;
        bool shown;
    };
    const std::vector<Case> cases = {{"1", "1", true}, {1, true, true}, {"1", "0", false}, {"0", "1", false}, {nullptr, nullptr, false}};
    for (const auto& c : cases) {
        header->setUserModel(user({{"isachor", c.isachor}, {"isshow", c.isshow}}));
        EXPECT_EQ(header->inLiveingBtn()->isHidden(), !c.shown) << c.isachor << " " << c.isshow;
    }
}

// The entry with only a title leaves no gap: b.png directly follows a.png. The empty list
// afterwards must clear the photos of the record before.
TEST_F(SeeUserTableHeaderViewTest, PhotosWithoutAPathAreSkipped) {
    header->setUserModel(user({{"show_list", {{{"path", "a.png"}}, {{"title", "x"}}, {{"path", "b.png"}}}}}));
    EXPECT_EQ(header->sycleScrollView()->imageURLStringsGroup(), (std::vector<std::string>{"a.png", "b.png"}));
    header->setUserModel(user({{"show_list", core::Json::array()}}));
    EXPECT_TRUE(header->sycleScrollView()->imageURLStringsGroup().empty());
}

// A shorter list overwrites only as many pictures as it has fans, so 2.png and 3.png remain after
// the list of one. A missing list and an empty one both hide the row.
TEST_F(SeeUserTableHeaderViewTest, TheFansPreviewFillsInRankOrderAndHidesWhenEmpty) {
    header->setFansRankContents(fans({"1.png", "2.png", "3.png"}));
    EXPECT_FALSE(header->fansView()->isHidden());
    EXPECT_EQ(fanPictures(), (std::vector<std::string>{"1.png", "2.png", "3.png"}));
    header->setFansRankContents(fans({"9.png"}));
    EXPECT_EQ(fanPictures(), (std::vector<std::string>{"9.png", "2.png", "3.png"})) << "only the first changes";
    for (const auto& gone : {std::optional<RankListModel::RankList>(), std::optional(fans({}))}) {
        header->setFansRankContents(gone);
        EXPECT_TRUE(header->fansView()->isHidden());
    }
}

// Folds out and back in, so that the second flip must restore each starting value. The differences
// agree: 280 - 215, 240 - 175 and 180 - 115 are all 65.
TEST_F(SeeUserTableHeaderViewTest, TheFoldOutAddsSixtyFiveAndMovesTheTitlesDown) {
    const double width = header->frame().width();
    const auto titlesY = [&] { return header->slideView()->frame().minY(); };
    EXPECT_EQ(header->frame().height(), width + 215);
    EXPECT_EQ(titlesY(), width + 175);
    EXPECT_EQ(header->userMessageView()->frame().height(), 115);

    header->openCloseMessageClicked();
    EXPECT_EQ(header->frame().height(), width + 280);
    EXPECT_EQ(titlesY(), width + 240);
    EXPECT_EQ(header->userMessageView()->frame().height(), 180);
    // The occupation is the lowest line: it starts at 144 and ends at 164.
    EXPECT_LT(header->userCareerLabel()->frame().maxY(), 180) << "the details show";

    header->openCloseMessageClicked();
    EXPECT_EQ(header->frame().height(), width + 215);
    EXPECT_EQ(titlesY(), width + 175);
    // The birthday line, the highest of the details, starts at 124, so the clipped view shows none
    // of them.
    EXPECT_GT(header->userBrithdayLabel()->frame().minY(), 115) << "the details are folded away";
    // One report for each flip.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"againSetHeaderView", "againSetHeaderView"}));
}

// The first tap is silent because the first title is selected from creation, and the third because
// it repeats the second. The last tap on the first title does report, as the selection had moved
// away.
TEST_F(SeeUserTableHeaderViewTest, ATabTapReportsItsIndexButTheSelectedTitleReportsNothing) {
    const auto& titles = header->slideView()->items();
    titles[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    titles[2]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    titles[2]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    titles[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"tab 2", "tab 0"}));
}

TEST_F(SeeUserTableHeaderViewTest, AStretchGrowsTheCoverAndMovesThePhotosEdgesByHalf) {
    useScreen(375, 667, 2);
    // Built again because the header takes its width from the screen at construction; the one from
    // SetUp() still has the earlier size.
    header = SeeUserTableHeaderView::create();
    header->setCoverImageVHeight(425);
    EXPECT_EQ(header->coverImageV()->frame().height(), 425);
    // The stretch is 425 - 375 = 50, so each side moves in by 25 and the photos are 325 wide.
    const auto photos = header->sycleScrollView()->frame();
    EXPECT_EQ(photos.height(), 425);
    EXPECT_EQ(photos.minX(), 25) << "the left edge 25 to the right of the cover's";
    EXPECT_EQ(photos.maxX(), 375 - 25) << "the right edge 25 to the left of the cover's";
}

}  // namespace vyx::see_user_table_header_view_test
