/*
 * Opens the online-user panel in a live audience room against canned server replies and checks the
 * rows, headers, requests and screens that follow. The fixture logs a viewer in, enters the
 * anchor's room and sets list sizes that tell the tabs apart, so a test can see from a size which
 * answer has arrived. Taps go straight to the panel's own methods. The run loop is then drained
 * for work that is already due, or advanced to let a slide finish, and several checks depend on
 * that difference.
 */
#include "liveroom/overlays/LiveRoomOnlineUserView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "home/rank/RankTableCell.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "testing/LiveRoomTest.h"
#include "testing/RoomWebPages.h"
#include "usercenter/user/SeeUserVC.h"
#include "usercenter/user/UserActionUserListTableCell.h"
#include "usercenter/user/UserNullCell.h"

namespace vyx::live_room_online_user_view_test_cpp {

using devserver::AppServerReply;

constexpr const char* kAnchor = "10086";

// An empty id list yields an empty array, not null, because the value starts as an array before
// the loop.
core::Json users(const std::vector<std::string>& ids) {
    core::Json list = core::Json::array();
    for (const auto& id : ids) list.push_back({{"userid", id}, {"nickname", "u" + id}});
    return list;
}

// The panel shows "guard" as section 0 and "guizhu" as section 1, so the argument order here is
// also the section order.
AppServerReply seats(const std::vector<std::string>& guards, const std::vector<std::string>& nobles) {
    return AppServerReply::envelope(200, "", {{"guard", users(guards)}, {"guizhu", users(nobles)}});
}

AppServerReply ranking(const std::vector<std::string>& ids) {
    return AppServerReply::envelope(200, "", {{"list", users(ids)}});
}

class OnlineUserPanelTest : public testing::LiveRoomTest {
protected:
    void SetUp() override {
        LiveRoomTest::SetUp();
        ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", kViewerUserId}, {"nickname", "观众"}}, 0));
        answerWith("App.Seeding.Guibing", seats({}, {"31", "32"}));
        // Three fans against two rich users: a size of 3 or 2 in userContents() shows which of the
        // two lists is held.
        answerWith("App.User.Pointlist", ranking({"41", "42", "43"}));
        // The viewer comes first, so row 0 of the rich list is the viewer's own row and row 1
        // belongs to somebody else.
        answerWith("App.User.Costlist", ranking({kViewerUserId, "20002"}));
        room = AudienceTerVC::create();
        room->setUserId(kAnchor);
        push(room);
        // Tests begin only once the anchor's data has arrived, since entering the room is
        // asynchronous.
        ASSERT_TRUE(waitFor([&] { return room->anchorInfoModel() != nullptr; }));
    }

    void TearDown() override {
        // The room is null if SetUp stopped early, for example at the login assertion.
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    const std::shared_ptr<LiveRoomOnlineUserView>& panel() { return room->onlineUserView(); }
    ui::TableView& table() { return *panel()->userTable(); }
    // Asks the panel itself for the cell, so a row can be checked whether or not the table has
    // laid it out.
    ui::TableViewCellPtr rowAt(int row, int section = 0) {
        return panel()->cellForRowAtIndexPath(table(), ui::IndexPath::forRow(row, section));
    }

    // Waits for the two nobles of the default reply, then gives the slide-in a second to end. A
    // failed assertion here leaves only this helper, not the calling test. When two nobles are
    // already held, the wait ends at once.
    void openOnSeats() {
        panel()->showOnlineUserView();
        ASSERT_TRUE(waitFor([&] { return panel()->gzContents().size() == 2; }));
        core::RunLoop::main().advance(1);
    }

    std::shared_ptr<AudienceTerVC> room;
};

TEST_F(OnlineUserPanelTest, NoGuardsShowOneEmptyRowAndEachNobleARow) {
    openOnSeats();
    ASSERT_EQ(panel()->numberOfSectionsInTableView(table()), 2);
    // An empty section still reports one row, the same count as a section with one guard. Only the
    // cell's type separates the two, which is why both cases check it.
    EXPECT_EQ(panel()->numberOfRowsInSection(table(), 0), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserNullCell>(rowAt(0, 0)));
    EXPECT_EQ(panel()->numberOfRowsInSection(table(), 1), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserActionUserListTableCell>(rowAt(1, 1)));
    EXPECT_EQ(panel()->heightForHeaderInSection(table(), 0), 34);
    EXPECT_EQ(panel()->heightForFooterInSection(table(), 1), 10);
    // The tap must do nothing: after a second, time enough for a slide-out, the popup helper still
    // holds the panel.
    panel()->didSelectRowAtIndexPath(table(), ui::IndexPath::forRow(0, 0));  // the empty row
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), panel());

    // The new reply swaps the sides, one guard and no nobles, so the wait can watch
    // guardContents() grow from 0 to 1.
    answerWith("App.Seeding.Guibing", seats({"33"}, {}));
    panel()->showOnlineUserView();
    ASSERT_TRUE(waitFor([&] { return panel()->guardContents().size() == 1; }));
    EXPECT_EQ(panel()->numberOfRowsInSection(table(), 0), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserActionUserListTableCell>(rowAt(0, 0)));
}

TEST_F(OnlineUserPanelTest, ATabShowsTheListHeldUntilItsOwnArrivesAndTheTabSurvivesClosing) {
    openOnSeats();
    panel()->onlineTypeClicked(LiveRoomOnlineUserView::kFansRankTab);
    ASSERT_TRUE(waitFor([&] { return panel()->userContents().size() == 3; }));
    panel()->onlineTypeClicked(LiveRoomOnlineUserView::kRichDayRankTab);
    EXPECT_EQ(panel()->kindType(), LiveRoomOnlineUserView::kRichDayRankTab);
    // Both ranking tabs draw from the same list, and a tab choice changes kindType() at once but
    // leaves that list alone. The three fans therefore stay until the two rich users replace them.
    ASSERT_EQ(panel()->numberOfRowsInSection(table(), 0), 3);  // still the fans
    auto first = std::dynamic_pointer_cast<RankTableCell>(rowAt(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rw(), 1);
    ASSERT_TRUE(waitFor([&] { return panel()->userContents().size() == 2; }));
    // The ranking tabs have no section header, against a height of 34 on the seats tab.
    EXPECT_EQ(panel()->heightForHeaderInSection(table(), 0), 0);

    // Choosing the current tab again must send nothing. The count is taken first and compared
    // after a drain, so a request that was merely queued would show up too.
    const size_t richAsked = requestsFor("App.User.Costlist").size();
    panel()->onlineTypeClicked(LiveRoomOnlineUserView::kRichDayRankTab);
    core::RunLoop::main().drain();
    EXPECT_EQ(requestsFor("App.User.Costlist").size(), richAsked);

    panel()->dismiss();
    core::RunLoop::main().advance(1);
    // Reopening keeps the rich tab and its two entries, yet exactly one more request goes out, and
    // it is for the seats.
    const size_t seatsAsked = requestsFor("App.Seeding.Guibing").size();
    panel()->showOnlineUserView();
    EXPECT_EQ(panel()->kindType(), LiveRoomOnlineUserView::kRichDayRankTab);
    EXPECT_EQ(panel()->userContents().size(), 2u);
    EXPECT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Guibing").size() == seatsAsked + 1; }));
}

TEST_F(OnlineUserPanelTest, ARowTapOpensTheCardAfterTheSlideOutAndOnesOwnRowOnesPage) {
    openOnSeats();
    panel()->onlineTypeClicked(LiveRoomOnlineUserView::kRichDayRankTab);
    ASSERT_TRUE(waitFor([&] { return panel()->userContents().size() == 2; }));
    panel()->didSelectRowAtIndexPath(table(), ui::IndexPath::forRow(1, 0));
    // Draining does not let the slide-out time pass, so a card request at this point would mean
    // that the panel had not waited. Advancing by kHideDuration then releases it.
    core::RunLoop::main().drain();
    EXPECT_TRUE(requestsFor("App.User.Userinfo").empty()) << "asked before the panel slid out";
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    ASSERT_TRUE(waitFor([&] { return room->userDetailMessageView()->userModel() != nullptr; }));
    EXPECT_EQ(room->userDetailMessageView()->userModel()->userid, "20002");
    room->userDetailMessageView()->dismiss();
    core::RunLoop::main().advance(1);

    panel()->showOnlineUserView();
    core::RunLoop::main().advance(1);
    // The viewer's own row leads to a pushed user page instead of the card.
    panel()->didSelectRowAtIndexPath(table(), ui::IndexPath::forRow(0, 0));
    core::RunLoop::main().advance(1);
    auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uId(), kViewerUserId);
}

TEST_F(OnlineUserPanelTest, TheHeaderButtonsOpenTheGuardAndNoblePagesOnceThePanelHasGone) {
    ASSERT_TRUE(testing::saveGuardAndNoblePages());
    const std::vector<std::string> pages = {"https://m.vyxlive.example/guard?uid=10086",
                                            "https://m.vyxlive.example/noble"};
    // The section number also picks the expected page: section 0 opens the guard page, which
    // carries the anchor's id 10086, and section 1 the noble page, which carries none.
    for (int section = 0; section < 2; ++section) {
        openOnSeats();
        auto header = panel()->viewForHeaderInSection(*panel()->userTable(), section);
        auto button = std::dynamic_pointer_cast<ui::Button>(header->subviews().back());
        ASSERT_TRUE(button);
        // On a 375-wide screen the button starts at 375 - 15 - 64 = 296 and ends 15 short of the
        // right edge.
        EXPECT_EQ(button->frame(), ui::Rect(375 - 15 - 64, 5, 64, 24));
        button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        // Directly after the tap the room is still on top; the page may be pushed only when the
        // panel has gone.
        EXPECT_EQ(navigation->topViewController(), room);
        core::RunLoop::main().advance(1);
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webURLString(), pages[section]);
        // Returns to the room so that the second round starts from the same screen as the first.
        navigation->popToViewController(room, false);
        core::RunLoop::main().advance(1);
    }
}

}  // namespace vyx::live_room_online_user_view_test_cpp
