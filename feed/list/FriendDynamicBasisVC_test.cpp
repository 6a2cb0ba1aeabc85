// The feed lists against the devserver's feed: paging, the find id, likes and deletions that
// act on their own posts.

#include "feed/list/FriendDynamicBasisVC.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "devserver/Feed.h"
#include "devserver/FeedVideos.h"
#include "feed/detail/FriendDynamicDetailVC.h"
#include "feed/list/FriendDynamicNotifications.h"
#include "feed/list/FriendDynamic_FocusVC.h"
#include "feed/player/FriendDynamicPlayerVideoVC.h"
#include "feed/views/FriendDynamicContentItem.h"
#include "feed/views/FriendDynamicTableCell.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "feed/list/UserActionDynamicVC.h"
#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/kits/PhotoBrowser.h"
#include "usercenter/user/SeeUserVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/RemoteImageLoader.h"
#include "devserver/PagedLists.h"
#include "feed/FeedServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"

namespace vyx::friend_dynamic_basis_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

// Opens a feed list in a real navigation stack and window against the test server, drives it by
// pulls and taps, and reads back its posts, its table and the recorded requests.
class FeedListTest : public vyx::testing::FeedServerTest {
protected:
    // The gate opens first: a server handler still waiting in it, as after a failed assertion,
    // would otherwise be stuck while the base class tears down.
    void TearDown() override {
        gate.open();
        FeedServerTest::TearDown();
    }

    // List is the concrete feed list under test. It is made root of the navigation and the window,
    // since taps push onto navigationController(), and the first load is waited for.
    template <class List>
    void open() {
        list = List::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(list);
        mainWindow()->setRootViewController(navigation);
        settle(1);
    }
    // An ASSERT in a helper leaves just the helper, so after a timeout the calling test goes on to
    // its own checks.
    void waitForTip() { ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !tipText().empty(); })); }
    void pullDown() { kits::RefreshHeader::of(*list->dynamicTable())->simulatePull(); }
    void pullUp() { kits::RefreshFooter::of(*list->dynamicTable())->simulateScrollToEnd(); }
    // Reads the state that merge sets through hideUp_pullRefresh and showUp_pullRefresh.
    bool noMoreData() const {
        return kits::RefreshFooter::of(*list->dynamicTable())->state() == kits::RefreshState::NoMoreData;
    }
    std::vector<std::string> photoids() const {
        std::vector<std::string> ids;
        for (const auto& post : list->dynamicContents()) ids.push_back(post->photoid);
        return ids;
    }
    // Footer views come into being during layout, so the table is laid out first. The result is
    // null when the table has no footer view for that section, so sections far off screen need a
    // scroll before.
    std::shared_ptr<FriendDynamicTableSectionFooterView> footer(int section) {
        list->dynamicTable()->layoutIfNeeded();
        return std::dynamic_pointer_cast<FriendDynamicTableSectionFooterView>(
            list->dynamicTable()->footerViewForSection(section));
    }

    // Held as the base type, so one set of helpers serves the system, followed and own-post lists.
    std::shared_ptr<FriendDynamicBasisVC> list;
    std::shared_ptr<BasisNavigationVC> navigation;
    // Holds a server handler in wait() until a test, or TearDown, calls open().
    vyx::testing::ReplyGate gate;
};

// The server has 45 posts, so the pages bring 20, 20 and 5. The first two are full and keep
// load-more; 5 is below the page size and ends it.
TEST_F(FeedListTest, PagesOfTwentyKeepLoadMoreAndAShortPageStopsIt) {
    open<FriendDynamic_SystemVC>();
    EXPECT_EQ(list->dynamicContents().size(), 20u);
    EXPECT_FALSE(noMoreData());
    // The earlier load has finished by now; loadNextPage would refuse a pull made while it was
    // still running.
    pullUp();
    settle(2);
    EXPECT_EQ(list->dynamicContents().size(), 40u);
    EXPECT_FALSE(noMoreData());
    pullUp();
    settle(3);
    EXPECT_EQ(list->dynamicContents().size(), 45u);
    EXPECT_TRUE(noMoreData());
    std::vector<std::string> pages;
    for (const auto& request : requestsFor("App.Live.Dynamic")) {
        pages.push_back(request.parameter("page").value_or("?"));
        EXPECT_EQ(request.parameter("pagesize"), "20");
        // The system list sets no find id, and the parameter has to be absent rather than present
        // and empty.
        EXPECT_FALSE(request.parameter("findid"));
    }
    // Each page is asked for once and in order, so no pull skipped or repeated a page.
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(list->dynamicTable()->numberOfSections(), 45);
}

// A refused page 1 reaches merge without posts: the count is 0, the list is cleared and load-more
// ends.
TEST_F(FeedListTest, AFailedFirstPageShowsTheTipAndEmptiesTheList) {
    answerWith("App.Live.Dynamic", AppServerReply::envelope(500, "服务器开小差了"));
    // The steps of open() are repeated here because this test waits for the error tip instead of a
    // loaded page.
    list = FriendDynamic_SystemVC::create();
    navigation = BasisNavigationVC::sharedInstanceRoot(list);
    mainWindow()->setRootViewController(navigation);
    waitForTip();
    EXPECT_EQ(tipText(), "服务器开小差了");
    EXPECT_TRUE(list->dynamicContents().empty());
    EXPECT_TRUE(noMoreData());
}

TEST_F(FeedListTest, TheFollowedListAsksForLoveOnEveryLoad) {
    open<FriendDynamic_FocusVC>();
    pullDown();
    settle(2);
    // Checks the first load as well as the pull-down, so a find id set for just one of them would
    // fail.
    for (const auto& request : requestsFor("App.Live.Dynamic")) EXPECT_EQ(request.parameter("findid"), "love");
    for (const auto& post : list->dynamicContents()) EXPECT_TRUE(post->userid == "10230" || post->userid == "10412");
}

// The page-2 reply arrives after the page-1 reply that replaced it. Were it merged, the list would
// hold 40 posts or begin with those of page 2.
TEST_F(FeedListTest, APullDownWhilePageTwoIsHeldEndsWithPageOneAlone) {
    open<FriendDynamic_SystemVC>();
    server_->setHandler("App.Live.Dynamic", [this](const RecordedRequest& request) {
        // Just page 2 is held, so the later request for page 1 can overtake it.
        if (request.parameter("page") == "2") gate.wait();
        return devserver::PagedLists::page(feed->postsFor("10086"), request);
    });
    pullUp();
    // The pull-down sets pages_ back to 1 and takes a newer load number while page 2 is still
    // waiting on the server.
    pullDown();
    settle(2);
    // Checked before the gate opens, so these 20 posts come from the pull-down with page 2 still
    // outstanding.
    EXPECT_EQ(list->dynamicContents().size(), 20u);
    gate.open();
    settle(3);
    EXPECT_EQ(list->dynamicContents().size(), 20u);
    // The count alone could hide a swap of one page for another; the first photoid shows it is
    // page 1.
    EXPECT_EQ(list->dynamicContents().front()->photoid, "5045");
}

TEST_F(FeedListTest, ALikeRaisesTheCountOnceAndARefusedRepeatChangesNothing) {
    open<FriendDynamic_SystemVC>();
    auto post = list->dynamicContents()[0];
    // zancount is text, so the expected value goes through a number: "7" would have to become "8".
    const std::string before = post->zancount;
    footer(0)->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return post->is_zan; }));
    const std::string after = std::to_string(std::stoi(before) + 1);
    EXPECT_EQ(post->zancount, after);
    // The footer is fetched again because the like's answer reloads the section, which may have
    // made a new view.
    EXPECT_TRUE(footer(0)->focusNumBtn()->isSelected());
    EXPECT_EQ(footer(0)->focusNumBtn()->currentTitle(), "  " + after);
    // A liked post's button still sends. The server refuses the repeat, and the count has to stay
    // at before + 1, not reach before + 2.
    footer(0)->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    settle(3);
    EXPECT_EQ(tipText(), "已经赞过了");
    EXPECT_EQ(post->zancount, after);
}

// What blocks a second like is a like still waiting for its answer, not the post being liked
// already.
TEST_F(FeedListTest, ADoubleTapOnLikeSendsOneLikeAndATapAfterItsAnswerSendsAgain) {
    open<FriendDynamic_SystemVC>();
    server_->setHandler("App.Live.Giveup", [&](const devserver::RecordedRequest&) {
        // The answer is held so that both taps surely fall within the wait for the first one.
        gate.wait();
        return devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "点赞成功"}});
    });
    auto post = list->dynamicContents()[0];
    footer(0)->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    footer(0)->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitFor([&] { return !requestsFor("App.Live.Giveup").empty(); }));
    AppServerTest::settle();  // a second like would have been sent before this probe
    // Asserted with the gate still closed: once the answer is in, another tap is allowed to send.
    EXPECT_EQ(requestsFor("App.Live.Giveup").size(), 1u);

    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_TRUE(post->is_zan);
    // The post is liked by now, yet the tap has to send a second request, which shows the block
    // ended with the answer.
    footer(0)->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(waitFor([&] { return requestsFor("App.Live.Giveup").size() == 2; }));
}

// Views keep the section they were made with, so after a deletion that number is off by one for
// those below. This test holds on to such a view and checks that it acts on its own post.
TEST_F(FeedListTest, DeletingTheSecondPostLeavesTheViewsBelowActingOnTheirOwnPosts) {
    open<UserActionDynamicVC>();
    // Three posts at least: one above the deletion, the deleted one and one that moves up.
    ASSERT_GE(list->dynamicContents().size(), 3u);
    auto second = list->dynamicContents()[1];
    auto third = list->dynamicContents()[2];
    list->dynamicTable()->layoutIfNeeded();
    auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(list->dynamicTable()->headerViewForSection(1));
    ASSERT_TRUE(header);
    // Made before the deletion, for section 2.
    list->dynamicTable()->scrollToRow(ui::IndexPath{2, 0}, ui::TableViewScrollPosition::Top, false);
    // Kept across the deletion on purpose; fetching it again later could give a view made with the
    // new section.
    auto thirdFooter = footer(2);
    ASSERT_TRUE(thirdFooter);
    // The header still carries the second post after the scroll, and the sheet acts on the
    // header's post.
    header->moreActionBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    auto sheet = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->pressActionWithTitle("删除"));
    // The deletion takes effect on the server's answer, so the test waits for the list to go from
    // 8 posts to 7.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return list->dynamicContents().size() == 7; }));
    // The very same object moved up, so the list was edited in place and not loaded again.
    EXPECT_EQ(list->dynamicContents()[1], third);
    ASSERT_FALSE(list->dynamicTable()->lastSectionUpdates().empty());
    // The table was told to delete section 1, where the second post stood, and did not merely
    // reload.
    EXPECT_EQ(list->dynamicTable()->lastSectionUpdates()[0].section, 1);
    // A section count that disagreed with the deletion would be expected to show up among the
    // table's errors.
    EXPECT_TRUE(list->dynamicTable()->errors().empty());

    // The old footer of the post now second likes that post.
    thirdFooter->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return third->is_zan; }));
    // The photoid sent tells the posts apart: going by the footer's old section 2 would have liked
    // the post below.
    EXPECT_EQ(requestsFor("App.Live.Giveup").back().parameter("photoid"), third->photoid);
    EXPECT_FALSE(second->is_zan);
    // And its time opens that post's page.
    thirdFooter->contentOtherMessageBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    core::RunLoop::main().advance(1);
    auto detail = std::dynamic_pointer_cast<FriendDynamicDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dynamicModel(), third);
    // The footer was made for section 2, but the page gets 1, the place sectionOf finds for the
    // post now.
    EXPECT_EQ(detail->contentSection(), 1);
}

TEST_F(FeedListTest, TheMoreSheetOffersDeleteOnlyForOwnPosts) {
    open<FriendDynamic_SystemVC>();
    list->dynamicTable()->layoutIfNeeded();
    // The title expected for each section is worked out from its post's userid, so the loop covers
    // whichever kind stands there.
    for (int section : {0, 1}) {
        auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(
            list->dynamicTable()->headerViewForSection(section));
        ASSERT_TRUE(header);
        header->moreActionBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        auto sheet = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
        ASSERT_TRUE(sheet);
        const bool own = list->dynamicContents()[std::size_t(section)]->userid == "10086";
        // Cancel and one action. The action sits at index 1, the index the list's handler answers
        // to.
        ASSERT_EQ(sheet->actions().size(), 2u);
        EXPECT_EQ(sheet->actions()[1]->title(), own ? "删除" : "举报") << section;
        // The sheet is closed before the next round, so that presentedViewController() there is
        // the new sheet and not this one.
        sheet->pressActionWithTitle("取消");
        core::RunLoop::main().drain();
    }
}

// Posts of the devserver's first page by kind (devserver/Feed.cpp): 0 text, 1 one photo,
// 2 two photos, 7 a video.
TEST_F(FeedListTest, TapsOnThePartsOfAPostOpenWhatTheyShould) {
    open<FriendDynamic_SystemVC>();
    auto& table = *list->dynamicTable();
    // Asks the list for a new header directly, so a post can be tapped without scrolling it into
    // view.
    auto header = [&](int section) {
        return std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(list->viewForHeaderInSection(table, section));
    };
    // This cell is outside the table, so it needs a frame and layout of its own before its grid
    // has items to tap.
    auto cell = [&](int section) {
        auto made = std::dynamic_pointer_cast<FriendDynamicTableCell>(list->cellForRowAtIndexPath(table, {section, 0}));
        made->setFrame({0, 0, 375, list->dynamicContents()[std::size_t(section)]->contentHeight()});
        made->layoutIfNeeded();
        made->contentCollectionView()->layoutIfNeeded();
        return made;
    };
    // Declared outside the case's lambda so that the cell outlives the tap and the browser can
    // still shrink back into it.
    std::shared_ptr<FriendDynamicTableCell> shownCell;
    auto footerOf = [&](int section) {
        return std::dynamic_pointer_cast<FriendDynamicTableSectionFooterView>(list->viewForFooterInSection(table, section));
    };
    // One tap and what must follow. opens is compared with className() unless it is one of the two
    // special words, and section picks the post whose data the result is checked against.
    struct Case {
        const char* what;
        std::function<void()> tap;
        std::string opens;  // the class on top, "browser" or "like"
        int section;        // the post it opens with
    };
    const std::vector<Case> cases = {
        {"the text of a playable video", [&] { header(7)->publishPeopleContentClicked(); }, "FriendDynamicPlayerVideoVC", 7},
        {"the text of a video without its address",
         [&] {
             // For this tap the video loses its address, as the server's post 15 has none.
             auto video = list->dynamicContents()[7];
             // The address is taken out for the one tap and put back after it, because later cases
             // use the same post 7 and expect the player.
             const std::string address = std::exchange(video->video_address, "");
             header(7)->publishPeopleContentClicked();
             video->video_address = address;
         },
         "FriendDynamicDetailVC", 7},
        {"the text of a photo post", [&] { header(2)->publishPeopleContentClicked(); }, "FriendDynamicDetailVC", 2},
        {"the avatar", [&] { header(2)->publishPeopleCoverClicked(); }, "SeeUserVC", 2},
        {"the grid background of photos", [&] { cell(2)->tapCollectionViewEvents(); }, "FriendDynamicDetailVC", 2},
        {"the grid background of a video", [&] { cell(7)->tapCollectionViewEvents(); }, "FriendDynamicPlayerVideoVC", 7},
        {"the video's cover", [&] {
             auto grid = cell(7);
             grid->didSelectItemAtIndexPath(*grid->contentCollectionView(), {0, 0});
         }, "FriendDynamicPlayerVideoVC", 7},
        {"the second photo", [&] {
             shownCell = cell(2);  // on screen, the table holds it while the browser shows
             shownCell->didSelectItemAtIndexPath(*shownCell->contentCollectionView(), {0, 1});
         }, "browser", 2},
        {"the time under a photo post", [&] { footerOf(2)->contentOtherMessageBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); },
         "FriendDynamicDetailVC", 2},
        {"the like button", [&] { footerOf(2)->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside); },
         "like", 2},
    };
    // The cases share one list, so each starts by popping whatever page the one before it pushed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        navigation->popToRootViewControllerAnimated(false);
        core::RunLoop::main().drain();
        // Taken before the tap, so the like case can ask for exactly one more request than there
        // was.
        const auto likes = requestsFor("App.Live.Giveup").size();
        c.tap();
        core::RunLoop::main().drain();
        // Read after the tap; no case changes the order of the list, so this is still the post
        // that was tapped.
        const auto post = list->dynamicContents()[std::size_t(c.section)];
        const auto top = navigation->topViewController();
        if (c.opens == "browser") {
            auto browser = kits::PhotoBrowser::showing();
            ASSERT_TRUE(browser);
            // The browser gets all the post's pictures, not just the tapped one, and opens at
            // index 1, the second.
            EXPECT_EQ(browser->urls(), post->imgs);
            EXPECT_EQ(browser->currentIndex(), 1);
            browser->close();
            // Closing has to find the thumbnail it came from, which is why the cell was kept in
            // shownCell.
            EXPECT_TRUE(browser->shrankInto());
        } else if (c.opens == "like") {
            // Its reply may be in already, so the request is what is waited for.
            ASSERT_TRUE(waitFor([&] { return requestsFor("App.Live.Giveup").size() > likes; }));
            EXPECT_EQ(requestsFor("App.Live.Giveup").size(), likes + 1);
            EXPECT_EQ(requestsFor("App.Live.Giveup").back().parameter("photoid"), post->photoid);
        } else {
            // The class is asserted before the casts below, which then choose the checks that fit
            // that page.
            ASSERT_EQ(top->className(), c.opens);
            if (auto player = std::dynamic_pointer_cast<FriendDynamicPlayerVideoVC>(top)) {
                EXPECT_EQ(player->dynamicModel(), post);
                EXPECT_EQ(player->contentSection(), c.section);
                // The page has to have the list as its delegate, or it could not tell the list
                // that the post changed.
                EXPECT_EQ(player->delegate(), list);
            } else if (auto detail = std::dynamic_pointer_cast<FriendDynamicDetailVC>(top)) {
                EXPECT_EQ(detail->dynamicModel(), post);
                EXPECT_EQ(detail->contentSection(), c.section);
            } else if (auto user = std::dynamic_pointer_cast<SeeUserVC>(top)) {
                EXPECT_EQ(user->uId(), post->userid);
            }
        }
    }
}

// Header and grid taps go through the delegate, while a photo is opened by the cell itself. With
// the delegate gone, the first must do nothing and the second must still work.
TEST_F(FeedListTest, WithoutADelegateOnlyPhotosOpen) {
    open<FriendDynamic_SystemVC>();
    auto& table = *list->dynamicTable();
    auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(list->viewForHeaderInSection(table, 7));
    // An empty weak_ptr stands for a list that is gone; locking it gives null.
    header->setDelegate({});
    header->publishPeopleContentClicked();
    header->publishPeopleCoverClicked();
    auto grid = std::dynamic_pointer_cast<FriendDynamicTableCell>(list->cellForRowAtIndexPath(table, {2, 0}));
    grid->setDelegate({}, {2, 0});
    grid->tapCollectionViewEvents();
    core::RunLoop::main().drain();
    // Checked after draining the run loop, so a push put off to the main queue would be seen too.
    EXPECT_EQ(navigation->topViewController(), list);
    grid->didSelectItemAtIndexPath(*grid->contentCollectionView(), {0, 0});
    ASSERT_TRUE(kits::PhotoBrowser::showing());
    kits::PhotoBrowser::showing()->close();
}

// Starts from page 2 and a scrolled table, so both the return to page 1 and the scroll to the top
// show.
TEST_F(FeedListTest, ANewPostBringsTheListBackToTheTopAndItsFirstPage) {
    open<FriendDynamic_SystemVC>();
    pullUp();
    settle(2);
    list->dynamicTable()->setContentOffset({0, 2000});
    // Sent through the default centre, so this also covers the observer set up in viewDidLoad.
    core::NotificationCenter::defaultCenter().post(kCreateNewDynamicSuccesss);
    settle(3);
    EXPECT_EQ(requestsFor("App.Live.Dynamic").back().parameter("page"), "1");
    // 40 posts were loaded, so 20 shows that the reply replaced the list; appending would give 60.
    EXPECT_EQ(list->dynamicContents().size(), 20u);
    // The scroll to the top is animated, so the clock has to move on before the offset is read.
    core::RunLoop::main().advance(1);
    // Minus a top inset of 0, from a start of 2000.
    EXPECT_EQ(list->dynamicTable()->contentOffset().y, 0);
}

TEST_F(FeedListTest, AVideoWhoseLengthIsHeldShowsZeroAndLeavesTheListScrolling) {
    // The movie's server goes silent: the duration read waits (off the main thread).
    server_->setFilePacing("feed-video-0.mp4", {1024, 0, std::size_t(0), false});
    open<FriendDynamic_SystemVC>();
    auto& table = *list->dynamicTable();
    // Post 7 is the video; it has to be scrolled in before the table has a cell for its row.
    table.scrollToRow({7, 0}, ui::TableViewScrollPosition::Top, false);
    auto cell = std::dynamic_pointer_cast<FriendDynamicTableCell>(table.cellForRowAtIndexPath({7, 0}));
    ASSERT_TRUE(cell);
    cell->contentCollectionView()->layoutIfNeeded();
    auto item = std::dynamic_pointer_cast<FriendDynamicContentItem>(cell->contentCollectionView()->visibleCells().at(0));
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->videoAboutView()->isHidden());
    // The label shows zeros while the length is unknown, rather than staying empty or waiting for
    // it.
    EXPECT_EQ(item->videoTimeCountLabel()->text(), "00:00");
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor("").size() >= 1; }));
    // The list goes on: scrolled to its end and back while the read waits.
    table.scrollToRow({19, 0}, ui::TableViewScrollPosition::Bottom, false);
    // Layout makes the cells for the new position, so the visible rows can be read straight after.
    table.layoutIfNeeded();
    EXPECT_EQ(table.indexPathsForVisibleRows().back().section, 19);
    table.scrollToRow({7, 0}, ui::TableViewScrollPosition::Top, false);
    // Still 0 at the end, so the length was not read meanwhile and the scrolling did happen during
    // the wait.
    EXPECT_EQ(list->dynamicContents()[7]->video_timeCount(), 0u);
}

// The server sends 20000 posts and 100000 pictures in the first. The list has to keep one page of
// 20 posts and nine pictures a post, whatever the reply holds.
TEST_F(FeedListTest, AHugeReplyShowsOnePageAndAPostAtMostNinePictures) {
    core::Json pictures = core::Json::array();
    for (int i = 0; i < 100000; ++i) pictures.push_back("https://img.example/" + std::to_string(i) + ".jpg");
    core::Json posts = core::Json::array();
    // The picture-laden post comes first, so it falls inside the page that is kept.
    posts.push_back({{"photoid", "0"}, {"title", "多图"}, {"imgs", pictures}, {"imgs_thumb", pictures}});
    for (int i = 1; i < 20000; ++i) posts.push_back({{"photoid", std::to_string(i)}, {"title", "第" + std::to_string(i) + "条"}});
    answerWith("App.Live.Dynamic", AppServerReply::envelope(200, "", {{"list", posts}}));
    open<FriendDynamic_SystemVC>();
    auto& table = *list->dynamicTable();
    EXPECT_EQ(photoids().size(), 20u);
    // Ids count from 0, so the twentieth post is "19": the first 20 are kept, in order.
    EXPECT_EQ(photoids().back(), "19");
    EXPECT_EQ(table.numberOfSections(), 20);
    EXPECT_FALSE(noMoreData());  // a full page: there may be more
    const auto& many = list->dynamicContents().front();
    EXPECT_EQ(many->imgs.size(), 9u);
    EXPECT_EQ(many->imgs_thumb.size(), 9u);
    // Names count from 0 too, so the ninth picture is 8.jpg and the cut keeps the front of the
    // list.
    EXPECT_EQ(many->imgs_thumb.back(), "https://img.example/8.jpg");
    EXPECT_EQ(list->heightForRowAtIndexPath(table, {0, 0}), 317);  // three rows of three
    auto cell = std::dynamic_pointer_cast<FriendDynamicTableCell>(list->cellForRowAtIndexPath(table, {0, 0}));
    // The grid's item count follows the trimmed pictures, in step with the row height above.
    EXPECT_EQ(cell->numberOfItemsInSection(*cell->contentCollectionView(), 0), 9);
}

// Video addresses a server may send that name no web address: none is opened, so no read
// can hold the background workers (a pipe's open waits for a writer for ever).
TEST_F(FeedListTest, VideoAddressesThatAreNotWebAddressesOpenNothingAndShowZero) {
    const auto movie = home() / "movie.mp4";
    // A playable movie lies behind two of the addresses, so a length of zero there means it was
    // not opened, not that it could not be read.
    writeFile(movie, devserver::FeedVideos::movie(125, 1));
    std::vector<std::string> addresses = {"/etc/hostname", movie.string(), "file://" + movie.string()};
    std::vector<std::filesystem::path> pipes;
    // Several pipes, because one blocked read could go unnoticed while other background workers
    // are free.
    for (int i = 0; i < 4; ++i) {
        pipes.push_back(home() / ("pipe" + std::to_string(i) + ".mp4"));
        ASSERT_EQ(mkfifo(pipes.back().c_str(), 0600), 0);
        // The addresses are then two plain paths, one file URL and four pipes, seven posts in all.
        addresses.push_back(pipes.back().string());
    }
    core::Json posts = core::Json::array();
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // Each post is a video with one picture, so its grid has a single item and that item shows
        // a length.
        posts.push_back({{"photoid", std::to_string(i)}, {"isvideo", "1"}, {"video_address", addresses[i]},
                         {"imgs", {"https://img.example/cover.jpg"}}, {"imgs_thumb", {"https://img.example/cover.jpg"}}});
    }
    answerWith("App.Live.Dynamic", AppServerReply::envelope(200, "", {{"list", posts}}));
    open<FriendDynamic_SystemVC>();
    auto& table = *list->dynamicTable();
    std::vector<std::shared_ptr<FriendDynamicContentItem>> items;
    // Building and laying out the cells makes the items that show a video's length, so any read
    // they would start has started before the probe below.
    for (int section = 0; section < table.numberOfSections(); ++section) {
        auto cell = std::dynamic_pointer_cast<FriendDynamicTableCell>(list->cellForRowAtIndexPath(table, {section, 0}));
        cell->setFrame({0, 0, 375, list->dynamicContents()[std::size_t(section)]->contentHeight()});
        cell->layoutIfNeeded();
        cell->contentCollectionView()->layoutIfNeeded();
        items.push_back(std::dynamic_pointer_cast<FriendDynamicContentItem>(cell->contentCollectionView()->visibleCells().at(0)));
    }
    std::atomic<bool> ran = false;
    // A probe: this block can run within the time below only if a background worker is free.
    core::globalQueue().async([&ran] { ran = true; });
    // EXPECT and not ASSERT, so that a failure still goes on to the end, where pipes left waiting
    // are released.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return ran.load(); }, 0.1));
    std::size_t answered = 0;
    for (const auto& post : list->dynamicContents()) {
        // Asks for each length outright, so an answer of zero is checked as well as the label's
        // text. The callback holds the post, which the failure message reads.
        post->video_timeCount([&answered, post](uint64_t seconds) {
            ++answered;
            EXPECT_EQ(seconds, 0u) << post->video_address;
        });
    }
    // Every address has to be answered: a refused one must still call back with zero and not stay
    // silent.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answered == addresses.size(); }, 2));
    for (const auto& item : items) EXPECT_EQ(item->videoTimeCountLabel()->text(), "00:00");
    // Were a pipe opened, its reader would wait for ever: a writer's open and close lets it go.
    for (const auto& pipe : pipes) {
        // Without O_NONBLOCK this open would itself wait for a reader. With it, a pipe that nobody
        // reads fails at once with -1, and there is nothing to close.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    // Asserted after the pipes are let go, so a failed probe stops the test here without leaving
    // readers stuck.
    ASSERT_TRUE(ran.load());
}

}  // namespace vyx::friend_dynamic_basis_vc_test
