/*
 * Maps a received frame's two keys to the model's members.
 */
#include "liveroom/socket/LiveRoomWSDataModel.h"

namespace vyx {

ModelFieldList LiveRoomWSDataModel::fields() {
    using M = LiveRoomWSDataModel;
    return {field("type", &M::type), field("data", &M::data, JsonShape::dictionary)};
}

}  // namespace vyx
