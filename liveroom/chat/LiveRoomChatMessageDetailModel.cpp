#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"

namespace vyx {

ModelFieldList LiveRoomChatMessageDetailModel::fields() {
    using M = LiveRoomChatMessageDetailModel;
    return {field("sendmsg", &M::sendmsg),
            field("userid", &M::userid),
            field("nickname", &M::nickname),
            field("level", &M::level),
            field("giftid", &M::giftid),
            field("giftname", &M::giftname),
            field("giftnum", &M::giftnum),
            field("guizhu", &M::guizhu),
            field("guard", &M::guard),
            field("fav", &M::fav),
            field("isfav", &M::isfav),
            field("isguard", &M::isguard),
            field("isguizhu", &M::isguizhu),
            field("is_admin", &M::is_admin),
            field("adminimg", &M::adminimg),
            field("network_level", &M::network_level),
            field("network_guizhu", &M::network_guizhu),
            field("network_guard", &M::network_guard),
            field("network_fav", &M::network_fav),
            field("network_admin", &M::network_admin),
            field("x", &M::x),
            field("y", &M::y),
            field("bgcolor", &M::bgcolor),
            field("backcolor", &M::backcolor),
            field("bordercolor", &M::bordercolor),
            field("horn", &M::horn),
            field("type", &M::type),
            field("time", &M::time),
            field("imgall", &M::imgall, JsonShape::list),
            field("color", &M::color, JsonShape::list),
            field("isHost", &M::isHost),
            field("isBarrage", &M::isBarrage),
            field("isGiftShow", &M::isGiftShow)};
}

}  // namespace vyx
