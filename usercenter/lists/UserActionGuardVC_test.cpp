/*
 * Drives the guard page against the test server and checks its requests, rows, footer, layout and
 * navigation. The page under test is a subclass that counts replies, so each test opens it, acts,
 * and then settles on a total number of replies since opening. Counting dropped replies too is
 * what lets a test prove that a late reply changed nothing, since the rows alone could not show
 * that it had arrived.
 */
#include "usercenter/lists/UserActionGuardVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "foundation/helpers/HexString.h"
#include "platform/kits/EmptyDataSet.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/ui/Input.h"
#include "testing/UserListsTest.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::user_action_guard_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using kits::RefreshState;

constexpr const char* kGuards = "App.User.Guard";

// The page, counting the replies its queries got, dropped ones included.
class CountedGuards : public UserActionGuardVC {
public:
    int replies = 0;

protected:
    void queryPage(int page, int guardType, UserListModel::ListComplate reply) override {
        // The count goes up before the real reply runs, but both happen in one callback, so the
        // rows are already updated when settle sees the new count. The weak pointer lets a reply
        // outlive the page.
        UserActionGuardVC::queryPage(page, guardType, [weak = weakSelf<CountedGuards>(), reply = std::move(reply)](auto users) {
            if (auto self = weak.lock()) ++self->replies;
            reply(users);
        });
    }
};

class GuardsTest : public vyx::testing::UserListsTest {
protected:
    void open() { guards = openList(std::make_shared<CountedGuards>()); }
    // Waits for the page's first `replies` replies.
    void settle(int replies) { ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return guards->replies >= replies; })); }
    // Tags start at 101 while items start at 0, so tag 102 taps items()[1].
    void tapTab(int tag) { ui::input::tap(guards->slideView()->items()[std::size_t(tag - 101)]); }
    RefreshState footer() const { return kits::RefreshFooter::of(*guards->guardTable())->state(); }

    std::shared_ptr<CountedGuards> guards;
};

TEST_F(GuardsTest, TheFirstTabShowsWhoGuardsTheUserAndEachTabAsksItsOwnFirstPage) {
    open();
    settle(1);
    EXPECT_EQ(guards->navigationItem()->title(), "我的守护");
    EXPECT_EQ(guards->guardType(), 1);
    // One request only: the bar's first report names type 1 while that load is still running, and
    // the page ignores it.
    EXPECT_EQ(sent(kGuards, "type"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(sent(kGuards, "page"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(guards->guardContents().size(), 20u);
    EXPECT_TRUE(guards->slideView()->items()[0]->isSelected());
    EXPECT_EQ(footer(), RefreshState::Idle);

    kits::RefreshFooter::of(*guards->guardTable())->simulateScrollToEnd();
    settle(2);
    // Page 2 brings 3 rows after the first 20, and 3 is below the page size of 20, so load-more
    // ends.
    EXPECT_EQ(guards->guardContents().size(), 23u);
    EXPECT_EQ(footer(), RefreshState::NoMoreData);

    tapTab(UserActionGuardVC::kIGuardTab);
    settle(3);
    EXPECT_EQ(guards->guardType(), 0);
    EXPECT_TRUE(guards->guardContents().empty());
    EXPECT_EQ(footer(), RefreshState::NoMoreData);
    EXPECT_FALSE(kits::EmptyDataSetView::findIn(*guards->guardTable())) << "an empty list is a bare table";

    // A tap on the tab already shown must send nothing, so the requests below hold a single type 0
    // before the return to type 1.
    tapTab(UserActionGuardVC::kIGuardTab);
    tapTab(UserActionGuardVC::kGuardsMeTab);
    settle(4);
    EXPECT_EQ(sent(kGuards, "type"), (std::vector<std::string>{"1", "1", "0", "1"}));
    // The return to the first tab asks page 1 again, although that tab had reached page 2 before.
    EXPECT_EQ(sent(kGuards, "page"), (std::vector<std::string>{"1", "2", "1", "1"}));
    EXPECT_EQ(guards->guardContents().size(), 20u);
}

TEST_F(GuardsTest, AReplyForATabNoLongerShownIsDropped) {
    // Closed before any request, so the type 0 handler blocks at the gate while type 1 is answered
    // freely. This fixes the order of the replies.
    gate.close();
    server_->setHandler(kGuards, [this](const RecordedRequest& request) {
        if (request.parameter("type") == "0") {
            gate.wait();
            return AppServerReply::envelope(200, "", {{"list", lists->users(36000, 2)}});
        }
        return devserver::PagedLists::page(lists->users(33000, 23), request);
    });
    open();
    settle(1);
    // The loading indicator covers the page while a list loads: the bar is driven directly.
    guards->slideView()->setWillShowItemIdx(1);
    // Going back to type 1 starts a third load while type 0 is still unanswered, so type 0 is no
    // longer the newest.
    guards->slideView()->setWillShowItemIdx(0);
    // The second reply can only be the renewed type 1, as type 0 is held until the gate opens.
    settle(2);
    EXPECT_EQ(guards->guardContents().size(), 20u);
    gate.open();
    settle(3);
    EXPECT_EQ(guards->guardType(), 1);
    EXPECT_EQ(guards->guardContents().size(), 20u) << "type 0's reply came last and was dropped";
    EXPECT_EQ(guards->guardContents().front()->userid, "33001");
}

TEST_F(GuardsTest, TheTabBarSitsOverTheListAndHidesTheNavigationLine) {
    for (const double height : {667.0, 812.0}) {
        SCOPED_TRACE(height);
        useScreen(375, height, 3);
        // The taller screen has a 34 point bottom inset and the shorter one none; the table's
        // frame and its content inset must both follow it.
        const double bottom = height == 812 ? 34 : 0;
        open();
        settle(1);
        guards->view()->layoutIfNeeded();
        const auto& bar = guards->slideView();
        EXPECT_EQ(bar->frame(), (ui::Rect{0, 0, 375, 39}));
        EXPECT_EQ(bar->backgroundColor(), HexString::colorWithHexString("fafafa"));
        EXPECT_EQ(guards->guardTable()->frame().minY(), 39);
        EXPECT_EQ(guards->view()->bounds().size.height - guards->guardTable()->frame().maxY(), bottom);
        EXPECT_EQ(guards->guardTable()->contentInset().bottom, bottom);
        ASSERT_TRUE(guards->navigationBarLine());
        EXPECT_TRUE(guards->navigationBarLine()->isHidden());
        // Leaving the page has to bring the line back, since the bar is shared with the other
        // screens of the stack.
        navigation->popViewControllerAnimated(false);
        EXPECT_FALSE(guards->navigationBarLine()->isHidden());
    }
}

TEST_F(GuardsTest, ARowOpensThatUsersPage) {
    open();
    settle(1);
    guards->view()->layoutIfNeeded();
    ui::input::tap(guards->guardTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uId(), "33001");
}

}  // namespace vyx::user_action_guard_vc_test
