/*
 * Exercises the shared paged list through the fans and follows screens, and once with no service
 * at all. A wrapper template counts every reply a list receives, and the tests wait on that
 * running total before looking at rows, footer or placeholder. Where the order of replies matters,
 * a gate on the server holds page 2 back while page 1 is answered. User ids run upwards from a
 * base number, so an id tells which page and position a row came from.
 */
#include "usercenter/lists/UserActionUserListVC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Input.h"
#include "testing/UserListsTest.h"
#include "usercenter/lists/UserActionFansVC.h"
#include "usercenter/lists/UserActionFocusVC.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::user_action_user_list_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using kits::RefreshState;

constexpr const char* kFans = "App.User.Followme";

// A list that counts the replies its queries got, dropped ones included, so a test knows
// when the network has said everything it was asked.
template <class List>
class Counted : public List {
public:
    int replies = 0;

protected:
    void queryPage(const std::string& service, int page, UserListModel::ListComplate reply) override {
        // The base class depends on the template parameter, so weakSelf has to be reached through
        // this, with the template keyword. The count rises just before the list handles the reply,
        // within the same callback.
        List::queryPage(service, page, [weak = this->template weakSelf<Counted>(), reply = std::move(reply)](auto users) {
            if (auto self = weak.lock()) ++self->replies;
            reply(users);
        });
    }
};

class PagedUserListTest : public vyx::testing::UserListsTest {
protected:
    template <class List>
    std::shared_ptr<Counted<List>> open() {
        auto list = openList(std::make_shared<Counted<List>>());
        // The first page has been applied when open returns, so later waits count from 1: the next
        // load is awaited with 2.
        waitForReplies(*list, 1);
        return list;
    }
    template <class List>
    void waitForReplies(const Counted<List>& list, int replies) {
        // On a timeout the assertion records a failure but returns only from this helper, so the
        // calling test carries on.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return list.replies >= replies; }));
    }
    static void pullDown(UserActionUserListVC& list) { kits::RefreshHeader::of(*list.userListTable())->simulatePull(); }
    static void loadMore(UserActionUserListVC& list) {
        kits::RefreshFooter::of(*list.userListTable())->simulateScrollToEnd();
    }
    static RefreshState footer(UserActionUserListVC& list) {
        return kits::RefreshFooter::of(*list.userListTable())->state();
    }
    static std::vector<std::string> ids(const UserActionUserListVC& list) {
        std::vector<std::string> found;
        for (const auto& user : list.userListContents()) found.push_back(user->userid);
        return found;
    }
    // Page 2 of the fans waits for the gate; page 1 fails when `failFirstPage`.
    void serveFans(bool failFirstPage) {
        // The 25 users are built once and captured by value, which gives a full page of 20 and
        // then a short one of 5. Calling serveFans again replaces this handler for the same
        // service.
        server_->setHandler(kFans, [this, failFirstPage, fans = lists->users(31000, 25)](const RecordedRequest& request) {
            if (request.parameter("page") == "2") gate.wait();
            if (failFirstPage && request.parameter("page") == "1") return AppServerReply::envelope(500, "加载失败");
            return devserver::PagedLists::page(fans, request);
        });
    }
};

TEST_F(PagedUserListTest, FansComeTwentyAPageUntilAShortPageEndsLoadMore) {
    auto fans = open<UserActionFansVC>();
    EXPECT_EQ(fans->navigationItem()->title(), "粉丝");
    EXPECT_EQ(fans->userListContents().size(), 20u);
    EXPECT_EQ(footer(*fans), RefreshState::Idle) << "a full page keeps load-more";

    loadMore(*fans);
    waitForReplies(*fans, 2);
    EXPECT_EQ(fans->userListContents().size(), 25u);
    // Ids begin at 31001, so index 20, the first row of page 2, is 31021.
    EXPECT_EQ(ids(*fans)[20], "31021") << "page 2 is appended";
    EXPECT_EQ(footer(*fans), RefreshState::NoMoreData);
    EXPECT_EQ(sent(kFans, "page"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(sent(kFans, "pagesize"), (std::vector<std::string>{"20", "20"}));

    pullDown(*fans);
    waitForReplies(*fans, 3);
    // The pull-down drops the 5 rows of page 2 as well, and a full page of 20 makes load-more
    // available again.
    EXPECT_EQ(fans->userListContents().size(), 20u) << "page 1 replaces the list";
    EXPECT_EQ(footer(*fans), RefreshState::Idle);
    EXPECT_FALSE(fans->emptyDataSet()->isShowing());

    auto follows = open<UserActionFocusVC>();
    EXPECT_EQ(follows->navigationItem()->title(), "关注");
    EXPECT_EQ(follows->userListContents().size(), 3u);
    // Three follows are fewer than 20, so the very first page already ends load-more.
    EXPECT_EQ(footer(*follows), RefreshState::NoMoreData);
    EXPECT_EQ(sent("App.User.Follow", "page"), (std::vector<std::string>{"1"}));
}

TEST_F(PagedUserListTest, APullDownWhileALoadMoreRunsShowsPageOneAloneWhateverAnswersLast) {
    // Closed before the load-more, so page 2 is still unanswered when the pull-down starts its own
    // load.
    gate.close();
    serveFans(false);
    auto fans = open<UserActionFansVC>();
    loadMore(*fans);
    pullDown(*fans);
    EXPECT_EQ(footer(*fans), RefreshState::Idle) << "the pull-down ends the load-more at once";
    // These two replies are both page 1, from the opening and from the pull-down; page 2 is still
    // waiting at the gate.
    waitForReplies(*fans, 2);
    EXPECT_EQ(fans->userListContents().size(), 20u);

    gate.open();
    // Waiting for the third reply proves that page 2 did arrive. Had it been applied, the list
    // would hold 25 rows.
    waitForReplies(*fans, 3);
    EXPECT_EQ(fans->userListContents().size(), 20u) << "the replaced page 2 is dropped";
    EXPECT_EQ(ids(*fans).front(), "31001");
    // The load-more and the pull-down travel on connections of their own, so the server may
    // see them in either order.
    auto pages = sent(kFans, "page");
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "1", "2"}));
}

TEST_F(PagedUserListTest, AFailedFirstPageEmptiesTheListAndShowsThePlaceholderOverTheVisibleList) {
    struct Case {
        double height;
        double offset, tableBottomGap;
    };
    for (const auto& c : std::vector<Case>{{667, -32, 0}, {812, -61, 34}}) {
        SCOPED_TRACE(c.height);
        useScreen(375, c.height, 3);
        serveFans(false);
        auto fans = open<UserActionFansVC>();
        fans->view()->layoutIfNeeded();
        EXPECT_EQ(fans->view()->bounds().size.height - fans->userListTable()->frame().maxY(), c.tableBottomGap);

        // Swapped in after the list has loaded its 20 rows, so the failure has something to empty.
        serveFans(true);
        pullDown(*fans);
        waitForReplies(*fans, 2);
        EXPECT_TRUE(fans->userListContents().empty());
        // The server's own message for the refused page is shown as a tip, while the placeholder
        // keeps its fixed title.
        EXPECT_EQ(tipText(), "加载失败");
        const auto& placeholder = fans->emptyDataSet();
        ASSERT_TRUE(placeholder->isShowing());
        EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");
        placeholder->layoutIfNeeded();
        // The distance between the two centres; a negative value means the content sits above the
        // middle of the placeholder.
        EXPECT_EQ(placeholder->contentView()->frame().midY() - placeholder->bounds().midY(), c.offset);
    }
}

TEST_F(PagedUserListTest, AListWithoutAServiceSendsNothingAndOnlyEndsTheRefresh) {
    // Opened without the counting helper, which would wait for a first reply that never comes.
    auto list = openList(UserActionUserListVC::create());
    pullDown(*list);
    // No load is running, so this passes the paging check and goes through initializeUserSource,
    // where the empty service ends the footer's animation.
    loadMore(*list);
    core::RunLoop::main().drain();
    EXPECT_TRUE(server_->requests().empty());
    EXPECT_FALSE(kits::RefreshHeader::of(*list->userListTable())->isRefreshing());
    EXPECT_NE(footer(*list), RefreshState::Refreshing);
    // The placeholder is up although no reply came, because building the interface already
    // refreshes it over the empty contents.
    EXPECT_TRUE(list->emptyDataSet()->isShowing());
}

TEST_F(PagedUserListTest, ARowOpensThatUsersPage) {
    auto fans = open<UserActionFansVC>();
    fans->view()->layoutIfNeeded();
    auto row = fans->userListTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0));
    ASSERT_TRUE(row);
    ui::input::tap(row);
    auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    // Row 2 is the third user, and ids start at 31001.
    EXPECT_EQ(page->uId(), "31003");
}

}  // namespace vyx::user_action_user_list_vc_test
