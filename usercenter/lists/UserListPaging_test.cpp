/*
 * Runs five user list screens through the same two steps, a first load and a load-more, against a
 * server that sends far more users than a page holds. Each table entry pairs a service with the
 * screen to open and the reply to give, and its `paged` flag picks what must hold after the
 * load-more. `answered` is the barrier between a step and its checks: rows are read only after it
 * succeeds. The guard screen has accessors of its own, so two helpers hide that difference from
 * the test.
 */
#include "usercenter/lists/UserListPaging.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "platform/kits/RefreshFooter.h"
#include "testing/UserListsTest.h"
#include "usercenter/lists/UserActionAdminListVC.h"
#include "usercenter/lists/UserActionBlackUserVC.h"
#include "usercenter/lists/UserActionFansVC.h"
#include "usercenter/lists/UserActionFocusVC.h"
#include "usercenter/lists/UserActionGuardVC.h"

namespace vyx::user_list_paging_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

// A server that answers far more users than a page: 500 to every page of a paged list, the
// whole thousand to a whole-list load.
constexpr std::size_t kServersPage = 500;
// Expected ids are read back from the generated users, so no check depends on this number.
constexpr int kFirstUser = 40000;

// The request decides which slice goes out: with 500 to a page, the second page starts at index
// 500.
AppServerReply pagedReply(const core::Json& users, const RecordedRequest& request) {
    return devserver::PagedLists::pageOfSize(users, request, kServersPage);
}
// Ignores the request, so a load-more gets the same thousand users again.
AppServerReply adminsReply(const core::Json& users, const RecordedRequest&) {
    return AppServerReply::envelope(200, "", {{"list", users}});
}
AppServerReply blacklistReply(const core::Json& users, const RecordedRequest&) {
    return AppServerReply::envelope(200, "", {{"status", 1}, {"list", users}});
}

struct UserList {
    const char* service;
    std::function<std::shared_ptr<BasisVC>()> make;
    std::function<AppServerReply(const core::Json& users, const RecordedRequest& request)> answer;
    // A load-more asks for the next page, rather than the whole list again.
    bool paged;
};

// The rows and the table of a user list, whichever screen shows it.
const UserListModel::Users& rowsOf(BasisVC& screen) {
    // The pointer cast gives null for other screens, which then go through the reference cast; a
    // screen of neither kind throws std::bad_cast there and fails the test.
    if (auto guards = dynamic_cast<UserActionGuardVC*>(&screen)) return guards->guardContents();
    return dynamic_cast<UserActionUserListVC&>(screen).userListContents();
}
ui::TableView& tableOf(BasisVC& screen) {
    if (auto guards = dynamic_cast<UserActionGuardVC*>(&screen)) return *guards->guardTable();
    return *dynamic_cast<UserActionUserListVC&>(screen).userListTable();
}

class UserListPageTest : public vyx::testing::UserListsTest {
protected:
    // Until the service has been asked `count` times and every reply is in.
    bool answered(const std::string& service, std::size_t count) {
        // The count must match exactly, so a surplus request fails the wait. Replies are awaited
        // second because a request is recorded before its reply has reached the screen.
        return waitFor([&] { return requestsFor(service).size() == count; }) && waitForEveryReply();
    }
};

TEST_F(UserListPageTest, AReplyFarLongerThanAPageShowsOnePageAndALoadMoreAddsOnlyOneMore) {
    const std::vector<UserList> screens = {
        {"App.User.Followme", [] { return UserActionFansVC::create(); }, pagedReply, true},
        {"App.User.Follow", [] { return UserActionFocusVC::create(); }, pagedReply, true},
        {"App.User.Guard", [] { return UserActionGuardVC::create(); }, pagedReply, true},
        {"App.Seeding.Adminlist", [] { return UserActionAdminListVC::create(); }, adminsReply, false},
        {"App.Seeding.Blacklist", [] { return UserActionBlackUserVC::create(); }, blacklistReply, false},
    };
    // Two full server pages, so the second reply is also longer than a page of the screen.
    const core::Json users = lists->users(kFirstUser, 2 * kServersPage);
    const auto idAt = [&](std::size_t at) { return users[at]["userid"].get<std::string>(); };
    for (const auto& list : screens) {
        SCOPED_TRACE(list.service);
        server_->setHandler(list.service, [&](const RecordedRequest& r) { return list.answer(users, r); });
        auto screen = openList(list.make());
        ASSERT_TRUE(answered(list.service, 1));
        // A reference to the screen's own rows, so the checks after the load-more see the new
        // contents.
        const auto& rows = rowsOf(*screen);
        ASSERT_EQ(rows.size(), 20u);
        EXPECT_EQ(rows.back()->userid, idAt(19));
        EXPECT_EQ(tableOf(*screen).numberOfRowsInSection(0), 20);

        kits::RefreshFooter::of(tableOf(*screen))->simulateScrollToEnd();
        ASSERT_TRUE(answered(list.service, 2));
        if (list.paged) {
            ASSERT_EQ(rows.size(), 40u);
            // The screen keeps 20 of each 500: row 20 is user 500, not user 20, and the last row
            // is user 519.
            EXPECT_EQ(rows[20]->userid, idAt(kServersPage)) << "the server's second page starts the second page";
            EXPECT_EQ(rows.back()->userid, idAt(kServersPage + 19));
        } else {
            ASSERT_EQ(rows.size(), 20u) << "a whole list loads its first page again";
            EXPECT_EQ(rows.back()->userid, idAt(19));
        }
        // The table must have been reloaded too, not only the rows behind it.
        EXPECT_EQ(tableOf(*screen).numberOfRowsInSection(0), static_cast<int>(rows.size()));
    }
}

}  // namespace vyx::user_list_paging_test
