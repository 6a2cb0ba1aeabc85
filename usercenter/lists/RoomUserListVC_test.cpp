/*
 * Tests the shared behaviour of the room lists through its two concrete screens, admins and
 * blacklist, against a development server. open shows a screen wrapped in Counted and waits for
 * its first rows; confirmRemoval taps a row and accepts the sheet; waitForRemovals then waits
 * until the reply has been handled. Tests replace the server's answers between these steps, and
 * one holds a removal back with a gate while the list reloads. The expected ids show which rows
 * are left and in what order.
 */
#include "usercenter/lists/RoomUserListVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "testing/UserListsTest.h"
#include "usercenter/lists/UserActionAdminListVC.h"
#include "usercenter/lists/UserActionBlackUserVC.h"

namespace vyx::room_user_list_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

constexpr const char* kAdmins = "App.Seeding.Adminlist";
constexpr const char* kRemoveAdmin = "App.Seeding.Deladmin";

// A room list that counts the answers to its removals, so a test knows when a removal that
// changes nothing has been answered.
template <class List>
class Counted : public List {
public:
    int removalsAnswered = 0;

protected:
    void sendRemoval(const core::Json& parameters, std::function<void(const HttpResponse&)> answer) override {
        // Wraps the real callback and passes it on, so the request and its handling stay those of
        // List. The base depends on the template parameter, which is why weakSelf needs
        // this->template.
        List::sendRemoval(parameters, [weak = this->template weakSelf<Counted>(), answer = std::move(answer)](
                                          const HttpResponse& reply) {
            answer(reply);
            // Counted after the real callback has run, so a test that sees the new count also sees
            // the rows as the reply left them.
            if (auto self = weak.lock()) ++self->removalsAnswered;
        });
    }
};

core::Json user(const std::string& id, const std::string& nickname) { return {{"userid", id}, {"nickname", nickname}}; }

class RoomUserListTest : public vyx::testing::UserListsTest {
protected:
    template <class List>
    std::shared_ptr<Counted<List>> open() {
        auto list = openList(std::make_shared<Counted<List>>());
        // Waits for at least one row, so the server must have a non-empty list ready before open
        // is called.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return !list->userListContents().empty(); }));
        return list;
    }
    // Waits for the load that the refresh header shows to end.
    static void waitForLoad(UserActionUserListVC& list) {
        const auto& header = kits::RefreshHeader::of(*list.userListTable());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !header->isRefreshing(); }));
    }
    static void reload(UserActionUserListVC& list) {
        // The pull starts the refresh at once, so waitForLoad sees it running and returns when it
        // ends.
        kits::RefreshHeader::of(*list.userListTable())->simulatePull();
        waitForLoad(list);
    }
    static std::vector<std::string> ids(const UserActionUserListVC& list) {
        std::vector<std::string> found;
        for (const auto& entry : list.userListContents()) found.push_back(entry->userid);
        return found;
    }
    // Taps the row and answers its sheet with "确定"; the sheet's message.
    std::string confirmRemoval(UserActionUserListVC& list, int row) {
        // Lays the table out first, since a row that has no cell yet can't be tapped.
        list.view()->layoutIfNeeded();
        auto cell = list.userListTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        // The function returns a string, so a missing row or sheet is reported as text that
        // differs from the expected message.
        if (!cell) return "no row";
        ui::input::tap(cell);
        auto sheet = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
        if (!sheet) return "no sheet";
        EXPECT_EQ(sheet->preferredStyle(), ui::AlertControllerStyle::ActionSheet);
        const std::string message = sheet->message();
        sheet->pressActionWithTitle("确定");
        return message;
    }
    template <class List>
    void waitForRemovals(const Counted<List>& list, int answered) {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return list.removalsAnswered >= answered; }));
    }
    // Affects later requests only; rows already on screen stay until a reload.
    void serveAdmins(core::Json admins) {
        answerWith(kAdmins, AppServerReply::envelope(200, "", {{"list", std::move(admins)}}));
    }
};

TEST_F(RoomUserListTest, TheRoomListsComeWholeAndAPullUpLoadsThemAgain) {
    auto admins = open<UserActionAdminListVC>();
    EXPECT_EQ(admins->navigationItem()->title(), "管理员列表");
    EXPECT_EQ(ids(*admins), (std::vector<std::string>{"34001", "34002", "34003"}));
    kits::RefreshFooter::of(*admins->userListTable())->simulateScrollToEnd();
    waitForLoad(*admins);
    // The header can be idle before the second request is recorded, so the count is waited for as
    // well.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kAdmins).size() == 2; }));
    // "-" stands for a parameter that wasn't sent, here once for each of the two loads.
    EXPECT_EQ(sent(kAdmins, "page"), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(sent(kAdmins, "pagesize"), (std::vector<std::string>{"-", "-"}));
    EXPECT_EQ(admins->userListContents().size(), 3u) << "replaced, not appended";
    EXPECT_NE(kits::RefreshFooter::of(*admins->userListTable())->state(), kits::RefreshState::NoMoreData);

    auto blocked = open<UserActionBlackUserVC>();
    EXPECT_EQ(blocked->navigationItem()->title(), "黑名单");
    EXPECT_EQ(blocked->userListContents().size(), 4u);
    EXPECT_EQ(sent("App.Seeding.Blacklist", "roomnumber"), (std::vector<std::string>{kRoomNumber}));
    EXPECT_EQ(sent("App.Seeding.Blacklist", "level"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(sent("App.Seeding.Blacklist", "page"), (std::vector<std::string>{"-"}));
}

// Both replies leave the four blocked users in place, but differ in the tip: data with status 0 is
// passed over silently, while a refused request shows its message. The empty list in the first
// reply would clear the rows if it were applied.
TEST_F(RoomUserListTest, ARefusedOrUnsettledLoadKeepsTheRows) {
    struct Case {
        const char* what;
        AppServerReply reply;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"data status 0", AppServerReply::envelope(200, "", {{"status", 0}, {"list", core::Json::array()}}), ""},
        {"refused", AppServerReply::envelope(500, "加载失败"), "加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto blocked = open<UserActionBlackUserVC>();
        // Set after open, so the first load still gets the four users that the later check
        // expects.
        answerWith("App.Seeding.Blacklist", c.reply);
        reload(*blocked);
        EXPECT_EQ(blocked->userListContents().size(), 4u);
        EXPECT_EQ(tipText(), c.tip);
        // Puts the standard answers back, so the next case opens with a full list again.
        devserver::UserLists::install(lists, *server_);
    }
}

TEST_F(RoomUserListTest, TheSheetNamesTheUserAndConfirmingTakesThemOff) {
    auto admins = open<UserActionAdminListVC>();
    // Row 1 is the second admin, 34002, so 34001 and 34003 remain.
    EXPECT_EQ(confirmRemoval(*admins, 1), "确定取消小鹿管理员身份");
    waitForRemovals(*admins, 1);
    EXPECT_EQ(ids(*admins), (std::vector<std::string>{"34001", "34003"}));
    EXPECT_EQ(sent(kRemoveAdmin, "touserid"), (std::vector<std::string>{"34002"}));
    EXPECT_EQ(admins->userListTable()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(tipText(), "");

    auto blocked = open<UserActionBlackUserVC>();
    EXPECT_EQ(confirmRemoval(*blocked, 0), "将星河移除黑名单");
    waitForRemovals(*blocked, 1);
    EXPECT_EQ(ids(*blocked), (std::vector<std::string>{"35002", "35003", "35004"}));
    EXPECT_EQ(sent("App.Seeding.Delblack", "touserid"), (std::vector<std::string>{"35001"}));
    EXPECT_EQ(sent("App.Seeding.Delblack", "roomnumber"), (std::vector<std::string>{kRoomNumber}));
    // Loads from the server again, which shows that the user was taken off there too and not just
    // on screen: 4 less 1 is 3.
    reload(*blocked);
    EXPECT_EQ(blocked->userListContents().size(), 3u) << "the removal stuck on the server";
}

// In each case row 1, user 2, is tapped and the list reloads before the removal is answered. Moved
// to row 0, user 2 still goes and 3 and 1 stay. When the reload has dropped user 2, nothing goes,
// although row 1 now holds user 3. In the one-row list the tapped index no longer exists, yet user
// 2 is found and the list ends empty.
TEST_F(RoomUserListTest, ARemovalAnsweredAfterAReloadTakesOutThatUsersRowWhereverItIs) {
    struct Case {
        const char* what;
        core::Json reloaded;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"moved up", {user("2", "b"), user("3", "c"), user("1", "a")}, {"3", "1"}},
        {"dropped", {user("1", "a"), user("3", "c")}, {"1", "3"}},
        {"alone in a list shorter than the tapped row", {user("2", "b")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serveAdmins({user("1", "a"), user("2", "b"), user("3", "c")});
        // Closed before the removal is sent, so its handler blocks in gate.wait until the reload
        // is done.
        gate.close();
        server_->setHandler(kRemoveAdmin, [this](const RecordedRequest&) {
            gate.wait();
            return AppServerReply::envelope(200, "", {{"status", 1}});
        });
        auto admins = open<UserActionAdminListVC>();
        EXPECT_EQ(confirmRemoval(*admins, 1), "确定取消b管理员身份");
        serveAdmins(c.reloaded);
        reload(*admins);
        // The reload has finished by now, so the removal's answer is sure to meet the new rows.
        gate.open();
        waitForRemovals(*admins, 1);
        EXPECT_EQ(ids(*admins), c.left);
        // The table must agree with the contents, since a row taken out of just one of them would
        // leave the two out of step.
        EXPECT_EQ(admins->userListTable()->numberOfRowsInSection(0), static_cast<int>(c.left.size()));
    }
}

TEST_F(RoomUserListTest, AFailedRemovalChangesAndShowsNothing) {
    // Three ways to fail: data with status 0, an envelope with code 500, and a status that is text
    // and doesn't read as 1. The first two carry messages, and neither may appear.
    const std::vector<AppServerReply> replies = {AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "不是管理员"}}),
                                                 AppServerReply::envelope(500, "失败"),
                                                 AppServerReply::envelope(200, "", {{"status", "x"}})};
    auto admins = open<UserActionAdminListVC>();
    int answered = 0;
    for (const auto& reply : replies) {
        answerWith(kRemoveAdmin, reply);
        confirmRemoval(*admins, 0);
        // The count runs on over the whole test because the same screen is used, so the replies
        // are awaited as 1, 2 and 3.
        waitForRemovals(*admins, ++answered);
        EXPECT_EQ(admins->userListContents().size(), 3u);
        EXPECT_EQ(tipText(), "");
        EXPECT_EQ(shownHUDs(), 0);
    }
}

// Starts with one admin, so the removal empties the list without a reload and the placeholder has
// to appear from that alone.
TEST_F(RoomUserListTest, TheLastAdminTakenOffLeavesThePlaceholder) {
    serveAdmins({user("1", "a")});
    auto admins = open<UserActionAdminListVC>();
    EXPECT_FALSE(admins->emptyDataSet()->isShowing());
    answerWith(kRemoveAdmin, AppServerReply::envelope(200, "", {{"status", 1}}));
    confirmRemoval(*admins, 0);
    waitForRemovals(*admins, 1);
    EXPECT_TRUE(admins->userListContents().empty());
    EXPECT_TRUE(admins->emptyDataSet()->isShowing());
    EXPECT_EQ(admins->emptyDataSet()->titleLabel()->text(), "暂无数据");
}

}  // namespace vyx::room_user_list_vc_test
