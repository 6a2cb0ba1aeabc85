/*
 * Loads the ways a user can pay with and carries one payment from its amount to its result. A
 * start filters a copy of the way lists and shows it on a sheet; the chosen position passes
 * through the order call and the pay call to a client step picked by name. The replies are
 * asynchronous, so a payment's callbacks hold the model weakly and compare a number taken earlier
 * (`payment_`, `step_` or the order number) before acting. The last order number outlives a new
 * start, because the re-query after the user's return depends on it.
 */
#include "usercenter/pay/PayWayModel.h"

#include <cstddef>
#include <map>
#include <utility>

#include "foundation/app/AppDelegate.h"
#include "foundation/config/URLModel.h"
#include "foundation/helpers/CurrentNavigation.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/WXApi.h"

namespace vyx {

namespace pay_way_model_cpp {

constexpr const char* kClientName = "iOS";

// The payment services answer with their own {"status", "data", "msg"} inside the reply data.
bool replyStatusIsSuccess(const core::Json& replyData) {
    // Separate from the transport status: a reply can arrive with `response.status` 200 and still
    // carry a refusal here, so callers check both.
    return core::text::integerFromJson(SafeAccess::objectForKey(replyData, "status")) == 200;
}

std::string textOf(const core::Json& dictionary, const char* key) {
    return core::text::textFromJson(SafeAccess::objectForKey(dictionary, key));
}

void pushWebPage(const std::shared_ptr<BasisWebVC>& page) {
    if (auto navigation = CurrentNavigation::getMyNavigationController()) navigation->pushViewController(page, true);
}

// The text payloads (an order text, a page's HTML or address); anything else is no payload.
bool isTextPayload(const core::Json& payload) { return payload.is_string() && !payload.get_ref<const std::string&>().empty(); }

}  // namespace pay_way_model_cpp

ModelFieldList PayWayModel::fields() {
    return {field("ids", &PayWayModel::ids),         field("name", &PayWayModel::name),
            field("function", &PayWayModel::function), field("quota", &PayWayModel::quota),
            field("type", &PayWayModel::type),       field("pay_type", &PayWayModel::pay_type),
            field("icon", &PayWayModel::icon),       field("color", &PayWayModel::color)};
}

namespace pay_way_model_cpp {
// Web pages sell noble ranks through this model.
const bool payWayModelServesWebPages = [] {
    // The bool exists for its initializer, which registers the loader during static initialization
    // with no call needed from elsewhere. `loaded` does not run when the list cannot be loaded,
    // since queryUsablePayway drops its completion then.
    WebPayWay::registerLoader([](WebPayWay::Loaded loaded) {
        PayWayModel::queryUsablePayway(
            [loaded = std::move(loaded)](std::shared_ptr<PayWayModel> model) { loaded(std::move(model)); });
    });
    return true;
}();
}  // namespace pay_way_model_cpp

PayWayModel::~PayWayModel() { core::NotificationCenter::defaultCenter().removeObserver(this); }

// --- The ways ---

void PayWayModel::queryUsablePayway(std::function<void(std::shared_ptr<PayWayModel>)> completion) {
    // The completion runs on success alone; after a transport failure or a refusal the caller is
    // not called back.
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Pay.PayList"}, {"from", pay_way_model_cpp::kClientName}}, false,
        [completion = std::move(completion)](const HttpResponse& response) {
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                return;
            }
            if (!pay_way_model_cpp::replyStatusIsSuccess(response.response)) return;
            // This local pointer is the model's first owner: a completion that keeps no copy lets
            // the model go when the callback ends, and the listening with it.
            auto model = create();
            model->fillWays(modelArrayWithDictArray(SafeAccess::objectForKey(response.response, "data"),
                                                    static_cast<std::size_t>(pageSize())));
            if (!model->payWayNameContents_.empty()) model->startObservingPayResult();
            if (completion) completion(model);
        });
}

void PayWayModel::fillWays(const std::vector<std::shared_ptr<PayWayModel>>& ways) {
    // All four lists grow once per record, even where a field is empty. screeningPayway erases by
    // position, so a skipped entry would pair a name with another way's id.
    for (const auto& way : ways) {
        payFunctionContents_.push_back(way->function);
        payWayNameContents_.push_back(way->name);
        payWayIdsContents_.push_back(way->ids);
        payWayMaxLimitContents_.push_back(way->quota);
    }
}

void PayWayModel::startObservingPayResult() {
    auto weak = weakSelf<PayWayModel>();
    core::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kQueryUserPayResultNTSNames,
                                                          [weak](const core::Notification&) {
                                                              if (auto self = weak.lock()) self->verifyTheOrder();
                                                          });
    observing_ = true;
}

void PayWayModel::stopObservingPayResult() {
    core::NotificationCenter::defaultCenter().removeObserver(this, kQueryUserPayResultNTSNames);
    observing_ = false;
}

void PayWayModel::setPayExtra(const std::string& extra) { payExtra_ = extra; }

// --- One payment ---

void PayWayModel::startPayingWithMoney(const std::string& money, int64_t payType, PayResult result) {
    payType_ = payType;
    payResult_ = std::move(result);
    // A new step makes order and pay replies still under way stale. `payment_` keeps its value
    // while `step_` also moves on with an order: the first start gives 1 and 1, its order raises
    // the step to 2, the next start gives 3 and 3. `theOrderNo_` is left alone, since that order
    // may still be paid.
    payment_ = ++step_;
    // Filled anew from the full lists, because screening erases entries: a payment of 600 must not
    // hide a way of quota 500 from a later payment of 100. The sequence must match the members of
    // WayLists.
    offered_ = {payFunctionContents_, payWayNameContents_, payWayIdsContents_, payWayMaxLimitContents_};
    screeningPayway(money);
    if (offered_.names.empty()) {
        HUDShow::showFailTipStr(kNoUsablePayWayTip);
        return;
    }
    auto weak = weakSelf<PayWayModel>();
    const uint64_t payment = payment_;
    // Index 0 is the sheet's cancel button, so the ways count from 1 in the order of
    // `offered_.names`.
    AlertUtil::presentAlertWithTitle("", kChoosePayWayMessage, offered_.names, ui::AlertControllerStyle::ActionSheet,
                                     [weak, payment, money](int index, const std::string&) {
                                         auto self = weak.lock();
                                         // A sheet left from an older payment no longer matches the ways offered.
                                         if (!self || index == 0 || self->payment_ != payment) return;
                                         self->confirmSelectPaywayIdx(index, money);
                                     });
}

void PayWayModel::screeningPayway(const std::string& money) {
    // Single precision on both sides: a quota of 100.000001 reads as 100 and so drops its way for
    // an amount of 100.
    const float amount = core::text::floatValue(money);
    // `position` counts in the shrinking copy while the loop walks the untouched full list, so it
    // moves on only when a way stays. Amount 100 against quotas 10, 1000, 1000: the first is
    // erased at 0, the next two stay at 0 and 1.
    std::size_t position = 0;
    for (const auto& quota : payWayMaxLimitContents_) {
        if (amount >= core::text::floatValue(quota)) {
            for (auto* list : {&offered_.functions, &offered_.names, &offered_.ids, &offered_.quotas}) {
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(position));
            }
        } else {
            ++position;
        }
    }
}

void PayWayModel::confirmSelectPaywayIdx(int index, const std::string& money) {
    const std::size_t position = static_cast<std::size_t>(index - 1);
    if (index < 1 || position >= offered_.ids.size()) return;
    std::string orderType;
    std::string extra;
    // A recharge of "66.6" by user number 886655 sends "886655_66.6_0": the money goes out as the
    // caller's text, not as the float used for screening.
    if (payType_ == kRechargePayType) {
        orderType = "amusement";
        extra = UserInfo::sharedUserInfo()->usernumber + "_" + money + "_0";
    } else if (payType_ == kNoblePayType) {
        orderType = "noble";
        extra = payExtra_;
    }
    // Both are empty for an unknown pay type, and `extra` for a noble purchase without
    // setPayExtra. No order is sent then and the result block is not called.
    if (orderType.empty() || extra.empty()) return;

    auto weak = weakSelf<PayWayModel>();
    // A newer start before the reply changes `step_` and refills `offered_`, where `position`
    // could name another way; the comparison drops such a reply.
    const uint64_t step = step_;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost,
        {{"service", "App.Pay.Order"}, {"type", orderType}, {"extra", extra}, {"f", pay_way_model_cpp::kClientName}},
        true, [weak, step, position](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self || self->step_ != step) return;
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                return;
            }
            if (!pay_way_model_cpp::replyStatusIsSuccess(response.response)) {
                HUDShow::showFailTipStr(pay_way_model_cpp::textOf(response.response, "msg"));
                return;
            }
            const std::string orderNo = pay_way_model_cpp::textOf(response.response, "data");
            // A reply without an order number made no order that could be paid or queried.
            if (orderNo.empty()) return;
            self->theOrderNo_ = orderNo;
            // The step must grow before the pay call captures it: the pay reply then matches this
            // order, and another order reply of the same start is dropped.
            ++self->step_;
            self->nextRecharegeWithOrderNo(self->theOrderNo_, position);
        });
}

void PayWayModel::nextRecharegeWithOrderNo(const std::string& orderNo, std::size_t position) {
    if (position >= offered_.ids.size()) return;
    const core::Json parameters = {{"service", "App.Pay.pay"},
                                   {"order", orderNo},
                                   {"return_url", URLModel::pageAddress(&URLModel::returnurl)},
                                   {"f", pay_way_model_cpp::kClientName},
                                   {"type", offered_.ids[position]},
                                   {"from", pay_way_model_cpp::kClientName}};
    auto weak = weakSelf<PayWayModel>();
    const uint64_t step = step_;
    // Taken at the same position as the id sent, so the payload reaches the client step of the way
    // it was requested for.
    const std::string functionName = offered_.functions[position];
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, true, [weak, step, functionName](const HttpResponse& response) {
            auto self = weak.lock();
            if (!self || self->step_ != step) return;
            if (response.status != 200) {
                HUDShow::showHudTipStr(response.message);
                return;
            }
            if (!pay_way_model_cpp::replyStatusIsSuccess(response.response)) return;
            self->runPayHandler(functionName, SafeAccess::objectForKey(response.response, "data"));
        });
}

// The server names the client step by text; only the steps of this table can run.
void PayWayModel::runPayHandler(const std::string& functionName, const core::Json& payload) {
    using Handler = void (PayWayModel::*)(const core::Json&);
    // Built once, on the first call. Names match exactly, case included: "AliAppPay" finds
    // nothing, and the payment stops at its placed order.
    static const std::map<std::string, Handler, std::less<>> handlers = {
        {"aLiAppPay", &PayWayModel::aLiAppPay}, {"aLiH5Pay", &PayWayModel::aLiH5Pay},
        {"wXH5Pay", &PayWayModel::wXH5Pay},     {"hfbYlPay", &PayWayModel::hfbYlPay},
        {"hfbH5Pay", &PayWayModel::hfbH5Pay},   {"wXAppPay", &PayWayModel::wXAppPay},
        {"hlbAppPay", &PayWayModel::hlbAppPay},
    };
    auto found = handlers.find(functionName);
    if (found != handlers.end()) (this->*(found->second))(payload);
}

// --- The client steps ---

void PayWayModel::aLiAppPay(const core::Json& payload) {
    if (!pay_way_model_cpp::isTextPayload(payload)) return;
    // The result comes back through the app's URL handling, which posts the re-query.
    kits::AlipaySDK::defaultService().payOrder(payload.get<std::string>(), kAppURLScheme, [](const core::Json&) {});
}

void PayWayModel::aLiH5Pay(const core::Json& payload) {
    if (!pay_way_model_cpp::isTextPayload(payload)) return;
    auto page = BasisWebVC::create();
    page->setWebHTMLContentString(payload.get<std::string>());
    pay_way_model_cpp::pushWebPage(page);
}

void PayWayModel::wXH5Pay(const core::Json& payload) {
    if (!pay_way_model_cpp::isTextPayload(payload)) return;
    pay_way_model_cpp::pushWebPage(BasisWebVC::initWithURL(payload.get<std::string>()));
}

void PayWayModel::hfbYlPay(const core::Json& payload) { wXH5Pay(payload); }

void PayWayModel::hfbH5Pay(const core::Json& payload) { wXH5Pay(payload); }

void PayWayModel::wXAppPay(const core::Json& payload) {
    // Any object passes, even one with "appid" alone; a missing field does not hold the request
    // back.
    if (!payload.is_object()) return;
    using pay_way_model_cpp::textOf;
    auto request = std::make_shared<kits::PayReq>();
    request->openID = textOf(payload, "appid");
    request->partnerId = textOf(payload, "mch_id");
    request->prepayId = textOf(payload, "prepay_id");
    request->package = "Sign=WXPay";
    request->nonceStr = textOf(payload, "nonce_str");
    // Read as a signed 32-bit integer that saturates: "4294967296" gives 2147483647, and text
    // without a number gives 0.
    request->timeStamp = static_cast<unsigned>(core::text::intValue(textOf(payload, "timestamp")));
    request->sign = textOf(payload, "sign");
    kits::WXApi::sendReq(request);
}

void PayWayModel::hlbAppPay(const core::Json& payload) { wXAppPay(payload); }

// --- The result ---

void PayWayModel::verifyTheOrder() {
    // The last order placed stays the one to ask about until a newer one is placed: the user
    // may pay it after reopening the sheet and cancelling, and that payment must still count.
    if (theOrderNo_.empty()) {
        reportResult(false, "", kPayOrderMissingMessage);
        return;
    }
    auto weak = weakSelf<PayWayModel>();
    const std::string orderNo = theOrderNo_;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Pay.queryPaySuccess"}, {"orderId", orderNo}}, false,
        [weak, orderNo](const HttpResponse& response) {
            auto self = weak.lock();
            // Compared by order number, not by `step_`: reopening the sheet changes the step, yet
            // the older order may have been paid and its answer must reach the newest block.
            if (!self || self->theOrderNo_ != orderNo) return;
            // A query that fails counts as not paid and shows no tip; the next notification asks
            // again.
            const bool paid = response.status == 200 && pay_way_model_cpp::replyStatusIsSuccess(response.response);
            self->reportResult(paid, orderNo, paid ? kPaySuccessMessage : kPayVerifyFailedMessage);
        });
}

// A payment started without a block reports nothing. The block stays stored after a report, so a
// later notification reports through it again.
void PayWayModel::reportResult(bool ok, const std::string& orderNo, const std::string& message) const {
    // A copy: the block may start the next payment, which replaces it.
    if (auto result = payResult_) result(ok, orderNo, message);
}

}  // namespace vyx
