#include "anchor/pk/AnchorPKModel.h"

namespace vyx {

ModelFieldList AnchorPKModel::fields() {
    using M = AnchorPKModel;
    return {field("type", &M::type),         field("touserid", &M::touserid),
            field("tousernumber", &M::tousernumber), field("roomkey", &M::roomkey),
            field("tousernickname", &M::tousernickname), field("avatar", &M::avatar),
            field("nickname", &M::nickname), field("toroomnumber", &M::toroomnumber),
            field("msg", &M::msg),           field("pktime", &M::pktime),
            field("time", &M::time),         field("video", &M::video)};
}

}  // namespace vyx
