/*
 * Keeps the one registered loader in a function-local static, built on first use; registering
 * again replaces it, and a load passes it the caller's callback.
 */
#include "foundation/web/WebPayWay.h"

#include <utility>

namespace vyx {
namespace web_pay_way_cpp {

WebPayWay::Loader& registeredLoader() {
    static WebPayWay::Loader loader;
    return loader;
}

}  // namespace web_pay_way_cpp

void WebPayWay::registerLoader(Loader loader) { web_pay_way_cpp::registeredLoader() = std::move(loader); }

void WebPayWay::loadUsablePayway(Loaded loaded) {
    if (const auto& loader = web_pay_way_cpp::registeredLoader()) loader(std::move(loaded));
}

}  // namespace vyx
