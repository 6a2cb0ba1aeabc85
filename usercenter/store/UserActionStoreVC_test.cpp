/*
 * Drives the store page against a development server that plays the shop, and checks both what is
 * sent and what shows. The fixture logs a user in, open() puts a store on screen with its first
 * cars, and the helpers read cards, tips and recorded requests. Replies are held back with the
 * gate to bring about a chosen order: a handler waits on it, the test acts meanwhile, then opens
 * it. Where nothing should happen, the tests first let pending work settle and then count
 * requests.
 */
#include "usercenter/store/UserActionStoreVC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "devserver/UserShop.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenTransition.h"
#include "platform/ui/TextField.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/pay/UserActionAccountVC.h"

namespace vyx::user_action_store_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

// Holds the pieces that the tests share: the server's shop, the page, its navigation and the gate.
class StoreTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        shop = devserver::installUserShop(*server_, nullptr);
        // The stored balance of 1000 is what the page shows at first; the server keeps its own,
        // which tests set with setBalance().
        UserInfo::insertLoginInfo({{"userid", "1001"}, {"usernumber", "886655"}, {"balance", "1000"}}, 1);
    }
    void TearDown() override {
        // Opened first, so that a handler still waiting on the gate can finish before the server
        // is taken down.
        gate.open();
        AppServerTest::TearDown();
    }

    // A new store at the root of the main window's navigation, its first page of cars in.
    void open() {
        store = UserActionStoreVC::create();
        navigation = ui::NavigationController::create(store);
        mainWindow()->setRootViewController(navigation);
        // Choosing the first tab and loading its list happen without a tap, so waiting for
        // contents is enough here.
        ASSERT_TRUE(waitFor([&] { return !store->storeContents().empty(); }));
        mainWindow()->layoutIfNeeded();
    }

    std::shared_ptr<UserActionStoreItem> card(int at) {
        // Gives null when the grid has no cell at that place, so callers lay out or scroll first.
        return std::dynamic_pointer_cast<UserActionStoreItem>(store->propCollectionView()->cellForItemAtIndexPath({0, at}));
    }
    kits::RefreshState footerState() const { return kits::RefreshFooter::of(*store->propCollectionView())->state(); }
    std::shared_ptr<ui::AlertController> alert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }
    // Car purchases come first and number purchases after them, not in order of time; back() is
    // the newest only while a test buys cars alone.
    std::vector<RecordedRequest> purchases() const {
        auto all = requestsFor(kStoreBuyCarService);
        for (auto& number : requestsFor(kStoreBuyNumberService)) all.push_back(number);
        return all;
    }
    // Taken from the first car list request, so a store must have been opened before; setBalance()
    // uses it to find the user's account.
    std::string token() const { return requestsFor(kStoreCarListService).at(0).parameter("token").value_or(""); }
    // The newest text tip (no picture), "" when none shows.
    std::string textTip() const {
        std::string text;
        for (const auto& hud : huds()) {
            // A later match overwrites an earlier one, so the last tip in the list wins.
            if (hud->mode() == kits::ProgressHUDMode::Text) text = hud->detailsLabel()->text();
        }
        return text;
    }
    std::string failTip() const {
        std::string text;
        for (const auto& hud : huds()) {
            // Failure tips carry a picture, which is how they are told from the plain text tips
            // above.
            if (hud->mode() == kits::ProgressHUDMode::CustomView) text = hud->label()->text();
        }
        return text;
    }
    void chooseNumbersTab() { ui::input::tap(store->slideView()->viewWithTag(kSlideViewItemBaseTag + 1)); }
    // The car list as the server sends it, with the first cars' listed prices replaced (the
    // server still charges its own).
    void listCarsAt(const std::vector<std::string>& prices) {
        // Has to be called before open(), which asks for the list. There must be no more prices
        // than cars, since each one is written by index.
        server_->setHandler(kStoreCarListService, [prices](const RecordedRequest& request) {
            auto cars = devserver::UserShop::cars();
            for (std::size_t at = 0; at < prices.size(); ++at) cars[at]["giftprice"] = prices[at];
            return devserver::PagedLists::page(cars, request);
        });
    }
    // The balance service answers only once the gate opens.
    void holdBalanceReplies() {
        server_->setHandler("App.User.balance", [this](const RecordedRequest& request) {
            gate.wait();
            return shop->balance(request);
        });
    }
    // Types the number into the open give alert and confirms it.
    void give(const std::string& number) {
        // The alert must be open already; a missing one ends only this helper, not the calling
        // test.
        auto shown = alert();
        ASSERT_TRUE(shown);
        const auto field = shown->textFields().at(0);
        ui::input::tap(field);
        ui::input::typeText(field, number);
        ASSERT_TRUE(shown->pressActionWithTitle("确定"));
    }

    std::shared_ptr<devserver::UserShop> shop;
    std::shared_ptr<UserActionStoreVC> store;
    std::shared_ptr<ui::NavigationController> navigation;
    // A handler that calls wait() holds its reply until the gate is opened; close() makes it hold
    // again.
    vyx::testing::ReplyGate gate;
};

// The shop has 29 cars, so the first page of 26 is full and keeps load-more, while the second
// brings 3 and ends it.
TEST_F(StoreTest, TheCarsComeInPagesOf26AndAShortPageStopsLoadMore) {
    open();
    EXPECT_EQ(store->navigationItem()->title(), "商城");
    const auto first = requestsFor(kStoreCarListService).at(0);
    EXPECT_EQ(first.parameter("page"), "1");
    EXPECT_EQ(first.parameter("pagesize"), "26");
    EXPECT_EQ(store->storeContents().size(), 26u);
    EXPECT_NE(footerState(), kits::RefreshState::NoMoreData);
    EXPECT_EQ(card(0)->goodsNameLabel()->text(), "座驾1");
    EXPECT_EQ(card(0)->priceBtn()->currentTitle(), " 300");

    kits::RefreshFooter::of(*store->propCollectionView())->simulateScrollToEnd();
    ASSERT_TRUE(waitFor([&] { return store->storeContents().size() == 29; }));
    EXPECT_EQ(requestsFor(kStoreCarListService).at(1).parameter("page"), "2");
    EXPECT_EQ(footerState(), kits::RefreshState::NoMoreData);
}

// The server answers with 500 cars a page whatever size is asked for, and the store must still
// take 26 from each reply.
TEST_F(StoreTest, AServerThatSendsFarMoreCarsThanAPageShowsAPageAtATime) {
    core::Json cars = core::Json::array();
    // Car n has the giftid 1000 + n, so the giftid alone tells which car stands at a place in the
    // list.
    for (int at = 1; at <= 1000; ++at) {
        cars.push_back({{"id", std::to_string(at)}, {"giftid", std::to_string(1000 + at)},
                        {"giftname", "座驾" + std::to_string(at)}, {"giftprice", "300"}});
    }
    server_->setHandler(kStoreCarListService, [cars](const RecordedRequest& request) {
        return devserver::PagedLists::pageOfSize(cars, request, 500);
    });
    open();
    ASSERT_EQ(store->storeContents().size(), 26u);
    // Of the 500 cars sent, the 26th is the last one kept.
    EXPECT_EQ(store->storeContents().back()->giftid, "1026");
    EXPECT_NE(footerState(), kits::RefreshState::NoMoreData);

    kits::RefreshFooter::of(*store->propCollectionView())->simulateScrollToEnd();
    ASSERT_TRUE(waitFor([&] { return requestsFor(kStoreCarListService).size() == 2; }));
    // The request count rises before its reply is handled, so the contents are checked only after
    // this wait.
    ASSERT_TRUE(waitForEveryReply());
    ASSERT_EQ(store->storeContents().size(), 52u);
    // The server's second page begins at car 501, hence giftid 1501 right after the first 26.
    EXPECT_EQ(store->storeContents()[26]->giftid, "1501") << "the server's second page starts the second page";
    EXPECT_EQ(store->propCollectionView()->numberOfItemsInSection(0), 52);
}

// Holds the numbers' list so that the page is already on the new tab while the cars still show,
// the moment when tab and card disagree.
TEST_F(StoreTest, ACarBoughtBeforeTheNumbersArriveIsBoughtAsACarAndTheNumbersThenReplaceTheCars) {
    open();
    server_->setHandler(kStoreNumberListService, [this](const RecordedRequest& request) {
        gate.wait();
        return devserver::PagedLists::page(devserver::UserShop::numbers(), request);
    });
    chooseNumbersTab();
    EXPECT_EQ(store->storeTypeURLString(), kStoreNumberListService);
    // The list's loading indicator covers the cards; the card's own action still reaches the store.
    card(0)->buyGoodsVideoClicked();
    ASSERT_TRUE(waitFor([&] { return purchases().size() == 1; }));
    const auto bought = purchases().at(0);
    // The service and id come from the card: 101 is the first car's giftid, though the chosen list
    // is the numbers'.
    EXPECT_EQ(bought.service, kStoreBuyCarService);
    EXPECT_EQ(bought.parameter("goodid"), "101");
    // Type 1 is a purchase for the user, so no receiver's number is sent with it.
    EXPECT_EQ(bought.parameter("type"), "1");
    EXPECT_FALSE(bought.parameter("tousernumber"));

    gate.open();
    // The four numbers replace the 26 cars rather than joining them.
    ASSERT_TRUE(waitFor([&] { return store->storeContents().size() == 4; }));
    EXPECT_EQ(requestsFor(kStoreNumberListService).at(0).parameter("page"), "1");
    mainWindow()->layoutIfNeeded();
    EXPECT_EQ(card(0)->goodsNameLabel()->text(), "靓 888888");
    EXPECT_EQ(card(0)->numLabel()->text(), "888888");
    EXPECT_EQ(card(0)->priceBtn()->currentTitle(), " 200/月");
}

// Lets the replies come in the wrong order, the cars' after the numbers', and checks that the late
// one changes nothing.
TEST_F(StoreTest, ACarsReplyHeldPastTheNumbersIsDropped) {
    // Set before the store exists, so that its very first request is held. open() cannot be used
    // here, as it waits for cars that do not come.
    server_->setHandler(kStoreCarListService, [this](const RecordedRequest& request) {
        gate.wait();
        return devserver::PagedLists::page(devserver::UserShop::cars(), request);
    });
    store = UserActionStoreVC::create();
    navigation = ui::NavigationController::create(store);
    mainWindow()->setRootViewController(navigation);
    ASSERT_TRUE(waitFor([&] { return requestsFor(kStoreCarListService).size() == 1; }));
    // The loading indicator covers the page while a list loads: the bar is driven directly.
    store->slideView()->setWillShowItemIdx(1);
    ASSERT_TRUE(waitFor([&] { return store->storeContents().size() == devserver::UserShop::kNumberCount; }));
    gate.open();
    // The cars' reply has to have been handled by now, or the unchanged count below would prove
    // nothing.
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(store->storeContents().size(), devserver::UserShop::kNumberCount);
    EXPECT_EQ(store->storeTypeURLString(), kStoreNumberListService);
}

TEST_F(StoreTest, AGiftSendsTheTypedNumberAndAnEmptyOneSendsNothing) {
    open();
    chooseNumbersTab();
    ASSERT_TRUE(waitFor([&] { return store->storeContents().size() == 4; }));
    mainWindow()->layoutIfNeeded();

    ui::input::tap(card(1)->giveBtn());
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), kStoreGiveMessage);
    // Confirms with the field left empty, which must give the fail tip and send no request.
    ASSERT_TRUE(alert()->pressActionWithTitle("确定"));
    EXPECT_EQ(failTip(), "请输入对方的靓号");

    ui::input::tap(card(1)->giveBtn());
    ASSERT_TRUE(alert());
    const auto field = alert()->textFields().at(0);
    EXPECT_EQ(field->placeholder(), "请输入对方的靓号");
    ui::input::tap(field);
    // The leading space is deliberate: the number must reach the server exactly as typed.
    ui::input::typeText(field, " 900200");
    ASSERT_TRUE(alert()->pressActionWithTitle("确定"));
    // Exactly one request shows at the same time that the empty confirmation before it sent none.
    ASSERT_TRUE(waitFor([&] { return purchases().size() == 1; }));
    const auto given = purchases().at(0);
    EXPECT_EQ(given.service, kStoreBuyNumberService);
    // The second number's ids, where a car would have sent its giftid.
    EXPECT_EQ(given.parameter("goodid"), "2");
    EXPECT_EQ(given.parameter("type"), "0");
    EXPECT_EQ(given.parameter("tousernumber"), " 900200");
    EXPECT_EQ(store->selectStoreModel()->number, "666666");
}

// Checks the choice of the purchase itself and then that goods without one send nothing when
// reported.
TEST_F(StoreTest, OnlyGoodsOfOneKindHaveAPurchase) {
    struct Case {
        const char* what;
        // ids is "1" in all four cases, so a filled ids alone must not make something a number.
        std::string giftid, number, ids;
        std::optional<std::string> service, goodsId;
    };
    const std::vector<Case> cases = {
        {"a car", "101", "", "1", kStoreBuyCarService, "101"},
        {"a number", "", "888888", "1", kStoreBuyNumberService, "1"},
        {"both", "101", "888888", "1", std::nullopt, std::nullopt},
        {"neither", "", "", "1", std::nullopt, std::nullopt},
    };
    open();
    shop->setBalance(token(), 10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto goods = UserStoreModel::create();
        goods->giftid = c.giftid;
        goods->number = c.number;
        goods->ids = c.ids;
        goods->giftprice = goods->price = "100";
        const auto purchase = UserActionStoreVC::getStoreShopGoodsId(*goods);
        EXPECT_EQ(purchase ? std::optional(purchase->service) : std::nullopt, c.service);
        EXPECT_EQ(purchase ? std::optional(purchase->goodsId) : std::nullopt, c.goodsId);
        // Reported straight to the store with goods that are not in its list; the card only fills
        // the parameter.
        store->item(*card(0), goods, kStoreBuyActionTag);
    }
    // The server took its own prices for car 101 (300) and number 1 (200).
    ASSERT_TRUE(waitFor([&] { return UserInfo::sharedUserInfo()->balance == "9500"; }));
    settle();
    // Four reports but two purchases: 10000 - 300 - 200 leaves 9500, and the goods of both kinds
    // or neither sent nothing.
    EXPECT_EQ(purchases().size(), 2u);
}

// Sets the listed price, the stored balance and the server's balance apart from each other, to
// show that only the server's answer decides the result.
TEST_F(StoreTest, AfterAPurchaseTheStoredBalanceIsTheServersWhateverTheListSaysAndARefusalKeepsIt) {
    struct Case {
        const char* what;
        std::string listed;
        int actionTag;
        std::string stored;
        int64_t server;
        std::string after, tip;
    };
    const std::vector<Case> cases = {
        {"listed as charged", "300", kStoreBuyActionTag, "1000", 1000, "700", "购买成功"},
        {"less stored than the server took", "300", kStoreBuyActionTag, "200", 1000, "700", "购买成功"},
        {"listed above what the server took", "500", kStoreBuyActionTag, "1000", 1000, "700", "购买成功"},
        {"listed below zero, given", "-500", kStoreGiveActionTag, "1000", 1000, "700", "赠送成功"},
        {"refused", "300", kStoreBuyActionTag, "1000", 100, "1000", "余额不足,无法购买"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        listCarsAt({c.listed});
        // Without the hold the new balance could arrive before the check that the old one still
        // shows.
        holdBalanceReplies();
        open();
        UserInfo::updateDBField(UserInfo::currentLogin(), "balance", c.stored);
        shop->setBalance(token(), c.server);
        // Requests add up over the cases, so each one counts from here.
        const auto before = purchases().size();
        if (c.actionTag == kStoreGiveActionTag) {
            ui::input::tap(card(0)->giveBtn());
            give("900200");
        } else {
            ui::input::tap(card(0)->shopBtn());
        }
        ASSERT_TRUE(waitFor([&] { return purchases().size() == before + 1 && textTip() == c.tip; }));
        // Until the server tells the balance, the old one shows.
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, c.stored);
        gate.open();
        // For the refusal this is true at once; settling and checking again below catches a
        // balance that changes late.
        ASSERT_TRUE(waitFor([&] { return UserInfo::sharedUserInfo()->balance == c.after; }));
        settle();
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, c.after);
        EXPECT_EQ(store->userMessageView()->userBalanceBtn()->currentTitle(), " " + c.after);
        // Lets the tip run out, or the next case, which may expect the same text, would match this
        // one.
        core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
        gate.close();
    }
}

// Checks the rule twice for each price: on the button's state, and on a report that gets past the
// button.
TEST_F(StoreTest, GoodsListedWithoutARealPriceCannotBeBought) {
    struct Case {
        std::string listed;
        bool forSale;
    };
    // Whole amounts pass, also written as 300.00 or 0, while fractions, exponents, signs, hex,
    // trailing letters and digits beyond any number's range do not. All 16 fit on the first page
    // of 26.
    const std::vector<Case> cases = {{"300", true},     {"0", true},       {"300.00", true}, {"12.5", false},
                                     {"1e3", false},    {"1e300", false},  {"-500", false},  {"-1e39", false},
                                     {"abc", false},    {"", false},       {"inf", false},   {"nan", false},
                                     {"1e400", false},  {"300abc", false}, {"0x10", false},
                                     {"1" + std::string(400, '0'), false}};
    std::vector<std::string> prices;
    for (const auto& c : cases) prices.push_back(c.listed);
    listCarsAt(prices);
    open();
    // Enough for every sale here, so a missing purchase cannot come from a refusal for lack of
    // money.
    shop->setBalance(token(), 100000);
    std::size_t bought = 0;
    for (std::size_t at = 0; at < cases.size(); ++at) {
        const auto& c = cases[at];
        SCOPED_TRACE("listed \"" + c.listed + "\"");
        // Only cards on screen have a cell, so each one is brought into view before card() asks
        // for it.
        store->propCollectionView()->scrollToItem({0, static_cast<int>(at)}, ui::CollectionViewScrollPosition::None, false);
        mainWindow()->layoutIfNeeded();
        const auto shown = card(static_cast<int>(at));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->shopBtn()->isEnabled(), c.forSale);
        // A gift stays possible whatever the listed price.
        EXPECT_TRUE(shown->giveBtn()->isEnabled());
        shown->buyGoodsVideoClicked();  // past the button, as a stray report would come
        if (c.forSale) {
            ++bought;
            ASSERT_TRUE(waitFor([&] { return purchases().size() == bought; }));
        } else {
            // There is no event to wait for when nothing is sent, so a stray request is given time
            // to show up.
            settle();
            EXPECT_EQ(purchases().size(), bought);
        }
    }
}

// Follows one car through a double tap, a repeat after the reply, and a gift held open while other
// taps come in.
TEST_F(StoreTest, AnItemsPurchaseOrGiftOutStopsItsBuyAndGiveUntilTheReplyComes) {
    open();
    shop->setBalance(token(), 100000);
    mainWindow()->layoutIfNeeded();

    // Two taps on 购买 in one run-loop turn.
    ui::input::tap(card(0)->shopBtn());
    // The first tap has already marked the car as out, so this one is dropped before any reply
    // could arrive.
    ui::input::tap(card(0)->shopBtn());
    ASSERT_TRUE(waitFor([&] { return textTip() == "购买成功"; }));
    settle();
    EXPECT_EQ(purchases().size(), 1u);
    core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
    // The reply has freed the car again, so the same button sends a second purchase.
    ui::input::tap(card(0)->shopBtn());
    ASSERT_TRUE(waitFor([&] { return purchases().size() == 2; }));
    ASSERT_TRUE(waitFor([&] { return textTip() == "购买成功"; }));
    core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);

    // A gift held out: the item's 赠送 and 购买 do nothing meanwhile; another item's do.
    server_->setHandler(kStoreBuyCarService, [this](const RecordedRequest& request) {
        // Only car 101 is held; car 102 is answered at once, so the two items can be compared.
        if (request.parameter("goodid") == "101") gate.wait();
        return shop->payCars(request);
    });
    ui::input::tap(card(0)->giveBtn());
    give("900200");
    core::RunLoop::main().advance(1);
    ASSERT_TRUE(waitFor([&] { return purchases().size() == 3; }));
    ui::input::tap(card(0)->giveBtn());
    // The give button is refused before its alert opens, not only when the alert is confirmed.
    EXPECT_FALSE(alert());
    ui::input::tap(card(0)->shopBtn());
    ui::input::tap(card(1)->shopBtn());
    // The fourth request is car 102's, so neither of the two taps on the first card sent anything.
    ASSERT_TRUE(waitFor([&] { return purchases().size() == 4; }));
    EXPECT_EQ(purchases().back().parameter("goodid"), "102");

    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    ui::input::tap(card(0)->giveBtn());
    give("900200");
    ASSERT_TRUE(waitFor([&] { return purchases().size() == 5; }));
    // Type 0 is a gift: once its reply is in, the first car can be given again.
    EXPECT_EQ(purchases().back().parameter("type"), "0");
}

// Two purchases ask for the balance twice, and the first answer is held until after the second;
// the older figure must not overwrite the newer.
TEST_F(StoreTest, AnOlderBalanceAnswerComingLastIsDropped) {
    open();
    shop->setBalance(token(), 10000);
    // Atomic because the server's handler changes it while the test is waiting on it.
    std::atomic<int> asked = 0;
    server_->setHandler("App.User.balance", [this, &asked](const RecordedRequest& request) {
        if (++asked == 1) {
            gate.wait();
            return AppServerReply::envelope(200, "", 9700);  // told before the second purchase
        }
        return shop->balance(request);
    });
    ui::input::tap(card(0)->shopBtn());
    // The first balance request must be the held one, so the second purchase waits until it has
    // reached the server.
    ASSERT_TRUE(waitFor([&] { return asked == 1; }));
    ui::input::tap(card(1)->shopBtn());
    // 10000 less 300 for the first car and 600 for the second is 9100; the held answer still says
    // 9700.
    ASSERT_TRUE(waitFor([&] { return UserInfo::sharedUserInfo()->balance == "9100"; }));
    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "9100");
}

// Follows the whole path from the bar's tap through its delegate and the registry to the pushed
// screen.
TEST_F(StoreTest, TheBarOpensTheRechargePageByName) {
    open();
    ui::input::tap(store->userMessageView()->goRechargeBtn());
    // Runs the push animation to its end before the top screen and the bar's line are looked at.
    core::RunLoop::main().advance(ui::kScreenTransitionDuration);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserActionAccountVC>(navigation->topViewController()));
    // The store hides the line under the navigation bar while it shows, and it has to be back on
    // the next screen.
    EXPECT_FALSE(store->navigationBarLine()->isHidden());
}

}  // namespace vyx::user_action_store_vc_test
