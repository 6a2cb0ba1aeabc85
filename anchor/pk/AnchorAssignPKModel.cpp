/*
 * Pairs four reply keys with the text members of the same spelling.
 */
#include "anchor/pk/AnchorAssignPKModel.h"

namespace vyx {

ModelFieldList AnchorAssignPKModel::fields() {
    using M = AnchorAssignPKModel;
    return {field("nickname", &M::nickname), field("toroomnumber", &M::toroomnumber),
            field("touserid", &M::touserid), field("avatar", &M::avatar)};
}

}  // namespace vyx
