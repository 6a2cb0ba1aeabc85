/*
 * Runs the recharge and bills pages in a real window against a local test server. Most recharge
 * tests call open(), which sets the payment answer, shows a new page and waits until its data is
 * in, then tap the controls as a user would. Payment tests go on with payTheFirstPackage() and
 * post the result notification by hand. What they check is the page's state, the requests the
 * server received and the stored user.
 */
#include "usercenter/pay/UserActionAccountVC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/UserShop.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenTransition.h"
#include "testing/AppServerTest.h"
#include "usercenter/pay/UserActionAccountDetailTableCell.h"
#include "usercenter/pay/UserActionAccountDetailVC.h"
#include "usercenter/pay/UserActionAccountItem.h"

namespace vyx::user_action_account_vc_test {

using devserver::AppServerReply;

class RechargePageTest : public vyx::testing::AppServerTest {
protected:
    // The base class starts the server first, because the shop is installed on it. The user starts
    // with 100 coins, and the number 886655 comes back in the order's extra text. The payment
    // service is shared by the process, so it is reset before and after each test to keep one
    // test's order out of the next.
    void SetUp() override {
        AppServerTest::SetUp();
        shop = devserver::installUserShop(*server_, nullptr);
        UserInfo::insertLoginInfo({{"userid", "1001"}, {"usernumber", "886655"}, {"balance", "100"}}, 1);
        kits::AlipaySDK::defaultService().resetForTesting();
    }
    void TearDown() override {
        kits::AlipaySDK::defaultService().resetForTesting();
        AppServerTest::TearDown();
    }

    // A new recharge page at the root of the main window's navigation, its packages and
    // payment ways loaded.
    std::shared_ptr<UserActionAccountVC> open(bool withWays = true) {
        AppServerReply ways;
        ways.body = readFile(std::filesystem::path(VYX_DEVSERVER_FIXTURES) / "App.Pay.PayList.json");
        // The request itself succeeds, but the status 500 inside the answer leaves the page
        // without a payment model.
        answerWith("App.Pay.PayList", withWays ? ways : AppServerReply::envelope(200, "", {{"status", 500}}));
        // Counted before the page is made, because one test may open several pages. Waiting for a
        // fixed total could be satisfied by the request of an earlier page.
        const auto asked = requestsFor("App.Pay.PayList").size();
        page = UserActionAccountVC::create();
        navigation = ui::NavigationController::create(page);
        mainWindow()->setRootViewController(navigation);
        EXPECT_TRUE(waitFor([&] {
            return page->rechargeListDataSource() && requestsFor("App.Pay.PayList").size() == asked + 1 &&
                   (!withWays || page->payWay());
        }));
        // Without ways there is no model to wait for, only the request. Settling gives the page
        // time to handle the answer.
        if (!withWays) settle();
        // The items and the footer exist only after a layout pass; item() and footer() would give
        // null before it.
        mainWindow()->layoutIfNeeded();
        return page;
    }

    // Null when the grid has no cell of this type at the index, for instance because it is out of
    // sight.
    std::shared_ptr<UserActionAccountItem> item(int at) {
        return std::dynamic_pointer_cast<UserActionAccountItem>(page->balanceCollectionView()->cellForItemAtIndexPath({0, at}));
    }
    std::shared_ptr<UserActionAccountFooterView> footer() {
        return std::dynamic_pointer_cast<UserActionAccountFooterView>(page->balanceCollectionView()->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionFooter, {0, 0}));
    }
    std::shared_ptr<ui::AlertController> sheet() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }
    // Looks for a tip among the window's direct subviews, where a custom view mode marks it apart
    // from other progress displays. An empty text means that no tip is up.
    std::string failTip() const {
        std::string text;
        for (const auto& view : mainWindow()->subviews()) {
            auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view);
            if (hud && hud->mode() == kits::ProgressHUDMode::CustomView) text = hud->label()->text();
        }
        return text;
    }
    // Taken from the page's first package request, so a page must have been opened before; at(0)
    // throws otherwise.
    std::string token() const { return requestsFor("App.Goods.Balancelist").at(0).parameter("token").value_or(""); }
    // On an open page with a server balance of 100: the first package (6 yuan) ordered and paid
    // through Alipay, the user not back yet.
    void payTheFirstPackage() {
        shop->setBalance(token(), 100);
        ui::input::tap(item(0));
        ui::input::tap(footer()->agreeBtn());
        ui::input::tap(footer()->sureRechargeBtn());
        ASSERT_TRUE(sheet());
        ASSERT_TRUE(sheet()->pressActionWithTitle("支付宝"));
        // The request shows that the order has gone through to the payment step. Settling
        // afterwards lets its answer be handled before the test posts a result.
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Pay.pay").size() == 1; }));
        settle();
    }

    std::shared_ptr<devserver::UserShop> shop;
    std::shared_ptr<UserActionAccountVC> page;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(RechargePageTest, APackageShowsItsCoinsAndPriceAndOneIsSelectedAtATime) {
    open();
    EXPECT_EQ(page->rechargeScale(), 10);
    EXPECT_EQ(requestsFor("App.Goods.Balancelist").at(0).parameter("type"), "ios");
    ASSERT_TRUE(item(0));
    // 6 yuan at 10 coins a yuan is 60, and 30 yuan below gives 300. The leading space is part of
    // the title.
    EXPECT_EQ(item(0)->appPriceBtn()->currentTitle(), " 60");
    EXPECT_EQ(item(0)->priceLabel()->text(), "¥6");
    EXPECT_EQ(item(1)->appPriceBtn()->currentTitle(), " 300");

    // The cell is kept so that the same object can be checked again once the second package is
    // chosen: its mark, both text colours and the grid's own selection must all have gone back.
    const auto first = item(0);
    ui::input::tap(first);
    EXPECT_EQ(page->selectModel()->balance, "6");
    EXPECT_FALSE(first->isSelectBtn()->isHidden());
    EXPECT_EQ(first->priceLabel()->textColor(), HexString::colorWithHexString("#C471F5"));

    ui::input::tap(item(1));
    EXPECT_EQ(page->selectModel()->balance, "30");
    EXPECT_FALSE(item(1)->isSelectBtn()->isHidden());
    EXPECT_TRUE(first->isSelectBtn()->isHidden());
    EXPECT_EQ(first->priceLabel()->textColor(), HexString::colorWithHexString("#999999"));
    EXPECT_EQ(first->appPriceBtn()->currentTitleColor(), HexString::colorWithHexString("#333333"));
    EXPECT_EQ(page->balanceCollectionView()->indexPathsForSelectedItems().size(), 1u);
}

TEST_F(RechargePageTest, AServerListingFarMorePackagesAndWaysThanAPageOffersAPageOfEach) {
    core::Json packages = core::Json::array(), ways = core::Json::array();
    // Both lists get 1000 entries with rising numbers, so the last one kept tells where the list
    // was cut.
    for (int at = 1; at <= 1000; ++at) {
        packages.push_back({{"id", std::to_string(at)}, {"balance", std::to_string(at)}});
        ways.push_back({{"id", std::to_string(at)}, {"name", "方式" + std::to_string(at)}, {"function", "aLiAppPay"},
                        {"quota", "50000"}});
    }
    answerWith("App.Goods.Balancelist", AppServerReply::envelope(200, "", {{"pay_RMB_XNB", "10"}, {"data", packages}}));
    answerWith("App.Pay.PayList", AppServerReply::envelope(200, "", {{"status", 200}, {"data", ways}}));
    page = UserActionAccountVC::create();
    navigation = ui::NavigationController::create(page);
    mainWindow()->setRootViewController(navigation);
    ASSERT_TRUE(waitFor([&] { return page->rechargeListDataSource() && page->payWay(); }));
    mainWindow()->layoutIfNeeded();
    EXPECT_EQ(page->rechargeScale(), 10);
    // 26 entries are kept, in the server's order: the last is "26", and the grid counts the same
    // number.
    ASSERT_EQ(page->rechargeListDataSource()->data.size(), 26u);
    EXPECT_EQ(page->rechargeListDataSource()->data.back()->balance, "26");
    EXPECT_EQ(page->balanceCollectionView()->numberOfItemsInSection(0), 26);

    ui::input::tap(item(0));
    // The footer lies below a page of packages, out of sight: its buttons' delegate calls stand in.
    page->reader(true);
    page->sureRecharge();
    ASSERT_TRUE(sheet());
    // 26 ways and the cancel action make 27. The last title shows that the ways keep their order
    // and that the cancel action is not at the end.
    ASSERT_EQ(sheet()->actions().size(), 27u) << "取消 and a page of ways";
    EXPECT_EQ(sheet()->actions().back()->title(), "方式26");
}

TEST_F(RechargePageTest, RechargeAsksForAPackageThenTheAgreementThenAPaymentModel) {
    struct Case {
        const char* what;
        bool ways, choose, tick;
        std::string tip;
        bool sheet;
    };
    // Each row leaves out one condition and the last leaves out none. The row without a payment
    // model expects neither a tip nor a sheet, as the page then stops silently.
    const std::vector<Case> cases = {
        {"ticked without a package", true, false, true, kChooseRechargeTip, false},
        {"a package without the tick", true, true, false, kReadRechargeAgreementTip, false},
        {"no payment model", false, true, true, "", false},
        {"all there", true, true, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.ways);
        // Every round has a new page, and a tick from the round before must not carry over to it
        // or to its footer.
        EXPECT_FALSE(page->isRead());
        EXPECT_FALSE(footer()->agreeBtn()->isSelected());
        // The button must hang in the window, which proves that the footer's layout pass attached
        // its container; a detached button could not be tapped.
        EXPECT_EQ(footer()->agreeBtn()->window(), mainWindow());
        if (c.choose) ui::input::tap(item(2));
        if (c.tick) ui::input::tap(footer()->agreeBtn());
        EXPECT_EQ(page->isRead(), c.tick);
        ui::input::tap(footer()->sureRechargeBtn());
        EXPECT_EQ(failTip(), c.tip);
        EXPECT_EQ(sheet() != nullptr, c.sheet);
        if (c.sheet) {
            EXPECT_EQ(sheet()->message(), "请选择充值方式");
        }
        // Moves the clock past the tip and its fade. A tip still up would be found by failTip() in
        // the next round.
        core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
    }
}

TEST_F(RechargePageTest, APaidOrderStoresTheServersBalanceOnEveryNotification) {
    open();
    payTheFirstPackage();
    // The user number, the 6 yuan and pay type 0, joined by underscores.
    EXPECT_EQ(requestsFor("App.Pay.Order").at(0).parameter("extra"), "886655_6_0");

    core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames);
    // The 100 coins from before plus 60 for the 6 yuan. The wait is needed because the
    // notification only starts a request to the server.
    ASSERT_TRUE(waitFor([&] { return UserInfo::sharedUserInfo()->balance == "160"; }));
    EXPECT_EQ(page->userBalanceLabel()->text(), "160");

    // The server's balance changes without a new order. The second notification must fetch it
    // again, which makes two balance requests in all.
    shop->setBalance(token(), 170);
    core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames);
    ASSERT_TRUE(waitFor([&] { return UserInfo::sharedUserInfo()->balance == "170"; }));
    EXPECT_EQ(page->userBalanceLabel()->text(), "170");
    EXPECT_EQ(requestsFor("App.User.balance").size(), 2u);
}

TEST_F(RechargePageTest, AnOrderPaidAfterTheSheetWasReopenedAndCancelledStillStoresTheServersBalance) {
    open();
    payTheFirstPackage();

    // Opens the sheet a second time while the first order is still unanswered. Cancelling it must
    // not drop the callback of that order, and the single order request shows that the second
    // sheet ordered nothing.
    ui::input::tap(footer()->sureRechargeBtn());
    ASSERT_TRUE(sheet());
    ASSERT_TRUE(sheet()->pressActionWithTitle("取消"));
    core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames);
    ASSERT_TRUE(waitFor([&] { return UserInfo::sharedUserInfo()->balance == "160"; }));
    EXPECT_EQ(page->userBalanceLabel()->text(), "160");
    EXPECT_EQ(requestsFor("App.Pay.Order").size(), 1u);
}

TEST_F(RechargePageTest, OnlyWholeCoinsBecomeTheStoredBalance) {
    struct Case {
        const char* what;
        std::string stored;
        core::Json data;
        std::string after;
    };
    // The first row guards against a float on the way: it has 24 bits of precision, so 16777217
    // would become 16777216. Whole numbers are accepted as a number or as text; 12.6, null, other
    // text and a list leave the stored balance as it was.
    const std::vector<Case> cases = {
        {"above 2^24 coins", "16777217", 16777218, "16777218"},
        {"numeric text", "100", "160", "160"},
        {"a fraction", "100", 12.6, "100"},
        {"null", "100", nullptr, "100"},
        {"text", "100", "abc", "100"},
        {"a list", "100", core::Json::array({1}), "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserInfo::updateDBField(UserInfo::currentLogin(), "balance", c.stored);
        // The result tells whether the balance was stored, which in these rows is the same as
        // whether it changed.
        EXPECT_EQ(UserInfo::storeServerBalance(UserInfo::currentLogin(), c.data), c.after != c.stored);
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, c.after);
    }
}

TEST_F(RechargePageTest, TheLabelFollowsEveryUpdateAndTheBillsOpenFromThePage) {
    open();
    EXPECT_EQ(page->userBalanceLabel()->text(), "100");
    // 100 - 40 = 60. The test calls nothing on the page, so the label can only have followed the
    // notification.
    UserInfo::updateUserBanlance(UserInfo::currentLogin(), -40);
    EXPECT_EQ(page->userBalanceLabel()->text(), "60");

    ui::input::tap(page->billsBtn());
    // The push is animated; the clock is moved past the transition before the top page is checked.
    core::RunLoop::main().advance(ui::kScreenTransitionDuration);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserActionAccountDetailVC>(navigation->topViewController()));
}

// A suite of its own on the plain server base, as the bills page needs neither the shop nor the
// signed-in user set up above.
class BillsPageTest : public vyx::testing::AppServerTest {};

// A page lies below the bills page so that it can be popped at the end. The line is hidden while
// the bills show and must be visible again once they are gone. Neither move is animated, so no
// clock has to be advanced.
TEST_F(BillsPageTest, AnyTabKeepsThirteenRowsAndTheLineReturnsAfter) {
    auto below = UserActionAccountVC::create();
    auto navigation = ui::NavigationController::create(below);
    mainWindow()->setRootViewController(navigation);
    auto bills = UserActionAccountDetailVC::create();
    navigation->pushViewController(bills, false);
    mainWindow()->layoutIfNeeded();
    ASSERT_TRUE(bills->navigationBarLine());
    EXPECT_TRUE(bills->navigationBarLine()->isHidden());
    EXPECT_EQ(bills->navigationItem()->title(), "我的账单");

    for (int tag : {102, 103, 104, 101}) {
        SCOPED_TRACE(tag);
        ui::input::tap(bills->slideView()->viewWithTag(tag));
        EXPECT_EQ(bills->accountDetailTable()->numberOfRowsInSection(0), UserActionAccountDetailVC::kRowCount);
    }
    const auto row = bills->accountDetailTable()->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(std::dynamic_pointer_cast<UserActionAccountDetailTableCell>(row));
    EXPECT_EQ(row->frame().height(), UserActionAccountDetailVC::kRowHeight);
    ui::input::tap(row);
    // The tapped row does not stay selected.
    EXPECT_FALSE(bills->accountDetailTable()->indexPathForSelectedRow());

    navigation->popViewControllerAnimated(false);
    EXPECT_FALSE(bills->navigationBarLine()->isHidden());
}

}  // namespace vyx::user_action_account_vc_test
