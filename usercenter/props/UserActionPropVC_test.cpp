/*
 * Drives the props page through a real window against a test server, checking the requests it
 * sends and the cards, tips and placeholder it shows. Replies come from a shop installed on the
 * server or from answers a test sets for a service; the latter must be in place before the page
 * opens, since opening already loads the cars. Where timing matters, a handler waits on `gate`, so
 * a test can act while a reply is still out. Checks that nothing was sent first let the app
 * settle, as a count read right after the tap would prove little.
 */
#include "usercenter/props/UserActionPropVC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/UserShop.h"
#include "foundation/assets/AppAssets.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenTransition.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/store/UserActionStoreVC.h"

namespace vyx::user_action_prop_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

class PropsTest : public vyx::testing::AppServerTest {
protected:
    // The base class goes first because the shop is installed on its `server_`. The user is logged
    // in before a page exists, since the page's first request already carries a token.
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        AppAssets::registerNamedImages();
        shop = devserver::installUserShop(*server_, nullptr);
        UserInfo::insertLoginInfo({{"userid", "1001"}, {"usernumber", "886655"}, {"balance", "1000"}}, 1);
    }
    // Opens the gate before the base class cleans up, so that a handler still waiting, for
    // instance after a failed assertion, can return.
    void TearDown() override {
        gate.open();
        AppServerTest::TearDown();
    }

    // A new props page at the root of the main window's navigation, its cars' list answered.
    void open() {
        page = UserActionPropVC::create();
        navigation = ui::NavigationController::create(page);
        mainWindow()->setRootViewController(navigation);
        // Waiting for the request alone would be too early: the cards exist only once the reply
        // has been handled, which the vanished indicator shows. A failed assertion here leaves
        // only open(), not the test that called it.
        ASSERT_TRUE(waitFor([&] { return requestsFor(kMyCarsService).size() == 1 && !loadingShown(); }));
        mainWindow()->layoutIfNeeded();
    }

    // The list's loading indicator shows until its reply is handled.
    bool loadingShown() const { return mainWindow()->viewWithTag(HUDShow::kHUDQueryTag) != nullptr; }

    // Null when the grid has no such cell for the row, so lay the window out after a reload and
    // fetch the card again.
    std::shared_ptr<UserActionPropItem> card(int at) {
        return std::dynamic_pointer_cast<UserActionPropItem>(page->propCollectionView()->cellForItemAtIndexPath({0, at}));
    }
    // Picks the requests that change a prop out of all recorded ones, in their recorded order, so
    // that back() is the latest switch and list loads do not disturb the counts.
    std::vector<RecordedRequest> switches() const {
        std::vector<RecordedRequest> all;
        for (const auto& request : server_->requests()) {
            if (request.service == kUseCarService || request.service == kStopCarService ||
                request.service == kUseNumberService) {
                all.push_back(request);
            }
        }
        return all;
    }

    // Answers the services for which a test sets no answer of its own.
    std::shared_ptr<devserver::UserShop> shop;
    std::shared_ptr<UserActionPropVC> page;
    std::shared_ptr<ui::NavigationController> navigation;
    // Holds back the replies of handlers that wait on it until open().
    vyx::testing::ReplyGate gate;
};

// Takes each kind of prop through one tap. The last case has both ids and `active` true, yet must
// read " 使用 " and send the number, because its number hides the car and `is_choose` is not set.
TEST_F(PropsTest, EachCardsButtonActsOnWhatTheCardShows) {
    struct Case {
        const char* what;
        core::Json record;
        std::string title, number;
        std::string service, id;  // "" when nothing is sent
    };
    const std::vector<Case> cases = {
        {"car in use", {{"carid", "101"}, {"giftname", "座驾1"}, {"active", true}}, " 禁用 ", "", kStopCarService, "101"},
        {"car not in use", {{"carid", "102"}, {"giftname", "座驾2"}, {"active", false}}, " 使用 ", "", kUseCarService, "102"},
        {"number in use", {{"number", "888888"}, {"is_choose", true}}, " 使用中 ", "888888", "", ""},
        {"number not in use", {{"number", "666666"}, {"is_choose", "0"}}, " 使用 ", "666666", kUseNumberService, "666666"},
        {"car and number", {{"carid", "103"}, {"number", "520520"}, {"active", true}}, " 使用 ", "520520",
         kUseNumberService, "520520"},
    };
    core::Json list = core::Json::array();
    for (const auto& c : cases) {
        auto record = c.record;
        record["vailddate"] = "2027-12-31";
        list.push_back(record);
    }
    answerWith(kMyCarsService, AppServerReply::envelope(200, "", {{"list", list}}));
    for (const char* service : {kUseCarService, kStopCarService, kUseNumberService}) {
        // A "status" of 0 refuses every switch, so no list reload replaces the cards while the
        // loop walks through them.
        answerWith(service, AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "稍后再试"}}));
    }
    open();
    for (std::size_t at = 0; at < cases.size(); ++at) {
        const auto& c = cases[at];
        SCOPED_TRACE(c.what);
        const auto shown = card(static_cast<int>(at));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->propStateBtn()->currentTitle(), c.title);
        EXPECT_EQ(shown->numLabel()->text(), c.number);
        EXPECT_EQ(shown->propUsaTimeBtn()->currentTitle(), " 2027-12-31");
        const auto before = switches().size();
        const auto hudsBefore = shownHUDs();
        // The last row lies below the grid's bottom until the user scrolls.
        page->propCollectionView()->setContentOffset({0, shown->frame().minY() - 10});
        mainWindow()->layoutIfNeeded();
        EXPECT_EQ(ui::input::tap(shown->propStateBtn()), shown->propStateBtn());
        if (c.service.empty()) {
            // A number in use has nothing to send, so neither a request nor a tip may appear.
            settle();
            EXPECT_EQ(switches().size(), before);
            EXPECT_EQ(shownHUDs(), hudsBefore);
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return switches().size() == before + 1 && tipText() == "稍后再试"; }));
        const auto sent = switches().back();
        EXPECT_EQ(sent.service, c.service);
        // The id travels under both names whatever the prop is: "520520" is sent as "carid" too.
        EXPECT_EQ(sent.parameter("carid"), c.id);
        EXPECT_EQ(sent.parameter("number"), c.id);
        EXPECT_EQ(tipText(), "稍后再试");
        // Lets the tip run out, since the next case expects the same text and must not find this
        // one.
        core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
    }
    EXPECT_EQ(requestsFor(kMyCarsService).size(), 1u);  // a false "status" never reloads
}

// Follows a car from purchase to use: " 使用 " before the tap, then, after the confirmed switch has
// reloaded the list, `active` and " 禁用 ".
TEST_F(PropsTest, AConfirmedSwitchReloadsTheTab) {
    open();
    const std::string token = requestsFor(kMyCarsService).at(0).parameter("token").value_or("");
    shop->setBalance(token, 1000);
    // The purchase goes straight to the shop, under the token the page sent, so the page does not
    // know of it. Leaving the cars' tab and coming back makes it load the list again.
    RecordedRequest buy;
    buy.parameters = {{"token", token}, {"goodid", "101"}, {"type", "1"}};
    shop->payCars(buy);
    ui::input::tap(page->slideView()->viewWithTag(kSlideViewItemBaseTag + 1));
    ASSERT_TRUE(waitFor([&] { return !loadingShown(); }));
    ui::input::tap(page->slideView()->viewWithTag(kSlideViewItemBaseTag));
    ASSERT_TRUE(waitFor([&] { return page->propContents().size() == 1; }));
    mainWindow()->layoutIfNeeded();
    EXPECT_EQ(card(0)->propStateBtn()->currentTitle(), " 使用 ");

    ui::input::tap(card(0)->propStateBtn());
    // Waits for the reloaded model, not for the tip, which appears before the reload is even sent.
    ASSERT_TRUE(waitFor([&] { return page->propContents().size() == 1 && page->propContents()[0]->active; }));
    mainWindow()->layoutIfNeeded();
    EXPECT_EQ(card(0)->propStateBtn()->currentTitle(), " 禁用 ");
    EXPECT_EQ(tipText(), "使用成功");
}

// With 1000 props sent, 26 are kept from the front: the last car is 100 + 26 = "126" and the last
// number 600000 + 26 = "600026".
TEST_F(PropsTest, EachTabOfAServerThatSendsFarMorePropsThanAPageShowsOnePage) {
    core::Json cars = core::Json::array(), numbers = core::Json::array();
    for (int at = 1; at <= 1000; ++at) {
        cars.push_back({{"carid", std::to_string(100 + at)}, {"giftname", "座驾"}});
        numbers.push_back({{"number", std::to_string(600000 + at)}});
    }
    answerWith(kMyCarsService, AppServerReply::envelope(200, "", {{"list", cars}}));
    answerWith(kMyNumbersService, AppServerReply::envelope(200, "", {{"list", numbers}}));
    open();
    ASSERT_EQ(page->propContents().size(), 26u);
    EXPECT_EQ(page->propContents().back()->carid, "126");
    EXPECT_EQ(page->propCollectionView()->numberOfItemsInSection(0), 26);

    page->slideView()->setWillShowItemIdx(1);
    ASSERT_TRUE(waitFor([&] { return requestsFor(kMyNumbersService).size() == 1; }));
    ASSERT_TRUE(waitForEveryReply());
    ASSERT_EQ(page->propContents().size(), 26u);
    EXPECT_EQ(page->propContents().back()->number, "600026");
}

// Makes the older reply arrive last. It carries one car and the newer one a single number, so the
// size alone cannot tell them apart and the number itself is checked.
TEST_F(PropsTest, ACarsReplyHeldPastTheNumbersIsDropped) {
    server_->setHandler(kMyCarsService, [this](const RecordedRequest&) {
        gate.wait();
        return AppServerReply::envelope(200, "", {{"list", {{{"carid", "101"}}}}});
    });
    answerWith(kMyNumbersService, AppServerReply::envelope(200, "", {{"list", {{{"number", "888888"}}}}}));
    // Does not use open(), which waits for the cars' reply that the gate holds here.
    page = UserActionPropVC::create();
    navigation = ui::NavigationController::create(page);
    mainWindow()->setRootViewController(navigation);
    ASSERT_TRUE(waitFor([&] { return requestsFor(kMyCarsService).size() == 1; }));
    page->slideView()->setWillShowItemIdx(1);
    // Only the numbers can fill the list at this point, as the cars are still held.
    ASSERT_TRUE(waitFor([&] { return page->propContents().size() == 1; }));
    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    ASSERT_EQ(page->propContents().size(), 1u);
    EXPECT_EQ(page->propContents()[0]->number, "888888");
    EXPECT_EQ(page->propTypeURLString(), kMyNumbersService);
}

// Checks that the block covers the whole page: while one switch is out, neither the same button
// nor the other car's sends a second.
TEST_F(PropsTest, ATapWhileASwitchAwaitsItsAnswerSendsNothing) {
    answerWith(kMyCarsService, AppServerReply::envelope(200, "", {{"list",
                                                                   {{{"carid", "101"}, {"active", true}},
                                                                    {{"carid", "102"}, {"active", false}}}}}));
    for (const char* service : {kUseCarService, kStopCarService}) {
        server_->setHandler(service, [this](const RecordedRequest&) {
            gate.wait();
            return AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "稍后再试"}});
        });
    }
    open();
    struct Case {
        const char* what;
        int tapped, other;
        std::string service;
    };
    const std::vector<Case> cases = {{"禁用", 0, 1, kStopCarService}, {"使用", 1, 0, kUseCarService}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the gate open; without closing it the reply could arrive before
        // the extra taps.
        gate.close();
        const auto before = switches().size();
        const auto button = card(c.tapped)->propStateBtn();
        ASSERT_EQ(button->currentTitle(), " " + std::string(c.what) + " ");
        ASSERT_EQ(ui::input::tap(button), button);
        ASSERT_TRUE(waitFor([&] { return switches().size() == before + 1; }));
        ui::input::tap(button);
        ui::input::tap(card(c.other)->propStateBtn());
        settle();
        EXPECT_EQ(switches().size(), before + 1);
        EXPECT_EQ(switches().back().service, c.service);

        // Answered, the switch is over: the next case's tap is a new one.
        gate.open();
        // The refusal must be handled before the next case, whose first tap would otherwise be
        // swallowed as well. Since nothing reloads, both cards keep their titles for it.
        ASSERT_TRUE(waitForEveryReply());
        EXPECT_EQ(tipText(), "稍后再试");
        core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
    }
}

// The user owns nothing in the fresh shop, so the first tab is empty and shows the placeholder.
TEST_F(PropsTest, AnEmptyTabsButtonOpensTheStore) {
    open();
    EXPECT_EQ(page->navigationItem()->title(), "我的道具");
    EXPECT_TRUE(page->navigationBarLine()->isHidden());
    const auto& placeholder = page->emptyDataSet();
    ASSERT_TRUE(placeholder->isShowing());
    EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");
    EXPECT_EQ(page->verticalOffsetForEmptyDataSet(*page->propCollectionView()), -51.5);
    ASSERT_TRUE(placeholder->button());
    EXPECT_EQ(ui::input::tap(placeholder->button()), placeholder->button());
    // Runs the push animation to its end before the top page is read.
    core::RunLoop::main().advance(ui::kScreenTransitionDuration);
    EXPECT_TRUE(std::dynamic_pointer_cast<UserActionStoreVC>(navigation->topViewController()));
}

}  // namespace vyx::user_action_prop_vc_test
