#pragma once
// One gift the viewer can give: an entry of the room's gift list or of the viewer's own
// backpack, where `num` is how many are held. The gift panel shows the name, icon, price
// and tag; the gift frame carries `giftid`. Every field is text, as the server sends it.
// The panel knows its selected gift by the very record, not by its id.
//
//   GiftDetailModel::queryLiveRoomGIFTListComplate([weak](std::optional<GiftDetailModel::List> gifts) {
//       if (auto self = weak.lock()) self->giftView()->setGiftDataSource(gifts); });
//
// Threading: a model of the main thread; the queries' completions run on the main queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class GiftDetailModel : public Model<GiftDetailModel> {
public:
    std::string giftflash, giftcateid, giftname, giftimage, giftid, giftprice, type, color, num;

    // The most gifts a list gives the panel, which pages through all it gets: far above any
    // catalogue or backpack, and the rest of a longer reply is not read.
    static constexpr std::size_t kMostShown = 500;

    static ModelFieldList fields();

    using List = std::vector<std::shared_ptr<GiftDetailModel>>;
    using ListComplate = std::function<void(std::optional<List> gifts)>;

    // "App.Goods.LiveGoodlist" (the room's gifts) and "App.Seeding.Giftstore" (the current
    // user's backpack), without the loading indicator. A 200 reply gives its data's "list"
    // (an empty list when it has none); any other shows its message as a 1 s tip and gives
    // nothing.
    static void queryLiveRoomGIFTListComplate(ListComplate complate);
    static void queryLiveRoomPacksackListComplate(ListComplate complate);
};

}  // namespace vyx
