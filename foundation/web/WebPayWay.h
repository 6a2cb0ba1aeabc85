#pragma once
// What the web screen needs of a payment way to sell a noble rank from a page ("guizuinfo").
// The user centre's payment model fulfils it and registers how one is loaded, so the app
// foundation reaches the payment without depending on the user centre.
//
//   WebPayWay::registerLoader([](WebPayWay::Loaded loaded) { ...load, then loaded(model)... });
//   WebPayWay::loadUsablePayway([weak](std::shared_ptr<WebPayWay> way) { ...keep way... });
//
// Threading: main thread only; the loader is registered at start-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vyx {

class WebPayWay {
public:
    using PayResult = std::function<void(bool ok, const std::string& orderNo, const std::string& message)>;
    using Loaded = std::function<void(std::shared_ptr<WebPayWay>)>;
    using Loader = std::function<void(Loaded)>;

    // The pay type of a noble purchase (an order of kind "noble" carrying the pay extra).
    static constexpr int64_t kNoblePayType = 1;

    virtual ~WebPayWay() = default;

    virtual void setPayExtra(const std::string& extra) = 0;
    virtual void startPayingWithMoney(const std::string& money, int64_t payType, PayResult result) = 0;
    virtual void stopObservingPayResult() = 0;

    static void registerLoader(Loader loader);
    // Runs the registered loader; without one nothing loads and `loaded` never runs.
    static void loadUsablePayway(Loaded loaded);
};

}  // namespace vyx
