/*
 * Extends the shared anchor fields with `heat` and pages the "anchor-tag" list with show "show",
 * leaving the reply handling to AnchorPageQuery.
 */
#include "home/records/HomePage_LobbyModel.h"

namespace vyx {

ModelFieldList HomePage_LobbyModel::fields() {
    auto all = anchorFields();
    all.push_back(field("heat", &HomePage_LobbyModel::heat));
    return all;
}

void HomePage_LobbyModel::queryLobbyAnchorDataSourceWithPage(int page,
                                                            AnchorPageQuery::PageComplete<HomePage_LobbyModel> complete) {
    AnchorPageQuery::query<HomePage_LobbyModel>("anchor-tag", "show", page, std::move(complete));
}

}  // namespace vyx
