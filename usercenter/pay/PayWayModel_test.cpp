/*
 * Runs payments against a local app server and resettable kits, from the way list to the reported
 * result. The tests set the services' replies, load a model, press a button on the action sheet
 * and read what came of it: recorded requests, kit orders, tips and the results given to the
 * block. Server answers have to be waited for, while a report that needs no request arrives inside
 * the post itself. Tests about late replies hold an answer behind a gate until the model has moved
 * on.
 */
#include "usercenter/pay/PayWayModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/app/AppDelegate.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/WXApi.h"
#include "platform/store/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"

namespace vyx::pay_way_model_test {

using devserver::AppServerReply;
using Result = std::tuple<bool, std::string, std::string>;

// SetUp stores this address in URLModel, and the pay call must send it back as "return_url".
constexpr const char* kReturnURL = "https://m.vyxlive.example/payreturn";
// The order number the server gives when a test does not replace the "App.Pay.Order" reply; it has
// to agree with the server's own data.
constexpr const char* kFixtureOrderNo = "VX202405200001";

// The record says "id" where the model's member is `ids`. A null quota leaves the field out
// altogether, which differs from sending an empty one.
core::Json way(const std::string& id, const std::string& name, const std::string& function, const core::Json& quota) {
    core::Json record = {{"id", id}, {"name", name}, {"function", function}};
    if (!quota.is_null()) record["quota"] = quota;
    return record;
}

// The payment services wrap their own status, payload and message in the reply data.
AppServerReply payReply(int status, const core::Json& data, const std::string& msg = "") {
    // The outer envelope stays at 200, so `status` varies the payment service's own answer alone.
    // Transport failures are built with AppServerReply::envelope(503, ...) instead.
    return AppServerReply::envelope(200, "", {{"status", status}, {"data", data}, {"msg", msg}});
}

// Gives every test a logged-in user, a stored return address and freshly reset kits, plus helpers
// that drive the sheet and read the screen. The helpers that load a model hand it to the test,
// which has to hold it: the notification centre does not.
class PayWayModelTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        resetKits();
        // The user number becomes the first part of a recharge order's extra, as in
        // "886655_100_0".
        UserInfo::insertLoginInfo({{"userid", "1001"}, {"usernumber", "886655"}}, 1);
        URLModel::modelWithDictionary({{"returnurl", {{"typename", "支付返回"}, {"test", kReturnURL}}}})
            ->saveAPPH5URL();
    }

    void TearDown() override {
        // Comes first: a test that stopped at a failed assertion may have left a server handler
        // waiting at the gate, and it must be able to return before the base class tears down.
        gate_.open();
        resetKits();
        AppServerTest::TearDown();
    }

    // The kits are shared by the whole process, so their recorded orders and requests would add up
    // across tests and table rows. WeChat is registered and marked installed again after its
    // reset.
    static void resetKits() {
        kits::AlipaySDK::defaultService().resetForTesting();
        kits::WXApi::resetForTesting();
        kits::WXApi::registerApp(store::Settings::current().wechatAppID, true);
        kits::WXApi::simulateAppInstalled(true);
    }

    std::shared_ptr<PayWayModel> loadWays(const core::Json& ways) {
        answerWith("App.Pay.PayList", payReply(200, ways));
        return queryWays();
    }

    // Returns null when no model arrives in time, which is why the callers check the pointer
    // before using it.
    std::shared_ptr<PayWayModel> queryWays() {
        std::shared_ptr<PayWayModel> model;
        PayWayModel::queryUsablePayway([&](std::shared_ptr<PayWayModel> loaded) { model = std::move(loaded); });
        EXPECT_TRUE(waitFor([&] { return model != nullptr; }));
        return model;
    }

    // The reply data the server answers a service with when no test replaces it.
    static core::Json fixtureData(const std::string& service) {
        // Parsing without exceptions turns bad text into a value that is no object, and the caller
        // then gets a null Json instead of a throw.
        auto body = core::Json::parse(readFile(std::filesystem::path(VYX_DEVSERVER_FIXTURES) / (service + ".json")),
                                      nullptr, false);
        return body.is_object() ? body["data"] : core::Json();
    }

    // The block keeps a reference, so the vector has to live as long as the model can still report
    // into it.
    static PayWayModel::PayResult recordInto(std::vector<Result>& results) {
        return [&results](bool ok, const std::string& orderNo, const std::string& message) {
            results.emplace_back(ok, orderNo, message);
        };
    }

    std::shared_ptr<ui::AlertController> sheet() const {
        // Null when nothing is presented, and also when the presented controller is no alert, so a
        // plain truth test tells whether the sheet is up.
        return std::dynamic_pointer_cast<ui::AlertController>(
            mainWindow()->rootViewController()->presentedViewController());
    }

    std::vector<std::string> sheetButtons() const {
        // Titles come in the sheet's own order, the cancel button included.
        std::vector<std::string> titles;
        if (auto shown = sheet()) {
            for (const auto& action : shown->actions()) titles.push_back(action->title());
        }
        return titles;
    }

    // Chooses a way on the sheet and waits until the order and pay calls it started are answered
    // (the loading indicator they show is gone).
    void choose(const std::string& title) {
        auto shown = sheet();
        // A fatal assertion leaves this helper but not the test that called it; the test goes on
        // and fails at its own expectations.
        ASSERT_TRUE(shown);
        ASSERT_TRUE(shown->pressActionWithTitle(title));
        EXPECT_TRUE(waitFor([&] { return !loadingShown(); }));
    }

    bool loadingShown() const { return mainWindow()->viewWithTag(HUDShow::kHUDQueryTag) != nullptr; }

    // The text of the newest failure tip (picture and text), "" when none shows.
    std::string failTipText() const {
        std::string text;
        for (const auto& view : mainWindow()->subviews()) {
            auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view);
            // The custom view mode tells a failure tip from a plain text tip. Later subviews
            // overwrite earlier ones, so the newest tip wins.
            if (hud && hud->mode() == kits::ProgressHUDMode::CustomView) text = hud->label()->text();
        }
        return text;
    }

    static void hideTips() {
        // Moves the run loop's clock past the display time and the fade-out, so that a tip of one
        // table row cannot be read as the result of the next.
        core::RunLoop::main().advance(HUDShow::kTipDuration + kits::ProgressHUD::kAnimationDuration);
    }

    // Posts directly what the app posts when the user comes back from paying, without going
    // through the app's life cycle.
    static void postPayResult() { core::NotificationCenter::defaultCenter().post(kQueryUserPayResultNTSNames); }

    std::string parameter(const std::string& service, const std::string& name, std::size_t index = 0) const {
        auto requests = requestsFor(service);
        // The two marks keep a missing parameter and a missing request apart in a failure message,
        // and both apart from an empty value.
        return index < requests.size() ? requests[index].parameter(name).value_or("<absent>") : "<no request>";
    }

    // One way named "测试" (quota 1000) whose handler is `function`; pays 100 through it with the
    // payload as the pay call's data.
    std::shared_ptr<PayWayModel> payThrough(const std::string& function, const core::Json& payload) {
        answerWith("App.Pay.pay", payReply(200, payload));
        auto model = loadWays(core::Json::array({way("7", "测试", function, "1000")}));
        if (!model) return nullptr;
        // No result block: the tests using this helper look at the kits or the navigation, and the
        // model accepts a null block.
        model->startPayingWithMoney("100", PayWayModel::kRechargePayType, nullptr);
        choose("测试");
        return model;
    }

    // One way; a first payment whose order "VX-1" is placed and re-queried, the re-query's
    // answer held back until gate_ opens (later orders are "VX-2", ...; their answers come at once).
    std::shared_ptr<PayWayModel> payWithHeldRequery(std::vector<Result>& results) {
        server_->setHandler("App.Pay.Order",
                            [this](const devserver::RecordedRequest&) { return payReply(200, "VX-" + std::to_string(++orders_)); });
        // Only the query for "VX-1" waits at the gate. Had later orders waited too, a test could
        // not show a newer order being reported while the old answer is still held.
        server_->setHandler("App.Pay.queryPaySuccess", [this](const devserver::RecordedRequest& request) {
            if (request.parameter("orderId") != "VX-1") return payReply(200, nullptr);
            gate_.wait();
            lateAnswerSent_ = true;
            return payReply(200, nullptr);
        });
        answerWith("App.Pay.pay", payReply(200, "alipay-order-text"));
        auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
        if (!model) return nullptr;
        model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(results));
        choose("支付宝");
        // Checked before the post, since without a placed order the model would report a missing
        // order and send no query to hold.
        EXPECT_EQ(model->theOrderNo(), "VX-1");
        postPayResult();
        // Returns once the query has reached the server, so its answer is certain to be the one
        // held while the test goes on.
        EXPECT_TRUE(waitFor([&] { return requestsFor("App.Pay.queryPaySuccess").size() == 1; }));
        return model;
    }

    vyx::testing::ReplyGate gate_;
    // Atomic like the flag below, because handlers run off the test's thread: one can block at the
    // gate while the test continues and opens it.
    std::atomic<int> orders_ = 0;
    // Set after the gate and just before the held answer is returned, so it says that the answer
    // is on its way, not that the model has handled it.
    std::atomic<bool> lateAnswerSent_ = false;
};

// A way is offered when its quota is strictly above the amount, both read as floats. The table
// covers the equal case, quotas that count as 0, and the positions left after filtering.
TEST_F(PayWayModelTest, OnlyWaysWhoseQuotaLiesAboveTheAmountAreOffered) {
    struct Case {
        const char* name;
        std::vector<core::Json> quotas;  // of ways "A", "B", ... in order; null: no quota sent
        std::string amount;
        std::vector<std::string> offered;
    };
    // Empty, absent and unreadable quotas read as 0, so even 0.01 is too much for them. Floats
    // near 100 lie about 0.0000076 apart: 100.000001 therefore becomes 100 and equals the amount,
    // while 100.01 stays above it. In the last row the first of three ways goes, which catches an
    // erase at the wrong position.
    const std::vector<Case> cases = {
        {"an amount equal to the lower quota", {"100", "500"}, "100", {"B"}},
        {"an amount equal to the higher quota", {"100", "500"}, "500", {}},
        {"an amount below both", {"100", "500"}, "99.5", {"A", "B"}},
        {"an empty quota", {"", "500"}, "1", {"B"}},
        {"no quota at all", {nullptr, "500"}, "0.01", {"B"}},
        {"an unreadable quota", {"不限", "500"}, "1", {"B"}},
        {"a quota sent as a number", {50, 500}, "100", {"B"}},
        {"quotas compared in single precision", {"100.000001", "100.01"}, "100", {"B"}},
        {"a zero amount and a zero quota", {"0"}, "0", {}},
        {"the first filtered out of three", {"10", "1000", "1000"}, "100", {"B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::Json ways = core::Json::array();
        for (std::size_t i = 0; i < c.quotas.size(); ++i) {
            // Names run "A", "B", ... and ids "1", "2", ..., so the offered names show which
            // quotas survived.
            const std::string name(1, static_cast<char>('A' + i));
            ways.push_back(way(std::to_string(i + 1), name, "aLiAppPay", c.quotas[i]));
        }
        auto model = loadWays(ways);
        ASSERT_TRUE(model);
        std::vector<Result> results;
        model->startPayingWithMoney(c.amount, PayWayModel::kRechargePayType, recordInto(results));

        if (c.offered.empty()) {
            EXPECT_FALSE(sheet());
            EXPECT_EQ(failTipText(), kNoUsablePayWayTip);
        } else {
            auto shown = sheet();
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->preferredStyle(), ui::AlertControllerStyle::ActionSheet);
            EXPECT_EQ(shown->title(), "");
            EXPECT_EQ(shown->message(), kChoosePayWayMessage);
            // The cancel button is part of the sheet and stands first, which is why the model
            // counts its ways from 1.
            std::vector<std::string> expected = {"取消"};
            expected.insert(expected.end(), c.offered.begin(), c.offered.end());
            EXPECT_EQ(sheetButtons(), expected);
            EXPECT_EQ(failTipText(), "");
            // Cancelling closes the sheet before the next row looks for one, and it must not place
            // an order, as checked below.
            shown->pressActionWithTitle("取消");
        }
        EXPECT_TRUE(results.empty());
        // The log covers all rows so far, so one order sent by any of them would fail here.
        EXPECT_TRUE(requestsFor("App.Pay.Order").empty());
        hideTips();
    }
}

// Guards the link between a title and its way after filtering. At amount 100 the first way is
// gone: "微信支付" is sheet index 1 and filtered position 0, yet must pay with id "2" and not with id
// "1" of the full list.
TEST_F(PayWayModelTest, AChosenTitlePaysWithTheIdAndHandlerOfThatSameWay) {
    // The first way lies below the amount, so the sheet's positions differ from the reply's.
    const core::Json ways = {way("1", "银联", "aLiAppPay", "50"), way("2", "微信支付", "wXAppPay", "1000"),
                             way("3", "支付宝", "aLiAppPay", "1000")};
    // The payload depends on the id received. With a wrong id the handler would get a payload of
    // the wrong kind, and the kit counts would show it.
    server_->setHandler("App.Pay.pay", [](const devserver::RecordedRequest& request) {
        if (request.parameter("type") == "2") return payReply(200, {{"appid", "wx1"}, {"prepay_id", "p1"}});
        return payReply(200, "alipay-order-text");
    });
    struct Case {
        std::string title;
        std::string wayId;
        std::size_t alipayOrders;
        std::size_t wechatRequests;
    };
    const std::vector<Case> cases = {{"微信支付", "2", 0, 1}, {"支付宝", "3", 1, 0}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.title);
        // Kit records start at zero in each row, while the server's request log keeps growing;
        // hence the fixed counts for the kits and the index `i` for the requests.
        resetKits();
        auto model = loadWays(ways);
        ASSERT_TRUE(model);
        model->startPayingWithMoney("100", PayWayModel::kRechargePayType, nullptr);
        choose(c.title);

        EXPECT_EQ(parameter("App.Pay.Order", "type", i), "amusement");
        EXPECT_EQ(parameter("App.Pay.Order", "extra", i), "886655_100_0");
        EXPECT_EQ(parameter("App.Pay.Order", "f", i), "iOS");
        EXPECT_EQ(parameter("App.Pay.pay", "order", i), kFixtureOrderNo);
        EXPECT_EQ(parameter("App.Pay.pay", "return_url", i), kReturnURL);
        EXPECT_EQ(parameter("App.Pay.pay", "f", i), "iOS");
        EXPECT_EQ(parameter("App.Pay.pay", "from", i), "iOS");
        EXPECT_EQ(parameter("App.Pay.pay", "type", i), c.wayId);
        EXPECT_EQ(kits::AlipaySDK::defaultService().paidOrders().size(), c.alipayOrders);
        EXPECT_EQ(kits::WXApi::sentRequests().size(), c.wechatRequests);
        EXPECT_EQ(model->theOrderNo(), kFixtureOrderNo);
    }
}

// Both kinds of failure end without a completion, but they differ on screen: a transport failure
// shows the server's message, a refusal inside the reply data shows nothing.
TEST_F(PayWayModelTest, AFailedWayListHandsOutNoModel) {
    struct Case {
        const char* name;
        AppServerReply reply;
        std::string tip;
    };
    const std::vector<Case> cases = {
        {"transport failure", AppServerReply::envelope(503, "服务器维护中"), "服务器维护中"},
        {"refused by the payment service", payReply(500, nullptr, "暂停充值"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.Pay.PayList", c.reply);
        bool completed = false;
        // With no completion to wait for, the test waits for the request count to grow and then
        // lets the reply settle before it looks at the flag.
        const auto sent = requestsFor("App.Pay.PayList").size();
        PayWayModel::queryUsablePayway([&](std::shared_ptr<PayWayModel>) { completed = true; });
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Pay.PayList").size() > sent; }));
        settle();

        EXPECT_FALSE(completed);
        EXPECT_EQ(tipText(), c.tip);
        hideTips();
        EXPECT_EQ(tipText(), "") << "the tip lasts 1 s";
    }
    EXPECT_EQ(requestsFor("App.Pay.PayList").front().parameter("from"), "iOS");
}

// Different shapes of "data" without a usable record must behave alike: the model is handed out,
// but it neither listens nor offers a way.
TEST_F(PayWayModelTest, AListWithoutWaysGivesAModelThatDoesNotListenAndOffersNothing) {
    // An empty list, an object, a text, a list whose entries are no records, and null.
    const std::vector<core::Json> emptyLists = {core::Json::array(), core::Json::object(), "none", {1, "x", nullptr},
                                                nullptr};
    for (const auto& data : emptyLists) {
        SCOPED_TRACE(data.dump());
        auto model = loadWays(data);
        ASSERT_TRUE(model);
        EXPECT_FALSE(model->isObservingPayResult());
        EXPECT_TRUE(model->payWayNameContents().empty());

        std::vector<Result> results;
        model->startPayingWithMoney("6", PayWayModel::kRechargePayType, recordInto(results));
        EXPECT_EQ(failTipText(), kNoUsablePayWayTip);
        EXPECT_FALSE(sheet());
        // A listening model without an order would report a missing order inside this post, so an
        // empty result right afterwards proves that it does not listen.
        postPayResult();
        EXPECT_TRUE(results.empty()) << "a model that does not listen reports nothing";
        hideTips();
    }
}

TEST_F(PayWayModelTest, RecordsMissingAFieldKeepTheListsParallel) {
    // The first record lacks "function" and "quota", the second "id" and "name". Each gap must
    // become an empty entry; a dropped one would shift the second way's quota onto the first.
    auto model = loadWays({{{"id", "1"}, {"name", "支付宝"}}, {{"function", "wXAppPay"}, {"quota", "9"}}});
    ASSERT_TRUE(model);
    // Having a way is enough to listen, even when one of the names is empty.
    EXPECT_TRUE(model->isObservingPayResult());
    EXPECT_EQ(model->payFunctionContents(), (std::vector<std::string>{"", "wXAppPay"}));
    EXPECT_EQ(model->payWayNameContents(), (std::vector<std::string>{"支付宝", ""}));
    EXPECT_EQ(model->payWayIdsContents(), (std::vector<std::string>{"1", ""}));
    EXPECT_EQ(model->payWayMaxLimitContents(), (std::vector<std::string>{"", "9"}));
}

// Checks that the type and extra of an order follow the pay type, and that an order lacking either
// is not sent.
TEST_F(PayWayModelTest, TheOrderKindFollowsThePayTypeAndNothingIsSentWithoutAnExtra) {
    struct Case {
        const char* name;
        int64_t payType;
        std::string extra;
        std::string orderType;  // "" when no order may be sent
        std::string orderExtra;
    };
    // The recharge builds its extra from the user number and the amount as written, "66.6". The
    // noble extra goes out unchanged. Type 2 is unknown, so even a filled extra sends nothing.
    const std::vector<Case> cases = {
        {"a recharge", PayWayModel::kRechargePayType, "", "amusement", "886655_66.6_0"},
        {"a noble purchase", PayWayModel::kNoblePayType, "guizu_3_30", "noble", "guizu_3_30"},
        {"a noble purchase without extra", PayWayModel::kNoblePayType, "", "", ""},
        {"an unknown pay type", 2, "guizu_3_30", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
        ASSERT_TRUE(model);
        model->setPayExtra(c.extra);
        // The count before the payment is also the index of the order this row will add to the
        // log.
        const auto ordered = requestsFor("App.Pay.Order").size();
        model->startPayingWithMoney("66.6", c.payType, nullptr);
        ASSERT_TRUE(sheet());
        sheet()->pressActionWithTitle("支付宝");
        if (c.orderType.empty()) {
            // Checked right after the press, as an order call would have put the loading indicator
            // up by now; the count after settling confirms it.
            EXPECT_FALSE(loadingShown()) << "no request was started";
            settle();
            EXPECT_EQ(requestsFor("App.Pay.Order").size(), ordered);
        } else {
            ASSERT_TRUE(waitFor([&] { return !loadingShown(); }));
            EXPECT_EQ(parameter("App.Pay.Order", "type", ordered), c.orderType);
            EXPECT_EQ(parameter("App.Pay.Order", "extra", ordered), c.orderExtra);
        }
        // An order held back for want of an extra shows no failure tip either.
        EXPECT_EQ(failTipText(), "");
    }
}

// Walks through the places where a payment can stop between the choice and the client step,
// checking which tip shows, which order number is kept and whether the pay call went out.
TEST_F(PayWayModelTest, OrderAndPayFailuresShowWhatTheServerSaidAndKeepTheOrderStateStraight) {
    struct Case {
        const char* name;
        AppServerReply order;
        AppServerReply pay;
        std::string failTip;
        std::string tip;
        std::string orderNo;
        std::size_t payCalls;
    };
    const auto orderOK = payReply(200, "VX-9");
    const auto payOK = payReply(200, "alipay-order-text");
    // A refused order shows the service's message as a failure tip, a transport failure a plain
    // tip, and an order reply without a number nothing. A refused pay call is silent as well, but
    // "VX-9" stays stored because the order had been placed before it.
    const std::vector<Case> cases = {
        {"order refused", payReply(500, nullptr, "下单失败"), payOK, "下单失败", "", "", 0},
        {"order transport failure", AppServerReply::envelope(503, "服务器维护中"), payOK, "", "服务器维护中", "", 0},
        {"order without a number", payReply(200, ""), payOK, "", "", "", 0},
        {"pay refused", orderOK, payReply(500, nullptr, "渠道关闭"), "", "", "VX-9", 1},
        {"pay transport failure", orderOK, AppServerReply::envelope(503, "服务器维护中"), "", "服务器维护中", "VX-9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.Pay.Order", c.order);
        answerWith("App.Pay.pay", c.pay);
        resetKits();
        // The log keeps earlier rows, so the pay calls of this row are counted as a difference.
        const auto paid = requestsFor("App.Pay.pay").size();
        auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
        ASSERT_TRUE(model);
        model->startPayingWithMoney("100", PayWayModel::kRechargePayType, nullptr);
        choose("支付宝");

        EXPECT_EQ(failTipText(), c.failTip);
        EXPECT_EQ(tipText(), c.tip);
        // Each row has a new model, so an empty number means that this row stored none and not
        // that an older one was cleared.
        EXPECT_EQ(model->theOrderNo(), c.orderNo);
        EXPECT_EQ(requestsFor("App.Pay.pay").size() - paid, c.payCalls);
        EXPECT_TRUE(kits::AlipaySDK::defaultService().paidOrders().empty());
        hideTips();
    }
}

// Checks the two gates before a client step: the name has to be in the handler table exactly as
// written, and the payload has to be of the kind that step takes.
TEST_F(PayWayModelTest, HandlersRunOnlyForTheirNameAndTheirKindOfPayload) {
    struct Case {
        const char* name;
        std::string function;
        core::Json payload;
        std::vector<std::string> alipayOrders;
        std::size_t wechatRequests;
    };
    // One field is enough for the WeChat step, which asks for an object and does not check which
    // fields it holds.
    const core::Json prepay = {{"appid", "wx1"}};
    // The last three rows use names outside the table. "verifyTheOrder" is a method of the model,
    // which shows that a server text cannot reach a member by its name; "AliAppPay" differs from a
    // handler in case alone.
    const std::vector<Case> cases = {
        {"Alipay with its order text", "aLiAppPay", "alipay-order-text", {"alipay-order-text"}, 0},
        {"Alipay given a dictionary", "aLiAppPay", prepay, {}, 0},
        {"Alipay given a number", "aLiAppPay", 5, {}, 0},
        {"Alipay given nothing", "aLiAppPay", nullptr, {}, 0},
        {"WeChat with its prepay fields", "wXAppPay", prepay, {}, 1},
        {"WeChat given a number", "wXAppPay", 5, {}, 0},
        {"WeChat given a text", "hlbAppPay", "wx-order", {}, 0},
        {"a name outside the table", "applePay", "alipay-order-text", {}, 0},
        {"a member name that is no handler", "verifyTheOrder", prepay, {}, 0},
        {"a name in another case", "AliAppPay", "alipay-order-text", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetKits();
        auto model = payThrough(c.function, c.payload);
        ASSERT_TRUE(model);
        std::vector<std::string> orders;
        for (const auto& order : kits::AlipaySDK::defaultService().paidOrders()) {
            orders.push_back(order.orderString);
            EXPECT_EQ(order.fromScheme, kAppURLScheme);
        }
        EXPECT_EQ(orders, c.alipayOrders);
        EXPECT_EQ(kits::WXApi::sentRequests().size(), c.wechatRequests);
        // The order number is stored before the pay call, so neither an unknown name nor a wrong
        // payload can undo it.
        EXPECT_EQ(model->theOrderNo(), kFixtureOrderNo) << "the order exists whatever the handler did";
    }
}

// Both WeChat names must build the same request, with the prepay fields carried over one by one.
TEST_F(PayWayModelTest, WechatPayRequestsCarryThePrepayFields) {
    struct Case {
        const char* function;
        core::Json timestamp;
        unsigned timeStamp;
    };
    // The time stamp may come as a text or as a number, and both give 1716180000. Text that holds
    // no number gives 0 and the request is still sent.
    const std::vector<Case> cases = {
        {"wXAppPay", "1716180000", 1716180000u},
        {"hlbAppPay", 1716180000, 1716180000u},
        {"wXAppPay", "4294967296", 2147483647u},  // read as a 32-bit integer, which saturates
        {"wXAppPay", "later", 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.timestamp.dump());
        resetKits();
        // The "package" sent here must be ignored: the request carries the fixed "Sign=WXPay"
        // instead.
        const core::Json prepay = {{"appid", "wx5d3c8b1a9e7f4026"}, {"mch_id", "1500000001"},
                                   {"prepay_id", "wx2017033010242291fcfe0db70013231072"},
                                   {"nonce_str", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS"},
                                   {"timestamp", c.timestamp},
                                   {"sign", "C380BEC2BFD727A4B6845133519F3AD6"},
                                   {"package", "ignored"}};
        ASSERT_TRUE(payThrough(c.function, prepay));
        ASSERT_EQ(kits::WXApi::sentRequests().size(), 1u);
        auto request = std::dynamic_pointer_cast<kits::PayReq>(kits::WXApi::sentRequests().front());
        ASSERT_TRUE(request);
        EXPECT_EQ(request->openID, "wx5d3c8b1a9e7f4026");
        EXPECT_EQ(request->partnerId, "1500000001");
        EXPECT_EQ(request->prepayId, "wx2017033010242291fcfe0db70013231072");
        EXPECT_EQ(request->package, "Sign=WXPay");
        EXPECT_EQ(request->nonceStr, "5K8264ILTKCH16CQ2502SI8ZNMTM67VS");
        EXPECT_EQ(request->timeStamp, c.timeStamp);
        EXPECT_EQ(request->sign, "C380BEC2BFD727A4B6845133519F3AD6");
    }
}

// Follows one model through every state of its order: no payment, sheet up without an order, order
// placed, sheet reopened and cancelled.
TEST_F(PayWayModelTest, TheLastPlacedOrderAnswersEveryNotificationAlsoAfterTheSheetWasReopenedAndCancelled) {
    auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->isObservingPayResult());

    // The model listens, but it has neither a block nor an order number, so the post must pass
    // without a report or a query.
    postPayResult();  // before any payment: nobody to tell, nothing to ask
    settle();
    EXPECT_TRUE(requestsFor("App.Pay.queryPaySuccess").empty());

    std::vector<Result> first;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(first));
    postPayResult();  // the sheet is up, no order yet
    // Needs no wait, as a missing order is reported inside the post.
    EXPECT_EQ(first, (std::vector<Result>{{false, "", kPayOrderMissingMessage}}));

    choose("支付宝");
    ASSERT_EQ(model->theOrderNo(), kFixtureOrderNo);

    // The user reopens the sheet, cancels it, and pays the first order in the Alipay app.
    std::vector<Result> second;
    // Replaces the block but keeps the order number, so the next report is about the first order
    // and goes to `second`.
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(second));
    ASSERT_TRUE(sheet());
    ASSERT_TRUE(sheet()->pressActionWithTitle("取消"));
    postPayResult();
    ASSERT_TRUE(waitFor([&] { return !second.empty(); }));
    EXPECT_EQ(second, (std::vector<Result>{{true, kFixtureOrderNo, kPaySuccessMessage}}));
    EXPECT_EQ(first.size(), 1u);
    // Exactly one query in the whole test: the two posts made before the order existed sent none.
    EXPECT_EQ(sent("App.Pay.queryPaySuccess", "orderId"), std::vector<std::string>{kFixtureOrderNo});
}

// The held query belongs to "VX-1" and a newer start has happened since, yet no newer order. The
// order number still matches, so the answer counts and goes to the block in place when it arrives.
TEST_F(PayWayModelTest, ARequeryAnsweredAfterTheSheetWasReopenedReportsToTheNewestBlock) {
    std::vector<Result> first;
    auto model = payWithHeldRequery(first);
    ASSERT_TRUE(model);
    std::vector<Result> second;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(second));
    ASSERT_TRUE(sheet());
    gate_.open();  // the held answer comes while the sheet is up again
    ASSERT_TRUE(waitFor([&] { return !second.empty(); }));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Result>{{true, "VX-1", kPaySuccessMessage}}));
}

// Uses the app's own delegate and the server's own replies, so the notification comes from a real
// return to the foreground and not from postPayResult.
TEST_F(PayWayModelTest, AnAlipayPaymentIsReportedPaidAfterTheReturnToTheForegroundAndOnEveryLaterReturn) {
    auto& app = ui::Application::sharedApplication();
    auto& loop = core::RunLoop::main();
    app.launch();  // by the fixture's plain delegate; the app's own delegate takes over from here
    app.setDelegate(AppDelegate::create());

    auto model = queryWays();  // the server's own list
    ASSERT_TRUE(model);
    std::vector<Result> results;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(results));
    EXPECT_EQ(sheetButtons(), (std::vector<std::string>{"取消", "支付宝", "微信支付", "网银支付"}));
    choose("支付宝");

    ASSERT_EQ(kits::AlipaySDK::defaultService().paidOrders().size(), 1u);
    const auto& order = kits::AlipaySDK::defaultService().paidOrders().front();
    EXPECT_EQ(order.orderString, fixtureData("App.Pay.pay")["data"].get<std::string>());
    // Written out in full and not taken from kAppURLScheme, so a changed constant fails here.
    EXPECT_EQ(order.fromScheme, "zidizoziduvirazivurizi");
    EXPECT_EQ(parameter("App.Pay.pay", "type"), "1");
    EXPECT_TRUE(results.empty());

    // The user pays in the Alipay app and comes back.
    app.enterBackground();
    app.enterForeground();
    // The post comes 0.5 s after the return: at 0.49 s nothing may have been reported, and the
    // last 0.01 s sets off the query.
    loop.advance(0.49);
    EXPECT_TRUE(results.empty());
    loop.advance(0.01);
    ASSERT_TRUE(waitFor([&] { return results.size() == 1; }));
    EXPECT_EQ(parameter("App.Pay.queryPaySuccess", "orderId"), kFixtureOrderNo);
    EXPECT_EQ(results.front(), (Result{true, kFixtureOrderNo, kPaySuccessMessage}));

    // A second return with no new payment between must report the same order again, because the
    // model keeps both the order and the block.
    app.enterBackground();
    app.enterForeground();
    loop.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), (Result{true, kFixtureOrderNo, kPaySuccessMessage}));
    EXPECT_EQ(tipText(), "");
    EXPECT_EQ(failTipText(), "");
}

// One model and one order are asked about three times under different replies. Both a refusal and
// a failed query must come out as not paid, with the order number still given.
TEST_F(PayWayModelTest, TheOrderCountsAsPaidOnlyWhenBothStatusesAre200) {
    struct Case {
        const char* name;
        AppServerReply reply;
        Result result;
    };
    const std::vector<Case> cases = {
        {"paid", payReply(200, nullptr), {true, kFixtureOrderNo, kPaySuccessMessage}},
        {"unpaid", payReply(400, nullptr, "订单未支付"), {false, kFixtureOrderNo, kPayVerifyFailedMessage}},
        {"a failed query", AppServerReply::envelope(503, "服务器维护中"), {false, kFixtureOrderNo, kPayVerifyFailedMessage}},
    };
    answerWith("App.Pay.pay", payReply(200, "alipay-order-text"));
    auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
    ASSERT_TRUE(model);
    std::vector<Result> results;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(results));
    choose("支付宝");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith("App.Pay.queryPaySuccess", c.reply);
        // Cleared so that the wait below sees this row's report and not the one before.
        results.clear();
        postPayResult();
        ASSERT_TRUE(waitFor([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<Result>{c.result});
        // Even the failed query, whose reply carries a message, leaves the screen without a tip;
        // telling the user is up to the block.
        EXPECT_EQ(tipText(), "");
    }
}

// Here a newer order replaces "VX-1" before its answer arrives, so the answer must be dropped;
// reported, it would make the second payment look paid by the first.
TEST_F(PayWayModelTest, AnOlderOrdersLateAnswerIsNotReportedForANewerPayment) {
    std::vector<Result> first;
    auto model = payWithHeldRequery(first);
    ASSERT_TRUE(model);

    std::vector<Result> second;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(second));
    // The order handler counts up, so this choice places "VX-2" while the query for "VX-1" is
    // still held.
    choose("支付宝");
    ASSERT_EQ(model->theOrderNo(), "VX-2");
    gate_.open();  // the held answer comes after a newer order was placed
    ASSERT_TRUE(waitFor([&] { return lateAnswerSent_.load(); }));
    postPayResult();
    ASSERT_TRUE(waitFor([&] { return !second.empty(); }));
    // Gives the late answer time to arrive; a single entry in `second` then means that it was
    // dropped and not merely slow.
    settle();

    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<Result>{{true, "VX-2", kPaySuccessMessage}}));
}

// The order reply is held while a second payment starts. The first start took step 1 and the
// second step 2, so the reply finds a newer step and must neither store its number nor go on to
// the pay call.
TEST_F(PayWayModelTest, AnOrderAnsweredAfterANewerStartBelongsToNoPayment) {
    std::atomic<bool> lateAnswerSent = false;
    server_->setHandler("App.Pay.Order", [&](const devserver::RecordedRequest&) {
        gate_.wait();
        lateAnswerSent = true;
        return payReply(200, "VX-1");
    });
    auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
    ASSERT_TRUE(model);
    std::vector<Result> first;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(first));
    ASSERT_TRUE(sheet());
    sheet()->pressActionWithTitle("支付宝");
    // The order must have reached the server before the second start, or no reply would be under
    // way to become stale.
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Pay.Order").size() == 1; }));

    std::vector<Result> second;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(second));
    ASSERT_TRUE(sheet());
    gate_.open();
    // The flag alone says that the answer left the server; the vanished loading indicator says
    // that the client has received it as well.
    ASSERT_TRUE(waitFor([&] { return lateAnswerSent && !loadingShown(); }));

    EXPECT_EQ(model->theOrderNo(), "");
    EXPECT_TRUE(requestsFor("App.Pay.pay").empty());
    postPayResult();
    EXPECT_TRUE(first.empty());
    // With "VX-1" dropped the model has no order at all, so the post tells the newest block
    // exactly that.
    EXPECT_EQ(second, (std::vector<Result>{{false, "", kPayOrderMissingMessage}}));
}

// Covers both ways to end the listening: an explicit stop on a living model, and the release of a
// model that was still listening.
TEST_F(PayWayModelTest, ListeningEndsWhenStoppedOrWhenTheModelIsReleased) {
    auto model = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
    ASSERT_TRUE(model);
    std::vector<Result> results;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(results));
    postPayResult();
    // The one report is the missing order, which shows that the model did listen before it was
    // stopped.
    EXPECT_EQ(results.size(), 1u);

    model->stopObservingPayResult();
    EXPECT_FALSE(model->isObservingPayResult());
    postPayResult();
    EXPECT_EQ(results.size(), 1u);

    auto listening = loadWays(core::Json::array({way("1", "支付宝", "aLiAppPay", "1000")}));
    ASSERT_TRUE(listening && listening->isObservingPayResult());
    // A weak pointer is needed to see whether anything else still owns the model after the test
    // lets go.
    std::weak_ptr<PayWayModel> watch = listening;
    listening.reset();
    EXPECT_TRUE(watch.expired()) << "the notification centre does not keep the model";
    // Posted after the release, when the model's destructor has already removed its observer.
    postPayResult();
}

// Four handler names lead to a web screen: "aLiH5Pay" takes the page's HTML, the other three an
// address. A payload that is no text must push nothing.
TEST_F(PayWayModelTest, AWebPaymentPushesAWebScreenWithThePageOnTheCurrentNavigation) {
    // The payment code pushes on the current navigation, so the window needs a navigation
    // controller as its root.
    auto navigation = ui::NavigationController::create(ui::ViewController::create());
    mainWindow()->setRootViewController(navigation);
    struct Case {
        std::string function;
        core::Json payload;
        std::string html;  // of the pushed screen; none pushed when both are empty
        std::string url;
    };
    const std::string page = "<html><body><form action=\"https://pay.example/\"></form></body></html>";
    const std::vector<Case> cases = {
        {"aLiH5Pay", page, page, ""},
        {"wXH5Pay", "https://pay.example/wx?order=1", "", "https://pay.example/wx?order=1"},
        {"hfbYlPay", "https://pay.example/yl", "", "https://pay.example/yl"},
        {"hfbH5Pay", "https://pay.example/h5", "", "https://pay.example/h5"},
        {"aLiH5Pay", {{"html", page}}, "", ""},
        {"wXH5Pay", 42, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function + " " + c.payload.dump());
        // Back to the root first; otherwise a page left by the previous row could pass for the one
        // of this row.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(payThrough(c.function, c.payload));
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
        if (c.html.empty() && c.url.empty()) {
            EXPECT_FALSE(web);
            // Just the root is left, so no other kind of screen was pushed either.
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            continue;
        }
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webHTMLContentString(), c.html);
        EXPECT_EQ(web->webURLString(), c.url);
    }
}

// The whole road of a web payment: the pay page opens in the web screen, the page reaches its
// finish marker, the screen leaves and the order is re-queried for the payment's result.
TEST_F(PayWayModelTest, AWebPaymentIsReportedPaidWhenItsPageReachesTheFinishMarker) {
    auto navigation = ui::NavigationController::create(ui::ViewController::create());
    mainWindow()->setRootViewController(navigation);
    answerWith("App.Pay.pay", payReply(200, "https://pay.example/h5?order=1"));
    auto model = loadWays(core::Json::array({way("9", "网页支付", "hfbH5Pay", "5000")}));
    ASSERT_TRUE(model);
    std::vector<Result> results;
    model->startPayingWithMoney("100", PayWayModel::kRechargePayType, recordInto(results));
    choose("网页支付");

    auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
    ASSERT_TRUE(web);
    // The end of an ordinary page load must not start a query; the address with the finish marker,
    // requested next, does.
    web->webView()->simulateFinishNavigation();
    EXPECT_TRUE(requestsFor("App.Pay.queryPaySuccess").empty());
    web->webView()->simulateNavigationAction("https://pay.example/h5/payfinished?order=1");

    // The screen has left by the time the navigation action returns, while the result still waits
    // for the server's answer.
    EXPECT_NE(navigation->topViewController(), web);
    ASSERT_TRUE(waitFor([&] { return !results.empty(); }));
    EXPECT_EQ(results.front(), Result(true, kFixtureOrderNo, kPaySuccessMessage));
    EXPECT_EQ(parameter("App.Pay.queryPaySuccess", "orderId"), kFixtureOrderNo);
}

}  // namespace vyx::pay_way_model_test
