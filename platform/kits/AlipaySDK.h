#pragma once
// Stands in for the Alipay payment SDK, as far as the app uses it: the app hands it an order
// text to pay in the Alipay app (recorded with the app's scheme); when the Alipay app returns
// to this app with a payment-result URL, the app hands the URL over and the kit answers with
// the result dictionary. The app never reads the result (it asks its own
// server), so the answer is what a test sets, {"resultStatus": "9000"} (paid) by default.
//
//   kits::AlipaySDK::defaultService().payOrder(orderText, "myscheme", [](const core::Json&) {});
//   kits::AlipaySDK::defaultService().processOrderWithPaymentResult(url, [](const core::Json&) { ... });
//
// payOrder's callback never runs here: the real kit calls it only when the Alipay app is
// missing and it pays in its own web page, which this stand-in does not have.
// processOrderWithPaymentResult's callback runs on the next turn of the main run loop, as the SDK's does after it
// has read the URL.
//
// Threading: main thread only.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::kits {

class AlipaySDK {
public:
    using CompletionBlock = std::function<void(const core::Json& resultDic)>;

    struct Order {
        std::string orderString;
        std::string fromScheme;
    };

    static AlipaySDK& defaultService();

    void payOrder(const std::string& orderString, const std::string& fromScheme, CompletionBlock callback);
    const std::vector<Order>& paidOrders() const { return paidOrders_; }

    void processOrderWithPaymentResult(const std::string& resultUrl, CompletionBlock standbyCallback);
    const std::vector<std::string>& processedURLs() const { return processedURLs_; }

    void simulatePaymentResult(core::Json resultDic) { result_ = std::move(resultDic); }
    void resetForTesting();

private:
    AlipaySDK() = default;
    static core::Json defaultResult() { return {{"resultStatus", "9000"}}; }

    std::vector<Order> paidOrders_;
    std::vector<std::string> processedURLs_;
    core::Json result_ = defaultResult();
};

}  // namespace vyx::kits
