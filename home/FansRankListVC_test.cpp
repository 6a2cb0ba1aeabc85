/*
 * Runs the fans' ranking page against the test app server, made by class name and shown in the
 * main window. A test sets the server's answer where it needs a special one, opens the page and
 * runs the main loop until the rows or the placeholder reach the expected state. Both sides are
 * checked: the parameters that were sent and what the page shows. The gate holds back one reply,
 * so that two loads can finish in the opposite order.
 */
#include "home/FansRankListVC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "home/rank/RankTableCell.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::fans_rank_list_vc_test {

using devserver::AppServerReply;

class FansRankingTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
    void TearDown() override {
        // The gate opens before the server is taken down, so a handler still waiting on it after a
        // failed assertion is let go.
        gate.open();
        AppServerTest::TearDown();
    }

    // The page of `userId`, made by name as the me screen makes it, on screen.
    void open(const std::string& userId) {
        auto& registry = core::Registry::shared();
        fans = registry.createAs<FansRankListVC>("FansRankListVC");
        ASSERT_TRUE(fans);
        // The user goes in before the page reaches the window, because showing it starts the load,
        // and a load without a user sends nothing.
        registry.perform(*fans, "setUserId", userId);
        navigation = ui::NavigationController::create(fans);
        mainWindow()->setRootViewController(navigation);
        // This runs the work already queued; the reply may still be on its way, so the tests wait
        // for it themselves.
        core::RunLoop::main().drain();
    }
    std::shared_ptr<RankTableCell> row(int index) {
        // Layout comes first so that the table answers with cells for its current rows. A missing
        // cell, or one of another type, comes back as null.
        fans->view()->layoutIfNeeded();
        return std::dynamic_pointer_cast<RankTableCell>(fans->fansRankTable()->cellForRowAtIndexPath({0, index}));
    }

    std::shared_ptr<FansRankListVC> fans;
    std::shared_ptr<ui::NavigationController> navigation;
    vyx::testing::ReplyGate gate;
};

TEST_F(FansRankingTest, ThirtyFansRankFromOneWithMedalsAndARowOpensItsFansPage) {
    open("0");
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fans->rankContents().size() == 30; }));
    const auto sent = requestsFor(kFansRankService);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameter("touserid"), "0");
    EXPECT_EQ(sent[0].parameter("type"), "1");
    EXPECT_EQ(sent[0].parameter("pagesize"), "30");
    // No page number is sent, since the ranking is one list and not loaded page by page.
    EXPECT_EQ(sent[0].parameter("page"), std::nullopt);
    EXPECT_EQ(fans->navigationItem()->title(), "粉丝贡献榜");
    EXPECT_EQ(fans->fansRankTable()->numberOfRowsInSection(0), 30);
    EXPECT_FALSE(fans->emptyDataSet()->isShowing());

    // Four rows cover both sides of the medal limit: indexes 0 to 2 show a medal, and index 3,
    // ranked 4, hides it.
    for (int index = 0; index < 4; ++index) {
        auto cell = row(index);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->rankNoLabel()->text(), std::to_string(index + 1));
        EXPECT_EQ(cell->rankTipicImageV()->isHidden(), index == 3) << index;
        EXPECT_EQ(cell->tipicLabel()->text(), fans->rankContents()[index]->totalcost + " 贡献值");
    }
    EXPECT_EQ(row(0)->rankTipicImageV()->image()->name(), "fans_rank1");

    ui::input::tap(row(4));
    // The push is animated, so the loop's clock moves on before the top page is read.
    core::RunLoop::main().advance(1);
    auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uId(), fans->rankContents()[4]->userid);
    EXPECT_FALSE(fans->fansRankTable()->indexPathForSelectedRow().has_value());
}

TEST_F(FansRankingTest, AnEmptyOrRefusedRankingShowsThePlaceholderAndAPullDownAsksAgain) {
    answerWith(kFansRankService, AppServerReply::envelope(200, "", {{"list", core::Json::array()}}));
    open("7");
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fans->emptyDataSet()->isShowing(); }));
    EXPECT_EQ(fans->emptyDataSet()->imageView()->image()->name(), "empty1");
    EXPECT_EQ(fans->emptyDataSet()->titleLabel()->text(), "暂无数据");

    // The fan carries nothing but a user id, which is enough to make a row.
    answerWith(kFansRankService, AppServerReply::envelope(200, "", {{"list", {{{"userid", "9"}}}}}));
    kits::RefreshHeader::of(*fans->fansRankTable())->simulatePull();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fans->rankContents().size() == 1; }));
    EXPECT_FALSE(kits::RefreshHeader::of(*fans->fansRankTable())->isRefreshing());
    EXPECT_FALSE(fans->emptyDataSet()->isShowing());

    answerWith(kFansRankService, AppServerReply::envelope(500, "繁忙"));
    kits::RefreshHeader::of(*fans->fansRankTable())->simulatePull();
    // The previous answer left one row, so this wait cannot end before the refusal has been
    // handled.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fans->rankContents().empty(); }));
    EXPECT_TRUE(fans->emptyDataSet()->isShowing());
    EXPECT_EQ(tipText(), "繁忙");
}

TEST_F(FansRankingTest, WithoutAUserNothingIsSentAndThePullDownEndsAtOnce) {
    open("");
    auto header = kits::RefreshHeader::of(*fans->fansRankTable());
    header->simulatePull();
    // The main loop has not run since the pull, so this passes only if the pull-down ended within
    // the call itself.
    EXPECT_FALSE(header->isRefreshing());
    // Draining gives a request that was queued by mistake the chance to be sent before its absence
    // is checked.
    core::RunLoop::main().drain();
    EXPECT_TRUE(requestsFor(kFansRankService).empty());
    EXPECT_TRUE(fans->emptyDataSet()->isShowing());
}

TEST_F(FansRankingTest, AnOpeningReplyThatAnswersAfterAPullDownChangesNothing) {
    // The handler blocks on the gate while the main loop keeps running, so it runs on another
    // thread and the counter has to be atomic.
    std::atomic<int> calls{0};
    server_->setHandler(kFansRankService, [&](const devserver::RecordedRequest&) {
        if (calls++ == 0) {
            gate.wait();  // the opening load: one fan, answered last
            return AppServerReply::envelope(200, "", {{"list", {{{"userid", "old"}}}}});
        }
        return AppServerReply::envelope(200, "", {{"list", {{{"userid", "new1"}}, {{"userid", "new2"}}}}});
    });
    open("7");
    // The pull-down waits until the opening request has reached the handler; otherwise it could be
    // counted as the first call and receive the held answer.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return calls == 1; }));
    kits::RefreshHeader::of(*fans->fansRankTable())->simulatePull();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fans->rankContents().size() == 2; }));
    gate.open();
    // Without this wait the checks below could pass simply because the late reply had not arrived
    // yet.
    ASSERT_TRUE(waitForEveryReply());
    ASSERT_EQ(fans->rankContents().size(), 2u);
    EXPECT_EQ(fans->rankContents()[0]->userid, "new1");
}

}  // namespace vyx::fans_rank_list_vc_test
