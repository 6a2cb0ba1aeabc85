/*
 * Binds both strings to record keys spelled exactly like the members.
 */
#include "foundation/session/UserLoginSignModel.h"

namespace vyx {

ModelFieldList UserLoginSignModel::fields() {
    return {field("sdkid", &UserLoginSignModel::sdkid), field("usersign", &UserLoginSignModel::usersign)};
}

}  // namespace vyx
