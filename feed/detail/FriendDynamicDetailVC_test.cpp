// The detail page of a post, opened from the all-users list on the devserver's feed (its
// first post has 40 comments, its third none) and from the video player.

#include "feed/detail/FriendDynamicDetailVC.h"

#include <gtest/gtest.h>

#include <atomic>

#include "feed/FeedServerTest.h"
#include "feed/comments/FriendDynamicDetailTableSectionHeaderView.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "feed/player/FriendDynamicPlayerVideoVC.h"
#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/BasisNavigationVC.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/core/Text.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationItem.h"
#include "testing/ReplyGate.h"

namespace vyx::friend_dynamic_detail_vc_test {

using devserver::AppServerReply;

// Sections of posts in the list, which shows one post per section.
constexpr int kFortyComments = 0;
constexpr int kNoComments = 2;
constexpr int kVideoSection = 7;

// Each test runs the real list and page against the local server. Progress is measured by the
// number of replies handled, so the figures passed to settle() are running totals for the test,
// not waits for a single reply.
class DetailTest : public vyx::testing::FeedServerTest {
protected:
    // The gate opens first: a server handler still waiting on it would otherwise be blocked while
    // the base class tears down.
    void TearDown() override {
        gate.open();
        FeedServerTest::TearDown();
    }

    // The list, then the detail page of its post at `section`, with its first comment page.
    void open(int section) {
        // Taken as a base so that open() also works when called again in one test, after other
        // replies have been counted.
        const int before = handledReplies;
        list = FriendDynamic_SystemVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(list);
        mainWindow()->setRootViewController(navigation);
        // The list's own reply must be in before the push, which needs a post at that section.
        settle(before + 1);
        list->pushFriendDynamicDetailVCWithSection(section);
        core::RunLoop::main().advance(1);
        detail = std::dynamic_pointer_cast<FriendDynamicDetailVC>(navigation->topViewController());
        // A failed ASSERT leaves only this helper, not the test that called it, so a test that
        // cannot go on without the page checks detail again.
        ASSERT_TRUE(detail);
        settle(before + 2);
    }

    // Asks the delegate method directly, so no drawing is needed; an empty string means the
    // section has no heading.
    std::string commentsHeading() {
        auto header = std::dynamic_pointer_cast<FriendDynamicDetailTableSectionHeaderView>(
            detail->viewForHeaderInSection(*detail->dynamicDetailTable(), 1));
        return header ? header->commentNumLabel()->text() : "";
    }
    bool noMoreData() const {
        return kits::RefreshFooter::of(*detail->dynamicDetailTable())->state() == kits::RefreshState::NoMoreData;
    }
    // Goes through the table's footer, so the handler set in dynamicDetailTable() is tested along
    // with loadNextPage.
    void loadMore() { kits::RefreshFooter::of(*detail->dynamicDetailTable())->simulateScrollToEnd(); }
    // Types and presses return as a user would, so the bar and its delegate call are part of what
    // is tested.
    void comment(const std::string& text) {
        const auto& field = detail->editCommentsView()->commentsTF();
        ui::input::typeText(field, text);
        ui::input::pressReturn(field);
    }
    // Returns a new footer at each call, because viewForFooterInSection creates one each time.
    std::shared_ptr<FriendDynamicTableSectionFooterView> footer() {
        return std::dynamic_pointer_cast<FriendDynamicTableSectionFooterView>(
            detail->viewForFooterInSection(*detail->dynamicDetailTable(), 0));
    }
    // Looks at the list's latest batch of section updates only, so it must be asked before
    // something else redraws the list.
    bool listRedrew(int section) const {
        const auto& updates = list->dynamicTable()->lastSectionUpdates();
        return !updates.empty() && updates.back().section == section;
    }

    // Closed from the start: handlers may wait on it at once, and a test that has opened it must
    // close it to hold replies again.
    testing::ReplyGate gate;
    std::shared_ptr<FriendDynamic_SystemVC> list;
    std::shared_ptr<BasisNavigationVC> navigation;
    std::shared_ptr<FriendDynamicDetailVC> detail;
};

// 25 comments fill a page, so more may follow; the next 15 are fewer than a page, which ends
// load-more at 40.
TEST_F(DetailTest, TheHeadingCountsLoadedCommentsAndAFullPageKeepsLoadMore) {
    open(kFortyComments);
    EXPECT_EQ(detail->commentContents().size(), 25u);
    EXPECT_EQ(commentsHeading(), "最新评论 (25)");
    EXPECT_FALSE(noMoreData());
    EXPECT_EQ(detail->heightForHeaderInSection(*detail->dynamicDetailTable(), 1), 44);

    loadMore();
    // The list, page 1 and page 2 make three replies.
    settle(3);
    EXPECT_EQ(commentsHeading(), "最新评论 (40)");
    EXPECT_EQ(detail->page(), 2);
    EXPECT_TRUE(noMoreData());
}

TEST_F(DetailTest, WithNoCommentsTheSectionHasNoRowsAndNoHeading) {
    open(kNoComments);
    auto& table = *detail->dynamicDetailTable();
    EXPECT_EQ(detail->numberOfRowsInSection(table, 1), 0);
    EXPECT_EQ(detail->viewForHeaderInSection(table, 1), nullptr);
    EXPECT_EQ(detail->heightForHeaderInSection(table, 1), 0);
    // Zero is less than a full page, so load-more is over without a second request.
    EXPECT_TRUE(noMoreData());
    EXPECT_EQ(detail->numberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(detail->heightForFooterInSection(table, 0), 62);
}

TEST_F(DetailTest, ACommentIsSentEncodedThenAnswersTheTappedCommentAndTheListBehindCountsIt) {
    open(kFortyComments);
    auto post = detail->dynamicModel();
    // List and page share one record, not two equal ones. That is why the count raised on the page
    // is right in the list as well.
    EXPECT_EQ(post, list->dynamicContents()[kFortyComments]);
    comment("50% 好");
    settle(4);  // the add, then page 1 again
    auto sent = requestsFor("App.Live.Adddynamicsay");
    ASSERT_EQ(sent.size(), 1u);
    // The percent sign becomes %25, the space %20, and the character its three UTF-8 bytes E5 A5
    // BD.
    EXPECT_EQ(sent[0].parameter("cont"), "50%25%20%E5%A5%BD");
    // No comment was tapped, so the message answers nobody and carries 0.
    EXPECT_EQ(sent[0].parameter("touser"), "0");
    EXPECT_EQ(sent[0].parameter("photouserid"), post->userid);
    EXPECT_EQ(detail->editCommentsView()->commentsTF()->text(), "");
    // 40 + 1, added on the record by the page itself; the reload that follows asks for comments
    // only.
    EXPECT_EQ(post->commentcount, "41");
    EXPECT_TRUE(listRedrew(kFortyComments));
    EXPECT_EQ(detail->page(), 1);
    ASSERT_EQ(detail->commentContents().size(), 25u);
    EXPECT_EQ(detail->commentContents()[0]->displayedContent(), "50% 好");

    const auto tapped = detail->commentContents()[3];
    detail->didSelectRowAtIndexPath(*detail->dynamicDetailTable(), {1, 3});
    EXPECT_EQ(detail->editCommentsView()->commentsTF()->placeholder(), "回复 " + tapped->nickname + " : ");
    EXPECT_TRUE(detail->editCommentsView()->commentsTF()->isFirstResponder());
    // Sent twice to show that the tapped user stays the recipient after a message has gone out.
    // Each round adds two replies, the add and page 1, so the totals are 6 and 8.
    for (int i = 0; i < 2; ++i) {
        comment("好");
        settle(6 + 2 * i);
    }
    sent = requestsFor("App.Live.Adddynamicsay");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].parameter("touser"), tapped->userid);
    EXPECT_EQ(sent[2].parameter("touser"), tapped->userid);
}

TEST_F(DetailTest, ARefusedCommentKeepsItsTextAndTheCount) {
    open(kFortyComments);
    answerWith("App.Live.Adddynamicsay", AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "评论失败"}}));
    comment("你好");
    // The third reply is the refusal. No page 1 follows it, which the single comment request below
    // confirms.
    settle(3);
    EXPECT_EQ(detail->editCommentsView()->commentsTF()->text(), "你好");
    EXPECT_EQ(detail->dynamicModel()->commentcount, "40");
    EXPECT_EQ(requestsFor("App.Live.Dynamicsay").size(), 1u);
}

TEST_F(DetailTest, ACommentAddedWhileALoadMoreIsHeldEndsWithTheFirstPageAlone) {
    open(kFortyComments);
    // Page 2 is held until the comment's page 1 has come back.
    server_->setHandler("App.Live.Dynamicsay", [this](const devserver::RecordedRequest& request) {
        // Page 2 waits at the gate while page 1 passes, which turns the order of the two replies
        // round.
        const bool second = request.parameter("page") == "2";
        if (second) gate.wait();
        core::Json list = core::Json::array();
        for (int i = 0; i < (second ? 15 : 25); ++i) {
            // The prefix tells the page each row came from, since a count alone would not show a
            // mix of pages.
            list.push_back({{"userid", "10230"}, {"cont", (second ? "p2-" : "p1-") + std::to_string(i)}});
        }
        return AppServerReply::envelope(200, "", {{"list", list}});
    });
    loadMore();
    comment("新评论");
    settle(4);  // the add and the new page 1
    gate.open();
    settle(5);  // the held page 2, dropped
    // If the late page 2 were merged, page() would already be 1 again, so its 15 rows would
    // replace the 25 just shown. Both the count and the prefix would reveal that.
    ASSERT_EQ(detail->commentContents().size(), 25u);
    for (const auto& kept : detail->commentContents()) EXPECT_EQ(kept->cont.rfind("p1-", 0), 0u) << kept->cont;
    EXPECT_EQ(commentsHeading(), "最新评论 (25)");
}

TEST_F(DetailTest, ALoadMoreWhileTheFirstPageReloadsAsksNothingAndTheFirstPageShows) {
    // Page 1 is held while `hold` is set; page 2 answers at once.
    std::atomic<bool> hold = false;
    // The handler reads hold while the test writes it, hence the atomic.
    server_->setHandler("App.Live.Dynamicsay", [this, &hold](const devserver::RecordedRequest& request) {
        const bool second = request.parameter("page") == "2";
        if (!second && hold) gate.wait();
        core::Json list = core::Json::array();
        for (int i = 0; i < (second ? 15 : 25); ++i) {
            list.push_back({{"userid", "10230"}, {"cont", (second ? "p2-" : "p1-") + std::to_string(i)}});
        }
        return AppServerReply::envelope(200, "", {{"list", list}});
    });
    // The two ways to ask page 1 again. They differ in how many replies come before that request
    // leaves: none for a pull-down, one for a comment, whose add must be answered first.
    struct Case {
        const char* what;
        std::function<void()> reload;
        int repliesFirst;  // the replies before page 1 is asked again
    };
    const std::vector<Case> cases = {
        {"a pull-down", [this] { kits::RefreshHeader::of(*detail->dynamicDetailTable())->simulatePull(); }, 0},
        {"a comment posted", [this] { comment("新评论"); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets page 1 through while open() waits for it; holding it there would stall the test
        // before the case begins.
        hold = false;
        // The round before left the gate open.
        gate.close();
        open(kFortyComments);
        hold = true;
        const int before = handledReplies;
        c.reload();
        // After this the held page 1 has been asked for, so newestLoad_ is running when loadMore()
        // comes.
        settle(before + c.repliesFirst);
        // Refused at once. Had it been sent, page 2 would be answered without delay and would show
        // up among the requests checked below.
        loadMore();
        gate.open();
        settle(before + c.repliesFirst + 1);
        ASSERT_EQ(detail->commentContents().size(), 25u);
        for (const auto& kept : detail->commentContents()) EXPECT_EQ(kept->cont.rfind("p1-", 0), 0u) << kept->cont;
        for (const auto& request : requestsFor("App.Live.Dynamicsay")) EXPECT_EQ(request.parameter("page"), "1");
    }
}

TEST_F(DetailTest, ACommentAnsweredAfterThePageClosedStillCountsInTheList) {
    open(kFortyComments);
    auto post = detail->dynamicModel();
    server_->setHandler("App.Live.Adddynamicsay", [this](const devserver::RecordedRequest&) {
        gate.wait();
        return AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "评论成功"}});
    });
    comment("再见");
    // The request must have reached the server before the page closes, or the test would not cover
    // a reply that comes afterwards.
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Live.Adddynamicsay").size() == 1; }));
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);
    std::weak_ptr<FriendDynamicDetailVC> closed = detail;
    // Gives up the test's own reference, so the check below shows that the pending request does
    // not keep the page alive.
    detail.reset();
    ASSERT_TRUE(closed.expired());
    const int before = handledReplies;
    gate.open();
    settle(before + 1);
    // The record and the list are updated by the reply handler on its own, from the post, opener
    // and section it captured when sending.
    EXPECT_EQ(post->commentcount, "41");
    EXPECT_TRUE(listRedrew(kFortyComments));
    EXPECT_EQ(requestsFor("App.Live.Dynamicsay").size(), 1u);  // no page for a page that is gone
}

TEST_F(DetailTest, AHugeReplyShowsOnePageOfComments) {
    core::Json comments = core::Json::array();
    for (int i = 0; i < 50000; ++i) comments.push_back({{"userid", "10230"}, {"cont", "c" + std::to_string(i)}});
    answerWith("App.Live.Dynamicsay", AppServerReply::envelope(200, "", {{"list", comments}}));
    open(kFortyComments);
    EXPECT_EQ(detail->commentContents().size(), 25u);
    // Rows c0 to c24 are kept, so a reply of 50000 is cut to its first 25. That is still a full
    // page, and load-more stays available.
    EXPECT_EQ(detail->commentContents().back()->cont, "c24");
    EXPECT_EQ(detail->dynamicDetailTable()->numberOfRowsInSection(1), 25);
    EXPECT_EQ(commentsHeading(), "最新评论 (25)");
    EXPECT_FALSE(noMoreData());
}

// Which entry to expect is worked out from the post's user id, so the same steps serve the user's
// own posts and those of others.
TEST_F(DetailTest, TheMoreMenuOffersDeleteOnlyForOwnPostsAndThePageStays) {
    for (int section : {0, 1}) {
        SCOPED_TRACE(section);
        open(section);
        ASSERT_TRUE(detail);
        detail->moreClicked();
        auto sheet = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
        ASSERT_TRUE(sheet);
        const bool own = detail->dynamicModel()->userid == "10086";
        // The entry under test is the second action, matching the index 1 that moreClicked acts
        // on.
        ASSERT_EQ(sheet->actions().size(), 2u);
        EXPECT_EQ(sheet->actions()[1]->title(), own ? "删除" : "举报");
        sheet->pressActionWithTitle(own ? "删除" : "举报");
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !tipText().empty(); }));
        if (own) {
            EXPECT_EQ(tipText(), "删除成功");
        }
        EXPECT_EQ(navigation->topViewController(), detail);
        // Gives the message time to go away. The next round waits for any text at all and could
        // otherwise be satisfied by the old one.
        core::RunLoop::main().advance(2);
    }
}

TEST_F(DetailTest, ALikeTellsTheOpenerAndAFollowOnlySetsTheFlag) {
    // Stands in for the list and records each call, so the number of calls can be checked as well
    // as what they carry.
    struct Opener : FriendDynamicProtocol {
        void reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) override {
            told.emplace_back(section, post);
        }
        std::vector<std::pair<int64_t, std::shared_ptr<DynamicContentModel>>> told;
    };
    open(1);
    auto opener = std::make_shared<Opener>();
    detail->setDelegate(opener);
    auto post = detail->dynamicModel();
    const auto likes = core::text::integerValue(post->zancount);
    footer()->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    settle(3);
    EXPECT_TRUE(post->is_zan);
    EXPECT_EQ(core::text::integerValue(post->zancount), likes + 1);
    ASSERT_EQ(opener->told.size(), 1u);
    // The section is 1, the post's place in the list, and not the 0 it has on this page.
    EXPECT_EQ(opener->told[0].first, 1);
    EXPECT_EQ(opener->told[0].second, post);

    auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(
        detail->viewForHeaderInSection(*detail->dynamicDetailTable(), 0));
    // The button is hidden on this header, so the test calls the delegate method itself.
    EXPECT_TRUE(header->moreActionBtn()->isHidden());
    detail->headerViewWithClickedMoreInIndexPath(*header, 0);
    settle(4);
    EXPECT_TRUE(post->isfav);
    // Still the one call from the like: the follow changed the record without telling the opener.
    EXPECT_EQ(opener->told.size(), 1u);
}

TEST_F(DetailTest, ADoubleTapOnFollowSendsOneFollowAndATapAfterItsAnswerSendsAgain) {
    open(1);
    server_->setHandler("App.Live.Addfollow", [&](const devserver::RecordedRequest&) {
        gate.wait();
        return devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}});
    });
    auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(
        detail->viewForHeaderInSection(*detail->dynamicDetailTable(), 0));
    detail->headerViewWithClickedMoreInIndexPath(*header, 0);
    // The first follow is held at the gate, so following_ is still set and this tap sends nothing.
    detail->headerViewWithClickedMoreInIndexPath(*header, 0);
    ASSERT_TRUE(waitFor([&] { return !requestsFor("App.Live.Addfollow").empty(); }));
    AppServerTest::settle();  // a second follow would have been sent before this probe
    EXPECT_EQ(requestsFor("App.Live.Addfollow").size(), 1u);

    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_TRUE(detail->dynamicModel()->isfav);
    // The answer cleared following_, and follow() does not look at isfav, so the tap is sent
    // although the user is already followed.
    detail->headerViewWithClickedMoreInIndexPath(*header, 0);
    EXPECT_TRUE(waitFor([&] { return requestsFor("App.Live.Addfollow").size() == 2; }));
}

TEST_F(DetailTest, TheTitleShowsThePublisherPastOneHundredPointsAtTheEndOfADrag) {
    open(kFortyComments);
    const auto& title = detail->navigationView();
    EXPECT_TRUE(title->isHidden());
    // The name is filled in when the title is built, not when it is shown.
    EXPECT_EQ(detail->dynamicPublishNameLabel()->text(), detail->dynamicModel()->nickname);
    struct Case {
        double offset;
        bool hidden;
    };
    // The order matters, as each step starts from the state the last one left: 100 comes once
    // after 101, where the title stays shown, and once after 99, where it stays hidden.
    for (const auto& c : std::vector<Case>{{101, false}, {100, false}, {99, true}, {100, true}, {101, false}}) {
        ui::Point target{0, c.offset};
        detail->scrollViewWillEndDragging(*detail->dynamicDetailTable(), {}, target);
        EXPECT_EQ(title->isHidden(), c.hidden) << c.offset;
    }
}

TEST_F(DetailTest, APushedPageHasTheBackButtonTheKeyboardManagerWhileShownAndAVideoTapDoesNothing) {
    // Switched off first, so finding it on below is the page's doing.
    kits::KeyboardManager::sharedManager().setEnable(false);
    open(kVideoSection);
    EXPECT_TRUE(kits::KeyboardManager::sharedManager().enable());
    const auto& left = detail->navigationItem()->leftBarButtonItems();
    ASSERT_FALSE(left.empty());
    // Items without a button as their view are accepted; what must not appear is the closing
    // button of a presented page.
    for (const auto& item : left) {
        auto button = std::dynamic_pointer_cast<ui::Button>(item->customView());
        EXPECT_TRUE(!button || button->titleForState(ui::ControlState::Normal).value_or("") != " 完成 ");
    }
    // Nothing is presented here, so the dismissal has no effect and the page stays on top.
    detail->playTheVideoAtIndexPath({0, 0});
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->topViewController(), detail);

    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(kits::KeyboardManager::sharedManager().enable());
}

TEST_F(DetailTest, FromThePlayerTheVideoTapReturnsToItPlayingAndDoneCloses) {
    list = FriendDynamic_SystemVC::create();
    navigation = BasisNavigationVC::sharedInstanceRoot(list);
    mainWindow()->setRootViewController(navigation);
    settle(1);
    list->playTheVideoAtIndexPath({kVideoSection, 0});
    core::RunLoop::main().advance(1);
    auto player = std::dynamic_pointer_cast<FriendDynamicPlayerVideoVC>(navigation->topViewController());
    ASSERT_TRUE(player);
    // The player must have its video ready, or the check at the end that it is playing would
    // depend on loading time.
    ASSERT_TRUE(core::RunLoop::main().runUntil(
        [&] { return player->playerItem()->status() == kits::VideoPlayerItem::Status::ReadyToPlay; }));

    // The page is presented anew in each round and closed once by the video tap and once by the
    // button, with the same result expected.
    for (bool byVideo : {true, false}) {
        player->pushCommentVC();
        core::RunLoop::main().advance(1);
        auto presented = std::dynamic_pointer_cast<BasisNavigationVC>(player->presentedViewController());
        ASSERT_TRUE(presented);
        detail = std::dynamic_pointer_cast<FriendDynamicDetailVC>(presented->topViewController());
        const auto& left = detail->navigationItem()->leftBarButtonItems();
        // As root of its own stack the page has no back button, so the closing button is the only
        // item on the left.
        ASSERT_EQ(left.size(), 1u);
        auto done = std::dynamic_pointer_cast<ui::Button>(left[0]->customView());
        ASSERT_TRUE(done);
        EXPECT_EQ(done->titleForState(ui::ControlState::Normal).value_or(""), " 完成 ");
        if (byVideo) {
            detail->playTheVideoAtIndexPath({0, 0});
        } else {
            std::dynamic_pointer_cast<ui::Button>(left[0]->customView())
                ->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        }
        core::RunLoop::main().advance(1);
        EXPECT_EQ(player->presentedViewController(), nullptr);
        EXPECT_TRUE(player->player()->isPlaying());
    }
}

}  // namespace vyx::friend_dynamic_detail_vc_test
