/*
 * Adds the avatar to the shared anchor fields and offers two sources of the same record: the paged
 * hot list and a fixed recommendation page. Both go through AnchorPageQuery, so they treat
 * refusals and malformed data alike.
 */
#include "home/records/HomePage_HotModel.h"

namespace vyx {

namespace home_page_hot_model_cpp {
constexpr int kRecommendPageSize = 45;
}  // namespace home_page_hot_model_cpp

ModelFieldList HomePage_HotModel::fields() {
    auto all = anchorFields();
    all.push_back(field("avatar", &HomePage_HotModel::avatar));
    return all;
}

void HomePage_HotModel::queryHotAnchorDataSourceWithPage(int page,
                                                        AnchorPageQuery::PageComplete<HomePage_HotModel> complete) {
    AnchorPageQuery::query<HomePage_HotModel>("hot", "show", page, std::move(complete));
}

void HomePage_HotModel::queryRecommendAnchorComplete(AnchorPageQuery::PageComplete<HomePage_HotModel> complete) {
    // Calls send() directly because the service and the page size differ from those query() would
    // fill in. The 45 is both requested and used as the limit, so a longer reply is cut to it.
    AnchorPageQuery::send<HomePage_HotModel>(
        {{"service", "App.Live.Recommend"}, {"pagesize", home_page_hot_model_cpp::kRecommendPageSize}, {"page", 1}},
        home_page_hot_model_cpp::kRecommendPageSize, std::move(complete));
}

}  // namespace vyx
