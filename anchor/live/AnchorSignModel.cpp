/*
 * Binds the four signature keys of the start reply to the text members named alike.
 */
#include "anchor/live/AnchorSignModel.h"

namespace vyx {

ModelFieldList AnchorSignModel::fields() {
    using M = AnchorSignModel;
    return {field("userSig", &M::userSig), field("sdkAppID", &M::sdkAppID), field("userid", &M::userid),
            field("accType", &M::accType)};
}

}  // namespace vyx
