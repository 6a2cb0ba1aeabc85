#pragma once
// The payment ways the server offers and the road of one payment, from the choice of a way to
// its result. A screen that takes money loads a model once, keeps it (a strong member: the
// notification centre does not own it) and starts payments on it:
//
//   PayWayModel::queryUsablePayway([weak](std::shared_ptr<PayWayModel> model) { ...keep model... });
//   model->setPayExtra(extra);                       // a noble purchase only
//   model->startPayingWithMoney("100", 0, [](bool ok, const std::string& orderNo, const std::string& msg) { ... });
//
// A payment: the ways whose quota lies above the amount are offered in an action sheet; the
// chosen way gets an order ("App.Pay.Order"), then the pay call ("App.Pay.pay"), whose payload
// goes to the client handler the way's `function` names: the Alipay kit, a WeChat Pay request,
// or a web payment page pushed on the current navigation. The user's return makes the app
// post kQueryUserPayResultNTSNames; a model that listens re-queries the last order it placed
// ("App.Pay.queryPaySuccess") and reports to the current result block:
//   (true, order, "PaySuccess"), (false, order, kPayVerifyFailedMessage), or
//   (false, "", kPayOrderMissingMessage) while no order has been placed yet.
// A paid order is reported again on every later notification. The model shows none of these
// texts; the caller decides. It is also the web screen's WebPayWay, and registers itself as
// the way web pages load.
//
// The last order placed stays the one re-queried until a newer order is placed, also when the
// user reopens the sheet and cancels it: an order paid meanwhile is still reported, to the
// block of the newest start. An order or pay reply that comes back after a newer start or a
// newer order is dropped (no sheet of the user's matches it any more), and so is a re-query
// reply for an order that a newer one has replaced.
//
// Ways: one record per way of the reply, in order, for the first 26 entries (a page) at most
// however many the server lists; a record missing `function`, `name`, `ids` or `quota` is
// kept with an empty value there, so the four lists stay parallel (an empty quota counts as
// 0, so such a way is never offered for a positive amount, and an empty `function` names no
// handler).
//
// Threading: main thread only; server replies and the notification arrive there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "foundation/web/WebPayWay.h"
#include "platform/core/Json.h"

namespace vyx {

inline constexpr const char* kNoUsablePayWayTip = "没有可用的充值方式!";
inline constexpr const char* kChoosePayWayMessage = "请选择充值方式";
inline constexpr const char* kPaySuccessMessage = "PaySuccess";
inline constexpr const char* kPayVerifyFailedMessage = "Api问题:验证订单失败`App.Pay.queryPaySuccess`";
inline constexpr const char* kPayOrderMissingMessage = "内部问题:订单号为空";

class PayWayModel : public Model<PayWayModel>, public WebPayWay {
public:
    // 0 a recharge ("amusement" order); WebPayWay::kNoblePayType (1) a noble purchase.
    static constexpr int64_t kRechargePayType = 0;

    std::string ids, name, function, quota, type, pay_type, icon, color;  // way record fields

    static ModelFieldList fields();

    ~PayWayModel() override;

    // Sends "App.Pay.PayList". A 200 reply whose data has "status" 200 gives a new model with
    // the ways of the data's "data" (none when that is no list of records), listening when it
    // has at least one way; the completion gets it even when it holds none. Any other status
    // of the data: nothing. A transport failure shows the message as a 1 s tip; nothing more.
    static void queryUsablePayway(std::function<void(std::shared_ptr<PayWayModel>)> completion);

    // The "extra" a noble order sends; without it a noble payment makes no order.
    void setPayExtra(const std::string& extra) override;
    const std::string& payExtra() const { return payExtra_; }

    // Starts a payment of `money` yuan (read as a float): keeps the pay type and the result
    // block (replacing the last payment's), offers the ways whose quota is above the amount in
    // an action sheet, or shows the fail tip kNoUsablePayWayTip when none is.
    void startPayingWithMoney(const std::string& money, int64_t payType, PayResult result) override;

    // Re-queries the current payment's order; what kQueryUserPayResultNTSNames runs.
    void verifyTheOrder();

    bool isObservingPayResult() const { return observing_; }
    // Ends the listening to kQueryUserPayResultNTSNames (releasing the model ends it too).
    void stopObservingPayResult() override;

    // The ways of the reply, parallel lists in reply order.
    const std::vector<std::string>& payFunctionContents() const { return payFunctionContents_; }
    const std::vector<std::string>& payWayNameContents() const { return payWayNameContents_; }
    const std::vector<std::string>& payWayIdsContents() const { return payWayIdsContents_; }
    const std::vector<std::string>& payWayMaxLimitContents() const { return payWayMaxLimitContents_; }

    // The last order made; never cleared.
    const std::string& theOrderNo() const { return theOrderNo_; }
    int64_t payType() const { return payType_; }

private:
    // The ways still offered for the current payment, filtered together.
    struct WayLists {
        std::vector<std::string> functions, names, ids, quotas;
    };

    void fillWays(const std::vector<std::shared_ptr<PayWayModel>>& ways);
    void startObservingPayResult();
    void screeningPayway(const std::string& money);
    void confirmSelectPaywayIdx(int index, const std::string& money);
    void nextRecharegeWithOrderNo(const std::string& orderNo, std::size_t position);
    void runPayHandler(const std::string& functionName, const core::Json& payload);
    void reportResult(bool ok, const std::string& orderNo, const std::string& message) const;

    // The client steps a way's `function` may name.
    void aLiAppPay(const core::Json& payload);
    void aLiH5Pay(const core::Json& payload);
    void wXH5Pay(const core::Json& payload);
    void hfbYlPay(const core::Json& payload);
    void hfbH5Pay(const core::Json& payload);
    void wXAppPay(const core::Json& payload);
    void hlbAppPay(const core::Json& payload);

    std::vector<std::string> payFunctionContents_, payWayNameContents_, payWayIdsContents_, payWayMaxLimitContents_;
    WayLists offered_;
    std::string theOrderNo_;
    int64_t payType_ = kRechargePayType;
    std::string payExtra_;
    PayResult payResult_;
    bool observing_ = false;

    // Which payment the model is on: `step_` grows on every start and every new order, so an
    // order or pay reply that finds it changed belongs to an older step.
    uint64_t payment_ = 0;
    uint64_t step_ = 0;
};

}  // namespace vyx
