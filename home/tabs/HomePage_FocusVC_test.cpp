/*
 * Drives the followed tab by pulls and taps while a test server supplies the lists, then checks
 * the rows, the placeholder and the room entry request. Waiting is done by counting: the tab under
 * test counts replies as they arrive, expected holds how many there should be by now, and settle()
 * runs the main loop until the two meet. A step that starts a load therefore raises expected
 * before settle() is called, and a canned answer is set before the load that should receive it.
 */
#include "home/tabs/HomePage_FocusVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/cells/FocusTableCell.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "testing/SilentImageLoader.h"
#include "testing/ReplyGate.h"

namespace vyx::home_page_focus_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

constexpr const char* kFollowedService = "App.Live.Love";

// Counts the replies its loads got, dropped ones included.
class CountedFocusVC : public HomePage_FocusVC {
public:
    int replies = 0;

protected:
    // The count goes up in the same callback that passes the list on, so once settle() sees the
    // new count the tab has dealt with that reply.
    void queryFollowed(std::function<void(FocusAnchorList)> reply) override {
        HomePage_FocusVC::queryFollowed([weak = weakSelf<CountedFocusVC>(), reply = std::move(reply)](FocusAnchorList anchors) {
            if (auto self = weak.lock()) ++self->replies;
            reply(std::move(anchors));
        });
    }
};

core::Json anchor(const std::string& userid) { return {{"userid", userid}, {"nickname", "主播" + userid}}; }

class FollowedTabTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
    void TearDown() override {
        // A test that stops early may leave a server handler blocked in gate.wait(); opening the
        // gate first lets it return before the base class tears down.
        gate.open();
        AppServerTest::TearDown();
    }

    // The tab on screen, its first load answered unless told not to wait.
    void open(bool waitForTheFirstLoad = true) {
        tab = std::make_shared<CountedFocusVC>();
        navigation = ui::NavigationController::create(tab);
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
        // Set rather than raised, because a new tab counts its replies from zero; this lets one
        // test call open() several times.
        expected = 1;
        if (waitForTheFirstLoad) settle();
    }
    void settle() { ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tab->replies >= expected; })); }
    void pullDown() {
        ++expected;
        kits::RefreshHeader::of(*tab->focusListTable())->simulatePull();
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& row : tab->focusContents()) ids.push_back(row->userid);
        return ids;
    }

    std::shared_ptr<CountedFocusVC> tab;
    std::shared_ptr<ui::NavigationController> navigation;
    int expected = 0;
    vyx::testing::ReplyGate gate;
};

TEST_F(FollowedTabTest, TheListComesWholeAndAPullDownReplacesIt) {
    open();
    // No answer has been set yet, so these rows are the server's own data. The row tap test relies
    // on 21004 being the second of them.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"10086", "21004", "21005"}));
    EXPECT_EQ(tab->focusListTable()->numberOfRowsInSection(0), 3);
    EXPECT_FALSE(tab->emptyDataSet()->isShowing());

    answerWith(kFollowedService, AppServerReply::envelope(200, "", core::Json::array({anchor("21005")})));
    pullDown();
    settle();
    // One row shows that the list was replaced; appending would have left four.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"21005"}));
    EXPECT_EQ(tab->focusListTable()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(kits::RefreshHeader::of(*tab->focusListTable())->isRefreshing());
}

TEST_F(FollowedTabTest, NoFollowedAnchorsOrARefusalShowThePlaceholderWhoseTapLoadsAgain) {
    // Both cases leave the list empty and so look alike on the tab; only the refusal carries a
    // message.
    const std::vector<std::pair<const char*, AppServerReply>> cases = {
        {"none followed", AppServerReply::envelope(200, "", core::Json::array())},
        {"refused", AppServerReply::envelope(500, "请先登录")},
    };
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        answerWith(kFollowedService, reply);
        open();
        ASSERT_TRUE(tab->emptyDataSet()->isShowing());
        EXPECT_EQ(tab->emptyDataSet()->titleLabel()->text(), "你关注的主播都没有开播");
        EXPECT_EQ(tab->emptyDataSet()->imageView()->image()->name(), "empty1");

        answerWith(kFollowedService, AppServerReply::envelope(200, "", core::Json::array({anchor("7")})));
        ++expected;
        ui::input::tap(tab->emptyDataSet()->imageView());
        settle();
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"7"}));
        EXPECT_FALSE(tab->emptyDataSet()->isShowing());
    }
    // Read after the loop: the refusal's message is still the tip text although a later load
    // succeeded.
    EXPECT_EQ(tipText(), "请先登录");
}

TEST_F(FollowedTabTest, TheFirstLoadAnsweringAfterAPullDownDoesNotBringItsListBack) {
    server_->setHandler(kFollowedService, [this](const RecordedRequest&) {
        // The request being answered is already counted, so the first load gets anchor "1" and the
        // second gets "2". Only the first is held at the gate.
        const auto load = requestsFor(kFollowedService).size();
        if (load == 1) gate.wait();
        return AppServerReply::envelope(200, "", core::Json::array({anchor(std::to_string(load))}));
    });
    open(false);
    // The first request must reach the server before the pull; otherwise the pull's request could
    // be counted as number 1 and be held instead.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kFollowedService).size() == 1; }));
    pullDown();
    // settle() would wait for two replies here, and the first is still held, so this waits for the
    // pull's reply alone.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tab->replies == 1; }));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"2"}));
    gate.open();
    // The late reply is counted before the tab drops it, so this wait ends even though the list
    // stays as it was.
    settle();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"2"}));
}

TEST_F(FollowedTabTest, ATappedRowEntersTheRoomEvenOfAnAnchorOffAir) {
    open();
    // Lays the table out first, so that the cell asked for next exists.
    tab->view()->layoutIfNeeded();
    auto offAir = std::dynamic_pointer_cast<FocusTableCell>(tab->focusListTable()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(offAir);
    EXPECT_TRUE(offAir->inLiveImageV()->isHidden());
    // The manager is shared across tests, so state left by an earlier entry is cleared before the
    // tap.
    JoinLiveRoomManager::sharedJionLiveRoom().resetForTesting();
    ui::input::tap(offAir);
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
    const auto checks = requestsFor("App.Seeding.Intobefor");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks.back().parameter("touserid"), "21004");
    EXPECT_FALSE(tab->focusListTable()->indexPathForSelectedRow().has_value());
}

}  // namespace vyx::home_page_focus_vc_test
