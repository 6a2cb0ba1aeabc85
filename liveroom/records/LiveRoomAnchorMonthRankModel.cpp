/*
 * Ties the month rank's reply keys to text members of the same names, so a reader must convert
 * rank or time before calculating with them.
 */
#include "liveroom/records/LiveRoomAnchorMonthRankModel.h"

namespace vyx {

ModelFieldList LiveRoomAnchorMonthRankModel::fields() {
    using M = LiveRoomAnchorMonthRankModel;
    return {field("status", &M::status),     field("cost", &M::cost), field("userid", &M::userid),
            field("rank", &M::rank),         field("msg", &M::msg),   field("shortmsg", &M::shortmsg),
            field("show", &M::show),         field("time", &M::time), field("uptime", &M::uptime)};
}

}  // namespace vyx
