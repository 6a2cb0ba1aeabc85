/*
 * Binds the reply keys istart and ispass to the record's two flags.
 */
#include "liveroom/entry/JudgeLiveRoomModel.h"

namespace vyx {

ModelFieldList JudgeLiveRoomModel::fields() {
    using M = JudgeLiveRoomModel;
    return {field("istart", &M::istart), field("ispass", &M::ispass)};
}

}  // namespace vyx
