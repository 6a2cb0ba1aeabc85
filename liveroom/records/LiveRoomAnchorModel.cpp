/*
 * Ties the anchor's reply keys to its members, which carry the same names. The member's type
 * decides the conversion: numbers arrive as text, and islove is read as a boolean.
 */
#include "liveroom/records/LiveRoomAnchorModel.h"

namespace vyx {

ModelFieldList LiveRoomAnchorModel::fields() {
    using M = LiveRoomAnchorModel;
    // The strings are the reply's keys, so spellings such as "videoadress" and "shoping" must stay
    // even if a member is renamed.
    return {field("usernumber", &M::usernumber), field("age", &M::age),
            field("userid", &M::userid),         field("province", &M::province),
            field("viewernum", &M::viewernum),   field("gxqm", &M::gxqm),
            field("level", &M::level),           field("avatar", &M::avatar),
            field("birthday", &M::birthday),     field("point", &M::point),
            field("levelstr", &M::levelstr),     field("nickname", &M::nickname),
            field("totalpoint", &M::totalpoint), field("gender", &M::gender),
            field("guizhu", &M::guizhu),         field("islove", &M::islove),
            field("videoadress", &M::videoadress), field("showid", &M::showid),
            field("heat", &M::heat),             field("shoping", &M::shoping),
            field("shopingurl", &M::shopingurl)};
}

}  // namespace vyx
