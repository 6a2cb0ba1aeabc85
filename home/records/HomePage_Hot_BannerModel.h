#pragma once
// One banner of the hot tab's header, or one line of its broadcast ticker: both come from
// the banner service, banners under "list" and ticker lines under "gglist", in reply order.
// A banner tap opens `url` in the web screen when `app_open` is "webview"; a ticker tap
// opens `short_add`.
//
//   HomePage_Hot_BannerModel::queryHomePageBannerComplete([](auto banners, auto lines) { ... });
//
// Threading: main thread only; completions run on the main queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class HomePage_Hot_BannerModel : public Model<HomePage_Hot_BannerModel> {
public:
    std::string ids, title, picSrc, app_open, url, short_add, picSrcThum, start_date, end_date, position, order, current,
        roomnumber, x, y, uimgh, img_w_scale, color, txt;

    static ModelFieldList fields();

    // The most banners, and the most ticker lines, one reply shows: a header carousel and
    // ticker are a handful of pages, not a list to scroll.
    static constexpr std::size_t kMostShown = 20;

    using List = std::vector<std::shared_ptr<HomePage_Hot_BannerModel>>;
    // "App.Live.Banner": banners and ticker lines (either may be empty); after a refusal (its
    // message shown as a tip) nothing for both.
    static void queryHomePageBannerComplete(std::function<void(std::optional<List> banners, std::optional<List> lines)> complete);
};

}  // namespace vyx
