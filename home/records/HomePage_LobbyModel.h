#pragma once
// One anchor of the lobby tab: the "anchor-tag" anchors on show, 36 a page, each with the
// heat its cell shows while the anchor is on air.
//
//   HomePage_LobbyModel::queryLobbyAnchorDataSourceWithPage(page(), [weak](auto page) { ... });
//
// Threading: main thread only; completions run on the main queue.

#include <string>

#include "home/records/HomePage_AnchorModel.h"

namespace vyx {

class HomePage_LobbyModel : public Model<HomePage_LobbyModel, HomePage_AnchorModel> {
public:
    std::string heat;

    static ModelFieldList fields();
    static int pageSize() { return 36; }

    // "App.Live.Index", type "anchor-tag", show "show".
    static void queryLobbyAnchorDataSourceWithPage(int page, AnchorPageQuery::PageComplete<HomePage_LobbyModel> complete);
};

}  // namespace vyx
