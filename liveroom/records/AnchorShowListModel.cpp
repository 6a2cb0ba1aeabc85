/*
 * Ties the reply keys of a neighbour room to the text members of the same names.
 */
#include "liveroom/records/AnchorShowListModel.h"

namespace vyx {

ModelFieldList AnchorShowListModel::fields() {
    using M = AnchorShowListModel;
    return {field("userid", &M::userid), field("roomnumber", &M::roomnumber), field("is_start", &M::is_start)};
}

}  // namespace vyx
