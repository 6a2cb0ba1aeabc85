#pragma once
// The hot tab, counting the replies its three queries got, dropped ones included, so a test
// or a benchmark knows when the network has said everything it was asked.
//
//   auto tab = std::make_shared<vyx::testing::CountedHotVC>();
//   ... open it ...
//   core::RunLoop::main().runUntil([&] { return tab->replies >= 3; });
//
// Threading: main thread only.

#include <functional>
#include <optional>
#include <utility>

#include "home/tabs/HomePage_HotVC.h"

namespace vyx::testing {

class CountedHotVC : public HomePage_HotVC {
public:
    int replies = 0;

protected:
    void queryHotPage(int page, AnchorPageQuery::PageComplete<HomePage_HotModel> complete) override {
        HomePage_HotVC::queryHotPage(page, counted(std::move(complete)));
    }
    void queryBanners(std::function<void(std::optional<Banners>, std::optional<Banners>)> complete) override {
        HomePage_HotVC::queryBanners(counted(std::move(complete)));
    }
    void queryTopAnchors(AnchorPageQuery::PageComplete<HomePage_HotModel> complete) override {
        HomePage_HotVC::queryTopAnchors(counted(std::move(complete)));
    }

private:
    template <class... Args>
    std::function<void(Args...)> counted(std::function<void(Args...)> complete) {
        return [weak = weakSelf<CountedHotVC>(), complete = std::move(complete)](Args... args) {
            if (auto self = weak.lock()) ++self->replies;
            complete(std::move(args)...);
        };
    }
};

}  // namespace vyx::testing
