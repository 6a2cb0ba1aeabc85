#pragma once
// One promotional banner the server places over a live room: its picture (`picSrcThum`),
// the page a tap opens (`url`, when `app_open` is "webview"), and where the room's banner
// carousel stands, as fractions: `x`, `y` of the screen, `img_w_scale` the width as a
// fraction of the screen width, `uimgh` the picture's width-to-height ratio. The other
// fields are kept as sent.
//
//   LiveRoomBannerModel::queryLiveRoomBannerWithRoomId(room, [weak](auto banners) { ... });
//
// Threading: a model of the main thread; the query's completion runs on the main queue.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"

namespace vyx {

class LiveRoomBannerModel : public Model<LiveRoomBannerModel> {
public:
    std::string ids, app_open, start_date, end_date, position, current, order, title, color, txt, roomnumber, picSrc,
        picSrcThum, url, x, y, img_w_scale, uimgh;

    // The most banners a room's carousel shows; the rest of a longer reply is not read.
    static constexpr std::size_t kMostShown = 20;

    static ModelFieldList fields();

    using List = std::vector<std::shared_ptr<LiveRoomBannerModel>>;
    using ListComplate = std::function<void(std::optional<List> banners)>;

    // "App.Seeding.Showbanner" for the room: any status but 0 gives the data's "list" (empty
    // when missing, so a failed request reads as a room without banners); status 0 shows
    // its message as a 1 s tip and gives nothing. No room number: nothing is sent and the
    // completion never runs.
    static void queryLiveRoomBannerWithRoomId(const std::string& roomId, ListComplate complate);
};

}  // namespace vyx
