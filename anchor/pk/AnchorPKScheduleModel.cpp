/*
 * Ties the model's text members to the frame keys; "ponit" is how the keys are spelt.
 */
#include "anchor/pk/AnchorPKScheduleModel.h"

namespace vyx {

ModelFieldList AnchorPKScheduleModel::fields() {
    using M = AnchorPKScheduleModel;
    return {field("mainponit", &M::mainponit), field("fromponit", &M::fromponit),
            field("mainuserid", &M::mainuserid), field("fromuserid", &M::fromuserid)};
}

}  // namespace vyx
