#pragma once
// Stands in for the Alipay payment SDK, as far as the app uses it: when the Alipay app
// returns to this app with a payment-result URL, the app hands the URL over and the kit
// answers with the result dictionary. The app never reads the result (it asks its own
// server), so the answer is what a test sets, {"resultStatus": "9000"} (paid) by default.
//
//   kits::AlipaySDK::defaultService().processOrderWithPaymentResult(url, [](const core::Json&) { ... });
//
// The callback runs on the next turn of the main run loop, as the SDK's does after it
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

    static AlipaySDK& defaultService();

    void processOrderWithPaymentResult(const std::string& resultUrl, CompletionBlock standbyCallback);
    const std::vector<std::string>& processedURLs() const { return processedURLs_; }

    void simulatePaymentResult(core::Json resultDic) { result_ = std::move(resultDic); }
    void resetForTesting();

private:
    AlipaySDK() = default;
    static core::Json defaultResult() { return {{"resultStatus", "9000"}}; }

    std::vector<std::string> processedURLs_;
    core::Json result_ = defaultResult();
};

}  // namespace vyx::kits
