/*
 * Keeps a list of the orders and result URLs it is given and answers a URL with a stored result,
 * queued on the main queue instead of called directly.
 */
#include "platform/kits/AlipaySDK.h"

#include "platform/core/Queues.h"
#include "platform/core/SharedInstances.h"

namespace vyx::kits {

AlipaySDK& AlipaySDK::defaultService() {
    static AlipaySDK service;
    // A static, so the enrolment runs once, on the first call.
    static AlipaySDK& enrolled = core::enrolShared(service);
    return enrolled;
}

void AlipaySDK::payOrder(const std::string& orderString, const std::string& fromScheme, CompletionBlock) {
    paidOrders_.push_back({orderString, fromScheme});
}

void AlipaySDK::processOrderWithPaymentResult(const std::string& resultUrl, CompletionBlock standbyCallback) {
    processedURLs_.push_back(resultUrl);
    if (!standbyCallback) return;
    // The result is copied now, so a result set later, or a reset, does not change an answer
    // already queued.
    core::mainQueue().async([callback = std::move(standbyCallback), result = result_] { callback(result); });
}

void AlipaySDK::resetForTesting() {
    paidOrders_.clear();
    processedURLs_.clear();
    result_ = defaultResult();
}

}  // namespace vyx::kits
