#pragma once
// One anchor of the hot tab: its grid and recommendation row, and the three top tiles of its
// header. The hot list pages 26 at a time; the recommendation is always the first 45.
//
//   HomePage_HotModel::queryHotAnchorDataSourceWithPage(2, [](auto page) { if (page) ... });
//
// Threading: main thread only; completions run on the main queue.

#include <memory>
#include <string>

#include "home/records/HomePage_AnchorModel.h"

namespace vyx {

class HomePage_HotModel : public Model<HomePage_HotModel, HomePage_AnchorModel> {
public:
    std::string avatar;

    static ModelFieldList fields();

    // "App.Live.Index", type "hot", show "show".
    static void queryHotAnchorDataSourceWithPage(int page, AnchorPageQuery::PageComplete<HomePage_HotModel> complete);
    // "App.Live.Recommend", page 1 of 45 whatever page the hot tab is on.
    static void queryRecommendAnchorComplete(AnchorPageQuery::PageComplete<HomePage_HotModel> complete);
};

}  // namespace vyx
