#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "gifts/views/GIFTAPPNTSView.h"
#include "gifts/views/GIFTShowView.h"
#include "gifts/views/LiveRoomGiftView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/BarrageRenderer.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"

namespace vyx::gift_views_test {

std::shared_ptr<GiftDetailModel> gift(const std::string& giftid, const std::string& num) {
    auto model = GiftDetailModel::create();
    model->giftid = giftid;
    model->num = num;
    return model;
}

std::vector<std::pair<std::string, std::string>> idsAndCounts(const GiftDetailModel::List& gifts) {
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& item : gifts) result.emplace_back(item->giftid, item->num);
    return result;
}

class RecordingGiftDelegate : public LiveRoomProtocol {
public:
    struct Given {
        std::shared_ptr<GiftDetailModel> gift;
        bool fromPacksack;
        std::string giveNum;
    };
    bool giftViewWithGiveGiftModel(LiveRoomGiftView&, const std::shared_ptr<GiftDetailModel>& gift, bool fromPacksack,
                                   const std::string& giveNum) override {
        given.push_back({gift, fromPacksack, giveNum});
        return true;
    }
    bool giftViewWithGotoRecharge(LiveRoomGiftView&, ui::Control&) override {
        ++recharges;
        return true;
    }
    std::vector<Given> given;
    int recharges = 0;
};

class GiftViewsTest : public vyx::testing::MainWindowTest {
protected:
    void TearDown() override {
        PopupHelper::sharedInstance()->resetForTesting();
        MainWindowTest::TearDown();
    }
};

TEST_F(GiftViewsTest, AGivenBackpackGiftHoldsOneFewerAndGoesWhenItWasTheLast) {
    struct Case {
        const char* name;
        std::string num;
        std::string givenId;
        std::vector<std::pair<std::string, std::string>> backpackAfter;
    };
    const std::vector<Case> cases = {
        {"several held", "3", "7", {{"7", "2"}, {"9", "5"}, {"7", "4"}}},
        {"the last one", "1", "7", {{"9", "5"}, {"7", "4"}}},
        {"a count below one", "0", "7", {{"9", "5"}, {"7", "4"}}},
        {"a count that is no number", "", "7", {{"9", "5"}, {"7", "4"}}},
        {"a gift the backpack lacks", "3", "8", {{"7", "3"}, {"9", "5"}, {"7", "4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto panel = LiveRoomGiftView::create();
        panel->setPacksackDataSource({gift("7", c.num), gift("9", "5"), gift("7", "4")});
        panel->updatePacksackGiftNumWithpacksackId(c.givenId);
        EXPECT_EQ(idsAndCounts(panel->packsackDataSource()), c.backpackAfter);
    }
}

TEST_F(GiftViewsTest, GivingAndRechargingReachTheDelegateWhileItLives) {
    auto panel = LiveRoomGiftView::create();
    auto delegate = std::make_shared<RecordingGiftDelegate>();
    panel->setDelegate(delegate);
    panel->showGiftView();
    core::RunLoop::main().advance(PopupHelper::kShowDuration);

    ui::input::tap(panel->giveButton());
    EXPECT_TRUE(delegate->given.empty()) << "nothing is picked yet";

    const auto rose = gift("12", "4");
    panel->selectGift(rose, true);
    panel->selectGiveNum("10");
    ui::input::tap(panel->giveButton());
    ASSERT_EQ(delegate->given.size(), 1u);
    EXPECT_EQ(delegate->given[0].gift, rose);
    EXPECT_TRUE(delegate->given[0].fromPacksack);
    EXPECT_EQ(delegate->given[0].giveNum, "10");

    ui::input::tap(panel->rechargeButton());
    EXPECT_EQ(delegate->recharges, 1);

    delegate.reset();
    ui::input::tap(panel->giveButton());
    ui::input::tap(panel->rechargeButton());  // a room screen that has gone hears nothing
}

TEST_F(GiftViewsTest, ThePanelSlidesUpFromTheBottomAndHidingItLeavesOtherSheetsAlone) {
    auto panel = LiveRoomGiftView::create();
    panel->showGiftView();
    const auto presenter = PopupHelper::sharedInstance();
    EXPECT_EQ(presenter->contentView(), panel);
    EXPECT_EQ(presenter->direction(), PopupHelper::kPopupDirectionBottom);

    auto card = ui::View::create({0, 0, 375, 300});
    presenter->showContentView(card, PopupHelper::kPopupDirectionBottom);
    panel->hideGiftView();
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_EQ(presenter->contentView(), card);

    presenter->dismissContentView();
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    panel->showGiftView();
    panel->hideGiftView();
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_FALSE(presenter->window());
}

TEST_F(GiftViewsTest, TheBalanceFollowsTheUserRecord) {
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", "301"}, {"balance", "10"}}, 0));
    auto panel = LiveRoomGiftView::create();
    EXPECT_EQ(panel->balanceLabel()->text(), "10");
    ASSERT_TRUE(UserInfo::updateDBField("balance", 25));
    EXPECT_EQ(panel->balanceLabel()->text(), "25");
}

TEST_F(GiftViewsTest, TheSideListTakesGiftsOnTheMainQueueInCallOrder) {
    auto list = GIFTShowView::create({10, 200, 300, 80});
    auto first = ReceiveGiftModel::create();
    auto second = ReceiveGiftModel::create();
    list->insertNewGiftWithModel(first);
    list->insertNewGiftWithModel(nullptr);
    list->insertNewGiftWithModel(second);
    EXPECT_TRUE(list->receivedGifts().empty());
    core::RunLoop::main().drain();
    EXPECT_EQ(list->receivedGifts(), (std::vector<std::shared_ptr<ReceiveGiftModel>>{first, second}));
}

// The bar only holds chat-line records, so stand-ins of the incomplete type do.
GIFTAPPNTSView::Notice notice(const std::shared_ptr<int>& owner) {
    return {owner, reinterpret_cast<LiveRoomChatMessageDetailModel*>(owner.get())};
}

TEST_F(GiftViewsTest, TheNoticeBarStaysHiddenUntilANoticeArrivesAndLaterOnesWait) {
    auto bar = GIFTAPPNTSView::create({10, 100, 355, 20});
    EXPECT_TRUE(bar->isHidden());
    bar->setGiftShowModel(nullptr);
    core::RunLoop::main().drain();
    EXPECT_TRUE(bar->isHidden());

    const auto first = notice(std::make_shared<int>(1));
    const auto second = notice(std::make_shared<int>(2));
    bar->setGiftShowModel(first);
    bar->setGiftShowModel(second);
    core::RunLoop::main().drain();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->shownNotice(), first);
    EXPECT_EQ(bar->queuedNotices(), std::deque<GIFTAPPNTSView::Notice>{second});
}

TEST_F(GiftViewsTest, TheBarrageRendererMakesBothBarrageSpritesByName) {
    auto renderer = kits::BarrageRenderer::create();
    renderer->view()->setFrame({0, 0, 400, 600});
    renderer->start();
    renderer->receive({"OrdinaryBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1}, {"otherParams", {}}}});
    renderer->receive({"UserJoinBarrageSprite",
                       {{"speed", 80}, {"direction", 1}, {"side", 1}, {"otherParams", {{"y", 10}}}, {"newHeight", 330}}});
    ASSERT_EQ(renderer->sprites().size(), 2u);
    EXPECT_EQ(renderer->sprites()[0]->className(), "OrdinaryBarrageSprite");
    EXPECT_EQ(renderer->sprites()[1]->className(), "UserJoinBarrageSprite");
    EXPECT_EQ(renderer->sprites()[1]->view()->frame().origin, (ui::Point{360, 330}));
}

}  // namespace vyx::gift_views_test
