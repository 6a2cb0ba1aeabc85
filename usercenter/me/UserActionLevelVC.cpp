/*
 * Registers the level screen so that it can be created by name.
 */
#include "usercenter/me/UserActionLevelVC.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionLevelVC)

}  // namespace vyx
