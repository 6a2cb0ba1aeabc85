/*
 * Extends the shared anchor fields with two of its own and asks for the latest list. It shares the
 * "anchor-tag" type with the lobby and differs by show "any" and its page size.
 */
#include "home/records/HomePage_LiveModel.h"

namespace vyx {

ModelFieldList HomePage_LiveModel::fields() {
    auto all = anchorFields();
    all.push_back(field("totalcost", &HomePage_LiveModel::totalcost));
    all.push_back(field("guizhu", &HomePage_LiveModel::guizhu));
    return all;
}

void HomePage_LiveModel::queryLiveAnchorDataSourceWithPage(int page,
                                                          AnchorPageQuery::PageComplete<HomePage_LiveModel> complete) {
    AnchorPageQuery::query<HomePage_LiveModel>("anchor-tag", "any", page, std::move(complete));
}

}  // namespace vyx
