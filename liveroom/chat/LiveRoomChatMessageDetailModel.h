#pragma once
// One line of the room's chat: a viewer's chat line ("b"), a system tip ("g"), or a line the
// room shows as barrage or as a site-wide gift notice ("a"). The room maps it from the
// frame's data and marks what the frame alone cannot say: whether the anchor wrote it
// (`isHost`) and how it is shown (`isBarrage`, `isGiftShow`).
//
//   auto line = LiveRoomChatMessageDetailModel::modelWithDictionary(frame->data);
//   line->isHost = line->userid == anchor->userid;
//
// Least form: the frame's fields and the three flags; the measured text and colours of a
// shown line come with the chat list.
//
// Threading: a model of the main thread.

#include <cstdint>
#include <string>

#include "foundation/base/BasisModel.h"
#include "platform/core/Json.h"

namespace vyx {

class LiveRoomChatMessageDetailModel : public Model<LiveRoomChatMessageDetailModel> {
public:
    // Kinds of line the room tells apart by `type`; any other value is ordinary chat.
    static constexpr int64_t kGiftLine = 1;
    static constexpr int64_t kSystemLine = 19;
    static constexpr int64_t kNoticeLine = 9999;
    static constexpr int64_t kErrorLine = -9999;

    std::string sendmsg, userid, nickname, level, giftid, giftname, giftnum, guizhu, guard, fav, isfav, isguard,
        isguizhu, is_admin, adminimg, network_level, network_guizhu, network_guard, network_fav, network_admin, x, y,
        bgcolor, backcolor, bordercolor, horn;
    int64_t type = 0;
    int64_t time = 0;
    core::Json imgall;  // a list of {img, network_img}, or null
    core::Json color;   // a list of {color, start, len}, or null
    bool isHost = false;
    bool isBarrage = false;
    bool isGiftShow = false;

    static ModelFieldList fields();
};

}  // namespace vyx
