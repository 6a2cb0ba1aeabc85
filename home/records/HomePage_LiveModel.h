#pragma once
// One anchor of the latest tab (also the show-ended page's grid of other anchors): every
// anchor of the "anchor-tag" list, on air or not, 26 a page.
//
//   HomePage_LiveModel::queryLiveAnchorDataSourceWithPage(page(), [weak](auto page) { ... });
//
// Threading: main thread only; completions run on the main queue.

#include <string>

#include "home/records/HomePage_AnchorModel.h"

namespace vyx {

class HomePage_LiveModel : public Model<HomePage_LiveModel, HomePage_AnchorModel> {
public:
    std::string totalcost, guizhu;

    static ModelFieldList fields();

    // "App.Live.Index", type "anchor-tag", show "any".
    static void queryLiveAnchorDataSourceWithPage(int page, AnchorPageQuery::PageComplete<HomePage_LiveModel> complete);
};

}  // namespace vyx
